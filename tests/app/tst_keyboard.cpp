// A clerk's day with the keyboard: Enter, shortcuts, mnemonics and Escape,
// pressed as real key events (offscreen and on a desktop), in the windows as the
// program opens them (document windows of the main window, windows of their
// own, modal windows).
#include <memory>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <optional>

#include "GridDriver.h"
#include "ShownWidget.h"
#include "TestDatabase.h"
#include "acknowledgement/frmAssetImageViewer.h"
#include "acknowledgement/frmAssetManagerLookUp.h"
#include "acknowledgement/frmIARAcknowledgement.h"
#include "app/mdiFixedAsset.h"
#include "core/Decimal.h"
#include "core/RuntimeState.h"
#include "core/WindowOpener.h"
#include "core/WindowRegistry.h"
#include "maintenance/frmGatePass.h"
#include "maintenance/frmGatePassDetails.h"
#include "masters/frmBuildItem.h"
#include "masters/frmBuildUOM.h"
#include "masters/SystemSettings.h"
#include "masters/frmBuildDepartment.h"
#include "masters/frmBuildSupplier.h"
#include "masters/frmDBManager.h"
#include "masters/frmUserSettings.h"
#include "orders/frmPODetail.h"
#include "orders/frmPOHeader.h"
#include "platform/login/frmLogin.h"
#include "platform/login/frmSignInAccounts.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/frmReportViewer.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "receiving/frmCAHeader.h"
#include "receiving/frmPOList.h"
#include "receiving/frmcadetail.h"
#include "register/frmAssetStatus.h"
#include "reports/frmDateEntry.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDepartment.h"
#include "reports/frmSelectPeriod.h"
#include "requests/frmRIVDetail.h"
#include "requests/frmRIVHeader.h"
#include "requests/frmRequest.h"
#include "requests/frmStockTransReqDetail.h"
#include "services/ctlGrid.h"
#include "services/frmCodeLookUp.h"
#include "services/frmSearch_One.h"
#include "services/frmSelectItems.h"
#include "stock/frmAssetMatrialsCountsheet.h"
#include "stock/frmRetDetail.h"
#include "stock/frmRetHeader.h"
#include "stock/frmWDDetail.h"

using namespace fa;
using fa::ui::UiScript;

namespace {

const QString kUser = QStringLiteral("1007");

void useDatabase(TestDatabase& t) {
    RuntimeState& rt = runtime();
    rt.gConnection = &t.db();
    rt.gEmployeeCode = kUser;
    rt.gCompanyTitle = QStringLiteral("Larkfield Valley Medical Center");
    rt.gServerDate = QStringLiteral("03/15/24");
}

// The name a failure reports a control by.
QString nameOf(const QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName();
    const QString kind = QString::fromLatin1(w->metaObject()->className());
    return w->parentWidget() ? nameOf(w->parentWidget()) + QLatin1Char('/') + kind : kind;
}

// The fields of a window Enter can be pressed in: entry boxes (not the one
// inside a date, spin or list box), date and spin boxes, list boxes, tick
// boxes, option buttons and text areas.
QList<QPointer<QWidget>> fieldsOf(QWidget& window) {
    QList<QPointer<QWidget>> fields;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool partOfABox =
            qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget());
        if ((qobject_cast<QLineEdit*>(w) && !partOfABox) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
            qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            fields << w;
    }
    return fields;
}

// Makes the window the active one, as a click on it does. (A window's own
// test of being active also holds while a window it owns is active.)
bool makeActive(QWidget& window) {
    window.activateWindow();
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == window.window(); });
}

// Presses the keys where the focus is, as the keyboard does.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    QVERIFY2(target, "no window has the focus");
    QTest::keyClick(target, key, modifiers);
}

QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// The class of the window a modal dialog shows: the dialog's own, or that of
// the window it holds.
QString shownClass(const QDialog& d) {
    if (d.metaObject() != &QDialog::staticMetaObject) return QString::fromLatin1(d.metaObject()->className());
    for (const QObject* child : d.children())
        if (child->isWidgetType()) return QString::fromLatin1(child->metaObject()->className());
    return {};
}

// Queues a modal answer that notes which window opened and closes it.
void noteModal(UiScript& ui, QStringList& opened) {
    ui.onModal([&opened](QDialog& d) {
        opened << shownClass(d);
        d.reject();
    });
}

// Presses Enter in each field of the modal window; notes the fields whose
// Enter closed it.
void pressEnterInEachField(QDialog& d, const QString& name, QStringList& closed, int& pressed) {
    if (!makeActive(d)) {
        closed << name + QStringLiteral(": not active");
        return;
    }
    for (const QPointer<QWidget>& field : fieldsOf(d)) {
        if (!d.isVisible()) break;
        if (!field || !field->isVisible() || !field->isEnabled() || field->focusPolicy() == Qt::NoFocus) continue;
        makeActive(d);
        field->setFocus(Qt::TabFocusReason);
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != &d) continue;
        const QString where = nameOf(target);
        QTest::keyClick(target, Qt::Key_Return);
        ++pressed;
        if (!d.isVisible()) closed << name + QStringLiteral(": Enter in ") + where;
    }
    d.reject();
}

// The main window as the program opens it, for a user with every right.
mdiFixedAsset* openMainWindow() {
    auto* main = new mdiFixedAsset;
    main->show();
    makeActive(*main);
    return main;
}

void chooseMenuItem(mdiFixedAsset& main, const char* item) {
    main.findChild<QAction*>(QString::fromLatin1(item))->trigger();
}

// The entry windows as their lists' New opens them; the order and receiving
// entries with their entry started ("Proceed Entry" on the first type).
frmRIVDetail* newRequisition(mdiFixedAsset& main) {
    chooseMenuItem(main, "mnu_RIV");
    shownWidget<frmRIVHeader>()->button(QStringLiteral("NEW"))->trigger();
    return shownWidget<frmRIVDetail>();
}

// `type`: the entry's first type (1) or another of its list.
template <class Entry>
Entry* proceedEntry(int type = 1) {
    auto* entry = shownWidget<Entry>();
    if (!entry) return nullptr;
    entry->comboTrans->setCurrentIndex(type);
    QTest::mouseClick(entry->cmdPostedRR, Qt::LeftButton);
    return entry;
}

frmPODetail* newOrder(mdiFixedAsset& main, int type = 1) {
    chooseMenuItem(main, "mnu_PO");
    shownWidget<frmPOHeader>()->button(QStringLiteral("NEW"))->trigger();
    return proceedEntry<frmPODetail>(type);
}

frmcadetail* newReceiving(mdiFixedAsset& main) {
    chooseMenuItem(main, "mnu_CA");
    shownWidget<frmCAHeader>()->toolbarButton(QStringLiteral("NEW"))->trigger();
    return proceedEntry<frmcadetail>();
}

