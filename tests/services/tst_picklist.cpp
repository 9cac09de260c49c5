/*
 * Tests the pick-list windows (frmSearch_One, the shared list behind clsAssetManager's browse and
 * search calls, and the multi-select frmSelectItems) against a TestDatabase that is rebuilt for
 * every test. init resets the runtime, points runtime().gConnection at a fresh database and seeds
 * a small fixture; cleanup undoes this in reverse order. Each modal list is answered by a UiScript
 * handler registered with onModal before the call that opens it, and handlers run in the order the
 * windows open. Handlers type, read rows and choose or cancel. Checks afterwards compare the
 * returned answer, the result fields, the messages shown and the runtime sort state.
 */
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "PickListDriver.h"
#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "platform/db/Procedures.h"
#include "platform/ui/Ui.h"
#include "services/RowSetModel.h"
#include "services/clsAssetManager.h"
#include "services/frmSearch_One.h"
#include "services/frmSelectItems.h"

using namespace fa;
using namespace pick_driver;
using ui::UiScript;

namespace {

// A list that counts how often it is read and keeps the last text it got.
int gCountedCalls = 0;
// Holds the text of argument 0 from the latest call, so a typing test can see what the list was
// asked for after each key.
QString gCountedText;
// Returns the same two rows (name, code) whatever it is given, and counts each call, so a test can
// tell exactly how many times a list reloaded.
RowSet spTest_CountedList(Database&, const Args& a) {
    ++gCountedCalls;
    gCountedText = a.text(0);
    return RowSet({QStringLiteral("Name"), QStringLiteral("Code")},
                  {{QStringLiteral("ONE"), QStringLiteral("1")}, {QStringLiteral("TWO"), QStringLiteral("2")}});
}
// Registered under its own name; typingReloadsOncePerKey sets source.procedure to this same
// string.
REGISTER_PROCEDURE(spTest_CountedList);

// Runs raw SQL through the TestDatabase's connection; used for the fixture, for triggers and for
// updates made in the middle of a test.
void exec(TestDatabase& t, const QString& sql) { t->exec(sql); }

// The multi-select list over the item master, shown.
void showItemList(frmSelectItems& w) {
    // Column 0 is a constant '0', followed by the item name and the item code from tbFAMaster;
    // keyColumn and naturalOrder name tbFAMaster columns rather than the aliases.
    w.source = {.select = QStringLiteral("SELECT '0' AS Col0, Item AS Col1, ItemCode AS Col2 FROM tbFAMaster"),
                .keyColumn = QStringLiteral("Item"), .naturalOrder = QStringLiteral("ItemCode")};
    w.SearchType = SearchStyle::Like;
    w.ListCols = 2;
    w.show();
}

// Maps a result name in a PickerCase table to the matching clsAssetManager field. Any other name
// must be "Code2" to "Code9": mid(4) takes the digits after "Code", so "Code5" gives 5, and 5 - 2
// = 3 indexes m.Code5 in the array.
QString result(const clsAssetManager& m, const QString& name) {
    if (name == QLatin1String("Code")) return m.Code;
    if (name == QLatin1String("Description")) return m.Description;
    if (name == QLatin1String("Description2")) return m.Description2;
    if (name == QLatin1String("ResultCode1")) return m.ResultCode1();
    const QString codes[] = {m.Code2, m.Code3, m.Code4, m.Code5, m.Code6, m.Code7, m.Code8, m.Code9};
    return codes[name.mid(4).toInt() - 2];
}

// One picker scenario: the browse call to make, how the handler answers the list, and what the
// call must return and leave in the result fields.
struct PickerCase {
    const char* name;
    // Runs the picker on a fresh clsAssetManager and returns its answer; some entries set fields
    // first to prove the call overwrites or empties them.
    std::function<bool(clsAssetManager&)> call;
    QString typed;        // null: the opener's text stays
    // The list column whose cells are gathered into listed and searched for choose; 1 or 2
    // depending on where the picker shows its key.
    int keyColumn;
    QStringList listed;   // the key column as listed
    QString choose;       // null: Cancel; empty: Enter in the search box
    // The boolean the browse call is expected to return.
    bool answer;
    // Pairs of result name (as read by result()) and expected text; fields not named are not
    // checked.
    QVector<QPair<QString, QString>> results;
};

}  // namespace

