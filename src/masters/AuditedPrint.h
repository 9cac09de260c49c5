#pragma once
#include <QString>
#include <QVariantList>

namespace fa {

struct ReportPrint;

// One print of a master-file window: the report file under the reports folder
// opened with the values, on the external viewer when program setting 30 is
// on, else in the built-in viewer (group tree shown, previewed, the caption
// given). The audit line is written first, so it stands whatever becomes of
// the print. The report title (gReportTitle) is the caller's to set first.
// Errors of the audit line reach the caller, and nothing is printed then.
void printWithAuditLine(const QString& reportFile, const QVariantList& values, const QString& viewerCaption,
                        const QString& auditLine);

// A print by the launcher's rule, its audit line written first. Errors reach
// the caller.
void printWithAuditLine(const ReportPrint& print, const QString& auditLine);

// The build-files report of one kind ("2" the departments, "4" the
// suppliers) as above, under the report title `title`.
void printBuildFilesReport(const QString& kind, const QString& title, const QString& viewerCaption,
                           const QString& auditLine);

}  // namespace fa
