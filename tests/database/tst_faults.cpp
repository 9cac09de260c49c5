// Every document routine that writes more than one row, made to fail at each
// table it writes in turn (a trigger that raises): the routine says it
// failed, and every table, number series included, holds what it held
// before. The tables a routine writes are found by running it once without a
// fault. The receiving post, one transaction per unit, is checked per unit.
#include <QCryptographicHash>
#include <QLocale>
#include <QTest>
#include <functional>

#include "TestDatabase.h"
#include "acknowledgement/AssetPosting.h"
#include "acknowledgement/MemoReceipts.h"
#include "core/RuntimeState.h"
#include "maintenance/GatePasses.h"
#include "maintenance/Maintenance.h"
#include "masters/Departments.h"
#include "masters/GeneralSettings.h"
#include "masters/ItemMaster.h"
#include "masters/SystemSettings.h"
#include "masters/Units.h"
#include "orders/PurchaseOrders.h"
#include "platform/login/UserStore.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReports.h"
#include "register/AssetRepairs.h"
#include "register/AssetTransfers.h"
#include "requests/PurchaseRequests.h"
#include "stock/CountSheet.h"
#include "stock/PurchaseReturns.h"
#include "stock/StockIssues.h"

using namespace fa;

namespace {

// Checks that every document routine that writes more than one row either finishes or leaves the
// database untouched. Each routine pairs a prepare step with a run step. Prepare builds the
// documents the routine acts on through the chained helpers: requisition, then order, then
// receiving report, then register unit. Run makes the one checked call and returns whether it
// reported success. snapshot reduces each table to a SHA-1 digest of its sorted rows, and
// changedTables names the tables whose digests differ. The main test learns the written tables
// from one fault-free run, then repeats the run once per table with an aborting trigger on that
// table. Two further tests inject row-conditional faults into the receiving post.
const QString kUser = QStringLiteral("1003");
// The same day that useRuntime writes as the server date text '05/02/24' and the acknowledgement
// entry writes as '05/02/2024', in month/day/year order.
const QDate kDay(2024, 5, 2);
const QString kAsset = QStringLiteral("1");         // PATIENT MONITOR, a fixed asset of account '01'
const QString kSparePart = QStringLiteral("45");    // ECG PAPER, a spare part

// ---- Every table, as a digest of its rows ---------------------------------------

// The suite's tables, each as SQL names it.
QStringList allTables(Database& db) {
    // On SQLite the main database and each database in kSuiteDatabases are listed from their own
    // sqlite_master, leaving out SQLite's internal tables. On the other backend the five named
    // schemas are read from information_schema.
    QStringList tables;
    if (db.backend() == Backend::SQLite) {
        for (const QString& schema : QStringList{QString()} + kSuiteDatabases) {
            // An empty schema stands for the main database, whose tables stay unqualified. The
            // others are read and named as "schema.table", so each name can be used directly in
            // SELECT and trigger SQL.
            const QString prefix = schema.isEmpty() ? QString() : schema + QLatin1Char('.');
            const RowSet rows = db.query(QStringLiteral("SELECT name FROM %1sqlite_master WHERE type = 'table' "
                                                        "AND name NOT LIKE 'sqlite%'")
                                             .arg(prefix));
            // sqlite_master lists only tables that exist, so these are tables of this connection's
            // main or attached databases. The temp schema, where the injected triggers live, is
            // never listed.
            for (int i = 0; i < rows.size(); ++i) tables << prefix + rows.text(i, 0);
        }
    } else {
        const RowSet rows = db.query(QStringLiteral(
            "SELECT table_schema, table_name FROM information_schema.tables WHERE table_type = 'BASE TABLE' "
            "AND table_schema IN ('fixedasset', 'inventory', 'password', 'patient_data', 'build_file')"));
        for (int i = 0; i < rows.size(); ++i) {
            const QString schema = rows.text(i, 0);
            // Tables of fixedasset keep bare names, like the main tables on SQLite. This is why
            // the receiving-post tests can compare against plain names such as "tbfaassetmanager".
            tables << (schema == QLatin1String("fixedasset") ? QString() : schema + QLatin1Char('.')) + rows.text(i, 1);
        }
    }
    // Sorting fixes the order in which snapshot reads the tables.
    tables.sort();
    return tables;
}

// Table -> digest of its rows in order.
using Snapshot = QMap<QString, QByteArray>;

// Each row becomes its cells joined by the 0x1F separator. The rows are then sorted and joined by
// 0x1E before hashing, so the digest depends only on the table's contents and not on the order
// SELECT * returns rows in. For example, rows (2, NULL) and (1, 'a') give "1\x1Fa" and
// "2\x1F<null>" in that order.
Snapshot snapshot(Database& db) {
    Snapshot out;
    for (const QString& table : allTables(db)) {
        const RowSet rows = db.query(QStringLiteral("SELECT * FROM ") + table);
        QStringList lines;
        for (int r = 0; r < rows.size(); ++r) {
            QStringList cells;
            for (int c = 0; c < rows.columnCount(); ++c) {
                const QVariant v = rows.value(r, c);
                // A NULL is written as "<null>" so that it does not compare equal to an empty
                // string.
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            lines << cells.join(QChar(0x1F));
        }
        // SELECT * has no ORDER BY, so the rows are sorted here to make two reads of unchanged
        // data hash the same.
        lines.sort();
        // An empty table still gets an entry, so a table that goes from empty to filled shows as
        // changed.
        out.insert(table, QCryptographicHash::hash(lines.join(QChar(0x1E)).toUtf8(), QCryptographicHash::Sha1));
    }
    return out;
}

// Walks only the tables in `after`. A table missing from `before` compares against an empty
// QByteArray and so counts as changed. A table missing only from `after` is not reported. The
// result follows QMap key order, which is why the tests can compare against a fixed, space-joined
// list.
QStringList changedTables(const Snapshot& before, const Snapshot& after) {
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value()) changed << it.key();
    return changed;
}

// Every insert, update and delete on `table` raises, on this connection.
void failTable(Database& db, const QString& table) {
    // Both backends use row-level BEFORE triggers, so any statement that touches at least one row
    // of the table aborts. An UPDATE or DELETE that matches no rows fires nothing and does not
    // fail.
    if (db.backend() == Backend::SQLite) {
        // A temporary trigger may sit on a table of any attached database.
        const QString target = table.contains(QLatin1Char('.')) ? table : QStringLiteral("main.") + table;
        // A SQLite trigger covers one event, so three are made, named injected_INSERT,
        // injected_UPDATE and injected_DELETE.
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            db.exec(QStringLiteral("CREATE TEMP TRIGGER injected_%1 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, "
                                   "'injected'); END")
                        .arg(QLatin1String(event), target));
    } else {
        // The trigger function is created or replaced on every call. It raises on every row it
        // sees, so a single trigger can cover all three events.
        db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION public.injected_fault() RETURNS trigger AS $$ BEGIN "
                               "RAISE EXCEPTION 'injected'; END $$ LANGUAGE plpgsql"));
        db.exec(QStringLiteral("CREATE TRIGGER injected BEFORE INSERT OR UPDATE OR DELETE ON %1 FOR EACH ROW "
                               "EXECUTE FUNCTION public.injected_fault()")
                    .arg(table));
    }
}

