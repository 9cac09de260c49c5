#include "services/WindowParts.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include "platform/ui/EntryGrid.h"

namespace fa::parts {

namespace {

const ToolButton kDocumentButtonList[] = {
    {"NEW", "New", QStyle::SP_FileIcon},
    {"EDIT", "Edit", QStyle::SP_FileDialogDetailedView},
    {"PRINT", "Print", QStyle::SP_DialogSaveButton},
    {"CANCEL", "Cancel", QStyle::SP_DialogCancelButton},
    {"REFRESH", "Refresh", QStyle::SP_BrowserReload},
    {"POST", "Post", QStyle::SP_DialogApplyButton},
    {"CLOSE", "Close", QStyle::SP_DialogCloseButton}};

}  // namespace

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
    for (int r = 1; r < grid->Rows(); ++r)
        if (!grid->CellText(r, column).isEmpty()) grid->setCellText(r, column, QString());
}

QPushButton* lookUpButton(const char* name, int width) {
    auto* button = named(new QPushButton(QStringLiteral("...")), name);
    button->setFixedWidth(width);
    return button;
}

void rightClickUnmarks(ui::EntryGrid* grid, int column) {
    QObject::connect(grid, &ui::EntryGrid::GridMouseButton, grid, [grid, column](int button, int, float, float) {
        if (button == 2) grid->setCellText(grid->Row(), column, QString());
    });
}

QDateEdit* dateBox(const char* name) {
    auto* box = named(new QDateEdit, name);
    box->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    box->setCalendarPopup(true);
    return box;
}

void upperCaseAsTyped(QLineEdit* box, std::function<bool()> when) {
    QObject::connect(box, &QLineEdit::textEdited, box, [box, when = std::move(when)](const QString& text) {
        if (when && !when()) return;
        const QString upper = text.toUpper();
        if (upper == text) return;
        const int at = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(at);
    });
}

QLabel* boldHeading(const QString& text, const char* name) {
    auto* heading = named(new QLabel(text), name);
    QFont font = heading->font();
    font.setBold(true);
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
        if (!first && separators == Separators::BetweenButtons) bar->addSeparator();
        first = false;
        QAction* action = bar->addAction(window->style()->standardIcon(b.icon), QString::fromLatin1(b.caption));
        const QString key = QString::fromLatin1(b.key);
        action->setObjectName(key);
        QObject::connect(action, &QAction::triggered, window, [clicked, key] { clicked(key); });
    }
    return bar;
}

void paintHeadingBand(QWidget* band) {
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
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
