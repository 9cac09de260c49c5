/*
 * Provides shared building blocks for the document windows: read-only and disabled boxes, look-up
 * buttons, toolbars, legends and date-range filters. It also has helpers that mark, colour and
 * clear cells of an EntryGrid; the helpers that walk rows start at row 1. The search, range and
 * toolbar handlers run through guarded with their window, and each connection has a context object
 * so that it ends with that object. connectRangeSearches works with the boxes and frames that
 * rangeFrame and rangeFilters lay out, and closeRangeFilters resets them without firing those
 * handlers.
 */
#include "services/WindowParts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include "core/EntryBehaviour.h"
#include "core/SlotGuard.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FocusRules.h"

namespace fa::parts {

namespace {

// Holds the key, caption and standard icon of each button; toolbar adds them in this order and
// passes the key to its click handler.
const ToolButton kDocumentButtonList[] = {
    {"NEW", "New", QStyle::SP_FileIcon},
    {"EDIT", "Edit", QStyle::SP_FileDialogDetailedView},
    {"PRINT", "Print", QStyle::SP_DialogSaveButton},
    {"CANCEL", "Cancel", QStyle::SP_DialogCancelButton},
    {"REFRESH", "Refresh", QStyle::SP_BrowserReload},
    {"POST", "Post", QStyle::SP_DialogApplyButton},
    {"CLOSE", "Close", QStyle::SP_DialogCloseButton}};

}  // namespace

// A view over the seven-button list above, whose storage lasts for the whole program.
const std::span<const ToolButton> kDocumentButtons(kDocumentButtonList);

QLineEdit* readOnlyBox(const char* name) {
    auto* box = named(new QLineEdit, name);
    box->setReadOnly(true);
    return box;
}

QLineEdit* disabledBox(const char* name) {
    auto* box = named(new QLineEdit, name);
    box->setEnabled(false);
    return box;
}

void clearMarkers(ui::EntryGrid* grid, int column) {
    // Starts at row 1, so row 0 is never touched; only cells that hold text are written.
    for (int r = 1; r < grid->Rows(); ++r)
        if (!grid->CellText(r, column).isEmpty()) grid->setCellText(r, column, QString());
}

QPushButton* lookUpButton(const char* name, int width) {
    auto* button = named(new QPushButton(QStringLiteral("...")), name);
    button->setFixedWidth(width);
    return button;
}

void moveOnFrom(QPushButton* lookUp) {
    lookUp->setFocus(Qt::OtherFocusReason);
    // Aimed at the look-up's own window, which the window manager may not
    // have made active again yet after the pick list closed.
    ui::sendKeysLater(QStringLiteral("{TAB}"), lookUp);
}

void rightClickUnmarks(ui::EntryGrid* grid, int column) {
    QObject::connect(grid, &ui::EntryGrid::GridMouseButton, grid, [grid, column](int button, int, float, float) {
        // Button 2 clears the marker column of the grid's current row.
        if (button == 2) grid->setCellText(grid->Row(), column, QString());
    });
}

QString currentText(const ui::EntryGrid* grid, int column) {
    return grid->CellText(grid->Row(), column).trimmed();
}

bool markCurrentRow(ui::EntryGrid* grid, int marker, int number) {
    // Clearing first leaves the new arrow as the only marker in that column.
    clearMarkers(grid, marker);
    // A current row whose number cell is empty gets no marker, and the call answers false.
    if (currentText(grid, number).isEmpty()) return false;
    grid->setCellText(grid->Row(), marker, QStringLiteral("---->"));
    return true;
}

void markRowsWith(ui::EntryGrid* grid, int keyColumn, const QString& key, int markColumn, const QString& mark) {
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->CellText(r, keyColumn).trimmed() == key) grid->setCellText(r, markColumn, mark);
}

void markTaken(ui::EntryGrid* grid, int row, int flagColumn, const QColor& colour, int columns) {
    grid->setCellText(row, flagColumn, QStringLiteral("1"));
    // Column 0 keeps its colour; only columns 1 to columns - 1 are painted.
    for (int c = 1; c < columns; ++c) grid->setCellBackground(row, c, colour);
}

