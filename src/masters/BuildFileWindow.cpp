/*
 * Builds the shared build-file frame: a band with the heading and a wrapping hint, the tab control
 * tab3 with a list page and an entry page, and a row with the exit button. Subclasses fill
 * pageList and pageEntry and switch pages with showListPage and showEntryPage. The window opens on
 * the list page.
 */
#include "masters/BuildFileWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/EntryBehaviour.h"
#include "platform/ui/EntryGrid.h"

namespace fa {

const QString BuildFileWindow::kCaption = QStringLiteral("BUILD FILE");

BuildFileWindow::BuildFileWindow(const char* objectName, const QString& heading, const QString& hint,
                                 const QString& exitCaption, QWidget* parent)
    : MasterFileWindow(objectName, kCaption, parent, Qt::Window) {
    // Only a title bar and a close button: with CustomizeWindowHint, just the listed hints apply.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblHeading = named(headingLabel(heading, 1.4), "lblHeading");
    lblHint = named(new QLabel(hint), "lblHint");
    lblHint->setWordWrap(true);
    auto* band = new QWidget;
    band->setAutoFillBackground(true);
    band->setBackgroundRole(QPalette::Base);
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->addWidget(lblHeading);
    bandLayout->addWidget(lblHint);

    pageList = named(new QWidget, "pageList");
    pageEntry = named(new QWidget, "pageEntry");
    tab3 = listAndEntryTabs("tab3", pageList, pageEntry);

    cmdClose = named(new QPushButton(exitCaption), "cmdClose");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addWidget(tab3, 1);
    layout->addLayout(buttonRow({cmdClose}));

    installBackquoteRule(this);
    showListPage();
}

void BuildFileWindow::showListPage() { showOnlyPage(tab3, 0); }

void BuildFileWindow::showEntryPage() { showOnlyPage(tab3, 1); }

ui::EntryGrid* BuildFileWindow::listGrid(const char* objectName) {
    auto* grid = named(new ui::EntryGrid, objectName);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

void BuildFileWindow::upperCaseTyping(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = text.toUpper();
        // Already upper case: setText is skipped and the box is left as typed.
        if (upper == text) return;
        const int cursor = box->cursorPosition();
        // setText moves the cursor to the end, so the typed position is put back. textEdited does
        // not fire for setText, so the handler does not run again.
        box->setText(upper);
        box->setCursorPosition(cursor);
    });
}

}  // namespace fa
