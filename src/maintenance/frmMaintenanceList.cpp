/*
 * Shows the maintenance due on the server's date in a 14-column grid, with a read-only detail
 * panel for one row. The constructor builds the widgets and centres the window. It then sets up
 * the empty grid with Ini_Grid and fills it once with Load_CheckMaintenanceDate, which colours the
 * rows by the Status column and selects the last one. A double click marks the clicked row in
 * column 0, copies its cells into the panel's boxes and shows the panel. The panel shares the
 * grid's layout cell and is raised over it; Close hides only the panel.
 */
#include "maintenance/frmMaintenanceList.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "maintenance/Maintenance.h"
#include "maintenance/MaintenanceGrid.h"
#include "platform/db/DateText.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "services/WindowParts.h"

namespace fa {

REGISTER_WINDOW(frmMaintenanceList);

namespace {

using parts::named;
using parts::readOnlyBox;

constexpr int kColumns = 14;
// Widths in twips. A 0 hides a column, so only columns 0 to 3, 5 and 13 show; the hidden ones
// still carry the texts a double click reads.
const int kWidths[kColumns] = {400, 1000, 1800, 1000, 0, 5000, 0, 0, 0, 0, 0, 0, 0, 2000};
const int kLeftTop[] = {1, 2, 3, 5, 7};
// Written into column 0 of the double-clicked row, after clearColumn0 has emptied that column.
const QString kMarker = QStringLiteral("---->");

}  // namespace

frmMaintenanceList::frmMaintenanceList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMaintenanceList"));
    setWindowTitle(QStringLiteral("Asset Maintenance List"));
    // Esc is no key of this window: its close box closes it, and the detail
    // panel's "&Close" hides the panel.
    ui::keepOpenOnEscape(*this);
    buildLayout();
    // Centred on the screen.
    if (const QScreen* s = screen()) move(s->geometry().center() - rect().center());
    Ini_Grid();
    gridMaintenance->clearColumn0();
    // Runs after Ini_Grid. On a failure or on no rows it calls Ini_Grid again, so an empty or
    // failed load still leaves the titled, empty grid.
    Load_CheckMaintenanceDate();
}

