#include "masters/frmUserSettings.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "core/EntryBehaviour.h"
#include "core/RuntimeState.h"
#include "core/mdiFixedAsset.h"
#include "core/mod_Global.h"
#include "masters/UserRights.h"
#include "platform/db/DbError.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"

namespace fa {

namespace {

const QString kCaption = QStringLiteral("User & System Settings");

// "User" page.
const QString kBlankUser = QStringLiteral("Unable to set restrictions to blank User ID.");
const QString kRightsSet = QStringLiteral("Access restrictions has been set.");
QString unknownUserText(const QString& id) {
    return QStringLiteral("User ID ") + id + QStringLiteral(" does not exist. Access restrictions were not set.");
}

// "System" page.
const QString kAdminTip = QStringLiteral("Please enter administrator's code for program settings.");
const QString kCapsLockTip = QStringLiteral("         CAPSLOCK IS ON.                 ");
const QString kSlotTip = QStringLiteral("Hit 'ENTER' key to search fields.");
const QString kSameField = QStringLiteral("Cannot assign same field to format!");

// The administrator's code of the "System" page.
const QString kFirstCodePrompt = QStringLiteral(
    "No administrator's code has been set for program settings yet. Enter the new administrator's code:");
const QString kNewCodePrompt = QStringLiteral("Enter the new administrator's code:");
const QString kRepeatCodePrompt = QStringLiteral("Enter the administrator's code again:");
const QString kBlankCode = QStringLiteral("The administrator's code cannot be blank.");
const QString kCodesDiffer =
    QStringLiteral("The two entries do not match. The administrator's code was not changed.");
const QString kCodeSet = QStringLiteral("The administrator's code has been set.");
const QString kCodeChanged = QStringLiteral("The administrator's code has been changed.");
const QString kCodeAlreadySet = QStringLiteral("An administrator's code has already been set.");

constexpr int kUserPage = 0;
constexpr int kSystemPage = 1;

// The grid's columns.
constexpr int kColCode = 1;
constexpr int kColName = 2;
constexpr int kColSeries = 3;
constexpr int kColSalvage = 4;

template <typename T>
T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

QString errorText(const std::exception& e) {
    if (const auto* db = dynamic_cast<const DbError*>(&e)) return db->message();
    return QString::fromLocal8Bit(e.what());
}

// Runs a handler; a failure shows its description as an error box.
void guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ui::critical(errorText(e));
    }
}

bool isEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// One untitled column 10000 twips wide, with tick boxes.
QTreeWidget* tickList(const QString& name, QWidget* window) {
    auto* list = named(new QTreeWidget, name);
    list->setColumnCount(1);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setColumnWidth(0, int(10000 / twipsPerPixel(window)));
    return list;
}

QTreeWidgetItem* tickEntry(QTreeWidget* list, const QString& text, const QString& key, bool ticked) {
    auto* item = new QTreeWidgetItem(list, {text});
    item->setData(0, Qt::UserRole, key);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// The editable cells of the account-code grid take numbers only: the tag
// series digits, the salvage value digits and one decimal point.
class AccountCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        auto* editor = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        if (!editor) return nullptr;
        const QString pattern = index.column() == kColSeries ? QStringLiteral("\\d*") : QStringLiteral("\\d*\\.?\\d*");
        editor->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), editor));
        return editor;
    }
};

}  // namespace

frmUserSettings::frmUserSettings(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmUserSettings"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildLayout();
    Form_Load();
    connect(TabSetting, &QTabWidget::currentChanged, this, [this](int index) { TabSetting_Click(index); });
}

frmUserSettings::~frmUserSettings() = default;

// ---- Layout --------------------------------------------------------------------

void frmUserSettings::buildLayout() {
    TabSetting = named(new QTabWidget, QStringLiteral("TabSetting"));
    TabSetting->addTab(buildUserPage(), QStringLiteral("User"));
    TabSetting->addTab(buildSystemPage(), QStringLiteral("System"));
    TabSetting->setCurrentIndex(kUserPage);

    cmdSave = named(new QPushButton(QStringLiteral("&Save")), QStringLiteral("cmdSave"));
    cmdExit = named(new QPushButton(QStringLiteral("&Close")), QStringLiteral("cmdExit"));
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabSetting);
    layout->addLayout(buttons);
    resize(760, 580);
}

