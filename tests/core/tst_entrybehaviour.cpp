#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "core/EntryBehaviour.h"
#include "core/clsCommon.h"
#include "core/mod_Global.h"

using namespace fa;

namespace {
// A small entry window: code, name (disabled on request), remarks.
struct EntryWindow {
    QWidget window;
    QLineEdit* txtCode = new QLineEdit(&window);
    QLineEdit* txtName = new QLineEdit(&window);
    QPlainTextEdit* txtRemarks = new QPlainTextEdit(&window);
    EntryWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(txtCode);
        layout->addWidget(txtName);
        layout->addWidget(txtRemarks);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

QColor base(const QWidget* w) { return w->palette().color(QPalette::Base); }
}  // namespace

class TestEntryBehaviour : public QObject {
    Q_OBJECT
private slots:
    void focusSelectsAndColoursTheField() {
        EntryWindow w;
        installEntryBehaviour(&w.window);
        const QColor normal = base(w.txtCode);
        w.txtRemarks->setFocus();
        w.txtCode->setText(QStringLiteral("ABC"));
        w.txtCode->setFocus();
        QCOMPARE(w.txtCode->selectedText(), QStringLiteral("ABC"));
        QCOMPARE(base(w.txtCode), QColor::fromRgb(kHighlightRgb));
        w.txtName->setFocus();
        QCOMPARE(base(w.txtCode), normal);
        QCOMPARE(base(w.txtName), QColor::fromRgb(kHighlightRgb));
        // The multi-line box is left alone by the window-wide installation.
        w.txtRemarks->setFocus();
        QCOMPARE(base(w.txtRemarks), QApplication::palette(w.txtRemarks).color(QPalette::Base));
    }

    void enterMovesToTheNextFieldThatTakesFocus() {
        EntryWindow w;
        installEntryBehaviour(&w.window);
        w.txtName->setEnabled(false);
        w.txtCode->setFocus();
        QTest::keyClick(w.txtCode, Qt::Key_Return);
        QVERIFY(w.txtRemarks->hasFocus());   // the disabled name is passed over
        QVERIFY(w.txtCode->text().isEmpty());
    }

    // Sent keys are handled once the handler that sent them is over, from
    // wherever the focus is in the window by then.
    void sendkeysActAfterTheHandler() {
        EntryWindow w;
        w.txtCode->setFocus();
        gCommon().Sendkeys(QStringLiteral("{TAB}"));
        QVERIFY(w.txtCode->hasFocus());
        w.txtCode->setEnabled(false);   // the focus moves on to the name first
        QVERIFY(w.txtName->hasFocus());
        QTRY_VERIFY(w.txtRemarks->hasFocus());
        gCommon().Sendkeys(QStringLiteral("ok{tab}"));
        QTRY_VERIFY(w.txtName->hasFocus());   // round past the disabled code
        QCOMPARE(w.txtRemarks->toPlainText(), QStringLiteral("ok"));
    }

    void apostropheBecomesBackquote() {
        EntryWindow w;
        QLineEdit outside;   // another window keeps its apostrophes
        installBackquoteRule(&w.window);
        QTest::keyClicks(w.txtName, QStringLiteral("children's"));
        QTest::keyClicks(w.txtRemarks, QStringLiteral("'a'"));
        QTest::keyClicks(&outside, QStringLiteral("o'clock"));
        QCOMPARE(w.txtName->text(), QStringLiteral("children`s"));
        QCOMPARE(w.txtRemarks->toPlainText(), QStringLiteral("`a`"));
        QCOMPARE(outside.text(), QStringLiteral("o'clock"));
    }
};

QTEST_MAIN(TestEntryBehaviour)
#include "tst_entrybehaviour.moc"