void listGridHeader(ui::EntryGrid* grid, const QString& format, int columns) {
    grid->setFormatString(format);
    grid->setCols(columns);
    // The minimum is lowered to 1 so that the row height computed below is not raised to the
    // header's minimum.
    grid->verticalHeader()->setMinimumSectionSize(1);
    // 300 twips in pixels: at 15 twips per pixel, rows are 20 pixels high.
    grid->verticalHeader()->setDefaultSectionSize(qRound(300 / grid->twipsPerPixel()));
    grid->setRowHeight(0, 300);
}

void addSearchRow(QBoxLayout* row, QComboBox* by, QLineEdit* text, QDateEdit* date, QPushButton* search) {
    row->addWidget(new QLabel(QStringLiteral("Search by")));
    row->addWidget(by);
    row->addWidget(text, 1);
    row->addWidget(date, 1);
    row->addWidget(search);
}

void searchTextBox(QLineEdit* box, const std::function<void()>& search) {
    installFocusColours(box);
    upperCaseAsTyped(box);
    // Pressing Enter runs the search, guarded by the box's window.
    QObject::connect(box, &QLineEdit::returnPressed, box, [box, search] { guarded(box->window(), search); });
}

QGroupBox* rangeFrame(const char* name, QDateEdit* from, QDateEdit* to, QPushButton* search) {
    auto* frame = named(new QGroupBox, name);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("From")));
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("To")));
    row->addWidget(to);
    row->addWidget(search);
    frame->hide();
    return frame;
}

void connectRangeSearches(QObject* owner, DateRange posted, DateRange cancelled,
                          const std::function<void(QCheckBox*, bool)>& toggled,
                          const std::function<void(const QString&, const QDate&, const QDate&)>& load) {
    QCheckBox* postedBox = posted.shown;
    QCheckBox* cancelledBox = cancelled.shown;
    // The owner also serves as the window for guarded; qobject_cast gives null when the owner is
    // not a widget.
    QWidget* window = qobject_cast<QWidget*>(owner);
    QObject::connect(postedBox, &QCheckBox::toggled, owner, [window, toggled, postedBox](bool checked) {
        guarded(window, [&] { toggled(postedBox, checked); });
    });
    QObject::connect(cancelledBox, &QCheckBox::toggled, owner, [window, toggled, cancelledBox](bool checked) {
        guarded(window, [&] { toggled(cancelledBox, checked); });
    });
    QObject::connect(posted.search, &QPushButton::clicked, owner, [window, load, posted] {
        // Posted ranges load status "3" and cancelled ranges load "2", the same values as
        // receiving::kStatusPosted and kStatusCancelled.
        guarded(window, [&] { load(QStringLiteral("3"), posted.from->date(), posted.to->date()); });
    });
    QObject::connect(cancelled.search, &QPushButton::clicked, owner, [window, load, cancelled] {
        guarded(window, [&] { load(QStringLiteral("2"), cancelled.from->date(), cancelled.to->date()); });
    });
}

QGridLayout* rangeFilters(QCheckBox* posted, QGroupBox* postedFrame, QCheckBox* cancelled, QGroupBox* cancelledFrame,
                          QWidget* legend) {
    auto* filters = new QGridLayout;
    filters->addWidget(posted, 0, 0);
    filters->addWidget(postedFrame, 0, 1);
    filters->addWidget(cancelled, 1, 0);
    filters->addWidget(cancelledFrame, 1, 1);
    // The legend spans both filter rows in column 2, and column 1, which holds the date frames,
    // takes the spare width.
    filters->addWidget(legend, 0, 2, 2, 1);
    filters->setColumnStretch(1, 1);
    return filters;
}

