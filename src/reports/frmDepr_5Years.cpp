/*
 * Builds two windows that list per-item depreciation or book-value figures for assets, found
 * either by acquisition-date range or by one receiving number: a maximised widget, frmDepr_5Years,
 * and a fixed-size modeless dialog, frmDepr_10Years. Both use the shared AssetFiguresWindow code,
 * which reads the dates and the number through m_from, m_to and m_rr and parents its messages to
 * m_self, so each constructor sets these before the first call to resetDates. A search runs mode
 * "1" when a number is typed and mode "2" after a date-order check otherwise, calls the procedure
 * chosen for kind() and fills the grid. Printing looks up the category life of a code and opens
 * the report file that matches that life.
 */
#include "reports/frmDepr_5Years.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/Decimal.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/clsCommon.h"
#include "core/cls_global.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "reports/ReportDialogSupport.h"
#include "services/clsAssetManager.h"

namespace fa {

namespace {

// Both the pickers' display and the date text sent to the search procedure and the report use this
// month/day/year order, so what the user sees is what gets sent.
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");

// Falls back to the local clock when the runtime's server date text does not parse, so the pickers
// never receive an invalid date.
QDate serverDate() {
    const QDate day = datetext::parseDate(runtime().gServerDate);
    return day.isValid() ? day : QDate::currentDate();
}

QDateEdit* dateBox(QWidget* parent, const char* name) {
    auto* box = new QDateEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setDisplayFormat(kDateFormat);
    box->setCalendarPopup(true);
    return box;
}

// Auto-default is off so that, inside a dialog, Enter in a field does not press the nearest
// button; the event filters decide what Enter does instead.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// Both windows give their grid the same object name, gridDepr.
ui::EntryGrid* figuresGrid(QWidget* parent) {
    auto* grid = new ui::EntryGrid(parent);
    grid->setObjectName(QStringLiteral("gridDepr"));
    return grid;
}

// The empty layout of both windows' grids: the titles, the widths and the
// alignments; columns past the eleven of the first window are years.
void layOutFiguresGrid(ui::EntryGrid* grid, const QString& format) {
    // Clearing first lets a grid that held a result with another column count go back to this
    // fixed layout of 19 columns and a title row plus one empty row.
    grid->ClearGrid();
    grid->setCols(19);
    grid->setRows(2);
    grid->setFormatString(format);
    // Each column starts at width 1500 and alignment 7, and the switch overrides a few of them.
    // Columns 0 and 3 (the item code) get width 0 so they are hidden, the description column 4 is
    // the widest at 4000, and column 10, the period covered, gets 2300 to fit two long dates.
    for (int c = 0; c < grid->Cols(); ++c) {
        int width = 1500;
        int align = 7;
        switch (c) {
        case 0: width = 0; break;
        case 1: case 2: width = 1000; align = 4; break;
        case 3: width = 0; align = 1; break;
        case 4: width = 4000; align = 1; break;
        case 6: width = 800; align = 4; break;
        case 10: width = 2300; align = 4; break;
        default: break;
        }
        grid->setColWidth(c, width);
        grid->setColAlignment(c, align);
    }
    // The title row is taller so the titles fit; the current column is then set to 3.
    grid->setRowHeight(0, 500);
    grid->setCol(3);
}

// A null or blank value gives an empty cell rather than 0.00. Any other value is read as a decimal
// with 2 places and shown with two decimals, so 1234.5 appears as 1234.50 in that formatter's
// style.
QString twoDecimals(const QVariant& value) {
    if (value.isNull() || value.toString().trimmed().isEmpty()) return {};
    return Decimal::fromDatabase(value, 2).format(2);
}

// Text that does not parse as a date gives an empty cell instead of an invalid-date string.
QString displayDate(const QVariant& value) {
    const QDate day = datetext::parseDate(value.toString());
    return day.isValid() ? datetext::longDate(day) : QString();
}

}  // namespace

// ---- What both windows share ------------------------------------------------

bool AssetFiguresWindow::ValidateDates() {
    // Equal dates pass, so a one-day range is allowed; only a start date after the end date is
    // refused, with the warning shown over the window in m_self.
    if (m_to->date() >= m_from->date()) return true;
    ui::message(QStringLiteral("The beginning date should not be later than to the ending date."),
                QStringLiteral("Invalid Acquisition Dates"), ui::Icon::Warning, ui::Buttons::Ok, m_self);
    return false;
}

// Both pickers go to the same day. This happens when the window opens and before a number search,
// which still sends both dates as text.
void AssetFiguresWindow::resetDates() {
    m_from->setDate(serverDate());
    m_to->setDate(serverDate());
}

// A blank number returns false, so Enter in that field then does nothing. Otherwise the dates are
// reset and the typed text is rewritten in transaction-number form before the caller searches.
bool AssetFiguresWindow::normaliseRRNumber() {
    const QString typed = m_rr->text().trimmed();
    if (typed.isEmpty()) return false;
    resetDates();
    m_rr->setText(FormatTransactionNumber(typed));
    return true;
}

// On success the result replaces *rows. On any std::exception the error is shown and false is
// returned with *rows left alone, so callers leave the grid as it was. The procedure name and its
// argument list both come from assetfigures for this window's kind().
bool AssetFiguresWindow::runSearch(const QString& mode, const QString& accountCode, const QString& rrNumber,
                                RowSet* rows) {
    try {
        *rows = connection().call(assetfigures::searchProcedure(kind()),
                                  assetfigures::searchArguments(mode, accountCode, rrNumber,
                                                                m_from->date().toString(kDateFormat),
                                                                m_to->date().toString(kDateFormat)));
        return true;
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, m_self);
        return false;
    }
}

