// The windows on the screen of a small laptop, 1366 x 768 pixels: each opens
// inside the room it has (the screen's free area, or the main window's
// document area) with its buttons in view, an entry window's grid shows four
// rows, and every grid shows its headings, numbers and dates whole in the
// font the window gives it.
#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "../register/RegisterFixture.h"
#include "ShownWidget.h"
#include "TestDatabase.h"
#include "app/Commands.h"
#include "app/mdiFixedAsset.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "maintenance/MaintenanceGrid.h"
#include "maintenance/frmAMDetail.h"
#include "maintenance/frmAMHeader.h"
#include "orders/frmPODetail.h"
#include "orders/frmPOHeader.h"
#include "orders/frmRIVList.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/GridBase.h"
#include "platform/ui/Ui.h"
#include "receiving/frmCAHeader.h"
#include "receiving/frmcadetail.h"
#include "register/frmAssetManager.h"
#include "register/frmAssetRepair.h"
#include "register/frmAssetTransfer.h"
#include "requests/frmRIVDetail.h"
#include "requests/frmRIVHeader.h"
#include "services/ctlGrid.h"

using namespace fa;
using fa::ui::UiScript;

namespace {

const QString kUser = QStringLiteral("1007");

// With FA_SHOTS naming a folder, the screen as it is now goes there as
// `name`.png, to look at the windows as the user sees them.
void shot(const QString& name) {
    const QString folder = qEnvironmentVariable("FA_SHOTS");
    if (folder.isEmpty()) return;
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QRect globalRect(const QWidget* w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

QString nameOf(const QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName();
    const QString kind = QString::fromLatin1(w->metaObject()->className());
    return w->parentWidget() ? nameOf(w->parentWidget()) + QLatin1Char('/') + kind : kind;
}

// Why the widget does not show whole, or nothing: it must lie inside each of
// its parents (a scroll area's view, the document area, its window), and its
// window with its frame inside the screen's free area.
QString notShownWhole(const QWidget* w) {
    const QRect rect = globalRect(w);
    for (const QWidget* p = w->isWindow() ? nullptr : w->parentWidget(); p; p = p->parentWidget()) {
        if (!globalRect(p).contains(rect)) return QStringLiteral("%1 lies outside %2").arg(nameOf(w), nameOf(p));
        if (p->isWindow()) break;
    }
    const QRect free = w->screen()->availableGeometry();
    if (!free.contains(w->window()->frameGeometry())) return nameOf(w) + QStringLiteral(" lies off the screen");
    return {};
}

// The buttons of the window that are shown but do not show whole.
QStringList buttonsCut(const QWidget* window, const QString& name) {
    QStringList cut;
    if (const QString why = notShownWhole(window); !why.isEmpty()) cut << name + QStringLiteral(": ") + why;
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->objectName().isEmpty()) continue;
        if (const QString why = notShownWhole(b); !why.isEmpty()) cut << name + QStringLiteral(": ") + why;
    }
    return cut;
}

// The headings of the window's grids that a column cuts: every shown column
// (width above 0) must be as wide as its heading in the header's font with
// the header's margins.
QStringList headingsCut(const QWidget* window) {
    QStringList cut;
    for (const QHeaderView* header : window->findChildren<QHeaderView*>()) {
        if (header->orientation() != Qt::Horizontal || header->isHidden() || !header->model()) continue;
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QFontMetrics metrics(header->font());
        for (int s = 0; s < header->count(); ++s) {
            if (header->isSectionHidden(s) || header->sectionSize(s) <= 0) continue;
            const QString text = header->model()->headerData(s, Qt::Horizontal).toString();
            if (text.trimmed().isEmpty()) continue;
            const int needed = metrics.horizontalAdvance(text) + 2 * margin;
            if (header->sectionSize(s) < needed)
                cut << QStringLiteral("%1/%2 \"%3\": %4 of %5 px")
                           .arg(window->objectName(), header->parentWidget()->objectName(), text)
                           .arg(header->sectionSize(s))
                           .arg(needed);
        }
    }
    return cut;
}

// Draws nothing: lends the item views' own way of laying out a cell.
class CellLayout : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::initStyleOption;
};