// Each test gets its own database and a reset runtime from init and cleanup, so no state carries
// over between tests except the counters of spTest_CountedList.
class TestPickList : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Three assets: P-001 active with 1001; P-002 under repair with 1001;
    // P-003 inactive with 1016, on a posted repair going to supplier 1.
    void addFixture() {
        // Asset departments here are '1' and '4', and employees are '1001' and '1016'; the pickers
        // cases and the repair tests rely on these exact rows.
        TestDatabase& t = *m_db;
        exec(t, QStringLiteral(
                    "INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, DeptID, EmpID, Posted, FAStat, isRepair) "
                    "VALUES (1, 'P-001', '1', '1', '1001', 1, '0', 0), (2, 'P-002', '2', '4', '1001', 1, '0', 1), "
                    "(3, 'P-003', '4', '4', '1016', 1, '1', 0)"));
        exec(t, QStringLiteral("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted, Cancelled, DeptTo, Reason, "
                               "Remarks) VALUES (1, 'P-003', '1', 1, 0, '1', 'No display', 'Sent out')"));
        // Reyes (FA) and Reyna (XX) both start with "RE", but only 9001 is expected for "re" in
        // the pickers table, so that picker filters by department as well as by last name.
        exec(t, QStringLiteral("INSERT INTO PASSWORD.TBPASSWORDMAIN (EmployeeID, DepartmentID, LastName, FirstName, MiddleName) "
                               "VALUES ('9001', 'FA', 'Reyes', 'Ana', 'M'), ('9002', '56', 'Morales', 'Ben', 'T'), "
                               "('9003', 'XX', 'Reyna', 'Cora', 'L')"));
        // The only inventory item; the inventory-module case finds it by typing "zz test".
        exec(t, QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName) VALUES ('INV-9', 'ZZ TEST GAUZE')"));
    }

