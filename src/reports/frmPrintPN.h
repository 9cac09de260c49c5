#pragma once
#include <QDialog>
#include <QString>
#include <QVariantList>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableView;

namespace fa {

namespace barcode {
class BarcodeWidget;
}
namespace ui {
class TextGridModel;
}

// The property-tag window: prints property tags on the tag printer, one tag
// whose texts the window shows (Print Selected) or one tag for every asset of
// the Fixed Asset List's search (Print All, bulk mode). Each tag goes through
// clsAssetManager::PrintPropertyTag with the window's texts and settings; the
// window's barcode control BarCodeWiz carries the tag's property number in
// the chosen symbology.
//
// The window's public values are one set for the whole run: an opener sets
// them, and they keep their values from one opening to the next (an opener
// that sets only the search finds the window in the mode it last had).
class frmPrintPN : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool isPrintBulk READ isPrintBulk WRITE setIsPrintBulk)
    Q_PROPERTY(QVariantList searchArguments READ searchArguments WRITE setSearchArguments)
public:
    explicit frmPrintPN(QWidget* parent = nullptr);
    ~frmPrintPN() override;

    // True: bulk mode, the assets of the search listed and Print All shown.
    bool isPrintBulk() const;
    void setIsPrintBulk(bool on);
    // The Fixed Asset List's search whose assets bulk mode lists: the
    // arguments of its search procedure, bound when the list is filled. An
    // empty list is no search at all: nothing is listed.
    QVariantList searchArguments() const;
    void setSearchArguments(const QVariantList& arguments);

    // ---- Controls (objectName = member name) ----
    QMenuBar* MenuBar = nullptr;
    QAction* mnuSettings = nullptr;
    QLabel* lblHeading = nullptr;
    QLineEdit* txtHospName = nullptr;
    QLineEdit* txtPropName = nullptr;
    QLineEdit* txtMajor = nullptr;
    QLineEdit* txtDatePurchased = nullptr;
    QLineEdit* txtSupplier = nullptr;
    QLineEdit* txtDeptName = nullptr;
    QLineEdit* txtLocation = nullptr;
    QLineEdit* txtCode = nullptr;
    barcode::BarcodeWidget* BarCodeWiz = nullptr;
    QGroupBox* FraSetting = nullptr;
    QLineEdit* txtFntSize = nullptr;
    QLineEdit* txtMarginLeft = nullptr;
    QComboBox* cmbSymbology = nullptr;
    QGroupBox* Frame3 = nullptr;
    QTableView* gridDepartment = nullptr;
    QLabel* lblTagCount = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* cmdStartBulkPrinting = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* Command1 = nullptr;

    ui::TextGridModel* gridModel() const { return m_grid; }

    // Fills the list from the search and sets the count label.
    void LoadGrid();
    // Prints one tag for each listed asset.
    void printBulkPTags();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc is the Exit button.
    void reject() override;

private:
    void Form_Load();
    void layOutGrid();
    void showRow(int row);
    bool readSettings(qint16* fontSize, qint16* marginLeft);
    bool printTag(const QString& propertyNumber, qint16 fontSize, qint16 marginLeft);
    void printSelected();
    void exitClicked();
    void toggleSettings();

    ui::TextGridModel* m_grid = nullptr;
    bool m_loaded = false;
    int m_assetCount = 0;        // assets listed, for Print All
    bool m_bulkPrinting = false;  // Print All has run since the window opened
    QString m_chosenNumber;       // property number of the row double-clicked last
};

}  // namespace fa
