/*
 * Drives a program grid with real mouse and key events. Cell positions come from cellCentre, which
 * turns the 1-based grid row into the model's 0-based row and scrolls the cell into view. Keys go
 * to the open entry box when there is one, otherwise to the grid itself. countWindowEscapes hooks
 * a counter onto the window's Escape handling.
 */
#include "GridDriver.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

GridDriver::GridDriver(fa::ui::GridBase* grid) : m_grid(grid) {
    QWidget* window = grid->window();
    if (!window->isVisible()) window->show();
    window->activateWindow();
    // Waiting for the window to become active lets key events and window shortcuts reach it; the
    // result is not checked.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window);
}

QPoint GridDriver::cellCentre(int row, int col) const {
    // Grid row 1 is model row 0.
    const QModelIndex index = m_grid->model()->index(row - 1, col);
    m_grid->scrollTo(index);
    return m_grid->visualRect(index).center();
}

void GridDriver::moveTo(int row, int col) {
    // A hidden column or a row below 1 has no visible cell to click, so the position is set
    // directly.
    if (m_grid->isColumnHidden(col) || row < 1) {
        m_grid->setGridRow(row);
        m_grid->setGridCol(col);
        return;
    }
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(row, col));
}

void GridDriver::rightClick(int row, int col) {
    QTest::mouseClick(m_grid->viewport(), Qt::RightButton, {}, cellCentre(row, col));
}

void GridDriver::doubleClick(int row, int col) {
    const QPoint at = cellCentre(row, col);
    // The single click makes the cell current before the double click arrives.
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, at);
}

void GridDriver::type(const QString& text) {
    if (!m_grid->entryOpen()) QTest::keyClick(m_grid, Qt::Key_F2);
    QTest::keyClicks(m_grid->entryBox(), text);
}

void GridDriver::press(int key) {
    QWidget* target = m_grid->entryOpen() ? static_cast<QWidget*>(m_grid->entryBox()) : m_grid;
    QTest::keyClick(target, Qt::Key(key));
}

void GridDriver::enter() { press(Qt::Key_Return); }
void GridDriver::tab() { press(Qt::Key_Tab); }
void GridDriver::escape() { press(Qt::Key_Escape); }

void GridDriver::clickBrowse() { QTest::mouseClick(m_grid->entryButton(), Qt::LeftButton); }

QString GridDriver::entryText() const { return m_grid->entryOpen() ? m_grid->entryBox()->text() : QString(); }

void countWindowEscapes(QDialog& window, bool shortcut, int& closes) {
    if (shortcut) {
        auto* close = new QAction(&window);
        close->setShortcut(QKeySequence(Qt::Key_Escape));
        close->setShortcutContext(Qt::WindowShortcut);
        window.addAction(close);
        // Both lambdas hold `closes` by reference, so it must outlive the window.
        QObject::connect(close, &QAction::triggered, &window, [&closes] { ++closes; });
    } else {
        QObject::connect(&window, &QDialog::rejected, &window, [&closes] { ++closes; });
    }
}