private slots:
    void init() {
        // Called before anything else in the test, ahead of any use of the runtime or a database.
        REQUIRE_TEST_BACKEND();
        // The runtime is reset before the connection is set, so each test starts from the same
        // globals with only the new database attached.
        resetRuntime();
        m_db = std::make_unique<TestDatabase>();
        runtime().gConnection = &m_db->db();
        addFixture();
    }
    // The connection pointer is cleared before the database is destroyed, so runtime() never
    // points at a freed database between tests.
    void cleanup() {
        runtime().gConnection = nullptr;
        m_db.reset();
    }

    // Each picker: what it lists for the text, what a choice copies, what it
    // answers. Lower-case text from a caller matches as typed text does.
    void pickers() {
        // In the first case, "in" lists department codes 1, 9, 2, 10, 3 in name order, and
        // choosing "2" copies code 2 and FINANCE. A null choose (QString()) cancels, and the
        // expected answer is then false with the results emptied.
        const QVector<PickerCase> cases = {
            {"departments by name, ordered by name", [](clsAssetManager& m) { return m.BrowseDepartmentS(QStringLiteral("in")); },
             {}, 2, {"1", "9", "2", "10", "3"}, "2", true, {{"Code", "2"}, {"Description", "FINANCE"}}},
            {"department by its code", [](clsAssetManager& m) { return m.BrowseDepartmentS({}); },
             "4", 2, {"4"}, "4", true, {{"Code", "4"}, {"Description", "LABORATORY"}}},
            {"employee with an apostrophe", [](clsAssetManager& m) { return m.BrowseEmployee({}); },
             "d'so", 2, {"1034"}, "1034", true, {{"Code", "1034"}, {"Description", "D'Souza, Antonio Salonga"}}},
            {"cancel empties earlier results", [](clsAssetManager& m) { m.Code = m.Description = "old"; return m.BrowseEmployee("1001"); },
             {}, 2, {"1001"}, QString(), false, {{"Code", ""}, {"Description", ""}}},
            {"users of the asset departments by last name", [](clsAssetManager& m) { return m.BrowsePassUser("re"); },
             {}, 1, {"9001"}, "9001", true, {{"Code", "9001"}, {"Description", "REYES, ANA M"}}},
            {"items with their details", [](clsAssetManager& m) { return m.BrowseItemCode({}, false, "1", false); },
             "pulse", 2, {"2"}, "2", true,
             {{"Code", "2"}, {"Description", "PULSE OXIMETER"}, {"Code3", "Handheld, adult and pediatric probes"},
              {"Code4", "01"}, {"Code5", "00001"}, {"Code6", "1"}, {"Code8", "1"}}},
            {"spare parts only list type 2", [](clsAssetManager& m) { return m.BrowseItemCode({}, false, "0", false); },
             "pulse", 2, {}, "", false, {{"Code", ""}}},
            {"items of the inventory module", [](clsAssetManager& m) { m.Code3 = "old"; return m.BrowseItemCode({}, true, {}, false); },
             "zz test", 2, {"INV-9"}, "INV-9", true, {{"Code", "INV-9"}, {"Description", "ZZ TEST GAUZE"}, {"Code3", ""}}},
            {"major category by its code", [](clsAssetManager& m) { return m.BrowseMajorCode("00002"); },
             {}, 2, {"00002"}, "00002", true, {{"Code", "00002"}, {"Description", "DIAGNOSTIC IMAGING"}}},
            {"item type by its id", [](clsAssetManager& m) { return m.BrowseRRtype("1"); },
             {}, 2, {"1"}, "1", true, {{"Code", "1"}, {"Description", "Regular Items"}}},
            {"item type name must match whole", [](clsAssetManager& m) { return m.BrowseRRtype("REG"); },
             {}, 2, {}, "", false, {{"Code", ""}, {"Description", ""}}},
            {"asset statuses", [](clsAssetManager& m) { return m.BrowseAssetStatus({}); },
             {}, 2, {"0", "1", "2", "5"}, "2", true, {{"Code", "2"}, {"Description", "Disposed"}}},
            {"sections of a department", [](clsAssetManager& m) { return m.BrowseSection("ignored", "1", "2"); },
             {}, 2, {"4", "5", "6"}, "5", true, {{"Code", "5"}, {"Description", "BILLING AND CASHIERING"}}},
            {"active assets not under repair", [](clsAssetManager& m) { return m.BrowseRepairAll({}); },
             {}, 1, {"P-001"}, "P-001", true, {{"Code", "P-001"}}},
            {"posted assets of an employee", [](clsAssetManager& m) { return m.BrowseRepairUserId({}, " 1001 "); },
             {}, 1, {"P-001", "P-002"}, "P-002", true, {{"Code", "P-002"}}},
            {"assets of a department by item name", [](clsAssetManager& m) { return m.BrowseTransferDept({}, "4"); },
             "infusion", 1, {"P-003"}, "P-003", true, {{"Code", "P-003"}}},
            {"assets of an employee", [](clsAssetManager& m) { return m.BrowseTransferUserId({}, "1001"); },
             {}, 1, {"P-001", "P-002"}, QString(), false, {{"Code", ""}}},
            {"repair jobs for an order", [](clsAssetManager& m) { return m.BrowsePostedRepairPropNum({}, "1"); },
             {}, 2, {"P-003"}, "P-003", true,
             {{"ResultCode1", "1"}, {"Code", "P-003"}, {"Description", "INFUSION PUMP"}, {"Code2", "4"}, {"Code3", "1"},
              {"Code4", "Meridian Medical Supply Co."}, {"Code5", "No display"}}},
            {"property number with its holders", [](clsAssetManager& m) { return m.BrowsePropNumItemName("p-003"); },
             {}, 2, {"P-003"}, "P-003", true,
             {{"Code", "P-003"}, {"Description", "INFUSION PUMP"}, {"Code3", "1016"},
              {"Code4", "Quirino, Helena Nepomuceno"}, {"Code5", "4"}, {"Code6", "LABORATORY"}}},
            {"tag template parts", [](clsAssetManager& m) { return m.searchPropertyTagFormats({}) == "True"; },
             {}, 1, {"1", "2", "3", "4", "5", "6", "7"}, "6", true, {{"Code", "6"}}},
        };
        // Each case gets its own UiScript and its own listed buffer, so the handlers and rows of
        // one case cannot leak into the next.
        for (const PickerCase& c : cases) {
            UiScript ui;
            QStringList listed;
            // act builds the handler from the case: retype if typed is not null, collect keyColumn
            // cells into listed, then choose value, press Enter, or cancel.
            ui.onModal(act({.typed = c.typed, .keyColumn = c.keyColumn, .value = c.choose, .listed = &listed}));
            clsAssetManager m;
            const bool answer = c.call(m);
            // pending() == 0 means the queued handler ran; unanswered() == 0 means no window or
            // message box opened without a handler.
            QVERIFY2(ui.pending() == 0 && ui.unanswered() == 0, c.name);
            // On failure, the case name and every message text joined with '|' are printed, so the
            // unexpected message is visible.
            QVERIFY2(ui.messages().isEmpty(), qPrintable(QString::fromLatin1(c.name) + ": " + ui.texts().join('|')));
            QCOMPARE_EQ(listed, c.listed);
            QVERIFY2(answer == c.answer, c.name);
            // Each named result is read through result(), and the actual value is printed beside
            // the case name when it differs.
            for (const auto& [which, expected] : c.results)
                QVERIFY2(result(m, which) == expected,
                         qPrintable(QStringLiteral("%1: %2 is '%3'").arg(c.name, which, result(m, which))));
        }
    }

    // Typed letters show in upper case; each key reloads once, the window's
    // own changes of the box never.
    void typingReloadsOncePerKey() {
        // A bare frmSearch_One fed by the counting procedure, with "x" as the opener's text.
        frmSearch_One list;
        list.source = {.procedure = QStringLiteral("spTest_CountedList")};
        list.SearchType = SearchStyle::StoredProcedure;
        list.Criteria = QStringLiteral("x");
        UiScript ui;
        ui.onModal([](QDialog& d) {
            auto& l = static_cast<frmSearch_One&>(d);
            // Opening the list loads it once with the opener's text before the handler runs.
            QCOMPARE(gCountedCalls, 1);
            QCOMPARE(l.txtSearchStr->text(), QStringLiteral("x"));
            // Selecting all makes the first key replace "x", so the box ends as "AB" and not
            // "XAB".
            l.txtSearchStr->setFocus();
            l.txtSearchStr->selectAll();
            QTest::keyClick(l.txtSearchStr, 'a');
            QCOMPARE(gCountedCalls, 2);
            QTest::keyClick(l.txtSearchStr, 'b');
            QCOMPARE(gCountedCalls, 3);
            // The typed "ab" shows as "AB", and the procedure was given the upper-case text.
            QCOMPARE(l.txtSearchStr->text(), QStringLiteral("AB"));
            QCOMPARE(gCountedText, QStringLiteral("AB"));
            l.grdDispWindow->setFocus();
            QTest::keyClick(l.grdDispWindow, Qt::Key_Down);   // the row's name goes to the box
            QCOMPARE(l.txtSearchStr->text(), QStringLiteral("TWO"));
            // Still 3: the Down key put "TWO" in the box without another reload.
            QCOMPARE(gCountedCalls, 3);
            QTest::keyClick(l.grdDispWindow, Qt::Key_Return);
        });
        // Reset just before the list opens; the handler runs inside execModal, so its checks count
        // from this zero.
        gCountedCalls = 0;
        ui::execModal(list);
        QVERIFY(list.Valid());
        // Result 1 is the first column (the name) and ResultCode() is the code, here "2" for row
        // TWO.
        QCOMPARE(list.ResultCodeAt(1), QStringLiteral("TWO"));
        QCOMPARE(list.ResultCode(), QStringLiteral("2"));
    }

    // Nothing listed: "0", no Select, and Enter closes with every result empty.
    void emptyListClosesWithEmptyResults() {
        clsAssetManager m;
        // A stale value that the empty pick must clear.
        m.Code = QStringLiteral("old");
        UiScript ui;
        ui.onModal([](QDialog& d) {
            auto& l = static_cast<frmSearch_One&>(d);
            // No department matches "NO SUCH", so the list is empty.
            retype(l.txtSearchStr, QStringLiteral("NO SUCH"));
            QCOMPARE(l.lblTotal->text(), QStringLiteral("0"));
            QVERIFY(!l.cmdSelect->isEnabled());
            QTest::keyClick(l.txtSearchStr, Qt::Key_Return);
            QVERIFY(!l.isVisible());
        });
        // The list closes as a valid pick, yet the call answers false and Code is emptied.
        QVERIFY(!m.BrowseDepartment(QStringLiteral("1")));
        QCOMPARE(m.Code, QString());
        QVERIFY(sharedPickList().Valid());
        // Every result column up to kMaxColumns is empty, not just the first.
        for (int n = 1; n <= frmSearch_One::kMaxColumns; ++n) QCOMPARE(sharedPickList().ResultCodeAt(n), QString());
    }

    // The list cannot be read (here: the database has gone): "Error: ", the
    // error's text and ". Please contact RUZ/ADE for assistance." with one
    // full stop between them; the list keeps what it showed.
    void aFailingReadingIsToldWithOneFullStop() {
        // Only the PostgreSQL backend tries to reconnect, and it reports the loss with its own
        // fixed text.
        const bool server = TestDatabase::backend() == Backend::PostgreSQL;
        UiScript ui;
        QStringList before, after;
        ui.onModal([&](QDialog& d) {
            auto& l = static_cast<frmSearch_One&>(d);
            // The rows shown before the database goes are kept for comparison with those shown
            // after the failed read.
            before = column(l, 2);
            m_db->takeAway();
            if (server)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Connecting again failed: .+")));
            retype(l.txtSearchStr, QStringLiteral("A"));
            after = column(l, 2);
            // The database is brought back before Cancel, so the closing steps and the checks
            // after it run against a live database.
            m_db->bringBack();
            QTest::mouseClick(l.cmdCancel, Qt::LeftButton);
        });
        clsAssetManager m;
        QVERIFY(!m.BrowseDepartment(QString()));
        QVERIFY(!before.isEmpty());
        QCOMPARE(after, before);
        // On SQLite, chopped(1) drops the last character of the away text, so the expected message
        // has a single full stop before "Please".
        const QString gone = server ? QStringLiteral("The connection to the database server was lost. Connecting again "
                                                     "failed; please try again in a moment")
                                    : m_db->awayText().chopped(1);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Error: ") + gone +
                                         QStringLiteral(". Please contact RUZ/ADE for assistance.")});
    }

    // The shared list keeps its settings but never an earlier pick: the close
    // box cancels.
    void closeBoxCancels() {
        // Handlers are used in order: the first browse picks "1", the second is closed with the
        // close box.
        UiScript ui;
        ui.onModal(choose(QStringLiteral("1")));
        ui.onModal([](QDialog& d) { d.close(); });
        clsAssetManager m;
        QVERIFY(m.BrowseDepartment(QStringLiteral("1")));
        QCOMPARE(m.Description, QStringLiteral("ADMINISTRATION"));
        // Closing by the box answers false and empties the earlier pick's Code and Description on
        // the same manager.
        QVERIFY(!m.BrowseDepartment(QStringLiteral("1")));
        QCOMPARE(m.Code, QString());
        QCOMPARE(m.Description, QString());
        // The shared list is not left holding the first browse's valid pick.
        QVERIFY(!sharedPickList().Valid());
    }

    // One header clicked twice, then another: markers and order; the sort
    // state outlives the list. A remembered column the list lacks is no error.
    void headerSort() {
        // Column 7 does not exist in the two-column department list; opening must still succeed
        // with no message.
        runtime().gSortColumn = 7;
        UiScript ui;
        ui.onModal([](QDialog& d) {
            auto& l = static_cast<frmSearch_One&>(d);
            QHeaderView* header = l.grdDispWindow->horizontalHeader();
            // Clicks the middle of a header section, in the header viewport's own coordinates.
            auto click = [&](int section) {
                const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                header->height() / 2);
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            };
            click(1);   // Code, ascending as text or number
            QCOMPARE(headers(l), (QStringList{"Description", "> Code"}));
            // "1" first and "10" last shows numeric order; ordered as text, "10" would come before
            // "2".
            QCOMPARE(column(l, 2).first(), QStringLiteral("1"));
            QCOMPARE(column(l, 2).last(), QStringLiteral("10"));
            // A second click on the same header reverses the order and flips the marker from ">"
            // to "<".
            click(1);
            QCOMPARE(headers(l), (QStringList{"Description", "< Code"}));
            QCOMPARE(column(l, 2).first(), QStringLiteral("10"));
            // Clicking another header moves the marker to it and sorts ascending, clearing the
            // marker on Code.
            click(0);
            QCOMPARE(headers(l), (QStringList{"> Description", "Code"}));
            QCOMPARE(column(l, 1).first(), QStringLiteral("ADMINISTRATION"));
            QCOMPARE(column(l, 1).last(), QStringLiteral("SURGERY"));
            QTest::mouseClick(l.cmdSelect, Qt::LeftButton);   // the header is current: the first row
        });
        clsAssetManager m;
        QVERIFY(m.BrowseDepartmentS({}));
        QCOMPARE(m.Code, QStringLiteral("1"));
        QVERIFY(ui.messages().isEmpty());
        // After the last click (ascending, first column) the runtime holds column 1 and order 1,
        // and these values stay after the list has closed.
        QCOMPARE(int(runtime().gSortColumn), 1);
        QCOMPARE(int(runtime().gSortOrder), 1);
    }

    // With the item search on and three or more columns, result 3 is the
    // item's specification, whatever column 3 shows.
    void itemSearchTakesTheSpecification_data() {
        QTest::addColumn<bool>("itemSearch");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("third");
        // Column 3 shows the constant 'shown', so the test can tell whether result 3 came from the
        // grid or from the item's specification.
        const QString three = QStringLiteral("SELECT Item AS \"Item\", ItemCode AS \"Code\", 'shown' AS \"Other\" FROM tbFAMaster");
        const QString two = QStringLiteral("SELECT Item AS \"Item\", ItemCode AS \"Code\" FROM tbFAMaster");
        QTest::newRow("item search") << true << three << QStringLiteral("Handheld, adult and pediatric probes");
        QTest::newRow("plain list") << false << three << QStringLiteral("shown");
        // With only two columns, result 3 stays empty even with the item search on.
        QTest::newRow("two columns") << true << two << QString();
    }
    void itemSearchTakesTheSpecification() {
        QFETCH(bool, itemSearch);
        QFETCH(QString, select);
        QFETCH(QString, third);
        frmSearch_One list;
        list.source = {.select = select, .keyColumn = QStringLiteral("ItemCode")};
        // The list opens already filtered by "2", and the handler picks the row named PULSE
        // OXIMETER.
        list.Criteria = QStringLiteral("2");
        list.IsRIVItemSearch = itemSearch;
        UiScript ui;
        ui.onModal(choose(QStringLiteral("PULSE OXIMETER")));
        ui::execModal(list);
        // Result 2 is the Code column in all three rows of data.
        QCOMPARE(list.ResultCodeAt(2), QStringLiteral("2"));
        QCOMPARE(list.ResultCodeAt(3), third);
    }

    // Widths in twips: 0 takes the column's default; Build File only for a
    // registered master-file window.
    void widthsAndBuildFile() {
        UiScript ui;
        ui.onModal([](QDialog& d) {
            auto& l = static_cast<frmSearch_One&>(d);
            QHeaderView* header = l.grdDispWindow->horizontalHeader();
            // Column 1 was given 1200 twips, so its section is exactly that width converted to
            // pixels.
            QCOMPARE(header->sectionSize(0), frmSearch_One::twipsToPixels(1200));
            QCOMPARE(header->sectionSize(1), frmSearch_One::twipsToPixels(2500));   // given 0
            // The caption's "&&" shows as a single "&" in the title label.
            QCOMPARE(l.lblSTitle->text(), QStringLiteral("Search FixedAsset & Spareparts Master File"));
            // The Build File button shows only if a window named frmBuildItem is registered.
            QCOMPARE(l.cmdMaintenance->isVisible(), WindowRegistry::has(QStringLiteral("frmBuildItem")));
            l.reject();
        });
        ui.onModal([](QDialog& d) {
            auto& l = static_cast<frmSearch_One&>(d);
            QVERIFY(!l.cmdMaintenance->isVisible());   // a supplier list offers none
            l.reject();
        });
        frmSearch_One list;
        list.setCol(1, 1200);
        list.setCol(2, 0);
        list.source = {.select = QStringLiteral("SELECT Code AS \"Code\", Description AS \"Description\" FROM vw_department"),
                       .keyColumn = QStringLiteral("Code")};
        list.SearchCaption = QStringLiteral("Search FixedAsset && Spareparts Master File");
        list.ShowMain = QStringLiteral("1");
        list.MainType = QStringLiteral("1");
        ui::execModal(list);
        // The list clears MainType when it closes, so the setting is not carried into a later
        // opening.
        QCOMPARE(list.MainType, QString());
        clsAssetManager m;
        // The second handler rejects the supplier list, so the browse answers false.
        QVERIFY(!m.BrowseSupplier({}));
    }

    // Without a department source, or for a department without sections,
    // the sections are refused before any list opens.
    void sectionRefusals_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("department");
        // A null department source is refused even for department 1, which has sections.
        QTest::newRow("no department source") << QString() << QStringLiteral("1");
        QTest::newRow("department without sections") << QStringLiteral("1") << QStringLiteral("99");
    }
    void sectionRefusals() {
        QFETCH(QString, source);
        QFETCH(QString, department);
        UiScript ui;
        clsAssetManager m;
        QVERIFY(!m.BrowseSection(QStringLiteral("x"), source, department));
        // The refusal is a single critical message, "No sections found.".
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("No sections found.")});
        QCOMPARE(ui.lastMessage().icon, ui::Icon::Critical);
        // No list window opened, so the handler queue was never asked.
        QCOMPARE(ui.unanswered(), 0);
    }

    // An asset with an open repair request is not offered for another one
    // until that request is cancelled.
    void openRepairHidesTheAsset() {
        // An unposted request for P-001 with Cancelled NULL counts as open.
        exec(*m_db, QStringLiteral("INSERT INTO tbFAAssetRepair (Serial, PropNum, Posted, Cancelled) VALUES (2, 'P-001', 0, NULL)"));
        // Opens the employee repair picker with a fresh UiScript and returns the property numbers
        // it listed.
        auto listed = [] {
            QStringList rows;
            UiScript ui;
            ui.onModal(act({.listed = &rows}));
            clsAssetManager().BrowseRepairUserId({}, QStringLiteral("1001"));
            return rows;
        };
        // P-002 is listed even though its asset row has isRepair = 1; only P-001, with its open
        // request, is hidden.
        QCOMPARE(listed(), QStringList{QStringLiteral("P-002")});
        exec(*m_db, QStringLiteral("UPDATE tbFAAssetRepair SET Cancelled = 1 WHERE Serial = 2"));
        // Once the request is cancelled, P-001 is offered again alongside P-002.
        QCOMPARE(listed(), (QStringList{QStringLiteral("P-001"), QStringLiteral("P-002")}));
    }

    // At site FYRO the job orders come from the inventory module's petty job
    // orders: the record number, the job-order number and the supplier.
    void postedJobOrdersAtFyro() {
        // The site name alone switches BrowsePostedJO to the inventory module's petty job orders.
        runtime().gClientName = QStringLiteral("FYRO");
        exec(*m_db, QStringLiteral("INSERT INTO INVENTORY.tbInvPettyJobOrder (RecordNumber, PONumber, RIVNumber, Requisitioner, "
                                   "Supplier) VALUES (77, 'JO-0077', 'PR-1', 'Ana', '1'), (78, 'JO-0078', 'PR-2', 'Ben', '2')"));
        UiScript ui;
        QStringList rows;
        // Column 2 shows the job-order number, which the handler collects and chooses.
        ui.onModal(act({.keyColumn = 2, .value = QStringLiteral("JO-0077"), .listed = &rows}));
        clsAssetManager m;
        // The partial text "0077" is enough to list only JO-0077.
        QVERIFY(m.BrowsePostedJO(QStringLiteral("0077")));
        QCOMPARE(rows, QStringList{QStringLiteral("JO-0077")});
        // Code gets the record number, Code3 the job-order number, and Code2 the supplier's name
        // looked up from Supplier '1'.
        QCOMPARE(m.Code, QStringLiteral("77"));
        QCOMPARE(m.Code3, QStringLiteral("JO-0077"));
        QCOMPARE(m.Code2, QStringLiteral("Meridian Medical Supply Co."));
    }

    // Look-ups of an asset by property number.
    void assetLookUps() {
        clsAssetManager m;
        // The spaces around the property number are ignored.
        QVERIFY(m.SearchAM_Dept(QStringLiteral(" P-003 ")));
        QCOMPARE(m.Code + '|' + m.Description, QStringLiteral("4|LABORATORY"));
        QVERIFY(m.SearchAM_Emp(QStringLiteral("P-003")));
        QCOMPARE(m.Code + '|' + m.Description, QStringLiteral("1016|Quirino, Helena Nepomuceno"));
        QVERIFY(m.SearchAM_Item(QStringLiteral("P-003")));
        QCOMPARE(m.Code + '|' + m.Description, QStringLiteral("4|INFUSION PUMP"));
        // A quote in the number finds nothing, and the call empties Code and Description instead
        // of failing with an error.
        QVERIFY(!m.SearchAM_Dept(QStringLiteral("P-999'")));
        QCOMPARE(m.Code + m.Description, QString());
        m.Code = QStringLiteral("kept");
        // SearchRepairRemarks leaves Code alone and sets Description to the remarks of repair
        // serial 1.
        QVERIFY(m.SearchRepairRemarks(QStringLiteral("1")));
        QCOMPARE(m.Code + '|' + m.Description, QStringLiteral("kept|Sent out"));
        // An unknown serial empties Description but still leaves Code as it was.
        QVERIFY(!m.SearchRepairRemarks(QStringLiteral("9")));
        QCOMPARE(m.Code + '|' + m.Description, QStringLiteral("kept|"));
    }

    // Save replaces the signed-in user's rows with the ticked rows' second
    // column, in one go: other users' rows stay, a failing insert keeps the
    // old list and the window.
    void selectItemsSave_data() {
        QTest::addColumn<bool>("failing");
        QTest::newRow("saved") << false;
        QTest::newRow("an insert fails") << true;
    }
    void selectItemsSave() {
        QFETCH(bool, failing);
        TestDatabase& t = *m_db;
        // U2's row must survive the save in both rows of data; U1's "OLD" is either replaced or,
        // on failure, kept.
        exec(t, QStringLiteral("INSERT INTO tbFAAssetForList (Col1, UserID) VALUES ('OLD', 'U1'), ('KEEP', 'U2')"));
        if (failing) {
            // Each backend gets a trigger that rejects the insert of code '5'; PostgreSQL needs a
            // separate trigger function.
            if (TestDatabase::backend() == Backend::SQLite) {
                exec(t, QStringLiteral("CREATE TRIGGER refuse_five BEFORE INSERT ON tbFAAssetForList WHEN NEW.Col1 = '5' "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            } else {
                exec(t, QStringLiteral("CREATE FUNCTION refuse_five() RETURNS trigger AS $$ BEGIN IF NEW.col1 = '5' THEN "
                                       "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
                exec(t, QStringLiteral("CREATE TRIGGER refuse_five BEFORE INSERT ON tbFAAssetForList FOR EACH ROW "
                                       "EXECUTE FUNCTION refuse_five()"));
            }
        }
        // The spaces around the employee code are ignored: rows are stored and checked under "U1".
        runtime().gEmployeeCode = QStringLiteral(" U1 ");
        UiScript ui;
        frmSelectItems w;
        showItemList(w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Typing "s" filters the item list; the list must then contain code 5 for the failure path
        // to be exercised.
        QTest::keyClicks(w.txtSearchStr, QStringLiteral("s"));   // SYRINGE PUMP, ...
        const QStringList codes = [&] {
            QStringList out;
            for (int r = 0; r < w.model()->rowCount(); ++r) out << w.model()->text(r, 1);
            return out;
        }();
        QVERIFY(codes.contains(QStringLiteral("5")));
        // The total label counts the rows listed.
        QCOMPARE(w.lblTotal->text(), QString::number(codes.size()));
        w.model()->setChecked(0, true);
        // The row with code 5 is ticked as well as row 0, so the failing row of data hits the
        // trigger during the save.
        w.model()->setChecked(int(codes.indexOf(QStringLiteral("5"))), true);
        QTest::mouseClick(w.cmdSelect, Qt::LeftButton);

        auto stored = [&](const QString& user) {
            const RowSet rows = t->query(QStringLiteral("SELECT Col1 FROM tbFAAssetForList WHERE UserID = :u ORDER BY Col1"),
                                         {{QStringLiteral(":u"), user}});
            QStringList out;
            for (int r = 0; r < rows.size(); ++r) out << rows.text(r, 0);
            return out;
        };
        QCOMPARE(stored(QStringLiteral("U2")), QStringList{QStringLiteral("KEEP")});
        if (failing) {
            // The failed insert left U1's old list in place, showed exactly one message, and kept
            // the window open.
            QCOMPARE(stored(QStringLiteral("U1")), QStringList{QStringLiteral("OLD")});
            QCOMPARE(ui.messages().size(), 1);
            QVERIFY(w.isVisible());
        } else {
            // Sorted to match stored(), which orders by Col1.
            QStringList expected{codes.first(), QStringLiteral("5")};
            expected.sort();
            QCOMPARE(stored(QStringLiteral("U1")), expected);
            QVERIFY(ui.messages().isEmpty());
            // A successful save closes the window without any message.
            QVERIFY(!w.isVisible());
        }
    }

    // Each activation searches again: the user's ticks are lost.
    void selectItemsActivationSearchesAgain() {
        UiScript ui;
        frmSelectItems w;
        showItemList(w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClicks(w.txtSearchStr, QStringLiteral("s"));
        QVERIFY(w.model()->rowCount() > 0);
        w.model()->setChecked(0, true);
        // A second window takes activation away from the list.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Losing activation does not search again, so the tick is still there.
        QVERIFY(w.model()->isChecked(0));   // leaving keeps them
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Getting activation back searches again with the box's text, losing the tick; the
        // criteria are kept in upper case as "S", and focus returns to the search box.
        QVERIFY(!w.model()->isChecked(0));
        QCOMPARE(w.Criteria, QStringLiteral("S"));
        QVERIFY(w.txtSearchStr->hasFocus());
    }
};

// Creates the application object and runs every private slot, with init and cleanup around each
// test.
QTEST_MAIN(TestPickList)
#include "tst_picklist.moc"
