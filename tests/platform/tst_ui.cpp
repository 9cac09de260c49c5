#include <QDialog>
#include <QTest>

#include "platform/ui/Ui.h"

using namespace fa::ui;

class TestUi : public QObject {
    Q_OBJECT
private slots:
    void scriptRecordsMessagesAndAnswersInOrder() {
        UiScript script;
        script.answer(Answer::Yes).answer(Answer::No).answerInput(QStringLiteral("typed")).cancelInput();
        information(QStringLiteral("Data Successfully Saved."), QStringLiteral("Message"));
        QVERIFY(question(QStringLiteral("Save?"), QStringLiteral("Confirmation")));
        QVERIFY(!question(QStringLiteral("Post?"), QStringLiteral("Confirmation")));
        bool ok = false;
        QCOMPARE(inputBox(QStringLiteral("Name"), QStringLiteral("Input"), {}, &ok), QStringLiteral("typed"));
        QVERIFY(ok);
        QCOMPARE(inputBox(QStringLiteral("Name"), QStringLiteral("Input"), {}, &ok), QString());
        QVERIFY(!ok);

        QCOMPARE(script.messages().size(), 5);
        const Message first = script.messages().first();
        QCOMPARE(first.text, QStringLiteral("Data Successfully Saved."));
        QCOMPARE(first.title, QStringLiteral("Message"));
        QCOMPARE(first.icon, Icon::Information);
        QCOMPARE(script.pending(), 0);
        QCOMPARE(script.unanswered(), 0);
    }

    void unansweredQuestionIsCountedAndDeclined() {
        UiScript script;
        QVERIFY(!question(QStringLiteral("Exit?")));
        QCOMPARE(message(QStringLiteral("Retry?"), QStringLiteral("T"), Icon::Critical, Buttons::RetryCancel),
                 Answer::Cancel);
        QCOMPARE(script.unanswered(), 2);
    }

    void modalWindowIsHandedToTheScript() {
        UiScript script;
        QString seen;
        script.onModal([&](QDialog& d) {
            seen = d.objectName();
            d.accept();
        });
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("frmSomething"));
        QCOMPARE(execModal(dialog), int(QDialog::Accepted));
        QCOMPARE(seen, QStringLiteral("frmSomething"));
        QDialog second;
        QCOMPARE(execModal(second), int(QDialog::Rejected));  // nothing queued
        QCOMPARE(script.unanswered(), 1);
    }
};

QTEST_MAIN(TestUi)
#include "tst_ui.moc"
