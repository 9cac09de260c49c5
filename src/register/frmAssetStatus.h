#pragma once
#include <QDialog>
#include <QString>
#include <QVector>

class QFrame;
class QLabel;
class QPushButton;

namespace fa {

class Database;
class ctlGrid;

// A new status chosen for one asset of the register.
struct AssetStatusChange {
    QString propNum;
    QString statusId;   // FAStatID of tbFAAssetStatus
};

struct AssetStatusSave {
    bool saved = false;
    QString missingPropNum;   // not saved: the property number no register row has
};

// Writes the chosen statuses into the register and one audit line, all in one
// transaction. Each change must set exactly one register row (the property
// number is unique); when one finds none, nothing is kept and the answer names
// its property number. Database errors reach the caller with nothing kept.
AssetStatusSave saveAssetStatuses(Database& db, const QVector<AssetStatusChange>& changes, const QString& userId);
// The audit remark of a save: "Updated Asset Status. (" with the last update
// as text, its single quotes written as double quotes, and ")"; empty
// parentheses when nothing was chosen.
QString assetStatusRemark(const QVector<AssetStatusChange>& changes);

// "Asset Status for Inventory Count": the assets the Fixed Asset List's
// filters select with their present status; a new status is picked per asset
// in the last column, and Save writes the chosen ones. The opener sets the
// nine filters before the window is shown; the list loads when it is shown.
class frmAssetStatus : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString itemCode MEMBER itemCode)
    Q_PROPERTY(QString AccountCode MEMBER AccountCode)
    Q_PROPERTY(QString MajorCode MEMBER MajorCode)
    Q_PROPERTY(QString DeptId MEMBER DeptId)
    Q_PROPERTY(QString EmpID MEMBER EmpID)
    Q_PROPERTY(QString SearchLimit MEMBER SearchLimit)
    Q_PROPERTY(QString SortField MEMBER SortField)
    Q_PROPERTY(QString SortMode MEMBER SortMode)
    Q_PROPERTY(QString condition MEMBER condition)
public:
    explicit frmAssetStatus(QWidget* parent = nullptr);

    enum Column {
        ColMargin = 0,
        ColPropNum,
        ColDeptId,
        ColDepartment,
        ColEmpId,
        ColEmployee,
        ColItemId,
        ColItemName,
        ColOldStatus,
        ColNewStatId,
        ColNewStatus,
        ColumnCount
    };

    // The filters handed over by the opener.
    QString itemCode, AccountCode, MajorCode, DeptId, EmpID, SearchLimit, SortField, SortMode, condition;

    QFrame* fraHeader = nullptr;
    QLabel* lblTitle = nullptr;
    ctlGrid* gridAsset = nullptr;
    QPushButton* cpvButton1 = nullptr;   // "Print Report"
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    void InitStatusGrid();
    void LoadStatusGrid();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVariantList listArguments() const;
    void browseStatus();
    void save();
    void printReport();

    bool m_loaded = false;
};

}  // namespace fa
