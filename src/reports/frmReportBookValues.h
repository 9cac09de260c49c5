#pragma once
#include <QDialog>

#include "reports/AssetFigures.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fa {

// The book-value and depreciation-value report dialogs: an existing account
// code and a range of acquisition dates, printed with the account's report
// for its life. They stay open after a print.
class AssetValuesReportDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* lblHeader = nullptr;
    QLabel* lblExplanation = nullptr;
    QLineEdit* txtAccountCode = nullptr;
    QPushButton* cmdAccount = nullptr;
    QLineEdit* txtAccount = nullptr;
    QDateEdit* dtAcqDate1 = nullptr;
    QDateEdit* dtAcqDate2 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

    bool ValidateEntry();
    void PrintReport();
    void ClearFields();

protected:
    AssetValuesReportDialog(assetfigures::Kind kind, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void lookUpAccount();
    void print();

    assetfigures::Kind m_kind;
    bool m_placed = false;
};

class frmReportBookValues : public AssetValuesReportDialog {
    Q_OBJECT
public:
    explicit frmReportBookValues(QWidget* parent = nullptr);
};

class frmReportDepreciationValues : public AssetValuesReportDialog {
    Q_OBJECT
public:
    explicit frmReportDepreciationValues(QWidget* parent = nullptr);
};

}  // namespace fa