// Only trailing spaces are removed from the code, not leading ones. The category life then picks
// the report file for this kind, and a life with no file ends in a warning naming that life. A
// failed life lookup shows the error and opens nothing.
void AssetFiguresWindow::PrintDepreciationReport(const QString& lifeCode, const QString& accountCode) {
    const bool bookValues = kind() == assetfigures::Kind::BookValue;
    const QString title = bookValues ? QStringLiteral("Book Values Of Items") : QStringLiteral("Depreciation Values Of Items");
    // The code as typed; trailing blanks never made a code differ.
    QString code = lifeCode;
    while (code.endsWith(QLatin1Char(' '))) code.chop(1);
    QString life;
    try {
        life = GetCategoryLife(code);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, m_self);
        return;
    }
    const QString file = assetfigures::reportFileForLife(life, kind());
    if (file.isEmpty()) {
        ui::message(assetfigures::noReportMessage(life), ui::kAppTitle, ui::Icon::Warning, ui::Buttons::Ok, m_self);
        return;
    }
    const RuntimeState& rt = runtime();
    // The report gets five values in this order: company name in upper case, the address, the
    // account code and the two dates as MM/dd/yyyy.
    OpenMainReport(rt.gReportsPath + file,
                   {rt.gCompanyName.toUpper(), rt.gHospAddress, accountCode,
                    m_from->date().toString(kDateFormat), m_to->date().toString(kDateFormat)});
    // The flag is read after OpenMainReport, which sets it, so the viewer opens only when a report
    // was really opened.
    if (runtime().gReportOpened) Showreportviewer(false, title, false);
}

// ---- frmDepr_5Years -----------------------------------------------------------

