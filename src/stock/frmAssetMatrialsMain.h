#pragma once
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;

namespace fa {

namespace ui { class EntryGrid; }

// "Maintenance Materials Manager": the spare parts and materials with their
// on-hand and unit cost, and a toolbar that opens a new purchase requisition
// and the count sheet.
class frmAssetMatrialsMain : public QWidget {
    Q_OBJECT
public:
    explicit frmAssetMatrialsMain(QWidget* parent = nullptr);

    enum Column { ColMarker = 0, ColItemID, ColItem, ColOnHand, ColUnitCost, ColumnCount };

    QLabel* lblHeader = nullptr;
    QLineEdit* txtItemCode = nullptr;
    ui::EntryGrid* grid = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QMenu* mnuRep = nullptr;

    QAction* button(const QString& key) const;
    void Toolbar1_ButtonClick(const QString& key);
    int GridRows() const;
    QString gridItemID(int row) const;

private:
    void buildLayout();
    void InitGrid();
    void Load_Items();
    void RefreshList();
};

}  // namespace fa
