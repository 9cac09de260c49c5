#pragma once
#include "masters/MasterFileWindow.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace fa {
namespace ui { class EntryGrid; }
struct SupplierRecord;

// The supplier build file: the list of suppliers searched by name, the entry
// page to add or edit one, and the suppliers report. A free window, single
// instance; the code look-up's Maintenance opens it modally.
class frmBuildSupplier : public MasterFileWindow {
    Q_OBJECT
public:
    explicit frmBuildSupplier(QWidget* parent = nullptr);

    // "" idle, "2" adding, "1" editing.
    QString mode;

    QTabWidget* tab3 = nullptr;   // "List", "Add/Edit"
    // List
    QLineEdit* txtSupplierID = nullptr;   // the search box
    ui::EntryGrid* gridSupplier = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    // Add/Edit
    QFrame* Frame2 = nullptr;
    QLineEdit* txtSupplierID1 = nullptr;
    QPushButton* cmdSupplier1 = nullptr;
    QLineEdit* txtSupplier1 = nullptr;
    QLineEdit* txtAddress1 = nullptr;
    QLineEdit* txtAddress2 = nullptr;
    QLineEdit* txtAddress3 = nullptr;
    QLineEdit* txtContactPerson = nullptr;
    QLineEdit* txtTelNum = nullptr;
    QLineEdit* txtFaxNum = nullptr;
    QCheckBox* chkActive = nullptr;
    // "Regular ", "Outside", "Miscellaneous"
    QRadioButton* optSupplierType[3] = {nullptr, nullptr, nullptr};
    QLineEdit* txtTIN = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    QPushButton* cmdClose = nullptr;

    static constexpr int kListPage = 0;
    static constexpr int kEntryPage = 1;

private slots:
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void cmdSupplier1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void setUpGrid();
    void clearEntry();
    void fillList(const QString& search);
    void showPage(int page);
    void setType(const QString& letter, bool clearOnOther);
    QString typeLetter() const;
    SupplierRecord entry() const;
};

}  // namespace fa
