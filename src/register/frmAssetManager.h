#pragma once
#include <QString>
#include <QWidget>
#include <functional>

#include "database/procedures/AssetList.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolBar;

namespace fa {

class AssetListModel;

// The Fixed Asset List: finds assets of the register by the search fields and
// acts on them. Its mode (ModeForm) is empty for the normal list,
// "WARRANTYEND" for the warranty ends of the warranty alert, "MAINTENANCE" and
// "GATEPASS" for picking assets for a maintenance or gate-pass entry. The
// window loads when it is first shown, after its opener has set the mode; an
// opener that sets another mode on the open list gives it that mode at once.
class frmAssetManager : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ModeForm READ ModeForm WRITE setModeForm)
public:
    explicit frmAssetManager(QWidget* parent = nullptr);
    ~frmAssetManager() override;

    QString ModeForm() const { return FormAction; }
    void setModeForm(const QString& mode);

    // ---- Controls (objectName = member name) ----
    QLabel* lblTitle = nullptr;
    QGroupBox* fraSearch = nullptr;
    QLineEdit* txtItemCode = nullptr;
    QComboBox* byCondition = nullptr;
    QComboBox* cmbLimitSearch = nullptr;
    QLineEdit* txtDeptIDDesc = nullptr;
    QPushButton* cmdDeptID = nullptr;
    QLineEdit* txtSections = nullptr;
    QPushButton* cmdSection = nullptr;
    QLineEdit* txtMajor = nullptr;
    QPushButton* cmdMajor = nullptr;
    QLineEdit* txtPropSerial = nullptr;
    QLineEdit* txtAccount = nullptr;
    QPushButton* cmdAccount = nullptr;
    QComboBox* cmbSortBy = nullptr;
    QRadioButton* optAsc = nullptr;
    QRadioButton* optDesc = nullptr;
    QLineEdit* txtEmp = nullptr;
    QPushButton* cmdEmpSearch = nullptr;
    QCheckBox* chkEnableBarcode = nullptr;   // never shown
    QTableView* gridDepartment = nullptr;    // normal and warranty modes
    QTableView* lvwPosted = nullptr;         // picker modes: the same rows with check boxes
    QWidget* SaveMode = nullptr;
    QToolBar* TBAssetManager = nullptr;
    QLabel* lblLegend = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* hideClose = nullptr;

    // The menus the main window shows while this window is active.
    QMenuBar* MenuBar = nullptr;
    QMenu* mnuOther = nullptr;
    QAction* mnuAssetStatus = nullptr;
    QAction* mnuDepreciation = nullptr;
    QMenu* mnuPrint = nullptr;
    QAction* mnupropTag = nullptr;
    // The check-box list's own menu, popped up by the right button; its entries do nothing.
    QMenu* mnuCheckList = nullptr;

    // Toolbar button by position, 1 to 8.
    QAction* button(int position) const;
    AssetListModel* model() const { return m_model; }

    // ---- Search values ----
    QString strAC, strMC, strDept, strEmp, strSection, strSearchLimit, strSortBy, strSortType, strByCondition;
    bool isBarcodeSearch = false;
    bool isAutoSearch = false;

    void Form_Load();
    void LoadGrid();
    void MarkSortColumn(int column);
    void Clear_Field();
    // The filter a search sends now.
    AssetListFilter currentFilter() const;
    // The search box's text, trimmed; empty while it shows its hint.
    QString searchText() const;
    bool isPickerMode() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildToolbarAndMenus();
    void initCondition();
    void applyGridLayout();
    void applyMode();
    void setLoadedButtons();
    void setSearchedButtons(bool rows);
    void autoSearch();

    void pickAccount();
    void pickDepartment();
    void pickSection();
    void pickMajor();
    void pickEmployee();

    void toolbarClick(int position);
    void handOffTickedAssets();
    void printResult();
    void openStatus();
    void openRepairOrTransfer(bool repair);
    void openDepreciation();
    void editCurrentRow(int row);
    // After a window of the list closed: the rows it may have changed, read
    // again from the register (`read` does it); a failed read is told.
    void bringRowsUpToDate(const std::function<void(AssetListModel&)>& read);
    void printPropertyTags();
    void openTagWindow();
    void openBarcodeView();

    QString FormAction;
    AssetListModel* m_model = nullptr;
    QAction* m_buttons[8] = {};
    bool m_loaded = false;
};

}  // namespace fa
