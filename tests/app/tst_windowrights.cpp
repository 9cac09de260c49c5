#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "../register/RegisterFixture.h"
#include "PickListDriver.h"
#include "TestDatabase.h"
#include "app/Commands.h"
#include "app/frmAlarm.h"
#include "app/mdiFixedAsset.h"
#include "app/mfrmRequestsForm.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "orders/frmPOPending.h"
#include "platform/db/DateText.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "register/AssetListModel.h"
#include "register/frmAssetManager.h"
#include "reports/ReportCommands.h"
#include "services/CodeField.h"
#include "services/clsAssetManager.h"
#include "services/frmCodeLookUp.h"

using namespace fa;
using fa::ui::UiScript;

namespace {

const QString kUser = QStringLiteral("1007");

using RightSets = QVector<QStringList>;

// The signed-in user, with these rights and no other.
void signInWith(TestDatabase& t, const QStringList& rights) {
    t->exec(QStringLiteral("DELETE FROM access WHERE UserID = :u"), {{QStringLiteral(":u"), kUser}});
    t.grantRights(kUser, rights);
    RuntimeState& rt = runtime();
    rt.gConnection = &t.db();
    rt.gEmployeeCode = kUser;
}

// Whether a modal dialog showed a window of the type (as itself or inside);
// the dialog is closed at once.
struct ModalWatch {
    const QMetaObject* type = nullptr;
    bool shown = false;
    void arm(UiScript& script) {
        script.onModal([this](QDialog& d) {
            if (type->cast(&d)) shown = true;
            for (QWidget* w : d.findChildren<QWidget*>())
                if (type->cast(w)) shown = true;
            d.reject();
        });
    }
};

// The windows a test left open (the hidden pick lists are kept for reuse).
void closeEverything() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget() && w->isVisible()) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QAction* mainItem(mdiFixedAsset* main, const QString& name) {
    if (QAction* b = main->button(name)) return b;
    if (QAction* b = main->buttonMenu(name)) return b;
    return main->findChild<QAction*>(name);
}

// The name of the submenu (or the toolbar button) that holds an item of the
// main window, as its menus are laid out.
QString parentOf(mdiFixedAsset* main, QAction* item) {
    for (QObject* o : item->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(o);
        if (!menu) continue;
        for (const QString& key : {QStringLiteral("PRS"), QStringLiteral("PO"), QStringLiteral("CA"),
                                   QStringLiteral("PAR"), QStringLiteral("WD"), QStringLiteral("FA")})
            if (main->button(key) && main->button(key)->menu() == menu) return key;
        if (menu->objectName() == QLatin1String("FAMenu")) return QStringLiteral("FA");   // never attached
        return menu->objectName();
    }
    return {};
}

// The name of the submenu that holds an item of the requests-only window.
QString parentOf(QAction* item) {
    for (QObject* o : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o)) return menu->objectName();
    return {};
}

// Whether the user can choose the item: it and every menu or button that
// holds it are shown and enabled (a drop-down only on a button that has it).
bool canBeChosen(mdiFixedAsset* main, const Command& row) {
    for (const Command* c = &row; c; c = c->parent.isEmpty() ? nullptr : findCommand(Host::Main, c->parent)) {
        QAction* a = mainItem(main, c->item);
        if (!a || !a->isVisible() || !a->isEnabled()) return false;
        if (c != &row && main->button(c->item) && !main->button(c->item)->menu()) return false;
    }
    return true;
}

RightSets sorted(RightSets sets) {
    for (QStringList& s : sets) s.sort();
    std::sort(sets.begin(), sets.end());
    return sets;
}

// Warranty and maintenance due today, with the warranty alert switched on.
const QDate kToday(2025, 6, 15);
void addAlerts(TestDatabase& t) {
    t->exec(QStringLiteral("INSERT INTO tbFAAssetMaintenance (AMNum, PropNum, MaintenanceDate, Status) "
                           "VALUES (1, 'P-1', :d, '1')"),
            {{QStringLiteral(":d"), datetext::toStored(QDateTime(kToday, QTime(9, 30)))}});
    t->exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, Posted, WarrantyEnd) VALUES (1, 1, :w)"),
            {{QStringLiteral(":w"), datetext::toStored(QDateTime(kToday, QTime(0, 0)))}});
    t->exec(QStringLiteral("UPDATE tbProgramSetting SET settingStatus = '1' WHERE settingID = '26'"));
    runtime().gServerDate = datetext::shortDate(kToday);
}

}  // namespace