void closeRangeFilters(QCheckBox* posted, QGroupBox* postedFrame, QCheckBox* cancelled, QGroupBox* cancelledFrame) {
    for (QCheckBox* box : {posted, cancelled}) {
        // Blocking signals keeps the toggled handlers from connectRangeSearches from running while
        // the boxes are reset.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    postedFrame->hide();
    cancelledFrame->hide();
}

void paintStatuses(ui::EntryGrid* grid, const QVector<QStringList>& cells, int statusColumn, int markerColumn,
                   const std::function<bool(const QString&)>& isOpen, const QString& cancelled,
                   const QString& posted) {
    // Grid row r shows cells[r - 1], and row 0 is skipped. A status that is not open, cancelled or
    // posted keeps its colour. isOpen is tried first, so it wins over a cancelled or posted value
    // equal to it.
    for (int r = 1; r <= int(cells.size()); ++r) {
        const QString status = cells[r - 1][statusColumn].trimmed();
        if (isOpen(status))
            grid->setCellBackground(r, markerColumn, kOpenColour);
        else if (status == cancelled)
            grid->setCellBackground(r, markerColumn, kCancelledColour);
        else if (status == posted)
            grid->setCellBackground(r, markerColumn, kPostedColour);
    }
    // Makes the grid's last row current, however many cells were painted.
    grid->setRow(grid->Rows() - 1);
}

QDateEdit* dateBox(const char* name) {
    auto* box = named(new QDateEdit, name);
    box->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    box->setCalendarPopup(true);
    return box;
}

void upperCaseAsTyped(QLineEdit* box, std::function<bool()> when) {
    // textEdited fires for typing but not for the setText below, so rewriting the text does not
    // call this handler again.
    QObject::connect(box, &QLineEdit::textEdited, box, [box, when = std::move(when)](const QString& text) {
        // An empty `when` means always; otherwise the box is upper-cased only while `when` answers
        // true.
        if (when && !when()) return;
        const QString upper = text.toUpper();
        if (upper == text) return;
        const int at = box->cursorPosition();
        // setText moves the cursor to the end, so the typing position is put back afterwards.
        box->setText(upper);
        box->setCursorPosition(at);
    });
}

QLabel* boldHeading(const QString& text, const char* name) {
    auto* heading = named(new QLabel(text), name);
    QFont font = heading->font();
    font.setBold(true);
    // The heading is four points above the label's default size.
    font.setPointSize(font.pointSize() + 4);
    heading->setFont(font);
    return heading;
}

QToolBar* toolbar(QWidget* window, std::span<const ToolButton> buttons,
                  const std::function<void(const QString&)>& clicked, Separators separators) {
    auto* bar = named(new QToolBar, "Toolbar1");
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bool first = true;
    for (const ToolButton& b : buttons) {
        // Separators go only between buttons, never before the first one.
        if (!first && separators == Separators::BetweenButtons) bar->addSeparator();
        first = false;
        QAction* action = bar->addAction(window->style()->standardIcon(b.icon), QString::fromLatin1(b.caption));
        const QString key = QString::fromLatin1(b.key);
        // The key becomes the action's object name, so an action can be found by its key.
        action->setObjectName(key);
        QObject::connect(action, &QAction::triggered, window,
                         [window, clicked, key] { guarded(window, [&] { clicked(key); }); });
    }
    return bar;
}

void paintHeadingBand(QWidget* band) {
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    // autoFillBackground is needed for the palette's Window colour to be painted behind the band.
    palette.setColor(QPalette::Window, QColor(0x00, 0x40, 0x00));
    palette.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(palette);
}

QLabel* colourSwatch(const QColor& colour) {
    auto* mark = new QLabel;
    mark->setFixedSize(24, 14);
    mark->setAutoFillBackground(true);
    QPalette p = mark->palette();
    p.setColor(QPalette::Window, colour);
    // As with the heading band, the Window colour shows only because autoFillBackground is on.
    mark->setPalette(p);
    return mark;
}

void addLegendEntries(QHBoxLayout* row, std::initializer_list<LegendEntry> entries) {
    for (const LegendEntry& entry : entries) {
        row->addWidget(colourSwatch(entry.colour));
        row->addWidget(new QLabel(entry.caption));
    }
}

QGroupBox* legendFrame(std::initializer_list<LegendEntry> entries) {
    auto* legend = named(new QGroupBox(QStringLiteral("Legend")), "fraLegend");
    addLegendEntries(new QHBoxLayout(legend), entries);
    return legend;
}

}  // namespace fa::parts