QWidget* frmUserSettings::buildUserPage() {
    auto* page = named(new QWidget, QStringLiteral("tabUser"));

    txtUserID = named(new QLineEdit, QStringLiteral("txtUserID"));
    cmdEmp = named(new QPushButton(QStringLiteral("...")), QStringLiteral("cmdEmp"));
    cmdEmp->setFixedWidth(30);
    txtUser = named(new QLineEdit, QStringLiteral("txtUser"));
    txtUser->setReadOnly(true);
    txtUser->setFocusPolicy(Qt::NoFocus);
    cmbClassification = named(new QComboBox, QStringLiteral("cmbClassification"));
    lvwAccess = tickList(QStringLiteral("lvwAccess"), this);
    optCheck[0] = named(new QRadioButton(QStringLiteral("Check All")), QStringLiteral("optCheck_0"));
    optCheck[1] = named(new QRadioButton(QStringLiteral("Uncheck All")), QStringLiteral("optCheck_1"));

    auto* grid = new QGridLayout(page);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(txtUserID);
    idRow->addWidget(cmdEmp);
    idRow->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Search User")), 0, 0);
    grid->addLayout(idRow, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("User")), 1, 0);
    grid->addWidget(txtUser, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Classification")), 2, 0);
    grid->addWidget(cmbClassification, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Select a Right CLASSIFICATION to VIEW or EDIT Access Rights")), 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Access Rights")), 4, 0, Qt::AlignTop);
    grid->addWidget(lvwAccess, 4, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(optCheck[0]);
    options->addWidget(optCheck[1]);
    options->addStretch();
    grid->addLayout(options, 5, 1);
    grid->setRowStretch(4, 1);

    txtUserID->installEventFilter(this);
    installFocusColours(txtUserID);
    connect(txtUserID, &QLineEdit::textEdited, this, [this] {
        // The rights shown belong to the user shown; another id shows none
        // until it is looked up.
        if (m_shownUser.isEmpty() || txtUserID->text().trimmed() == m_shownUser) return;
        m_shownUser.clear();
        txtUser->clear();
        tickAll(false);
        lvwAccess->setEnabled(false);
        cmbClassification->setEnabled(false);
    });
    connect(cmdEmp, &QPushButton::clicked, this, [this] { guarded([this] { cmdEmp_Click(); }); });
    connect(cmbClassification, qOverload<int>(&QComboBox::activated), this,
            [this] { guarded([this] { cmbClassification_Click(); }); });
    connect(lvwAccess, &QTreeWidget::itemClicked, this, [this] { lvwAccess_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(optCheck[size_t(i)], &QRadioButton::clicked, this, [this, i] { optCheck_Click(i); });
    return page;
}

QWidget* frmUserSettings::buildSystemPage() {
    auto* page = named(new QWidget, QStringLiteral("tabSystem"));

    txtAdminPass = named(new QLineEdit, QStringLiteral("txtAdminPass"));
    txtAdminPass->setEchoMode(QLineEdit::Password);
    txtAdminPass->setToolTip(kAdminTip);
    txtAdminPass->installEventFilter(this);
    installFocusColours(txtAdminPass);

    fraProgSetting = named(new QGroupBox, QStringLiteral("fraProgSetting"));
    tabProgSetting = named(new QTabWidget, QStringLiteral("tabProgSetting"));

    // "Main": the switches.
    lvwPrgrmFeat = tickList(QStringLiteral("lvwPrgrmFeat"), this);
    auto* mainPage = named(new QWidget, QStringLiteral("tabMain"));
    (new QVBoxLayout(mainPage))->addWidget(lvwPrgrmFeat);

    // "Other": the tag format and the account codes.
    auto* otherPage = named(new QWidget, QStringLiteral("tabOther"));
    auto* tagTitle = named(new QLabel(QStringLiteral("Property Tag Setting")), QStringLiteral("lblPropTag"));
    QFont titleFont = tagTitle->font();
    titleFont.setBold(true);
    tagTitle->setFont(titleFont);
    auto* format = named(new QGroupBox(QStringLiteral("Format")), QStringLiteral("fraFormat"));
    auto* slotRow = new QHBoxLayout(format);
    for (int i = 0; i < int(txtFields.size()); ++i) {
        QLineEdit* slot = named(new QLineEdit, QStringLiteral("txtFields_%1").arg(i));
        slot->setMaximumWidth(60);
        slot->setToolTip(kSlotTip);
        slot->installEventFilter(this);
        txtFields[size_t(i)] = slot;
        slotRow->addWidget(slot);
    }
    slotRow->addStretch();
    grdAcctCodeSetting = named(new QTableWidget(0, 5), QStringLiteral("grdAcctCodeSetting"));
    grdAcctCodeSetting->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Account Code"), QStringLiteral("Account Name"), QStringLiteral("Property Series"),
         QStringLiteral("Salvage Value")});
    grdAcctCodeSetting->verticalHeader()->hide();
    grdAcctCodeSetting->setItemDelegate(new AccountCellDelegate(grdAcctCodeSetting));
    grdAcctCodeSetting->setWordWrap(false);
    grdAcctCodeSetting->horizontalHeader()->setMinimumSectionSize(1);
    grdAcctCodeSetting->horizontalHeader()->setStretchLastSection(true);
    // The widths in twips, each at least as wide as its title.
    const double tpp = twipsPerPixel(this);
    const int widths[] = {10, 500, 1800, 1300, 1300};
    const QFontMetrics metrics(grdAcctCodeSetting->horizontalHeader()->font());
    for (int c = 0; c < 5; ++c) {
        const QString title = grdAcctCodeSetting->horizontalHeaderItem(c)->text();
        const int titleWidth = title.isEmpty() ? 0 : metrics.horizontalAdvance(title) + 16;
        grdAcctCodeSetting->setColumnWidth(c, std::max({1, int(widths[c] / tpp), titleWidth}));
    }
    auto* otherLayout = new QVBoxLayout(otherPage);
    otherLayout->addWidget(tagTitle);
    otherLayout->addWidget(format);
    otherLayout->addWidget(grdAcctCodeSetting, 1);

    // "Sequences": the document series.
    auto* seriesPage = named(new QWidget, QStringLiteral("tabSequences"));
    txtPR = named(new QLineEdit, QStringLiteral("txtPR"));
    txtPO = named(new QLineEdit, QStringLiteral("txtPO"));
    txtRR = named(new QLineEdit, QStringLiteral("txtRR"));
    txtJO = named(new QLineEdit, QStringLiteral("txtJO"));
    auto* seriesGrid = new QGridLayout(seriesPage);
    const std::pair<const char*, QLineEdit*> seriesRows[] = {
        {"Purchase Request :", txtPR}, {"Purchase Order :", txtPO}, {"Receiving :", txtRR}, {"Job Order :", txtJO}};
    int row = 0;
    for (const auto& [label, box] : seriesRows) {
        box->setMaximumWidth(160);
        box->installEventFilter(this);
        installFocusColours(box);
        seriesGrid->addWidget(new QLabel(QString::fromLatin1(label)), row, 0);
        seriesGrid->addWidget(box, row, 1);
        ++row;
    }
    seriesGrid->setRowStretch(row, 1);
    seriesGrid->setColumnStretch(2, 1);

    tabProgSetting->addTab(mainPage, QStringLiteral("Main"));
    tabProgSetting->addTab(otherPage, QStringLiteral("Other"));
    tabProgSetting->addTab(seriesPage, QStringLiteral("Sequences"));

    cmdChangePass = named(new QPushButton(QStringLiteral("Change Password")), QStringLiteral("cmdChangePass"));
    connect(cmdChangePass, &QPushButton::clicked, this, [this] { guarded([this] { cmdChangePass_Click(); }); });
    auto* frameLayout = new QVBoxLayout(fraProgSetting);
    frameLayout->addWidget(tabProgSetting);
    auto* passRow = new QHBoxLayout;
    passRow->addStretch();
    passRow->addWidget(cmdChangePass);
    frameLayout->addLayout(passRow);

    auto* layout = new QVBoxLayout(page);
    auto* passLine = new QHBoxLayout;
    passLine->addWidget(txtAdminPass);
    passLine->addStretch();
    layout->addLayout(passLine);
    layout->addWidget(fraProgSetting, 1);
    return page;
}

