// Purchase returns without a window: the procedures the windows list and load
// through, the save, post and cancel, and workstations doing them at once.
#include <QMutex>
#include <QTest>
#include <thread>

#include "ReturnFixture.h"

using namespace fa;
using namespace return_fixture;

namespace {

// Collects one column of a row set as text, in the order the query returned the rows, so a test
// can compare a whole column with one QCOMPARE; an empty row set gives an empty list.
QStringList column(const RowSet& rows, int col) {
    QStringList out;
    for (int i = 0; i < rows.size(); ++i) out << rows.text(i, col);
    return out;
}

// The 'RET' register rows of a return: "record:item:quantity:cost:rr".
QStringList registerRows(Database& db, const QString& number) {
    // Ordered by RecordNumber so the list follows the order the post gave out record numbers; e.g.
    // a post after records 9 and 10 gives "11:SP-1:-3:250.00:RR-1" first.
    const RowSet rows = db.query(QStringLiteral("SELECT RecordNumber, ItemID, Quantity, UnitCost, CANum, DeptID "
                                                "FROM tbFAAssetManager WHERE TransType = 'RET' AND RTNum = :n "
                                                "ORDER BY RecordNumber"),
                                 {{QStringLiteral(":n"), number}});
    // Quantity is formatted with no decimals and cost with two; DeptID only adds ":dept" when
    // non-empty, so the expected strings in the post tests also assert that no department was
    // stored.
    QStringList out;
    for (int i = 0; i < rows.size(); ++i)
        out << QStringLiteral("%1:%2:%3:%4:%5%6")
                   .arg(rows.text(i, 0), rows.text(i, 1), Decimal::fromDatabase(rows.value(i, 2), 0).toText(),
                        Decimal::fromDatabase(rows.value(i, 3), 2).toText(), rows.text(i, 4),
                        rows.text(i, 5).isEmpty() ? QString() : QStringLiteral(":dept"));
    return out;
}

// Reads the item master's unit cost with two decimals, so a post's overwrite can be compared as
// text: 100.5 reads back as "100.50".
QString itemCost(Database& db, const QString& item) {
    return Decimal::fromDatabase(db.scalar(QStringLiteral("SELECT UnitCost FROM tbFAMaster WHERE ItemCode = :c"),
                                           {{QStringLiteral(":c"), item}}),
                                 2)
        .toText();
}

// Makes the database itself refuse any register insert for one item, so a post gets part way and
// then errors; 'register is full' is the text failingLineLeavesNothingPosted looks for in the
// outcome's error.
void failRegisterRowsOf(Database& db, const QString& item) {
    // SQLite raises the error straight from a trigger; PostgreSQL needs a trigger function first.
    // Both triggers are named fail_return so the test can drop them by one name.
    if (db.backend() == Backend::SQLite) {
        db.exec(QStringLiteral("CREATE TRIGGER fail_return BEFORE INSERT ON tbFAAssetManager WHEN NEW.ItemID = '%1' "
                               "BEGIN SELECT RAISE(ABORT, 'register is full'); END")
                    .arg(item));
    } else {
        // Rows of other items are returned unchanged (RETURN NEW), so only the named item's insert
        // fails.
        db.exec(QStringLiteral("CREATE FUNCTION fail_return() RETURNS trigger AS $$ BEGIN IF NEW.ItemID = '%1' THEN "
                               "RAISE EXCEPTION 'register is full'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                    .arg(item));
        // FOR EACH ROW is needed for NEW to hold the inserted row the function checks.
        db.exec(QStringLiteral("CREATE TRIGGER fail_return BEFORE INSERT ON tbFAAssetManager "
                               "FOR EACH ROW EXECUTE FUNCTION fail_return()"));
    }
}

}  // namespace

// Each test builds its own TestDatabase and calls prepare on it, so no rows carry over between
// tests; the tests drive the return procedures and then read the tables back to check what was and
// was not written.
class TestReturns : public QObject {
    Q_OBJECT

private slots:
    // Qt runs init before every test function, and before each data row of a data-driven one.
    void init() { REQUIRE_TEST_BACKEND(); }

    // ---- What the windows list and load ------------------------------------

    void listOfRRsHoldsPostedReportsOfTheSupplier_data() {
        // The supplier filter, the text typed in the search box, and the invoice numbers the list
        // must give in its first column, in order.
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("invoices");
        QTest::newRow("supplier 1") << "1" << "" << QStringList{"INV-100"};
        // With no supplier both invoices come back; "v-2" finds INV-200, so the typed text is
        // matched inside the invoice number regardless of case; "200" with supplier 1 finds
        // nothing, so both filters apply at once.
        QTest::newRow("no supplier yet") << "" << "" << QStringList{"INV-100", "INV-200"};
        QTest::newRow("text matches") << "" << "v-2" << QStringList{"INV-200"};
        QTest::newRow("text matches none") << "1" << "200" << QStringList{};
    }
    void listOfRRsHoldsPostedReportsOfTheSupplier() {
        QFETCH(QString, supplier);
        QFETCH(QString, typed);
        QFETCH(QStringList, invoices);
        TestDatabase t;
        prepare(t);
        // A report of supplier 1 with status '2', the status the race tests read for a cancelled
        // report; its INV-CANCEL appears in no expected list.
        addReport(t.db(), QStringLiteral("RR-X"), QStringLiteral("1"), QStringLiteral("INV-CANCEL"), QStringLiteral("2"), {});
        // A stored return carries its report's number: it is no report itself.
        QCOMPARE(saveNew(t.db()), QStringLiteral("1"));
        // Calls the stored procedure directly with the two filter texts, so the test covers the
        // procedure the window lists through.
        const RowSet rows = t->call(QStringLiteral("spFA_LoadCA_ReturnList"), {supplier, typed});
        QCOMPARE(column(rows, 0), invoices);
        // The supplier number, name and report columns are checked on the INV-100 row only, the
        // one whose report is RR-1.
        if (!invoices.isEmpty() && invoices.first() == QLatin1String("INV-100")) {
            QCOMPARE(rows.text(0, 1), QStringLiteral("1"));
            QCOMPARE(rows.text(0, 2), QStringLiteral("Meridian Medical Supply Co."));
            QCOMPARE(rows.text(0, 3), QStringLiteral("RR-1"));
        }
    }

    // Supplier " 1 " and invoice "INV-100 " carry stray spaces yet must still find the report's
    // lines.
    void receivedLinesComeWithEmptyReturnCells() {
        TestDatabase t;
        prepare(t);
        // The saved return's detail rows also name RR-1; the expected list of two rows shows only
        // the received lines come back.
        saveNew(t.db());   // the return's own lines are not listed
        const RowSet rows = pr::receivingLines(t.db(), QStringLiteral(" 1 "), QStringLiteral("INV-100 "));
        QCOMPARE(column(rows, 0), QStringList({"RR-1", "RR-1"}));
        QCOMPARE(rows.text(0, QStringLiteral("ItemID")), QStringLiteral("SP-1"));
        QCOMPARE(rows.text(1, QStringLiteral("item")), QStringLiteral("GASKET"));
        // The cells the grid shows are two-decimal text: quantity 5 becomes "5.00", cost 250
        // becomes "250.00".
        QCOMPARE(pr::amountCell(rows.value(0, QStringLiteral("Quantity"))), QStringLiteral("5.00"));
        QCOMPARE(pr::unitCostCell(rows.value(0, QStringLiteral("UnitCost"))), QStringLiteral("250.00"));
        // The return cells start NULL, so the grid's Return Qty and Return Cost begin empty.
        QVERIFY(rows.value(0, QStringLiteral("RetQty")).isNull());
        QVERIFY(rows.value(0, QStringLiteral("RetCost")).isNull());
        // Supplier 2 does not own INV-100, so no lines come back.
        QVERIFY(pr::receivingLines(t.db(), QStringLiteral("2"), QStringLiteral("INV-100")).isEmpty());
    }

    // The list: open and posted returns by number, not cancelled ones.
    void listedReturnsLeaveOutCancelledOnes() {
        TestDatabase t;
        prepare(t);
        // Enough received for eleven returns.
        t->exec(QStringLiteral("UPDATE tbFACADetail SET Quantity = 100 WHERE CANum = 'RR-1'"));
        // Eleven so the numbers pass 9 to 10 and 11; the expected "9", "10", "11" at the end shows
        // the list sorts numerically, where text order would put "10" after "1".
        for (int i = 0; i < 11; ++i) saveNew(t.db());
        // Return 2 posted stays listed; return 3 cancelled drops out of the list.
        QCOMPARE(pr::post(t.db(), QStringLiteral("2")).kind, pr::ActionOutcome::Done);
        QCOMPARE(pr::cancel(t.db(), QStringLiteral("3")).kind, pr::ActionOutcome::Done);
        const RowSet rows = pr::list(t.db(), QString());
        QCOMPARE(column(rows, 0), QStringList({"1", "2", "4", "5", "6", "7", "8", "9", "10", "11"}));
        QCOMPARE(rows.text(0, QStringLiteral("IVNum")), QStringLiteral("INV-100"));
        QCOMPARE(rows.text(0, QStringLiteral("SupplierName")), QStringLiteral("Meridian Medical Supply Co."));
        QCOMPARE(rows.text(0, QStringLiteral("Purpose")), QStringLiteral("Wrong size"));
    }

    // ---- Return Qty --------------------------------------------------------

    void returnQtyIsAWholeNumberUpToTheReceived_data() {
        // typed is the Return Qty cell's text; taken says whether the check accepts it.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("3") << "3" << true;
        // The grid shows "3.00", so whole numbers with zero decimals must pass; an empty cell
        // passes too, meaning no return for that line.
        QTest::newRow("as the grid keeps it") << "3.00" << true;
        QTest::newRow("0") << "0" << true;
        QTest::newRow("all received") << "5" << true;
        QTest::newRow("empty") << "" << true;
        // One over the received 5, a sign, a fraction, a lone "+" and "1,000" with a separator all
        // fail.
        QTest::newRow("received + 1") << "6" << false;
        QTest::newRow("negative") << "-1" << false;
        QTest::newRow("fraction") << "2.5" << false;
        QTest::newRow("lone sign") << "+" << false;
        QTest::newRow("grouped thousands") << "1,000" << false;
    }
    void returnQtyIsAWholeNumberUpToTheReceived() {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        // Received is passed as the grid's "5.00", yet the message gives the bound as "5".
        const QString refusal = pr::returnQtyRefusal(typed, QStringLiteral("5.00"));
        QCOMPARE(refusal.isEmpty(), taken);
        if (!taken)
            QCOMPARE(refusal, QStringLiteral("Return Qty must be a whole number from 0 to 5, the quantity received."));
    }

    // ---- Save --------------------------------------------------------------

    // A new return: one 'RET' header under the next number with the first
    // line's RR, one line per item, the total summed, the remark as typed.
    void newReturnIsStoredUnderTheNextNumber() {
        TestDatabase t;
        prepare(t);
        // 41 is the highest purchase return; returns of issued items and a
        // return number that is no number do not count.
        t->exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, RTNum, transType, TotalCost, CAStatus) "
                               "VALUES ('RR-1', '41', 'RET', 12.5, '1'), ('RR-1', 'X-99', 'RET', 0, '1')"));
        t->exec(QStringLiteral("INSERT INTO tbFACADetail (CANum, RTNum, ItemID, RetQty) VALUES ('RR-1', '41', 'SP-2', 1)"));
        t->exec(QStringLiteral("INSERT INTO tbFARTHeader (RTNum, TransType) VALUES (500, 'OUT')"));
        // The number proposed before the save is the one the save then stores.
        QCOMPARE(pr::proposedNumber(t.db()), QStringLiteral("42"));

