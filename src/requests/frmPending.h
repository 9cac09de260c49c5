#pragma once
#include <QDate>
#include <QVector>
#include <QWidget>

class QPushButton;

namespace fa {

namespace ui { class EntryGrid; }

// "List Pending Request": the department requests still pending. A
// double-click turns one into a new purchase requisition in the entry
// window, which closes the request when it is saved.
class frmPending : public QWidget {
    Q_OBJECT
public:
    explicit frmPending(QWidget* parent = nullptr);

    enum Column { ColControlNum = 0, ColRequisitioner, ColDepartment, ColTotal, ColDateRequested, ColDateRequired,
                  ColDepartmentID, ColUnused, ColRequisitionerID, ColRush, ColPurpose, ColumnCount };

    ui::EntryGrid* gridPending = nullptr;
    QPushButton* cmdClose = nullptr;

    void Initialize_Grid();
    void Load_RIVHeader();

private:
    void buildLayout();
    void gridPending_DblClick();

    // The dates of each listed request, as stored (row 1 is the first).
    QVector<QPair<QDate, QDate>> m_dates;
};

}  // namespace fa