// Removes the triggers failTable made. On SQLite they are found by their fixed names in temp, so
// `table` is not used there. On the other backend the trigger is dropped from `table`, and the
// shared function is left in place.
void healTable(Database& db, const QString& table) {
    if (db.backend() == Backend::SQLite) {
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            db.exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.injected_%1").arg(QLatin1String(event)));
    } else {
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS injected ON %1").arg(table));
    }
}

// ---- What the routines build on --------------------------------------------------

void useRuntime(TestDatabase& t) {
    // Fixes the default locale before any routine runs. The entry values below use US forms such
    // as "1,000.00" and month/day/year dates.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The runtime is cleared first so that nothing from an earlier test carries over. Then it is
    // pointed at this test's database, user and day.
    resetRuntime();
    RuntimeState& r = runtime();
    r.gConnection = &t.db();
    r.gEmployeeCode = kUser;
    r.gServerDate = QStringLiteral("05/02/24");
    r.gCurrentDate = r.gServerDate;
    r.gClientName = QStringLiteral("GEN");
}

// Two lines of the same fixed asset, with quantities 1 and 2 at 1000 each. They flow on into the
// order and the receiving report, giving 1 + 2 = 3 units when posted.
purchase_requests::SaveRequest requisition() {
    namespace pr = purchase_requests;
    pr::SaveRequest r;
    r.header.rivDate = kDay;
    r.header.requiredDate = kDay.addDays(14);
    r.header.requisitionerId = kUser;
    r.header.departmentId = QStringLiteral("1");
    r.header.purpose = QStringLiteral("Ward monitors");
    r.userId = kUser;
    for (int i = 1; i <= 2; ++i) {
        pr::Line l;
        l.itemId = kAsset;
        l.item = QStringLiteral("PATIENT MONITOR");
        l.specification = QStringLiteral("Bedside");
        l.uomId = QStringLiteral("1");
        l.qty = Decimal(i);
        l.unitCost = Decimal(1000);
        r.lines << l;
    }
    return r;
}

// A step of what a routine builds on must go through.
void require(bool done, const char* step) {
    // Throws rather than returning, so a failed preparation cannot pass silently. Inside a run
    // step the exception is caught by runs and becomes a reported failure.
    if (!done) throw std::runtime_error(std::string("could not prepare: ") + step);
}

// Finds the document a prepare step just made as the greatest value in its number column. On an
// empty table MAX gives NULL and the result is an empty string. The column and table names are
// spliced into the SQL text.
QString newest(Database& db, const QString& column, const QString& table) {
    return db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table)).toString();
}

QString savedRequisition(Database& db) {
    const purchase_requests::SaveResult saved = purchase_requests::save(db, requisition());
    require(saved.outcome == purchase_requests::SaveOutcome::Saved, "requisition");
    return saved.number;
}

// The requisition must be posted before orderOf can build an order from it.
QString postedRequisition(Database& db) {
    const QString number = savedRequisition(db);
    require(purchase_requests::post(db, number, kDay, kUser) == purchase_requests::StatusChange::Done,
            "requisition post");
    return number;
}

// Builds one order line per requisition line, read in RIVSequence order. Each line carries the
// requisition number and sequence it fills. The header total is the column sum of the line net
// costs, as computed by the order module's own helpers.
orders::OrderEntry orderOf(Database& db, const QString& requisitionNumber) {
    orders::OrderEntry e;
    e.poDate = kDay;
    e.supplierId = QStringLiteral("1");
    e.termsId = QStringLiteral("3");
    e.terms = QStringLiteral("30 DAYS");
    e.userId = kUser;
    const RowSet lines = db.query(QStringLiteral("SELECT RIVSequence, Qty FROM tbFARIVDetail WHERE RIVNum = :n "
                                                 "ORDER BY RIVSequence"),
                                  {{QStringLiteral(":n"), requisitionNumber}});
    QStringList nets;
    for (int i = 0; i < lines.size(); ++i) {
        orders::OrderLine l;
        l.rrType = QStringLiteral("1");
        l.itemId = kAsset;
        l.uomId = QStringLiteral("1");
        l.quantity = Decimal::fromDatabase(lines.value(i, 1), 0).toText();
        l.unitCost = QStringLiteral("1000");
        l.deptId = QStringLiteral("1");
        l.rivNum = requisitionNumber;
        l.rivSequence = lines.text(i, 0);
        // The line amounts come from lineAmounts with both trailing arguments left empty, and are
        // stored as the grid's cell text.
        const orders::LineAmounts a = orders::lineAmounts(l.quantity, l.unitCost, {}, {});
        l.totalCost = orders::cellText(a.total);
        l.netCost = orders::cellText(a.net);
        nets << l.netCost;
        e.lines << l;
    }
    e.lines << orders::OrderLine{};   // the grid's entry row
    e.totalCost = orders::plainNumber(orders::columnSum(nets));
    e.discount = QStringLiteral("0");
    return e;
}

