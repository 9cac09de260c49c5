/*
 * Lists the lines of posted requisitions returned by the spFA_LoadRIVList call, one per grid row
 * after the header. A double-click copies the current row into a side detail box, and F5 on the
 * grid opens the item master window. The global request flag is cleared and the request check is
 * run when the window opens and again when it closes. The constructor builds the layout, sets up
 * the grid and then loads it, so the column setup is in place before any rows are written.
 */
#include "requests/frmPendingRIV.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/AppEvents.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "services/WindowParts.h"

namespace fa {

using parts::named;

namespace {

// A read-only value field: a sunken panel label wide enough for the detail texts.
QLabel* valueLabel(const char* name) {
    auto* label = named(new QLabel, name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(200);
    return label;
}

// The pending lines have been seen: the request poll stops until the next
// requisition save.
void linesSeen() {
    // The flag is a string, and "0" is the value the save side replaces with "1".
    runtime().gNewRequestFlag = QStringLiteral("0");
    AppEvents::instance().requestCheck();
}

}  // namespace

frmPendingRIV::frmPendingRIV(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPendingRIV"));
    setWindowTitle(QStringLiteral("Pending PRSs"));
    buildLayout();
    CenterFormTop(this);
    InitGrid();
    // When the call returns no rows, the grid keeps the single blank row that InitGrid left after
    // the header.
    LoadPendingLines();
    linesSeen();
    // The detail box starts hidden and is only shown by a double-click; its OK button hides it
    // again.
    fraRIVDetail->hide();
}

void frmPendingRIV::buildLayout() {
    auto* note = named(new QLabel(QStringLiteral(
                           "Enlisted here are pending requests from the different departments. To ensure that the "
                           "item to be processed is saved in the master file, you need to check it before the "
                           "Purchasing Clerk assigns its GL code.")),
                       "lblExplanation");
    note->setWordWrap(true);

    gridRIV = named(new ui::EntryGrid, "gridRIV");
    gridRIV->setToolTip(QStringLiteral("Press <F5> to load the Master Item Build Maintenance."));
    connect(gridRIV, &ui::EntryGrid::RowEditRequest, this, &frmPendingRIV::gridRIV_DblClick);
    gridRIV->installEventFilter(this);

    fraRIVDetail = named(new QGroupBox(QStringLiteral("~~~PRS DETAIL~~~")), "fraRIVDetail");
    lblRIVNum = valueLabel("lblRIVNum");
    lblItem = valueLabel("lblItem");
    lblItem->setWordWrap(true);
    lblItem->setMinimumHeight(60);
    lblItem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblRequisitioner = valueLabel("lblRequisitioner");
    lblDepartment = valueLabel("lblDepartment");
    lblRIVDate = valueLabel("lblRIVDate");
    cmdOK = named(new QPushButton(QStringLiteral("OK")), "cmdOK");
    auto* dg = new QGridLayout(fraRIVDetail);
    const struct {
        const char* caption;
        QLabel* value;
    } rows[] = {{"PRS #", lblRIVNum}, {" Item ", lblItem}, {" Requisitioner", lblRequisitioner},
                {" Department", lblDepartment}, {" PRS Date", lblRIVDate}};
    int r = 0;
    for (const auto& row : rows) {
        dg->addWidget(new QLabel(QString::fromLatin1(row.caption)), r, 0, Qt::AlignTop);
        dg->addWidget(row.value, r++, 1);
    }
    dg->addWidget(cmdOK, r, 1, Qt::AlignRight);
    connect(cmdOK, &QPushButton::clicked, fraRIVDetail, &QWidget::hide);

    cmdClose = named(new QPushButton(QStringLiteral("&CLOSE")), "cmdClose");
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    auto* middle = new QHBoxLayout;
    middle->addWidget(gridRIV, 1);
    middle->addWidget(fraRIVDetail);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(middle, 1);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    // The window is at least 1000 by 500, or larger if its contents need more room.
    resize(QSize(1000, 500).expandedTo(sizeHint()));
}

bool frmPendingRIV::eventFilter(QObject* watched, QEvent* event) {
    // F5 on the grid, also when the grid holds only its blank row.
    if (watched == gridRIV && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        openItemMaster();
        // Returning true consumes the key, so the grid never handles F5 itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmPendingRIV::InitGrid() {
    gridRIV->ClearGrid();
    // Row 0 is the header and row 1 is an empty data row until LoadPendingLines replaces the data
    // rows.
    gridRIV->setRows(2);
    gridRIV->setFormatString(QStringLiteral("|^PRS #|^Item Name|^Department|^Requsitioner|^PRS Date"));
    gridRIV->setCols(ColumnCount);
    gridRIV->setRowHeight(0, 300);
    // The blank first column has width 0, so it stays hidden.
    const int widths[ColumnCount] = {0, 1200, 4200, 2000, 2000, 1200};
    for (int c = 0; c < ColumnCount; ++c) gridRIV->setColWidth(c, widths[c]);
    for (int c : {ColItem, ColDepartment, ColRequisitioner}) gridRIV->setColAlignment(c, 1);
    for (int c : {ColNumber, ColDate}) gridRIV->setColAlignment(c, 4);
}

void frmPendingRIV::LoadPendingLines() {
    const RowSet rows = connection().call(QStringLiteral("spFA_LoadRIVList"), {QStringLiteral("6")});
    if (rows.isEmpty()) return;
    QVector<QStringList> cells;
    cells.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QDateTime date = datetext::fromStored(rows.text(i, QStringLiteral("RIVDate")));
        // The first cell is empty to fill ColBlank, so each list lines up with the Column enum. A
        // stored date that fails to parse is shown as an empty cell rather than an invalid date.
        cells.append({QString(), rows.text(i, QStringLiteral("RIVNum")), rows.text(i, QStringLiteral("item")),
                      rows.text(i, QStringLiteral("department")), rows.text(i, QStringLiteral("requisitioner")),
                      date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString()});
    }
    gridRIV->gridModel()->replaceDataRows(cells);
}

void frmPendingRIV::gridRIV_DblClick() {
    const int row = gridRIV->Row();
    // The labels are taken from whichever row is current, including the blank row when the list is
    // empty.
    lblRIVNum->setText(gridRIV->CellText(row, ColNumber));
    lblItem->setText(gridRIV->CellText(row, ColItem));
    lblDepartment->setText(gridRIV->CellText(row, ColDepartment));
    lblRequisitioner->setText(gridRIV->CellText(row, ColRequisitioner));
    lblRIVDate->setText(gridRIV->CellText(row, ColDate));
    fraRIVDetail->show();
}

void frmPendingRIV::openItemMaster() {
    QMdiArea* area = nullptr;
    // Inside an MDI subwindow the item master opens as a child in the same area; otherwise it
    // opens as a free window with no area. Instances::One is passed either way.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) area = sub->mdiArea();
    openRegisteredWindow(QStringLiteral("frmBuildItem"), area ? OpenAs::Child : OpenAs::Free, Instances::One, this,
                         area);
}

void frmPendingRIV::closeEvent(QCloseEvent* event) {
    linesSeen();
    event->accept();
}

REGISTER_WINDOW(frmPendingRIV);

}  // namespace fa