// ---- Loading ---------------------------------------------------------------------

void frmUserSettings::Form_Load() {
    try {
        loadSwitchList();
        LoadAccessTypes();
        LoadAccountSeries();
        LoadSequences();
        LoadPropTagFormat();
        LoadClassifications();
    } catch (const std::exception& e) {
        ui::critical(errorText(e));
    }
    cmbClassification->setEnabled(false);
    lvwAccess->setEnabled(false);
    fraProgSetting->hide();
    fraProgSetting->setEnabled(false);
    cmdSave->setEnabled(false);
    optCheck[0]->setEnabled(false);
    optCheck[1]->setEnabled(false);
}

void frmUserSettings::loadSwitchList() {
    lvwPrgrmFeat->clear();
    for (const system_settings::ProgramSwitch& sw : system_settings::loadSwitches())
        tickEntry(lvwPrgrmFeat, sw.name, sw.id, sw.on);
}

void frmUserSettings::LoadClassifications() {
    cmbClassification->clear();
    const QVector<user_rights::RightClass> classes = user_rights::loadClassifications();
    if (classes.isEmpty()) {
        // Stands for no class: it carries no code.
        cmbClassification->addItem(user_rights::kNoClasses);
    } else {
        for (const user_rights::RightClass& c : classes) cmbClassification->addItem(c.name, c.code);
    }
    cmbClassification->setCurrentIndex(-1);
}

