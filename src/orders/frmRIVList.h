#pragma once
#include <QDialog>
#include <QSet>
#include <QString>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fa {

class frmPODetail;
namespace ui { class EntryGrid; }

// "List of Purchase Requisition": the lines of posted requisitions that no
// order holds and that are not on the order being entered. The user lists
// all of them or searches by PRS date, PRS #, department or requisitioner,
// selects the lines of one PRS by a double-click (a right click deselects the
// current line) and ADD writes the selected lines as new rows at the end of
// the order's line grid. Modal; the order cannot change while it is open.
class frmRIVList : public QDialog {
    Q_OBJECT
public:
    // Lists every pending line (the "0" listing) for the order of `order`.
    // Database errors reach the caller.
    explicit frmRIVList(frmPODetail& order, QWidget* parent = nullptr);

    // List columns.
    enum Column {
        ColSelect = 0, ColPRS, ColPRSSequence, ColPRSDate, ColItemID, ColItem, ColQty, ColUnitCost, ColUomID,
        ColUom, ColDeptID, ColDepartment, ColRequisitionerID, ColRequisitioner, ColAdded, ColRRType,
        ColSpecification, ColStatus, ColumnCount
    };

    void InitGrid();
    void FillSearchBy();
    // Empties the list, then lists what the listing of `mode` returns that
    // is not on the order.
    void LoadRIVList(const QString& mode, const QString& filter1 = {}, const QString& filter2 = {},
                     const QString& filter3 = {}, const QString& filter4 = {}, const QString& filter5 = {});
    bool IsInPODetail(const QString& rivSequence) const;
    void MarkAddedLines();
    void ClearSelection();
    void AddToPODetail();

    QLabel* lblTitle = nullptr;
    QComboBox* cboSearchBy = nullptr;
    QLineEdit* txtSearch = nullptr;
    QDateEdit* dtDate = nullptr;
    QPushButton* cmdSearch = nullptr;
    ui::EntryGrid* gridRequest = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void buildLayout();
    void cboSearchBy_Click();
    void cmdSearch_Click();
    void gridRequest_DblClick();
    void cmdAdd_Click();
    // The PRS line keys the order's grid holds.
    QSet<QString> orderedLines() const;

    frmPODetail& m_order;
    QString m_searchMode;
};

}  // namespace fa
