/*
 * Prints master-file reports after writing an audit line with SaveUserLog, so a failing log call
 * stops the print before anything opens. The report path is gReportsPath joined to the file name
 * with a slash.
 */
#include "masters/AuditedPrint.h"

#include "core/RuntimeState.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"

namespace fa {

void printWithAuditLine(const QString& reportFile, const QVariantList& values, const QString& viewerCaption,
                        const QString& auditLine) {
    RuntimeState& rt = runtime();
    const QString path = rt.gReportsPath + u'/' + reportFile;
    SaveUserLog(auditLine);
    if (rt.gUseExternalViewer) {
        // The external viewer tells its own errors and shows what opened.
        OpenReportExternal(path, values);
        return;
    }
    OpenMainReport(path, values);
    // The built-in viewer is shown only when gReportOpened is set after OpenMainReport.
    if (!rt.gReportOpened) return;
    Showreportviewer(true, viewerCaption, false);
}

void printWithAuditLine(const ReportPrint& print, const QString& auditLine) {
    SaveUserLog(auditLine);
    PrintReport(print);
}

void printBuildFilesReport(const QString& kind, const QString& title, const QString& viewerCaption,
                           const QString& auditLine) {
    RuntimeState& rt = runtime();
    rt.gReportTitle = title;
    // The values in order: the kind, four empty texts, the company name in upper case and
    // gHospAddress.
    const QVariantList values{kind, QString(), QString(), QString(), QString(), rt.gCompanyName.toUpper(),
                              rt.gHospAddress};
    printWithAuditLine(QStringLiteral("ReportBuildFiles.rpt"), values, viewerCaption, auditLine);
}

}  // namespace fa
