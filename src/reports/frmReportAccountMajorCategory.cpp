/*
 * Builds the Inventory Report window and turns its entries into the eight values of
 * AccountMajorCategory.rpt. A print runs ReadConditions, which stores the choices in switches(),
 * then ValidateEntry, which checks the fields against those switches and the database, then
 * PrintReport, which derives the mode code from the switches, opens the report and resets the
 * form; the last two read what ReadConditions stored, so that order is needed. Ticking an All box
 * clears its code fields, and the lookups untick it. The unit value and acquisition date frames
 * start disabled and are enabled by ticking their check boxes.
 */
#include "reports/frmReportAccountMajorCategory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/Decimal.h"
#include "core/EntryBehaviour.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/clsCommon.h"
#include "core/cls_global.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "reports/ReportDialogSupport.h"
#include "services/frmCodeLookUp.h"
#include "services/WindowParts.h"

namespace fa {

namespace {

// Title of every warning this window raises except the one for a reversed date range, which has
// its own.
const QString kMessageTitle = QStringLiteral("Message");
// The format both date pickers show and the format the dates are passed to the report in, so what
// the user sees is what the report receives.
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");

// A warning box with a single OK button, used for every refused entry here.
void exclaim(const QString& text, const QString& title, QWidget* parent) {
    ui::message(text, title, ui::Icon::Warning, ui::Buttons::Ok, parent);
}

// The amount box as a number: none for an empty box, an invalid one for a
// text that is not a number (the key filter lets several points through).
std::optional<Decimal> unitValueOf(const QString& text, bool* valid) {
    *valid = true;
    // Blank or whitespace-only text counts as no amount, not as an error: valid stays true and the
    // result is empty, so ValidateEntry accepts it only when no operator is chosen.
    if (text.trimmed().isEmpty()) return std::nullopt;
    // The C locale makes the point the decimal separator whatever the system locale is.
    const std::optional<Decimal> value = Decimal::parse(text.trimmed(), QLocale::c());
    // A text the parse rejects gives both an empty result and valid false, which is how callers
    // tell a bad amount from a blank one.
    if (!value) *valid = false;
    return value;
}

}  // namespace

// One InventoryChoice for the whole program, created on the first call; nothing here resets it
// when a window opens or closes, so any switch ReadConditions leaves untouched carries the value
// of an earlier print, even one from an earlier window.
assetfigures::InventoryChoice& frmReportAccountMajorCategory::switches() {
    static assetfigures::InventoryChoice kept;
    return kept;
}

// Builds the controls, lays them out, connects the handlers and only then sets the starting state,
// so ticking the All boxes at the end already runs their clearing handlers.
frmReportAccountMajorCategory::frmReportAccountMajorCategory(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmReportAccountMajorCategory"));
    setWindowTitle(QStringLiteral("Inventory Report"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* heading = new QLabel(QStringLiteral("Inventory Report"), this);
    heading->setAutoFillBackground(true);
    heading->setStyleSheet(QStringLiteral("background-color: #004000; color: white; font-weight: bold; padding: 6px"));
    auto* note = new QLabel(QStringLiteral("This generates an inventory report based on the conditions you are going to "
                                           "choose. The report is arranged by account code, and major category."),
                            this);
    note->setWordWrap(true);

    // Makes a line edit named after its member; read-only is used for the description boxes, which
    // only the lookups fill.
    const auto line = [this](const char* name, bool readOnly) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setReadOnly(readOnly);
        return box;
    };
    const reportdialogs::AccountFields account = reportdialogs::accountFields(this);
    txtAccountCode = account.code;
    cmdAccount = account.button;
    txtAccount = account.name;
    chkAccountCodeAll = new QCheckBox(QStringLiteral("All"), this);
    chkAccountCodeAll->setObjectName(QStringLiteral("chkAccountCodeAll"));
    txtDepartmentID = line("txtDepartmentID", false);
    cmdDepartment = reportdialogs::namedButton(this, "cmdDepartment", QStringLiteral("..."));
    txtDepartment = line("txtDepartment", true);
    chkDepartmentAll = new QCheckBox(QStringLiteral("All"), this);
    chkDepartmentAll->setObjectName(QStringLiteral("chkDepartmentAll"));
    cmdDepartment->setFixedWidth(28);
    cmdDepartment->setAutoDefault(false);

    auto* conditions = new QGroupBox(QStringLiteral("Defined Conditions"), this);
    chkUnitValue = new QCheckBox(QStringLiteral("Unit Value"), conditions);
    chkUnitValue->setObjectName(QStringLiteral("chkUnitValue"));
    fraUnitValue = new QGroupBox(conditions);
    fraUnitValue->setObjectName(QStringLiteral("fraUnitValue"));
    cboUnitValueMode = new QComboBox(fraUnitValue);
    cboUnitValueMode->setObjectName(QStringLiteral("cboUnitValueMode"));
    txtUnitValue = new QLineEdit(fraUnitValue);
    txtUnitValue->setObjectName(QStringLiteral("txtUnitValue"));
    // Only digits and points can be typed, so an amount never carries a sign or a comma; whether
    // the text is a number is decided later by unitValueOf.
    txtUnitValue->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), txtUnitValue));
    chkAcqDate = new QCheckBox(QStringLiteral("Acquisition Date"), conditions);
    chkAcqDate->setObjectName(QStringLiteral("chkAcqDate"));
    fraAcqDate = new QGroupBox(conditions);
    fraAcqDate->setObjectName(QStringLiteral("fraAcqDate"));
    dtAcqDate1 = reportdialogs::datePicker(fraAcqDate, "dtAcqDate1", kDateFormat);
    dtAcqDate2 = reportdialogs::datePicker(fraAcqDate, "dtAcqDate2", kDateFormat);
    const reportdialogs::PrintClose printClose = reportdialogs::printCloseButtons(this);
    cmdPrint = printClose.print;
    cmdClose = printClose.close;

    auto* unitRow = new QHBoxLayout(fraUnitValue);
    unitRow->addWidget(new QLabel(QStringLiteral("Unit Value is"), fraUnitValue));
    unitRow->addWidget(cboUnitValueMode);
    unitRow->addWidget(txtUnitValue);
    auto* dateRows = new QGridLayout(fraAcqDate);
    dateRows->addWidget(new QLabel(QStringLiteral("Acquisition Date From"), fraAcqDate), 0, 0);
    dateRows->addWidget(dtAcqDate1, 0, 1);
    dateRows->addWidget(new QLabel(QStringLiteral("Acquisition Date To"), fraAcqDate), 1, 0);
    dateRows->addWidget(dtAcqDate2, 1, 1);
    auto* conditionLayout = new QVBoxLayout(conditions);
    conditionLayout->addWidget(chkUnitValue);
    conditionLayout->addWidget(fraUnitValue);
    conditionLayout->addWidget(chkAcqDate);
    conditionLayout->addWidget(fraAcqDate);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Account Code"), this), 0, 0);
    fields->addWidget(txtAccountCode, 0, 1);
    fields->addWidget(cmdAccount, 0, 2);
    fields->addWidget(txtAccount, 0, 3);
    fields->addWidget(chkAccountCodeAll, 0, 4);
    fields->addWidget(new QLabel(QStringLiteral("Department"), this), 1, 0);
    fields->addWidget(txtDepartmentID, 1, 1);
    fields->addWidget(cmdDepartment, 1, 2);
    fields->addWidget(txtDepartment, 1, 3);
    fields->addWidget(chkDepartmentAll, 1, 4);
    auto* all = new QVBoxLayout(this);
    all->addWidget(heading);
    all->addWidget(note);
    all->addLayout(fields);
    all->addWidget(conditions);
    all->addLayout(reportdialogs::printCloseRow(printClose));
    setFixedWidth(560);

    // Ticking All empties the code and its name; unticking does nothing, and typing a code
    // afterwards does not untick the box, so ReadConditions has to cope with a filled code under a
    // ticked All.
    connect(chkAccountCodeAll, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) return;
        txtAccountCode->clear();
        txtAccount->clear();
    });
    connect(chkDepartmentAll, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) return;
        txtDepartmentID->clear();
        txtDepartment->clear();
    });
    // Ticking only opens the frame and moves focus to the operator; the unit value condition
    // itself is read from the operator and amount alone, so unticking this box neither disables
    // the frame nor drops the condition.
    connect(chkUnitValue, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) return;
        fraUnitValue->setEnabled(true);
        cboUnitValueMode->setFocus();
    });
    // Only ticking acts here; whether the dates apply is read straight from this box by
    // ReadConditions, not from the frame's state.
    connect(chkAcqDate, &QCheckBox::toggled, this, [this](bool on) {
        if (on) fraAcqDate->setEnabled(true);
    });
    connect(cmdAccount, &QPushButton::clicked, this, &frmReportAccountMajorCategory::lookUpAccount);
    connect(cmdDepartment, &QPushButton::clicked, this, &frmReportAccountMajorCategory::lookUpDepartment);
    connect(cmdPrint, &QPushButton::clicked, this, &frmReportAccountMajorCategory::print);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    parts::upperCaseAsTyped(txtAccountCode);
    parts::upperCaseAsTyped(txtDepartmentID);
    // Both code boxes and the amount box get the focus colours and send their keys through
    // eventFilter, which gives Enter its meaning in each.
    for (QLineEdit* box : {txtAccountCode, txtDepartmentID, txtUnitValue}) {
        installFocusColours(box);
        box->installEventFilter(this);
    }
    installBackquoteRule(this);

    // Loading: both "All" ticked, the fields cleared, the frames disabled.
    chkAccountCodeAll->setChecked(true);
    // The ticks clear the code fields through their handlers, ClearFields then resets the rest and
    // the dates, and ResetConditionFrames comes last so the form starts with both frames disabled
    // and their check boxes usable.
    chkDepartmentAll->setChecked(true);
    ClearFields();
    FillOperatorList();
    ResetConditionFrames();
}

