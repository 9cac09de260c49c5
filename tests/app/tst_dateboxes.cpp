// A date box clicked on one of its parts and typed into, as a clerk does it
// with the mouse and the keyboard (offscreen, and on a desktop through the X
// server): the part clicked takes the digits, and the search or print that
// follows runs on the date shown. A date typed lands as typed, or the box
// says why not and keeps the clerk there; a window's rule on the date (a
// dialog's last day, a required date not before today) takes the date
// finished, never the dates passed on the way.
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
#include "requests/frmRIVDetail.h"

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

// Each step "position:digits" clicks the part of `box` at that position and
// types the digits.
void typeSteps(QDateEdit& box, const QStringList& steps) {
    for (const QString& step : steps) {
        clickAndType(box, step.section(u':', 0, 0).toInt(), step.section(u':', 1));
        if (QTest::currentTestFailed()) return;
    }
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

    // The order register's From date typed after clicks on its parts: a
    // real day lands as typed and the search runs from it; a day the month
    // does not have (or a year left short) stays in the box as typed, is
    // named when the year finishes it and again when the clerk clicks Search,
    // and the search does not run.
    void orderRegisterDateLandsAsTypedOrSaysWhy_data() {
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QStringList>("steps");   // "position:digits", each after a click
        QTest::addColumn<QString>("text");        // the box, once typed
        QTest::addColumn<QString>("refusal");     // empty: the date lands
        QTest::addColumn<bool>("saidAtOnce");     // the year finished the date
        const auto invalid = [](const char* text) { return QStringLiteral("%1 is not a valid date.").arg(text); };
        QTest::newRow("day 31 of February") << QDate(2025, 2, 28) << QStringList{"4:31"} << "02/31/2025"
                                            << invalid("02/31/2025") << false;
        QTest::newRow("February 31st typed whole") << QDate(2025, 2, 3) << QStringList{"1:02312026"} << "02/31/2026"
                                                   << invalid("02/31/2026") << true;
        QTest::newRow("April 31st typed whole") << QDate(2026, 3, 15) << QStringList{"1:04312026"} << "04/31/2026"
                                                << invalid("04/31/2026") << true;
        QTest::newRow("a year left short") << QDate(2025, 2, 28) << QStringList{"8:20"} << "02/28/20"
                                           << invalid("02/28/20") << false;
        QTest::newRow("the last day of a month typed whole")
            << QDate(2026, 3, 15) << QStringList{"1:12312025"} << "12/31/2025" << QString() << false;
        QTest::newRow("day 31, then a month that has it")
            << QDate(2025, 2, 28) << QStringList{"4:31", "1:03"} << "03/31/2025" << QString() << false;
        QTest::newRow("a month of one digit goes on to the day")
            << QDate(2025, 2, 28) << QStringList{"1:430"} << "04/30/2025" << QString() << false;
    }
    void orderRegisterDateLandsAsTypedOrSaysWhy() {
        QFETCH(QDate, shown);
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QFETCH(bool, saidAtOnce);
        UiScript ui;
        frmPOHeader w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.chkShowPostedPO->setChecked(true);
        QDateEdit& from = *w.dtPODate1;
        from.setDate(shown);
        w.dtPODate2->setDate(QDate(2026, 12, 31));
        typeSteps(from, steps);
        QTRY_COMPARE(from.text(), text);
        QCoreApplication::processEvents();
        QCOMPARE(ui.texts(), saidAtOnce ? QStringList{refusal} : QStringList());
        QSignalSpy searched(w.cmdSearch, &QPushButton::clicked);
        userinput::click(w.cmdSearch);
        if (refusal.isEmpty()) {
            QTRY_COMPARE(searched.count(), 1);
            QCOMPARE(from.date(), QDate::fromString(text, QStringLiteral("MM/dd/yyyy")));
            QCOMPARE(ui.texts(), QStringList());
            return;
        }
        const QStringList said = saidAtOnce ? QStringList{refusal, refusal} : QStringList{refusal};
        QTRY_COMPARE(ui.texts(), said);
        QCOMPARE(ui.lastMessage().icon, ui::Icon::Warning);
        QTRY_VERIFY(from.hasFocus());
        QCOMPARE(from.text(), text);
        QCOMPARE(searched.count(), 0);
    }

    // The PO Report's date dialog, whose last day is the server date of the
    // start-up: an Ending Date typed past it is named on Ok (clicked, or its
    // Alt key) and the dialog stays, the date as typed; the last day of a past
    // month lands, also when the dates on the way lie past the last day.
    void reportDialogTakesTheDateTypedUpToItsLastDay_data() {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("end");         // the Ending Date shown
        QTest::addColumn<QStringList>("steps");   // typed into it
        QTest::addColumn<bool>("altKey");         // Ok by Alt+O, not a click
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        const QString pastTheLastDay = QStringLiteral("The date must not be later than 12/16/2026.");
        QTest::newRow("past the last day") << "12/16/26" << "11/30/2026" << QStringList{"1:12", "4:31"} << false
                                           << "12/31/2026" << pastTheLastDay;
        QTest::newRow("past the last day, Alt+O") << "12/16/26" << "11/30/2026" << QStringList{"1:12", "4:31"}
                                                  << true << "12/31/2026" << pastTheLastDay;
        QTest::newRow("12/31 of a past month typed whole")
            << "01/10/27" << "01/10/2027" << QStringList{"1:12312026"} << false << "12/31/2026" << QString();
        QTest::newRow("12/31 of a past month typed whole, Alt+O")
            << "01/10/27" << "01/10/2027" << QStringList{"1:12312026"} << true << "12/31/2026" << QString();
        QTest::newRow("12/31 of a past month in parts") << "01/10/27" << "01/10/2027"
                                                        << QStringList{"1:12", "4:31", "8:2026"} << false
                                                        << "12/31/2026" << QString();
    }
    void reportDialogTakesTheDateTypedUpToItsLastDay() {
        QFETCH(QString, today);
        QFETCH(QString, end);
        QFETCH(QStringList, steps);
        QFETCH(bool, altKey);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        runtime().gCurrentDate = today;
        frmSelectDate& dialog = frmSelectDate::instance();
        dialog.EnableEndDate = true;
        dialog.StartDate = QStringLiteral("12/01/2026");
        dialog.EndDate = end;
        UiScript ui;
        ui.onModal([&](QDialog& d) {
            d.activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), &d);
            auto* ending = d.findChild<QDateEdit*>(QStringLiteral("dtpEndDate"));
            QVERIFY(ending);
            typeSteps(*ending, steps);
            QTRY_COMPARE(ending->text(), text);
            if (altKey) QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_O, Qt::AltModifier);
            else userinput::click(d.findChild<QPushButton*>(QStringLiteral("cmdOk")));
            if (refusal.isEmpty()) {
                QTRY_VERIFY(!d.isVisible());
                return;
            }
            QTRY_COMPARE(ui.texts(), QStringList{refusal});
            QTRY_VERIFY(ending->hasFocus());
            QCOMPARE(ending->text(), text);
            QVERIFY(d.isVisible());
            d.reject();
        });
        QCOMPARE(dialog.show(), refusal.isEmpty());
        QCOMPARE(ui.unanswered(), 0);
        if (!refusal.isEmpty()) return;
        QCOMPARE(dialog.StartDate, QStringLiteral("12/01/2026"));
        QCOMPARE(dialog.EndDate, text);
        QCOMPARE(ui.texts(), QStringList());
    }

    // A requisition's Date Required typed month first: the box shows each
    // digit as typed (the dates on the way before today are not put back);
    // once the clerk leaves the box, by Tab or by Enter, a later day stays and
    // a day before today becomes today. A day the month does not have keeps
    // the clerk in the box, by either key.
    void requiredDateRuleTakesTheDateTyped_data() {
        QTest::addColumn<QString>("digits");   // "MMddyyyy", after a click on the month
        QTest::addColumn<Qt::Key>("leave");
        QTest::addColumn<QDate>("landed");     // none: refused
        const QDate today = QDate::currentDate();
        const QDate nextJanuary(today.year() + 1, 1, 15);
        const QDate lastYear(today.year() - 1, today.month(), 1);
        const auto digitsOf = [](const QDate& d) { return d.toString(QStringLiteral("MMddyyyy")); };
        const QString nextFebruary31st = QStringLiteral("0231%1").arg(today.year() + 1);
        QTest::newRow("a later day, Tab") << digitsOf(nextJanuary) << Qt::Key_Tab << nextJanuary;
        QTest::newRow("a later day, Enter") << digitsOf(nextJanuary) << Qt::Key_Return << nextJanuary;
        QTest::newRow("a day before today, Tab") << digitsOf(lastYear) << Qt::Key_Tab << today;
        QTest::newRow("February 31st, Tab") << nextFebruary31st << Qt::Key_Tab << QDate();
        QTest::newRow("February 31st, Enter") << nextFebruary31st << Qt::Key_Return << QDate();
    }
    void requiredDateRuleTakesTheDateTyped() {
        QFETCH(QString, digits);
        QFETCH(Qt::Key, leave);
        QFETCH(QDate, landed);
        UiScript ui;
        frmRIVDetail w;
        w.open(QStringLiteral("ADD"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QDateEdit& required = *w.dtRequiredDate;
        const QString text = digits.left(2) + u'/' + digits.mid(2, 2) + u'/' + digits.mid(4);
        clickAndType(required, 1, digits);
        QTRY_COMPARE(required.text(), text);
        userinput::key(leave);
        if (landed.isValid()) {
            QTRY_VERIFY(!required.hasFocus());
            QCOMPARE(required.date(), landed);
            QCOMPARE(ui.texts(), QStringList());
            return;
        }
        const QString refusal = text + QStringLiteral(" is not a valid date.");
        QTRY_COMPARE(ui.texts(), (QStringList{refusal, refusal}));   // when the year finished it, and on leaving
        QTRY_VERIFY(required.hasFocus());
        QCOMPARE(required.text(), text);
    }

private:
    std::unique_ptr<TestDatabase> m_db;
};

QTEST_MAIN(TestDateBoxes)
#include "tst_dateboxes.moc"
