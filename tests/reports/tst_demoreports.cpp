#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

#include "CreatedDatabase.h"
#include "ReportTestKit.h"
#include "TestDatabase.h"
#include "app/DemoRegister.h"
#include "core/HospitalInfo.h"
#include "core/RuntimeState.h"
#include "core/clsProgramSetting.h"
#include "core/mod_Report.h"
#include "platform/db/DateText.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/frmReportViewer.h"
#include "platform/ui/Ui.h"
#include "reports/ReportCommands.h"
#include "reports/frmDateEntry.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDepartment.h"
#include "reports/frmSelectPeriod.h"

using namespace fa;
using fa::ui::Answer;
using fa::ui::UiScript;

// The reports of the main window's menus on a new demo database, each
// confirmed in its dialog as it opens: every one that reads the register or
// its depreciation prints rows. (The registers of purchase requests, orders,
// receiving reports and gate passes list documents, which the demo holds
// none of.)
class TestDemoReports : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
    std::unique_ptr<CreatedDatabase> m_db;
    QDate m_today;

    // Runs a menu item, confirming its dialog when it has one (the lapsing
    // summary from the year `firstYear` when given, the equipment schedule
    // as of today); answers the rows the viewer showed.
    RowSet rowsShown(const QString& item, bool dialog, UiScript& ui, int firstYear = 0) {
        frmSelectDate::release();
        frmSelectPeriod::release();
        frmDateEntry::release();
        frmSelectDepartment::release();
        RowSet rows;
        if (dialog) ui.onModal([&](QDialog& d) {
            if (auto* start = d.findChild<QDateEdit*>(QStringLiteral("dtpStartDate")); start && firstYear > 0)
                start->setDate(QDate(firstYear, 1, 1));
            if (auto* asOf = d.findChild<QDateEdit*>(QStringLiteral("dtpSelectedDate"))) asOf->setDate(m_today);
            for (const char* ok : {"cmdOk", "cmdOK"})
                if (auto* button = d.findChild<QPushButton*>(QLatin1String(ok))) {
                    button->click();
                    return;
                }
            QFAIL(qPrintable(d.objectName() + QStringLiteral(" has no OK button")));
        });
        ui.answer(Answer::No);   // the export question, when asked
        ui.onModal([&](QDialog& d) {
            if (qobject_cast<reporting::frmReportViewer*>(&d) && runtime().gReport) rows = runtime().gReport->rows();
            d.close();
        });
        ReportCommands().run(item);
        return rows;
    }

private slots:
    void initTestCase() {
        REQUIRE_TEST_BACKEND();
        reporttest::useTemporaryHome(m_home);
        m_db = std::make_unique<CreatedDatabase>(true);
        resetRuntime();
        RuntimeState& rt = runtime();
        rt.gConnection = &m_db->db();
        rt.gEmployeeCode = QStringLiteral("1003");
        QVERIFY(HospitalInfo());
        QVERIFY(demo_register::buildIfDue(m_db->db()));
        // The right of the Reports menu.
        m_db->db().exec(QStringLiteral("INSERT INTO access (UserID, AccessID, CanAccess) VALUES ('1003', '32', 1)"));
        m_today = datetext::fromStored(m_db->db().serverNow()).date();
        rt.gServerDate = m_today.toString(QStringLiteral("MM/dd/yy"));
        rt.gCurrentDate = rt.gServerDate;
        clsProgramSetting settings;
        settings.LoadProgamSetting();
        rt.gUseNewReportDialogs = settings.CanAccess(QStringLiteral("17"));
        reporttest::makeReportsFolder(m_dir);
    }
    void cleanupTestCase() {
        resetRuntime();
        m_db.reset();
    }

    // The lapsing summary over every year of the register has the closing
    // period of each year, this year's being the current month.
    void lapsingSummaryOfEveryYear() {
        const int first = datetext::fromStored(
                              m_db->db().scalar(QStringLiteral("SELECT MIN(DateAcquired) FROM tbFAAssetManager")).toString())
                              .date()
                              .year();
        UiScript ui;
        const RowSet rows = rowsShown(QStringLiteral("mnuLapsingSummary"), true, ui, first);
        QStringList periods;
        for (int r = 0; r < rows.size(); ++r) periods << rows.text(r, QStringLiteral("period"));
        periods.removeDuplicates();
        QStringList expected;
        for (int year = first; year < m_today.year(); ++year) expected << QString::number(year) + QStringLiteral("12");
        expected << m_today.toString(QStringLiteral("yyyyMM"));
        QCOMPARE(periods, expected);
    }

    void everyRegisterReportPrintsRows_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("mnu_DOHEquipment") << QStringLiteral("mnu_DOHEquipment") << false;
        // The depreciation expense last: it would generate its period.
        for (const char* item : {"mnu_CountSheet", "Summary", "SummaryByCategory", "department", "mnuDetByCategory",
                                 "mnuLapsingSummary", "mnuEquipmentSchedule", "mnuDepreciation"})
            QTest::newRow(item) << QString::fromLatin1(item) << true;
    }
    // The depreciation of the current month is there already: the
    // depreciation expense has nothing to generate.
    void everyRegisterReportPrintsRows() {
        QFETCH(QString, item);
        QFETCH(bool, dialog);
        UiScript ui;
        const RowSet rows = rowsShown(item, dialog, ui);
        QVERIFY2(rows.size() > 0, qPrintable(ui.texts().join(u'\n')));
        QVERIFY2(!ui.texts().contains(QStringLiteral("Item Depreciation with this period was generated.")),
                 qPrintable(ui.texts().join(u'\n')));
    }
};

QTEST_MAIN(TestDemoReports)
#include "tst_demoreports.moc"