void frmReportAccountMajorCategory::showEvent(QShowEvent* event) {
    // Centres the window only on its first showing; later showings keep wherever the user moved
    // it.
    if (!m_placed) {
        m_placed = true;
        CenterFormTop(this);
    }
    QWidget::showEvent(event);
}

// Returns every entry to its blank state but leaves the All boxes as they are; unticking the two
// condition boxes runs no handler action, so the frames keep their enabled state.
void frmReportAccountMajorCategory::ClearFields() {
    FillOperatorList();
    txtAccountCode->clear();
    txtAccount->clear();
    txtDepartmentID->clear();
    txtDepartment->clear();
    chkUnitValue->setChecked(false);
    txtUnitValue->clear();
    chkAcqDate->setChecked(false);
    // Both dates start at the server's date; if that text does not parse, the local date is used
    // instead, so the pickers never hold an invalid date.
    QDate today = datetext::parseDate(runtime().gServerDate);
    if (!today.isValid()) today = QDate::currentDate();
    dtAcqDate1->setDate(today);
    dtAcqDate2->setDate(today);
}

void frmReportAccountMajorCategory::FillOperatorList() {
    cboUnitValueMode->clear();
    // Item 0 is blank and items 1 to 5 are the operators, so the index is the operator number
    // ReadConditions stores: = is 1, < is 2, > is 3, <= is 4, >= is 5.
    cboUnitValueMode->addItems({QString(), QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">"),
                                QStringLiteral("<="), QStringLiteral(">=")});
    // With nothing selected the index is -1, which ReadConditions and ValidateEntry treat like the
    // blank item.
    cboUnitValueMode->setCurrentIndex(-1);
}

