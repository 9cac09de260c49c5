#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fa {

class RowSet;
namespace ui { class EntryGrid; }

// The code look-up list: the user picks one record (an account code, a major
// category, a supplier, a unit, an employee, a department, a request or order
// number, ...) from a list that narrows as they type. The kind of list is the
// mode ("1" to "15", `Object`). One dialog serves the whole run; an opener
// sets the mode (and, for major categories, the account code), sets the
// title (which loads the dialog for that mode), lists its own text with the
// mode's list routine, shows it and then reads pv_IsValid and the chosen
// values, which stay until the next load.
class frmCodeLookUp : public QDialog {
    Q_OBJECT
public:
    // The one dialog of the run, created on first use.
    static frmCodeLookUp& instance();

    // What the last use chose; every closing sets pv_IsValid.
    bool pv_IsValid = false;
    QString pv_Code;
    QString pv_Description;
    QString pv_Address1, pv_Address2, pv_Address3;
    QString pv_Tel, pv_Fax;
    QString pv_SupplierType, pv_SupplierStatus;
    QString pv_Object;
    QString pv_FormName;
    QString pv_RefDef;
    QString pv_AccountCode;

    QString Object() const { return pv_Object; }
    void setObject(const QString& mode) { pv_Object = mode; }
    QString FormName() const { return pv_FormName; }
    void setFormName(const QString& name) { pv_FormName = name; }
    QString AccountCode() const { return pv_AccountCode; }
    void setAccountCode(const QString& code) { pv_AccountCode = code; }

    // The list's title; loads the dialog for the current mode first.
    void setTitle(const QString& title);
    // Hides Maintenance for this use (loads the dialog first).
    void hideMaintenance();
    // Shows the dialog modally; answers pv_IsValid.
    bool showModal();

    // The list routines: each lists what its search finds for `item`, with
    // `item` in the search box, and leaves the list and the box as they were
    // when the search finds nothing. Database errors reach the caller.
    void Load_Account(const QString& item);
    // `mode` "1" lists under the account code as the asset window does, "2"
    // as the major-category window does.
    void Load_MajorCategory(const QString& mode, const QString& AccountCode, const QString& item);
    void Load_UOM(const QString& item);
    void Load_Supplier(const QString& item);
    void Load_Employee(const QString& item);
    void Load_Department(const QString& item);
    void Load_PDepartment(const QString& item);
    void Load_MasterDepartment(const QString& item);
    void Load_Item(const QString& item);
    void Load_MasterItem(const QString& item);
    void Load_BudgetClass(const QString& item);
    void Load_RIVNum(const QString& item);
    void Load_PONum(const QString& item);
    void Load_FAUser(const QString& item);
    void Load_FAStatus(const QString& item);

    // The name of the master-file window Maintenance opens in a mode; empty
    // when it opens none.
    static QString maintenanceWindow(const QString& mode);

    QFrame* frameHeader = nullptr;
    QLabel* lblFormName = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    ui::EntryGrid* grid1 = nullptr;
    QPushButton* cmdMaintenance = nullptr;
    QPushButton* cmdCancel = nullptr;  // "&SELECT": it chooses
    QPushButton* cmdClose = nullptr;

public slots:
    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmCodeLookUp();
    void loadForm();
    void SetGridLayout();
    void LoadByMode();
    void ClearResults();
    // Writes the rows' fields into grid columns 1, 2, ... in the order given
    // and shows `filter`, the text they were searched by, in the search box;
    // with `moveCurrent` the last row listed becomes current; the text of
    // `trimmedColumn` loses the blanks around it. No rows change nothing.
    void fillList(const RowSet& rows, const QString& filter, const QStringList& fields, bool moveCurrent = true,
                  int trimmedColumn = -1);
    void chooseRow(int row);
    void searchEdited(const QString& text);

    bool m_loaded = false;
    QString m_searchCriteria;
};

}  // namespace fa