// Runs the full chain from a posted requisition and returns only the order's number.
QString savedOrder(Database& db) {
    const orders::SaveOutcome saved = orders::savePurchaseOrder(db, orderOf(db, postedRequisition(db)));
    require(saved.kind == orders::SaveOutcome::Saved, "order");
    return saved.number;
}

QString postedOrder(Database& db) {
    const QString number = savedOrder(db);
    require(orders::postOrder(db, number, kUser) == orders::StatusChange::Done, "order post");
    return number;
}

// Receives every order line in full: qtyReceived equals qtyOrdered. With no VAT or discount, total
// and net are both the sum of 1000 × quantity. For the two lines of 1 and 2 units that is 1000 +
// 2000 = 3000.
receiving::ReportEntry receivingOf(Database& db, const QString& orderNumber) {
    receiving::ReportEntry e;
    e.caDate = e.ivDate = e.drDate = e.warrantyBDate = e.dateReceived = kDay;
    e.warrantyEDate = kDay.addYears(1);
    e.invoices[0] = QStringLiteral("INV-1");
    e.drNum = QStringLiteral("DR-1");
    e.poNum = orderNumber;
    e.discount = QStringLiteral("0");
    e.userId = kUser;
    e.deliveryStatusId = QStringLiteral("1");
    e.remarks = QStringLiteral("Complete");
    e.supplierId = QStringLiteral("1");
    e.vat = e.vatPerc = e.discPerc = e.fixedDiscount = QStringLiteral("0");
    e.transType = receiving::Regular;
    e.lineManual = QStringLiteral("0");
    e.warranty = QStringLiteral("ONE YEAR");
    // Reads the order's lines in POSequence order. This keeps each report line paired with the
    // order line and requisition line it receives.
    const RowSet lines = db.query(QStringLiteral("SELECT POSequence, RIVSequence, Quantity FROM tbFAPODetail "
                                                 "WHERE PONum = :n ORDER BY POSequence"),
                                  {{QStringLiteral(":n"), orderNumber}});
    Decimal total;
    for (int i = 0; i < lines.size(); ++i) {
        receiving::ReportLine l;
        l.poSequence = lines.text(i, 0);
        l.rivSequence = lines.text(i, 1);
        l.itemCode = kAsset;
        l.itemDescription = QStringLiteral("PATIENT MONITOR");
        l.uomId = QStringLiteral("1");
        l.qtyOrdered = l.qtyReceived = Decimal::fromDatabase(lines.value(i, 2), 0).toText();
        l.unitCost = QStringLiteral("1000");
        l.laborCost = QStringLiteral("0");
        l.isFree = QStringLiteral("0");
        l.rrType = receiving::kLineFixedAsset;
        l.requisitioner = kUser;
        l.department = QStringLiteral("1");
        total += Decimal(1000) * Decimal::fromDatabase(lines.value(i, 2), 0);
        e.lines << l;
    }
    e.totalCost = e.netCost = total.toText();
    return e;
}

// Checks that the posted order has exactly the two lines from requisition() before saving the
// report.
QString savedReceiving(Database& db) {
    const receiving::ReportEntry e = receivingOf(db, postedOrder(db));
    require(e.lines.size() == 2, "order lines");
    const receiving::SaveOutcome saved = receiving::saveReceivingReport(db, e);
    require(saved.kind == receiving::SaveOutcome::Saved, "receiving report");
    return saved.number;
}

// Gives the user, a posting timestamp of 09:30 on kDay, and kDay itself. The same context is used
// for every post in this file.
receiving::PostContext postContext() {
    return {kUser, QDateTime(kDay, QTime(9, 30)), kDay};
}

// The report must post with outcome Complete. After this the register holds its three units.
QString postedReceiving(Database& db) {
    const QString number = savedReceiving(db);
    require(receiving::postReport(db, number, postContext(), {}).kind == receiving::PostOutcome::Complete,
            "receiving post");
    return number;
}

// A unit acknowledged into the register, ready to move, repair or depreciate.
void addRegisterUnit(Database& db) {
    // Written straight into the register table rather than through posting. Property number
    // 'PN-1', department '7', employee '1011' and report 'RR-0' are the values the transfer,
    // repair, memorandum, maintenance and gate-pass routines refer to.
    db.exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, CANum, ItemID, Quantity, Posted, PropNum, "
                           "DeptID, EmpID, AccountCode, UnitCost, Life, DateAcquired, Cancelled) VALUES (1, 'RR-0', "
                           ":item, 1, 1, 'PN-1', '7', '1011', '01', 60000, 5, '2024-01-15 00:00:00', 0)"),
            {{QStringLiteral(":item"), kAsset}});
}

// A posted receiving report of ten spare parts, ten on hand.
void addSpareParts(Database& db) {
    // Sets the spare part's on-hand to 10 and inserts the header and a single detail line of
    // report 'RR-S', with invoice 'INV-S', 10 units at 25. The purchase return names these same
    // values.
    db.exec(QStringLiteral("UPDATE tbFAMaster SET OnHand = 10 WHERE ItemCode = :c"), {{QStringLiteral(":c"), kSparePart}});
    db.exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, CADate, SupplierID, IVNum, CAStatus, CAClass) "
                           "VALUES ('RR-S', '2024-05-01 00:00:00', '1', 'INV-S', '3', '1')"));
    db.exec(QStringLiteral("INSERT INTO tbFACADetail (CANum, CASequence, ItemID, Quantity, UnitCost, RRtype) "
                           "VALUES ('RR-S', 'RR-S-1', :c, 10, 25, '2')"),
            {{QStringLiteral(":c"), kSparePart}});
}