class TestWindowRights : public QObject {
    Q_OBJECT

private slots:
    void init() {
        REQUIRE_TEST_BACKEND();
        resetRuntime();
    }
    void cleanup() {
        closeEverything();
        resetRuntime();
    }

    // ---- The rules ------------------------------------------------------------

    // The rights of each window are its menu items' (through their menus);
    // a window that no item opens takes those of the window it is reached
    // from. The windows the program gives every user need none.
    void eachWindowNeedsTheRightsOfItsMenus() {
        const QHash<QString, RightSets> expected = {
            {"frmRIVHeader", {{"1"}}},
            {"frmRIVDetail", {{"1"}}},
            {"frmRequest", {{"1"}}},
            {"frmPending", {{"1"}}},
            {"frmStockTransReqHeader", {{"1"}}},
            {"frmStockTransReqDetail", {{"1"}}},
            {"frmPOHeader", {{"2"}}},
            {"frmPendingRIV", {{"2"}}},
            {"frmPOPending", {{"2"}}},
            {"frmFlash", {{"2"}}},
            {"frmCAHeader", {{"3"}}},
            {"frmPOList", {{"3"}}},
            {"frmAssetManager", {{"4"}}},
            {"frmAssetRepair", {{"4"}}},
            {"frmAssetTransfer", {{"4"}}},
            {"frmAssetDepRecompute", {{"4"}}},
            {"frmPrintPN", {{"4"}}},
            {"frmAssetMatrialsCountsheet", {{"4"}}},
            {"frmAssetMatrialsMain", {{"4"}}},
            {"frmAMHeader", {{"4"}}},
            {"frmAMDetail", {{"4"}}},
            {"frmAssetAccessory", {{"4"}}},
            {"frmAssetStatus", {{"34", "4"}}},
            {"frmGatePassHeader", {{"13", "4"}}},
            {"frmGatePassDetails", {{"13", "4"}}},
            {"frmGatePass", {{"13", "4"}}},
            {"frmWDHeader", {{"5"}}},
            {"frmRetHeader", {{"5"}}},
            {"mfrmMainProgSettings", {{"6"}}},
            {"frmBuildItem", {{"8"}}},
            {"frmBuildAccount", {{"9"}}},
            {"frmBuildMajorCategory", {{"10"}}},
            {"frmBuildDepartment", {{"11"}}},
            {"frmBuildSupplier", {{"12"}}},
            {"frmDBManager", {{"9"}, {"10"}, {"11"}, {"12"}}},
            {"frmAssetManagerLookUp", {{"14"}, {"21"}}},
            {"frmReportYearEnd", {{"32"}}},
            {"frmReportEntry", {{"32"}}},
            {"frmPropertyBarcodePrint", {{"32"}}},
            {"frmDepr_5Years", {{"32"}}},
            {"frmDepr_10Years", {{"32"}}},
            {"frmReportBookValues", {{"32"}}},
            {"frmReportDepreciationValues", {{"32"}}},
            {"frmReportAccountMajorCategory", {{"32"}}},
        };
        for (const QString& name : WindowRegistry::names())
            QVERIFY2(sorted(windowRights(name)) == sorted(expected.value(name)), qPrintable(name));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(WindowRegistry::has(it.key()), qPrintable(it.key()));
    }

    // The table's submenus are the windows' own, and a main-window item that
    // no right governs but opens a window that needs one is never shown, with
    // every right and every program setting: no way in is left out.
    void theTableFollowsTheMenus() {
        TestDatabase t;
        t->exec(QStringLiteral("UPDATE tbProgramSetting SET settingStatus = '1'"));
        const RowSet all = t->query(QStringLiteral("SELECT AccessID FROM ACCESSTYPES"));
        QStringList every;
        for (int i = 0; i < all.size(); ++i) every << all.text(i, QStringLiteral("AccessID"));
        signInWith(t, every);
        std::unique_ptr<mdiFixedAsset> main(new mdiFixedAsset);
        std::unique_ptr<mfrmRequestsForm> requests(new mfrmRequestsForm);
        for (const Command& row : commandTable()) {
            if (row.host == Host::Main) {
                QAction* a = mainItem(main.get(), row.item);
                QVERIFY2(a, qPrintable(row.item));
                QCOMPARE(parentOf(main.get(), a), row.parent);
                if (!row.window.isEmpty() && rightsOnTheWay(row).isEmpty() && !windowRights(row.window).isEmpty())
                    QVERIFY2(!canBeChosen(main.get(), row), qPrintable(row.item));
            } else {
                QAction* a = requests->button(row.item) ? requests->button(row.item)
                                                        : requests->findChild<QAction*>(row.item);
                QVERIFY2(a, qPrintable(row.item));
                QCOMPARE(parentOf(a), row.parent);
            }
        }
    }