QString frmUserSettings::chosenClassCode() const {
    return cmbClassification->currentIndex() < 0 ? QString() : cmbClassification->currentData().toString();
}

void frmUserSettings::LoadAccessTypes() {
    lvwAccess->clear();
    const int chosen = cmbClassification->currentIndex();
    if (chosen >= 0 && !cmbClassification->itemData(chosen).isValid()) return;   // no class at all
    for (const user_rights::RightType& type : user_rights::loadAccessTypes(chosenClassCode()))
        tickEntry(lvwAccess, type.description, type.accessId, false);
}

void frmUserSettings::LoadUserAccess() {
    // Nothing of the user shown before stays ticked.
    tickAll(false);
    const QString id = txtUserID->text().trimmed();
    if (id.isEmpty()) return;
    const QHash<QString, bool> granted = user_rights::loadUserAccess(id, chosenClassCode());
    for (int i = 0; i < lvwAccess->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvwAccess->topLevelItem(i);
        const QString accessId = item->data(0, Qt::UserRole).toString();
        if (granted.contains(accessId)) item->setCheckState(0, granted.value(accessId) ? Qt::Checked : Qt::Unchecked);
    }
}

void frmUserSettings::tickAll(bool ticked) {
    for (int i = 0; i < lvwAccess->topLevelItemCount(); ++i)
        lvwAccess->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void frmUserSettings::LoadAccountSeries() {
    grdAcctCodeSetting->setRowCount(0);
    const QVector<system_settings::AccountSeries> accounts = system_settings::loadAccountSeries();
    grdAcctCodeSetting->setRowCount(int(accounts.size()));
    for (int r = 0; r < int(accounts.size()); ++r) {
        const system_settings::AccountSeries& a = accounts[r];
        const QString cells[] = {QString(), a.code, a.name, a.propertySeries, a.salvageValue};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (c == kColSeries || c == kColSalvage) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            grdAcctCodeSetting->setItem(r, c, item);
        }
        // The series as read: an unchanged cell leaves the stored counter.
        grdAcctCodeSetting->item(r, kColSeries)->setData(Qt::UserRole, a.loadedSeries);
    }
}

void frmUserSettings::LoadSequences() {
    m_series = system_settings::loadSequences();
    QLineEdit* boxes[] = {txtPR, txtPO, txtRR, txtJO};
    for (int i = 0; i < int(m_series.size()) && i < 4; ++i)
        if (!m_series[i].floor.isEmpty()) boxes[i]->setText(m_series[i].floor);
}

void frmUserSettings::LoadPropTagFormat() {
    const system_settings::TagSlots parts = system_settings::loadPropTagFormat();
    for (size_t i = 0; i < parts.size(); ++i)
        if (!parts[i].isEmpty()) txtFields[i]->setText(parts[i]);
}

