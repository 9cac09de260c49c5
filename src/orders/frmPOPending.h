#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

namespace fa {

namespace ui { class EntryGrid; }

// "Pending Purchase Order": the open orders as they stood when the window
// opened, in the register's layout without the ETA; a double-click opens the
// register (on its own list) and closes this window.
class frmPOPending : public QWidget {
    Q_OBJECT
public:
    explicit frmPOPending(QWidget* parent = nullptr);

    static constexpr int kColumns = 24;

    void Initialize_Grid();
    void Load_POHeader(const QString& mode, const QString& from = {}, const QString& to = {});

    QLabel* lblTitle = nullptr;
    ui::EntryGrid* gridPending = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void gridClicked();
    void openRegister();
};

}  // namespace fa