void frmMaintenanceList::buildLayout() {
    const double tpp = ui::twipsPerPixel(this);
    // The size is given in twips and turned into pixels: at 15 twips per pixel (96 dpi), 12000 x
    // 7000 twips is 800 x 466 pixels.
    resize(int(12000 / tpp), int(7000 / tpp));

    gridMaintenance = named(new MaintenanceGrid, "gridMaintenance");
    gridMaintenance->verticalHeader()->setDefaultSectionSize(int(300 / tpp));
    lblHint = named(new QLabel(QStringLiteral("Double Click on the List of Asset to View Details.")), "lblHint");

    // The detail panel, over the list, hidden until a double click.
    frDetail = named(new QFrame, "frDetail");
    frDetail->setFrameShape(QFrame::Box);
    frDetail->setAutoFillBackground(true);
    lblDetailTitle = named(new QLabel(QStringLiteral("ASSET MAINTENANCE")), "lblDetailTitle");
    parts::paintHeadingBand(lblDetailTitle);
    QFont bold = lblDetailTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 4);
    lblDetailTitle->setFont(bold);

    fraMaintenance = named(new QGroupBox(QStringLiteral("Maintenance Details")), "fraMaintenance");
    fraMaintenance->setEnabled(false);
    txtAMNum = readOnlyBox("txtAMNum");
    QPalette yellow = txtAMNum->palette();
    yellow.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    txtAMNum->setPalette(yellow);
    dtpick1 = parts::dateBox("dtpick1");
    const char* const optionNames[3] = {"optSequence_0", "optSequence_1", "optSequence_2"};
    const QString captions[3] = {QStringLiteral("Monthly"), QStringLiteral("Yearly"),
                                 QStringLiteral("others (number of days)")};
    for (int i = 0; i < 3; ++i) {
        optSequence[i] = named(new QRadioButton(captions[i]), optionNames[i]);
        // Each option is set by its own test: none may be set.
        optSequence[i]->setAutoExclusive(false);
    }
    txtNumDays = readOnlyBox("txtNumDays");
    txtNumDays->setMaxLength(3);
    txtRemarks = named(new QPlainTextEdit, "txtRemarks");
    txtRemarks->setReadOnly(true);
    auto* details = new QGridLayout(fraMaintenance);
    details->addWidget(new QLabel(QStringLiteral("Maintenance No. :")), 0, 0);
    details->addWidget(txtAMNum, 0, 1);
    details->addWidget(new QLabel(QStringLiteral("Schedule Date:")), 1, 0);
    details->addWidget(dtpick1, 1, 1);
    details->addWidget(new QLabel(QStringLiteral("Sequence of Maintenance :")), 2, 0);
    auto* options = new QHBoxLayout;
    for (QRadioButton* o : optSequence) options->addWidget(o);
    options->addWidget(txtNumDays);
    details->addLayout(options, 2, 1);
    details->addWidget(new QLabel(QStringLiteral("Remark(s) :")), 3, 0, Qt::AlignTop);
    details->addWidget(txtRemarks, 3, 1);

    fraAsset = named(new QGroupBox(QStringLiteral("Asset Details")), "fraAsset");
    fraAsset->setEnabled(false);
    txtPropNum = readOnlyBox("txtPropNum");
    txtCANum = readOnlyBox("txtCANum");
    txtItemCode = readOnlyBox("txtItemCode");
    txtItemDesc = readOnlyBox("txtItemDesc");
    txtDept = readOnlyBox("txtDept");
    txtAcqDate = readOnlyBox("txtAcqDate");
    txtQuantity = readOnlyBox("txtQuantity");
    // The quantity is filled on a double click, but its box and its label stay hidden.
    txtQuantity->setVisible(false);
    auto* asset = new QGridLayout(fraAsset);
    const std::pair<const char*, QLineEdit*> boxes[] = {{"Property Number :", txtPropNum}, {"RR Number :", txtCANum},
                                                        {"Item Code :", txtItemCode},    {"Item Description :", txtItemDesc},
                                                        {"Department:", txtDept},        {"Acq. Date:", txtAcqDate}};
    for (int i = 0; i < 6; ++i) {
        asset->addWidget(new QLabel(QString::fromLatin1(boxes[i].first)), i, 0);
        asset->addWidget(boxes[i].second, i, 1);
    }
    auto* quantityLabel = new QLabel(QStringLiteral("Quantity:"));
    quantityLabel->setVisible(false);
    asset->addWidget(quantityLabel, 6, 0);
    asset->addWidget(txtQuantity, 6, 1);

    cmdClose = named(new QPushButton(QStringLiteral("&Close")), "cmdClose");
    auto* panel = new QVBoxLayout(frDetail);
    panel->addWidget(lblDetailTitle);
    auto* frames = new QHBoxLayout;
    frames->addWidget(fraMaintenance, 1);
    frames->addWidget(fraAsset, 1);
    panel->addLayout(frames);
    panel->addWidget(cmdClose, 0, Qt::AlignRight);
    frDetail->setVisible(false);

    // The panel stands over the list: both in one cell of a grid layout.
    auto* stack = new QGridLayout;
    stack->addWidget(gridMaintenance, 0, 0);
    // AlignCenter keeps the panel at its own size in the middle of the cell instead of stretching
    // it over the whole list.
    stack->addWidget(frDetail, 0, 0, Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(stack, 1);
    layout->addWidget(lblHint);

    connect(gridMaintenance, &QAbstractItemView::doubleClicked, this, &frmMaintenanceList::gridMaintenance_DblClick);
    // Close hides only the panel; the dialog stays open on its list.
    connect(cmdClose, &QPushButton::clicked, frDetail, &QWidget::hide);
}

