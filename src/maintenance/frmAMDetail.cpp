/*
 * Builds the entry window for a maintenance schedule and saves it. The window has a details frame
 * (number, date, frequency options with a day count, remark), an asset grid, read-only boxes for
 * the clicked asset, and Save and Cancel. setAction resets the window for "ADD" or "EDIT". Assets
 * then arrive through setAssetRows in ADD, or through showEdit in EDIT, which also keeps what it
 * was given in m_loaded. On Save, maintenance::check validates, the user confirms and
 * SaveMaintenance writes. Only a successful save reloads the frmAMHeader list and closes the
 * window. Grid row 0 holds the titles, so assets start at row 1.
 */
#include "maintenance/frmAMDetail.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowOpener.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "maintenance/MaintenanceGrid.h"
#include "maintenance/frmAMHeader.h"
#include "platform/db/DateText.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "services/WindowParts.h"

namespace fa {

REGISTER_WINDOW(frmAMDetail);

namespace {

using parts::named;
using parts::readOnlyBox;

// Columns follow the format string: 0 is untitled, 1 Property Number, 2 Item Code, 3 Item
// Description, 4 Department, 5 Date Acquired, 6 RR Number, and 7 to 9 are the employee columns.
constexpr int kColumns = 10;
// Widths in twips, one per column. Department (4) and columns 7 to 9 are set to width 0, so only
// the other columns take space.
const int kWidths[kColumns] = {500, 2000, 1500, 5000, 0, 1500, 1500, 0, 0, 0};

const QString kMessageTitle = QStringLiteral("Message");

// The date comes from the application's runtime state, not the system clock. The save check and
// the ADD default both compare against this same value.
QDate today() { return datetext::parseDate(runtime().gCurrentDate); }

}  // namespace

frmAMDetail::frmAMDetail(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAMDetail"));
    setWindowTitle(QStringLiteral("Fixed Asset Maintenance Details"));
    buildLayout();
    // Gives the grid its title row plus one empty row before any mode is set. Form_Load repeats
    // this on every setAction.
    initGrid(QStringLiteral("1"));
}

void frmAMDetail::buildLayout() {
    const double tpp = ui::twipsPerPixel(this);
    // Sizes are kept in twips and turned into pixels for this screen. At 15 twips per pixel (96
    // dpi), 11800 by 8400 becomes 786 by 560 pixels.
    resize(int(11800 / tpp), int(8400 / tpp));

    lblBanner = named(new QLabel(QStringLiteral("ASSET MAINTENANCE")), "lblBanner");
    QFont bannerFont = lblBanner->font();
    bannerFont.setBold(true);
    bannerFont.setPointSizeF(bannerFont.pointSizeF() + 4);
    lblBanner->setFont(bannerFont);

    fraMaintenance = named(new QGroupBox(QStringLiteral("Maintenance Details")), "fraMaintenance");
    txtAMNum = readOnlyBox("txtAMNum");
    txtAMNum->setAlignment(Qt::AlignCenter);
    dtpMaintenanceDate = parts::dateBox("dtpMaintenanceDate");
    const char* const optionNames[3] = {"optSequence_0", "optSequence_1", "optSequence_2"};
    const QString captions[3] = {QStringLiteral("Monthly"), QStringLiteral("Yearly"),
                                 QStringLiteral("Others (number of days)")};
    // Option index 0, 1 and 2 match the stored codes M, Y and O that chooseSequence maps back.
    for (int i = 0; i < 3; ++i) {
        optSequence[i] = named(new QRadioButton(captions[i]), optionNames[i]);
        connect(optSequence[i], &QRadioButton::clicked, this, [this, i] { optSequence_Click(i); });
    }
    txtNumDays = named(new QLineEdit, "txtNumDays");
    // The pattern allows zero digits as well, so the box can be left empty. maintenance::check is
    // what refuses a blank count when Others is chosen.
    txtNumDays->setMaxLength(3);
    // Digits only, typed or pasted.
    txtNumDays->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), txtNumDays));
    txtRemarks = named(new QPlainTextEdit, "txtRemarks");
    // Tab leaves the remark instead of inserting a tab character. The event filter gives the box
    // the same focus highlight as the other fields.
    txtRemarks->setTabChangesFocus(true);
    txtRemarks->installEventFilter(this);

    auto* details = new QGridLayout(fraMaintenance);
    details->addWidget(new QLabel(QStringLiteral("Maintenance No.")), 0, 0);
    details->addWidget(txtAMNum, 0, 1);
    details->addWidget(new QLabel(QStringLiteral("Schedule Date")), 1, 0);
    details->addWidget(dtpMaintenanceDate, 1, 1);
    details->addWidget(new QLabel(QStringLiteral("Sequence of Maintenance")), 2, 0);
    auto* options = new QHBoxLayout;
    for (QRadioButton* o : optSequence) options->addWidget(o);
    options->addWidget(txtNumDays);
    options->addStretch(1);
    details->addLayout(options, 2, 1);
    details->addWidget(new QLabel(QStringLiteral("Remark(s)")), 3, 0, Qt::AlignTop);
    details->addWidget(txtRemarks, 3, 1);

    fraAssets = named(new QGroupBox(QStringLiteral("Asset List")), "fraAssets");
    gridDepartment = named(new MaintenanceGrid, "gridDepartment");
    gridDepartment->setLeastRowsShown(ui::kEntryGridRows);
    (new QVBoxLayout(fraAssets))->addWidget(gridDepartment);

    fraAssetDetails = named(new QGroupBox(QStringLiteral("Asset Details")), "fraAssetDetails");
    txtPropNum = readOnlyBox("txtPropNum");
    txtCANum = readOnlyBox("txtCANum");
    txtItemCode = readOnlyBox("txtItemCode");
    txtItemDesc = readOnlyBox("txtItemDesc");
    txtDept = readOnlyBox("txtDept");
    txtAcqDate = readOnlyBox("txtAcqDate");
    auto* assetBoxes = new QGridLayout(fraAssetDetails);
    const std::pair<const char*, QLineEdit*> boxes[] = {{"Property Number :", txtPropNum}, {"RR Number :", txtCANum},
                                                        {"Item Code :", txtItemCode},    {"Item Description :", txtItemDesc},
                                                        {"Department :", txtDept},       {"Acq. Date :", txtAcqDate}};
    for (int i = 0; i < 6; ++i) {
        // Lays out two label/box pairs per grid row. For example, i = 3 (Item Description) goes to
        // row 1, with its label in column 2 and its box in column 3.
        assetBoxes->addWidget(new QLabel(QString::fromLatin1(boxes[i].first)), i / 2, (i % 2) * 2);
        assetBoxes->addWidget(boxes[i].second, i / 2, (i % 2) * 2 + 1);
    }

    cmdSave = named(new QPushButton(QStringLiteral("&Save")), "cmdSave");
    // Save stays disabled until setAssetRows delivers assets or setAction("EDIT") enables it.
    cmdSave->setEnabled(false);
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel")), "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblBanner);
    layout->addWidget(fraMaintenance);
    layout->addWidget(fraAssets, 1);
    layout->addWidget(fraAssetDetails);
    layout->addLayout(buttons);

    connect(gridDepartment, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { gridDepartment_Click(i.row() + 1); });
    connect(cmdSave, &QPushButton::clicked, this, &frmAMDetail::cmdSave_Click);
    // Cancel closes without a prompt, and nothing is written.
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

