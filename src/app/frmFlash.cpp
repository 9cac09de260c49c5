/*
 * Builds the read-only Transaction Status dialog and fills it by calling one stored procedure
 * three times. The kLists table drives LoadTransactionStatus: each entry gives the procedure's
 * mode, the result column, the grid column, a pointer to the count label's member and the text
 * prefixes. The constructor lays out the widgets with sizes taken from twips, prepares the grid
 * and then loads once, showing any load error itself. initGrid has to run before each load because
 * it resets the columns and the 19-row room. showEvent centres the dialog on the screen's
 * available area each time it appears.
 */
#include "app/frmFlash.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/EntryBehaviour.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "platform/db/Database.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"

namespace fa {

namespace {

const QColor kDarkGreen(0, 0x40, 0);
const QColor kDarkBlue(0, 0, 0x80);

QFont arial(double points, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Only the one role changes; the widget's other palette colours are kept.
void paint(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

QLabel* countLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(arial(8.25, true));
    paint(label, QPalette::WindowText, kDarkGreen);
    return label;
}

// One kind of open work: the procedure's mode, the column it reads, where it
// goes and how its count and cells read.
struct StatusList {
    const char* mode;
    const char* column;
    int gridColumn;
    // This is a pointer to a member of frmFlash, so the table can name the label before any dialog
    // exists. It is read through this->* when loading.
    QLabel* frmFlash::*label;
    const char* countPrefix;
    const char* itemPrefix;
};

// Grid column 0 is hidden, so the three lists fill grid columns 1 to 3 in the order of this table.
const StatusList kLists[] = {
    {"1", "forPO", 1, &frmFlash::lblforPO, "For PO:", "RIV #: "},
    {"2", "forCA", 2, &frmFlash::lblforCA, "For CA:", "PO #: "},
    {"3", "withBO", 3, &frmFlash::lblwithBO, "With Back Order:", "PO #: "},
};

}  // namespace

frmFlash::frmFlash(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFlash"));
    setWindowTitle(QStringLiteral("Transaction Status"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Esc is no key of this window: only its own buttons and its close box close it.
    ui::keepOpenOnEscape(*this);
    setFont(arial(9.75, false));
    const double tpp = twipsPerPixel(this);
    auto px = [tpp](int twips) { return int(twips / tpp); };
    // The dialog is fixed at 7575 by 6525 twips; the grid inside it is 6525 by 3615.
    setFixedSize(px(7575), px(6525));

    auto* band = new QLabel(QStringLiteral("Fixed Asset"), this);
    band->setObjectName(QStringLiteral("lblBand"));
    band->setAlignment(Qt::AlignCenter);
    band->setFont(arial(20.25, true));
    band->setAutoFillBackground(true);
    paint(band, QPalette::Window, kDarkGreen);
    paint(band, QPalette::WindowText, Qt::white);

    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(24, 24));
    auto* heading = new QLabel(QStringLiteral("Transaction Status"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(arial(15.75, true));
    paint(heading, QPalette::WindowText, kDarkBlue);
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(picture);
    headingRow->addWidget(heading, 1);

    gridStatus = new QTableWidget(this);
    gridStatus->setObjectName(QStringLiteral("gridStatus"));
    gridStatus->setFixedSize(px(6525), px(3615));
    gridStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridStatus->verticalHeader()->hide();

    lblforPO = countLabel(this, "lblforPO");
    lblforCA = countLabel(this, "lblforCA");
    lblwithBO = countLabel(this, "lblwithBO");
    auto* counts = new QHBoxLayout;
    counts->addSpacing(2);
    for (QLabel* l : {lblforPO, lblforCA, lblwithBO}) counts->addWidget(l, 1);

    cmdProceed = new QPushButton(this);
    cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    cmdProceed->setFlat(true);
    cmdProceed->setToolTip(QStringLiteral("RIV"));
    cmdProceed->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdProceed->setAutoFillBackground(true);
    paint(cmdProceed, QPalette::Button, kDarkGreen);
    // The button only closes the dialog; its RIV tooltip starts nothing.
    connect(cmdProceed, &QPushButton::clicked, this, &QWidget::close);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdProceed);

    auto* layout = new QVBoxLayout(this);
    // Margins are left only on the right and bottom (120 twips), so the green band reaches the top
    // and left edges.
    layout->setContentsMargins(0, 0, px(120), px(120));
    layout->addWidget(band);
    layout->addLayout(headingRow);
    layout->addWidget(gridStatus, 0, Qt::AlignHCenter);
    layout->addLayout(counts);
    layout->addStretch(1);
    layout->addLayout(bottom);

    installBackquoteRule(this);

    // Preparing the grid here gives it its header and room even when the load below throws.
    initGrid();
    // An error while loading is shown here: the window opens from a menu
    // item, whose handler would otherwise end the program.
    try {
        LoadTransactionStatus();
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
    }
}

void frmFlash::initGrid() {
    const double tpp = twipsPerPixel(this);
    // clear() also removes the header labels, so they are set again below.
    gridStatus->clear();
    gridStatus->setColumnCount(4);
    // kRoom blank rows make the grid show its full room even when every list is empty or shorter.
    gridStatus->setRowCount(kRoom);
    gridStatus->setHorizontalHeaderLabels(
        {QStringLiteral(" "), QStringLiteral("For Order "), QStringLiteral("For Receiving "),
         QStringLiteral("With Back Order ")});
    gridStatus->horizontalHeader()->setFixedHeight(int(400 / tpp));
    gridStatus->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    gridStatus->setColumnHidden(0, true);
    for (int c = 1; c <= 3; ++c) gridStatus->setColumnWidth(c, int(2200 / tpp));
}

void frmFlash::LoadTransactionStatus() {
    // Counts are cleared first because an empty list never sets its label. Without this, a reload
    // would keep an old count.
    for (QLabel* l : {lblforPO, lblforCA, lblwithBO}) l->clear();
    initGrid();
    Database& db = *runtime().gConnection;
    for (const StatusList& list : kLists) {
        const RowSet rows = db.call(QStringLiteral("spFA_TransactionStatus"), {QLatin1String(list.mode)});
        // An empty result leaves its label blank and its column empty.
        if (rows.isEmpty()) continue;
        (this->*list.label)->setText(QLatin1String(list.countPrefix) + QLatin1Char(' ') + QString::number(rows.size()));
        // The grid has room for 19 items a column and grows for more.
        if (rows.size() > gridStatus->rowCount()) gridStatus->setRowCount(rows.size());
        // The row count only grows within a load. If mode 2 returns 25 rows, the grid grows to 25,
        // and a list with 4 rows fills only its top 4 cells.
        for (int i = 0; i < rows.size(); ++i) {
            auto* cell = new QTableWidgetItem(QLatin1String(list.itemPrefix) + rows.text(i, QLatin1String(list.column)));
            cell->setTextAlignment(Qt::AlignCenter);
            gridStatus->setItem(i, list.gridColumn, cell);
            // The current cell follows each item written, so the last item of the last non-empty
            // list ends up current.
            gridStatus->setCurrentCell(i, list.gridColumn);
        }
    }
}

void frmFlash::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog falls back to the primary screen. When neither screen is known, it stays where it
    // was placed.
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // availableGeometry leaves out the desktop's reserved areas, so the dialog is centred in
        // the usable part of the screen.
        move(area.center() - rect().center());
    }
}

REGISTER_WINDOW(frmFlash);

}  // namespace fa
