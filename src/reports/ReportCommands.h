#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace fa {

// The report commands of the main window's "&Reports" menu. Each asks for its
// values in one of the report dialogs, builds the report's parameter list
// and opens the report by the launcher's rule (external viewer by program
// setting 30, otherwise the built-in viewer with the export offer).
class ReportCommands {
public:
    // `mainWindow` owns the message boxes; its caption titles "Printing Cancelled.".
    explicit ReportCommands(QWidget* mainWindow = nullptr);

    // The menu items that run a command here, and running one by its item.
    static const QStringList& items();
    // False when the item is not one of these commands. A command the access
    // rule refuses does not run.
    bool run(const QString& item);

    // Whether the signed-in user may run the command of a menu item. A rule
    // that refuses has told the user why; an error it throws is shown like
    // any error of a command. The program installs one rule (the rights of
    // its menus are kept beside its command table); without one every
    // command runs.
    using AccessRule = std::function<bool(const QString& item, QWidget* owner)>;
    static void setAccessRule(AccessRule rule);

    void PrintCountSheet();
    void PrintAssetSummary(const QString& mode);
    void PrintAssetReportByDepartment();
    void PrintDetailedByCategory();
    void PrintDepreciationExpense();
    void PrintLapsingSummary();
    // PRS status "4" all, "1" pending, "3" posted, "2" cancelled.
    void PrintPRSRegister(const QString& status);
    // Class "1" regular, "2" job order, "3" emergency, "4" free items, "5" donation.
    void PrintEquipmentReceived(const QString& receivingClass);
    void PrintGatePassRegister();
    void PrintPORegister();
    void PrintDOHList();
    void PrintEquipmentSchedule();

    // Commands no menu item reaches.
    void PrintAssetReportByCategory();
    void PrintDepreciationByPeriod();
    void PrintDepreciationByPeriodSummary();
    void PrintAssetPurchases();

    // The period list of the lapsing summary: the December period of each
    // year from the first year up to the last, then the last period itself
    // when the last year is `currentYear`, else that year's December.
    static QString lapsingPeriods(const QString& startPeriod, const QString& endPeriod, int currentYear);

private:
    void dateRangeRegister(const QString& file, const QString& code, const QString& title, bool groupTree,
                           const QString& exportName);
    void periodReport(const QString& file, const QString& title, bool summary);

    QWidget* m_main;
};

}  // namespace fa