    // ---- The paths ---------------------------------------------------------------

    // A walk of the registry, each window opened by name: refused to a user
    // without rights, and with a set short of one right; opened with any one
    // whole set. Only the windows the program gives every user open without
    // a right: the units and the audit trail (items no right governs), the
    // maintenance due (its alert) and the request entries of the
    // requests-only window. The user settings have their own gate.
    void noWindowOpensWithoutItsRights() {
        const QStringList forEveryone = {"frmAssetRepairRequest", "frmAssetTransferRequest", "frmAuditTrailLogs",
                                         "frmBuildUOM", "frmMaintenanceList"};
        TestDatabase t;
        int walked = 0;
        for (const QString& name : WindowRegistry::names()) {
            if (name == QLatin1String("frmUserSettings")) continue;
            const RightSets sets = windowRights(name);
            QVERIFY2(sets.isEmpty() == forEveryone.contains(name), qPrintable(name));
            QVector<QPair<QStringList, bool>> cases = {{{}, sets.isEmpty()}};
            for (const QStringList& set : sets) {
                cases.append({set, true});
                if (set.size() < 2) continue;
                for (const QString& missing : set) {
                    QStringList less = set;
                    less.removeAll(missing);
                    cases.append({less, false});
                }
            }
            for (const auto& [rights, opens] : cases) {
                signInWith(t, rights);
                UiScript script;
                ModalWatch watch{WindowRegistry::type(name)};
                watch.arm(script);
                QVERIFY(openRegisteredModal(name, nullptr));
                QVERIFY2(watch.shown == opens, qPrintable(name + QLatin1Char(' ') + rights.join(QLatin1Char(','))));
                if (!opens) {
                    QCOMPARE(script.texts(), QStringList{kNoWindowRight});
                    QCOMPARE(script.lastMessage().icon, ui::Icon::Critical);
                }
                closeEverything();
            }
            ++walked;
        }
        QVERIFY(walked >= 49);
    }

    // Every main-window item that opens a window which needs rights: the
    // window does not open for a user without them, even when the item is
    // reached (a shortcut, an item shown by mistake); with the item's own
    // rights on the way to it, it opens.
    void menuItemsOpenTheirWindowOnlyWithTheirRights() {
        TestDatabase t;
        int rows = 0;
        for (const Command& row : commandTable()) {
            if (row.host != Host::Main || row.window.isEmpty() || windowRights(row.window).isEmpty()) continue;
            const QMetaObject* type = WindowRegistry::type(row.window);
            QVERIFY2(type, qPrintable(row.window));
            const QStringList onTheWay = rightsOnTheWay(row);
            for (const bool granted : {false, true}) {
                if (granted && onTheWay.isEmpty()) continue;   // an item never shown
                signInWith(t, granted ? onTheWay : QStringList());
                std::unique_ptr<mdiFixedAsset> main(new mdiFixedAsset);
                main->show();
                QAction* action = mainItem(main.get(), row.item);
                action->setVisible(true);
                action->setEnabled(true);
                UiScript script;
                ModalWatch watch{type};
                watch.arm(script);
                action->trigger();
                const bool opened = watch.shown || findOpenWindow(*type, main->mdiArea);
                QVERIFY2(opened == granted, qPrintable(row.item));
                QVERIFY2(script.texts().contains(kNoWindowRight) == !granted, qPrintable(row.item));
                main.reset();
                closeEverything();
            }
            ++rows;
        }
        QVERIFY(rows >= 30);
    }