// The receiving entry of a job order entered by hand, its entry started (and
// the Start button's own Tab handled, as it is before the clerk's next step).
frmcadetail* newManualReceiving(mdiFixedAsset& main) {
    chooseMenuItem(main, "mnu_CA");
    shownWidget<frmCAHeader>()->toolbarButton(QStringLiteral("NEW"))->trigger();
    auto* entry = shownWidget<frmcadetail>();
    if (!entry) return nullptr;
    entry->comboTrans->setCurrentIndex(1);
    entry->chkIsManual->setChecked(true);
    QTest::mouseClick(entry->cmdPostedRR, Qt::LeftButton);
    QCoreApplication::processEvents();
    return entry;
}

// The user settings, a window of its own over the main window, with the
// system pages opened by the administrator's password and the "Other" page
// (the tag format and the account codes) shown.
frmUserSettings* openAccountCodes(mdiFixedAsset& main) {
    const QString adminCode = QStringLiteral("keeper@assets");
    if (!system_settings::setFirstAdminPassword(adminCode, kUser)) return nullptr;
    auto* w = new frmUserSettings;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setParent(&main, Qt::Window);
    w->show();
    if (!makeActive(*w)) return nullptr;
    w->TabSetting->setCurrentIndex(1);
    w->txtAdminPass->setFocus();
    QTest::keyClicks(w->txtAdminPass, adminCode);
    press(Qt::Key_Return);
    if (!w->systemUnlocked()) return nullptr;
    w->tabProgSetting->setCurrentIndex(1);
    return w;
}

