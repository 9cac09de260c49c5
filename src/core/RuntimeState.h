#pragma once
#include <QString>
#include <QVariantList>
#include <memory>

namespace fa::reporting {
class Report;
}

namespace fa {

class Database;
class clsCurrentUser;

// The program-wide values set at start-up, by the settings and rights
// routines and by a few windows, and read everywhere. Every value starts
// empty (text empty, flags false, numbers 0, objects none) and lives until the
// program ends or the next writer overwrites it.
struct RuntimeState {
    // Connection, user and shared objects.
    Database* gConnection = nullptr;          // the only connection; owned by the login component
    clsCurrentUser* gCurrentUser = nullptr;   // the signed-in login component
    QString gEmployeeCode;
    QString gRightCode1;
    QString gRightCode2;

    // Site data.
    QString gCompanyName;
    QString gCompanyTitle;
    QString gHospAddress;
    QString gHospContact;
    QString gClientName;
    QString gRIVPrefix;
    QString gPOPrefix;
    QString gJOPrefix;
    QString gCAPrefix;
    QString gPrefixSeparator;
    qint16 gYearLength = 0;
    QString gAssetTagSeparator;
    qint16 gAssetSeriesLength = 0;
    bool gUseClientCodeAssetPrefix = false;
    qint16 gShowCountSheetByCategory = 0;

    // Signatories: employee names of the ids of the site settings.
    QString gPropertyCustodianName;
    QString gNotedByName;
    QString gCheckedByName;
    QString gReviewedByName;
    QString gApprovedByName;
    QString gReceivingOfficerName;
    QString gValidatingOfficerName;

    // Dates and paths, read once at start-up.
    QString gServerDate;       // "mm/dd/yy": today for the whole run
    QString gCurrentDate;      // the same date, second copy
    QString gServerDateTime;   // "MM/dd/yyyy HH:mm:ss", for printing
    QString gReportsPath;

    // Program-setting switches.
    bool gShowAssetTransfer = false;         // 6
    bool gShowAssetRepair = false;           // 7
    bool gUseInventoryItems = false;         // 14
    QString gDepartmentSource;               // 16
    bool gUseNewReportDialogs = false;       // 17
    bool gShowReceiveItemFrom = false;       // 18
    bool gAssetWideTagSeries = false;        // 19
    bool gUseTextDepartment = false;         // 21
    bool gFullAssetEdit = false;             // 22
    bool gRequireRRNumber = false;           // 23
    bool gUseAttachments = false;            // 24
    bool gNumberWithYear = false;            // 25
    bool gWarrantyAlertOn = false;           // 26
    bool gShowPOApprovedBy = false;          // 27
    bool gSeparateJOSeries = false;          // 28
    bool gShowRetirement = false;            // 29
    bool gUseExternalViewer = false;         // 30
    bool gIARMode = false;                   // 31
    bool gShowPARReport = false;             // 35
    bool gPaddedTagSeries = false;           // 36
    bool gNumberWithMonth = false;           // 38
    bool gYearlyTagSeries = false;           // 39
    bool gAllowManualReceivingNoPO = false;  // 40
    bool gJOItemEditable = false;            // 41
    bool gUsePOETA = false;                  // 42
    QString gSupplierSource;                 // "QSF": "True" or "False"
    bool gTagPrintingOn = false;

    // User-right switches.
    bool gCanDeleteItem = false;       // 15
    bool gCanSetAssetStatus = false;   // 34

    // Report launching and report-dialog results.
    std::shared_ptr<reporting::Report> gReport;   // the open report of the built-in viewer; none when released
    QString gReportTitle;
    QString gReportFile;
    bool gReportOpened = false;
    bool gReportDialogOK = false;
    QString gReportDateFrom;
    QString gReportDateTo;
    QString gReportSortOrder;
    QString gReportSortField;
    QString gReportStatusList;
    bool gExportReport = false;

    // Values handed between windows.
    QString gNewRequestFlag;
    bool gManualPostMode = false;
    // The property acknowledgement window's mode ("POST", "PRINT", "PTRANS",
    // "EDIT") and the asset its edit mode opens, kept for the whole run: an
    // opening that does not set them finds the values of the last one.
    QString gAcknowledgementAction;
    QString gAcknowledgementPropertyNumber;
    QString gAcknowledgementRecordNumber;
    QString gTagPrintError;
    qint16 gSortColumn = 0;
    qint32 gSortOrder = 0;
    bool gBeginningBalanceMode = false;   // the register takes beginning balances

    // The Fixed Asset List's last search, kept so that the list can run it
    // again: the procedure's name and its bound arguments. Never SQL to run.
    QString gSQL;
    QVariantList gSQLArguments;
};

// The one run-time state of the program.
RuntimeState& runtime();
// Back to the empty state (between tests).
void resetRuntime();
// The program's connection; throws DbError when there is none.
Database& connection();

}  // namespace fa
