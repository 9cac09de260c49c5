// The windows on the screen of a small laptop, 1366 x 768 pixels: each opens
// inside the room it has (the screen's free area, or the main window's
// document area) with its buttons in view, and every grid shows its headings
// whole in the font the window gives it.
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
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include "ShownWidget.h"
#include "TestDatabase.h"
#include "app/Commands.h"
#include "app/mdiFixedAsset.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "orders/frmPODetail.h"
#include "orders/frmPOHeader.h"
#include "platform/ui/Ui.h"
#include "receiving/frmCAHeader.h"
#include "receiving/frmcadetail.h"
#include "requests/frmRIVDetail.h"
#include "requests/frmRIVHeader.h"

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

// Closes every window but `kept` while the test's database is still there
// (the main window writes its logout line as it closes).
void closeEverything(QWidget* kept = nullptr) {
    UiScript script;
    if (auto* main = qobject_cast<mdiFixedAsset*>(kept)) main->mdiArea->closeAllSubWindows();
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
    // inside the screen.
    void everyWindowOpensWithItsButtonsInView() {
        QPointer<mdiFixedAsset> main = openMainWindow(*m_db);
        QStringList cut;
        for (const Command& c : commandTable()) {
            if (c.host != Host::Main || c.window.isEmpty() || !WindowRegistry::has(c.window)) continue;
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
            closeEverything(main);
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
            closeEverything(main);
        }
        closeEverything();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // The entry windows, opened from their lists and with entry started,
    // show their Save, Reset and Close buttons without scrolling.
    void theEntryWindowsShowTheirButtons() {
        mdiFixedAsset* main = openMainWindow(*m_db);
        UiScript script;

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
        closeEverything(main);

        main->findChild<QAction*>(QStringLiteral("mnu_PO"))->trigger();
        auto* orders = shownWidget<frmPOHeader>();
        QVERIFY(orders);
        shot(QStringLiteral("polist"));
        const QStringList ordersCut = buttonsCut(orders->parentWidget(), QStringLiteral("frmPOHeader"));
        QVERIFY2(ordersCut.isEmpty(), qPrintable(ordersCut.join('\n')));
        orders->button(QStringLiteral("NEW"))->trigger();
        auto* order = shownWidget<frmPODetail>();
        QVERIFY(order);
        order->comboTrans->setCurrentIndex(1);
        QTest::mouseClick(order->cmdPostedRR, Qt::LeftButton);
        shot(QStringLiteral("po"));
        for (QWidget* b : {order->cmdSave, order->cmdSavePrint, order->cmdReset, order->cmdClose}) {
            QVERIFY(b->isVisible());
            QVERIFY2(notShownWhole(b).isEmpty(), qPrintable(notShownWhole(b)));
        }
        closeEverything(main);

        main->findChild<QAction*>(QStringLiteral("mnu_RIV"))->trigger();
        auto* requests = shownWidget<frmRIVHeader>();
        QVERIFY(requests);
        const QStringList requestsCut = buttonsCut(requests->parentWidget(), QStringLiteral("frmRIVHeader"));
        QVERIFY2(requestsCut.isEmpty(), qPrintable(requestsCut.join('\n')));
        requests->button(QStringLiteral("NEW"))->trigger();
        auto* request = shownWidget<frmRIVDetail>();
        QVERIFY(request);
        shot(QStringLiteral("riv"));
        for (QWidget* b : {request->cmdSave, request->cmdReset, request->cmdClose}) {
            QVERIFY(b->isVisible());
            QVERIFY2(notShownWhole(b).isEmpty(), qPrintable(notShownWhole(b)));
        }
        closeEverything();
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
            order.open(orders::Mode::Add, {}, 0, false);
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