// Depends on addSpareParts having run first. The single line names report 'RR-S' and the spare
// part that addSpareParts set up.
purchase_returns::Entry purchaseReturn() {
    purchase_returns::Entry e;
    e.transDate = kDay;
    e.supplierId = QStringLiteral("1");
    e.invoice = QStringLiteral("INV-S");
    e.purpose = QStringLiteral("Damaged");
    e.userId = kUser;
    e.lines = {{QStringLiteral("RR-S"), kSparePart, QStringLiteral("10"), QStringLiteral("25.00"), QStringLiteral("4"),
                QString()}};
    return e;
}

// Carries the same line twice, 3 units at 25 each, for 6 units in all against the 10 that
// addSpareParts puts on hand.
stock_issues::SaveRequest withdrawal() {
    stock_issues::SaveRequest r;
    r.cls = stock_issues::DocClass::Withdrawal;
    r.document.transType = QStringLiteral("OUT");
    r.document.transferDate = r.document.transDate = kDay;
    r.document.propNum = QStringLiteral("PN-1");
    r.document.empId = QStringLiteral("1011");
    r.document.deptId = QStringLiteral("7");
    r.document.purpose = QStringLiteral("Monitor paper");
    stock_issues::Line l;
    l.itemId = kSparePart;
    l.item = QStringLiteral("ECG PAPER");
    l.quantity = Decimal(3);
    l.unitCost = Decimal(25);
    r.document.lines = {l, l};
    r.userId = kUser;
    r.today = kDay;
    return r;
}

// ---- The routines ------------------------------------------------------------------

struct Routine {
    std::function<void(Database&)> prepare;   // what the routine works on
    std::function<bool(Database&)> run;       // true when it reports success
};

