// A clerk's day with the keyboard, with real key events, offscreen and on a
// desktop (where a window becomes active a moment after it is asked to):
// where Tab and Shift+Tab leave the focus, where a window opens its focus,
// where the focus goes after a button, a pick or a sent Tab, and to which
// window it returns after a message box or a window opened from a list.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QComboBox>
#include <QDebug>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <tuple>

#include "../receiving/PostingFixture.h"
#include "../receiving/ReceivingFixture.h"
#include "../receiving/ReceivingOrders.h"
#include "../register/RegisterFixture.h"
#include "GridDriver.h"
#include "ShownWidget.h"
#include "TestDatabase.h"
#include "UserInput.h"
#include "acknowledgement/frmAssetManagerLookUp.h"
#include "app/Commands.h"
#include "app/mdiFixedAsset.h"
#include "core/WindowRegistry.h"
#include "core/RuntimeState.h"
#include "maintenance/frmGatePass.h"
#include "maintenance/frmGatePassDetails.h"
#include "masters/frmBuildDepartment.h"
#include "masters/frmBuildItem.h"
#include "masters/frmBuildSupplier.h"
#include "orders/frmPODetail.h"
#include "orders/frmPOHeader.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "receiving/ReceivingReports.h"
#include "receiving/frmBOList.h"
#include "receiving/frmCAHeader.h"
#include "receiving/frmPOList.h"
#include "receiving/frmcadetail.h"
#include "register/frmAssetManager.h"
#include "register/frmAssetRepair.h"
#include "register/frmAssetRepairRequest.h"
#include "register/frmAssetTransfer.h"
#include "register/frmAssetTransferRequest.h"
#include "requests/frmRIVDetail.h"
#include "services/ctlGrid.h"
#include "stock/frmAssetMatrialsCountsheet.h"

using namespace fa;
using ui::UiScript;

namespace {

QString nameOf(const QWidget* w) {
    if (!w) return QStringLiteral("(none)");
    // The entry box of a grid, and the parts of compound boxes, by their owner.
    if (w->objectName().isEmpty() || w->objectName() == QLatin1String("txtEntry"))
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<const QAbstractItemView*>(p) && !p->objectName().isEmpty())
                return p->objectName() + QStringLiteral("/entry");
    return w->objectName();
}

QString focused() { return nameOf(QApplication::focusWidget()); }

// A key pressed as the keyboard presses it: through the window system into
// the active window (its shortcuts and mnemonics first), then to the focus.
void press(const QString& key) {
    const QKeyCombination k = QKeySequence(key)[0];
    QWindow* window = QGuiApplication::focusWindow();
    QVERIFY2(window, qPrintable(key));
    QTest::keyClick(window, k.key(), k.keyboardModifiers());
    // A button's mnemonic clicks it a moment later, as it shows the press.
    if (k.keyboardModifiers() & Qt::AltModifier) QTest::qWait(150);
    QCoreApplication::processEvents();   // what waits for the key's handler
    // On a desktop a window is made active a moment after the window over it
    // closed.
    QVERIFY2(QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }), "no window is active");
    QCoreApplication::processEvents();
}

// On a desktop the window manager may make another window active a moment
// after a window closed: time for that to show.
void settle() {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) QTest::qWait(500);
}

// The field of the window by name, of whatever kind.
QWidget* field(QWidget* window, const QString& name) {
    if (window->objectName() == name) return window;
    return window->findChild<QWidget*>(name);
}

// The window shown as the program shows it, active, its load done.
template <class W>
W* shown(W* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qWarning("window not active");
    return window;
}

// Answers the real modal windows as they come up: a message box with Enter,
// any other modal window (a pick list, a window opened modally) with the key
// `others`, or by its close box when none is given. Keeps the boxes' texts
// and counts the windows answered.
class ModalAnswerer {
public:
    explicit ModalAnswerer(Qt::Key others = Qt::Key_unknown) : m_others(others) {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }
    // Any other modal window is answered by `pick`, as the clerk works it.
    explicit ModalAnswerer(std::function<void(QWidget&)> pick) : ModalAnswerer() { m_pick = std::move(pick); }
    QStringList texts;
    int answered = 0;

private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answered || !modal->windowHandle() || !modal->isActiveWindow()) return;
        m_answered = modal;
        ++answered;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box) texts << box->text();
        if (box) QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
        else if (m_pick) m_pick(*modal);
        else if (m_others != Qt::Key_unknown) QTest::keyClick(modal->windowHandle(), m_others);
        else modal->close();
    }
    Qt::Key m_others;
    std::function<void(QWidget&)> m_pick;
    QTimer m_timer;
    QPointer<QWidget> m_answered;
};

// The window a key typed by the clerk goes to: the window of the field that
// receives it first.
class KeyWatch : public QObject {
public:
    KeyWatch() { qApp->installEventFilter(this); }
    ~KeyWatch() override { qApp->removeEventFilter(this); }

    // Types Shift (which changes nothing) and answers the window it went to,
    // null when it went nowhere.
    QWidget* typed() {
        m_window = nullptr;
        m_seen = false;
        userinput::key(Qt::Key_Shift);
        if (!QTest::qWaitFor([this] { return m_seen; })) return nullptr;
        return m_window;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);   // not the window system's window it comes through
        if (w && event->type() == QEvent::KeyPress && event->spontaneous() && !m_seen &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift) {
            m_seen = true;
            m_window = w->window();
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    bool m_seen = false;
};

}  // namespace

