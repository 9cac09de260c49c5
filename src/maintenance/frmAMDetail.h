#pragma once
#include <QString>
#include <QVariantList>
#include <QWidget>

#include "maintenance/Maintenance.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace fa {

class MaintenanceGrid;

// "Fixed Asset Maintenance Details": the entry window of a maintenance
// schedule. In "ADD" it takes the assets ticked in the Fixed Asset List
// (assetRows) and stores them as a new schedule under a number drawn at the
// save; in "EDIT" the maintenance list fills it with the open rows of a
// number, whose date, frequency and remark the save changes. One window at a
// time: setting the mode again starts the window afresh in that mode.
class frmAMDetail : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString action READ action WRITE setAction)
    Q_PROPERTY(QVariantList assetRows READ assetRows WRITE setAssetRows)
public:
    explicit frmAMDetail(QWidget* parent = nullptr);

    QString action() const { return m_action; }
    // Sets the mode and loads the window for it ("ADD": today's date, Monthly,
    // the next number as it stands; "EDIT": the fields enabled for the list to
    // fill).
    void setAction(const QString& mode);

    // The Fixed Asset List's hand-over: each entry holds the property number,
    // item code, item name, department id, date acquired and receiving-report
    // number of one ticked asset. Enables Save, the date and the remark and
    // writes the assets above the grid's one empty row.
    QVariantList assetRows() const;
    void setAssetRows(const QVariantList& rows);

    // The maintenance list's edit: the number, and its open rows as read
    // with their date, remark, frequency and days. The save compares the
    // rows with them.
    void showEdit(const QString& number, const maintenance::EditLoad& load);

    // Empties the grid and gives it `TotGridRows` empty rows below the titles.
    void initGrid(const QString& TotGridRows);
    // Today's date again, and empty remark and asset detail boxes (not the
    // number, property number or RR number).
    void Clear_Field();
    void color_GotFocus(QWidget* TextBoxControl);
    void color_LostFocus(QWidget* TextBoxControl);

    QLabel* lblBanner = nullptr;
    QGroupBox* fraMaintenance = nullptr;
    QLineEdit* txtAMNum = nullptr;
    QDateEdit* dtpMaintenanceDate = nullptr;
    QRadioButton* optSequence[3] = {nullptr, nullptr, nullptr};
    QLineEdit* txtNumDays = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QGroupBox* fraAssets = nullptr;
    MaintenanceGrid* gridDepartment = nullptr;
    QGroupBox* fraAssetDetails = nullptr;
    QLineEdit* txtPropNum = nullptr;
    QLineEdit* txtCANum = nullptr;
    QLineEdit* txtItemCode = nullptr;
    QLineEdit* txtItemDesc = nullptr;
    QLineEdit* txtDept = nullptr;
    QLineEdit* txtAcqDate = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void Form_Load();
    void showNextNumber();
    // Chooses the frequency of a stored code ('M', 'Y', 'O'); any other code
    // leaves no option chosen.
    void chooseSequence(const QString& code);
    void optSequence_Click(int index);
    void gridDepartment_Click(int row);
    void cmdSave_Click();
    bool SaveMaintenance();
    QVector<maintenance::AssetRow> gridRows() const;
    // Reloads the open rows of the maintenance list and shows it.
    void showList();

    QString m_action;
    maintenance::EditLoad m_loaded;   // "EDIT": the rows as the edit read them
};

}  // namespace fa
