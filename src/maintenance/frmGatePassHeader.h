#pragma once
#include <QDialog>
#include <QString>

class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QTableView;
class QToolBar;

namespace fa {

class GatePassListModel;

// "Gate Pass Request List": the open gate passes, or the cancelled or the
// returned ones requested in a date range. From its toolbar a new pass is
// started (through the Fixed Asset List), an open pass is edited, returned
// or cancelled, and a pass is printed.
class frmGatePassHeader : public QDialog {
    Q_OBJECT
public:
    explicit frmGatePassHeader(QWidget* parent = nullptr);

    // Grid columns (0 is the row marker).
    enum Column { ColMarker = 0, ColNumber, ColRequisitionerId, ColRequisitioner, ColDepartmentId, ColDepartment,
                  ColRequest, ColReturn, ColGLCode, ColItem, ColRemarks, ColStatus, ColumnCount };

    QToolBar* Toolbar1 = nullptr;
    QTableView* gridMaintenance = nullptr;
    QGroupBox* fraDisplay = nullptr;
    QCheckBox* chkCancelled = nullptr;
    QCheckBox* chkDone = nullptr;
    QGroupBox* fraCancelled = nullptr;
    QDateEdit* dtCDate1 = nullptr;
    QDateEdit* dtCDate2 = nullptr;
    QPushButton* cmdCancelledSearch = nullptr;
    QGroupBox* fraDone = nullptr;
    QDateEdit* dtDDate1 = nullptr;
    QDateEdit* dtDDate2 = nullptr;
    QPushButton* cmdSearch = nullptr;

    GatePassListModel* model() const { return m_model; }
    // A toolbar button by its key.
    QAction* button(const QString& key) const;
    void Toolbar1_ButtonClick(const QString& key);

    // '1' the open passes, '2' the cancelled ones of the cancelled range, any
    // other value the returned ones of the done range.
    void Load_GatePass(const QString& mode);
    void Form_Load();

    // The row the toolbar acts on, and a cell of it ("" when there is none).
    int currentRow() const;
    QString currentText(int column) const;

private:
    void buildLayout();
    void setColumnWidths();
    void rowClicked(int row);
    void clearMarkers();
    void chkCancelled_Click();
    void chkDone_Click();
    bool IsCancelled() const;
    bool IsReturned() const;

    void newPass();
    void editPass();
    void changeStatus(bool returning);
    void printPass();
    // After a return or cancel found the pass no longer open.
    void refuseByStatus(const QString& number, const QString& status, bool returning);

    GatePassListModel* m_model = nullptr;
};

}  // namespace fa
