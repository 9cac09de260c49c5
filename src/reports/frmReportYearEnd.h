#pragma once
#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fa {

// The year-end report window: an account code and a year, printed as the
// year-end report of that account's assets. It stays open for further prints.
class frmReportYearEnd : public QDialog {
    Q_OBJECT
public:
    frmReportYearEnd(QWidget* parent = nullptr);

    QLineEdit* txtAccountCode = nullptr;
    QPushButton* cmdAccount = nullptr;
    QLineEdit* txtAccount = nullptr;
    QDateEdit* dtYear = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

    // The report file and its four values for the year and account code, as
    // the site takes them.
    static QString reportFile();
    static QVariantList parameters(const QString& year, const QString& accountCode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void lookUpAccount();
    void print();

    bool m_placed = false;
};

}  // namespace fa
