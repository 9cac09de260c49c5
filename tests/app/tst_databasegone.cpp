// Every window outlives its database going away: opened on a working
// database, then with the server stopped (on SQLite: the database folder
// moved aside), each of its buttons, toolbar items, shortcuts, boxes, lists
// and tabs is worked as a user would. The program goes on, the window
// stays open, and it tells the user in the clear text of a lost connection
// or a missing database. Driven from the window registry: a new window is
// covered as it registers. The windows a window opens while the database is
// there (entry windows, pick lists, dialogs) are worked alike, once it has
// gone.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <optional>
#include <tuple>

#include "../maintenance/GatePassFixture.h"
#include "../maintenance/tst_maintenance_fixture.h"
#include "../receiving/ReceivingFixture.h"
#include "../register/RegisterFixture.h"
#include "TestDatabase.h"
#include "app/Commands.h"
#include "app/mdiFixedAsset.h"
#include "core/AppEvents.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "platform/db/DateText.h"
#include "platform/ui/Ui.h"

using namespace fa;
using fa::ui::UiScript;

namespace fa {
// Counts the statements that set out for the database.
struct DatabaseFaultSeam {
    static void onStatement(Database& db, std::function<void()> then) { db.m_statementStarts = std::move(then); }
};
}  // namespace fa

namespace {

const QString kUser = QStringLiteral("1007");

// Whether `w` is a part of a compound control (a spin box's arrows, a
// calendar's buttons, a list's corner button), which the user works through
// the control itself.
bool insideAControl(const QObject* o, const QWidget* window) {
    for (const QObject* p = o->parent(); p && p != window; p = p->parent())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
            qobject_cast<const QLineEdit*>(p))
            return true;
    return false;
}

bool usable(const QWidget* w, const QWidget* window) { return w->isEnabled() && w->isVisibleTo(window); }

// What the user does to a control.
enum class Gesture {
    Press,
    Type,
    Enter,
    NextEntry,
    NextDate,
    ClickRow,
    DoubleClickRow,
    PressKeyInList,   // `detail` the key
    TypeInCell,       // of the first row; `detail` the column
    TurnTabs
};

// What the user can work in a window, in a fixed order, each under a name
// that finds it again in another instance of the window.
struct Control {
    QString key;
    QPointer<QObject> object;
    Gesture gesture;
    int detail = 0;
};

// The keys a list or entry grid acts on by itself (a pick list, a removal,
// the item master, the row's entry).
const int kListKeys[] = {Qt::Key_Return, Qt::Key_F1, Qt::Key_F5, Qt::Key_Delete};

QString describe(const QObject* o) {
    QString text;
    if (const auto* a = qobject_cast<const QAction*>(o)) text = a->text();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(o)) text = b->text();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(o->metaObject()->className()), o->objectName(), text.remove(QLatin1Char('&')));
}

QVector<std::tuple<QObject*, Gesture, int>> gesturesOf(QWidget* window) {
    QVector<std::tuple<QObject*, Gesture, int>> found;
    for (QAction* a : window->findChildren<QAction*>()) {
        if (a->isSeparator() || a->menu() || insideAControl(a, window)) continue;
        if (a->objectName().startsWith(QLatin1String("qt_"))) continue;
        found.append({a, Gesture::Press, 0});
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->objectName().startsWith(QLatin1String("qt_")) || insideAControl(w, window)) continue;
        if (auto* b = qobject_cast<QToolButton*>(w)) {
            // A toolbar's button is its action; a button with a menu shows it.
            if (b->defaultAction() || b->menu()) continue;
        }
        if (qobject_cast<QAbstractButton*>(w)) {
            found.append({w, Gesture::Press, 0});
        } else if (qobject_cast<QLineEdit*>(w)) {
            found.append({w, Gesture::Type, 0});
            found.append({w, Gesture::Enter, 0});
        } else if (qobject_cast<QComboBox*>(w)) {
            found.append({w, Gesture::NextEntry, 0});
        } else if (qobject_cast<QDateTimeEdit*>(w)) {
            found.append({w, Gesture::NextDate, 0});
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            found.append({w, Gesture::ClickRow, 0});
            found.append({w, Gesture::DoubleClickRow, 0});
            for (const int key : kListKeys) found.append({w, Gesture::PressKeyInList, key});
            if (auto* table = qobject_cast<QTableView*>(view); table && table->model())
                for (int c = 0; c < table->model()->columnCount(); ++c)
                    if (!table->isColumnHidden(c) && table->columnWidth(c) > 0)
                        found.append({w, Gesture::TypeInCell, c});
        } else if (qobject_cast<QTabWidget*>(w)) {
            found.append({w, Gesture::TurnTabs, 0});
        }
    }
    return found;
}