class TestFocus : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    Database& db() { return m_db->db(); }

    // The windows of the tables, opened as their openers open them.
    QWidget* open(const QString& window) {
        auto withAsset = [](QWidget* w) {
            for (const auto& [name, value] :
                 {std::pair{"FormType", "1"}, {"propNum", "P-004"}, {"DeptId", "3"}, {"dept", "DEPT 3"},
                  {"EmpID", "1003"}, {"Emp", "EMPLOYEE"}, {"ItemName", "DEFIBRILLATOR"}})
                w->setProperty(name, QString::fromLatin1(value));
            return w;
        };
        if (window == "transfer") return shown(withAsset(new frmAssetTransfer));
        if (window == "repair") {
            QWidget* w = withAsset(new frmAssetRepair);
            w->setProperty("CanRepair", true);
            return shown(w);
        }
        if (window == "transfer request") return shown(new frmAssetTransferRequest);
        if (window == "repair request") return shown(new frmAssetRepairRequest);
        if (window == "order") {
            auto* w = new frmPODetail;
            w->openNew(false);
            return shown(w);
        }
        if (window == "new order") {   // a document window of the main window
            openMainWindow();
            shownWidget<frmPOHeader>()->button(QStringLiteral("NEW"))->trigger();
            auto* w = shownWidget<frmPODetail>();
            if (!QTest::qWaitFor([w] { return w->isAncestorOf(QApplication::focusWidget()); }))
                qWarning("the order entry has no focus");
            return w;
        }
        if (window == "order entry") {
            auto* w = static_cast<frmPODetail*>(open(QStringLiteral("order")));
            w->comboTrans->setCurrentIndex(1);
            QTest::mouseClick(w->cmdPostedRR, Qt::LeftButton);
            QCoreApplication::processEvents();
            return w;
        }
        if (window == "count sheet") return shown(new frmAssetMatrialsCountsheet);
        if (window == "asset list") {
            auto* w = shown(new frmAssetManager);
            w->button(1)->trigger();   // the search lists the register
            return w;
        }
        if (window == "acknowledgement") {
            frmAssetManagerLookUp::setAction(QStringLiteral("POST"));
            runtime().gManualPostMode = true;
            return shown(new frmAssetManagerLookUp);
        }
        if (window == "receiving") {
            auto* w = new frmcadetail;
            w->open(QStringLiteral("ADD"), {});
            return shown(w);
        }
        if (window == "manual receiving") {
            auto* w = static_cast<frmcadetail*>(open(QStringLiteral("receiving")));
            w->chkIsManual->setChecked(true);
            QTest::mouseClick(w->cmdPostedRR, Qt::LeftButton);
            QCoreApplication::processEvents();   // its Tab
            return w;
        }
        if (window == "item master") return shown(new frmBuildItem);
        if (window == "suppliers") return shown(new frmBuildSupplier);
        if (window == "departments") return shown(new frmBuildDepartment);
        if (window == "requisition") return shown(new frmRIVDetail);
        if (window == "gate pass") {
            auto* w = new frmGatePassDetails;
            w->setProperty("action", QStringLiteral("ADD"));
            return shown(w);
        }
        if (window == "gate-pass request") {
            auto* w = new frmGatePass;
            w->setModeForm(QStringLiteral("1"));
            return shown(w);
        }
        qFatal("no window %s", qPrintable(window));
    }

