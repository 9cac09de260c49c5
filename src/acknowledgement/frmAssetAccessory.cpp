/*
 * Builds the accessory window's widgets and stacks them top to bottom: the heading, a read-only
 * item description row, the accessory grid, the four record-navigation buttons held to the left,
 * and the five item buttons held to the right. No signal is connected here. The grid is the only
 * part that grows with the window.
 */
#include "acknowledgement/frmAssetAccessory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/WindowRegistry.h"
#include "platform/ui/EntryGrid.h"
#include "services/WindowParts.h"

namespace fa {

using parts::named;

frmAssetAccessory::frmAssetAccessory(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAssetAccessory"));
    setWindowTitle(QStringLiteral(" "));

    lblHeader = parts::boldHeading(QStringLiteral("Accessory"), "lblHeader");
    txtItemDesc = named(new QLineEdit, "txtItemDesc");
    txtItemDesc->setReadOnly(true);
    gridAccessory = named(new ui::EntryGrid, "gridAccessory");

    // The ampersand in each caption marks its Alt-key mnemonic, so Alt+A presses Add Item and
    // Alt+N presses Cancel.
    auto button = [](const char* caption, const char* name) {
        return named(new QPushButton(QString::fromLatin1(caption)), name);
    };
    cmdAddItem = button("&Add Item", "cmdAddItem");
    cmdEditItem = button("&Edit Item", "cmdEditItem");
    cmdSave = button("&Save", "cmdSave");
    cmdCancel = button("Ca&ncel", "cmdCancel");
    cmdClose = button("&Close", "cmdClose");
    cmdFirst = button("|<", "cmdFirst");
    cmdPrevious = button("<", "cmdPrevious");
    cmdNext = button(">", "cmdNext");
    cmdLast = button(">|", "cmdLast");

    auto* item = new QHBoxLayout;
    item->addWidget(new QLabel(QStringLiteral("Item Description")));
    // Stretch factor 1 gives the description box all the width the label leaves.
    item->addWidget(txtItemDesc, 1);
    auto* navigation = new QHBoxLayout;
    for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast}) navigation->addWidget(b);
    // The trailing stretch keeps the navigation buttons packed at the left edge.
    navigation->addStretch();
    auto* buttons = new QHBoxLayout;
    // The leading stretch pushes the item buttons to the right edge.
    buttons->addStretch();
    for (QPushButton* b : {cmdAddItem, cmdEditItem, cmdSave, cmdCancel, cmdClose}) buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeader);
    layout->addLayout(item);
    // Factor 1 hands every extra pixel of height to the grid, while the button rows keep their
    // natural height.
    layout->addWidget(gridAccessory, 1);
    layout->addLayout(navigation);
    layout->addLayout(buttons);
    resize(640, 420);
}

REGISTER_WINDOW(frmAssetAccessory);

}  // namespace fa