QVector<Control> controlsOf(QWidget* window) {
    QVector<Control> controls;
    QHash<QString, int> seen;
    for (const auto& [object, gesture, detail] : gesturesOf(window)) {
        const QString name = describe(object) + QStringLiteral(" %1.%2").arg(int(gesture)).arg(detail);
        controls.append({name + QStringLiteral(" #%1").arg(seen[name]++), object, gesture, detail});
    }
    return controls;
}

// The control of `window` with the key, while it can be worked.
std::optional<Control> findControl(QWidget* window, const QString& key) {
    for (const Control& c : controlsOf(window)) {
        if (c.key != key) continue;
        if (auto* a = qobject_cast<QAction*>(c.object)) {
            if (a->isEnabled() && a->isVisible()) return c;
        } else if (usable(static_cast<QWidget*>(c.object.data()), window)) {
            return c;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// Works a control as a user would: clicks it, types into it and presses
// Enter there, picks its next entry, changes its date, clicks or
// double-clicks its first row, turns to each of its tabs.
void work(const Control& control) {
    QObject* o = control.object;
    switch (control.gesture) {
        case Gesture::Press:
            if (auto* a = qobject_cast<QAction*>(o)) a->trigger();
            else QTest::mouseClick(static_cast<QAbstractButton*>(o), Qt::LeftButton);
            break;
        case Gesture::Type:
        case Gesture::Enter: {
            auto* e = static_cast<QLineEdit*>(o);
            if (e->isReadOnly()) return;
            e->setFocus();
            if (control.gesture == Gesture::Type) QTest::keyClicks(e, QStringLiteral("1"));
            else QTest::keyClick(e, Qt::Key_Return);
            break;
        }
        case Gesture::NextEntry: QTest::keyClick(static_cast<QWidget*>(o), Qt::Key_Down); break;
        case Gesture::NextDate:
            static_cast<QWidget*>(o)->setFocus();
            QTest::keyClick(static_cast<QWidget*>(o), Qt::Key_Up);
            break;
        case Gesture::ClickRow:
        case Gesture::DoubleClickRow: {
            auto* v = static_cast<QAbstractItemView*>(o);
            if (!v->model() || v->model()->rowCount() == 0) return;
            const QModelIndex first = v->model()->index(0, v->model()->columnCount() > 1 ? 1 : 0);
            const QPoint at = v->visualRect(first).center();
            if (control.gesture == Gesture::ClickRow) QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
            else QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
            break;
        }
        case Gesture::PressKeyInList:
        case Gesture::TypeInCell: {
            auto* v = static_cast<QAbstractItemView*>(o);
            if (!v->model() || v->model()->rowCount() == 0) return;
            v->setFocus();
            const int column = control.gesture == Gesture::TypeInCell ? control.detail : v->currentIndex().column();
            v->setCurrentIndex(v->model()->index(0, std::max(column, 0)));
            if (control.gesture == Gesture::PressKeyInList) {
                QTest::keyClick(v, Qt::Key(control.detail));
                break;
            }
            QTest::keyClicks(v, QStringLiteral("1"));
            if (QWidget* entry = QApplication::focusWidget()) QTest::keyClick(entry, Qt::Key_Return);
            break;
        }
        case Gesture::TurnTabs: {
            QPointer<QTabWidget> tabs = static_cast<QTabWidget*>(o);
            for (int i = 1; tabs && i <= tabs->count(); ++i)
                tabs->setCurrentIndex((tabs->currentIndex() + 1) % tabs->count());
            break;
        }
    }
}

// Lets what the step left queued happen. Windows that closed are deleted
// only outside any modal window: one that runs a modal window's event loop
// keeps them until that loop ends.
void settle(bool deleteClosed = true) {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        if (deleteClosed) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool isOpen(const QPointer<QWidget>& w) { return w && w->isVisible(); }

// Notes how many messages a script had recorded when a window hid (or went).
class HideWatch : public QObject {
public:
    HideWatch(QWidget* window, const UiScript& script) : m_window(window), m_script(script) {
        if (window) window->installEventFilter(this);
    }
    ~HideWatch() override {
        if (m_window) m_window->removeEventFilter(this);
    }
    // The number of messages shown before the window hid; -1 while it has not.
    qsizetype messagesBefore() const {
        if (m_before < 0 && !isOpen(m_window)) return m_script.messages().size();
        return m_before;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && m_before < 0 && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
            m_before = m_script.messages().size();
        return false;
    }

private:
    QPointer<QWidget> m_window;
    const UiScript& m_script;
    qsizetype m_before = -1;
};

QList<QPointer<QWidget>> openWindows() {
    QList<QPointer<QWidget>> list;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w)) list << w;
    return list;
}

// The windows open now, child windows of a document area too.
QSet<QWidget*> windowsShown() {
    QSet<QWidget*> shown;
    for (const QPointer<QWidget>& w : openWindows()) {
        shown.insert(w);
        for (QMdiArea* area : w->findChildren<QMdiArea*>())
            for (QMdiSubWindow* sub : area->subWindowList())
                if (sub->isVisible()) shown.insert(sub->widget());
    }
    return shown;
}

// Rows for the lists to show, so that what acts on a marked row (Edit,
// Post, Cancel, Print, a double-click) is worked too: the register, a
// maintenance job and a gate pass of its first asset, and one open document
// of each list (a requisition, a stock transfer request, a department
// request, a purchase order, a receiving report).
void addDocuments(TestDatabase& t) {
    Database& db = t.db();
    register_fixture::addRegister(db);
    maintenance_fixture::addRow(db, {1, "P-001", "1"});
    gate_passes::saveNew(db, gatepass_fixture::pass({gatepass_fixture::asset("P-001", "I-1", "RR-1")}));
    const QString day = datetext::toStored(register_fixture::kToday);
    const Params on = {{QStringLiteral(":d"), day}};
    db.exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, RIVDate, RequiredDate, RequisitionerID, DepartmentID, "
                           "RIVStatus) VALUES ('PR-0001', :d, :d, '1001', '1', '1')"),
            on);
    db.exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum, IsWithPO) "
                           "VALUES ('PR-0001-1', 'PR-0001', '0')"));
    db.exec(QStringLiteral("INSERT INTO tbFASRHeader (SRNum, SRDate, RequiredDate, RequisitionerID, DepartmentID, "
                           "UserID, SRStatus) VALUES (1, :d, :d, '1001', '1', :u, '1')"),
            {{QStringLiteral(":d"), day}, {QStringLiteral(":u"), kUser}});
    db.exec(QStringLiteral("INSERT INTO tbFARequestHeader (ControlNum, RIVDate, RequiredDate, RequisitionerID, "
                           "DepartmentID, RequestStatus) VALUES ('1', :d, :d, '1001', '1', '0')"),
            on);
    db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POStatus) "
                           "VALUES ('PO-0001', :d, '1', '1')"),
            on);
    rcvfixture::addReport(db, {.number = QStringLiteral("RR-0001"), .date = day});
}

