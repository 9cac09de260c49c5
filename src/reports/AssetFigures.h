#pragma once
#include <QString>
#include <QVariantList>
#include <QVector>

class QWidget;

// The rules the depreciation and book-value windows and the inventory report
// window share, apart from their widgets: the report file for an account's
// life, the search call, the inventory report's mode code, and the main
// window's per-account openers.
namespace fa::assetfigures {

// What a window lists and prints: the kind its strType names ("1"
// depreciation values, "2" book values).
enum class Kind { Depreciation, BookValue };
Kind kindOf(const QString& strType);
QString typeOf(Kind kind);

// The report file for an account's life ("5", "10", "15" or "25", compared
// as text) and kind, as a name under the reports folder ("/Depr_5Years.rpt");
// empty when there is none.
QString reportFileForLife(const QString& life, Kind kind);
// What the user is told when there is none.
QString noReportMessage(const QString& life);

// The search procedure of the kind and its five arguments: mode '1' one
// receiving report (the dates are not sent), mode '2' the acquisition dates
// as "mm/dd/yyyy" (no RR number).
QString searchProcedure(Kind kind);
QVariantList searchArguments(const QString& mode, const QString& accountCode, const QString& rrNumber,
                             const QString& from, const QString& to);

// The inventory report's conditions as its window reads them at a print.
struct InventoryChoice {
    bool allAccounts = false;
    bool allDepartments = false;
    bool useUnitValue = false;
    bool useAcquisitionDate = false;
    int unitValueOperator = 0;   // 1 "=", 2 "<", 3 ">", 4 "<=", 5 ">="; 0 none
};
// The mode code the report reads its conditions from; empty for the choices
// the report has no code for.
QString inventoryModeCode(const InventoryChoice& choice);
// Why a choice without a mode code cannot be printed, naming it; empty for a
// choice that has a code.
QString refusedInventoryChoice(const InventoryChoice& choice);

// The main window's per-account openers: each shows one window for one fixed
// account code and kind, and only when that code names exactly one account.
struct AccountOpener {
    const char* accountCode;
    const char* window;   // frmDepr_5Years or frmDepr_10Years
    Kind kind;
};
const QVector<AccountOpener>& accountOpeners();
// Runs the opener of the account code and kind; false when there is none, the
// account is not found, or its window is not part of the program.
bool openAccountFigures(const QString& accountCode, Kind kind, QWidget* owner);

}  // namespace fa::assetfigures
