#pragma once
#include <QDate>
#include <QDialog>
#include <QString>
#include <array>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fa {

// The one-entry report dialog. Department mode (SearchBy 0, also when never
// set): the property acknowledgement receipt of a department as of a date,
// printed on every OK while the dialog stays open. Account mode (SearchBy 1):
// an account code, its name and a date for the count sheet, which shows it
// modally and reads the results.
class frmReportEntry : public QDialog {
    Q_OBJECT
public:
    frmReportEntry(QWidget* parent = nullptr);

    qint32 SearchBy = 0;
    QString SelectedId;
    QDate SelectedDate;
    bool IsCancelled = false;   // true once OK was pressed
    QString Description;

    std::array<QLabel*, 1> lblInfo{};
    QLineEdit* txtDescription = nullptr;
    QPushButton* cmdSearch = nullptr;
    QDateEdit* dtpDate = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void pick();
    void okClicked();

    bool m_loaded = false;
};

}  // namespace fa
