#pragma once
#include <QMainWindow>

class QLabel;
class QStatusBar;

namespace fa {

// The only window of a user whose right code is "F": purchase requests,
// repair and transfer requests, and the user settings. An ordinary window
// without a document area.
class mfrmRequestsForm : public QMainWindow {
    Q_OBJECT
public:
    explicit mfrmRequestsForm(QWidget* parent = nullptr);

    QStatusBar* StatusBar1 = nullptr;
    QLabel* Panel1 = nullptr;   // the user's name

private:
    void Form_Load();
};

}  // namespace fa
