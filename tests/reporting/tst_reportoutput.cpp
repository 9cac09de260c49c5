#include <QRegularExpression>

#include "ReportTestKit.h"
#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "core/mod_Report.h"
#include "platform/reporting/Report.h"
#include "platform/ui/Ui.h"

using namespace fa;
using fa::ui::UiScript;

// The shipped reports drawn from the demo data to PDF and read back.
class TestReportOutput : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;
    QString m_reports;

    void addLog(const QString& user, const QString& remark, const QString& when) {
        m_db->db().exec(QStringLiteral("INSERT INTO tbFaUserLogs (userid, Module, Remarks, Transdate) VALUES (:u, 'FA', :r, :t)"),
                        {{QStringLiteral(":u"), user}, {QStringLiteral(":r"), remark}, {QStringLiteral(":t"), when}});
    }

    // Opens a report through the launcher and writes it as a PDF; answers its text.
    QString render(const QString& file, const QVariantList& values, const QString& title, QString* fonts = nullptr) {
        UiScript ui;
        runtime().gReportTitle = title;
        OpenMainReport(m_reports + u'/' + file, values);
        if (!runtime().gReportOpened) return QStringLiteral("<not opened: %1>").arg(ui.texts().join(u'\n'));
        const QString pdf = m_dir.filePath(file + QStringLiteral(".pdf"));
        runtime().gReport->writePdf(pdf);
        if (fonts) *fonts = reporttest::pdfFonts(pdf);
        return reporttest::pdfText(pdf);
    }

private slots:
    void initTestCase() {
        REQUIRE_TEST_BACKEND();
        reporttest::useTemporaryHome(m_home);
        m_db = std::make_unique<TestDatabase>();
        resetRuntime();
        runtime().gConnection = &m_db->db();
        m_reports = reporttest::makeReportsFolder(m_dir);
        addLog(QStringLiteral("O'Brien"), QStringLiteral("Printed Report : Audit Trail Logs"), QStringLiteral("2024-03-01 08:15:00"));
        addLog(QStringLiteral("O'Brien"), QStringLiteral("Deleted Build Assets : 7-STRETCHER"), QStringLiteral("2024-03-02 16:40:00"));
        addLog(QStringLiteral("1003"), QStringLiteral("Someone else's line"), QStringLiteral("2024-03-03 09:00:00"));
    }
    void cleanupTestCase() {
        resetRuntime();
        m_db.reset();
    }

    void masterFileReport() {
        QString fonts;
        const QString text = render(QStringLiteral("ReportMasterFile.rpt"),
                                    {QStringLiteral("LAKEVIEW MEDICAL CENTER"), QStringLiteral("12 Main Street")},
                                    QStringLiteral("Built Asset Report"), &fonts);
        for (const QString& expected : {QStringLiteral("LAKEVIEW MEDICAL CENTER"), QStringLiteral("12 Main Street"),
                                        QStringLiteral("Built Asset Report"), QStringLiteral("Page 1 of "),
                                        QStringLiteral("01 - MEDICAL EQUIPMENT"), QStringLiteral("PATIENT MONITOR"),
                                        QStringLiteral("185,000.00")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from:\n") + text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Items under MEDICAL EQUIPMENT:\\s+\\d+"))), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Total number of items:\\s+60"))), qPrintable(text));
        QVERIFY2(fonts.contains(QStringLiteral("DejaVuSans")) &&
                     fonts.contains(QRegularExpression(QStringLiteral("DejaVuSans\\S*\\s+\\S+( \\S+)?\\s+\\S+\\s+yes"))),
                 qPrintable(fonts));
    }

    // The user ID goes to the query as a value, apostrophe and all.
    void auditTrailOfOneUser() {
        const QString text = render(QStringLiteral("AuditTrailLogs.rpt"),
                                    {QStringLiteral("LAKEVIEW"), QStringLiteral("12 Main Street"), QStringLiteral("O'Brien")},
                                    QStringLiteral("Audit Trail Logs Report"));
        QVERIFY2(text.contains(QStringLiteral("Audit Trail Logs Report")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("User ID: O'Brien")));
        const int newer = int(text.indexOf(QStringLiteral("Deleted Build Assets : 7-STRETCHER")));
        const int older = int(text.indexOf(QStringLiteral("Printed Report : Audit Trail Logs")));
        QVERIFY2(newer >= 0 && older > newer, qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("03/02/2024 04:40:00 PM")));
        QVERIFY(!text.contains(QStringLiteral("Someone else")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Number of lines:\\s+2"))));
    }

    // A font that is not installed gives way to the default: the report
    // still reads as text.
    void missingFontFallsBack() {
        QFile shipped(m_reports + QStringLiteral("/AuditTrailLogs.rpt"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(shipped.readAll());
        text.replace(QStringLiteral("font: DejaVu Sans | 9"), QStringLiteral("font: Nonexistent Typeface | 9"));
        text.replace(QStringLiteral("line: {ADDRESS} | center"), QStringLiteral("line: {ADDRESS} | center | font=Another Missing"));
        reporttest::writeFile(m_reports + QStringLiteral("/NoFont.rpt"), text);
        QString fonts;
        const QString out = render(QStringLiteral("NoFont.rpt"),
                                   {QStringLiteral("LAKEVIEW"), QStringLiteral("12 Main Street"), QStringLiteral("O'Brien")},
                                   QStringLiteral("Audit Trail Logs Report"), &fonts);
        QVERIFY2(out.contains(QStringLiteral("12 Main Street")) && out.contains(QStringLiteral("7-STRETCHER")), qPrintable(out));
        QVERIFY2(fonts.contains(QStringLiteral("DejaVuSans")), qPrintable(fonts));
        runtime().gReport.reset();
        auto report = reporting::Report::open(m_db->db(), m_reports + QStringLiteral("/NoFont.rpt"), {}, {});
        QCOMPARE(report->fontWarnings().size(), 2);
        QVERIFY(report->fontWarnings()[0].contains(QStringLiteral("\"Nonexistent Typeface\" is not installed")));
    }
};

QTEST_MAIN(TestReportOutput)
#include "tst_reportoutput.moc"