frmDepr_5Years::frmDepr_5Years(QWidget* parent) : QWidget(parent) {
    // The window starts maximised and titled for depreciation; setMenuStrType can retitle it
    // afterwards.
    setObjectName(QStringLiteral("frmDepr_5Years"));
    setWindowTitle(QStringLiteral("Depreciation Values"));
    setWindowState(Qt::WindowMaximized);
    // The shared code parents its message boxes to m_self, so it must point at this window before
    // any validation runs.
    m_self = this;

    fraSearchOptions = new QGroupBox(this);
    fraSearchOptions->setObjectName(QStringLiteral("fraSearchOptions"));
    dtAcqDate1 = dateBox(fraSearchOptions, "dtAcqDate1");
    dtAcqDate2 = dateBox(fraSearchOptions, "dtAcqDate2");
    txtCANum = new QLineEdit(fraSearchOptions);
    txtCANum->setObjectName(QStringLiteral("txtCANum"));
    txtAccountCode = new QLineEdit(fraSearchOptions);
    txtAccountCode->setObjectName(QStringLiteral("txtAccountCode"));
    cmdAccount = button(fraSearchOptions, "cmdAccount", QStringLiteral("..."));
    cmdAccount->setFixedWidth(28);
    txtAccount = new QLineEdit(fraSearchOptions);
    txtAccount->setObjectName(QStringLiteral("txtAccount"));
    txtAccount->setReadOnly(true);
    chkMonthly = new QCheckBox(QStringLiteral("Monthly Figure"), fraSearchOptions);
    chkMonthly->setObjectName(QStringLiteral("chkMonthly"));
    cmdSearch = button(fraSearchOptions, "cmdSearch", QStringLiteral("Generate [F5]"));
    cmdPrint = button(fraSearchOptions, "cmdPrint", QStringLiteral("Print [F6]"));
    cmdClose = button(fraSearchOptions, "cmdClose", QStringLiteral("Close [ESC]"));
    gridDepr = figuresGrid(this);
    // These three pointers let the shared date, number and search code work on this window's
    // controls; resetDates below depends on them.
    m_from = dtAcqDate1;
    m_to = dtAcqDate2;
    m_rr = txtCANum;

    auto* fields = new QGridLayout(fraSearchOptions);
    fields->addWidget(new QLabel(QStringLiteral("Acquisition Date"), fraSearchOptions), 0, 0);
    fields->addWidget(dtAcqDate1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("-"), fraSearchOptions), 0, 2);
    fields->addWidget(dtAcqDate2, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("R.R. Number"), fraSearchOptions), 1, 0);
    fields->addWidget(txtCANum, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Account Code"), fraSearchOptions), 2, 0);
    fields->addWidget(txtAccountCode, 2, 1);
    fields->addWidget(cmdAccount, 2, 2);
    fields->addWidget(txtAccount, 2, 3, 1, 2);
    // The empty stretch column 5 pushes the three buttons to the right edge, away from the entry
    // fields.
    fields->setColumnStretch(5, 1);
    fields->addWidget(cmdSearch, 0, 6);
    fields->addWidget(chkMonthly, 1, 6);
    fields->addWidget(cmdPrint, 0, 7);
    fields->addWidget(cmdClose, 0, 8);
    auto* all = new QVBoxLayout(this);
    all->addWidget(fraSearchOptions);
    all->addWidget(gridDepr, 1);

    // Opening: empty fields, today's dates, the empty grid.
    resetDates();
    // The grid starts with the fixed titled layout before any search has run.
    InitGrid();

    // The filters give F5 and F6 to these four fields as well as to the window, and set what Enter
    // does in the dates and the number.
    for (QWidget* w : std::initializer_list<QWidget*>{dtAcqDate1, dtAcqDate2, txtCANum, txtAccountCode})
        w->installEventFilter(this);
    connect(cmdAccount, &QPushButton::clicked, this, &frmDepr_5Years::lookUpAccount);
    connect(cmdSearch, &QPushButton::clicked, this, &frmDepr_5Years::generate);
    connect(cmdPrint, &QPushButton::clicked, this, &frmDepr_5Years::print);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// The value "2" gives the book-values caption and any other value gives the depreciation caption;
// the value itself is stored through setStrType.
void frmDepr_5Years::setMenuStrType(const QString& v) {
    setStrType(v);
    setWindowTitle(v == QLatin1String("2") ? QStringLiteral("BOOK VALUES") : QStringLiteral("DEPRECIATION VALUES"));
}

void frmDepr_5Years::InitGrid() {
    layOutFiguresGrid(gridDepr, QStringLiteral(
        "|^R.R # |^Acq. Date |^Item Code |^Item Description |^Unit Price |^Qty |^Total Amount |^Scrap Value "
        "|^Amt. for Depr. |^Period Covered |^Monthly Depr. |^Yearly Depr. |^1st Year |^2nd Year |^3rd Year "
        "|^4th Year |^5th Year |^6th Year "));
}

// Unlike the other window, this one shows the result as it comes back. For example, 14 result
// columns and 3 rows make a grid of 15 columns and 4 rows: the titles are in row 0 and the hidden
// column 0 stays empty. An empty result brings back the fixed layout. A failed search leaves the
// grid and the focus as they were.
void frmDepr_5Years::LoadDepreciationGrid(const QString& mode, const QString& accountCode, const QString& rrNumber) {
    RowSet rows;
    if (!runSearch(mode, accountCode, rrNumber, &rows)) return;
    if (rows.isEmpty()) {
        InitGrid();
    } else {
        // The result as it comes: a column per result column, under its name.
        gridDepr->ClearGrid();
        gridDepr->setCols(rows.columnCount() + 1);
        gridDepr->setRows(rows.size() + 1);
        for (int c = 0; c < rows.columnCount(); ++c) {
            gridDepr->setCellText(0, c + 1, rows.columns().at(c));
            gridDepr->setColWidth(c + 1, 1500);
            gridDepr->setColAlignment(c + 1, 1);
        }
        gridDepr->setColWidth(0, 0);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.columnCount(); ++c) gridDepr->setCellText(r + 1, c + 1, rows.text(r, c));
    }
    cmdSearch->setFocus();
}

