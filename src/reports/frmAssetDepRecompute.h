#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace fa::ui {
class EntryGrid;
}

namespace fa {

// "Asset Depreciation Details": the assets the Fixed Asset List filters, each
// with its life, monthly depreciation, remaining life and remaining value as
// the database computes them; a double-click prints the asset's depreciation
// history. Shown modally by the list, which sets the filters first.
class frmAssetDepRecompute : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString itemCode WRITE setItemCode READ itemCode)
    Q_PROPERTY(QString AccountCode WRITE setAccountCode READ accountCode)
    Q_PROPERTY(QString MajorCode WRITE setMajorCode READ majorCode)
    Q_PROPERTY(QString DeptId WRITE setDeptId READ deptId)
    Q_PROPERTY(QString EmpID WRITE setEmpID READ empID)
public:
    explicit frmAssetDepRecompute(QWidget* parent = nullptr);

    void setItemCode(const QString& v) { m_itemCode = v; }
    void setAccountCode(const QString& v) { m_accountCode = v; }
    void setMajorCode(const QString& v) { m_majorCode = v; }
    void setDeptId(const QString& v) { m_deptId = v; }
    // Held; the list of assets does not depend on the employee.
    void setEmpID(const QString& v) { m_empId = v; }
    QString itemCode() const { return m_itemCode; }
    QString accountCode() const { return m_accountCode; }
    QString majorCode() const { return m_majorCode; }
    QString deptId() const { return m_deptId; }
    QString empID() const { return m_empId; }

    // The procedure's four arguments, trimmed, in order.
    QVariantList listArguments() const;

    QLabel* lblHeader = nullptr;
    ui::EntryGrid* gridAsset = nullptr;
    QPushButton* cmdRecompute = nullptr;
    QPushButton* cmdPrintAll = nullptr;
    QPushButton* cmdClose = nullptr;

    void InitGrid();
    void LoadAssetList();
    void PrintAssetHistory();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_itemCode, m_accountCode, m_majorCode, m_deptId, m_empId;
    bool m_loaded = false;
};

}  // namespace fa