    // The pick lists' "Build File" and the code look-up's "Maintenance".
    void buildFileAndMaintenanceNeedTheMasterFileRights_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("list");     // the picker, or the look-up's mode
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("right");
        QTest::newRow("Build File, items") << "build file" << "items" << "frmBuildItem" << "8";
        QTest::newRow("Build File, accounts") << "build file" << "accounts" << "frmBuildAccount" << "9";
        QTest::newRow("Build File, departments") << "build file" << "departments" << "frmBuildDepartment" << "11";
        QTest::newRow("Build File, major categories") << "build file" << "majors" << "frmBuildMajorCategory" << "10";
        QTest::newRow("Maintenance, accounts") << "maintenance" << "1" << "frmBuildAccount" << "9";
        QTest::newRow("Maintenance, major categories") << "maintenance" << "2" << "frmBuildMajorCategory" << "10";
        QTest::newRow("Maintenance, suppliers") << "maintenance" << "3" << "frmBuildSupplier" << "12";
    }
    void buildFileAndMaintenanceNeedTheMasterFileRights() {
        QFETCH(QString, path);
        QFETCH(QString, list);
        QFETCH(QString, window);
        QFETCH(QString, right);
        TestDatabase t;
        for (const bool granted : {false, true}) {
            signInWith(t, granted ? QStringList{right} : QStringList());
            UiScript script;
            ModalWatch watch{WindowRegistry::type(window)};
            auto pressBuildFile = [&](QPushButton* button) {
                QVERIFY(button->isVisible());
                watch.arm(*UiScript::active());
                button->click();
            };
            if (path == QLatin1String("build file")) {
                script.onModal(pick_driver::act(
                    {.also = [&](frmSearch_One& l) { pressBuildFile(l.cmdMaintenance); }}));
                clsAssetManager pickers;
                if (list == QLatin1String("items")) pickers.BrowseItemCode(QString(), false, QString(), false);
                else if (list == QLatin1String("accounts")) pickers.BrowseAccountCode(QString());
                else if (list == QLatin1String("departments")) pickers.BrowseDepartmentS(QString());
                else pickers.BrowseMajorCode(QString());
            } else {
                script.onModal([&](QDialog& d) {
                    auto& lookUp = dynamic_cast<frmCodeLookUp&>(d);
                    pressBuildFile(lookUp.cmdMaintenance);
                    d.reject();
                });
                pickFromCodeList({list, QStringLiteral("Listing"), QString()});
            }
            QCOMPARE(watch.shown, granted);
            QCOMPARE(script.texts().contains(kNoWindowRight), !granted);
        }
    }

    // A double-click in the Fixed Asset List opens the asset in the
    // acknowledgement window in EDIT for whoever has the list open, while
    // the main window's acknowledgement items keep their own rights; one in
    // the pending orders opens the order register only with its right.
    void doubleClicksOpenOnlyWhatTheUserMayOpen_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("asset list, its right alone") << "assets" << QStringList{"4"} << true;
        QTest::newRow("asset list, with 21") << "assets" << QStringList{"4", "21"} << true;
        QTest::newRow("pending orders, no right") << "orders" << QStringList{} << false;
        QTest::newRow("pending orders, right 2") << "orders" << QStringList{"2"} << true;
    }
    void doubleClicksOpenOnlyWhatTheUserMayOpen() {
        QFETCH(QString, from);
        QFETCH(QStringList, rights);
        QFETCH(bool, opens);
        TestDatabase t;
        register_fixture::prepare(t);
        signInWith(t, rights);
        UiScript script;
        if (from == QLatin1String("assets")) {
            const QMetaObject& ack = *WindowRegistry::type(QStringLiteral("frmAssetManagerLookUp"));
            ModalWatch watch{&ack};
            watch.arm(script);
            auto* list = static_cast<frmAssetManager*>(
                openRegisteredWindow(QStringLiteral("frmAssetManager"), OpenAs::Free, Instances::One, nullptr));
            QVERIFY(list);
            list->txtItemCode->setText(QStringLiteral("P-001"));
            list->button(1)->trigger();
            QTableView* grid = list->gridDepartment;
            QVERIFY(list->model()->rowCount() > 0);
            const QPoint at = grid->visualRect(list->model()->index(0, 1)).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(watch.shown, opens);
            if (opens) QCOMPARE(runtime().gAcknowledgementAction, QStringLiteral("EDIT"));

            // The main window's "Property Acknowledgement" still needs right 21.
            std::unique_ptr<mdiFixedAsset> main(new mdiFixedAsset);
            QAction* item = mainItem(main.get(), QStringLiteral("mnu_propAcceptance"));
            item->setVisible(true);
            item->setEnabled(true);
            watch.shown = false;
            watch.arm(script);
            item->trigger();
            QCOMPARE(watch.shown, rights.contains(QLatin1String("21")));
            QCOMPARE(script.texts().contains(kNoWindowRight), !rights.contains(QLatin1String("21")));
            return;
        }
        auto* pending = static_cast<frmPOPending*>(
            openRegisteredWindow(QStringLiteral("frmPOPending"), OpenAs::Free, Instances::One, nullptr));
        // The pending orders need the order register's right themselves.
        QCOMPARE(pending != nullptr, opens);
        if (pending) {
            ui::EntryGrid* grid = pending->gridPending;
            const QPoint at = grid->visualRect(grid->model()->index(0, 1)).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
            QVERIFY(findOpenWindow(*WindowRegistry::type(QStringLiteral("frmPOHeader")), nullptr));
        }
        QCOMPARE(script.texts().contains(kNoWindowRight), !opens);
    }

    // The maintenance alert opens the maintenance due for every user; the
    // warranty alert opens the Fixed Asset List only for a user who may open
    // it, and for anyone else its notice says so and a click opens nothing.
    // A rights change shows at once.
    void theAlertsOpenTheirListsOnlyForAUserWhoMay() {
        TestDatabase t;
        addAlerts(t);
        signInWith(t, {});
        UiScript script;
        std::unique_ptr<mdiFixedAsset> main(new mdiFixedAsset);
        main->show();
        frmAlarm* maintenance = main->alarm(QStringLiteral("MAINTENANCE"));
        frmAlarm* warranty = main->alarm(QStringLiteral("WARRANTYEND"));
        QVERIFY(maintenance && warranty);
        QCOMPARE(maintenance->lblNotice->text(), frmAlarm::kMaintenanceNotice);
        QCOMPARE(warranty->lblNotice->text(), frmAlarm::kWarrantyNoticeNoRight);
        QCOMPARE(frmAlarm::kWarrantyNoticeNoRight,
                 QStringLiteral("There are items that will end their warranty next month. "
                                "You dont have rights to open their list."));
        const QMetaObject& listType = *WindowRegistry::type(QStringLiteral("frmAssetManager"));
        ModalWatch due{WindowRegistry::type(QStringLiteral("frmMaintenanceList"))};
        due.arm(script);
        QTest::mouseClick(maintenance->lblNotice, Qt::LeftButton);
        QVERIFY(due.shown);
        QTest::mouseClick(warranty->lblNotice, Qt::LeftButton);
        QVERIFY(!findOpenWindow(listType, main->mdiArea));
        QCOMPARE(script.messages().size(), 0);

        // Granted while the alert is open: applying the rights again turns
        // the notice, and it opens its list.
        t.grantRights(kUser, {"4"});
        main->SetUserAccess();
        QCOMPARE(maintenance->lblNotice->text(), frmAlarm::kMaintenanceNotice);
        QCOMPARE(warranty->lblNotice->text(), frmAlarm::kWarrantyNotice);
        QTest::mouseClick(warranty->lblNotice, Qt::LeftButton);
        QWidget* list = findOpenWindow(listType, main->mdiArea);
        QVERIFY(list);
        QCOMPARE(list->property("ModeForm").toString(), QStringLiteral("WARRANTYEND"));
        list->close();

        // Taken away meanwhile: the click finds out, and the notice says so.
        t->exec(QStringLiteral("DELETE FROM access WHERE AccessID = '4'"));
        QTest::mouseClick(warranty->lblNotice, Qt::LeftButton);
        QCOMPARE(warranty->lblNotice->text(), frmAlarm::kWarrantyNoticeNoRight);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!findOpenWindow(listType, main->mdiArea));
        QCOMPARE(script.messages().size(), 0);
    }

    // A report command, triggered by code whether its menu shows or not,
    // runs only with every right on the way to its item: right 32 of the
    // Reports menu, and 1, 2 or 3 for the PRS, PO and equipment-received
    // registers.
    void reportCommandsNeedTheRightsOfTheirMenus() {
        TestDatabase t;
        int commands = 0;
        for (const QString& item : ReportCommands::items()) {
            const Command* row = findCommand(Host::Main, item);
            QVERIFY2(row, qPrintable(item));
            const QStringList onTheWay = rightsOnTheWay(*row);
            QVERIFY2(onTheWay.contains(QLatin1String("32")), qPrintable(item));
            QVector<QStringList> cases = {{}, onTheWay};
            if (onTheWay.size() > 1) cases << QStringList{QStringLiteral("32")};
            for (const QStringList& rights : cases) {
                signInWith(t, rights);
                std::unique_ptr<mdiFixedAsset> main(new mdiFixedAsset);
                QAction* action = mainItem(main.get(), item);
                action->setVisible(true);
                action->setEnabled(true);
                UiScript script;
                int dialogs = 0;
                for (int i = 0; i < 4; ++i) script.onModal([&](QDialog& d) {
                    ++dialogs;
                    d.reject();
                });
                action->trigger();
                const bool granted = rights == onTheWay;
                QVERIFY2(script.texts().contains(kNoWindowRight) != granted, qPrintable(item));
                if (!granted) QCOMPARE(dialogs, 0);
                main.reset();
                closeEverything();
            }
            ++commands;
        }
        QCOMPARE(commands, 20);
    }

    // The requests-only window's items open their windows without a right
    // (the purchase-request list without right 1), and so do the windows
    // these open (the purchase-request entry); any other window keeps its
    // rights over that window too, and the list and its entry keep right 1
    // elsewhere.
    void theRequestsOnlyWindowOpensItsOwnWindows() {
        TestDatabase t;
        signInWith(t, {});
        std::unique_ptr<mfrmRequestsForm> requests(new mfrmRequestsForm);
        UiScript script;
        for (const char* name : {"frmRIVHeader", "frmAssetRepairRequest", "frmAssetTransferRequest"}) {
            const Command* row = nullptr;
            for (const Command& c : commandTable())
                if (c.host == Host::Requests && c.window == QLatin1String(name)) row = &c;
            QVERIFY2(row, name);
            ModalWatch watch{WindowRegistry::type(QLatin1String(name))};
            watch.arm(script);
            requests->findChild<QAction*>(row->item)->trigger();
            QVERIFY2(watch.shown, name);
        }
        QCOMPARE(script.messages().size(), 0);

        ModalWatch items{WindowRegistry::type(QStringLiteral("frmBuildItem"))};
        items.arm(script);
        openRegisteredModal(QStringLiteral("frmBuildItem"), requests.get());
        QVERIFY(!items.shown);
        QCOMPARE(script.lastMessage().text, kNoWindowRight);
        QCOMPARE(script.pending(), 1);

        // The entry, opened from the list over the requests-only window.
        const QMetaObject& entry = *WindowRegistry::type(QStringLiteral("frmRIVDetail"));
        {
            UiScript inList;
            ModalWatch entryShown{&entry};
            inList.onModal([&](QDialog& d) {
                QWidget* list = nullptr;
                for (QWidget* w : d.findChildren<QWidget*>())
                    if (WindowRegistry::type(QStringLiteral("frmRIVHeader"))->cast(w)) list = w;
                QVERIFY(list);
                entryShown.arm(inList);
                openRegisteredModal(QStringLiteral("frmRIVDetail"), list);
                d.reject();
            });
            requests->findChild<QAction*>(QStringLiteral("mnuPurchReq"))->trigger();
            QVERIFY(entryShown.shown);
            QCOMPARE(inList.messages().size(), 0);
        }

        const QMetaObject& list = *WindowRegistry::type(QStringLiteral("frmRIVHeader"));
        QCOMPARE(windowRefusal(list, requests.get()), QString());
        QCOMPARE(windowRefusal(list), kNoWindowRight);
        QCOMPARE(windowRefusal(entry), kNoWindowRight);
        std::unique_ptr<mdiFixedAsset> main(new mdiFixedAsset);
        QCOMPARE(windowRefusal(list, main.get()), kNoWindowRight);
        QCOMPARE(windowRefusal(entry, main.get()), kNoWindowRight);
    }
};

QTEST_MAIN(TestWindowRights)
#include "tst_windowrights.moc"