// ---- "User" page -----------------------------------------------------------------

void frmUserSettings::showUser(const QString& id, const QString& name) {
    txtUserID->setText(id);
    txtUser->setText(name);
    m_shownUser = id.trimmed();
    LoadUserAccess();
    lvwAccess->setEnabled(true);
    cmbClassification->setEnabled(true);
    cmdSave->setEnabled(true);
    optCheck[0]->setEnabled(true);
    optCheck[1]->setEnabled(true);
}

// The user pick list is not there yet: the "..." button and Enter look the
// typed id up directly; an id that names no user counts as no choice.
void frmUserSettings::cmdEmp_Click() {
    clsAssetManager lookUp;
    if (lookUp.SearchPassUser(txtUserID->text().trimmed())) {
        showUser(lookUp.Code, lookUp.Description.toUpper());
        return;
    }
    m_shownUser.clear();
    txtUserID->clear();
    txtUser->clear();
    tickAll(false);
    lvwAccess->setEnabled(false);
    optCheck[0]->setEnabled(false);
    optCheck[1]->setEnabled(false);
}

void frmUserSettings::txtUserID_LostFocus() {
    const QString id = txtUserID->text().trimmed();
    if (id.isEmpty() || id == m_shownUser) return;   // that user's rights are shown already
    clsAssetManager lookUp;
    if (lookUp.SearchPassUser(id)) {
        showUser(lookUp.Code, lookUp.Description.toUpper());
        return;
    }
    // Not a user: nothing of the user shown before stays on the page.
    m_shownUser.clear();
    txtUser->clear();
    tickAll(false);
    lvwAccess->setEnabled(false);
    cmbClassification->setEnabled(false);
}

void frmUserSettings::cmbClassification_Click() {
    LoadAccessTypes();
    LoadUserAccess();
}

void frmUserSettings::optCheck_Click(int index) { tickAll(index == 0); }

void frmUserSettings::lvwAccess_Click() {
    lvwAccess->setEnabled(!txtUserID->text().isEmpty() && !txtUser->text().isEmpty());
}

void frmUserSettings::ClearUser() {
    m_shownUser.clear();
    txtUserID->clear();
    txtUser->clear();
    tickAll(false);
    lvwAccess->setEnabled(false);
    txtUserID->setEnabled(true);
    cmbClassification->setEnabled(false);
    lvwAccess->clear();
}

void frmUserSettings::SaveUserAccess() {
    const QString id = txtUserID->text().trimmed();
    if (id.isEmpty()) {
        ui::information(kBlankUser, kCaption);
        return;
    }
    if (!user_rights::userExists(id)) {
        ui::information(unknownUserText(id), kCaption);
        return;
    }
    // The ticks shown must be this user's.
    if (txtUser->text().trimmed().isEmpty() || id != m_shownUser) {
        ui::information(kBlankUser, kCaption);
        return;
    }

    QVector<QPair<QString, bool>> rights;
    for (int i = 0; i < lvwAccess->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvwAccess->topLevelItem(i);
        rights.append({item->data(0, Qt::UserRole).toString(), item->checkState(0) == Qt::Checked});
    }
    try {
        if (user_rights::saveUserAccess(id, rights) == user_rights::SaveResult::UnknownUser) {
            ui::information(unknownUserText(id), kCaption);
            return;
        }
    } catch (const std::exception& e) {
        ui::critical(errorText(e), kCaption);
        return;
    }
    ui::information(kRightsSet, kCaption);
    if (mdiFixedAsset* main = mdiFixedAsset::instance()) main->setPubUser(id);
    ClearUser();
}

// ---- "System" page ---------------------------------------------------------------

void frmUserSettings::enterSystemPage() {
    m_unlocked = false;
    fraProgSetting->hide();
    fraProgSetting->setEnabled(false);
    txtAdminPass->show();
    txtAdminPass->clear();
    txtAdminPass->setToolTip(kAdminTip);
    txtAdminPass->setFocus();
    LoadAccountSeries();
    cmdSave->setEnabled(true);
    // A new installation has no administrator's code yet: the user, already
    // checked for the right to be here, sets it first.
    if (!system_settings::hasAdminPassword() && askFirstAdminPassword()) {
        m_unlocked = true;
        fraProgSetting->show();
        fraProgSetting->setEnabled(true);
        txtAdminPass->hide();
    }
}