// An exact match on the typed code fills the name and the code, stores the code in the "tag"
// property and sends Tab to move on. Without a match, a browse opens with no filter, and
// cancelling it clears both the code and the name.
void frmDepr_5Years::lookUpAccount() {
    try {
        cls_global& global = gGlobal();
        if (global.Account_Found(txtAccountCode->text().trimmed())) {
            txtAccount->setText(global.Account());
            txtAccountCode->setText(global.AccountCode());
            txtAccountCode->setProperty("tag", global.AccountCode());
            gCommon().Sendkeys(QStringLiteral("{TAB}"));
            return;
        }
        clsAssetManager picker;
        if (picker.BrowseAccountCode(QString())) {
            txtAccountCode->setText(picker.Code);
            txtAccount->setText(picker.Description);
        } else {
            txtAccountCode->clear();
            txtAccount->clear();
        }
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
    }
}

void frmDepr_5Years::generate() {
    // Only an empty code is refused here; the text is not trimmed for this check.
    if (txtAccountCode->text().isEmpty()) {
        ui::message(QStringLiteral("Please Select an Account Code."), ui::kAppTitle, ui::Icon::None, ui::Buttons::Ok,
                    this);
        return;
    }
    const QString rr = txtCANum->text().trimmed();
    // A typed number takes precedence over the date range, and the date order is checked only for
    // the range search. The wait cursor is shown only while the grid loads.
    if (!rr.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        LoadDepreciationGrid(QStringLiteral("1"), txtAccountCode->text(), rr);
        QApplication::restoreOverrideCursor();
    } else if (ValidateDates()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        LoadDepreciationGrid(QStringLiteral("2"), txtAccountCode->text(), QString());
        QApplication::restoreOverrideCursor();
    }
}

void frmDepr_5Years::print() {
    // The date order is checked even though only the account code selects the report. The
    // untrimmed code goes to the life lookup, which drops trailing spaces, and the trimmed code
    // goes to the report as its account value.
    if (!ValidateDates()) return;
    PrintDepreciationReport(txtAccountCode->text(), txtAccountCode->text().trimmed());
}

