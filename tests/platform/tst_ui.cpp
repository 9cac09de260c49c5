#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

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

    // Enter presses the box's default button: the first unless the caller
    // names one. The script records the same choice for tests to check.
    void enterAnswersTheDefaultButton_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("chosen");   // -1: none named
        QTest::addColumn<int>("expected");
        QTest::newRow("Yes/No") << int(Buttons::YesNo) << -1 << int(Answer::Yes);
        QTest::newRow("Yes/No, No named") << int(Buttons::YesNo) << int(Answer::No) << int(Answer::No);
        QTest::newRow("Yes/No/Cancel, Cancel named") << int(Buttons::YesNoCancel) << int(Answer::Cancel)
                                                      << int(Answer::Cancel);
        QTest::newRow("OK/Cancel") << int(Buttons::OkCancel) << -1 << int(Answer::Ok);
        QTest::newRow("Retry/Cancel") << int(Buttons::RetryCancel) << -1 << int(Answer::Retry);
    }
    void enterAnswersTheDefaultButton() {
        QFETCH(int, buttons);
        QFETCH(int, chosen);
        QFETCH(int, expected);
        const std::optional<Answer> named = chosen < 0 ? std::nullopt : std::optional<Answer>(Answer(chosen));
        {
            UiScript script;
            message(QStringLiteral("Go on?"), QStringLiteral("T"), Icon::Question, Buttons(buttons), nullptr, named);
            QCOMPARE(int(script.lastMessage().defaultButton), expected);
        }
        // The real box: Enter once it is up.
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(int(message(QStringLiteral("Go on?"), QStringLiteral("T"), Icon::Question, Buttons(buttons), nullptr,
                             named)),
                 expected);
    }
};

QTEST_MAIN(TestUi)
#include "tst_ui.moc"