        pr::Entry e = entry();
        e.purpose = QStringLiteral("Supplier's error");
        // An all-empty last line must be skipped, neither stored nor refused.
        e.lines << line(QString(), QString(), QString(), QString(), QString());   // the grid's empty last line
        QCOMPARE(saveNew(t.db(), e), QStringLiteral("42"));

        const RowSet h = pr::loadHeader(t.db(), QStringLiteral("42"));
        QCOMPARE(h.size(), 1);
        QCOMPARE(h.text(0, QStringLiteral("Purpose")), QStringLiteral("Supplier's error"));
        QCOMPARE(h.text(0, QStringLiteral("IVnum")), QStringLiteral("INV-100"));
        QCOMPARE(h.text(0, QStringLiteral("SupplierName")), QStringLiteral("Meridian Medical Supply Co."));
        QCOMPARE(h.text(0, QStringLiteral("UserID")), kUser);
        // The total is the sum of the lines' return costs: SP-1's 750.00 (3 at 250.00) plus 100.00
        // from the gasket line.
        QCOMPARE(Decimal::fromDatabase(h.value(0, QStringLiteral("TotalCost")), 2).toText(), QStringLiteral("850.00"));
        // The header takes the CA number of the entry's first line.
        QCOMPARE(t->scalar(QStringLiteral("SELECT CANum FROM tbFACAHeader WHERE RTNum = '42'")).toString(),
                 QStringLiteral("RR-1"));
        const RowSet d = pr::loadLines(t.db(), QStringLiteral("42"));
        QCOMPARE(column(d, 1), QStringList({"SP-1", "SP-2"}));
        QCOMPARE(pr::amountCell(d.value(0, QStringLiteral("RetQty"))), QStringLiteral("3.00"));
        QCOMPARE(pr::amountCell(d.value(0, QStringLiteral("RetCost"))), QStringLiteral("750.00"));
        QCOMPARE(pr::amountCell(d.value(1, QStringLiteral("Quantity"))), QStringLiteral("4.00"));
        QCOMPARE(d.text(1, QStringLiteral("item")), QStringLiteral("GASKET"));
        // 41 is as it was.
        QCOMPARE(t.count(QStringLiteral("tbFACAHeader"), {{QStringLiteral("RTNum"), QStringLiteral("41")}}), 1);
        QCOMPARE(t.count(QStringLiteral("tbFACADetail"), {{QStringLiteral("RTNum"), QStringLiteral("41")}}), 1);
    }

    // An edit rewrites its own return only, and keeps it open.
    void editRewritesItsOwnReturn() {
        TestDatabase t;
        prepare(t);
        // Enough received for both returns.
        t->exec(QStringLiteral("UPDATE tbFACADetail SET Quantity = 100 WHERE CANum = 'RR-1'"));
        saveNew(t.db());
        saveNew(t.db());
        // One gasket line returning 2 replaces both stored lines of return 1.
        pr::Entry e = entry({line(QStringLiteral("SP-2"), QStringLiteral("4.00"), QStringLiteral("100.00"),
                                  QStringLiteral("2"))});
        e.mode = pr::SaveMode::Edit;
        e.number = QStringLiteral("1");
        // An edit passes what the window loaded along with the entry, as the race tests do too.
        e.loaded = loaded(t.db(), e.number);
        e.purpose = QStringLiteral("Only gaskets");
        const pr::SaveOutcome out = pr::save(t.db(), e);
        QCOMPARE(out.kind, pr::SaveOutcome::Saved);
        QCOMPARE(out.number, QStringLiteral("1"));
        QCOMPARE(column(pr::loadLines(t.db(), QStringLiteral("1")), 1), QStringList({"SP-2"}));
        QCOMPARE(pr::loadHeader(t.db(), QStringLiteral("1")).text(0, QStringLiteral("Purpose")),
                 QStringLiteral("Only gaskets"));
        // Return 2 keeps both its lines, and the count of 'RET' headers stays at two.
        QCOMPARE(column(pr::loadLines(t.db(), QStringLiteral("2")), 1), QStringList({"SP-1", "SP-2"}));
        QCOMPARE(t.count(QStringLiteral("tbFACAHeader"), {{QStringLiteral("transType"), QStringLiteral("RET")}}), 2);
        // Two pairs, the header's and its one line's, still "0/0" as before any post, so the edit
        // left return 1 open.
        QCOMPARE(flags(t.db(), QStringLiteral("1")), QStringLiteral("0/0 0/0"));
    }

    // Saves that store nothing.
    void refusedSavesStoreNothing_data() {
        QTest::addColumn<QVector<pr::Line>>("lines");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("error");
        // A valid line returning 1 of the 5 bolts received.
        const auto ok = line(QStringLiteral("SP-1"), QStringLiteral("5.00"), QStringLiteral("250.00"), QStringLiteral("1"));
        // A first line with no CA number makes the save Ignored with an empty error, not Failed.
        QTest::newRow("no CA Num in line 1")
            << QVector<pr::Line>{line(QStringLiteral("SP-1"), "5.00", "250.00", "1", QString()), ok}
            << int(pr::SaveOutcome::Ignored) << QString();
        // Both Return Qty cells empty gives one general message, not one per item.
        QTest::newRow("no Return Qty entered")
            << QVector<pr::Line>{line(QStringLiteral("SP-1"), "5.00", "250.00", ""),
                                 line(QStringLiteral("SP-2"), "4.00", "100.00", "")}
            << int(pr::SaveOutcome::Failed) << QStringLiteral("No Return Qty has been entered.");
        // 5 gaskets against 4 received; the message names the item and its bound.
        QTest::newRow("more than received")
            << QVector<pr::Line>{ok, line(QStringLiteral("SP-2"), "4.00", "100.00", "5")} << int(pr::SaveOutcome::Failed)
            << QStringLiteral("Item SP-2: Return Qty must be a whole number from 0 to 4, the quantity received.");
        QTest::newRow("fraction")
            << QVector<pr::Line>{line(QStringLiteral("SP-1"), "5.00", "250.00", "2.5")} << int(pr::SaveOutcome::Failed)
            << QStringLiteral("Item SP-1: Return Qty must be a whole number from 0 to 5, the quantity received.");
        // A unit cost that is no number is refused, its text quoted back.
        QTest::newRow("unit cost not a number")
            << QVector<pr::Line>{line(QStringLiteral("SP-1"), "5.00", "abc", "1")} << int(pr::SaveOutcome::Failed)
            << QStringLiteral("Item SP-1: 'abc' is not a number.");
    }
    void refusedSavesStoreNothing() {
        QFETCH(QVector<pr::Line>, lines);
        QFETCH(int, kind);
        QFETCH(QString, error);
        TestDatabase t;
        prepare(t);
        const pr::SaveOutcome out = pr::save(t.db(), entry(lines));
        QCOMPARE(int(out.kind), kind);
        QCOMPARE(out.error, error);
        // Whatever the refusal, no 'RET' header and no detail line with a return number were
        // written.
        QCOMPARE(t.count(QStringLiteral("tbFACAHeader"), {{QStringLiteral("transType"), QStringLiteral("RET")}}), 0);
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM tbFACADetail WHERE RTNum IS NOT NULL")).toInt(), 0);
    }

    // ---- Post and cancel ----------------------------------------------------

    // Two lines: two 'RET' register rows under consecutive record numbers,
    // quantities negated; on-hand lowered (NULL counts 0), unit costs set;
    // the return and its lines flagged posted.
    void postAppliesEveryLineOnce() {
        TestDatabase t;
        prepare(t);
        // Records 9 and 10 already exist, so the post's two rows must take 11 and 12.
        t->exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, ItemID) VALUES (9, 'X'), (10, 'Y')"));
        // The report received the gaskets at 100.50.
        t->exec(QStringLiteral("UPDATE tbFACADetail SET UnitCost = 100.5 WHERE CANum = 'RR-1' AND ItemID = 'SP-2'"));
        // SP-1's Return Qty is typed "3.00" and SP-2's "4", so both forms are taken.
        const QString number = saveNew(t.db(), entry({line(QStringLiteral("SP-1"), "5.00", "250.00", "3.00"),
                                                      line(QStringLiteral("SP-2"), "4.00", "100.5", "4")}));
        QCOMPARE(pr::post(t.db(), number).kind, pr::ActionOutcome::Done);
        QCOMPARE(registerRows(t.db(), number), QStringList({"11:SP-1:-3:250.00:RR-1", "12:SP-2:-4:100.50:RR-1"}));
        // SP-1's NULL on-hand counts as 0, giving 0 - 3 = -3; SP-2's 10 less 4 gives 6.
        QCOMPARE(onHand(t.db(), QStringLiteral("SP-1")), QStringLiteral("-3"));
        QCOMPARE(onHand(t.db(), QStringLiteral("SP-2")), QStringLiteral("6"));
        QCOMPARE(itemCost(t.db(), QStringLiteral("SP-1")), QStringLiteral("250.00"));
        QCOMPARE(itemCost(t.db(), QStringLiteral("SP-2")), QStringLiteral("100.50"));
        // Three pairs, the header's and the two lines', each with its first figure now 1.
        QCOMPARE(flags(t.db(), number), QStringLiteral("1/0 1/0 1/0"));
        // Nothing on the stock card.
        QCOMPARE(t.count(QStringLiteral("tbFAStockCard")), 0);
    }

    // Post, cancel and edit of a return that is not open are refused and
    // change nothing.
    void closedReturnsAreLeftAlone_data() {
        // first closes the return; then is the step that must be refused; state is the name the
        // refusal must give.
        QTest::addColumn<QString>("first");    // "post" or "cancel"
        QTest::addColumn<QString>("then");     // "post", "cancel" or "edit"
        QTest::addColumn<QString>("state");
        QTest::newRow("post a posted one") << "post" << "post" << "POSTED";
        QTest::newRow("post a cancelled one") << "cancel" << "post" << "CANCELLED";
        QTest::newRow("cancel a posted one") << "post" << "cancel" << "POSTED";
        QTest::newRow("cancel a cancelled one") << "cancel" << "cancel" << "CANCELLED";
        QTest::newRow("edit a posted one") << "post" << "edit" << "POSTED";
        QTest::newRow("edit a cancelled one") << "cancel" << "edit" << "CANCELLED";
    }
    void closedReturnsAreLeftAlone() {
        QFETCH(QString, first);
        QFETCH(QString, then);
        QFETCH(QString, state);
        TestDatabase t;
        prepare(t);
        const QString number = saveNew(t.db());
        QCOMPARE((first == QLatin1String("post") ? pr::post(t.db(), number) : pr::cancel(t.db(), number)).kind,
                 pr::ActionOutcome::Done);
        // Snapshots of flags, register rows and on-hand, compared after the refused step to show
        // it changed nothing.
        const QString flagsBefore = flags(t.db(), number);
        const QStringList registerBefore = registerRows(t.db(), number);
        const QString onHandBefore = onHand(t.db(), QStringLiteral("SP-2"));
        // closedState names the state the refused step must report: "POSTED" or "CANCELLED".
        QCOMPARE(pr::closedState(t.db(), number), state);

        if (then == QLatin1String("edit")) {
            pr::Entry e = entry({line(QStringLiteral("SP-2"), "4.00", "100.00", "2")});
            e.mode = pr::SaveMode::Edit;
            e.number = number;
            // An edit of a closed return is refused with the same state name as a post or cancel.
            const pr::SaveOutcome out = pr::save(t.db(), e);
            QCOMPARE(out.kind, pr::SaveOutcome::Refused);
            QCOMPARE(out.state, state);
        } else {
            const pr::ActionOutcome out =
                then == QLatin1String("post") ? pr::post(t.db(), number) : pr::cancel(t.db(), number);
            QCOMPARE(out.kind, pr::ActionOutcome::Refused);
            QCOMPARE(out.state, state);
        }
        QCOMPARE(flags(t.db(), number), flagsBefore);
        QCOMPARE(registerRows(t.db(), number), registerBefore);
        QCOMPARE(onHand(t.db(), QStringLiteral("SP-2")), onHandBefore);
        // The stored lines are still the two of the default save.
        QCOMPARE(column(pr::loadLines(t.db(), number), 1), QStringList({"SP-1", "SP-2"}));
    }

    // A line that fails rolls the whole post back: nothing posted, the
    // return open, and a second post after the fault applies it once.
    void failingLineLeavesNothingPosted() {
        TestDatabase t;
        prepare(t);
        const QString number = saveNew(t.db());
        // SP-2 is the second line, so SP-1's register row is written before the fault; the checks
        // that follow show it is rolled back.
        failRegisterRowsOf(t.db(), QStringLiteral("SP-2"));
        const pr::ActionOutcome out = pr::post(t.db(), number);
        QCOMPARE(out.kind, pr::ActionOutcome::Failed);
        QVERIFY2(out.error.contains(QStringLiteral("register is full")), qPrintable(out.error));
        QCOMPARE(registerRows(t.db(), number), QStringList());
        // SP-1's on-hand stays NULL rather than -3, and all three pairs of flags stay at 0.
        QCOMPARE(onHand(t.db(), QStringLiteral("SP-1")), QStringLiteral("NULL"));
        QCOMPARE(flags(t.db(), number), QStringLiteral("0/0 0/0 0/0"));

        // PostgreSQL's DROP TRIGGER needs the table name; SQLite's takes no ON clause.
        t->exec(QStringLiteral("DROP TRIGGER fail_return") +
                (t->backend() == Backend::PostgreSQL ? QStringLiteral(" ON tbFAAssetManager") : QString()));
        QCOMPARE(pr::post(t.db(), number).kind, pr::ActionOutcome::Done);
        // The second post writes two rows, not three or four, and lowers SP-1 once to -3.
        QCOMPARE(registerRows(t.db(), number).size(), 2);
        QCOMPARE(onHand(t.db(), QStringLiteral("SP-1")), QStringLiteral("-3"));
    }

    void returnWithoutLinesPostsNothing() {
        TestDatabase t;
        prepare(t);
        // Return 7 has a header but no detail lines, so posting it gives Nothing.
        t->exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, RTNum, transType, CAStatus) VALUES ('RR-1', '7', 'RET', '1')"));
        QCOMPARE(pr::post(t.db(), QStringLiteral("7")).kind, pr::ActionOutcome::Nothing);
        // Return 8 does not exist, and a cancel with an empty number also gives Nothing.
        QCOMPARE(pr::post(t.db(), QStringLiteral("8")).kind, pr::ActionOutcome::Nothing);
        QCOMPARE(pr::cancel(t.db(), QString()).kind, pr::ActionOutcome::Nothing);
        // Return 7's one pair, its header's, stays "0/0".
        QCOMPARE(flags(t.db(), QStringLiteral("7")), QStringLiteral("0/0"));
    }

    // ---- Workstations at once ------------------------------------------------

    // The returns of a report's item that are not cancelled never come to
    // more than it received (RR-1: 4 gaskets): a save past it is refused
    // and stores nothing, an edit counts its own lines once, a cancelled
    // return frees its quantity; a post past it (returns stored before the
    // rule) is refused and lowers no on-hand; two workstations saving at
    // once are checked one after the other.
    void returnsNeverExceedWhatWasReceived() {
        TestDatabase t;
        prepare(t);
        // The refusal for gaskets: 3 already returned plus 2 more would come to 5, over the 4
        // received.
        const QString tooMany = QStringLiteral("Item SP-2: the returns of CA RR-1 would come to 5, more than the 4 received.");
        auto gaskets = [](const QString& qty) { return entry({line(QStringLiteral("SP-2"), "4.00", "100.00", qty)}); };
        const QString first = saveNew(t.db(), gaskets("3"));
        QCOMPARE(first, QStringLiteral("1"));
        // The second save is refused and only return 1's header remains.
        pr::SaveOutcome out = pr::save(t.db(), gaskets("2"));
        QCOMPARE(out.kind, pr::SaveOutcome::Failed);
        QCOMPARE(out.error, tooMany);
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM tbFACAHeader WHERE transType = 'RET'")).toInt(), 1);

        // Editing return 1 to 4 is taken: its own earlier 3 is not added again, which would make
        // 7.
        pr::Entry edit = gaskets("4");
        edit.mode = pr::SaveMode::Edit;
        edit.number = first;
        edit.loaded = loaded(t.db(), first);
        QCOMPARE(pr::save(t.db(), edit).kind, pr::SaveOutcome::Saved);
        // Cancelling return 1 frees its 4, so a new return of 4 is taken and posted: 10 - 4 = 6 on
        // hand.
        QCOMPARE(pr::cancel(t.db(), first).kind, pr::ActionOutcome::Done);
        const QString second = saveNew(t.db(), gaskets("4"));
        QCOMPARE(pr::post(t.db(), second).kind, pr::ActionOutcome::Done);
        QCOMPARE(onHand(t.db(), QStringLiteral("SP-2")), QStringLiteral("6"));

        // A return stored before the rule: its post is refused.
        t->exec(QStringLiteral("INSERT INTO tbFACAHeader (RTNum, transType, CANum, SupplierID) VALUES ('9', 'RET', 'RR-1', '1')"));
        t->exec(QStringLiteral("INSERT INTO tbFACADetail (RTNum, ItemID, Quantity, UnitCost, RetQty, RetCost, CANum) "
                               "VALUES ('9', 'SP-2', 4, 100, 1, 100, 'RR-1')"));
        const pr::ActionOutcome post = pr::post(t.db(), QStringLiteral("9"));
        QCOMPARE(post.kind, pr::ActionOutcome::Failed);
        QCOMPARE(post.error, tooMany);
        QCOMPARE(onHand(t.db(), QStringLiteral("SP-2")), QStringLiteral("6"));
        // The refused post leaves return 9 open, with no register rows and on-hand still 6.
        QCOMPARE(flags(t.db(), QStringLiteral("9")), QStringLiteral("0/0 0/0"));
        QCOMPARE(registerRows(t.db(), QStringLiteral("9")), QStringList());

        // Bolts (5 received): two workstations returning 3 each at once.
        QMutex mutex;
        QStringList errors;
        std::vector<std::thread> threads;
        for (int w = 0; w < 2; ++w)
            threads.emplace_back([&] {
                std::unique_ptr<Database> db = t.openAnother();
                const pr::SaveOutcome o = pr::save(*db, entry({line(QStringLiteral("SP-1"), "5.00", "250.00", "3")}));
                QMutexLocker lock(&mutex);
                errors << o.error;
            });
        for (auto& th : threads) th.join();
        // Sorting puts the saved one's empty error before the refusal, so the comparison holds
        // whichever thread won.
        errors.sort();
        QCOMPARE(errors, QStringList({QString(), QStringLiteral("Item SP-1: the returns of CA RR-1 would come to 6, "
                                                               "more than the 5 received.")}));
    }

    // Two saving new returns at once get two numbers and keep both.
    void twoWorkstationsSavingNewReturnsKeepBoth() {
        TestDatabase t;
        prepare(t);
        // Enough received for ten returns.
        t->exec(QStringLiteral("UPDATE tbFACADetail SET Quantity = 100 WHERE CANum = 'RR-1'"));
        QMutex mutex;
        QStringList numbers;
        std::vector<std::thread> threads;
        for (int w = 0; w < 2; ++w)
            threads.emplace_back([&] {
                std::unique_ptr<Database> db = t.openAnother();
                for (int i = 0; i < 5; ++i) {
                    const pr::SaveOutcome out = pr::save(*db, entry());
                    QMutexLocker lock(&mutex);
                    // A failed save adds its error text instead of a number, which then fails the
                    // range check below.
                    numbers << (out.kind == pr::SaveOutcome::Saved ? out.number : out.error);
                }
            });
        for (auto& th : threads) th.join();
        numbers.sort();
        // Ten distinct numbers, all from 1 to 10: no number is given twice and none is skipped.
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 10);
        for (const QString& n : numbers) QVERIFY2(n.toInt() >= 1 && n.toInt() <= 10, qPrintable(n));
        // Each default return stores two detail lines, so ten returns make 20.
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM tbFACADetail WHERE RTNum IS NOT NULL")).toInt(), 20);
    }

    // Two posting different returns of one item at once: distinct record
    // numbers, on-hand lowered by both. Two posting the same return: applied
    // once.
    void twoWorkstationsPosting_data() {
        QTest::addColumn<bool>("sameReturn");
        QTest::newRow("different returns") << false;
        QTest::newRow("the same return") << true;
    }
    void twoWorkstationsPosting() {
        QFETCH(bool, sameReturn);
        TestDatabase t;
        prepare(t);
        const pr::Entry e = entry({line(QStringLiteral("SP-2"), "4.00", "100.00", "2")});
        // With sameReturn the second number is "1", the one just saved, so both threads post the
        // same return.
        const QStringList numbers{saveNew(t.db(), e), sameReturn ? QStringLiteral("1") : saveNew(t.db(), e)};
        QMutex mutex;
        QVector<pr::ActionOutcome> outcomes;
        std::vector<std::thread> threads;
        for (const QString& number : numbers)
            threads.emplace_back([&, number] {
                std::unique_ptr<Database> db = t.openAnother();
                const pr::ActionOutcome out = pr::post(*db, number);
                QMutexLocker lock(&mutex);
                outcomes << out;
            });
        for (auto& th : threads) th.join();
        int done = 0;
        for (const pr::ActionOutcome& o : outcomes) {
            // Neither post may fail; on the same return the one not Done is given another outcome.
            QVERIFY2(o.kind != pr::ActionOutcome::Failed, qPrintable(o.error));
            done += o.kind == pr::ActionOutcome::Done ? 1 : 0;
        }
        QCOMPARE(done, sameReturn ? 1 : 2);
        // One register row per return posted: one when both post the same return, two otherwise.
        const int rows = sameReturn ? 1 : 2;
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(DISTINCT RecordNumber) FROM tbFAAssetManager "
                                          "WHERE TransType = 'RET'"))
                     .toInt(),
                 rows);
        // Each posted return takes 2 gaskets: 10 - 4 = 6 with two returns, 10 - 2 = 8 with one
        // posted once.
        QCOMPARE(onHand(t.db(), QStringLiteral("SP-2")), QString::number(10 - 2 * rows));
    }
};

// Runs every private slot of TestReturns as a test, each data function feeding its rows to the
// test of the same name.
QTEST_MAIN(TestReturns)
#include "tst_returns.moc"
