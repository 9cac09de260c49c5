#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenFit.h"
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

    // The faces the windows and report files name are drawn by the faces of
    // the same widths where they are not installed: the windows' own font
    // (MS Sans Serif 8.25) and Arial by Liberation Sans, Times New Roman and
    // Courier New by Liberation Serif and Mono; an installed face draws
    // itself, and a face without a stand-in nothing.
    void namedFacesAreDrawnByTheirStandIns_data() {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("drawnBy");
        QTest::newRow("Arial") << QStringLiteral("Arial") << QStringLiteral("Liberation Sans");
        QTest::newRow("Times New Roman") << QStringLiteral("Times New Roman") << QStringLiteral("Liberation Serif");
        QTest::newRow("Courier New") << QStringLiteral("Courier New") << QStringLiteral("Liberation Mono");
        QTest::newRow("Segoe UI") << QStringLiteral("Segoe UI") << QStringLiteral("Liberation Sans");
        QTest::newRow("Tahoma") << QStringLiteral("tahoma") << QStringLiteral("Liberation Sans");
        QTest::newRow("the windows' font") << QString::fromLatin1(kWindowFontFamily) << QStringLiteral("Liberation Sans");
        QTest::newRow("an installed face") << QStringLiteral("DejaVu Sans") << QStringLiteral("DejaVu Sans");
        QTest::newRow("no such face") << QStringLiteral("No Such Face") << QString();
    }
    void namedFacesAreDrawnByTheirStandIns() {
        QFETCH(QString, named);
        QFETCH(QString, drawnBy);
        const QStringList installed = QFontDatabase::families();
        if (named != drawnBy && installed.contains(named, Qt::CaseInsensitive))
            QSKIP("the named face itself is installed here");
        if (!drawnBy.isEmpty() && !installed.contains(drawnBy))
            QSKIP("fonts-liberation is not installed");   // make test installs it
        QCOMPARE(drawingFamily(named), drawnBy);
        if (drawnBy.isEmpty()) return;
        QCOMPARE(QFontInfo(QFont(named)).family(), drawnBy);
        if (named == QLatin1String(kWindowFontFamily)) {
            QCOMPARE(QFontInfo(QApplication::font()).family(), drawnBy);
            QCOMPARE(QApplication::font().pointSizeF(), kWindowFontPoints);
        }
    }

    // A box is at least as wide as its title bar needs to show the title
    // whole, however short its text; a long text keeps the box's own width.
    void aMessageBoxShowsItsTitleWhole_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("a window's caption") << QStringLiteral("Asset Transfer") << QStringLiteral("Saved.");
        QTest::newRow("an item's name") << QStringLiteral("ANESTHESIA MACHINE") << QStringLiteral("No Item.");
        QTest::newRow("the usual title") << QStringLiteral("Message") << QStringLiteral("OK");
        QTest::newRow("a long text")
            << QStringLiteral("Message")
            << QStringLiteral("There are still pending lines on this order; they are kept until it is posted.");
    }
    void aMessageBoxShowsItsTitleWhole() {
        QFETCH(QString, title);
        QFETCH(QString, text);
        int width = 0, needed = 0;
        QTimer::singleShot(0, [&] {
            QCoreApplication::processEvents();   // the box laid out again, as it is on a desktop
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    width = box->width();
                    needed = titleBarWidth(*box);
                    QCOMPARE(box->windowTitle(), title);
                    QTest::keyClick(box, Qt::Key_Return);
                }
        });
        message(text, title, Icon::Information);
        QVERIFY(needed > 0);
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 of %2 px").arg(width).arg(needed)));
    }

    // A window is moved as little as it takes to lie inside its room; one
    // larger than the room keeps its top-left corner in it.
    void aWindowIsKeptInsideItsRoom_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("kept");
        QTest::newRow("inside") << QRect(100, 100, 400, 300) << QPoint(100, 100);
        QTest::newRow("below the bottom") << QRect(100, 500, 400, 300) << QPoint(100, 368);
        QTest::newRow("past the right") << QRect(1200, 100, 400, 300) << QPoint(966, 100);
        QTest::newRow("above and left") << QRect(-50, -20, 400, 300) << QPoint(0, 0);
        QTest::newRow("taller than the room") << QRect(100, 100, 400, 900) << QPoint(100, 0);
    }
    void aWindowIsKeptInsideItsRoom() {
        QFETCH(QRect, frame);
        QFETCH(QPoint, kept);
        const QRect room(0, 0, 1366, 668);
        QCOMPARE(keptInside(frame, room), QRect(kept, frame.size()));
    }

    // A child window larger than the document area opens smaller, inside the
    // area, down to what its controls need; one that cannot be made small
    // enough keeps its top-left corner in view.
    void aChildWindowFitsTheDocumentArea_data() {
        QTest::addColumn<int>("leastHeight");
        QTest::addColumn<bool>("fits");
        QTest::newRow("controls that fit") << 200 << true;
        QTest::newRow("controls taller than the area") << 500 << false;
    }
    void aChildWindowFitsTheDocumentArea() {
        QFETCH(int, leastHeight);
        QFETCH(bool, fits);
        QMdiArea area;
        area.resize(700, 400);
        area.show();
        auto* window = new QWidget;
        auto* control = new QWidget(window);
        control->setMinimumSize(300, leastHeight);
        (new QVBoxLayout(window))->addWidget(control);
        window->setFixedSize(500, 600);
        QMdiSubWindow* frame = area.addSubWindow(window);
        frame->resize(window->size().grownBy(frame->contentsMargins()));
        frame->move(50, 80);
        frame->show();
        fitIntoDocumentArea(*frame);
        const QRect room = area.viewport()->rect();
        QCOMPARE(room.contains(frame->geometry()), fits);
        QCOMPARE(frame->pos(), QPoint(50, 0));   // moved up only
        QCOMPARE(window->width(), 500);
        QVERIFY(window->height() >= window->minimumSizeHint().height());
        QCOMPARE(window->minimumSize(), window->maximumSize());   // still of one size
    }
};

QTEST_MAIN(TestUi)
#include "tst_ui.moc"