// The check boxes stay usable while the frames are off, so ticking a box is the way into its
// frame.
void frmReportAccountMajorCategory::ResetConditionFrames() {
    chkUnitValue->setEnabled(true);
    chkAcqDate->setEnabled(true);
    fraUnitValue->setEnabled(false);
    fraAcqDate->setEnabled(false);
}

// Copies the form into switches(); ValidateEntry and PrintReport read them afterwards, so this has
// to run first.
void frmReportAccountMajorCategory::ReadConditions() {
    assetfigures::InventoryChoice& s = switches();
    // A flag changes only when code and box agree: blank with All ticked sets it, a code with All
    // unticked clears it. Otherwise it keeps what the previous print left; for example, after an
    // all-accounts print, a blank code with All unticked still prints all accounts.
    const auto rule = [](bool& flag, const QLineEdit* code, const QCheckBox* all) {
        const bool blank = code->text().trimmed().isEmpty();
        if (blank && all->isChecked()) flag = true;
        else if (!blank && !all->isChecked()) flag = false;
    };
    rule(s.allAccounts, txtAccountCode, chkAccountCodeAll);
    rule(s.allDepartments, txtDepartmentID, chkDepartmentAll);
    bool valid = true;
    const std::optional<Decimal> amount = unitValueOf(txtUnitValue->text(), &valid);
    const int op = cboUnitValueMode->currentIndex();
    // Index -1 and the blank item 0 both become 0, meaning no operator.
    s.unitValueOperator = op >= 1 ? op : 0;
    // The amount takes part only with an operator and a non-zero number: '>' with '0' or with a
    // blank box leaves it false, and so does an amount that does not parse.
    s.useUnitValue = s.unitValueOperator > 0 && amount && !amount->isZero();
    // Taken from the box alone, whatever the frame's state; it decides whether ValidateEntry
    // checks the date order.
    s.useAcquisitionDate = chkAcqDate->isChecked();
}

