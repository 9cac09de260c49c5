#pragma once
#include <QWidget>

#include "masters/GeneralSettings.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace fa {

// The general settings: the hospital's name, address and contact and the
// employee numbers of the document signatories, kept in the one row of site
// settings. A free window, shown modeless by the main window's "General
// Setting" and, on a new installation, by the start-up in first-run mode.
// It reads the row when it is created; Save stores it, reloads the site
// settings and closes the window (in first-run mode the main window too).
class mfrmMainProgSettings : public QWidget {
    Q_OBJECT
public:
    explicit mfrmMainProgSettings(QWidget* parent = nullptr);

    // "1" when opened in first-run mode (the site settings are empty).
    QString strMode;

    QLabel* lblTitle = nullptr;
    QTabWidget* tabSettings = nullptr;

    // "Information"
    QLineEdit* txtHospName = nullptr;
    QPlainTextEdit* txtHospAdd = nullptr;
    QLineEdit* txtHospContact = nullptr;

    // "Signatories": employee number, "..." button, name (read-only).
    QLineEdit* txtValidatingID = nullptr;
    QPushButton* cmdValidating = nullptr;
    QLineEdit* txtValidating = nullptr;
    QLineEdit* txtPropCusID = nullptr;
    QPushButton* cmdPropCus = nullptr;
    QLineEdit* txtPropCus = nullptr;
    QLineEdit* txtReceivingID = nullptr;
    QPushButton* cmdReceiving = nullptr;
    QLineEdit* txtReceivingName = nullptr;
    QLineEdit* txtNotedByID = nullptr;
    QPushButton* cmdNotedBy = nullptr;
    QLineEdit* txtNotedBy = nullptr;
    QLineEdit* txtReviewedByID = nullptr;
    QPushButton* cmdReviewedBy = nullptr;
    QLineEdit* txtReviewedBy = nullptr;
    QLineEdit* txtApprovedByID = nullptr;
    QPushButton* cmdApprovedBy = nullptr;
    QLineEdit* txtApprovedBy = nullptr;

    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

private slots:
    void cmdSave_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void loadSettings();
    void pickEmployee(QLineEdit* number, QLineEdit* name);

    // The row as read; its carried values go back unchanged.
    GeneralSettingsRecord m_record;
    bool m_placed = false;
};

}  // namespace fa