// The main window's stand-in: the owner of the windows and its document
// area, which the windows the main window opens as child windows open in.
struct MainStandIn {
    QMainWindow window;
    QMdiArea* area = new QMdiArea;
    MainStandIn() {
        window.setCentralWidget(area);
        window.resize(1366, 738);
        window.show();
    }
};

// Closes every window but the host; those the program made to go when
// they close go (the pick lists it keeps hidden for reuse stay).
void closeEverything(MainStandIn& host) {
    UiScript script;
    host.area->closeAllSubWindows();
    for (const QPointer<QWidget>& w : openWindows())
        if (w && w != &host.window) w->close();
    settle();
}

// The window a modal dialog shows: the dialog itself, or the window the
// opener put inside a dialog of its own.
QWidget* shownIn(QDialog& dialog) {
    if (QString::fromLatin1(dialog.metaObject()->className()) != QLatin1String("QDialog")) return &dialog;
    for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->objectName().isEmpty()) return w;
    return &dialog;
}

// Whether the window is one of the program's (not one of the toolkit's own
// dialogs, such as the printer's, which the program only shows).
bool isProgramWindow(const QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()).startsWith(QLatin1String("fa::"));
}

// One way the registered window opens: as the main window's items open it
// (a child window, or a window of its own; one that opens modally opens as a
// window of its own here, to be worked on), with the property an item sets.
struct Opening {
    QString window;
    OpenAs how = OpenAs::Free;
    QByteArray property;
    QString value;
};