// The cells of the window's grids that show a figure (a number, amount,
// quantity or date) cut short, measured as the style draws a cell: the text
// in the cell's font inside the text area less its margins; and the cells
// that show a date in the stored form "yyyy-MM-dd hh:mm:ss".
QStringList figuresCut(const QWidget* window, int& figures) {
    static const QRegularExpression stored(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"));
    QStringList cut;
    CellLayout layout;
    for (const QTableView* view : window->findChildren<QTableView*>()) {
        if (!view->isVisible() || !view->model()) continue;
        const QAbstractItemModel* model = view->model();
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                if (view->isColumnHidden(c) || view->columnWidth(c) <= 0) continue;
                const QModelIndex index = model->index(r, c);
                QStyleOptionViewItem option;
                option.initFrom(view);
                option.font = view->font();
                option.widget = view;
                option.rect = view->visualRect(index);
                layout.initStyleOption(&option, index);
                const QString where = QStringLiteral("%1/%2 row %3 \"%4\"")
                                          .arg(window->objectName(), view->objectName())
                                          .arg(r + 1)
                                          .arg(option.text);
                if (stored.match(option.text).hasMatch()) cut << where + QStringLiteral(": a stored date");
                if (!ui::isFigure(option.text)) continue;
                ++figures;
                const QRect text = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
                const int needed = QFontMetrics(option.font).horizontalAdvance(option.text);
                if (needed > text.width() - 2 * margin)
                    cut << where + QStringLiteral(": %1 of %2 px").arg(text.width() - 2 * margin).arg(needed);
            }
    }
    return cut;
}

// How many data rows the grid shows under its titles.
int rowsShown(const ui::GridBase* grid) {
    return grid->viewport()->height() / std::max(grid->verticalHeader()->defaultSectionSize(), 1);
}

// Why the entry grid cannot be worked in as it opens, or nothing: it shows
// four rows at least, from its first column.
QString entryGridFault(const QString& name, const ui::GridBase* grid) {
    if (rowsShown(grid) < ui::kEntryGridRows)
        return QStringLiteral("%1: %2 rows shown").arg(name).arg(rowsShown(grid));
    if (grid->horizontalScrollBar()->value() != grid->horizontalScrollBar()->minimum())
        return QStringLiteral("%1: opens scrolled to column %2").arg(name).arg(grid->horizontalScrollBar()->value());
    if (const QString why = notShownWhole(grid); !why.isEmpty()) return name + QStringLiteral(": ") + why;
    return {};
}

// Closes every window but `kept` (and its child window `keptChild`) while the
// test's database is still there (the main window writes its logout line as
// it closes).
void closeEverything(QWidget* kept = nullptr, const QMdiSubWindow* keptChild = nullptr) {
    UiScript script;
    if (auto* main = qobject_cast<mdiFixedAsset*>(kept))
        for (QMdiSubWindow* sub : main->mdiArea->subWindowList())
            if (sub != keptChild) sub->close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != kept && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window as the program opens it, maximised, for a user with every
// right.
mdiFixedAsset* openMainWindow(TestDatabase& t) {
    t.grantRights(kUser, t.everyRight());
    RuntimeState& rt = runtime();
    rt.gConnection = &t.db();
    rt.gEmployeeCode = kUser;
    rt.gCompanyTitle = QStringLiteral("Larkfield Valley Medical Center");
    // Maximised, below the title bar a desktop gives a window (the offscreen
    // screen draws none): its document area is as high as on the laptop.
    constexpr int kTitleBar = 30;
    auto* main = new mdiFixedAsset;
    main->show();
    const QRect inner = main->geometry(), outer = main->frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    main->setGeometry(QRect(0, kTitleBar, 1366, 768 - kTitleBar).marginsRemoved(frame));
    if (!QTest::qWaitForWindowExposed(main)) qWarning("main window not exposed");
    return main;
}

// The Fixed Asset List as its menu item opens it: maximised.
QMdiSubWindow* openTheList(mdiFixedAsset* main) {
    main->findChild<QAction*>(QStringLiteral("mnuFAItemManager"))->trigger();
    QCoreApplication::processEvents();
    QMdiSubWindow* list = main->mdiArea->activeSubWindow();
    if (!list || !qobject_cast<frmAssetManager*>(list->widget()) || !list->isMaximized()) return nullptr;
    return list;
}

// The rows of a test run alone and behind the open Fixed Asset List.
void behindTheListOrNot() {
    QTest::addColumn<bool>("behindTheList");
    QTest::newRow("alone") << false;
    QTest::newRow("behind the Fixed Asset List") << true;
}

}  // namespace

class TestWindowFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(QGuiApplication::primaryScreen());
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    }
    void init() {
        REQUIRE_TEST_BACKEND();
        m_db = std::make_unique<TestDatabase>();
    }
    // What a failed test left open goes while its database is still there.
    void cleanup() {
        closeEverything();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget()) delete w;
        resetRuntime();
        m_db.reset();
    }

    // Every window the main window opens lies inside its room, its buttons
    // in view: a child window inside the document area, a window of its own
    // inside the screen; also while the Fixed Asset List, which opens
    // maximised, stays open behind it.
    void everyWindowOpensWithItsButtonsInView_data() { behindTheListOrNot(); }
    void everyWindowOpensWithItsButtonsInView() {
        QFETCH(bool, behindTheList);
        QPointer<mdiFixedAsset> main = openMainWindow(*m_db);
        QPointer<QMdiSubWindow> list = behindTheList ? openTheList(main) : nullptr;
        QVERIFY(bool(list) == behindTheList);
        QStringList cut;
        for (const Command& c : commandTable()) {
            if (c.host != Host::Main || c.window.isEmpty() || !WindowRegistry::has(c.window)) continue;
            if (list && c.window == QLatin1String("frmAssetManager")) continue;
            QAction* item = main->button(c.item) ? main->button(c.item) : main->findChild<QAction*>(c.item);
            QVERIFY2(item, qPrintable(c.item));
            UiScript script;
            if (c.how == OpenAs::Modal)
                script.onModal([&cut, &c](QDialog& d) {
                    QCoreApplication::processEvents();   // the dialog laid out, as its own event loop does
                    shot(c.window);
                    cut << buttonsCut(&d, c.window);
                });
            item->setEnabled(true);
            item->trigger();
            QCoreApplication::processEvents();
            if (c.how != OpenAs::Modal) {
                const QMetaObject* type = WindowRegistry::type(c.window);
                QWidget* opened = findOpenWindow(*type, main->mdiArea);
                if (!opened) {
                    cut << c.window + QStringLiteral(": opened nothing");
                    continue;
                }
                QWidget* frame = qobject_cast<QMdiSubWindow*>(opened->parentWidget())
                                     ? opened->parentWidget()
                                     : opened;
                cut << buttonsCut(frame, c.window);
            }
            closeEverything(main, list);
        }
        // The windows that other windows open (or nothing on screen), as
        // windows of their own.
        QSet<QString> byCommand;
        for (const Command& c : commandTable()) byCommand.insert(c.window);
        for (const QString& name : WindowRegistry::names()) {
            if (byCommand.contains(name)) continue;
            UiScript script;
            script.onModal([&cut, &name](QDialog& d) {
                QCoreApplication::processEvents();
                cut << buttonsCut(&d, name);
            });
            if (QWidget* opened = openRegisteredWindow(name, OpenAs::Free, Instances::One, main, main->mdiArea)) {
                QCoreApplication::processEvents();
                shot(name);
                cut << buttonsCut(opened, name);
            }
            closeEverything(main, list);
        }
        closeEverything();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // The entry windows, opened from their lists and with entry started,
    // show their Save, Reset and Close buttons without scrolling, and their
    // grids four rows from the first column; also while the Fixed Asset
    // List, which opens maximised, stays open behind them: each opens at its
    // own size, fitted to the area.
    void theEntryWindowsShowTheirButtons_data() { behindTheListOrNot(); }
    void theEntryWindowsShowTheirButtons() {
        QFETCH(bool, behindTheList);
        mdiFixedAsset* main = openMainWindow(*m_db);
        UiScript script;
        QPointer<QMdiSubWindow> list = behindTheList ? openTheList(main) : nullptr;
        QVERIFY(bool(list) == behindTheList);
        // Closes what the step opened, leaving the main window and the list.
        const auto closeStep = [&] {
            closeEverything(main, list);
            QCOMPARE(bool(list), behindTheList);
        };
        // A child window opened over the list keeps its own size.
        const auto notMaximised = [&](QWidget* w) {
            auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
            return !frame || !frame->isMaximized();
        };
        QStringList faults;

        main->findChild<QAction*>(QStringLiteral("mnu_CA"))->trigger();
        auto* receivingList = shownWidget<frmCAHeader>();
        QVERIFY(receivingList);
        shot(QStringLiteral("calist"));
        // The receiving list opens centred on the screen.
        const QRect screen = receivingList->screen()->availableGeometry();
        QVERIFY2(qAbs(receivingList->frameGeometry().center().x() - screen.center().x()) <= 1 &&
                     qAbs(receivingList->frameGeometry().center().y() - screen.center().y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(receivingList->x()).arg(receivingList->y())));
        receivingList->toolbarButton(QStringLiteral("NEW"))->trigger();
        auto* receiving = shownWidget<frmcadetail>();
        QVERIFY(receiving);
        receiving->comboTrans->setCurrentIndex(1);
        QTest::mouseClick(receiving->cmdPostedRR, Qt::LeftButton);
        shot(QStringLiteral("ca"));
        for (QWidget* b : {receiving->cmdSave, receiving->cmdReset, receiving->cmdClose}) {
            QVERIFY(b->isVisible());
            QVERIFY2(notShownWhole(b).isEmpty(), qPrintable(notShownWhole(b)));
        }
        faults << entryGridFault(QStringLiteral("receiving items"), receiving->gridCA);
        closeStep();

        main->findChild<QAction*>(QStringLiteral("mnu_PO"))->trigger();
        auto* orders = shownWidget<frmPOHeader>();
        QVERIFY(orders);
        QVERIFY(notMaximised(orders));
        shot(QStringLiteral("polist"));
        const QStringList ordersCut = buttonsCut(orders->parentWidget(), QStringLiteral("frmPOHeader"));
        QVERIFY2(ordersCut.isEmpty(), qPrintable(ordersCut.join('\n')));
        orders->button(QStringLiteral("NEW"))->trigger();
        auto* order = shownWidget<frmPODetail>();
        QVERIFY(order);
        QVERIFY(notMaximised(order));
        order->comboTrans->setCurrentIndex(1);
        QTest::mouseClick(order->cmdPostedRR, Qt::LeftButton);
        shot(QStringLiteral("po"));
        for (QWidget* b : {order->cmdSave, order->cmdSavePrint, order->cmdReset, order->cmdClose}) {
            QVERIFY(b->isVisible());
            QVERIFY2(notShownWhole(b).isEmpty(), qPrintable(notShownWhole(b)));
        }
        faults << entryGridFault(QStringLiteral("order lines"), order->gridPO);
        closeStep();

        main->findChild<QAction*>(QStringLiteral("mnu_RIV"))->trigger();
        auto* requests = shownWidget<frmRIVHeader>();
        QVERIFY(requests);
        QVERIFY(notMaximised(requests));
        const QStringList requestsCut = buttonsCut(requests->parentWidget(), QStringLiteral("frmRIVHeader"));
        QVERIFY2(requestsCut.isEmpty(), qPrintable(requestsCut.join('\n')));
        requests->button(QStringLiteral("NEW"))->trigger();
        auto* request = shownWidget<frmRIVDetail>();
        QVERIFY(request);
        QVERIFY(notMaximised(request));
        shot(QStringLiteral("riv"));
        for (QWidget* b : {request->cmdSave, request->cmdReset, request->cmdClose}) {
            QVERIFY(b->isVisible());
            QVERIFY2(notShownWhole(b).isEmpty(), qPrintable(notShownWhole(b)));
        }
        closeStep();

        // The maintenance entry, as the list's "Maintenance" opens it.
        auto* maintenance = qobject_cast<frmAMDetail*>(openRegisteredWindow(
            QStringLiteral("frmAMDetail"), OpenAs::Child, Instances::One, main, main->mdiArea));
        QVERIFY(maintenance);
        QVERIFY(notMaximised(maintenance));
        QCoreApplication::processEvents();
        shot(QStringLiteral("am"));
        faults << entryGridFault(QStringLiteral("maintenance assets"), maintenance->gridDepartment);
        faults << buttonsCut(maintenance->parentWidget(), QStringLiteral("frmAMDetail"));
        closeStep();

        faults.removeAll(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        closeEverything();
    }

    // The lists, filled with the largest usual figures (amounts of hundreds
    // of millions, quantities of ten thousand, dates and times of date-time
    // fields), show every figure and heading whole, and every date in the
    // program's form.
    void noFigureIsCutInAList() {
        register_fixture::prepare(*m_db);
        Database& db = m_db->db();
        const QString day = QStringLiteral("2021-12-14 00:00:00");
        const QString amount = QStringLiteral("987654321.99");
        for (const char* number : {"PO-21-000101", "PO-21-000102"})
            db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, TotalCost, Discount, NetCost, "
                                   "POStatus, POType) VALUES (:n, :d, '1', :a, :a, :a, '1', '1')"),
                    {{QStringLiteral(":n"), QString::fromLatin1(number)}, {QStringLiteral(":d"), day},
                     {QStringLiteral(":a"), amount}});
        db.exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, CADate, IVDate, DRDate, DateReceived, PONum, SupplierID, "
                               "TotalCost, Discount, NetCost, DeliveryStatusID, CAStatus, CAClass) "
                               "VALUES ('RR-21-000101', :d, :d, :d, :d, 'PO-21-000101', '1', :a, :a, :a, 1, '1', '1')"),
                {{QStringLiteral(":d"), day}, {QStringLiteral(":a"), amount}});
        db.exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, RIVDate, RIVStatus, DepartmentID, RequisitionerID) "
                               "VALUES ('PR-21-000101', :d, '3', '1', '1001')"),
                {{QStringLiteral(":d"), day}});
        db.exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum, ItemID, item, Qty, UnitCost, UomID, "
                               "IsWithPO) VALUES ('RIV-000101', 'PR-21-000101', 'I-1', 'AMBU BAG', 10000, :c, '1', '0')"),
                {{QStringLiteral(":c"), QStringLiteral("98765432.10")}});
        db.exec(QStringLiteral("UPDATE tbFAAssetManager SET WarrantyStart = '2021-12-28 00:00:00', "
                               "WarrantyEnd = '2024-12-28 14:30:00', IVNum = '2021120100045' WHERE PropNum = 'P-004'"));
        db.exec(QStringLiteral("INSERT INTO tbFAAssetTransfer (Serial, PropNum, DeptFrom, EmpFrom, DeptTo, EmpTo, MRNum, "
                               "TransferDate, Reason, Transdate, Posted, UserID) VALUES (1, 'P-004', '3', '1003', '4', "
                               "'1004', '21-000101', '2021-12-28 00:00:00', 'moved', '2021-12-28 16:45:10', 1, '1003')"));
        db.exec(QStringLiteral("INSERT INTO tbFAAssetRepair (Serial, PropNum, DeptFrom, EmpFrom, DeptTo, MRNum, "
                               "TransferDate, Reason, Transdate, UserID, RepairType, Posted) VALUES (1, 'P-004', '3', "
                               "'1003', '2', '21-000102', '2021-12-28 00:00:00', 'broken', '2021-12-28 00:00:00', "
                               "'1003', '0', 1)"));
        db.exec(QStringLiteral("INSERT INTO tbFAAssetMaintenance (AMNum, PropNum, MaintenanceDate, Remarks, CANum, "
                               "ItemCode, ItemDesc, Department, AcqDate, Sequence, Status) VALUES (1, 'P-004', "
                               "'2021-12-28 00:00:00', 'check-up', 'RR-21-000101', 'I-4', 'DEFIBRILLATOR', '3', "
                               "'2021-12-14 00:00:00', 'M', '1')"));

        // The transfer and repair windows of P-004, with its history.
        const auto assetWindow = [](QWidget* w) {
            w->setProperty("FormType", QStringLiteral("1"));
            w->setProperty("propNum", QStringLiteral("P-004"));
            w->setProperty("CanRepair", true);
            return w;
        };
        struct List {
            const char* name;
            std::function<QWidget*()> open;
        };
        frmPODetail order;
        order.openNew(false);
        const List lists[] = {
            {"purchase order register",
             [] {
                 auto* w = new frmPOHeader;
                 w->show();
                 w->Load_POHeader(QStringLiteral("1"));
                 return w;
             }},
            {"receiving reports", [] { return new frmCAHeader; }},
            {"requisition lines", [&order] { return new frmRIVList(order); }},
            {"Fixed Asset List",
             [] {
                 auto* w = new frmAssetManager;
                 w->show();
                 w->byCondition->setCurrentIndex(0);
                 emit w->byCondition->activated(0);
                 w->LoadGrid();
                 return w;
             }},
            {"transfer history", [&] { return assetWindow(new frmAssetTransfer); }},
            {"repair history", [&] { return assetWindow(new frmAssetRepair); }},
            {"maintenance schedules", [] { return new frmAMHeader; }},
        };
        QStringList cut;
        for (const List& list : lists) {
            UiScript script;
            std::unique_ptr<QWidget> w(list.open());
            w->show();
            QCoreApplication::processEvents();
            shot(QString::fromLatin1(list.name));
            int figures = 0;
            cut << figuresCut(w.get(), figures) << headingsCut(w.get());
            if (figures == 0) cut << QString::fromLatin1(list.name) + QStringLiteral(": lists no figure");
            QVERIFY2(script.messages().isEmpty(), qPrintable(script.messages().value(0).text));
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // Every grid of every window shows each heading of a shown column whole.
    void everyGridShowsItsHeadingsWhole() {
        RuntimeState& rt = runtime();
        rt.gConnection = &m_db->db();
        rt.gEmployeeCode = kUser;
        QStringList cut;
        auto check = [&cut](QWidget* w) {
            w->show();
            QCoreApplication::processEvents();
            cut << headingsCut(w);
        };
        for (const QString& name : WindowRegistry::names()) {
            UiScript script;
            std::unique_ptr<QWidget> w(WindowRegistry::create(name));
            if (w) check(w.get());
        }
        {
            UiScript script;
            frmcadetail receiving;
            receiving.open(QStringLiteral("ADD"), {});
            check(&receiving);
        }
        {
            UiScript script;
            frmPODetail order;
            order.openNew(false);
            check(&order);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

private:
    std::unique_ptr<TestDatabase> m_db;
};

// The tests run on a screen of 1366 x 768 pixels at 96 dots per inch.
int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("laptop.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    QApplication app(argc, argv);
    TestWindowFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowfit.moc"
