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

private:
    void Form_Load();
};

}  // namespace fa