QVector<Opening> openings() {
    QVector<Opening> list;
    for (const QString& name : WindowRegistry::names()) {
        QVector<Opening> own;
        for (const Command& c : commandTable()) {
            if (c.window != name) continue;
            const Opening o{name, c.how == OpenAs::Child ? OpenAs::Child : OpenAs::Free, c.property, c.value};
            if (std::none_of(own.begin(), own.end(), [&](const Opening& x) { return x.value == o.value; }))
                own << o;
        }
        if (own.isEmpty()) own << Opening{name};
        list << own;
    }
    return list;
}

}  // namespace

class TestDatabaseGone : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<MainStandIn> m_host;
    bool m_away = false;
    QString m_where;
    QStringList m_faults;
    int m_statements = 0;   // the statements that set out for the database
    int m_reached = 0;      // the steps of the window that reached for it
    // The windows of no registered name (entry windows, pick lists, dialogs)
    // worked so far for the window under test.
    QSet<QString> m_explored;
    int m_inModal = 0;      // modal windows open around the step (closed windows wait for them)

    void takeAway() {
        if (!m_away) m_db->takeAway();
        m_away = true;
    }
    void bringBack() {
        if (m_away) m_db->bringBack();
        m_away = false;
    }

    // Works a control with the database away. No error may leave the slot;
    // a step that reached for the database tells of the loss in its clear
    // text, and the window stays open. `answerYes` answers every question
    // Yes (otherwise No, or Cancel); each modal window of the program that
    // the step opens is worked too (one level deep) and then closed.
    void stepWithoutDatabase(QPointer<QWidget> window, const Control& control, bool answerYes, int depth) {
        const QString where = QStringLiteral("%1 / %2 in %3")
                                  .arg(m_where, control.key, QString::fromLatin1(window->metaObject()->className()));
        int statements = m_statements;
        UiScript script;
        for (int i = 0; i < 30; ++i) {
            script.answer(answerYes ? ui::Answer::Yes : ui::Answer::No);
            script.answerInput(QStringLiteral("1"));
            script.onModal([this, depth, &statements](QDialog& d) {
                // What the modal window's own steps do counts as theirs.
                const int before = m_statements;
                ++m_inModal;
                if (depth == 0 && isProgramWindow(shownIn(d))) workEverything(&d, depth + 1);
                --m_inModal;
                statements += m_statements - before;
                d.reject();
            });
        }
        // Each step acts on the first row of each list, marked as a user
        // marks it before pressing Edit, Print, Post or Cancel.
        {
            UiScript marking;
            try {
                for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
                    if (isOpen(window) && usable(view, window)) work({QString(), view, Gesture::ClickRow});
                settle(m_inModal == 0);
            } catch (const std::exception& e) {
                m_faults << QStringLiteral("%1: marking a row, the error left the slot: %2").arg(where, errorText(e));
                return;
            }
            if (!isOpen(window)) return;
        }
        const HideWatch hidden(window, script);
        const QSet<QWidget*> shownBefore = windowsShown();
        try {
            work(control);
            settle(m_inModal == 0);
        } catch (const std::exception& e) {
            m_faults << QStringLiteral("%1: the error left the slot (the program would end): %2")
                            .arg(where, errorText(e));
            return;
        }
        const bool reached = m_statements > statements;
        if (reached && depth == 0) ++m_reached;
        qsizetype firstTold = -1;
        for (qsizetype i = 0; i < script.messages().size(); ++i) {
            const QString& text = script.messages()[i].text;
            if (firstTold < 0 && text.contains(m_db->awayText())) firstTold = i;
        }
        const bool told = firstTold >= 0;
        if (reached && !told)
            m_faults << QStringLiteral("%1: reached for the database and did not tell of the loss (told: %2)")
                            .arg(where, script.texts().join(QLatin1String(" | ")));
        // A window that holds the user's work stays open; a pick list or
        // dialog it opened may go, and so may a window that hands over to
        // another as it closes: closed before the other failed to open, or
        // with the other open.
        if (depth == 0 && told && hidden.messagesBefore() > firstTold && (windowsShown() - shownBefore).isEmpty())
            m_faults << QStringLiteral("%1: the window closed on the error").arg(where);
    }

    // Works every control of an open window with the database away, once
    // answering No and once Yes; a control that closes the window ends it.
    void workEverything(QPointer<QWidget> window, int depth) {
        for (const Control& c : controlsOf(window))
            for (const bool yes : {false, true}) {
                if (!isOpen(window)) return;
                if (const auto control = findControl(window, c.key)) stepWithoutDatabase(window, *control, yes, depth);
            }
    }

    // The windows opened from a window opened from the window under test
    // are worked too; deeper ones are not.
    static constexpr int kExploredLevels = 2;

    // Works, with the database away, a window that a step opened while the
    // database was there (as its caller opens it: with the caller's document
    // or mode), unless one of its type was worked already; then, with the
    // database back, what its own controls open, down to kExploredLevels.
    void exploreWithoutDatabase(QWidget* opened, int level) {
        const QString type = QString::fromLatin1(opened->metaObject()->className());
        if (!isProgramWindow(opened) || m_explored.contains(type)) return;
        m_explored.insert(type);
        const QPointer<QWidget> window = opened;
        takeAway();
        const QString where = m_where;
        m_where += QStringLiteral(" > ") + type;
        workEverything(window, 1);
        bringBack();
        if (level < kExploredLevels && isOpen(window))
            for (const Control& c : controlsOf(window)) {
                if (!isOpen(window)) break;
                if (const auto control = findControl(window, c.key)) stepWithDatabase(*control, level + 1);
            }
        m_where = where;
    }

    // Works a control with the database there, answering No: what it opens
    // (an entry window, a pick list, a dialog) is then worked without it.
    void stepWithDatabase(const Control& control, int level) {
        UiScript script;
        for (int i = 0; i < 30; ++i) {
            script.answer(ui::Answer::No);
            script.cancelInput();
            script.onModal([this, level](QDialog& d) {
                ++m_inModal;
                exploreWithoutDatabase(shownIn(d), level);
                --m_inModal;
                d.reject();
            });
        }
        const QSet<QWidget*> shownBefore = windowsShown();
        try {
            work(control);
            settle(m_inModal == 0);
        } catch (const std::exception& e) {
            m_faults << QStringLiteral("%1 / %2 with the database there: the error left the slot: %3")
                            .arg(m_where, control.key, errorText(e));
            return;
        }
        for (QWidget* opened : windowsShown() - shownBefore) {
            const QPointer<QWidget> window = opened;
            exploreWithoutDatabase(opened, level);
            if (window) window->close();
        }
        settle(m_inModal == 0);
    }

    void reportFaults() {
        for (const QString& fault : std::as_const(m_faults)) qWarning("%s", qPrintable(fault));
        QVERIFY2(m_faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(m_faults.size())));
    }

    QPointer<QWidget> open(const Opening& o) {
        bringBack();
        UiScript script;
        QWidget* w = openRegisteredWindow(o.window, o.how, Instances::NewEachTime, &m_host->window, m_host->area,
                                          [&o](QWidget& w) {
                                              if (!o.property.isEmpty()) w.setProperty(o.property.constData(), o.value);
                                          });
        settle();
        if (!script.messages().isEmpty())
            m_faults << QStringLiteral("%1: opening told: %2").arg(m_where, script.texts().join(QLatin1String(" | ")));
        if (!w) m_faults << m_where + QStringLiteral(" did not open");
        return w;
    }

