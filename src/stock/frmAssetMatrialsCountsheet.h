#pragma once
#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolBar;

namespace fa {

class ctlGrid;
namespace ui { class EntryGrid; }

// "Materials/Spare Parts Countsheet": the spare parts and materials with
// their on-hand; in "Multi Item" the counted quantities are typed over the
// on-hand column, and Save replaces each item's on-hand with its count.
class frmAssetMatrialsCountsheet : public QDialog {
    Q_OBJECT
public:
    explicit frmAssetMatrialsCountsheet(QWidget* parent = nullptr);

    enum Column { ColMarker = 0, ColItemID, ColItem, ColOnHand, ColUnitCost, ColumnCount };

    QLabel* Label34 = nullptr;
    QLineEdit* txtItemCode = nullptr;
    QRadioButton* optEditType[2] = {nullptr, nullptr};
    QGroupBox* fraList = nullptr;
    ui::EntryGrid* grid = nullptr;
    ctlGrid* ctlGrid1 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QMenu* mnuRep = nullptr;
    QAction* mnuMatCountsheet = nullptr;

    QAction* button(const QString& key) const;
    void Toolbar1_ButtonClick(const QString& key);
    // The grid of the current mode: the list ("Single Item") or the count grid.
    int GridRows() const;
    QString gridItemID(int row) const;
    QString gridOnHandText(int row) const;

    // The row colour by the on-hand: above zero white, zero &HFFC0C0, below
    // zero &H8080FF.
    static QColor rowColour(const QString& onHand);

private:
    void buildLayout();
    void optEditType_Click(int index);
    void InitGrids();
    void Load_Items();
    void Load_ItemsForCount();
    void RefreshList();
    void UpdateOnHand();
    bool singleItem() const;
};

}  // namespace fa