void frmMaintenanceList::Ini_Grid() {
    gridMaintenance->gridModel()->clearCells();
    // Fourteen titles, as kColumns says, the first one empty for the marker column.
    gridMaintenance->setFormatString(QStringLiteral(
        "|^ AMNum |^Maintenance Date |^RR # |^Item Code |^Item Description |^Quantity |^Department |^Acquisition Date "
        "|^Remarks |^Status |^Sequence |^NumDays |^Department"));
    gridMaintenance->setGridCols(kColumns);
    gridMaintenance->showRows({});
    // Row 0, the title row, is 400 twips high; the other rows keep the 300 set in buildLayout.
    gridMaintenance->setRowHeightTwips(0, 400);
    for (int c = 0; c < kColumns; ++c) gridMaintenance->setColWidthTwips(c, kWidths[c]);
    for (int c : kLeftTop) gridMaintenance->setColAlignmentCode(c, 0);
}

void frmMaintenanceList::Load_CheckMaintenanceDate() {
    QVector<QStringList> rows;
    try {
        // The due list is read for the date parsed from gServerDate, the server's date, not the
        // workstation's.
        rows = maintenance::loadDue(connection(), datetext::parseDate(runtime().gServerDate));
    } catch (const std::exception& e) {
        Ini_Grid();
        ui::critical(errorText(e), ui::kAppTitle, this);
        return;
    }
    if (rows.isEmpty()) {
        Ini_Grid();
        return;
    }
    gridMaintenance->showRows(rows);
    // Column 10 is Status; the rows are coloured by its text.
    gridMaintenance->colourByStatus(10);
    gridMaintenance->setGridRow(gridMaintenance->gridRows() - 1);
}

void frmMaintenanceList::gridMaintenance_DblClick() {
    const int row = gridMaintenance->gridRow();
    // Row 0 is the title row, so cell answers empty text for it and both tests below fail there.
    auto cell = [this, row](int column) { return row >= 1 ? gridMaintenance->cellText(row, column) : QString(); };
    gridMaintenance->clearColumn0();
    // The marker is set before the test below, and after clearColumn0 only the marker can fill
    // column 0. So cell(0) is non-empty just when the row is 1 or more and has a maintenance date,
    // and the test refuses the title row and date-less rows alike. For example, row 3 with a date
    // gets the marker and passes, while row 0 warns.
    if (row >= 1 && !cell(2).trimmed().isEmpty()) gridMaintenance->setCellText(row, 0, kMarker);
    if (cell(0).trimmed().isEmpty() || cell(2).trimmed().isEmpty()) {
        ui::warning(QStringLiteral("No Asset to View."), QStringLiteral("Message"), this);
        return;
    }
    // Columns 3 to 8 go trimmed into the asset boxes; RR # fills txtCANum.
    txtCANum->setText(cell(3).trimmed());
    txtItemCode->setText(cell(4).trimmed());
    txtItemDesc->setText(cell(5).trimmed());
    txtDept->setText(cell(7).trimmed());
    txtQuantity->setText(cell(6).trimmed());
    txtAcqDate->setText(cell(8).trimmed());
    dtpick1->setDate(datetext::parseDate(cell(2)));
    txtRemarks->setPlainText(cell(9));
    txtAMNum->setText(cell(1));
    // Column 11 holds M, Y or O. The exact, untrimmed text sets at most one option, and any other
    // value leaves all three unset, since they are not auto-exclusive.
    const QString sequence = cell(11);
    optSequence[0]->setChecked(sequence == QLatin1String("M"));
    optSequence[1]->setChecked(sequence == QLatin1String("Y"));
    optSequence[2]->setChecked(sequence == QLatin1String("O"));
    if (optSequence[2]->isChecked()) txtNumDays->setText(cell(12));
    frDetail->setVisible(true);
    // raise() puts the panel above the grid that shares its layout cell, so it is drawn over the
    // list.
    frDetail->raise();
}

}  // namespace fa
