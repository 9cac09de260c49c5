#pragma once
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace fa {

namespace ui { class EntryGrid; }

// "Pending PRSs": the lines of posted requisitions not yet on a purchase
// order, with one line's details on a double-click and F5 opening the item
// master. Opening and closing it tell the request poll the lines were seen.
class frmPendingRIV : public QWidget {
    Q_OBJECT
public:
    explicit frmPendingRIV(QWidget* parent = nullptr);

    enum Column { ColBlank = 0, ColNumber, ColItem, ColDepartment, ColRequisitioner, ColDate, ColumnCount };

    ui::EntryGrid* gridRIV = nullptr;
    QGroupBox* fraRIVDetail = nullptr;
    QLabel* lblRIVNum = nullptr;
    QLabel* lblItem = nullptr;
    QLabel* lblRequisitioner = nullptr;
    QLabel* lblDepartment = nullptr;
    QLabel* lblRIVDate = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;

    void InitGrid();
    void LoadPendingLines();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void gridRIV_DblClick();
    void openItemMaster();
};

}  // namespace fa