// ---- Opening ------------------------------------------------------------------------

void frmAMDetail::setAction(const QString& mode) {
    m_action = mode;
    // Every call reloads the window, so setting the mode again discards what was on screen.
    Form_Load();
}

void frmAMDetail::Form_Load() {
    CenterFormTop(this);
    initGrid(QStringLiteral("1"));
    // Drops any rows kept from an earlier edit, so they cannot reach saveEdit's comparison in a
    // later ADD.
    m_loaded = {};
    // The number box is not cleared here. ADD refills it through showNextNumber and EDIT through
    // showEdit.
    for (QLineEdit* box : {txtPropNum, txtCANum, txtItemCode, txtItemDesc, txtDept, txtAcqDate}) box->clear();
    if (m_action == QLatin1String("ADD")) {
        dtpMaintenanceDate->setDate(today());
        txtRemarks->clear();
        // In ADD the date and remark stay locked until setAssetRows unlocks them, so nothing can
        // be typed or saved before assets arrive.
        dtpMaintenanceDate->setEnabled(false);
        txtRemarks->setEnabled(false);
        cmdSave->setEnabled(false);
        chooseSequence(QStringLiteral("M"));
        txtNumDays->clear();
        txtNumDays->setEnabled(false);
        showNextNumber();
    } else if (m_action == QLatin1String("EDIT")) {
        // EDIT leaves the date, remark and frequency for showEdit to fill. The day count starts
        // disabled, and chooseSequence enables it again for code O.
        dtpMaintenanceDate->setEnabled(true);
        txtRemarks->setEnabled(true);
        txtNumDays->setEnabled(false);
        cmdSave->setEnabled(true);
    }
}