// F5 generates and F6 prints; every other key is handled as usual.
void frmDepr_5Years::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5) {
        generate();
        return;
    }
    if (event->key() == Qt::Key_F6) {
        print();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmDepr_5Years::eventFilter(QObject* watched, QEvent* event) {
    // The window sees F5 and F6 before its controls.
    if (event->type() == QEvent::KeyPress) {
        // F5 and F6 are consumed before the focused field sees them, so a date editor or line edit
        // cannot handle them itself.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F5 || key == Qt::Key_F6) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    // The number and code fields select all their text and are highlighted on focus, and
    // unhighlighted when focus leaves. The event is not consumed, so the field still gets it.
    if (watched == txtCANum || watched == txtAccountCode) {
        auto* box = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::FocusIn) {
            SelectAllText(box);
            HighlightField(box);
        } else if (event->type() == QEvent::FocusOut) {
            UnhighlightField(box);
        }
    }
    if (ui::isEnterPress(*event)) {
        // Enter in the first date moves on. Enter in the second date clears the number so the
        // search runs by date range. Enter in the number field is always consumed, and a blank
        // number starts no search.
        if (watched == dtAcqDate1) {
            focusNextChild();
            return true;
        }
        if (watched == dtAcqDate2) {
            txtCANum->clear();
            generate();
            return true;
        }
        if (watched == txtCANum) {
            if (normaliseRRNumber()) generate();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- frmDepr_10Years ----------------------------------------------------------

frmDepr_10Years::frmDepr_10Years(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDepr_10Years"));
    // The fixed-size hint together with only title and close buttons keeps the dialog from being
    // resized or maximised.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Esc is no key of this window: it never drops what was entered.
    ui::keepOpenOnEscape(*this);
    // The dialog is modeless, so the rest of the program stays usable while it is open.
    setModal(false);
    m_self = this;

    auto* band = new QWidget(this);
    band->setAutoFillBackground(true);
    // The dark band holds the title and the account in large white text.
    band->setStyleSheet(QStringLiteral("background-color: #004000; color: white;"));
    lblTitle = new QLabel(band);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setStyleSheet(QStringLiteral("font-family: Arial; font-size: 26pt; font-weight: bold; color: white;"));
    lblAccount = new QLabel(band);
    lblAccount->setObjectName(QStringLiteral("lblAccount"));
    lblAccount->setAlignment(Qt::AlignCenter);
    lblAccount->setStyleSheet(QStringLiteral("font-family: Arial; font-size: 22pt; font-weight: bold; color: white;"));
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->addWidget(lblTitle);
    bandLayout->addWidget(lblAccount);

    auto* frame = new QGroupBox(this);
    dtAcqDate1 = dateBox(frame, "dtAcqDate1");
    dtAcqDate2 = dateBox(frame, "dtAcqDate2");
    txtCANum = new QLineEdit(frame);
    txtCANum->setObjectName(QStringLiteral("txtCANum"));
    // This dialog has a Search button and no F5 or F6 keys; Enter in the fields does the work
    // instead.
    cmdSearch = button(frame, "cmdSearch", QStringLiteral("&Search"));
    gridDepr = figuresGrid(this);
    cmdPrint = button(this, "cmdPrint", QStringLiteral("&PRINT"));
    cmdClose = button(this, "cmdClose", QStringLiteral("&CLOSE"));
    m_from = dtAcqDate1;
    m_to = dtAcqDate2;
    m_rr = txtCANum;

    auto* fields = new QHBoxLayout(frame);
    fields->addWidget(new QLabel(QStringLiteral("Acquisition Date"), frame));
    fields->addWidget(dtAcqDate1);
    fields->addWidget(new QLabel(QStringLiteral("-"), frame));
    fields->addWidget(dtAcqDate2);
    fields->addWidget(new QLabel(QStringLiteral("C.A. Number"), frame));
    fields->addWidget(txtCANum);
    fields->addWidget(cmdSearch);
    fields->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto* all = new QVBoxLayout(this);
    all->addWidget(band);
    all->addWidget(frame);
    all->addWidget(gridDepr, 1);
    all->addLayout(buttons);
    // Sets the opening size; the fixed-size hint keeps the user from changing it.
    resize(1000, 600);

    resetDates();
    InitGrid();

    for (QWidget* w : std::initializer_list<QWidget*>{dtAcqDate1, dtAcqDate2, txtCANum}) w->installEventFilter(this);
    connect(cmdSearch, &QPushButton::clicked, this, &frmDepr_10Years::search);
    // The account set through setAccount is used both for the life lookup and as the report's
    // account value. The date order is checked before the report opens.
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        if (ValidateDates()) PrintDepreciationReport(AccountCode(), AccountCode());
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// The account is also shown under the title in the band.
void frmDepr_10Years::setAccount(const QString& v) {
    AssetFiguresWindow::setAccount(v);
    lblAccount->setText(v);
}

void frmDepr_10Years::showEvent(QShowEvent* event) {
    // The window is placed only on its first showing, so later showings keep wherever the user
    // moved it. At 15 twips per pixel, 10 twips gives 0.67, which rounds to 1 pixel down.
    if (!m_placed) {
        m_placed = true;
        // Top left of the screen, 10 twips down.
        move(0, qRound(10 / ui::twipsPerPixel(this)));
    }
    QDialog::showEvent(event);
}

// The titles carry year columns up to the 11th, in place of the other window's six.
void frmDepr_10Years::InitGrid() {
    layOutFiguresGrid(gridDepr, QStringLiteral(
        "|^CA # |^Acq. Date |^Item Code |^Item Description |^Unit Price |^Qty |^Total Amount |^Scrap Value "
        "|^Amt. for Depr. |^Period Covered |^Monthly Depr. |^Yearly Depr. |^1st Year |^2nd Year |^3rd Year "
        "|^4th Year |^5th Year |^6th Year |^7th Year|^8th Year|^9th Year|^10th Year|^11th Year "));
}

// This window keeps its fixed columns and fills them from named result fields. An empty result
// restores the fixed layout and gives focus to Search, and a failed search changes nothing.
void frmDepr_10Years::LoadDepreciationGrid(const QString& mode, const QString& rrNumber) {
    RowSet rows;
    if (!runSearch(mode, AccountCode(), rrNumber, &rows)) return;
    if (rows.isEmpty()) {
        InitGrid();
        cmdSearch->setFocus();
        return;
    }
    gridDepr->setRows(rows.size() + 1);
    for (int r = 0; r < rows.size(); ++r) {
        const int row = r + 1;
        // Each data row is as tall as the title row.
        gridDepr->setRowHeight(row, 500);
        const auto value = [&](const char* column) { return rows.value(r, QLatin1String(column)); };
        QString description = rows.text(r, QStringLiteral("itemdesc"));
        // Carriage returns and line feeds in the description become spaces, so every item stays on
        // one line of its row.
        description.replace(QLatin1Char('\r'), QLatin1Char(' '));
        description.replace(QLatin1Char('\n'), QLatin1Char(' '));
        // The twelve values fill columns 1 to 12 in title order. The period covered joins the
        // start and end dates, and a date that does not parse leaves its side of " - " empty.
        const QStringList cells{rows.text(r, QStringLiteral("CANum")),
                                displayDate(value("DateReceived")),
                                rows.text(r, QStringLiteral("itemCode")),
                                description,
                                twoDecimals(value("UnitCost")),
                                rows.text(r, QStringLiteral("Quantity")),
                                twoDecimals(value("TotalValue")),
                                twoDecimals(value("ScrapValue")),
                                twoDecimals(value("DeprAmount")),
                                displayDate(value("StartDate")) + QStringLiteral(" - ") + displayDate(value("EndDate")),
                                twoDecimals(value("DeprMonthly")),
                                twoDecimals(value("DeprYearly"))};
        for (int c = 0; c < cells.size(); ++c) gridDepr->setCellText(row, c + 1, cells[c]);
        // Fields D_1Year to D_11Year go to columns 13 to 23; for example, year 1 lands in column
        // 13, under "1st Year".
        for (int year = 1; year <= 11; ++year)
            gridDepr->setCellText(row, 12 + year, twoDecimals(rows.value(r, QStringLiteral("D_%1Year").arg(year))));
    }
    cmdSearch->setFocus();
}

void frmDepr_10Years::search() {
    // Same order as the other window: a number search first, otherwise a date-range search after
    // the date-order check.
    const QString rr = txtCANum->text().trimmed();
    if (!rr.isEmpty())
        LoadDepreciationGrid(QStringLiteral("1"), rr);
    else if (ValidateDates())
        LoadDepreciationGrid(QStringLiteral("2"), QString());
}

bool frmDepr_10Years::eventFilter(QObject* watched, QEvent* event) {
    // Only the number field is highlighted on focus; the event still goes on to the field.
    if (watched == txtCANum) {
        if (event->type() == QEvent::FocusIn) {
            SelectAllText(txtCANum);
            HighlightField(txtCANum);
        } else if (event->type() == QEvent::FocusOut) {
            UnhighlightField(txtCANum);
        }
    }
    // Enter works as in the other window, except that it runs this window's search.
    if (ui::isEnterPress(*event)) {
        if (watched == dtAcqDate1) {
            focusNextChild();
            return true;
        }
        if (watched == dtAcqDate2) {
            txtCANum->clear();
            search();
            return true;
        }
        if (watched == txtCANum) {
            if (normaliseRRNumber()) search();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Makes both windows known to the window registry from core/WindowRegistry.h.
REGISTER_WINDOW(frmDepr_5Years);
REGISTER_WINDOW(frmDepr_10Years);

}  // namespace fa
