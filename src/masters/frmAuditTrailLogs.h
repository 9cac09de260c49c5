#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace fa {
namespace ui { class EntryGrid; }

// The audit lines of one user, newest first, picked from the program's users,
// and their print. Modal, a new window for every opening.
class frmAuditTrailLogs : public QDialog {
    Q_OBJECT
public:
    explicit frmAuditTrailLogs(QWidget* parent = nullptr);

    QLineEdit* txtUserID = nullptr;
    QPushButton* cmdEmp = nullptr;
    QLineEdit* txtUser = nullptr;
    ui::EntryGrid* gridLogs = nullptr;
    // 0 "&Close", 1 "&Print"
    QPushButton* cmdAction[2] = {nullptr, nullptr};

private slots:
    void cmdEmp_Click();
    void cmdAction_Click(int index);

private:
    void setUpGrid();
    void loadLines();
};

}  // namespace fa