void frmAMDetail::showNextNumber() {
    txtAMNum->clear();
    try {
        // Only shown: the save draws the number again.
        txtAMNum->setText(QString::number(maintenance::proposedNumber(connection())));
    } catch (const std::exception& e) {
        // On failure the number box stays empty, and the window stays open.
        ui::critical(errorText(e), ui::kAppTitle, this);
    }
}

// Returns one six-field entry per grid row that has a property number, so the trailing empty row
// is skipped. Fields come in the same order setAssetRows reads them.
QVariantList frmAMDetail::assetRows() const {
    QVariantList out;
    for (const maintenance::AssetRow& r : gridRows())
        if (!r.propNum.isEmpty())
            out << QStringList{r.propNum, r.itemCode, r.itemDesc, r.department, r.acqDate, r.caNum};
    return out;
}

void frmAMDetail::setAssetRows(const QVariantList& rows) {
    cmdSave->setEnabled(true);
    dtpMaintenanceDate->setEnabled(true);
    txtRemarks->setEnabled(true);
    QVector<QStringList> grid;
    for (const QVariant& v : rows) {
        const QStringList a = v.toStringList();
        // Column 0 is left empty. Entry fields 0 to 5 fill grid columns 1 to 6, and the
        // acquisition date (field 4) is reformatted by listDate for column 5.
        grid.append({QString(), a.value(0), a.value(1), a.value(2), a.value(3), maintenance::listDate(a.value(4)),
                     a.value(5)});
    }
    grid.append(QStringList());   // the grid's empty last row
    gridDepartment->showRows(grid);
}

void frmAMDetail::showEdit(const QString& number, const maintenance::EditLoad& load) {
    // Kept for SaveMaintenance, which passes it to saveEdit along with the rows as edited.
    m_loaded = load;
    dtpMaintenanceDate->setDate(load.date);
    txtRemarks->setPlainText(load.remarks);
    txtAMNum->setText(number);
    chooseSequence(load.sequence);
    // The day count is written only after chooseSequence has enabled it. Any other frequency
    // leaves it cleared.
    if (optSequence[2]->isChecked()) txtNumDays->setText(load.numOfDays);
    // For example, 3 rows give the grid 4 rows, the titles plus 3. Unlike setAssetRows, no empty
    // row is added below them.
    initGrid(QString::number(load.rows.size()));
    QVector<QStringList> grid;
    for (const maintenance::AssetRow& r : load.rows)
        grid.append({QString(), r.propNum, r.itemCode, r.itemDesc, r.department, r.acqDate, r.caNum});
    // With no rows, the grid keeps just its title row from initGrid.
    if (!grid.isEmpty()) gridDepartment->showRows(grid);
}

