#pragma once
#include "masters/MasterFileWindow.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace fa {
namespace ui { class EntryGrid; }

// The departments and sections build file: a "Department" page and a
// "Section" page, each with a list and an entry page. Single instance; the
// main window opens it modeless, the pick lists and the code look-up modally.
class frmBuildDepartment : public MasterFileWindow {
    Q_OBJECT
public:
    explicit frmBuildDepartment(QWidget* parent = nullptr);

    QTabWidget* tab0 = nullptr;   // "Section", "Department"
    QTabWidget* tab1 = nullptr;   // the department page's "List", "Add/Edit"
    QTabWidget* tab3 = nullptr;   // the section page's "List", "Add/Edit"

    // Department, List
    QLineEdit* txtPDepartment1 = nullptr;
    ui::EntryGrid* gridPDepartment = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdPrint = nullptr;
    // Department, Add/Edit
    QFrame* fraAddEdit = nullptr;
    QLineEdit* txtDeptID = nullptr;
    QLineEdit* txtDept = nullptr;
    QLineEdit* txtDeptHeadID = nullptr;
    QLineEdit* txtDeptHead = nullptr;
    QPushButton* cmdDeptHead = nullptr;
    QLineEdit* txtDeptPayID = nullptr;
    QLineEdit* txtDeptPay = nullptr;
    QPushButton* cmdDeptPay = nullptr;
    QCheckBox* chkActive2 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Section, List
    QLineEdit* txtDepartment = nullptr;
    ui::EntryGrid* gridDepartment = nullptr;
    QPushButton* cmdAdd0 = nullptr;
    QPushButton* cmdEdit0 = nullptr;
    // Section, Add/Edit
    QLineEdit* txtSectNum = nullptr;
    QLineEdit* txtSec = nullptr;
    QLineEdit* txtSecDeptID = nullptr;
    QLineEdit* txtSecDept = nullptr;
    QPushButton* cmdSecDept = nullptr;
    QLineEdit* txtSecHeadID = nullptr;
    QLineEdit* txtSecHead = nullptr;
    QPushButton* cmdSecHead = nullptr;
    QLineEdit* txtSecPayID = nullptr;
    QLineEdit* txtSecPay = nullptr;
    QPushButton* cmdSecPay = nullptr;
    QCheckBox* chkActive0 = nullptr;
    QPushButton* cmdSave0 = nullptr;
    QPushButton* cmdCancel0 = nullptr;

    QPushButton* cmdClose = nullptr;

    // The list pages' and entry pages' indexes in tab1 and tab3.
    static constexpr int kListPage = 0;
    static constexpr int kEntryPage = 1;
    static constexpr int kSectionPage = 0;
    static constexpr int kDepartmentPage = 1;

private slots:
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdAdd0_Click();
    void cmdEdit0_Click();
    void cmdCancel0_Click();
    void cmdSave0_Click();
    void cmdDeptHead_Click();
    void cmdDeptPay_Click();
    void cmdSecDept_Click();
    void cmdSecHead_Click();
    void cmdSecPay_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void InitDepartmentGrid();
    void InitSectionGrid();
    void LoadDepartmentList(const QString& search);
    void LoadSectionList(const QString& search);
    void ColourStatusRows(ui::EntryGrid* grid, int statusColumn);
    void ClearSectionEntry();
    void NewDepartmentEntry();
    void setDepartmentEntry(bool entry);
    void setSectionEntry(bool entry);
    void checkDepartmentCode();

    // The codes the entries were opened with for editing; empty for an add.
    QString m_openedDepartment;
    QString m_openedSection;
};

}  // namespace fa