private slots:
    void init() {
        REQUIRE_TEST_BACKEND();
        m_db = std::make_unique<TestDatabase>();
        register_fixture::prepare(*m_db);
    }
    void cleanup() {
        UiScript quiet;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetRuntime();
        m_db.reset();
    }

    // ---- Tab leaves a field in one press ----

    void tabLeavesAFieldInOnePress_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("typed");   // typed into the field first
        QTest::addColumn<bool>("back");       // Shift+Tab
        QTest::addColumn<QString>("to");
        QTest::newRow("transfer reason") << "transfer" << "txtReason" << "moved" << false << "gridHist";
        QTest::newRow("transfer reason back") << "transfer" << "txtReason" << "" << true << "cmdSection";
        QTest::newRow("repair reason") << "repair" << "txtReason" << "broken" << false << "txtRemarks";
        QTest::newRow("repair remarks") << "repair" << "txtRemarks" << "fan" << false << "cmdSave";
        QTest::newRow("transfer request remarks") << "transfer request" << "txtRemarks" << "ward" << false << "gridHist";
        QTest::newRow("repair request remarks") << "repair request" << "txtRemarks" << "noise" << false << "gridHist";
        QTest::newRow("transfer date") << "transfer" << "dtTransferDate" << "" << false << "cmdRecipient";
        QTest::newRow("transfer date back") << "transfer" << "dtTransferDate" << "" << true << "cmdClose";
        QTest::newRow("receiving date") << "manual receiving" << "dtCADate" << "" << false << "txtPONum";
        QTest::newRow("receiving warranty text") << "manual receiving" << "txtWarranty" << "1 year" << false << "txtItem";
        QTest::newRow("unit cost") << "acknowledgement" << "txtUnitCost" << "12" << false << "dtpWarrantyStart";
        QTest::newRow("unit cost back") << "acknowledgement" << "txtUnitCost" << "" << true << "txtDRnum";
        QTest::newRow("order lines") << "order entry" << "gridPO" << "" << false << "cmdAddGridPO";
        QTest::newRow("order lines back") << "order entry" << "gridPO" << "" << true << "txtRemark";
        QTest::newRow("free goods back") << "order entry" << "gridPOFree" << "" << true << "cmdRemove";
        QTest::newRow("count sheet back") << "count sheet" << "ctlGrid1" << "" << true << "optEditType_1";
        QTest::newRow("count sheet count back") << "count sheet" << "ctlGrid1:3" << "7.5" << true << "optEditType_1";
        QTest::newRow("asset list") << "asset list" << "gridDepartment" << "" << false << "txtItemCode";
        QTest::newRow("asset list back") << "asset list" << "gridDepartment" << "" << true << "cmdEmpSearch";
    }
    void tabLeavesAFieldInOnePress() {
        QFETCH(QString, window);
        QFETCH(QString, from);
        QFETCH(QString, typed);
        QFETCH(bool, back);
        QFETCH(QString, to);
        UiScript ui;
        QWidget* w = open(window);
        // "grid:n": the grid with its current cell in column n.
        QWidget* start = field(w, from.section(':', 0, 0));
        QVERIFY2(start, qPrintable(from));
        if (from.contains(':')) qobject_cast<ctlGrid*>(start)->setCol(from.section(':', 1).toInt());
        start->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        auto* grid = qobject_cast<ctlGrid*>(start);
        const int row = grid ? grid->Row() : 0, col = grid ? grid->Col() : 0;
        press(back ? "Shift+Tab" : "Tab");
        QCOMPARE(focused(), to);
        if (auto* box = qobject_cast<QPlainTextEdit*>(start)) QCOMPARE(box->toPlainText(), typed);   // no tab stored
        if (grid && !typed.isEmpty()) QCOMPARE(grid->GetText(row, col), typed + "0");   // stored on the way
    }

    // The unit cost filters typed characters only: Esc goes on to the window.
    void unitCostLeavesEscToTheWindow() {
        UiScript ui;
        auto* w = static_cast<frmAssetManagerLookUp*>(open(QStringLiteral("acknowledgement")));
        w->txtUnitCost->setFocus();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QCoreApplication::sendEvent(w->txtUnitCost, &esc);
        QVERIFY(!esc.isAccepted());   // not taken by the field: it goes up to the window
    }

    // The acknowledgement's entry page tabs in its Enter order, from the
    // receiving number to Save and Close; the "..." buttons come after.
    void acknowledgementEntryPageTabsInItsEnterOrder() {
        UiScript ui;
        open(QStringLiteral("acknowledgement"));
        QStringList seen{focused()};
        for (int i = 0; i < 20; ++i) {
            press("Tab");
            seen << focused();
        }
        QCOMPARE(seen, (QStringList{"txtCANum", "txtPONum", "txtInvNum", "dtpDateAcquired", "txtDRnum", "txtUnitCost",
                                    "dtpWarrantyStart", "dtpWarrantyEnd", "txtSupplier", "txtItemID", "txtEmpID",
                                    "txtDeptID", "txtSection", "txtLocation", "txtSerialCode", "txtRemarks", "txtLife",
                                    "txtSalval", "cmdPost", "cmdCancel", "cmdSearchSupplier"}));
        QCOMPARE(ui.unanswered(), 0);
    }

    // A unit loaded from the delivered list (Enter on its row) opens the
    // entry page on its first field, and Close goes back to the list's first
    // field: never to the tab bar.
    void acknowledgementPagesOpenOnTheirFirstField() {
        db().exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, PONum, SupplierID, DateReceived, TransDate) "
                                 "VALUES ('RR-1', 'PO-1', '1', '2024-03-15 00:00:00', '2024-03-15 09:00:00')"));
        db().exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, CANum, PONum, ItemID, RequestedItem, "
                                 "Quantity, Cancelled, DeptID, PropNum, SupplierID) "
                                 "VALUES (20, 'RR-1', 'P1', '1', 'MONITOR', 1, 0, '3', 'P-0020', '1')"));
        frmAssetManagerLookUp::setAction(QStringLiteral("POST"));
        runtime().gManualPostMode = false;
        auto* w = shown(new frmAssetManagerLookUp);
        QCOMPARE(w->tabAcct->currentIndex(), 0);
        const QString list = focused();
        QVERIFY(w->tabAcct->widget(0)->isAncestorOf(QApplication::focusWidget()));
        int row = 0;
        for (int r = 1; r < w->gridItem->Rows() && !row; ++r)
            if (w->gridItem->CellText(r, 1) == QLatin1String("20")) row = r;
        QVERIFY(row > 0);
        w->gridItem->setRow(row);
        w->gridItem->setFocus(Qt::TabFocusReason);
        ModalAnswerer answers;
        press("Return");
        QCOMPARE(w->tabAcct->currentIndex(), 1);
        QTRY_COMPARE(focused(), QStringLiteral("txtCANum"));
        press("Alt+C");   // "&Close" of the entry page: back to the list
        QCOMPARE(w->tabAcct->currentIndex(), 0);
        QTRY_COMPARE(focused(), list);
        QCOMPARE(answers.texts, QStringList());
    }

    // An entry window's grid shows its current row from the start: the
    // current cell is on the first row's first shown data column, whole in
    // view, not in the narrow fixed column nor at the grid's right edge, so
    // the row a button such as "Remove Item" takes can be seen.
    void entryGridsShowTheirCurrentRow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("grid");
        QTest::newRow("gate-pass request") << "gate-pass request" << "gridGatePass";
        QTest::newRow("receiving") << "receiving" << "gridCA";
        QTest::newRow("manual receiving") << "manual receiving" << "gridCA";
        QTest::newRow("order lines") << "order entry" << "gridPO";
        QTest::newRow("requisition") << "requisition" << "gridRIV";
    }
    void entryGridsShowTheirCurrentRow() {
        QFETCH(QString, window);
        QFETCH(QString, grid);
        UiScript ui;
        auto* g = qobject_cast<ui::GridBase*>(field(open(window), grid));
        QVERIFY(g && g->gridRows() > 1);
        const QModelIndex current = g->currentIndex();
        QVERIFY(current.isValid());
        QCOMPARE(current.row(), 0);
        int firstShown = 1;
        while (firstShown < g->gridCols() && g->isColumnHidden(firstShown)) ++firstShown;
        QCOMPARE(current.column(), firstShown);
        const QRect cell = g->visualRect(current);
        const QRect view = g->viewport()->rect();
        QVERIFY2(view.contains(cell) && cell.width() > 4,
                 qPrintable(QDebug::toString(cell) + QStringLiteral(" in ") + QDebug::toString(view)));
        QVERIFY(g->selectionModel()->isSelected(current));
    }

    // A cell opened for typing, by a click or a double-click, has its text
    // selected: what is typed replaces it, and Tab stores it.
    void aCellOpenedForTypingTakesWhatIsTyped_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("order lines' labor cost, double-click") << "order entry" << "gridPO" << 10 << true;
        QTest::newRow("order lines' labor cost, click") << "order entry" << "gridPO" << 10 << false;
        QTest::newRow("free goods' unit cost, double-click") << "order entry" << "gridPOFree" << 7 << true;
        QTest::newRow("count sheet's count, double-click") << "count sheet" << "ctlGrid1" << 3 << true;
    }
    void aCellOpenedForTypingTakesWhatIsTyped() {
        QFETCH(QString, window);
        QFETCH(QString, grid);
        QFETCH(int, col);
        QFETCH(bool, doubleClick);
        UiScript ui;
        auto* g = qobject_cast<ctlGrid*>(field(open(window), grid));
        QVERIFY(g && g->Rows() > 1);
        g->SetText(1, col, QStringLiteral("0.00"));   // as a loaded line shows it
        // Through the window system, as the mouse clicks: the second click
        // of a double-click lands on the entry the first one opened.
        const QModelIndex index = g->model()->index(0, col);
        g->scrollTo(index);
        QWindow* handle = g->window()->windowHandle();
        const QPoint at = handle->mapFromGlobal(g->viewport()->mapToGlobal(g->visualRect(index).center()));
        if (doubleClick) QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
        else QTest::mouseClick(handle, Qt::LeftButton, {}, at);
        QTRY_VERIFY(g->entryBox()->hasFocus());
        QCOMPARE(g->entryBox()->selectedText(), QStringLiteral("0.00"));
        QTest::keyClicks(g->entryBox(), QStringLiteral("5000"));
        press("Tab");
        QCOMPARE(g->GetText(1, col), QStringLiteral("5,000.00"));
        QCOMPARE(ui.texts(), QStringList());
    }

    // A click at another spot of a cell just opened by a click is the
    // clerk's own, however soon it comes: it places the cursor there (only
    // the opening click's own release and double-click leave the text
    // selected), and what is typed goes in at that spot.
    void aSecondClickInAnOpenCellPlacesTheCursor() {
        UiScript ui;
        auto* g = qobject_cast<ctlGrid*>(field(open(QStringLiteral("order entry")), QStringLiteral("gridPO")));
        QVERIFY(g && g->Rows() > 1);
        const int col = 10;   // the labor cost
        g->SetText(1, col, QStringLiteral("1,234.00"));
        const QModelIndex index = g->model()->index(0, col);
        g->scrollTo(index);
        QWindow* handle = g->window()->windowHandle();
        const QPoint at = handle->mapFromGlobal(g->viewport()->mapToGlobal(g->visualRect(index).center()));
        QTest::mouseClick(handle, Qt::LeftButton, {}, at);
        QTRY_VERIFY(g->entryBox()->hasFocus());
        QCOMPARE(g->entryBox()->selectedText(), QStringLiteral("1,234.00"));
        // At once (well within the double-click time), at the entry's left
        // edge: before the text, wherever the column aligns it.
        QLineEdit* entry = g->entryBox();
        const QPoint start = handle->mapFromGlobal(entry->mapToGlobal(QPoint(1, entry->height() / 2)));
        QTest::mouseClick(handle, Qt::LeftButton, {}, start);
        QCOMPARE(entry->selectedText(), QString());
        QCOMPARE(entry->cursorPosition(), 0);
        QTest::keyClicks(entry, QStringLiteral("5"));
        press("Tab");
        QCOMPARE(g->GetText(1, col), QStringLiteral("51,234.00"));
        QCOMPARE(ui.texts(), QStringList());
    }

    // The delivery-status box holds a status's name, blanks and its hidden id:
    // it shows the name while Tab passes through it (the whole entry
    // selected, to be typed over) and after, in either direction.
    void theDeliveryStatusShowsItsNameAsTabPasses() {
        UiScript ui;
        auto* w = static_cast<frmcadetail*>(open(QStringLiteral("manual receiving")));
        QLineEdit* text = w->cboDeliveryStatus->lineEdit();
        QVERIFY(text && text->text().contains(QString(100, ' ')));
        const QImage atRest = text->grab().toImage();
        for (const auto& [from, key, to] : {std::tuple{"dtDateReceived", "Tab", "txtDRnum"},
                                            std::tuple{"txtDRnum", "Shift+Tab", "dtDateReceived"}}) {
            field(w, QString::fromLatin1(from))->setFocus(Qt::TabFocusReason);
            press(QString::fromLatin1(key));
            QCOMPARE(focused(), QStringLiteral("cboDeliveryStatus"));
            QCOMPARE(text->selectedText(), text->text());
            QCOMPARE(text->cursorPosition(), 0);
            press(QString::fromLatin1(key));
            QCOMPARE(focused(), QString::fromLatin1(to));
            QCOMPARE(text->cursorPosition(), 0);
            QVERIFY(text->grab().toImage() == atRest);
        }
        QCOMPARE(ui.texts(), QStringList());
    }

    // ---- A window opens on its first field ----

    void windowsOpenOnTheirFirstField_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("first");
        QTest::newRow("transfer") << "transfer" << "dtTransferDate";
        QTest::newRow("repair") << "repair" << "dtTransferDate";
        QTest::newRow("transfer request") << "transfer request" << "dtRequestDate";
        QTest::newRow("repair request") << "repair request" << "dtTransferDate";
        QTest::newRow("order, not the scroll area") << "order" << "comboTrans";
        QTest::newRow("count sheet") << "count sheet" << "txtItemCode";
        QTest::newRow("asset list") << "asset list" << "txtItemCode";
        QTest::newRow("acknowledgement, not the tab bar") << "acknowledgement" << "txtCANum";
        QTest::newRow("receiving") << "receiving" << "comboTrans";
        QTest::newRow("item master, not the tab bar or EXIT") << "item master" << "txtItem";
        QTest::newRow("suppliers") << "suppliers" << "txtSupplierID";
        QTest::newRow("departments, the page in front") << "departments" << "txtPDepartment1";
        QTest::newRow("requisition, not the scroll area") << "requisition" << "dtRIVDate";
        QTest::newRow("gate pass") << "gate pass" << "dtRequestDate";
    }
    void windowsOpenOnTheirFirstField() {
        QFETCH(QString, window);
        QFETCH(QString, first);
        UiScript ui;
        open(window);
        QCOMPARE(focused(), first);
    }

    // ---- Where the focus goes after a button, a pick or a sent Tab ----

    void focusAfterAnAction_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("keys");    // in order, each as a key sequence's text
        QTest::addColumn<QString>("trail");   // where the focus is after each key
        // Proceed Entry disables the type panel under the focus; its queued
        // Tab moves on from there once.
        QTest::newRow("proceed entry, Enter in the type") << "receiving" << "comboTrans" << "Return" << "txtCANum";
        QTest::newRow("proceed entry, the button") << "receiving" << "cmdPostedRR" << "Space" << "txtCANum";
        // The order type chosen with Down in the entry the register's New
        // opens: the list is disabled, the focus goes on to the order's date
        // and Tab continues from there.
        QTest::newRow("order type by Down") << "new order" << "comboTrans" << "Down Tab" << "dtPODate,txtETA";
        // Manual receiving puts the focus on the number, then the Tab.
        QTest::newRow("proceed entry, manual") << "receiving" << "chkIsManual" << "Space Tab Space" << "chkIsManual,cmdPostedRR,dtCADate";
        // Cancel returns to where the clerk was on the list.
        QTest::newRow("item master, add then cancel") << "item master" << "txtItem" << "Alt+A Alt+C" << "txtItem1,txtItem";
        QTest::newRow("item master, edit then cancel") << "item master" << "gridItem" << "Down Alt+E Alt+C"
                                                       << "gridItem,txtItem1,gridItem";
        QTest::newRow("suppliers, add then cancel") << "suppliers" << "txtSupplierID" << "Alt+A Alt+C"
                                                    << "txtSupplier1,txtSupplierID";
        QTest::newRow("suppliers, edit then cancel") << "suppliers" << "gridSupplier" << "Down Alt+E Alt+C"
                                                     << "gridSupplier,txtSupplier1,gridSupplier";
        // The department pick list, Enter choosing the first department;
        // its Tab moves on from "..." once the entry window is back.
        QTest::newRow("gate pass, department pick") << "gate pass" << "cmdDepartment" << "Space" << "txtRemarks";
        // The requisitioner list, by "..." or by Enter in the code, Enter
        // choosing the first employee: the Tab moves on past "..." either way.
        QTest::newRow("gate pass, requisitioner pick") << "gate pass" << "cmdRequisitioner" << "Space"
                                                       << "txtDepartmentID";
        QTest::newRow("gate pass, Enter in the requisitioner code")
            << "gate pass" << "txtRequisitionerID" << "Return" << "txtDepartmentID";
        QTest::newRow("gate-pass request, Enter in the requisitioner code")
            << "gate-pass request" << "txtRequisitionerID" << "Return" << "txtDepartmentID";
        QTest::newRow("gate-pass request, Enter in the department code")
            << "gate-pass request" << "txtDepartmentID" << "Return" << "txtReturnDeptID";
    }
    void focusAfterAnAction() {
        QFETCH(QString, window);
        QFETCH(QString, from);
        QFETCH(QString, keys);
        QFETCH(QString, trail);
        QWidget* w = open(window);
        QWidget* start = field(w, from);
        QVERIFY(start);
        start->setFocus(Qt::TabFocusReason);
        ModalAnswerer answers(Qt::Key_Return);   // a pick list chooses its first row
        QStringList seen;
        for (const QString& k : keys.split(' ')) {
            press(k);
            seen << focused();
        }
        QCOMPARE(seen.join(','), trail);
        QCOMPARE(answers.texts, QStringList());
        QCOMPARE(answers.answered, window.startsWith("gate") ? 1 : 0);   // the pick list
    }

    // A line of an order picked in the receiving entry: Enter on "J O" or
    // "P O" opens the order lines' list, and once a line is chosen (the job
    // orders' list by Enter, the purchase orders' by a double-click) the
    // focus is on "Add to List", so that the next Enter adds the line, the
    // focus then on the grid, instead of opening the list again. Back orders
    // go straight onto the grid, where the focus then is. Each list opens
    // once.
    void anOrderLinePickMovesOn_data() {
        QTest::addColumn<int>("type");   // of the receiving
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("trail");   // where the focus is after each key
        QTest::newRow("job order, J O") << int(receiving::JobOrder) << "cmdPO" << "Return Return"
                                        << "cmdAdd,gridCA";
        QTest::newRow("purchase order, P O") << int(receiving::Regular) << "cmdPO" << "Return Return"
                                             << "cmdAdd,gridCA";
        QTest::newRow("back order, B O") << int(receiving::Regular) << "cmdBO" << "Return" << "gridCA";
    }
    void anOrderLinePickMovesOn() {
        QFETCH(int, type);
        QFETCH(QString, button);
        QFETCH(QString, keys);
        QFETCH(QString, trail);
        m_db->grantRights(runtime().gEmployeeCode, {QStringLiteral("3")});   // the receiving list's, for "P O"
        rcvorders::addSupplierAndItems(db());
        rcvorders::addOrder(db(), {"JO1", "2024-05-15 00:00:00", "SUP1", "3", "2"});
        rcvorders::addLine(db(), {"JO1", "J1"});
        rcvorders::addOrder(db(), {"PO1", "2024-05-15 00:00:00"});
        rcvorders::addLine(db(), {"PO1", "L1"});
        // 3 of L1's 5 received: 2 on back order.
        rcvfixture::addReport(db(), {.number = "RR1", .date = "2024-05-15 00:00:00", .supplier = "SUP1", .poNum = "PO1"});
        db().exec("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, ItemID, Quantity) "
                  "VALUES ('RR1', 'RR1-1', 'L1', 'T-FA', 3)");
        auto* w = static_cast<frmcadetail*>(open(QStringLiteral("receiving")));
        w->comboTrans->setCurrentIndex(type);
        QTest::mouseClick(w->cmdPostedRR, Qt::LeftButton);
        QCoreApplication::processEvents();   // its Tab
        // The delivery told, which the back orders' list asks for first.
        for (QLineEdit* box : {w->txtRemark, w->txtDRnum, w->txtIVNum[0]}) box->setText(QStringLiteral("X"));
        w->cboDeliveryStatus->setCurrentIndex(0);
        field(w, button)->setFocus(Qt::TabFocusReason);
        ModalAnswerer answers([](QWidget& modal) {
            if (auto* list = qobject_cast<frmPOList*>(&modal)) {
                GridDriver(list->gridPO).doubleClick(1, frmPOList::ColSupplier);
            } else if (auto* list = qobject_cast<frmBOList*>(&modal)) {
                GridDriver(list->gridBO).doubleClick(1, frmBOList::ColSupplier);
                QTest::mouseClick(list->cmdAdd, Qt::LeftButton);
            } else {
                QTest::keyClick(modal.windowHandle(), Qt::Key_Return);   // the pick list's first row
            }
        });
        // Step by step: an Enter on the order's button would open its list again.
        const QStringList pressed = keys.split(' '), expected = trail.split(',');
        for (int i = 0; i < pressed.size(); ++i) {
            press(pressed[i]);
            QCOMPARE(focused(), expected.value(i));
        }
        QCOMPARE(answers.texts, QStringList());
        QCOMPARE(answers.answered, 1);
        // The line is on the grid.
        QCOMPARE(w->gridCA->CellText(1, frmcadetail::colPOSequence),
                 QString::fromLatin1(type == receiving::JobOrder ? "J1" : "L1"));
    }

    // Enter in a code field opens its pick list; once the list's first row is
    // chosen (Enter), the focus moves on from the field in the window the list
    // was opened from.
    void aPickMovesOnFromItsField_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("typed");   // into the field first
        QTest::addColumn<QString>("to");
        QTest::newRow("receiving entry, supplier") << "manual receiving" << "txtSupplierID" << "" << "txtRemark";
        QTest::newRow("receiving entry, department") << "manual receiving" << "txtReqDeptID" << "" << "txtReqID";
        QTest::newRow("receiving entry, officer") << "manual receiving" << "txtReqID" << "" << "rtfItemDesc";
        QTest::newRow("acknowledgement, supplier") << "acknowledgement" << "txtSupplier" << "X" << "txtItemID";
    }
    void aPickMovesOnFromItsField() {
        QFETCH(QString, window);
        QFETCH(QString, from);
        QFETCH(QString, typed);
        QFETCH(QString, to);
        auto* start = qobject_cast<QLineEdit*>(field(open(window), from));
        QVERIFY(start && start->isEnabled());
        start->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(start, typed);
        ModalAnswerer answers(Qt::Key_Return);
        press("Return");
        QCOMPARE(answers.answered, 1);
        QCOMPARE(answers.texts, QStringList());
        QCOMPARE(focused(), to);
        QVERIFY(!start->text().isEmpty() && start->text() != typed);   // what was chosen
    }

    // The list's arrows move from its first shown column, and Edit opens the
    // row they moved to.
    void listArrowsMoveAndEditOpensThatRow() {
        auto* w = static_cast<frmBuildSupplier*>(open(QStringLiteral("suppliers")));
        QCOMPARE(focused(), QStringLiteral("txtSupplierID"));
        press("Tab");
        QCOMPARE(focused(), QStringLiteral("gridSupplier"));
        QVERIFY(!w->gridSupplier->isColumnHidden(w->gridSupplier->currentIndex().column()));
        press("Down");
        press("Down");
        QCOMPARE(w->gridSupplier->Row(), 3);
        const QString third = w->gridSupplier->CellText(3, 2);
        QVERIFY(!third.isEmpty());
        press("Alt+E");
        QCOMPARE(w->txtSupplier1->text(), third);
        QCOMPARE(focused(), QStringLiteral("txtSupplier1"));
    }

    // ---- The focus returns to the window the clerk was in ----

    // The main window with the order register open and the receiving list
    // over it, as the menus open them.
    mdiFixedAsset* openMainWindow() {
        m_db->grantRights(runtime().gEmployeeCode, m_db->everyRight());
        runtime().gShowAssetTransfer = true;
        runtime().gShowAssetRepair = true;
        auto* main = shown(new mdiFixedAsset);
        main->findChild<QAction*>(QStringLiteral("mnu_PO"))->trigger();
        QCoreApplication::processEvents();
        return main;
    }

    // After the last message box of a receiving-list action the focus is back
    // in the list, not in the main window or the order register behind it.
    void focusReturnsToTheListAfterItsMessages_data() {
        QTest::addColumn<QString>("action");   // an item of the hidden File menu, or a toolbar button
        QTest::addColumn<QStringList>("messages");   // each answered with Enter
        QTest::newRow("edit (Ctrl+E)") << "edit" << QStringList{"No CA to edit."};
        QTest::newRow("print (Ctrl+P)") << "print" << QStringList{"No CA to print."};
        QTest::newRow("post (Ctrl+L)") << "post"
                                       << QStringList{"Once CA is posted, items will be saved in Fixed Asset master file.",
                                                      "No CA to post."};
        QTest::newRow("cancel the clicked report")
            << "CANCEL"
            << QStringList{"Once CA is cancelled, you can no longer process it.", "Do you want to cancel CA #: 24 000001 ?",
                           "The CA has been cancelled."};
    }
    void focusReturnsToTheListAfterItsMessages() {
        QFETCH(QString, action);
        QFETCH(QStringList, messages);
        for (const char* number : {"24 000001", "24 000002"}) rcvfixture::addReport(db(), {.number = number});
        mdiFixedAsset* main = openMainWindow();
        main->findChild<QAction*>(QStringLiteral("mnu_CA"))->trigger();
        auto* list = shownWidget<frmCAHeader>();
        QVERIFY(list);
        QTRY_COMPARE(QApplication::activeWindow(), list);
        const bool toolbar = action == action.toUpper();
        if (toolbar) GridDriver(list->gridCA).moveTo(1, 1);   // the toolbar works on a clicked report
        const QString before = focused();
        QVERIFY(list->isAncestorOf(QApplication::focusWidget()));
        ModalAnswerer answers;
        QAction* item = toolbar ? list->toolbarButton(action) : list->findChild<QAction*>(action);
        QVERIFY(item && item->isEnabled());
        item->trigger();
        QCOMPARE(answers.texts, messages);
        QTRY_COMPARE(QApplication::activeWindow(), list);
        settle();
        QCOMPARE(QApplication::activeWindow(), list);
        QCOMPARE(focused(), before);
    }

    // The entry window opened from the receiving list gives the focus back to
    // the list when it closes.
    void focusReturnsToTheListAfterItsEntryWindow() {
        openMainWindow()->findChild<QAction*>(QStringLiteral("mnu_CA"))->trigger();
        auto* list = shownWidget<frmCAHeader>();
        QVERIFY(list);
        QTRY_COMPARE(QApplication::activeWindow(), list);
        const QString before = focused();
        list->toolbarButton(QStringLiteral("NEW"))->trigger();   // "New"
        QPointer<frmcadetail> entry = shownWidget<frmcadetail>();   // deletes itself as it closes
        QVERIFY(entry);
        QTRY_COMPARE(QApplication::activeWindow(), entry.data());
        QCOMPARE(focused(), QStringLiteral("comboTrans"));
        ModalAnswerer answers;
        press("Return");   // Proceed Entry
        press("Escape");   // Close, nothing entered
        QTRY_VERIFY(!entry || !entry->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), list);
        settle();
        QCOMPARE(QApplication::activeWindow(), list);
        QCOMPARE(focused(), before);
        QCOMPARE(answers.texts, QStringList());
    }

    // The receiving list is a window of its own without owner, kept out of
    // the taskbar: the main window and its document windows come over it
    // when clicked. A second opening brings the same list forward, its entry
    // window is still the main window's, and the list goes with the program,
    // whether the main window's close box or its Exit ends it.
    void theReceivingListStandsFree_data() {
        QTest::addColumn<QString>("end");   // how the program ends
        QTest::newRow("close box") << "close box";
        QTest::newRow("Exit menu item") << "mnu_Exit";
        QTest::newRow("Exit toolbar button") << "EXIT";
    }
    void theReceivingListStandsFree() {
        QFETCH(QString, end);
        QPointer<mdiFixedAsset> main = openMainWindow();
        QAction* open = main->findChild<QAction*>(QStringLiteral("mnu_CA"));
        open->trigger();
        QPointer<frmCAHeader> list = shownWidget<frmCAHeader>();
        QVERIFY(list);
        QVERIFY(!list->parentWidget());
        QCOMPARE(list->windowType(), Qt::Window);
        QVERIFY(list->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!list->windowHandle()->transientParent());
        QTRY_COMPARE(QApplication::activeWindow(), list.data());
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            const auto states = [&list] {
                QProcess xprop;
                xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(list->winId()),
                                                      QStringLiteral("_NET_WM_STATE")});
                xprop.waitForFinished();
                return QString::fromLocal8Bit(xprop.readAllStandardOutput());
            };
            QTRY_VERIFY2(states().contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")), qPrintable(states()));
        }
        open->trigger();
        int lists = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) lists += qobject_cast<frmCAHeader*>(w) && w->isVisible();
        QCOMPARE(lists, 1);

        list->toolbarButton(QStringLiteral("NEW"))->trigger();
        auto* entry = shownWidget<frmcadetail>();
        QVERIFY(entry);
        QCOMPARE(entry->parentWidget(), main);
        entry->close();
        QTRY_COMPARE(QApplication::activeWindow(), list.data());

        // The main window made active by a click comes over the list (on a
        // desktop, where windows stack).
        clickInto(main);
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            const QRect both = main->geometry() & list->geometry();
            QVERIFY(!both.isEmpty());
            const auto mainOnTop = [&] {
                const QWidget* at = QApplication::widgetAt(both.center());
                return at && at->window() == main;
            };
            QTRY_VERIFY(mainOnTop());
        }

        UiScript answers;
        if (end == QLatin1String("close box")) {
            main->close();
        } else {
            answers.answer(ui::Answer::Yes);   // "Are you sure you want to exit ..."
            QAction* exit = end == QLatin1String("EXIT") ? main->button(end) : main->mnu_Exit;
            exit->trigger();
            QCOMPARE(answers.messages().size(), 1);
            QVERIFY(!main->isVisible());
            delete main.data();   // as the program does once its event loop has ended
        }
        QVERIFY(!list || !list->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(!list, "the list outlives the program");
    }

    // The main window made active by a click in it, as the clerk does: it
    // comes over the windows of its own. The clerk clicks a spot that shows
    // once the window manager is done (on a busy desktop it may raise a
    // window a moment after the toolkit counts it active).
    static void clickInto(mdiFixedAsset* main) {
        settle();
        const QPoint spot = userinput::visibleSpot(main->mdiArea->viewport());
        QVERIFY2(!spot.isNull(), "no spot of the main window shows");
        userinput::click(main->mdiArea->viewport(), spot);
        QTRY_COMPARE(QApplication::activeWindow(), main);
    }

    // Whether `window` is in front of the main window where the two overlap
    // (on a desktop, where windows stack; offscreen none does).
    static bool inFront(const QWidget* window, const mdiFixedAsset* main) {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
        const QRect both = main->geometry() & window->geometry();
        const QWidget* at = both.isEmpty() ? nullptr : QApplication::widgetAt(both.center());
        return at && at->window() == window;
    }

    // Active and in front, and it stays so once the window manager is done;
    // what the clerk types goes to it.
    static void verifyInFront(QWidget* window, const mdiFixedAsset* main) {
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTRY_VERIFY(inFront(window, main));
        settle();
        QCOMPARE(QApplication::activeWindow(), window);
        QVERIFY(inFront(window, main));
        QVERIFY(window->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(KeyWatch().typed(), window);
    }

    // The main window, clicked by the clerk at a spot of `where` that shows,
    // is active, in front of `other` (the window that was in front, unless
    // it is a dialog of the main window) and gets what is typed, and stays
    // so: the window manager is not asked to bring `other` forward again. A
    // window that covers the whole main window the clerk puts out of the way
    // first (minimised).
    static void verifyClickedInto(mdiFixedAsset* main, QWidget* where, QWidget* other) {
        QPoint spot = userinput::visibleSpot(where);
        if (spot.isNull() && other) {
            other->showMinimized();
            QTRY_VERIFY(!(spot = userinput::visibleSpot(where)).isNull());
        }
        QVERIFY2(!spot.isNull(), "no spot of the main window shows");
        userinput::click(where, spot);
        QTRY_COMPARE(QApplication::activeWindow(), main);
        settle();
        QCOMPARE(QApplication::activeWindow(), main);
        QCOMPARE(KeyWatch().typed(), main);
        if (!userinput::onDesktop()) return;   // offscreen no window stacks
        const QWidget* at = QApplication::widgetAt(where->mapToGlobal(spot));
        QVERIFY(at && at->window() == main);
        // A dialog stays above its owner, as the window manager keeps it.
        if (other->isVisible() && !other->isMinimized()) QCOMPARE(inFront(other, main), other->windowType() == Qt::Dialog);
    }

    // A report saved in the entry window opened from the receiving list:
    // once its message is answered and the entry has closed, the list is the
    // active window, in front of the main window, also where the clerk
    // clicked Edit in the list before the window manager had made the list
    // active (the toolkit still counting the main window active).
    void theListComesToTheFrontAfterASave_data() {
        QTest::addColumn<bool>("byMouse");   // else by keys alone
        QTest::newRow("keyboard: Ctrl+E, Alt+S, Enter") << false;
        QTest::newRow("mouse: Edit clicked while the main window counts active, Save") << true;
    }
    void theListComesToTheFrontAfterASave() {
        QFETCH(bool, byMouse);
        postfixture::addItems(db());
        db().exec("INSERT INTO tbFASupplier (SupplierID, SupplierName, Status) VALUES ('SUP1', 'ACME MEDICAL', '1')");
        postfixture::addReport(db(), "RR-F", {{.quantity = 1, .poSequence = "L1"}});
        mdiFixedAsset* main = openMainWindow();
        main->findChild<QAction*>(QStringLiteral("mnu_CA"))->trigger();
        auto* list = shownWidget<frmCAHeader>();
        QVERIFY(list);
        QTRY_COMPARE(QApplication::activeWindow(), list);
        GridDriver(list->gridCA).moveTo(1, 1);   // the report clicked
        if (byMouse) {
            clickInto(main);
            QTest::mouseClick(list->Toolbar1->widgetForAction(list->toolbarButton(QStringLiteral("EDIT"))),
                              Qt::LeftButton);
        } else {
            press("Ctrl+E");
        }
        QPointer<frmcadetail> entry = shownWidget<frmcadetail>();
        QVERIFY(entry);
        QTRY_COMPARE(QApplication::activeWindow(), entry.data());
        ModalAnswerer answers;
        if (byMouse) QTest::mouseClick(entry->cmdSave, Qt::LeftButton);
        else press("Alt+S");
        QTRY_VERIFY(!entry || !entry->isVisible());
        QCOMPARE(answers.texts, QStringList{"RR Details has been successfully saved."});
        verifyInFront(list, main);
    }

    // Every menu item and toolbar button of the main window that opens a
    // window of its own, one at a time, brings it to the front at the first
    // click (or key) once the main window has come over it.
    void anOpenWindowOfItsOwnComesToTheFront_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("how");   // "toolbar" click, a key of the main window, or "menu" item chosen
        QTest::newRow("receiving list, toolbar") << "CA" << "toolbar";
        QTest::newRow("receiving list, Ctrl+C") << "mnu_CA" << "Ctrl+C";
        for (const Command& c : commandTable())
            if (c.host == Host::Main && c.how == OpenAs::Free && c.instances == Instances::One &&
                WindowRegistry::has(c.window))
                QTest::newRow(qPrintable(c.window + QStringLiteral(", ") + c.item)) << c.item << "menu";
    }
    void anOpenWindowOfItsOwnComesToTheFront() {
        QFETCH(QString, item);
        QFETCH(QString, how);
        UiScript quiet;   // what a window says as it opens
        mdiFixedAsset* main = openMainWindow();
        QAction* action = how == QLatin1String("toolbar") ? main->button(item) : main->findChild<QAction*>(item);
        QVERIFY(action);
        action->trigger();
        QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow() != main);
        QWidget* window = QApplication::activeWindow();
        QVERIFY(!window->isModal());
        // At once, while the window manager may still be asked to bring the
        // window forward.
        verifyClickedInto(main, main->mdiArea->viewport(), window);
        if (QTest::currentTestFailed()) return;
        if (how == QLatin1String("toolbar")) userinput::click(main->Toolbar1->widgetForAction(action));
        else if (how == QLatin1String("menu")) action->trigger();
        else press(how);
        verifyInFront(window, main);
    }

    // A toolbar button of the main window clicked a moment after the
    // receiving list came to the front (the window manager may still be
    // asked to bring it forward) opens its window in the main window, which
    // comes in front of the list with the keys.
    void aToolbarClickAfterTheListCameForward_data() {
        QTest::addColumn<int>("after");   // ms after the list became active
        QTest::newRow("0.2 s") << 200;
        QTest::newRow("1 s") << 1000;
    }
    void aToolbarClickAfterTheListCameForward() {
        QFETCH(int, after);
        m_db->grantRights(runtime().gEmployeeCode, m_db->everyRight());
        auto* main = shown(new mdiFixedAsset);
        userinput::click(main->Toolbar1->widgetForAction(main->button(QStringLiteral("CA"))));
        QTRY_VERIFY(shownWidget<frmCAHeader>());
        auto* list = shownWidget<frmCAHeader>();
        QTRY_COMPARE(QApplication::activeWindow(), list);
        QTest::qWait(after);
        verifyClickedInto(main, main->Toolbar1->widgetForAction(main->button(QStringLiteral("PO"))), list);
        if (QTest::currentTestFailed()) return;
        auto* orders = shownWidget<frmPOHeader>();
        QVERIFY(orders);
        QVERIFY(orders->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(static_cast<QWidget*>(main->mdiArea->activeSubWindow()), orders->parentWidget());
    }

    // The main window made active while the receiving list comes forward,
    // by the window manager and not by a click or key of the clerk's (as
    // when it gives the focus to the main window instead): the list is
    // brought forward again.
    void theListComesForwardOverAnActivationNoClickMade() {
        mdiFixedAsset* main = openMainWindow();
        main->findChild<QAction*>(QStringLiteral("mnu_CA"))->trigger();
        auto* list = shownWidget<frmCAHeader>();
        QVERIFY(list);
        main->activateWindow();
        verifyInFront(list, main);
    }

    // A transfer or repair opened from the Fixed Asset List gives the focus
    // back to the list's grid when it closes.
    void focusReturnsToTheAssetListAfterATransferOrRepair_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("transfer") << 6;
        QTest::newRow("repair") << 5;
    }
    void focusReturnsToTheAssetListAfterATransferOrRepair() {
        QFETCH(int, button);
        mdiFixedAsset* main = openMainWindow();
        main->findChild<QAction*>(QStringLiteral("mnuFAItemManager"))->trigger();
        auto* list = shownWidget<frmAssetManager>();
        QVERIFY(list);
        QTRY_COMPARE(focused(), QStringLiteral("txtItemCode"));   // a document window opens on its first field too
        list->button(1)->trigger();
        list->gridDepartment->setFocus(Qt::TabFocusReason);
        press("Down");
        QCOMPARE(focused(), QStringLiteral("gridDepartment"));
        ModalAnswerer answers;
        list->button(button)->trigger();   // a toolbar button, the mouse's way
        QTRY_COMPARE(focused(), QStringLiteral("gridDepartment"));
        QCOMPARE(QApplication::activeWindow(), main);
        QCOMPARE(answers.answered, 1);   // the window, closed by its close box; no message
        QCOMPARE(answers.texts, QStringList());
    }
};

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
