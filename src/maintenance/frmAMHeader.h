#pragma once
#include <QString>
#include <QWidget>

class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QToolBar;

namespace fa {

class MaintenanceGrid;

// "Maintenance List": one row per asset of each maintenance number, the open
// rows by default, the cancelled or done rows of a date range on request.
// From it the user starts a new schedule, edits an open one, marks one asset
// done or cancels a whole number.
class frmAMHeader : public QWidget {
    Q_OBJECT
public:
    explicit frmAMHeader(QWidget* parent = nullptr);

    // Fills the list: mode "1" open, "2" cancelled, "3" done rows; the dates
    // "MM/dd/yyyy" (used by modes "2" and "3"). A failed load is shown in a
    // critical box and leaves the list empty.
    void Load_AssetMaintenance(const QString& mode, const QString& date1, const QString& date2);
    // The empty list: its titles and one empty row.
    void Ini_Grid();

    // A toolbar button by its key ("NEW", "EDIT", ... "CLOSE").
    QAction* toolbarButton(const QString& key) const;

    static const QString kMarker;

    QToolBar* Toolbar1 = nullptr;
    MaintenanceGrid* gridMaintenance = nullptr;
    QGroupBox* fraOptions = nullptr;
    QCheckBox* chkCancelled = nullptr;
    QWidget* fraCancelled = nullptr;
    QDateEdit* dtCDate1 = nullptr;
    QDateEdit* dtCDate2 = nullptr;
    QPushButton* cmdCancelledSearch = nullptr;
    QCheckBox* chkDone = nullptr;
    QWidget* fraDone = nullptr;
    QDateEdit* dtDDate1 = nullptr;
    QDateEdit* dtDDate2 = nullptr;
    QPushButton* cmdSearch = nullptr;

private:
    void buildLayout();
    void Form_Load();
    void ClearRowMarker();
    void gridMaintenance_Click(int row);
    void displayOption_Click(QCheckBox* box);
    void toolbarClicked(const QString& key);
    void newSchedule();
    void editSchedule();
    void postAsset();
    void cancelSchedule();
    bool EditMaintenance();
    void reloadOpen();
    // The current row's status tests (whether or not it is marked).
    bool IsCancelled() const;
    bool IsDone() const;
    // The marked current row, or 0 when there is none.
    int chosenRow() const;
    QString currentCell(int column) const;
};

}  // namespace fa