// Rebuilt on every call. Keys are routine names, so the data rows come out in alphabetical order.
// Run steps find what prepare made through newest, because prepare returns nothing.
QMap<QString, Routine> routines() {
    using namespace receiving;
    QMap<QString, Routine> r;
    // Needs no preparation; the requisition is saved from an empty start.
    r[QStringLiteral("requisition save")] = {{}, [](Database& db) {
        return purchase_requests::save(db, requisition()).outcome == purchase_requests::SaveOutcome::Saved;
    }};
    // Posts the requisition that prepare saved, found as the greatest RIVNum.
    r[QStringLiteral("requisition post")] = {[](Database& db) { savedRequisition(db); }, [](Database& db) {
        return purchase_requests::post(db, newest(db, QStringLiteral("RIVNum"), QStringLiteral("tbFARIVHeader")), kDay,
                                       kUser) == purchase_requests::StatusChange::Done;
    }};
    // Orders against the requisition that prepare posted.
    r[QStringLiteral("order save")] = {[](Database& db) { postedRequisition(db); }, [](Database& db) {
        const QString requisitionNumber = newest(db, QStringLiteral("RIVNum"), QStringLiteral("tbFARIVHeader"));
        return orders::savePurchaseOrder(db, orderOf(db, requisitionNumber)).kind == orders::SaveOutcome::Saved;
    }};
    r[QStringLiteral("order post")] = {[](Database& db) { savedOrder(db); }, [](Database& db) {
        return orders::postOrder(db, newest(db, QStringLiteral("PONum"), QStringLiteral("tbFAPOHeader")), kUser) ==
               orders::StatusChange::Done;
    }};
    // Receives against the order that prepare posted, taking every line in full.
    r[QStringLiteral("receiving save")] = {[](Database& db) { postedOrder(db); }, [](Database& db) {
        return saveReceivingReport(db, receivingOf(db, newest(db, QStringLiteral("PONum"), QStringLiteral("tbFAPOHeader"))))
                   .kind == SaveOutcome::Saved;
    }};
    r[QStringLiteral("receiving edit")] = {[](Database& db) { savedReceiving(db); }, [](Database& db) {
        // Rebuilds the entry from the order, then marks it as an edit of the newest report with
        // its stored state loaded. Dropping the last line (the 2-unit one) and changing the
        // remarks makes the save both alter the header and remove a detail row.
        ReportEntry e = receivingOf(db, newest(db, QStringLiteral("PONum"), QStringLiteral("tbFAPOHeader")));
        e.isNew = false;
        e.number = newest(db, QStringLiteral("CANum"), QStringLiteral("tbFACAHeader"));
        e.loaded = asLoaded(loadForEdit(db, e.number));
        e.lines.removeLast();
        e.remarks = QStringLiteral("One came");
        return saveReceivingReport(db, e).kind == SaveOutcome::Saved;
    }};
    // Cancels the saved, still unposted report.
    r[QStringLiteral("receiving cancel")] = {[](Database& db) { savedReceiving(db); }, [](Database& db) {
        return cancelReport(db, newest(db, QStringLiteral("CANum"), QStringLiteral("tbFACAHeader"))).kind ==
               StatusOutcome::Done;
    }};
    // Unposts a report that prepare posted, so the three register units it created exist when
    // unpost runs.
    r[QStringLiteral("receiving unpost")] = {[](Database& db) { postedReceiving(db); }, [](Database& db) {
        return unpostReport(db, newest(db, QStringLiteral("CANum"), QStringLiteral("tbFACAHeader"))).kind ==
               StatusOutcome::Done;
    }};
    // The acknowledgement's posting runs in its caller's transaction.
    r[QStringLiteral("posting to the register")] = {[](Database& db) { postedReceiving(db); }, [](Database& db) {
        // Takes the lowest-numbered register row created by the receiving post and fills the
        // acknowledgement fields as text.
        const RowSet unit = db.query(QStringLiteral("SELECT RecordNumber, CANum, PONum, PropNum, CASequence "
                                                    "FROM tbFAAssetManager ORDER BY RecordNumber LIMIT 1"));
        asset_posting::Entry e;
        e.recordNumber = unit.text(0, 0);
        e.caNum = unit.text(0, 1);
        e.poNum = unit.text(0, 2);
        e.itemId = kAsset;
        e.loadedUnit = {e.caNum, e.poNum, e.itemId, unit.text(0, 4)};
        e.itemName = QStringLiteral("PATIENT MONITOR");
        e.deptId = QStringLiteral("1");
        e.sectionId = QStringLiteral("2");
        e.empId = kUser;
        e.accountCode = QStringLiteral("01");
        e.majorCode = QStringLiteral("00001");
        e.serial = QStringLiteral("SN-1");
        e.supplierId = QStringLiteral("1");
        e.invoiceNum = QStringLiteral("INV-1");
        e.propertyNumber = unit.text(0, 3);
        e.dateAcquired = e.warrantyStart = QStringLiteral("05/02/2024");
        e.warrantyEnd = QStringLiteral("05/02/2025");
        e.unitCost = QStringLiteral("1,000.00");
        e.life = QStringLiteral("5");
        // The monthly amount is 1000 / (5 × 12) = 16.666…, shown as 16.67. The fully-depreciated
        // date 05/01/2029 is five years after 05/02/2024, less one day.
        e.monthly = QStringLiteral("16.67");
        e.dateFullyDepreciated = QStringLiteral("05/01/2029");
        e.salvage = QStringLiteral("0");
        // The run opens and commits the transaction itself. If post throws, commit is never
        // reached, runs reports the failure, and the test then checks that no transaction is left
        // open. The run always returns true, so only an exception counts as failure.
        Transaction tx(db);
        asset_posting::post(db, e, kUser, kDay);
        tx.commit();
        return true;
    }};
    // Prepare places unit 'PN-1', saves memorandum receipt 'MR-1' for it, and records a transfer
    // row that refers to 'MR-1'. The run then saves 'MR-2' in its place for employee '1012', using
    // the rows loaded for report 'RR-0' and department '7'.
    r[QStringLiteral("memorandum receipt save")] = {[](Database& db) {
        addRegisterUnit(db);
        memo_receipts::saveMemoReceipt(db, {QStringLiteral("RR-0"), QStringLiteral("7"), QStringLiteral("MR-1"), {}, kDay,
                                            QStringLiteral("1011"), QStringLiteral("Nurse"), {}, kUser});
        db.exec(QStringLiteral("INSERT INTO tbFAAssetTransfer (Serial, PropNum, MRNum) VALUES (1, 'PN-1', 'MR-1')"));
    }, [](Database& db) {
        memo_receipts::saveMemoReceipt(db, {QStringLiteral("RR-0"), QStringLiteral("7"), QStringLiteral("MR-2"),
                                            QStringLiteral("MR-1"), kDay, QStringLiteral("1012"), QStringLiteral("Nurse"),
                                            QStringLiteral("changed"), kUser,
                                            memo_receipts::loadMemoEntry(db, QStringLiteral("RR-0"), QStringLiteral("7")).rows});
        // Returns true unconditionally, so a failed save can only show up as an exception.
        return true;
    }};
    // Moves 'PN-1' from department '7' and employee '1011' to department '8' and employee '1013'.
    r[QStringLiteral("transfer post")] = {addRegisterUnit, [](Database& db) {
        return AssetTransfers::postTransfer(db, {QStringLiteral("PN-1"), QStringLiteral("7"), QStringLiteral("1011"),
                                                 QStringLiteral("8"), QStringLiteral("1013"), {}, kDay,
                                                 QStringLiteral("moved"), kUser, kDay})
                   .outcome == AssetTransfers::PostOutcome::Posted;
    }};
    r[QStringLiteral("repair post")] = {addRegisterUnit, [](Database& db) {
        AssetRepairs::Repair repair;
        repair.propNum = QStringLiteral("PN-1");
        repair.deptFrom = QStringLiteral("7");
        repair.empFrom = QStringLiteral("1011");
        repair.repairedBy = QStringLiteral("23");
        repair.postedDate = kDay;
        repair.findings = QStringLiteral("No display");
        repair.userId = kUser;
        repair.today = kDay;
        // A positive return from postRepair is taken as success.
        return AssetRepairs::postRepair(db, repair) > 0;
    }};
    r[QStringLiteral("maintenance save")] = {addRegisterUnit, [](Database& db) {
        maintenance::Schedule s;
        s.date = kDay;
        s.remarks = QStringLiteral("Calibration");
        s.sequence = QStringLiteral("M");
        // Two rows are given, but only 'PN-1' exists in the register; 'PN-2' was never inserted by
        // addRegisterUnit.
        s.rows = {{QStringLiteral("PN-1"), kAsset, QStringLiteral("PATIENT MONITOR"), QStringLiteral("7"),
                   QStringLiteral("01/15/2024"), QStringLiteral("RR-0")},
                  {QStringLiteral("PN-2"), kAsset, QStringLiteral("PATIENT MONITOR"), QStringLiteral("7"),
                   QStringLiteral("01/15/2024"), QStringLiteral("RR-0")}};
        // A positive return from saveNew is taken as success.
        return maintenance::saveNew(db, s) > 0;
    }};
    r[QStringLiteral("gate-pass save")] = {addRegisterUnit, [](Database& db) {
        gate_passes::NewPass p;
        p.requisitionerId = QStringLiteral("1011");
        p.departmentId = QStringLiteral("7");
        p.returnDepartmentId = QStringLiteral("23");
        p.requestDate = kDay;
        p.returnDate = kDay.addDays(7);
        // A single line taking asset 'PN-1' out, with a return date one week after the request.
        p.lines = {{kAsset, QString(), QStringLiteral("For repair"), QStringLiteral("PN-1"), QStringLiteral("RR-0")}};
        return gate_passes::saveNew(db, p) > 0;
    }};
    r[QStringLiteral("stock issue save")] = {addSpareParts, [](Database& db) {
        // A non-empty returned document number counts as success.
        return !stock_issues::save(db, withdrawal()).isEmpty();
    }};
    r[QStringLiteral("stock issue post")] = {[](Database& db) {
        addSpareParts(db);
        require(!stock_issues::save(db, withdrawal()).isEmpty(), "withdrawal");
    }, [](Database& db) {
        // Posts document "1". This relies on the withdrawal saved in prepare being the first
        // withdrawal numbered on the fresh database.
        return stock_issues::post(db, stock_issues::DocClass::Withdrawal, QStringLiteral("1"));
    }};
    r[QStringLiteral("purchase return save")] = {addSpareParts, [](Database& db) {
        return purchase_returns::save(db, purchaseReturn()).kind == purchase_returns::SaveOutcome::Saved;
    }};
    r[QStringLiteral("purchase return post")] = {[](Database& db) {
        addSpareParts(db);
        require(purchase_returns::save(db, purchaseReturn()).kind == purchase_returns::SaveOutcome::Saved,
                "purchase return");
    }, [](Database& db) {
        // Like the stock issue post, this relies on the return saved in prepare being numbered
        // "1".
        return purchase_returns::post(db, QStringLiteral("1")).kind == purchase_returns::ActionOutcome::Done;
    }};
    r[QStringLiteral("depreciation period generation")] = {addRegisterUnit, [](Database& db) {
        // The stored procedure's result is ignored and true is returned, so only an exception
        // marks failure.
        db.call(QStringLiteral("spFA_Report_MonthlyDepreciation"), {QStringLiteral("202405")});
        return true;
    }};
    r[QStringLiteral("count sheet save")] = {addSpareParts, [](Database& db) {
        // Passes one row for the spare part, so success means exactly one row saved.
        return count_sheet::save(db, {{kSparePart, QStringLiteral("7")}}, kUser, kDay, QLocale::c()).saved == 1;
    }};
    r[QStringLiteral("sign-in account add")] = {[](Database& db) {
        // Prepare creates the administrator account under which the run adds a sign-in for
        // employee '1011'.
        UserStore(db).createAdministrator(QStringLiteral("1001"), QStringLiteral("Alvarez"), QStringLiteral("Marissa"),
                                          QStringLiteral("first-admin-pw"));
    }, [](Database& db) {
        UserStore(db).addSignIn(QStringLiteral("1001"), QStringLiteral("1011"), QStringLiteral("S"), QStringLiteral("S"),
                                QStringLiteral("ward-nurse-pw"), QStringLiteral("ward-nurse-pw"));
        // Returns true regardless, so only an exception from addSignIn marks failure.
        return true;
    }};
    r[QStringLiteral("unit of measure save")] = {{}, [](Database& db) {
        // A non-empty return from units::save is taken as success.
        return !units::save(db, true, QStringLiteral("NEW"), QStringLiteral("CARTON"), true).isEmpty();
    }};
    r[QStringLiteral("item save")] = {{}, [](Database& db) {
        item_master::ItemEntry e;
        e.shownCode = QStringLiteral("NEW");
        e.name = QStringLiteral("INFUSION PUMP");
        e.accountCode = QStringLiteral("01");
        e.majorCode = QStringLiteral("00001");
        e.unitId = QStringLiteral("1");
        e.unitCost = QStringLiteral("45000");
        e.quantity = QStringLiteral("0");
        e.laborCost = QStringLiteral("0");
        // An add of a new item; a non-empty return is taken as success.
        return !item_master::save(db, e, item_master::SaveKind::Add, kDay).isEmpty();
    }};
    r[QStringLiteral("department save")] = {{}, [](Database& db) {
        // Success is read from the result's saved flag.
        return departments::saveDepartment(db, {QStringLiteral("11"), QStringLiteral("DIETARY"), QStringLiteral("1001"),
                                                true, QString()},
                                           {})
            .saved;
    }};
    // The Database argument is not used, and load and save are given no connection. useRuntime has
    // already pointed the runtime's connection at the test database.
    r[QStringLiteral("general settings save")] = {{}, [](Database&) {
        GeneralSettingsRecord record;
        general_settings::load(&record);
        record.hospName = QStringLiteral("Larkfield General Hospital");
        general_settings::save(record);
        return true;
    }};
    r[QStringLiteral("system settings save")] = {{}, [](Database&) {
        system_settings::SaveRequest request;
        request.switches = system_settings::loadSwitches();
        request.series = system_settings::loadSequences();
        // With no switch or series loaded there is nothing to change. Returning false makes the
        // fault-free run fail loudly instead of testing nothing.
        if (request.switches.isEmpty() || request.series.isEmpty()) return false;
        request.switches[0].on = !request.switches[0].loadedOn;
        // Flips the first switch and sets the first series to five above its floor, so the save
        // has real changes to write. For example, a floor of 100 gives "105".
        request.series[0].typed = QString::number(request.series[0].floor.toLongLong() + 5);
        request.tagSlots = request.loadedTagSlots = system_settings::loadPropTagFormat();
        return system_settings::save(request).outcome == system_settings::SaveOutcome::Saved;
    }};
    return r;
}