// Closes what a test left open while its database is still there.
void closeEverything() {
    UiScript script;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void init() {
        REQUIRE_TEST_BACKEND();
        m_db = std::make_unique<TestDatabase>();
        m_db->grantRights(kUser, m_db->everyRight());
        useDatabase(*m_db);
    }
    void cleanup() {
        closeEverything();
        resetRuntime();
        m_db.reset();
    }

    // Every window, shown modally (as the menus, the pick lists' Build File
    // and the code look-up's Maintenance show them): Enter in each of its
    // fields does what the window does with it and never closes the window.
    void enterInAFieldNeverClosesAModalWindow() {
        QStringList closed;
        int pressed = 0;
        for (const QString& name : WindowRegistry::names()) {
            UiScript script;
            script.onModal([&](QDialog& d) { pressEnterInEachField(d, name, closed, pressed); });
            openRegisteredModal(name, nullptr);
            closeEverything();
        }
        // The modal windows that their openers make themselves.
        const QList<std::pair<QString, std::function<void()>>> others = {
            {"frmWDDetail", [] { frmWDDetail w; showModal(w, nullptr); }},
            {"frmRetDetail", [] { frmRetDetail w; showModal(w, nullptr); }},
            {"frmIARAcknowledgement", [] { frmIARAcknowledgement w; showModal(w, nullptr); }},
            {"frmSelectDate", [] { frmSelectDate::instance().show(); }},
            {"frmSelectPeriod", [] { frmSelectPeriod::instance().show(); }},
            {"frmSelectDepartment", [] { frmSelectDepartment::instance().show(); }},
            {"frmDateEntry", [] { frmDateEntry::instance().show(); }},
            {"frmAssetImageViewer", [] { frmAssetImageViewer w; showModal(w, nullptr); }},
            {"frmSignInAccounts", [this] { frmSignInAccounts w(m_db->db(), kUser); showModal(w, nullptr); }},
        };
        for (const auto& [name, open] : others) {
            UiScript script;
            script.onModal([&, &name = name](QDialog& d) { pressEnterInEachField(d, name, closed, pressed); });
            open();
            closeEverything();
        }
        QVERIFY(pressed > 150);
        QVERIFY2(closed.isEmpty(), qPrintable(closed.join(QLatin1Char('\n'))));
    }

    // A window's own shortcuts and mnemonics win over the main window's while
    // it is active: Ctrl+N of the receiving list (a window of its own) against
    // "Manual Add Asset"; Alt+R of the requisition and order entries
    // (document windows) against the "&Reports" menu.
    void aWindowsOwnKeysWinOverTheMainWindows() {
        QPointer<mdiFixedAsset> main = openMainWindow();
        QAction* manualAdd = main->findChild<QAction*>(QStringLiteral("addManual"));
        QVERIFY(manualAdd && manualAdd->isEnabled() && manualAdd->isVisible());
        QCOMPARE(manualAdd->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        UiScript ui;

        // The receiving list: Ctrl+N opens the entry window in "ADD", with
        // the list's New off as it is when the list opens.
        chooseMenuItem(*main, "mnu_CA");
        auto* list = shownWidget<frmCAHeader>();
        QVERIFY(list);
        QVERIFY(makeActive(*list));
        QVERIFY(!list->toolbarButton(QStringLiteral("EDIT"))->isEnabled());
        press(Qt::Key_N, Qt::ControlModifier);
        auto* receiving = shownWidget<frmcadetail>();
        QVERIFY2(receiving, "Ctrl+N opened no receiving entry");
        QCOMPARE(receiving->action(), QStringLiteral("ADD"));
        QCOMPARE(ui.unanswered(), 0);   // the acknowledgement window did not open
        receiving->close();
        list->close();
        QVERIFY(makeActive(*main));

        // The requisition entry, a document window: its two Alt+R buttons
        // ("&Remove Item", "&Reset") take the focus in turn; the menu stays shut.
        frmRIVDetail* request = newRequisition(*main);
        QVERIFY(request);
        request->txtItem->setFocus();
        QCOMPARE(focusName(), QStringLiteral("txtItem"));
        QStringList focused;
        for (int i = 0; i < 3; ++i) {
            press(Qt::Key_R, Qt::AltModifier);
            QVERIFY(!QApplication::activePopupWidget());
            QVERIFY(!main->menuBar()->activeAction());
            focused << focusName();
        }
        QCOMPARE(QSet<QString>(focused.begin(), focused.end()),
                 (QSet<QString>{QStringLiteral("cmdRemove"), QStringLiteral("cmdReset")}));
        QCOMPARE(focused.at(0), focused.at(2));
        QCOMPARE(ui.messages().size(), 0);

        // The order entry: its one Alt+R, "&Reset", starts the entry over.
        frmPODetail* order = newOrder(*main);
        QVERIFY(order && order->Frame1->isEnabled());
        order->comboTrans->setFocus();
        press(Qt::Key_R, Qt::AltModifier);
        QVERIFY(!QApplication::activePopupWidget());
        QTRY_VERIFY(!order->Frame1->isEnabled());
        QCOMPARE(order->txtPONum->text(), QStringLiteral("NEW"));
    }

    // Enter on a focused button presses it, in the windows that are not
    // dialogs (document windows of the main window, windows of their own) as
    // in those shown modally: what the button does shows as the message it
    // gives or the window it opens.
    void enterPressesTheFocusedButton() {
        QPointer<mdiFixedAsset> main = openMainWindow();
        auto receivingEntry = [&] { return newReceiving(*main); };
        auto requisitionEntry = [&] { return newRequisition(*main); };
        auto itemMaster = [&] {
            chooseMenuItem(*main, "mnu_MasterItem");
            auto* items = shownWidget<frmBuildItem>();
            QTest::mouseClick(items->cmdAdd, Qt::LeftButton);
            return items;
        };
        struct Case {
            const char* name;
            std::function<QPushButton*()> open;   // opens the window, answers the button
            QString result;                         // the message, or the class of the window opened
        };
        const QList<Case> cases = {
            {"requisition entry: Remove Item", [&] { return requisitionEntry()->cmdRemove; },
             QStringLiteral("No item to remove.")},
            {"requisition entry: the requisitioner's ...", [&] { return requisitionEntry()->cmdRequisitioner; },
             QStringLiteral("fa::frmSearch_One")},
            {"receiving entry: P O", [&] { return receivingEntry()->cmdPO; }, QStringLiteral("fa::frmPOList")},
            {"receiving entry: Add to List",
             [&] {
                 frmcadetail* entry = receivingEntry();
                 entry->txtItemCode->setText(QStringLiteral("1"));   // as a pick leaves it, without a quantity
                 return entry->cmdAdd;
             },
             QStringLiteral("Unable to add Zero Quantity to grid.")},
            {"item master: the account's ...", [&] { return itemMaster()->cmdAccount; },
             QStringLiteral("fa::frmSearch_One")},
        };
        for (const Case& c : cases) {
            UiScript ui;
            QStringList opened;
            noteModal(ui, opened);
            QPushButton* button = c.open();
            QVERIFY2(button && button->isVisible() && button->isEnabled(), c.name);
            QVERIFY(makeActive(*button->window()));
            button->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), button);
            press(Qt::Key_Return);
            const QStringList seen = opened + ui.texts();
            QVERIFY2(seen.contains(c.result), qPrintable(QStringLiteral("%1: %2").arg(c.name, seen.join(", "))));
            closeEverything();
            main = openMainWindow();
        }

        // Modal: the units of measure (a window inside the modal host) and the
        // gate-pass entry (a dialog).
        UiScript ui;
        QString page;
        ui.onModal([&page](QDialog& d) {
            auto* units = d.findChild<frmBuildUOM*>();
            makeActive(d);
            units->cmdAction[1]->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Return);
            page = units->txtUoMId->text();
            d.reject();
        });
        chooseMenuItem(*main, "mnuUOM");
        QCOMPARE(page, QStringLiteral("NEW"));
        QStringList opened;
        ui.onModal([](QDialog& d) {
            auto& entry = static_cast<frmGatePassDetails&>(d);
            makeActive(d);
            entry.cmdDepartment->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Return);
            d.reject();
        });
        noteModal(ui, opened);
        openRegisteredModal(QStringLiteral("frmGatePassDetails"), nullptr,
                            [](QWidget& w) { w.setProperty("action", QStringLiteral("ADD")); });
        QCOMPARE(opened, QStringList{QStringLiteral("fa::frmSearch_One")});
    }

    // The units of measure, as the Maintenance menu opens them (modally):
    // Enter in the search field lists the units whose name begins with the
    // text, the window staying open; Esc presses E&xit, the window's cancel
    // button.
    void unitsAreSearchedOnEnter() {
        QPointer<mdiFixedAsset> main = openMainWindow();
        UiScript ui;
        QStringList listed;
        bool openAfterSearch = false, openAfterEscape = true;
        ui.onModal([&](QDialog& d) {
            auto* units = d.findChild<frmBuildUOM*>();
            QVERIFY(makeActive(d));
            units->txtUoM->setFocus();
            QTest::keyClicks(units->txtUoM, QStringLiteral("P"));
            press(Qt::Key_Return);
            openAfterSearch = d.isVisible();
            for (int r = 1; r < units->grdUOM->Rows(); ++r) listed << units->grdUOM->CellText(r, 2);
            press(Qt::Key_Escape);
            openAfterEscape = d.isVisible();
        });
        chooseMenuItem(*main, "mnuUOM");
        QVERIFY(openAfterSearch);
        listed.sort();
        QCOMPARE(listed, (QStringList{"PACK", "PAIR", "PIECE"}));
        QVERIFY(!openAfterEscape);
        QCOMPARE(ui.unanswered(), 0);
    }

    // The gate-pass entry: Enter in the dates, the department code and the
    // remark opens nothing (its "..." buttons are no default); Enter in the
    // requisitioner code opens the employee list, where Enter chooses the
    // listed employee and Esc cancels. Esc in the entry keeps what is typed.
    void gatePassEntryByKeyboard() {
        UiScript ui;
        QString chosenCode, chosenName, remark;
        int openedByDates = -1;
        bool openAfterEscape = false;
        ui.onModal([&](QDialog& d) {
            auto& entry = static_cast<frmGatePassDetails&>(d);
            QVERIFY(makeActive(d));
            for (QWidget* field : std::initializer_list<QWidget*>{entry.dtRequestDate, entry.dtReturnDate,
                                                                   entry.txtDepartmentID, entry.txtRemarks}) {
                field->setFocus(Qt::TabFocusReason);
                press(Qt::Key_Return);
            }
            openedByDates = ui.unanswered() + int(ui.messages().size());
            entry.txtRemarks->setFocus();
            QTest::keyClicks(entry.txtRemarks, QStringLiteral("FOR CALIBRATION"));
            press(Qt::Key_Escape);
            openAfterEscape = d.isVisible();
            remark = entry.txtRemarks->text();
            entry.txtRequisitionerID->setFocus();
            QTest::keyClicks(entry.txtRequisitionerID, QStringLiteral("1010"));
            press(Qt::Key_Return);   // the list: Enter chooses
            chosenCode = entry.txtRequisitionerID->text();
            chosenName = entry.txtRequisitioner->text();
            makeActive(d);
            entry.txtRequisitionerID->setFocus();
            press(Qt::Key_Return);   // the list again: Esc cancels
            d.reject();
        });
        auto inTheList = [](Qt::Key key) {
            return [key](QDialog& d) {
                auto& list = static_cast<frmSearch_One&>(d);
                makeActive(d);
                list.txtSearchStr->setFocus();
                press(key);
            };
        };
        ui.onModal(inTheList(Qt::Key_Return));
        ui.onModal(inTheList(Qt::Key_Escape));
        openRegisteredModal(QStringLiteral("frmGatePassDetails"), nullptr,
                            [](QWidget& w) { w.setProperty("action", QStringLiteral("ADD")); });
        QCOMPARE(openedByDates, 0);
        QVERIFY(openAfterEscape);
        QCOMPARE(remark, QStringLiteral("FOR CALIBRATION"));
        QCOMPARE(chosenCode, QStringLiteral("1010"));
        QVERIFY(!chosenName.isEmpty());
        QCOMPARE(ui.pending(), 0);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("No requisitioner selected.")});
    }

    // The sign-in: Enter in the code moves to the password and counts no
    // wrong password; Enter in the password signs in. The first-administrator
    // dialog: Enter moves from field to field, and creates from the last;
    // the names of an employee on file only show, and Enter passes them by.
    void signInByKeyboard_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("onFile");
        QTest::newRow("a new employee") << "ADM1" << false;
        QTest::newRow("an employee on file") << "1003" << true;
    }
    void signInByKeyboard() {
        QFETCH(QString, code);
        QFETCH(bool, onFile);
        const QString password = QStringLiteral("Ward 7's key");
        {
            UiScript ui;
            frmFirstAdministrator first(m_db->db());
            first.show();
            QVERIFY(makeActive(first));
            first.txtEmployeeCode->setFocus();
            QList<std::pair<QLineEdit*, QString>> typed = {{first.txtEmployeeCode, code}};
            if (!onFile)
                typed << std::pair{first.txtLastName, QStringLiteral("DELA CRUZ")}
                      << std::pair{first.txtFirstName, QStringLiteral("ANA")};
            typed << std::pair{first.txtPassword, password} << std::pair{first.txtConfirm, password};
            for (const auto& [field, text] : typed) {
                QCOMPARE(QApplication::focusWidget(), field);
                QTest::keyClicks(field, text);
                press(Qt::Key_Return);
                QCOMPARE(ui.texts(), QStringList());
            }
            QCOMPARE(first.result(), int(QDialog::Accepted));
        }
        UiScript ui;
        frmLogin login(m_db->db(), QStringLiteral("Larkfield Valley Medical Center"));
        login.show();
        QVERIFY(makeActive(login));
        login.txtEmployeeCode->setFocus();
        QTest::keyClicks(login.txtEmployeeCode, code);
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtPassword"));
        QCOMPARE(login.failedTries(), 0);
        QCOMPARE(ui.texts(), QStringList());
        QTest::keyClicks(login.txtPassword, password);
        press(Qt::Key_Return);
        QVERIFY(login.signedIn());
        QCOMPARE(login.failedTries(), 0);
    }

    // Esc is no key of a window whose own keys do not take it: the window
    // stays open and what was typed stays. The acknowledgement (shown
    // modally, in manual posting on its "Edit/Post" page) keeps its page too,
    // and its "&Close" closes it, by Enter as well. Then the windows shown
    // modally as their openers show them: Esc, after typing into the field
    // named (none: a list), leaves each open with the text as typed; the
    // windows that take Esc as their cancel still close on it.
    void escapeClosesNoWindowThatTakesNoEscape() {
        QPointer<mdiFixedAsset> main = openMainWindow();
        {
            UiScript ui;
            bool openAfterEscape = false, openAfterClose = true;
            QString location;
            int page = -1;
            ui.onModal([&](QDialog& d) {
                auto* w = d.findChild<frmAssetManagerLookUp*>();
                QVERIFY(w && makeActive(d));
                page = w->tabAcct->currentIndex();
                w->txtLocation->setFocus();
                QTest::keyClicks(w->txtLocation, QStringLiteral("WARD 7"));
                press(Qt::Key_Escape);
                w->txtRemarks->setFocus();
                press(Qt::Key_Escape);
                openAfterEscape = d.isVisible() && w->tabAcct->currentIndex() == page;
                location = w->txtLocation->text();
                w->cmdCancel->setFocus();
                press(Qt::Key_Return);
                openAfterClose = d.isVisible();
            });
            // "Manual Add Asset", by its own key in the main window.
            press(Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(ui.pending(), 0);
            QCOMPARE(page, 1);
            QVERIFY(openAfterEscape);
            QCOMPARE(location, QStringLiteral("WARD 7"));
            QVERIFY(!openAfterClose);
        }

        auto registered = [](const char* name, std::function<void(QWidget&)> prepare = {}) {
            return [name, prepare] { openRegisteredModal(QString::fromLatin1(name), nullptr, prepare); };
        };
        // The asset the Fixed Asset List hands a transfer or repair.
        auto forAsset = [](QWidget& w) {
            for (const auto& [name, value] : {std::pair{"FormType", "1"}, {"propNum", "P-004"}, {"DeptId", "3"},
                                              {"dept", "DEPT 3"}, {"EmpID", "1003"}, {"Emp", "EMPLOYEE"}})
                w.setProperty(name, QString::fromLatin1(value));
            w.setProperty("CanRepair", true);
        };
        auto itemList = [] {
            frmSelectItems w;
            w.source = {.select = QStringLiteral("SELECT '0' AS Col0, Item AS Col1, ItemCode AS Col2 FROM tbFAMaster"),
                        .keyColumn = QStringLiteral("Item"), .naturalOrder = QStringLiteral("ItemCode")};
            w.ListCols = 2;
            showModal(w, nullptr);
        };
        struct Case {
            const char* window;
            std::function<void()> open;   // shows the window modally
            QString field;                // typed into (a button: focused) before Esc; none: a list
            bool closes = false;          // the window takes Esc as its cancel
        };
        const QList<Case> cases = {
            {"stock issue entry", [] { frmWDDetail w; showModal(w, nullptr); }, "txtPurpose"},
            {"purchase return entry", [] { frmRetDetail w; showModal(w, nullptr); }, "txtRemark"},
            {"stock transfer request", registered("frmStockTransReqDetail"), "txtPurpose"},
            {"asset transfer", registered("frmAssetTransfer", forAsset), "txtReason"},
            {"asset repair", registered("frmAssetRepair", forAsset), "txtRemarks"},
            {"transfer request", registered("frmAssetTransferRequest"), "txtRemarks"},
            {"repair request", registered("frmAssetRepairRequest"), "txtRemarks"},
            {"IAR acknowledgement", [] { frmIARAcknowledgement w; showModal(w, nullptr); }, "txtDeptId"},
            {"asset status", registered("frmAssetStatus"), {}},
            {"materials count sheet", registered("frmAssetMatrialsCountsheet"), "txtItemCode"},
            {"stock issue list", registered("frmWDHeader"), {}},
            {"maintenance-due list", registered("frmMaintenanceList"), {}},
            {"audit trail", registered("frmAuditTrailLogs"), "txtUserID"},
            {"asset depreciation details", registered("frmAssetDepRecompute"), {}},
            {"per-account depreciation", registered("frmDepr_10Years"), "txtCANum"},
            {"book values", registered("frmReportBookValues"), "txtAccountCode"},
            {"year-end report", registered("frmReportYearEnd"), "txtAccountCode"},
            {"report entry", registered("frmReportEntry"), {}},
            {"equipment schedule", [] { frmSelectDepartment::instance().show(); }, {}},
            {"transaction status", registered("frmFlash"), {}},
            {"report viewer",
             [this] {
                 reporting::frmReportViewer viewer(reporting::Report::open(
                     m_db->db(), QStringLiteral(FA_REPORTS_DIR "/AuditTrailLogs.rpt"),
                     {QStringLiteral("H"), QStringLiteral("A"), kUser}, {}));
                 showModal(viewer, nullptr);
             },
             {}},
            {"gate-pass list", registered("frmGatePassHeader"), {}},
            {"sign-in accounts", [this] { frmSignInAccounts w(m_db->db(), kUser); showModal(w, nullptr); },
             "txtEmployeeCode"},
            {"code look-up", [] { frmCodeLookUp::instance().showModal(); }, "txtSearch"},
            {"multi-select list, in the search", itemList, "txtSearchStr"},
            {"multi-select list, on Cancel", itemList, "cmdCancel", true},
            {"date range", [] { frmSelectDate::instance().show(); }, {}, true},
        };
        const QString typed = QStringLiteral("WARD 7");
        for (const Case& c : cases) {
            UiScript ui;
            bool shown = false, openAfterEscape = false;
            QString kept;
            ui.onModal([&](QDialog& d) {
                shown = makeActive(d);
                QWidget* field = c.field.isEmpty() ? nullptr : d.findChild<QWidget*>(c.field);
                if (field) {
                    field->setFocus(Qt::TabFocusReason);
                    if (!qobject_cast<QAbstractButton*>(field)) QTest::keyClicks(field, typed);
                }
                press(Qt::Key_Escape);
                openAfterEscape = d.isVisible();
                if (auto* box = qobject_cast<QLineEdit*>(field)) kept = box->text();
                if (auto* box = qobject_cast<QPlainTextEdit*>(field)) kept = box->toPlainText();
                if (openAfterEscape) d.reject();
            });
            c.open();
            closeEverything();
            QVERIFY2(shown, c.window);
            QVERIFY2(openAfterEscape != c.closes, c.window);
            if (!c.closes && !c.field.isEmpty()) QVERIFY2(kept == typed, qPrintable(c.window + (": " + kept)));
        }
    }

    // Esc in a cell of the receiving entry's item grid that is open for
    // typing puts the cell back as it was, the window staying open without a
    // question; the next Esc, with no cell open, is the window's Close as
    // ever: at once on a new report, and with a line entered after its
    // question (No keeps the line, the focus going to "Add to List"). The
    // cell is opened by a click, or with the keyboard alone (from the grid,
    // Right to the received quantity and a digit typed).
    void escapeInAnOpenCellPutsTheCellBack_data() {
        QTest::addColumn<QString>("line");   // the received quantity of the line entered; none: no line
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("new report, cell clicked") << QString() << false;
        QTest::newRow("new report, cell typed") << QString() << true;
        QTest::newRow("a line entered, cell clicked") << QStringLiteral("5") << false;
        QTest::newRow("a line entered, cell typed") << QStringLiteral("5") << true;
    }
    void escapeInAnOpenCellPutsTheCellBack() {
        QFETCH(QString, line);
        QFETCH(bool, byKeys);
        QPointer<mdiFixedAsset> main = openMainWindow();
        UiScript ui;
        QPointer<frmcadetail> entry = newManualReceiving(*main);
        QVERIFY(entry);
        if (!line.isEmpty()) {
            entry->txtItemCode->setText(QStringLiteral("A"));
            entry->txtItem->setText(QStringLiteral("ITEM A"));
            entry->txtQuantity->setText(line);
            entry->txtUnitCost->setText(QStringLiteral("10"));
            QTest::mouseClick(entry->cmdAdd, Qt::LeftButton);
            QCOMPARE(entry->gridCA->CellText(1, frmcadetail::colItemCode), QStringLiteral("A"));
        }
        QVERIFY(makeActive(*entry));
        GridDriver grid(entry->gridCA);
        const int qty = frmcadetail::colQtyReceived;
        if (byKeys) {
            entry->gridCA->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < frmcadetail::kGridColumns && entry->gridCA->Col() < qty; ++i) press(Qt::Key_Right);
            QCOMPARE(entry->gridCA->Col(), qty);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        } else {
            grid.moveTo(1, qty);
            grid.type(QStringLiteral("7"));
        }
        QCOMPARE(grid.entryText(), QStringLiteral("7"));
        QCOMPARE(focusName(), QStringLiteral("txtEntry"));

        press(Qt::Key_Escape);
        QVERIFY(entry && entry->isVisible());
        QVERIFY(!grid.entryOpen());
        QCOMPARE(grid.text(1, qty), line);
        QCOMPARE(focusName(), QStringLiteral("gridCA"));
        QCOMPARE(ui.texts(), QStringList());

        if (!line.isEmpty()) ui.answer(ui::Answer::No);
        press(Qt::Key_Escape);
        if (line.isEmpty()) {
            QTRY_VERIFY(!entry || !entry->isVisible());
            QCOMPARE(ui.texts(), QStringList());
        } else {
            QCOMPARE(ui.texts(), QStringList{QStringLiteral("Do you want to close it now?")});
            QVERIFY(entry && entry->isVisible());
            QTRY_COMPARE(focusName(), QStringLiteral("cmdAdd"));
            QCOMPARE(grid.text(1, qty), line);
        }
    }

    // Escape in an open cell of every grid that takes entries, each in its
    // window as the program opens it: the cell shows again what it held, is
    // closed, and the focus stays on the grid, with no message; a second
    // Escape, with no cell open, is the window's own (the receiving entry's
    // Close closes a new report; every other window stays, and no cell opens);
    // a Tab then leaves the grid with the cell as it was, and where the row
    // names a Save, the Save writes what the cell held. The requisition's grid
    // takes no entry: a key typed on it opens none, and Escape is the window's.
    void escapeInEveryGridsOpenCellPutsTheCellBack_data() {
        QTest::addColumn<QString>("window");
        for (const char* window : {"count sheet", "purchase order", "job order", "requisition", "purchase return",
                                   "asset status", "receiving entry", "account codes", "data manager", "gate pass"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }
    void escapeInEveryGridsOpenCellPutsTheCellBack() {
        QFETCH(QString, window);
        // The grid's cell typed over; a grid that takes no entry has no cell.
        struct Cell {
            ui::GridBase* grid = nullptr;
            int row = 1;
            int col = -1;
            bool escapeCloses = false;
            // Saves the window and checks what was written, given what the
            // cell held; none: the row checks no Save.
            std::function<void(const QString&)> saveWrites;
        };
        QPointer<mdiFixedAsset> main = openMainWindow();
        UiScript ui;
        bool checked = false;
        auto check = [&](QWidget& w, const Cell& c) {
            QVERIFY(makeActive(w));
            GridDriver grid(c.grid);
            const QStringList said = ui.texts();
            QString old;
            if (c.col < 0) {
                c.grid->setFocus(Qt::TabFocusReason);
                press(Qt::Key_5);
                QVERIFY(!grid.entryOpen());
            } else {
                QVERIFY(c.row >= 1);
                // An empty cell holds a value first, as a loaded document's does.
                if (grid.text(c.row, c.col).isEmpty()) c.grid->setCellText(c.row, c.col, QStringLiteral("12"));
                // The clerk tabs into the grid and clicks the cell, unless the
                // grid opened it on coming in (a click there would place the
                // caret), and types over it.
                c.grid->setFocus(Qt::TabFocusReason);
                if (!grid.entryOpen() || c.grid->entryRow() != c.row || c.grid->entryCol() != c.col)
                    grid.moveTo(c.row, c.col);
                old = grid.text(c.row, c.col);
                grid.type(QStringLiteral("5"));
                QCOMPARE(grid.entryText(), QStringLiteral("5"));
                QCOMPARE(focusName(), QStringLiteral("txtEntry"));

                press(Qt::Key_Escape);
                QVERIFY(w.isVisible());
                QVERIFY(!grid.entryOpen());
                QCOMPARE(grid.text(c.row, c.col), old);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.grid));
                QCOMPARE(ui.texts(), said);
            }

            press(Qt::Key_Escape);
            if (c.escapeCloses) {
                QTRY_VERIFY(!w.isVisible());
                QCOMPARE(ui.texts(), said);
                checked = true;
                return;
            }
            QVERIFY(w.isVisible());
            QVERIFY(!grid.entryOpen());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.grid));
            QCOMPARE(ui.texts(), said);
            if (c.col >= 0) {
                press(Qt::Key_Tab);
                QVERIFY(!grid.entryOpen());
                QVERIFY(QApplication::focusWidget() != c.grid);
                QCOMPARE(grid.text(c.row, c.col), old);
                if (c.saveWrites) c.saveWrites(old);
            }
            checked = true;
        };
        // A modal window: checked while it is shown, then closed.
        auto inModal = [&](std::function<Cell(QDialog&)> cellOf) {
            ui.onModal([&check, cellOf](QDialog& d) {
                check(d, cellOf(d));
                if (d.isVisible()) d.reject();
            });
        };

        if (window == "count sheet") {
            m_db->db().exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, ItemType, Active, OnHand, UnitCost) "
                                           "VALUES ('SP-17', 'WASHER', '2', 1, 17, 10)"));
            auto onHand = [this] {
                return Decimal::fromDatabase(m_db->db().scalar(QStringLiteral(
                                                 "SELECT OnHand FROM tbFAMaster WHERE ItemCode = 'SP-17'")),
                                             0)
                    .toText();
            };
            inModal([&](QDialog& d) {
                auto& sheet = static_cast<frmAssetMatrialsCountsheet&>(d);
                int row = 0;
                for (int r = 1; r <= sheet.GridRows() && row == 0; ++r)
                    if (sheet.gridItemID(r) == QLatin1String("SP-17")) row = r;
                return Cell{sheet.ctlGrid1, row, frmAssetMatrialsCountsheet::ColOnHand, false,
                            [&, &sheet = sheet](const QString& old) {
                                QCOMPARE(old.toDouble(), 17.0);
                                ui.answer(ui::Answer::Yes);
                                sheet.button(QStringLiteral("SAVE"))->trigger();
                                QVERIFY(ui.texts().contains(
                                    QStringLiteral("Update Materials/Spareparts Items Current Onhand?")));
                                QCOMPARE(onHand(), QStringLiteral("17"));
                            }};
            });
            openRegisteredModal(QStringLiteral("frmAssetMatrialsCountsheet"), main, {});
        } else if (window == "purchase order" || window == "job order") {
            const bool jobOrder = window == "job order";
            frmPODetail* order = newOrder(*main, jobOrder ? 2 : 1);
            QVERIFY(order);
            // The lines' unit cost; the free goods' labor cost of a job order.
            check(*order, jobOrder ? Cell{order->gridPOFree, 1, 8} : Cell{order->gridPO, 1, 9});
        } else if (window == "requisition") {
            frmRIVDetail* request = newRequisition(*main);
            QVERIFY(request);
            check(*request, Cell{request->gridRIV});
        } else if (window == "purchase return") {
            inModal([](QDialog& d) {
                return Cell{static_cast<frmRetDetail&>(d).gridRet, 1, frmRetDetail::ColReturnQty};
            });
            chooseMenuItem(*main, "mnuStockRT_NonFA");   // "Return Non FA Items": the purchase returns
            shownWidget<frmRetHeader>()->button(QStringLiteral("NEW"))->trigger();
        } else if (window == "asset status") {
            inModal([](QDialog& d) {
                return Cell{static_cast<frmAssetStatus&>(d).gridAsset, 1, frmAssetStatus::ColNewStatus};
            });
            openRegisteredModal(QStringLiteral("frmAssetStatus"), main, {});
        } else if (window == "receiving entry") {
            QPointer<frmcadetail> entry = newManualReceiving(*main);
            QVERIFY(entry);
            check(*entry, Cell{entry->gridCA, 1, frmcadetail::colQtyReceived, true});
        } else if (window == "account codes") {
            frmUserSettings* settings = openAccountCodes(*main);
            QVERIFY(settings);
            const QString account = settings->grdAcctCodeSetting->CellText(1, 1);
            check(*settings, Cell{settings->grdAcctCodeSetting, 1, 3, false, [&](const QString& old) {
                                      QTest::mouseClick(settings->cmdSave, Qt::LeftButton);
                                      QTRY_COMPARE(ui.texts(), QStringList{QStringLiteral("Settings updated!")});
                                      QCOMPARE(m_db->db()
                                                   .scalar(QStringLiteral("SELECT PropertyCount FROM tbFACategory "
                                                                          "WHERE CategoryID = :c"),
                                                           {{QStringLiteral(":c"), account}})
                                                   .toString(),
                                               old);
                                  }});
        } else if (window == "data manager") {
            chooseMenuItem(*main, "dbmanage");
            auto* manager = shownWidget<frmDBManager>();
            QVERIFY(manager);
            manager->cmbTables->setCurrentIndex(1);   // "Sections"
            emit manager->cmbTables->activated(1);
            QVERIFY(manager->dataGrid->Rows() > 1);
            check(*manager, Cell{manager->dataGrid, 1, 2});
        } else if (window == "gate pass") {
            main->OpenNewGatePass();
            auto* pass = shownWidget<frmGatePass>();
            QVERIFY(pass);
            check(*pass, Cell{pass->gridGatePass, 1, frmGatePass::ColQuantity});
        }
        QVERIFY(checked);
        QCOMPARE(ui.pending(), 0);
    }

    // A button's mnemonic acts while a grid holds the focus, and a cell being
    // typed there is stored first, as a click on the button stores it: Alt+S
    // ("&Save") on the "System" page of the user settings, a window of its
    // own over the main window, from the account grid.
    void aButtonsMnemonicActsFromAGrid_data() {
        QTest::addColumn<QString>("typed");   // into the first account's tag series; none: the grid only
        QTest::newRow("the grid") << QString();
        QTest::newRow("a cell being typed") << QStringLiteral("12");
    }
    void aButtonsMnemonicActsFromAGrid() {
        QFETCH(QString, typed);
        QPointer<mdiFixedAsset> main = openMainWindow();
        UiScript ui;
        frmUserSettings* w = openAccountCodes(*main);
        QVERIFY(w);
        ui::GridBase* accounts = w->grdAcctCodeSetting;
        GridDriver grid(accounts);
        const QString account = grid.text(1, 1), series = grid.text(1, 3);
        if (typed.isEmpty()) {
            accounts->setFocus(Qt::TabFocusReason);
        } else {
            grid.moveTo(1, 3);
            grid.type(typed);
        }
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(ui.texts(), QStringList{QStringLiteral("Settings updated!")});
        QVERIFY(accounts->hasFocus());
        QCOMPARE(m_db->db()
                     .scalar(QStringLiteral("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = :c"),
                             {{QStringLiteral(":c"), account}})
                     .toString(),
                 typed.isEmpty() ? series : typed);
    }

    // Shift and Enter does what Enter does in every window, those whose
    // fields take Enter by the shared rule, those that read the key
    // themselves and the dialogs whose default button Enter presses: a row
    // per kind of window, each pressed in a field where Enter acts (moves on,
    // warns, opens a list, presses the default button). What follows (the
    // focus, the window left open, the default button pressed, the messages
    // and windows shown) is the same.
    void shiftEnterDoesWhatEnterDoes_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        const auto row = [](const char* window, const char* field) {
            QTest::newRow(window) << QString::fromLatin1(window) << QString::fromLatin1(field);
        };
        row("date dialog", "dtpStartDate");
        row("period dialog", "dtpStartDate");
        row("report dialog", "txtDeptName");
        row("suppliers", "txtSupplier1");
        row("departments", "txtDept");
        row("user settings", "txtUserID");
        row("requisition entry", "txtItem");
        row("requisition entry's specification (read only)", "txtSpecification");
        row("stock transfer request's purpose", "txtPurpose");
        row("sign-in's password", "txtPassword");
        row("first administrator's confirmation", "txtConfirm");
        row("posted-order picker's order number", "txtPoNumber");
        row("receiving entry", "txtPRNum");
        row("gate pass entry", "txtRequisitionerID");
    }
    void shiftEnterDoesWhatEnterDoes() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        // Opens the window; answers it, or none when it is modal (pressed in
        // while it is shown).
        const auto open = [&]() -> QWidget* {
            if (window == QLatin1String("date dialog")) frmSelectDate::instance().show();
            if (window == QLatin1String("period dialog")) frmSelectPeriod::instance().show();
            if (window == QLatin1String("report dialog")) frmDateEntry::instance().show();
            if (window == QLatin1String("gate pass entry"))
                openRegisteredModal(QStringLiteral("frmGatePassDetails"), nullptr,
                                    [](QWidget& w) { w.setProperty("action", QStringLiteral("ADD")); });
            QWidget* w = nullptr;
            if (window == QLatin1String("suppliers")) {
                auto* suppliers = new frmBuildSupplier;
                suppliers->show();
                QTest::mouseClick(suppliers->cmdAdd, Qt::LeftButton);
                w = suppliers;
            } else if (window == QLatin1String("departments")) {
                auto* departments = new frmBuildDepartment;
                departments->show();
                QTest::mouseClick(departments->cmdAdd, Qt::LeftButton);
                w = departments;
            } else if (window == QLatin1String("user settings")) {
                w = new frmUserSettings;
            } else if (window.startsWith(QLatin1String("requisition entry"))) {
                auto* entry = new frmRIVDetail;
                entry->open(QStringLiteral("ADD"));
                w = entry;
            } else if (window == QLatin1String("receiving entry")) {
                auto* entry = new frmcadetail;
                entry->open(QStringLiteral("ADD"), {});
                w = entry;
            } else if (window.startsWith(QLatin1String("stock transfer request"))) {
                auto* entry = new frmStockTransReqDetail;
                entry->open(QStringLiteral("ADD"));
                w = entry;
            } else if (window.startsWith(QLatin1String("sign-in"))) {
                w = new frmLogin(m_db->db(), QStringLiteral("Larkfield Valley Medical Center"));
            } else if (window.startsWith(QLatin1String("first administrator"))) {
                w = new frmFirstAdministrator(m_db->db());
            } else if (window.startsWith(QLatin1String("posted-order picker"))) {
                w = new frmPOList;
            }
            if (w) {
                w->setAttribute(Qt::WA_DeleteOnClose);
                w->show();
            }
            return w;
        };
        const auto outcome = [&](Qt::KeyboardModifiers modifiers) {
            UiScript ui;
            QStringList seen, opened;
            const auto pressIn = [&](QWidget& w) {
                makeActive(w);
                auto* box = w.findChild<QWidget*>(field);
                if (!box || !box->isEnabled()) {
                    seen << field + QStringLiteral(" cannot take the focus");
                    return;
                }
                box->setFocus(Qt::TabFocusReason);
                QStringList pressed;
                QList<QMetaObject::Connection> heard;
                for (QPushButton* button : w.findChildren<QPushButton*>())
                    if (button->isDefault())
                        heard << QObject::connect(button, &QPushButton::clicked,
                                                  [&pressed, button] { pressed << button->objectName(); });
                QTest::keyClick(box, Qt::Key_Return, modifiers);
                QCoreApplication::processEvents();   // a Tab the window sends itself
                for (const QMetaObject::Connection& c : heard) QObject::disconnect(c);
                seen << focusName() << (w.isVisible() ? QStringLiteral("open") : QStringLiteral("closed")) << pressed;
            };
            const bool modal = window.endsWith(QLatin1String("dialog")) || window == QLatin1String("gate pass entry");
            if (modal)
                ui.onModal([&](QDialog& d) {
                    pressIn(d);
                    d.reject();
                });
            noteModal(ui, opened);
            if (QWidget* w = open(); w && !modal) pressIn(*w);
            closeEverything();
            return seen + opened + ui.texts();
        };
        const QStringList enter = outcome(Qt::NoModifier);
        QVERIFY2(enter.size() > 2 || enter.value(0) != field, qPrintable(enter.join(QStringLiteral(", "))));
        QCOMPARE(outcome(Qt::ShiftModifier), enter);
        QCOMPARE(outcome(Qt::KeypadModifier | Qt::ShiftModifier), enter);
    }

    // A code or number box takes what a code column takes and no more, typed
    // or pasted; a box of names or words is not held to it.
    void aCodeBoxTakesACodesLength_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("kept");
        QTest::newRow("department code") << "departments" << "txtDeptID" << 100;
        QTest::newRow("department name") << "departments" << "txtDept" << 3000;
        QTest::newRow("supplier search") << "suppliers" << "txtSupplierID" << 100;
        QTest::newRow("delivery number") << "receiving entry" << "txtDRnum" << 100;
        QTest::newRow("invoice number") << "receiving entry" << "txtIVNum_0" << 100;
    }
    void aCodeBoxTakesACodesLength() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(int, kept);
        UiScript ui;
        std::unique_ptr<QWidget> w;
        if (window == QLatin1String("departments")) {
            w = std::make_unique<frmBuildDepartment>();
        } else if (window == QLatin1String("suppliers")) {
            w = std::make_unique<frmBuildSupplier>();
        } else {
            auto entry = std::make_unique<frmcadetail>();
            entry->open(QStringLiteral("ADD"), {});
            w = std::move(entry);
        }
        w->show();
        auto* box = w->findChild<QLineEdit*>(field);
        QVERIFY(box);
        box->insert(QString(3000, QLatin1Char('7')));   // as a paste inserts
        QCOMPARE(box->text().size(), kept);
    }

    // The item-details boxes of the department request and stock transfer
    // request entries: Shift and Enter types a line break there, and Enter
    // alone moves on. (The requisition entry's item details take no typing,
    // and the stock transfer request's purpose moves on: Shift and Enter
    // does what Enter does there.)
    void shiftEnterTypesALineBreakInItemDetails_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::newRow("department request") << QStringLiteral("department request") << "txtSpecification";
        QTest::newRow("stock transfer request") << QStringLiteral("stock transfer request") << "txtSpecification";
    }
    void shiftEnterTypesALineBreakInItemDetails() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        UiScript ui;
        std::unique_ptr<QWidget> w;
        if (window == QLatin1String("department request")) {
            w.reset(new frmRequest);
        } else {
            auto* entry = new frmStockTransReqDetail;
            entry->open(QStringLiteral("ADD"));
            w.reset(entry);
        }
        w->show();
        QVERIFY(makeActive(*w));
        auto* box = w->findChild<QPlainTextEdit*>(field);
        QVERIFY(box);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, QStringLiteral("FOLDING"));
        press(Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(box, QStringLiteral("WITH WHEELS"));
        QCOMPARE(box->toPlainText(), QStringLiteral("FOLDING\nWITH WHEELS"));
        QCOMPARE(focusName(), field);
        press(Qt::Key_Return);
        QVERIFY(focusName() != field);
        QCOMPARE(box->toPlainText(), QStringLiteral("FOLDING\nWITH WHEELS"));
        QCOMPARE(ui.texts(), QStringList());
    }

    // Message boxes: Enter presses the default button, Esc answers as the
    // close box does.
    void messageBoxesAnswerEnterAndEscape_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");   // -1: the box's first
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        using ui::Answer;
        using ui::Buttons;
        QTest::newRow("Yes/No, Enter") << int(Buttons::YesNo) << -1 << int(Qt::Key_Return) << int(Answer::Yes);
        QTest::newRow("Yes/No default No, Enter")
            << int(Buttons::YesNo) << int(Answer::No) << int(Qt::Key_Return) << int(Answer::No);
        QTest::newRow("Yes/No, Esc") << int(Buttons::YesNo) << -1 << int(Qt::Key_Escape) << int(Answer::No);
        QTest::newRow("OK/Cancel, Esc") << int(Buttons::OkCancel) << -1 << int(Qt::Key_Escape) << int(Answer::Cancel);
        QTest::newRow("OK, Enter") << int(Buttons::Ok) << -1 << int(Qt::Key_Enter) << int(Answer::Ok);
    }
    void messageBoxesAnswerEnterAndEscape() {
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, key);
        QFETCH(int, answer);
        pressInTheNextModal({}, Qt::Key(key));
        std::optional<ui::Answer> chosen;
        if (defaultButton >= 0) chosen = ui::Answer(defaultButton);
        const ui::Answer got = ui::message(QStringLiteral("Do you want to save?"), QStringLiteral("Message"),
                                           ui::Icon::Question, ui::Buttons(buttons), nullptr, chosen);
        QCOMPARE(int(got), answer);
    }

    // An input box: Enter in its text confirms it, Esc cancels it.
    void inputBoxesTakeEnterAndEscape() {
        bool ok = false;
        pressInTheNextModal(QStringLiteral("ADM1"), Qt::Key_Return);
        QCOMPARE(ui::inputBox(QStringLiteral("Employee Code"), QStringLiteral("Message"), {}, &ok),
                 QStringLiteral("ADM1"));
        QVERIFY(ok);
        pressInTheNextModal(QStringLiteral("ADM1"), Qt::Key_Escape);
        QCOMPARE(ui::inputBox(QStringLiteral("Employee Code"), QStringLiteral("Message"), {}, &ok), QString());
        QVERIFY(!ok);
    }

private:
    // Once the next modal window (a message or input box, shown by its own
    // event loop) is up: types `text` where its focus is, then presses `key`.
    static void pressInTheNextModal(const QString& text, Qt::Key key) {
        auto act = std::make_shared<std::function<void()>>();
        *act = [act, text, key] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->isVisible()) return QTimer::singleShot(10, *act);
            QWidget* target = box->focusWidget() ? box->focusWidget() : box;
            if (!text.isEmpty()) QTest::keyClicks(target, text);
            QTest::keyClick(target, key);
            *act = nullptr;
        };
        QTimer::singleShot(0, *act);
    }

private:
    std::unique_ptr<TestDatabase> m_db;
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
