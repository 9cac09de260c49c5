// A date box clicked on one of its parts and typed into, as a clerk does it
// with the mouse and the keyboard (offscreen, and on a desktop through the X
// server): the part clicked takes the digits, and the search or print that
// follows runs on the date shown.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "TestDatabase.h"
#include "UserInput.h"
#include "core/RuntimeState.h"
#include "orders/frmPOHeader.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "reports/frmSelectDate.h"

using namespace fa;
using fa::ui::UiScript;

namespace {

// Where a click in `box` lands in its text at `position` (0 before the first
// character): the spot of its text line and the line itself.
std::pair<QLineEdit*, QPoint> spotOf(QDateEdit& box, int position) {
    auto* text = box.findChild<QLineEdit*>();
    if (!text) return {nullptr, {}};
    const int y = text->height() / 2;
    for (int x = 0; x < text->width(); ++x)
        if (text->cursorPositionAt(QPoint(x, y)) == position) return {text, QPoint(x + 1, y)};
    return {text, {}};
}

// Clicks the part of `box` at `position` of its text and types `digits`.
void clickAndType(QDateEdit& box, int position, const QString& digits) {
    const auto [text, at] = spotOf(box, position);
    QVERIFY(text);
    QVERIFY2(!at.isNull(), "no spot of the box shows that part of the date");
    userinput::click(text, at);
    QTRY_VERIFY(box.hasFocus() && !QGuiApplication::mouseButtons());
    for (QChar digit : digits) userinput::key(Qt::Key(Qt::Key_0 + digit.digitValue()));
}

// The order numbers the register lists.
QStringList listedOrders(const frmPOHeader& w) {
    QStringList numbers;
    for (int r = 1; r < w.gridPO->gridRows(); ++r)
        if (const QString n = w.gridPO->cellText(r, frmPOHeader::ColNumber); !n.isEmpty()) numbers << n;
    return numbers;
}

}  // namespace

class TestDateBoxes : public QObject {
    Q_OBJECT

private slots:
    void init() {
        REQUIRE_TEST_BACKEND();
        m_db = std::make_unique<TestDatabase>();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        resetRuntime();
        RuntimeState& rt = runtime();
        rt.gConnection = &m_db->db();
        rt.gEmployeeCode = QStringLiteral("1007");
        rt.gServerDate = QStringLiteral("03/15/24");
        rt.gCurrentDate = QStringLiteral("03/15/24");
    }
    void cleanup() {
        frmSelectDate::release();
        resetRuntime();
        m_db.reset();
    }

    // The order register's posted search from a From date typed after a
    // click on its month, its day or its year: the digits replace that part
    // and the search lists the orders from that day on.
    void orderRegisterSearchesFromTheTypedDate_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("month") << 1 << "11" << QDate(2024, 11, 15) << QStringList{"PO-NOV"};
        QTest::newRow("day") << 4 << "02" << QDate(2024, 3, 2) << QStringList{"PO-MAR", "PO-OCT", "PO-NOV"};
        QTest::newRow("year") << 8 << "2023" << QDate(2023, 3, 15)
                              << QStringList{"PO-2023", "PO-MAR", "PO-OCT", "PO-NOV"};
    }
    void orderRegisterSearchesFromTheTypedDate() {
        QFETCH(int, position);
        QFETCH(QString, digits);
        QFETCH(QDate, from);
        QFETCH(QStringList, listed);
        for (const auto& [number, day] : {std::pair{"PO-2023", "2023-06-01"}, {"PO-MAR", "2024-03-10"},
                                          {"PO-OCT", "2024-10-01"}, {"PO-NOV", "2024-11-20"}})
            m_db->db().exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, POStatus) VALUES (:n, :d, '3')"),
                            {{QStringLiteral(":n"), QString::fromLatin1(number)},
                             {QStringLiteral(":d"), QString::fromLatin1(day) + QStringLiteral(" 00:00:00")}});
        UiScript ui;
        frmPOHeader w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.chkShowPostedPO->setChecked(true);
        w.dtPODate2->setDate(QDate(2024, 12, 31));
        QCOMPARE(w.dtPODate1->date(), QDate(2024, 3, 15));
        clickAndType(*w.dtPODate1, position, digits);
        QTRY_COMPARE(w.dtPODate1->date(), from);
        QSignalSpy searched(w.cmdSearch, &QPushButton::clicked);
        userinput::click(w.cmdSearch);
        QTRY_COMPARE(searched.count(), 1);
        QCOMPARE(listedOrders(w), listed);
        QCOMPARE(ui.texts(), QStringList());
    }

    // A report's date dialog: the month clicked and typed is the start date
    // its OK hands to the print; a second click on the part just typed (the
    // month again) takes new digits in the same way.
    void reportDateDialogTakesTheTypedMonth() {
        runtime().gCurrentDate = QStringLiteral("12/31/24");   // the latest day the dialog takes
        frmSelectDate& dialog = frmSelectDate::instance();
        dialog.EnableEndDate = true;
        dialog.StartDate = QStringLiteral("03/15/2024");
        dialog.EndDate = QStringLiteral("12/31/2024");
        UiScript ui;
        QStringList typed;
        ui.onModal([&typed](QDialog& d) {
            d.activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), &d);
            auto* start = d.findChild<QDateEdit*>(QStringLiteral("dtpStartDate"));
            QVERIFY(start);
            for (const char* month : {"11", "10"}) {
                clickAndType(*start, 1, QString::fromLatin1(month));
                QTRY_COMPARE(start->date().month(), QString::fromLatin1(month).toInt());
                typed << start->text();
            }
            userinput::click(d.findChild<QPushButton*>(QStringLiteral("cmdOk")));
            QTRY_VERIFY(!d.isVisible());
        });
        QVERIFY(dialog.show());
        QCOMPARE(typed, (QStringList{"11/15/2024", "10/15/2024"}));
        QCOMPARE(dialog.StartDate, QStringLiteral("10/15/2024"));
        QCOMPARE(ui.texts(), QStringList());
    }

private:
    std::unique_ptr<TestDatabase> m_db;
};

QTEST_MAIN(TestDateBoxes)
#include "tst_dateboxes.moc"
