/*
 * Builds and runs the "System" page: a box for the administrator's code guarding a frame with
 * three inner tabs, holding the switches, the tag format with the account codes, and the document
 * series. The loaders fill the widgets and also keep the values as read: each switch's loaded
 * state in kLoadedRole, m_accountsAsRead, m_loadedTagSlots and the floors in m_series.
 * SaveSystemSettings sends both the typed and the read values to system_settings::save, and after
 * a successful save the as-read copies take the saved values. Unlocking fills m_unlockedWith,
 * either through setting the first code or by matching the typed code; saving and changing the
 * code both require it.
 */
#include "masters/frmUserSettings.h"
#include "masters/frmUserSettings_p.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/EntryBehaviour.h"
#include "core/RuntimeState.h"
#include "core/mod_Global.h"
#include "services/clsAssetManager.h"

namespace fa {

using namespace user_settings_detail;


QWidget* frmUserSettings::buildSystemPage() {
    auto* page = named(new QWidget, QStringLiteral("tabSystem"));

    txtAdminPass = named(new QLineEdit, QStringLiteral("txtAdminPass"));
    txtAdminPass->setEchoMode(QLineEdit::Password);
    txtAdminPass->setToolTip(kAdminTip);
    // The filter gives this box its Enter action and the Caps Lock tip.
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
        // Enter in each slot is routed through the event filter to txtFields_Enter with that
        // slot's index.
        slot->installEventFilter(this);
        txtFields[size_t(i)] = slot;
        slotRow->addWidget(slot);
    }
    slotRow->addStretch();
    // The account codes: only the tag series (digits) and the salvage value
    // (digits and one point) are typed into.
    grdAcctCodeSetting = named(new ui::EntryGrid, QStringLiteral("grdAcctCodeSetting"));
    grdAcctCodeSetting->setFormatString(QStringLiteral("|Account Code|Account Name|Property Series|Salvage Value"));
    // Only the series and salvage columns are unlocked here, each limited to the characters listed
    // just below.
    grdAcctCodeSetting->SetColumnLock(kColSeries, false);
    grdAcctCodeSetting->SetColumnLock(kColSalvage, false);
    grdAcctCodeSetting->setColumnCharacters(kColSeries, QStringLiteral("0123456789"));
    grdAcctCodeSetting->setColumnCharacters(kColSalvage, QStringLiteral("0123456789."), true);
    grdAcctCodeSetting->horizontalHeader()->setStretchLastSection(true);
    // The widths in twips, each at least as wide as its title.
    const double tpp = twipsPerPixel(this);
    const int widths[] = {10, 500, 1800, 1300, 1300};
    const QFontMetrics metrics(grdAcctCodeSetting->horizontalHeader()->font());
    for (int c = 0; c < 5; ++c) {
        const QString title = grdAcctCodeSetting->CellText(0, c);
        const int titleWidth = title.isEmpty() ? 0 : metrics.horizontalAdvance(title) + 16;
        grdAcctCodeSetting->setColWidth(c, std::max(widths[c], int(titleWidth * tpp)));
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
    QLineEdit* const seriesBoxes[] = {txtPR, txtPO, txtRR, txtJO};
    int row = 0;
    for (QLineEdit* box : seriesBoxes) {
        box->setMaximumWidth(160);
        box->installEventFilter(this);
        installFocusColours(box);
        // The labels are indexed by row, so the box order PR, PO, RR, JO must match kSeriesLabels
        // and the order of m_series that LoadSequences and SaveSystemSettings rely on.
        seriesGrid->addWidget(new QLabel(system_settings::kSeriesLabels[row] + QStringLiteral(" :")), row, 0);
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

void frmUserSettings::loadSwitchList() {
    lvwPrgrmFeat->clear();
    // The loaded state kept in kLoadedRole lets a later save tell which switches were changed.
    for (const system_settings::ProgramSwitch& sw : system_settings::loadSwitches())
        tickEntry(lvwPrgrmFeat, sw.name, sw.id, sw.on)->setData(0, kLoadedRole, sw.loadedOn);
}

void frmUserSettings::LoadAccountSeries() {
    const QVector<system_settings::AccountSeries> accounts = system_settings::loadAccountSeries();
    // Shrinking to the header row first drops the old rows, so grid row r always pairs with
    // accounts[r-1] and m_accountsAsRead[r-1].
    grdAcctCodeSetting->setRows(1);
    grdAcctCodeSetting->setRows(int(accounts.size()) + 1);
    m_accountsAsRead.clear();
    for (int i = 0; i < int(accounts.size()); ++i) {
        const system_settings::AccountSeries& a = accounts[i];
        const QString cells[] = {QString(), a.code, a.name, a.propertySeries, a.salvageValue};
        for (int c = 0; c < 5; ++c) grdAcctCodeSetting->setCellText(i + 1, c, cells[c]);
        // The series as read: an unchanged cell leaves the stored counter.
        m_accountsAsRead.append({a.loadedSeries, a.loadedSalvage});
    }
}

void frmUserSettings::LoadSequences() {
    m_series = system_settings::loadSequences();
    QLineEdit* boxes[] = {txtPR, txtPO, txtRR, txtJO};
    // A box is filled only where its floor is non-empty, so an empty floor leaves whatever text
    // the box already held.
    for (int i = 0; i < int(m_series.size()) && i < 4; ++i)
        if (!m_series[i].floor.isEmpty()) boxes[i]->setText(m_series[i].floor);
}

void frmUserSettings::LoadPropTagFormat() {
    const system_settings::TagSlots parts = system_settings::loadPropTagFormat();
    m_loadedTagSlots = parts;
    // Empty parts leave their slot untouched, while m_loadedTagSlots keeps all of the parts, empty
    // ones included.
    for (size_t i = 0; i < parts.size(); ++i)
        if (!parts[i].isEmpty()) txtFields[i]->setText(parts[i]);
}

// ---- "System" page ---------------------------------------------------------------

void frmUserSettings::enterSystemPage() {
    // The page is locked before anything else, so a failure later in this method still leaves it
    // locked.
    m_unlockedWith.clear();
    fraProgSetting->hide();
    fraProgSetting->setEnabled(false);
    txtAdminPass->show();
    txtAdminPass->clear();
    txtAdminPass->setToolTip(kAdminTip);
    txtAdminPass->setFocus();
    // The account grid is reloaded on each entry, discarding any unsaved edits made in it.
    LoadAccountSeries();
    // Save is enabled even while the page is locked; SaveSystemSettings then only shows a message.
    cmdSave->setEnabled(true);
    // A new installation has no administrator's code yet: an administrator
    // sets it first; anyone else is told so and the page stays locked.
    if (!system_settings::hasAdminPassword() && askFirstAdminPassword()) {
        fraProgSetting->show();
        fraProgSetting->setEnabled(true);
        txtAdminPass->hide();
    }
}

bool frmUserSettings::askFirstAdminPassword() {
    // The administrator check is made against the signed-in employee.
    const QString employee = runtime().gEmployeeCode;
    if (!system_settings::isAdministrator(employee)) {
        ui::information(kAdministratorSetsFirstCode, kCaption);
        return false;
    }
    bool ok = false;
    const QString code = ui::inputBox(kFirstCodePrompt, kCaption, {}, &ok, true, this);
    // Cancelling either prompt returns false without a message.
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
    // The store checks again and can refuse the code, when one is already set or when the employee
    // is not an administrator; on Set the page counts as unlocked.
    switch (system_settings::setFirstAdminPasswordAs(code, employee, &m_unlockedWith)) {
    case system_settings::FirstCode::Set:
        break;
    case system_settings::FirstCode::AlreadySet:
        ui::information(kCodeAlreadySet, kCaption);
        return false;
    case system_settings::FirstCode::NotAdministrator:
        ui::information(kAdministratorSetsFirstCode, kCaption);
        return false;
    }
    ui::information(kCodeSet, kCaption);
    return true;
}

void frmUserSettings::txtAdminPass_Enter() {
    // With no stored code yet, Enter starts setting the first code instead of checking the typed
    // text.
    if (!system_settings::hasAdminPassword()) {
        if (!askFirstAdminPassword()) return;
    } else {
        // The result is empty unless the typed code matches the stored one.
        m_unlockedWith = system_settings::adminCodeUnlockedBy(txtAdminPass->text());
        if (m_unlockedWith.isEmpty()) return;   // stays locked, without a message
    }
    // The typed code is cleared and its box hidden before the frame is shown.
    txtAdminPass->clear();
    fraProgSetting->show();
    fraProgSetting->setEnabled(true);
    txtAdminPass->hide();
}

void frmUserSettings::cmdChangePass_Click() {
    // On a locked page the button does nothing.
    if (!systemUnlocked()) return;
    // Whoever may open the page uses it once unlocked; the code itself is the
    // administrator's (checked again when it is stored).
    if (!system_settings::isAdministrator(runtime().gEmployeeCode)) {
        ui::information(kAdministratorChangesCode, kCaption);
        return;
    }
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
    // The page's code goes to the new one; where another administrator
    // changed it since the page was unlocked, or the user is no longer an
    // administrator, nothing is stored.
    switch (system_settings::changeAdminPassword(code, runtime().gEmployeeCode, m_unlockedWith)) {
    case system_settings::CodeChange::Changed:
        ui::information(kCodeChanged, kCaption);
        break;
    case system_settings::CodeChange::ChangedMeanwhile:
        ui::information(kCodeChangedMeanwhile, kCaption);
        break;
    case system_settings::CodeChange::NotAdministrator:
        ui::information(kAdministratorChangesCode, kCaption);
        break;
    }
}

// Enter in a tag-format slot picks a part of the tag template from the list;
// a slot after an empty one sends the focus back, a part used twice is refused.
void frmUserSettings::txtFields_Enter(int index) {
    QLineEdit* slot = txtFields[size_t(index)];
    // For example, Enter in slot 2 while slot 1 is empty clears slot 2 and moves the focus to slot
    // 1.
    if (index > 0 && txtFields[size_t(index - 1)]->text().isEmpty()) {
        slot->clear();
        txtFields[size_t(index - 1)]->setFocus();
        return;
    }
    // The slot is cleared before the search, so a cancelled search leaves it empty and the
    // duplicate check below never meets its old value.
    slot->clear();
    clsAssetManager parts;
    // Only the result "True" counts as a part chosen; any other result leaves the slot empty.
    if (parts.searchPropertyTagFormats(QString()) != QLatin1String("True")) return;
    slot->setText(parts.Code);
    const QString chosen = parts.Code.trimmed();
    // The trimmed texts of all the other slots are compared, so the same part in slot 0 and slot 3
    // is refused and slot 3 is cleared.
    for (int other = 0; other < int(txtFields.size()); ++other) {
        if (other == index) continue;
        if (txtFields[size_t(other)]->text().trimmed() == chosen) {
            ui::information(kSameField);
            slot->clear();
            return;
        }
    }
}

void frmUserSettings::SaveSystemSettings() {
    using namespace system_settings;
    // Until the administrator's code is given the page shows nothing to save.
    if (!systemUnlocked()) {
        ui::information(kSystemLocked, kCaption);
        return;
    }
    SaveRequest request;
    for (int i = 0; i < lvwPrgrmFeat->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvwPrgrmFeat->topLevelItem(i);
        // Each switch is sent with its id, its name, its current tick and its tick as loaded.
        request.switches.append(
            {item->data(0, Qt::UserRole).toString(), item->text(0), item->checkState(0) == Qt::Checked,
             item->data(0, kLoadedRole).toBool()});
    }
    for (size_t i = 0; i < txtFields.size(); ++i) request.tagSlots[i] = txtFields[i]->text();
    request.loadedTagSlots = m_loadedTagSlots;
    for (int r = 1; r < grdAcctCodeSetting->Rows(); ++r) {
        auto cell = [&](int c) { return grdAcctCodeSetting->CellText(r, c); };
        // Rows beyond those that were read get empty as-read values.
        const bool read = r - 1 < m_accountsAsRead.size();
        request.accounts.append({cell(kColCode), cell(kColName), cell(kColSeries), cell(kColSalvage),
                                 read ? m_accountsAsRead[r - 1].first : QString(),
                                 read ? m_accountsAsRead[r - 1].second : QString()});
    }
    request.series = m_series;
    const QLineEdit* boxes[] = {txtPR, txtPO, txtRR, txtJO};
    // The typed values pair with m_series by index, for at most the four boxes.
    for (int i = 0; i < int(request.series.size()) && i < 4; ++i) request.series[i].typed = boxes[i]->text();

    // Only Saved updates the as-read copies; every other outcome leaves the state as it was, so
    // the user can correct the values and save again.
    const SaveResult result = save(request);
    switch (result.outcome) {
    case SaveOutcome::Saved:
        // What was written is now what the grid holds as read.
        for (int r = 1; r < grdAcctCodeSetting->Rows() && r - 1 < m_accountsAsRead.size(); ++r)
            m_accountsAsRead[r - 1] = {grdAcctCodeSetting->CellText(r, kColSeries),
                                       grdAcctCodeSetting->CellText(r, kColSalvage)};
        for (int i = 0; i < lvwPrgrmFeat->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = lvwPrgrmFeat->topLevelItem(i);
            // Each switch's loaded flag becomes its current tick, so the next save sees it as
            // unchanged.
            item->setData(0, kLoadedRole, item->checkState(0) == Qt::Checked);
        }
        m_loadedTagSlots = request.tagSlots;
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
    case SaveOutcome::Refused:
        ui::information(result.error);
        break;
    case SaveOutcome::SeriesFailed:
        ui::critical(kSeriesProblem + result.error);
        break;
    case SaveOutcome::Failed:
        ui::critical(result.error);
        break;
    }
}

}  // namespace fa