// With source "1" the code is looked for among the departments of vw_department, otherwise among
// parent departments whose status is '1'; one matching row is enough.
bool frmReportAccountMajorCategory::DepartmentExists(const QString& code, const QString& source) {
    const QString sql = source == QLatin1String("1")
                            ? QStringLiteral("SELECT Code FROM vw_department WHERE Code = :code LIMIT 1")
                            : QStringLiteral("SELECT PDeptID FROM tbFAParentDepartment WHERE status = '1' "
                                             "AND PDeptID = :code LIMIT 1");
    if (!connection().query(sql, {{QStringLiteral(":code"), code}}).isEmpty()) return true;
    exclaim(QStringLiteral("Department ID ") + code + QStringLiteral(" does not exist."), kMessageTitle, this);
    return false;
}

// Refuses the print with a warning at the first entry that fails, in the order account,
// department, unit value, dates, overall choice; each step relies on switches() as ReadConditions
// just set them.
bool frmReportAccountMajorCategory::ValidateEntry() {
    const assetfigures::InventoryChoice& s = switches();
    // Only a single-account choice needs a code, and that code has to exist in the database.
    if (!s.allAccounts) {
        const QString code = txtAccountCode->text().trimmed();
        if (code.isEmpty()) {
            exclaim(QStringLiteral("Account code is left blank."), kMessageTitle, this);
            return false;
        }
        if (!AccountCodeExists(code)) {
            exclaim(QStringLiteral("Account code ") + code + QStringLiteral(" does not exist."), kMessageTitle, this);
            return false;
        }
    }
    // The same rule for the department, checked against the department source of the runtime
    // state.
    if (!s.allDepartments) {
        const QString code = txtDepartmentID->text().trimmed();
        if (code.isEmpty()) {
            exclaim(QStringLiteral("Department is left blank."), kMessageTitle, this);
            return false;
        }
        if (!DepartmentExists(code, runtime().gDepartmentSource)) {
            exclaim(QStringLiteral("Department ID ") + code + QStringLiteral(" does not exist."), kMessageTitle, this);
            return false;
        }
    }
    // An operator needs an amount that is a number, and an amount an operator.
    bool valid = true;
    const std::optional<Decimal> amount = unitValueOf(txtUnitValue->text(), &valid);
    const bool hasOperator = cboUnitValueMode->currentIndex() >= 1;
    // For example '<' with a blank amount, a blank operator with '500', or an amount that does not
    // parse are refused; '=' with '0' passes here, although ReadConditions leaves that amount out.
    if (!valid || hasOperator != amount.has_value()) {
        exclaim(QStringLiteral("Please verify your entry in 'Unit Value' field."), kMessageTitle, this);
        return false;
    }
    // The order of the dates is checked only when the acquisition-date condition is on; equal
    // dates pass.
    if (s.useAcquisitionDate && dtAcqDate2->date() < dtAcqDate1->date()) {
        exclaim(QStringLiteral("The beginning date should not be later than to the ending date."),
                QStringLiteral("Invalid Acquisition Dates"), this);
        return false;
    }
    // A choice the report has no conditions for would print every asset.
    const QString refused = assetfigures::refusedInventoryChoice(s);
    // An empty text means the choice is accepted; any other text is the reason shown to the user.
    if (!refused.isEmpty()) {
        exclaim(refused, kMessageTitle, this);
        return false;
    }
    return true;
}

