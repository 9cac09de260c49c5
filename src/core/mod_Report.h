#pragma once
#include <QString>
#include <QVariant>
#include <QVector>

// The report launcher. Every print of the program opens its report file
// (gReportsPath + "/" + NAME.rpt) here, on one of two paths:
// - the built-in path opens the file itself (a copy in Reports/customised/
//   wins), runs it with the caller's values and keeps it as gReport, which the
//   caller may export and then shows in the modal viewer or prints;
// - the external path (program setting 30) hands path and values to a viewer
//   of its own, not modal, that shows the report and offers its own export;
//   gReport and gReportOpened stay as they were.
// Report errors are told here; callers only look at gReportOpened.
namespace fa {

// External path: shows the report in a window of its own. The path is taken
// as given (no customised copy, no existence check), the values as text, no
// report title; errors show in a warning box with an empty title. True when
// the report opened.
bool OpenReportExternal(const QString& reportPath, const QVariantList& parameters);
// Built-in path: opens the report and keeps it in gReport; gReportOpened
// tells whether it opened.
void OpenMainReport(const QString& reportPath, const QVariantList& parameters);
// The same for a name under the reports folder ("/PrintPropertyNumber.rpt").
void OpenMainReportFile(const QString& reportName, const QVariantList& parameters);
// Shows gReport in a new modal viewer; closing the viewer releases gReport.
void Showreportviewer(bool showGroupTree, const QString& caption, bool directPrint);
// Prints gReport (asking for the printer first when `prompt`), then releases
// it. With no printer installed it says so and prints nothing.
void PrintReportDirect(bool prompt, qint16 copies);
// Asks whether to export gReport and writes it as a spreadsheet
// (<base name>_yyyy_MM_dd.xlsx) in the user's documents folder. With no open
// report it does nothing: the open has already told why.
void ExportReportToDisk(const QString& reportNameOrPath);

// How a print offers the spreadsheet export on the built-in path.
enum class ExportOffer {
    None,
    WhenAsked,   // when the report dialog's export box was ticked (gExportReport)
    Always,      // every time the report opened
};

// One print, as its window describes it.
struct ReportPrint {
    QString path;                 // gReportsPath + "/NAME.rpt"
    QVariantList parameters;      // in the order the report file declares them
    bool builtInOnly = false;     // ignores program setting 30
    ExportOffer exportOffer = ExportOffer::None;
    QString exportName;           // the export's base name; empty: the path
    bool showGroupTree = true;
    QString caption;              // the viewer's caption
};

// The rule every print follows: the external path when setting 30 is on
// (unless the print is built-in only), otherwise open, offer the export, and
// show the viewer when the report opened. True when the report opened, on
// either path (a print's audit line is written only then).
bool PrintReport(const ReportPrint& print);

// ---- For tests ------------------------------------------------------------------

// One report open as the launcher saw it.
struct ReportOpening {
    QString path;            // as the caller gave it
    QString file;            // the file opened: customised copy or plain; empty when none was found
    QVariantList values;     // as the caller gave them
    bool external = false;
    bool opened = false;     // the report opened without an error
};

// While one exists, every open is recorded (the opens still run), and the
// external viewer windows stay reachable.
class ReportOpenLog {
public:
    ReportOpenLog();
    ~ReportOpenLog();
    ReportOpenLog(const ReportOpenLog&) = delete;
    ReportOpenLog& operator=(const ReportOpenLog&) = delete;

    const QVector<ReportOpening>& openings() const { return m_openings; }
    void add(const ReportOpening& opening) { m_openings.append(opening); }
    static ReportOpenLog* active();

private:
    QVector<ReportOpening> m_openings;
    ReportOpenLog* m_previous = nullptr;
};

}  // namespace fa
