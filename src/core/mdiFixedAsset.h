#pragma once
#include <QMainWindow>

class QLabel;
class QMdiArea;
class QStatusBar;

namespace fa {

// The main window of every user whose right code is not "F": the document
// area holding the child windows, the status bar with the user and the
// server, and the caption with the company and the program's version.
class mdiFixedAsset : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiFixedAsset(QWidget* parent = nullptr);

    QMdiArea* mdiArea = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* Panel1 = nullptr;   // employee code - user's name
    QLabel* Panel2 = nullptr;   // "Server : " and the server's name

    // "Fixed Asset and Management System - ", the company, " ver." and the
    // program's major.minor.revision.
    static QString caption(const QString& companyTitle);

    // The open main window, or none.
    static mdiFixedAsset* instance();
    // The user id whose rights the user-settings window saved last.
    void setPubUser(const QString& userId) { m_pubUser = userId; }
    QString pubUser() const { return m_pubUser; }
    // Applies the signed-in user's rights to the menus and toolbar.
    void SetUserAccess();
    // Applies the program settings to the menus and the shared switches.
    void ProgramSetting();

private:
    void Form_Load();

    QString m_pubUser;
};

}  // namespace fa
