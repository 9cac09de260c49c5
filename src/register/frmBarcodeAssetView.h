#pragma once
#include <QWidget>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

namespace fa {

// "View Fixed Asset Details": the main details of one asset, looked up by its
// property number each time the number box changes. Writes nothing.
class frmBarcodeAssetView : public QWidget {
    Q_OBJECT
public:
    explicit frmBarcodeAssetView(QWidget* parent = nullptr);

    QLineEdit* txtViewAssetNum = nullptr;
    QLineEdit* txtEditItemName = nullptr;
    QLineEdit* txtEditAssetType = nullptr;
    QPlainTextEdit* txtDesc = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* txtAssLife = nullptr;
    QLineEdit* PurchaseDate = nullptr;
    QLineEdit* txtPPrice = nullptr;
    QLineEdit* txtDeptName = nullptr;
    QLineEdit* txtSectName = nullptr;
    QLineEdit* txtNameEmp = nullptr;
    QLineEdit* txtInvNum = nullptr;
    QLineEdit* txtInvDate = nullptr;
    QLineEdit* txtVendor = nullptr;
    QPlainTextEdit* txtVendAdd = nullptr;
    QToolBar* mnuViewAsset = nullptr;
    QAction* cmdPrint = nullptr;   // first toolbar button, "PRINT"
    QAction* cmdExit = nullptr;    // second toolbar button
    QPushButton* Command4 = nullptr;   // "EXIT"

    QString strPropnum;

    void LoadAssetDetails();
    void ClearDetails();

private:
    void numberChanged(const QString& text);
};

}  // namespace fa