void frmAMDetail::initGrid(const QString& TotGridRows) {
    gridDepartment->gridModel()->clearCells();
    gridDepartment->setFormatString(QStringLiteral("|Property Number|Item Code|Item Description|Department|"
                                                   "Date Acquired|RR Number|Employee ID|Employee Name|Department"));
    gridDepartment->setGridCols(kColumns);
    // A non-numeric count such as "abc" converts to 0 and a negative count is raised to 0. The +1
    // adds the title row, so "3" gives 4 grid rows and "abc" gives 1.
    gridDepartment->setGridRows(qMax(0, TotGridRows.toInt()) + 1);
    for (int c = 0; c < kColumns; ++c) gridDepartment->setColWidthTwips(c, kWidths[c]);
}

void frmAMDetail::Clear_Field() {
    dtpMaintenanceDate->setDate(today());
    txtRemarks->clear();
    for (QLineEdit* box : {txtItemCode, txtItemDesc, txtDept, txtAcqDate}) box->clear();
}

void frmAMDetail::color_GotFocus(QWidget* TextBoxControl) { HighlightField(TextBoxControl); }

void frmAMDetail::color_LostFocus(QWidget* TextBoxControl) { UnhighlightField(TextBoxControl); }

bool frmAMDetail::eventFilter(QObject* watched, QEvent* event) {
    // Reacts only to the remark box's focus changes. Returning the base result lets the focus
    // event still reach the box.
    if (watched == txtRemarks) {
        if (event->type() == QEvent::FocusIn) color_GotFocus(txtRemarks);
        if (event->type() == QEvent::FocusOut) color_LostFocus(txtRemarks);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Frequency and grid -------------------------------------------------------------------

void frmAMDetail::chooseSequence(const QString& code) {
    const QString c = code.trimmed().toUpper();
    // The code is trimmed and uppercased first, so " m" picks Monthly. Any other code gives -1.
    const int chosen = c == QLatin1String("M") ? 0 : c == QLatin1String("Y") ? 1 : c == QLatin1String("O") ? 2 : -1;
    // Auto-exclusive buttons cannot all be cleared; a stored code outside the
    // three leaves none chosen.
    for (QRadioButton* o : optSequence) o->setAutoExclusive(false);
    for (int i = 0; i < 3; ++i) optSequence[i]->setChecked(i == chosen);
    for (QRadioButton* o : optSequence) o->setAutoExclusive(true);
    // Runs the same handler as a click, so the day count follows the chosen option. With -1 the
    // day count is left as it was.
    if (chosen >= 0) optSequence_Click(chosen);
}

void frmAMDetail::optSequence_Click(int index) {
    if (index == 2) {
        txtNumDays->setEnabled(true);
        txtNumDays->setFocus();
    } else {
        // Clearing the count keeps a stale number of days from being saved with Monthly or Yearly.
        txtNumDays->setEnabled(false);
        txtNumDays->clear();
    }
}

void frmAMDetail::gridDepartment_Click(int row) {
    // Ignores the title row (0) and indexes past the last grid row.
    if (row < 1 || row >= gridDepartment->gridRows()) return;
    // The boxes are not filled in column order: RR Number comes from column 6 and Date Acquired
    // from column 5.
    txtPropNum->setText(gridDepartment->cellText(row, 1));
    txtCANum->setText(gridDepartment->cellText(row, 6));
    txtItemCode->setText(gridDepartment->cellText(row, 2));
    txtItemDesc->setText(gridDepartment->cellText(row, 3));
    txtDept->setText(gridDepartment->cellText(row, 4));
    txtAcqDate->setText(gridDepartment->cellText(row, 5));
}

QVector<maintenance::AssetRow> frmAMDetail::gridRows() const {
    QVector<maintenance::AssetRow> rows;
    // Every grid row from 1 up is included, blank ones too. assetRows is the one that filters them
    // out.
    for (int r = 1; r < gridDepartment->gridRows(); ++r)
        rows.append({gridDepartment->cellText(r, 1), gridDepartment->cellText(r, 2), gridDepartment->cellText(r, 3),
                     gridDepartment->cellText(r, 4), gridDepartment->cellText(r, 5), gridDepartment->cellText(r, 6)});
    return rows;
}

// ---- Save ---------------------------------------------------------------------------------

void frmAMDetail::cmdSave_Click() {
    // Passes today's date so check can judge the schedule date, and passes whether Others is
    // chosen so it knows whether the day count matters.
    const maintenance::Refusal refusal =
        maintenance::check(txtRemarks->toPlainText(), dtpMaintenanceDate->date(), today(), optSequence[2]->isChecked(),
                           txtNumDays->text());
    if (refusal != maintenance::Refusal::None) {
        ui::information(maintenance::refusalText(refusal), ui::kAppTitle, this);
        // Moves focus to the field the refusal names.
        switch (refusal) {
            case maintenance::Refusal::RemarksBlank: txtRemarks->setFocus(); break;
            case maintenance::Refusal::DateInvalid: dtpMaintenanceDate->setFocus(); break;
            case maintenance::Refusal::DaysBlank: txtNumDays->setFocus(); break;
            case maintenance::Refusal::None: break;
        }
        return;
    }
    if (!ui::question(QStringLiteral("Do you want to save Maintenance Details?"), kMessageTitle, ui::Icon::Question, this))
        return;
    // A failed save leaves the window open with its contents, and the list is not refreshed.
    if (!SaveMaintenance()) return;
    showList();
    close();
}

bool frmAMDetail::SaveMaintenance() {
    const bool adding = m_action == QLatin1String("ADD");
    // Any mode other than ADD or EDIT, including a mode that was never set, returns false without
    // a message.
    if (!adding && m_action != QLatin1String("EDIT")) return false;
    maintenance::Schedule s;
    // An empty or non-numeric number converts to 0. In ADD the number actually used comes back
    // from saveNew.
    s.number = txtAMNum->text().trimmed().toLongLong();
    s.date = dtpMaintenanceDate->date();
    s.remarks = txtRemarks->toPlainText().trimmed();
    // Only the first two options are passed. Others is whatever sequenceCode returns when both are
    // false.
    s.sequence = maintenance::sequenceCode(optSequence[0]->isChecked(), optSequence[1]->isChecked());
    // The raw text, which is empty unless Others is chosen.
    s.numOfDays = txtNumDays->text();
    s.rows = gridRows();
    QStringList keptDone;
    try {
        if (adding) {
            const qint64 number = maintenance::saveNew(connection(), s);
            // Shows the number drawn at the save, which can differ from the one proposed when the
            // window opened.
            txtAMNum->setText(QString::number(number));
        } else {
            // Only EDIT fills keptDone, from comparing the edited rows with those in m_loaded.
            keptDone = maintenance::saveEdit(connection(), s, m_loaded);
        }
    } catch (const maintenance::ChangedMeanwhile& e) {
        // Nothing was saved; the window keeps what was typed.
        ui::warning(e.message(), kMessageTitle, this);
        return false;
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
        return false;
    }
    ui::information(adding ? QStringLiteral("Maintenance details has been successfully saved!")
                           : QStringLiteral("Maintenance Details has been successfully saved."),
                    kMessageTitle, this);
    // Shown after the success message, and only when saveEdit returned entries.
    if (!keptDone.isEmpty()) ui::information(maintenance::keptDoneText(s.number, keptDone), kMessageTitle, this);
    return true;
}

void frmAMDetail::showList() {
    QMdiArea* area = nullptr;
    // Outside an MDI sub-window the area stays null, and the list opens as a free window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) area = sub->mdiArea();
    if (auto* open = static_cast<frmAMHeader*>(findOpenWindow(frmAMHeader::staticMetaObject, area))) {
        // An open list is reset to its open rows (mode "1") and reloaded. This happens before
        // openWindow, which is limited to one instance.
        open->Ini_Grid();
        open->Load_AssetMaintenance(QStringLiteral("1"), QString(), QString());
    }
    // A list not open yet loads its open rows as it opens.
    openWindow<frmAMHeader>(area ? OpenAs::Child : OpenAs::Free, Instances::One, parentWidget(), area);
}

}  // namespace fa