// Turns any std::exception thrown by the run into a reported failure, so throwing and returning
// false are judged the same way.
bool runs(const Routine& routine, Database& db) {
    try {
        return routine.run(db);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// A Qt test object. Its private slots run as the tests, and init and cleanup wrap each one.
class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }
    // Resets the runtime after each test so that it does not keep pointing at the test's destroyed
    // database.
    void cleanup() { resetRuntime(); }

    // One data row per routine, named after the routine.
    void everyTableFailsInTurn_data() {
        QTest::addColumn<QString>("routine");
        for (const QString& name : routines().keys()) QTest::newRow(qPrintable(name)) << name;
    }
    // The fault-free pass and every faulted pass each use a fresh TestDatabase and the same
    // prepare step. So before each fault the database is in the same state the fault-free run
    // started from.
    void everyTableFailsInTurn() {
        QFETCH(QString, routine);
        const Routine r = routines().value(routine);
        // Without a fault: the tables the routine writes.
        QStringList written;
        {
            TestDatabase t;
            useRuntime(t);
            if (r.prepare) r.prepare(t.db());
            const Snapshot before = snapshot(t.db());
            // A routine that fails even without a fault would make every faulted pass meaningless,
            // so this is checked first.
            QVERIFY2(runs(r, t.db()), "the routine fails without a fault");
            written = changedTables(before, snapshot(t.db()));
        }
        // A routine that changes no table leaves no table to fail, and is treated as a broken
        // case.
        QVERIFY(!written.isEmpty());
        for (const QString& table : written) {
            TestDatabase t;
            useRuntime(t);
            if (r.prepare) r.prepare(t.db());
            const Snapshot before = snapshot(t.db());
            // The trigger is created after the snapshot. The SQLite triggers sit in temp, which
            // allTables does not list, so creating them does not show up as a change.
            failTable(t.db(), table);
            const bool succeeded = runs(r, t.db());
            // Removes the fault right after the run, before the state is read.
            healTable(t.db(), table);
            QVERIFY2(!succeeded, qPrintable(table + QStringLiteral(": failure reported as success")));
            // A failure must not leave a transaction open on the connection.
            QCOMPARE(t->transactionDepth(), 0);
            const QStringList changed = changedTables(before, snapshot(t.db()));
            // Every table, including the ones holding number series, must read back exactly as
            // before the run.
            QVERIFY2(changed.isEmpty(), qPrintable(table + QStringLiteral(" failing left changed: ") + changed.join(u' ')));
        }
    }

    // The receiving post stores each unit in a transaction of its own. A
    // unit that fails (here the second and so the third, whose register row
    // cannot be written) leaves the unit before it whole, its own property
    // series not drawn and the report open; posting again finishes the rest.
    void receivingPostFailsUnitByUnit() {
        TestDatabase t;
        useRuntime(t);
        Database& db = t.db();
        const QString number = savedReceiving(db);   // 1 + 2 units of one item
        // Reads the property counter of category '01', the account of the fixed asset being
        // received.
        auto series = [&] {
            return db.scalar(QStringLiteral("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = '01'")).toLongLong();
        };
        const qint64 seriesBefore = series();
        const Snapshot before = snapshot(db);
        // Fires only when a register row with the same report number already exists. The first
        // unit finds none and is stored; the second and third each find one and abort.
        if (db.backend() == Backend::SQLite) {
            db.exec(QStringLiteral("CREATE TEMP TRIGGER second_unit BEFORE INSERT ON main.tbFAAssetManager WHEN "
                                   "(SELECT COUNT(*) FROM tbFAAssetManager WHERE CANum = NEW.CANum) >= 1 "
                                   "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
        } else {
            db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION public.second_unit() RETURNS trigger AS $$ BEGIN "
                                   "IF (SELECT COUNT(*) FROM tbFAAssetManager WHERE CANum = NEW.CANum) >= 1 THEN "
                                   "RAISE EXCEPTION 'injected'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
            db.exec(QStringLiteral("CREATE TRIGGER second_unit BEFORE INSERT ON tbFAAssetManager FOR EACH ROW "
                                   "EXECUTE FUNCTION public.second_unit()"));
        }
        QStringList failures;
        // The callback is called once per unit that fails, so two entries are expected.
        const receiving::PostOutcome first =
            receiving::postReport(db, number, postContext(), [&](const QString& own) { failures << own; });
        QCOMPARE(first.kind, receiving::PostOutcome::Incomplete);
        QCOMPARE(first.stored, 1);
        QCOMPARE(failures.size(), 2);
        QCOMPARE(t->transactionDepth(), 0);
        // Only the register, with one row, and the category counter, advanced once, may have
        // changed. Nothing from the failed units may remain.
        QCOMPARE(changedTables(before, snapshot(db)).join(u' ').toLower(), QStringLiteral("tbfaassetmanager tbfacategory"));
        const RowSet unit = db.query(QStringLiteral("SELECT PropNum, PropertySeries FROM tbFAAssetManager WHERE CANum = :n"),
                                     {{QStringLiteral(":n"), number}});
        QCOMPARE(unit.size(), 1);
        QVERIFY(!unit.text(0, 0).isEmpty());
        QCOMPARE(series(), seriesBefore + 1);
        QCOMPARE(receiving::storedStatus(db, number), receiving::kStatusOpen);

        if (db.backend() == Backend::SQLite)
            db.exec(QStringLiteral("DROP TRIGGER temp.second_unit"));
        else
            db.exec(QStringLiteral("DROP TRIGGER second_unit ON tbFAAssetManager"));
        // With the trigger gone, posting again stores the remaining two units. This gives three
        // distinct property numbers, the counter three above where it started, and the report
        // posted.
        const receiving::PostOutcome second = receiving::postReport(db, number, postContext(), {});
        QCOMPARE(second.kind, receiving::PostOutcome::Complete);
        QCOMPARE(second.stored, 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT PropNum) FROM tbFAAssetManager WHERE CANum = :n"),
                           {{QStringLiteral(":n"), number}})
                     .toInt(),
                 3);
        QCOMPARE(series(), seriesBefore + 3);
        QCOMPARE(receiving::storedStatus(db, number), receiving::kStatusPosted);
    }

    // The same for spare parts: each line's stock-card entry and on-hand in a
    // transaction of its own. The second item's on-hand cannot be written:
    // its entry is absent, the first item's entry and on-hand are whole, and
    // posting again books the second.
    void receivingPostFailsEntryByEntry() {
        TestDatabase t;
        useRuntime(t);
        Database& db = t.db();
        // A report 'RR-P' on order 'PO-P', inserted directly and not yet posted, for the post to
        // work on.
        db.exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, CADate, SupplierID, IVNum, CAStatus, CAClass, PONum, "
                               "DateReceived) VALUES ('RR-P', '2024-05-02 00:00:00', '1', 'INV-P', '1', '1', 'PO-P', "
                               "'2024-05-02 00:00:00')"));
        // On-hand starts at zero for both items, so afterwards it equals exactly the quantity
        // booked.
        db.exec(QStringLiteral("UPDATE tbFAMaster SET OnHand = 0 WHERE ItemCode IN ('45', '46')"));
        // The posted order whose lines the report received.
        db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POStatus, POType) "
                               "VALUES ('PO-P', '2024-05-01 00:00:00', '1', '3', '1')"));
        int key = 0;
        // Item '45' gets 4 and item '46' gets 2. In the braced list ++key runs before the next
        // element reads key. So on the first pass both the order line and the report line use L1,
        // with report sequence RR-P-1, and on the second pass L2 and RR-P-2.
        for (const auto& [item, quantity] : {std::pair{kSparePart, 4}, std::pair{QStringLiteral("46"), 2}}) {
            db.exec(QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID, Quantity, UnitCost, IsFree, "
                                   "RRtype, IsWithCA) VALUES (:po, 'PO-P', :item, :q, 25, 0, '2', 1)"),
                    {{QStringLiteral(":po"), QStringLiteral("L%1").arg(key + 1)},
                     {QStringLiteral(":item"), item},
                     {QStringLiteral(":q"), quantity}});
            db.exec(QStringLiteral("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, RIVSequence, ItemID, UomID, "
                                   "Quantity, UnitCost, isFree, BackOrder, RRtype, isManual, PONum, EmpID, DeptId, "
                                   "LaborCost) VALUES ('RR-P', :k, :po, '', :item, '1', :q, 25, '0', 0, '2', '0', "
                                   "'PO-P', :emp, '1', 0)"),
                    {{QStringLiteral(":k"), QStringLiteral("RR-P-%1").arg(++key)},
                     {QStringLiteral(":po"), QStringLiteral("L%1").arg(key)},
                     {QStringLiteral(":item"), item},
                     {QStringLiteral(":q"), quantity},
                     {QStringLiteral(":emp"), kUser}});
        }
        // Gives "entries/on-hand" for an item. For example, "1/4" means one stock-card entry for
        // RR-P and 4 on hand.
        auto booked = [&](const QString& item) {
            return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAStockCard WHERE CANum = 'RR-P' AND ItemID = :i"),
                             {{QStringLiteral(":i"), item}})
                       .toString() +
                   QLatin1Char('/') +
                   Decimal::fromDatabase(db.scalar(QStringLiteral("SELECT OnHand FROM tbFAMaster WHERE ItemCode = :i"),
                                                   {{QStringLiteral(":i"), item}}),
                                         0)
                       .toText();
        };
        const Snapshot before = snapshot(db);
        if (db.backend() == Backend::SQLite) {
            // Aborts only the on-hand update for item '46', so the first line's entry and on-hand
            // go through.
            db.exec(QStringLiteral("CREATE TEMP TRIGGER second_item BEFORE UPDATE ON main.tbFAMaster WHEN "
                                   "NEW.ItemCode = '46' BEGIN SELECT RAISE(ABORT, 'injected'); END"));
        } else {
            db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION public.second_item() RETURNS trigger AS $$ BEGIN "
                                   "IF NEW.ItemCode = '46' THEN RAISE EXCEPTION 'injected'; END IF; RETURN NEW; END $$ "
                                   "LANGUAGE plpgsql"));
            db.exec(QStringLiteral("CREATE TRIGGER second_item BEFORE UPDATE ON tbFAMaster FOR EACH ROW "
                                   "EXECUTE FUNCTION public.second_item()"));
        }
        const receiving::PostOutcome first = receiving::postReport(db, QStringLiteral("RR-P"), postContext(), {});
        QCOMPARE(first.kind, receiving::PostOutcome::Incomplete);
        QCOMPARE(first.stored, 1);
        QCOMPARE(t->transactionDepth(), 0);
        // Only the first line's stock-card entry and on-hand update may have landed.
        QCOMPARE(changedTables(before, snapshot(db)).join(u' ').toLower(), QStringLiteral("tbfamaster tbfastockcard"));
        QCOMPARE(booked(kSparePart), QStringLiteral("1/4"));
        QCOMPARE(booked(QStringLiteral("46")), QStringLiteral("0/0"));
        QCOMPARE(receiving::storedStatus(db, QStringLiteral("RR-P")), receiving::kStatusOpen);

        if (db.backend() == Backend::SQLite)
            db.exec(QStringLiteral("DROP TRIGGER temp.second_item"));
        else
            db.exec(QStringLiteral("DROP TRIGGER second_item ON tbFAMaster"));
        // Posting again books only the remaining line. Item '45' stays at "1/4", so it is not
        // booked a second time.
        const receiving::PostOutcome second = receiving::postReport(db, QStringLiteral("RR-P"), postContext(), {});
        QCOMPARE(second.kind, receiving::PostOutcome::Complete);
        QCOMPARE(second.stored, 1);
        QCOMPARE(booked(kSparePart), QStringLiteral("1/4"));
        QCOMPARE(booked(QStringLiteral("46")), QStringLiteral("1/2"));
        QCOMPARE(receiving::storedStatus(db, QStringLiteral("RR-P")), receiving::kStatusPosted);
    }
};

// Builds the test application and runs every slot of TestFaults.
QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