private slots:
    // Every window opens: who may open what is not this test's matter (the
    // user has every right, and no password is asked for the user settings).
    void initTestCase() {
        setWindowAccessRule({});
        m_host = std::make_unique<MainStandIn>();
    }
    void cleanupTestCase() { m_host.reset(); }
    void init() {
        REQUIRE_TEST_BACKEND();
        resetRuntime();
        m_db = std::make_unique<TestDatabase>();
        m_db->grantRights(kUser, m_db->everyRight());
        RuntimeState& rt = runtime();
        rt.gConnection = &m_db->db();
        DatabaseFaultSeam::onStatement(m_db->db(), [this] { ++m_statements; });
        rt.gEmployeeCode = kUser;
        rt.gServerDate = datetext::shortDate(register_fixture::kToday);
        rt.gCurrentDate = rt.gServerDate;
        rt.gReportsPath = QStringLiteral(FA_REPORTS_DIR);
        addDocuments(*m_db);
        m_faults.clear();
        m_explored.clear();
        m_reached = 0;
        m_away = false;
    }
    void cleanup() {
        bringBack();
        closeEverything(*m_host);
        resetRuntime();
        m_db.reset();
    }

    void everyWindowOutlivesItsDatabase_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<OpenAs>("how");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("value");
        // This entry's half of the windows: every other one.
        const QVector<Opening> all = openings();
        for (qsizetype i = FA_WINDOW_HALF - 1; i < all.size(); i += 2) {
            const Opening& o = all[i];
            QTest::newRow(qPrintable(o.value.isEmpty() ? o.window : o.window + QLatin1Char(' ') + o.value))
                << o.window << o.how << o.property << o.value;
        }
    }
    void everyWindowOutlivesItsDatabase() {
        QFETCH(QString, window);
        QFETCH(OpenAs, how);
        QFETCH(QByteArray, property);
        QFETCH(QString, value);
        const Opening opening{window, how, property, value};
        m_where = window;
        m_explored.insert(QString::fromLatin1(WindowRegistry::type(window)->className()));
        QPointer<QWidget> w = open(opening);
        if (!w) return reportFaults();
        // A control that closed the window leaves the rest to a new instance.
        const auto openAgain = [&] {
            if (isOpen(w)) return true;
            bringBack();
            closeEverything(*m_host);
            w = open(opening);
            return bool(w);
        };
        // Each control of the window as it opens: worked without the
        // database, answering No and then Yes; then with it, and what it
        // opens is worked without it.
        const QVector<Control> controls = controlsOf(w);
        for (const Control& c : controls)
            for (const bool yes : {false, true}) {
                if (!openAgain()) return reportFaults();
                takeAway();
                if (const auto control = findControl(w, c.key)) stepWithoutDatabase(w, *control, yes, 0);
            }
        for (const Control& c : controls) {
            if (!openAgain()) return reportFaults();
            bringBack();
            if (const auto control = findControl(w, c.key)) stepWithDatabase(*control, 1);
        }
        // The test worked the window, unless nothing of it reaches for the
        // database as it opens bare here: these work on what their caller
        // hands over (and are worked as their callers open them), or only
        // show what they read as they opened.
        static const QStringList kNothingToReach = {
            QStringLiteral("frmAMDetail"),        QStringLiteral("frmAssetAccessory"), QStringLiteral("frmFlash"),
            QStringLiteral("frmGatePassDetails"), QStringLiteral("frmMaintenanceList"),
            QStringLiteral("frmPrintPN")};
        if ((m_reached > 0) == kNothingToReach.contains(window))
            m_faults << window + (m_reached > 0 ? QStringLiteral(": reached for the database, unlike as listed")
                                                : QStringLiteral(": no step reached for the database"));
        reportFaults();
    }

    // The main window's timers (its polls) and the notices the windows send
    // it run without the database too: no error leaves them, the polls show
    // nothing (a box at every tick would pile up), a notice of changed
    // settings ends telling of the loss, and the main window stays. Every
    // timer of the main window is ticked, so that a new one is covered too.
    void theMainWindowOutlivesItsDatabase() {
        runtime().gNewRequestFlag = QStringLiteral("1");
        std::unique_ptr<mdiFixedAsset> main;
        {
            UiScript opening;
            main = std::make_unique<mdiFixedAsset>();
            main->show();
            QCOMPARE(opening.messages().size(), 0);
        }
        takeAway();
        UiScript script;
        const int statements = m_statements;
        try {
            for (QTimer* timer : main->findChildren<QTimer*>()) {
                QMetaObject::invokeMethod(timer, "timeout");
                settle();
            }
            AppEvents::instance().requestCheck();
            settle();
            QVERIFY(m_statements > statements);
            QCOMPARE(script.messages().size(), 0);
            AppEvents::instance().settingsSaved();
            settle();
        } catch (const std::exception& e) {
            QFAIL(qPrintable(QStringLiteral("The error left the slot (the program would end): ") + errorText(e)));
        }
        QVERIFY2(script.lastMessage().text.contains(m_db->awayText()), qPrintable(script.texts().join(" | ")));
        QVERIFY(main->isVisible());
        bringBack();
    }
};

QTEST_MAIN(TestDatabaseGone)
#include "tst_databasegone.moc"