// The dates and the account and department texts are passed even when their conditions are off;
// the mode code is what tells which of them apply.
void frmReportAccountMajorCategory::PrintReport() {
    const QString mode = assetfigures::inventoryModeCode(switches());
    bool valid = true;
    // A blank amount is passed as '0'; a bad one has already been refused by ValidateEntry.
    const std::optional<Decimal> amount = unitValueOf(txtUnitValue->text(), &valid);
    const RuntimeState& rt = runtime();
    // Eight values in a fixed order: company name in capitals, address, mode code, account code,
    // department ID, amount, start date, end date.
    OpenMainReport(rt.gReportsPath + QStringLiteral("/AccountMajorCategory.rpt"),
                   {rt.gCompanyName.toUpper(), rt.gHospAddress, mode, txtAccountCode->text().trimmed(),
                    txtDepartmentID->text().trimmed(), amount ? amount->toText() : QStringLiteral("0"),
                    dtAcqDate1->date().toString(kDateFormat), dtAcqDate2->date().toString(kDateFormat)});
    // The viewer opens only when the report actually opened.
    if (runtime().gReportOpened) Showreportviewer(false, QStringLiteral("Inventory Report"), false);
    // The form is reset after every validated print, whether or not the report opened; ClearFields
    // leaves the All boxes alone, so they are ticked again here, which clears the code fields once
    // more.
    ClearFields();
    chkAccountCodeAll->setChecked(true);
    chkDepartmentAll->setChecked(true);
}

// ReadConditions runs before ValidateEntry on every click, so switches() change even when the
// entries are then refused; any exception from these steps ends in an error box.
void frmReportAccountMajorCategory::print() {
    try {
        ReadConditions();
        if (ValidateEntry()) PrintReport();
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
    }
}

// Found or not, the All box is unticked so ReadConditions sees a single account while a code is
// filled; focus moves on only when a code was found.
void frmReportAccountMajorCategory::lookUpAccount() {
    reportdialogs::lookUpAccountCode(this, txtAccountCode, txtAccount, [this](bool found) {
        chkAccountCodeAll->setChecked(false);
        if (found) gCommon().Sendkeys(QStringLiteral("{TAB}"));
    });
}

// First tries the typed code directly, and on a hit fills the name and the ID that
// Department_Found reports without opening a list; otherwise the department list opens modally,
// loaded with the typed code.
void frmReportAccountMajorCategory::lookUpDepartment() {
    const QString code = txtDepartmentID->text().trimmed();
    try {
        cls_global& global = gGlobal();
        if (global.Department_Found(code, runtime().gDepartmentSource)) {
            txtDepartment->setText(global.department());
            txtDepartmentID->setText(global.DepartmentID());
            chkDepartmentAll->setChecked(false);
            gCommon().Sendkeys(QStringLiteral("{TAB}"));
            return;
        }
        frmCodeLookUp& list = frmCodeLookUp::instance();
        list.setObject(QStringLiteral("6"));
        list.setTitle(QStringLiteral("Departments Listing"));
        list.Load_Department(code);
        list.showModal();
        // A pick fills both boxes, unticks All and moves on; closing the list without a pick keeps
        // the entries, warns and returns focus to the ID box.
        if (list.pv_IsValid) {
            txtDepartmentID->setText(list.pv_Code);
            txtDepartment->setText(list.pv_Description);
            chkDepartmentAll->setChecked(false);
            txtDepartmentID->setFocus();
            gCommon().Sendkeys(QStringLiteral("{TAB}"));
        } else {
            exclaim(QStringLiteral("No department selected."), kMessageTitle, this);
            txtDepartmentID->setFocus();
        }
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
    }
}

// Enter runs the lookup in either code box and moves to the next control in the amount box; these
// presses are consumed so they go no further, and every other event takes the normal path.
bool frmReportAccountMajorCategory::eventFilter(QObject* watched, QEvent* event) {
    if (ui::isEnterPress(*event)) {
        if (watched == txtAccountCode) {
            lookUpAccount();
            return true;
        }
        if (watched == txtDepartmentID) {
            lookUpDepartment();
            return true;
        }
        if (watched == txtUnitValue) {
            gCommon().Sendkeys(QStringLiteral("{TAB}"));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

REGISTER_WINDOW(frmReportAccountMajorCategory);

}  // namespace fa
