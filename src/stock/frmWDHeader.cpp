/*
 * Shows the stock-issue documents of one class in a grid and acts on the selected one. Setting
 * TransClass retitles the window and reloads the list. Every toolbar key but CLOSE runs its action
 * and then reloads, so the grid shows what the action changed. New and Edit open a modal
 * frmWDDetail, which is given its mode, class and number before its Form_Load; Edit first asks
 * si::editRefusal whether the document may be edited. Cancel and Post ask the user to confirm,
 * then call si::cancel or si::post, and database errors are shown as critical messages under the
 * window's caption.
 */
#include "stock/frmWDHeader.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/Decimal.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "services/WindowParts.h"
#include "stock/StockIssues.h"
#include "stock/frmWDDetail.h"

namespace fa {

namespace si = stock_issues;
using parts::named;

namespace {

// Thirteen headers, one per Column value: a blank marker column comes first, and "Department"
// appears twice, first over the department ID and then over its name.
const QString kGridFormat = QStringLiteral(
    " |Trans No|Transfer Date|Trans Date|Property No.|Employee ID|Employee|Department|Department|Supplier ID|Supplier"
    "|Purpose|Total Cost");

// Turns a stored date text into MM/dd/yyyy for the list; a text that datetext::parseDate cannot
// read, an empty one included, becomes an empty cell.
QString listDate(const QString& stored) {
    const QDate date = datetext::parseDate(stored);
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

}  // namespace

// The constructor only builds the layout and an empty grid; the list is first loaded when
// setTransClass runs reload.
frmWDHeader::frmWDHeader(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmWDHeader"));
    // Esc is no key of this window: only its own buttons and its close box close it.
    ui::keepOpenOnEscape(*this);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    buildLayout();
    setWindowTitle(caption());
    Initialize_Grid();
}

void frmWDHeader::setTransClass(const QString& value) {
    m_transClass = value.toUpper();
    setWindowTitle(caption());
    // Opening the list: the search emptied, the list loaded.
    reload();
}

QString frmWDHeader::caption() const {
    return si::classOf(m_transClass) == si::DocClass::Withdrawal ? QStringLiteral("Stock Withdrawals")
                                                                 : QStringLiteral("Return Issued Items to Stocks");
}

void frmWDHeader::buildLayout() {
    Toolbar1 = parts::toolbar(this, parts::kDocumentButtons, [this](const QString& key) { Toolbar1_ButtonClick(key); });

    txtSearch = named(new QLineEdit, "txtSearch");
    // Being disabled and read-only, the search box is never typed into, so Load_TransList always
    // searches with the empty text that reload leaves.
    txtSearch->setEnabled(false);
    txtSearch->setReadOnly(true);
    gridRIV = named(new ui::EntryGrid, "gridRIV");
    gridRIV->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* pending = named(new QGroupBox(QStringLiteral("Pending Requests")), "fraPending");
    auto* pendingLayout = new QVBoxLayout(pending);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search :")));
    search->addWidget(txtSearch);
    pendingLayout->addLayout(search);
    pendingLayout->addWidget(gridRIV);

    chkShowCancelled = named(new QCheckBox(QStringLiteral("Show Cancelled")), "chkShowCancelled");
    chkShowPosted = named(new QCheckBox(QStringLiteral("Show Posted")), "chkShowPosted");
    QGroupBox* legend = parts::legendFrame(
        {{parts::kPostedColour, QStringLiteral("Posted")}, {parts::kCancelledColour, QStringLiteral("Cancelled")}});

    auto* foot = new QHBoxLayout;
    foot->addWidget(chkShowCancelled);
    foot->addWidget(chkShowPosted);
    foot->addStretch();
    foot->addWidget(legend);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Toolbar1);
    layout->addWidget(pending, 1);
    layout->addLayout(foot);
    // 11940 x 7575 twips
    resize(796, 505);
}

// Finds the action by object name among the toolbar's children, and returns null when no action
// carries that key as its name.
QAction* frmWDHeader::button(const QString& key) const { return Toolbar1->findChild<QAction*>(key); }

void frmWDHeader::Initialize_Grid() {
    gridRIV->ClearGrid();
    gridRIV->setFormatString(kGridFormat);
    gridRIV->setCols(ColumnCount);
    gridRIV->setRows(1);
    // One width per column, thirteen in all, in the grid's own units; the employee, department and
    // supplier ID columns get zero, so only the names beside them take room.
    const int widths[ColumnCount] = {100, 1000, 1000, 1000, 1500, 0, 2500, 0, 2500, 0, 2500, 3500, 1500};
    for (int c = 0; c < ColumnCount; ++c) gridRIV->setColWidth(c, widths[c]);
    gridRIV->setColAlignment(ColTotalCost, 7);
}

// Asks si::list for the documents of the window's class, passing the search text and both check
// boxes. Each row becomes thirteen cells in Column order, with its dates passed through listDate
// and its total cost formatted with two decimals.
void frmWDHeader::Load_TransList() {
    const RowSet rows = si::list(connection(), si::classOf(m_transClass), txtSearch->text(),
                                 chkShowCancelled->isChecked(), chkShowPosted->isChecked());
    QVector<QStringList> cells;
    cells.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        cells.append({QString(), rows.text(i, QStringLiteral("WDNum")),
                      listDate(rows.text(i, QStringLiteral("TransferDate"))),
                      listDate(rows.text(i, QStringLiteral("Transdate"))), rows.text(i, QStringLiteral("propNum")),
                      rows.text(i, QStringLiteral("EmpID")), rows.text(i, QStringLiteral("Employee")),
                      rows.text(i, QStringLiteral("DeptId")), rows.text(i, QStringLiteral("dept")),
                      rows.text(i, QStringLiteral("supplierID")), rows.text(i, QStringLiteral("Supplier")),
                      rows.text(i, QStringLiteral("Purpose")),
                      Decimal::fromDatabase(rows.value(i, QStringLiteral("totalCost")), 2).format(2, true)});
    // With no documents the grid keeps the single header row that Initialize_Grid left; otherwise
    // row 1, the first document, becomes the current row.
    if (!cells.isEmpty()) {
        gridRIV->gridModel()->replaceDataRows(cells);
        gridRIV->setRow(1);
    }
}

// Empties the search, rebuilds the grid, then loads; a failing load leaves the grid empty and
// shows the error.
void frmWDHeader::reload() {
    txtSearch->clear();
    Initialize_Grid();
    try {
        Load_TransList();
    } catch (const std::exception& e) {
        ui::critical(errorText(e), caption(), this);
    }
}

// Row 0 is the header, so only rows 1 to Rows()-1 hold documents; any other current row, as in an
// empty list, gives an empty number, and then every caller does nothing.
QString frmWDHeader::selectedNumber() const {
    const int row = gridRIV->Row();
    if (row < 1 || row >= gridRIV->Rows()) return {};
    return gridRIV->CellText(row, ColNumber).trimmed();
}

void frmWDHeader::Toolbar1_ButtonClick(const QString& key) {
    if (key == QLatin1String("CLOSE")) {
        reject();
        return;
    }
    if (key == QLatin1String("NEW")) {
        openEntry(QStringLiteral("NEW"), QString());
    } else if (key == QLatin1String("EDIT")) {
        editSelected();
    } else if (key == QLatin1String("CANCEL")) {
        changeFlag(false);
    } else if (key == QLatin1String("POST")) {
        changeFlag(true);
    }
    // PRINT and REFRESH only reload, as every key but CLOSE does.
    reload();
}

// The entry window lives on this stack frame and runs modally, so this returns only after the user
// closes it; its mode, class and number are set before Form_Load, which fills the window from
// them.
void frmWDHeader::openEntry(const QString& mode, const QString& number) {
    frmWDDetail entry(this);
    entry.setTrans(mode);
    entry.setTransClass(m_transClass);
    entry.setTransNum(number);
    entry.Form_Load();
    ui::execModal(entry);
}

void frmWDHeader::editSelected() {
    const QString number = selectedNumber();
    if (number.isEmpty()) return;
    QString status;
    try {
        // A non-empty answer is the state that blocks editing, which is quoted in the refusal; an
        // empty answer lets the entry window open in EDIT mode.
        status = si::editRefusal(connection(), si::classOf(m_transClass), number);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), caption(), this);
        return;
    }
    if (!status.isEmpty()) {
        ui::message(QStringLiteral("Unable to edit this transaction because its already ") + status + QLatin1Char('.'),
                    caption(), ui::Icon::Critical, ui::Buttons::Ok, this);
        return;
    }
    openEntry(QStringLiteral("EDIT"), number);
}

void frmWDHeader::changeFlag(bool posting) {
    const QString number = selectedNumber();
    if (number.isEmpty()) return;
    const QString question = posting ? QStringLiteral("Are ou sure you want to post this Transaction")
                                     : QStringLiteral("Are ou sure you want to cancel this Transaction");
    // Any answer but Yes leaves the document as it is; Toolbar1_ButtonClick reloads the list
    // either way.
    if (ui::message(question, caption(), ui::Icon::Critical, ui::Buttons::YesNo, this) != ui::Answer::Yes) return;
    try {
        const si::DocClass cls = si::classOf(m_transClass);
        if (posting)
            si::post(connection(), cls, number);
        else
            si::cancel(connection(), cls, number);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), caption(), this);
    }
}

REGISTER_WINDOW(frmWDHeader);

}  // namespace fa
