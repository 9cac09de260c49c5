#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fa {

namespace ui {
class EntryGrid;
}

// The accessory window: the "Accessory" heading, the item's description, a
// grid of its accessories, the item buttons and the record navigation. It is
// a layout only; none of its buttons acts. The main window's hidden "Add
// Accessory" item shows it.
class frmAssetAccessory : public QWidget {
    Q_OBJECT
public:
    explicit frmAssetAccessory(QWidget* parent = nullptr);

    QLabel* lblHeader = nullptr;
    QLineEdit* txtItemDesc = nullptr;
    ui::EntryGrid* gridAccessory = nullptr;
    QPushButton* cmdAddItem = nullptr;
    QPushButton* cmdEditItem = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdFirst = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdLast = nullptr;
};

}  // namespace fa