bool frmUserSettings::askFirstAdminPassword() {
    bool ok = false;
    const QString code = ui::inputBox(kFirstCodePrompt, kCaption, {}, &ok, true, this);
    if (!ok) return false;
    if (code.isEmpty()) {
        ui::information(kBlankCode, kCaption);
        return false;
    }
    const QString again = ui::inputBox(kRepeatCodePrompt, kCaption, {}, &ok, true, this);
    if (!ok) return false;
    if (again != code) {
        ui::information(kCodesDiffer, kCaption);
        return false;
    }
    if (!system_settings::setFirstAdminPassword(code, runtime().gEmployeeCode)) {
        ui::information(kCodeAlreadySet, kCaption);
        return false;
    }
    ui::information(kCodeSet, kCaption);
    return true;
}

void frmUserSettings::txtAdminPass_Enter() {
    if (!system_settings::hasAdminPassword()) {
        if (!askFirstAdminPassword()) return;
    } else if (!system_settings::adminPasswordMatches(txtAdminPass->text())) {
        return;   // stays locked, without a message
    }
    txtAdminPass->clear();
    m_unlocked = true;
    fraProgSetting->show();
    fraProgSetting->setEnabled(true);
    txtAdminPass->hide();
}

void frmUserSettings::cmdChangePass_Click() {
    if (!m_unlocked) return;
    bool ok = false;
    const QString code = ui::inputBox(kNewCodePrompt, kCaption, {}, &ok, true, this);
    if (!ok) return;
    if (code.isEmpty()) {
        ui::information(kBlankCode, kCaption);
        return;
    }
    const QString again = ui::inputBox(kRepeatCodePrompt, kCaption, {}, &ok, true, this);
    if (!ok) return;
    if (again != code) {
        ui::information(kCodesDiffer, kCaption);
        return;
    }
    system_settings::changeAdminPassword(code, runtime().gEmployeeCode);
    ui::information(kCodeChanged, kCaption);
}

// The list of tag parts is not there yet: Enter takes the part ID typed in the
// slot when there is such a part, and leaves the slot empty otherwise.
void frmUserSettings::txtFields_Enter(int index) {
    QLineEdit* slot = txtFields[size_t(index)];
    if (index > 0 && txtFields[size_t(index - 1)]->text().isEmpty()) {
        slot->clear();
        txtFields[size_t(index - 1)]->setFocus();
        return;
    }
    const QString typed = slot->text().trimmed();
    slot->clear();
    if (!system_settings::tagPartExists(typed)) return;
    slot->setText(typed);
    for (int other = 0; other < int(txtFields.size()); ++other) {
        if (other == index) continue;
        if (txtFields[size_t(other)]->text().trimmed() == typed) {
            ui::information(kSameField);
            slot->clear();
            return;
        }
    }
}

void frmUserSettings::SaveSystemSettings() {
    using namespace system_settings;
    SaveRequest request;
    for (int i = 0; i < lvwPrgrmFeat->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvwPrgrmFeat->topLevelItem(i);
        request.switches.append(
            {item->data(0, Qt::UserRole).toString(), item->text(0), item->checkState(0) == Qt::Checked});
    }
    for (size_t i = 0; i < txtFields.size(); ++i) request.tagSlots[i] = txtFields[i]->text();
    for (int r = 0; r < grdAcctCodeSetting->rowCount(); ++r) {
        auto cell = [&](int c) {
            const QTableWidgetItem* item = grdAcctCodeSetting->item(r, c);
            return item ? item->text() : QString();
        };
        const QTableWidgetItem* series = grdAcctCodeSetting->item(r, kColSeries);
        request.accounts.append({cell(kColCode), cell(kColName), cell(kColSeries), cell(kColSalvage),
                                 series ? series->data(Qt::UserRole).toString() : QString()});
    }
    request.series = m_series;
    const QLineEdit* boxes[] = {txtPR, txtPO, txtRR, txtJO};
    for (int i = 0; i < int(request.series.size()) && i < 4; ++i) request.series[i].typed = boxes[i]->text();

    const SaveResult result = save(request);
    switch (result.outcome) {
    case SaveOutcome::Saved:
        // What was written is now what the grid holds as read.
        for (int r = 0; r < grdAcctCodeSetting->rowCount(); ++r)
            if (QTableWidgetItem* series = grdAcctCodeSetting->item(r, kColSeries))
                series->setData(Qt::UserRole, series->text());
        // Likewise the document series: the value saved is the new floor, so
        // a later save that leaves the boxes alone writes them no more.
        for (int i = 0; i < int(m_series.size()); ++i)
            if (!m_series[i].floor.trimmed().isEmpty()) m_series[i].floor = request.series[i].typed.trimmed();
        ui::information(kSettingsUpdated);
        break;
    case SaveOutcome::SeriesNotANumber:
        ui::information(kSeriesNotANumber);
        break;
    case SaveOutcome::SeriesBelowFloor:
        ui::information(kSeriesBelowFloor);
        break;
    case SaveOutcome::SeriesFailed:
        ui::critical(kSeriesProblem + result.error);
        break;
    case SaveOutcome::Failed:
        ui::critical(result.error);
        break;
    }
}

// ---- Both pages ------------------------------------------------------------------

void frmUserSettings::cmdSave_Click() {
    if (TabSetting->currentIndex() == kUserPage) {
        guarded([this] { SaveUserAccess(); });
        guarded([this] { LoadAccessTypes(); });
    } else {
        guarded([this] { SaveSystemSettings(); });
    }
    refreshMainWindow();
}

// The main window takes over the program settings and the signed-in user's
// rights at once. From the requests-only window there is no main window.
void frmUserSettings::refreshMainWindow() {
    mdiFixedAsset* main = mdiFixedAsset::instance();
    if (!main) return;
    guarded([main] {
        main->ProgramSetting();
        main->SetUserAccess();
    });
}

void frmUserSettings::TabSetting_Click(int index) {
    if (index == kSystemPage) {
        guarded([this] { enterSystemPage(); });
    } else {
        ClearUser();
        cmdSave->setEnabled(true);
        guarded([this] {
            LoadAccessTypes();
            LoadClassifications();
        });
    }
}

bool frmUserSettings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtUserID) {
        if (isEnterKey(event)) {
            guarded([this] { cmdEmp_Click(); });
            return true;
        }
        if (event->type() == QEvent::FocusOut) guarded([this] { txtUserID_LostFocus(); });
        return false;
    }

    if (watched == txtAdminPass) {
        if (isEnterKey(event)) {
            guarded([this] { txtAdminPass_Enter(); });
            return true;
        }
        if (event->type() == QEvent::FocusIn) {
            txtAdminPass->setToolTip(kAdminTip);
        } else if (event->type() == QEvent::KeyPress) {
            // A letter whose case disagrees with Shift tells that Caps Lock is on.
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            if (text.size() == 1 && text[0].isLetter()) {
                const bool shift = key->modifiers() & Qt::ShiftModifier;
                txtAdminPass->setToolTip(text[0].isUpper() != shift ? kCapsLockTip : kAdminTip);
            }
        }
        return false;
    }

    for (int i = 0; i < int(txtFields.size()); ++i) {
        if (watched != txtFields[size_t(i)]) continue;
        if (event->type() == QEvent::FocusIn) txtFields[size_t(i)]->setToolTip(kSlotTip);
        if (isEnterKey(event)) {
            guarded([this, i] { txtFields_Enter(i); });
            return true;
        }
        return false;
    }

    // The series boxes take digits and Backspace ("Receiving :" also one
    // decimal point); Enter in "Receiving :" moves on.
    if (watched == txtPR || watched == txtPO || watched == txtRR || watched == txtJO) {
        if (event->type() != QEvent::KeyPress) return false;
        auto* box = static_cast<QLineEdit*>(watched);
        if (isEnterKey(event)) {
            if (box == txtRR) {
                moveFocusOn(box);
                return true;
            }
            return false;
        }
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.isEmpty() || !text[0].isPrint()) return false;   // Backspace, arrows, Delete, Tab
        if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')) return false;
        if (box == txtRR && text == QLatin1String(".") && !box->text().contains(QLatin1Char('.'))) return false;
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace fa
