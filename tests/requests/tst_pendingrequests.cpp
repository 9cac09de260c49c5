/*
 * Tests, against the test database, the stored procedures and the stock-transfer request module
 * behind pending requests. It covers the requisition line list and its filter modes, listing and
 * closing department requests, a requisition closing its request only once, stock-transfer
 * numbering, save refusals, range checks on amounts, and post and cancel. Each test builds its own
 * TestDatabase and seeds rows, either with direct INSERTs or with the fixture's signIn and
 * builders. It then calls a procedure or an sr:: function and reads the tables back. Tests that
 * need a second workstation open a separate connection with openAnother.
 */
#include <QTest>

#include "RequestFixture.h"
#include "core/ValueConversion.h"
#include "platform/db/DateText.h"
#include "requests/StockTransferRequests.h"

using namespace fa;
using namespace request_fixture;
namespace sr = stock_transfer_requests;

namespace {

// A department request with `lines` lines of quantity 2 at 10.13 each.
void addDepartmentRequest(Database& db, const QString& controlNum, int lines, const char* status = "0") {
    // The request is rush, has a NULL purpose and is dated 29 April. The list test checks that the
    // rush flag and the NULL purpose come through unchanged.
    db.exec(QStringLiteral("INSERT INTO tbFARequestHeader (ControlNum, RIVDate, RequiredDate, RequisitionerID, "
                           "DepartmentID, Purpose, IsRush, RequestStatus) "
                           "VALUES (:n, :d, :r, :emp, :dept, NULL, '1', :s)"),
            {{QStringLiteral(":n"), controlNum},
             {QStringLiteral(":d"), datetext::toStored(QDate(2024, 4, 29))},
             {QStringLiteral(":r"), datetext::toStored(QDate(2024, 5, 30))},
             {QStringLiteral(":emp"), kUser},
             {QStringLiteral(":dept"), departmentOf(db, kUser)},
             {QStringLiteral(":s"), QString::fromLatin1(status)}});
    // With lines = 0 only the header is stored. Each line is 2 at 10.13, so three lines total 3 ×
    // 2 × 10.13 = 60.78, the figure the list test expects.
    for (int i = 1; i <= lines; ++i)
        db.exec(QStringLiteral("INSERT INTO tbFARequestDetail (ControlNum, LineNum, item, Specification, UomID, Qty, "
                               "UnitCost, mode) VALUES (:n, :l, :item, 'DETAILS', :uom, 2, :cost, '4')"),
                {{QStringLiteral(":n"), controlNum},
                 {QStringLiteral(":l"), i},
                 {QStringLiteral(":item"), QStringLiteral("LINE %1").arg(i)},
                 {QStringLiteral(":uom"), aUnit(db)},
                 {QStringLiteral(":cost"), Decimal::fromUnits(1013, 2).toVariantForBinding(db.backend())}});
}

QString requestStatus(Database& db, const QString& controlNum) {
    return db.scalar(QStringLiteral("SELECT RequestStatus FROM tbFARequestHeader WHERE ControlNum = :n"),
                     {{QStringLiteral(":n"), controlNum}})
        .toString();
}

// Each line is quantity 3 at 3.333, so two lines give a request total of 2 × 9.99 = 19.98. The
// stock-transfer tests use these numbers.
sr::SaveRequest newStockRequest(Database& db, int lines) {
    sr::SaveRequest r;
    r.header.srDate = QDate(2024, 5, 2);
    r.header.requiredDate = QDate(2024, 5, 9);
    r.header.requisitionerId = kUser;
    r.header.departmentId = departmentOf(db, kUser);
    r.userId = kUser;
    for (int i = 1; i <= lines; ++i) {
        sr::Line l;
        l.sequence = QString::number(i);
        l.itemId = QStringLiteral("C-%1").arg(i);
        l.item = QStringLiteral("ITEM %1").arg(i);
        l.specification = QStringLiteral("DETAILS");
        l.purpose = QStringLiteral("PURPOSE %1").arg(i);
        l.qty = Decimal(3);
        l.unitCost = Decimal::fromUnits(3333, 3);   // 3.333: stored 3.33, amount 9.99
        r.lines << l;
    }
    return r;
}

// Reads one named column as text, row by row, so a QCOMPARE against it checks both the values and
// their order.
QStringList column(const RowSet& rows, const char* name) {
    QStringList out;
    for (int i = 0; i < rows.size(); ++i) out << rows.text(i, QString::fromLatin1(name));
    return out;
}

}  // namespace

class TestPendingRequests : public QObject {
    Q_OBJECT

private slots:
    // The runtime is reset before and after every test, so a user signed in by one test is not
    // still signed in for the next.
    void init() {
        REQUIRE_TEST_BACKEND();
        resetRuntime();
    }
    void cleanup() { resetRuntime(); }

    // Only lines of posted requisitions not on an order are listed, each mode
    // narrowing them by its own filter, in date, number and stored order.
    void theRequisitionLineList_data() {
        // Only the mode is required. The "6" row passes nothing else, and the second call pads the
        // missing filters with empty strings.
        QTest::addColumn<QStringList>("args");   // mode and the five filters
        QTest::addColumn<QStringList>("lines");  // item names, in order
        const QStringList all{"A1", "A2", "B1", "C1"};
        QTest::newRow("0 every free line") << QStringList{"0", "", "", "", "", ""} << all;
        // Mode 6 takes no filters and still lists every free line.
        QTest::newRow("6 the poll's list") << QStringList{"6"} << all;
        // On 1 May only B and C qualify; O is still open and X is cancelled, so neither is listed.
        QTest::newRow("1 dated on filter 1") << QStringList{"1", "05/01/2024", "", "", "", ""} << QStringList{"B1", "C1"};
        // On 30 April only A qualifies. A3 is left out because it is already on an order.
        QTest::newRow("2 dated on filter 2") << QStringList{"2", "", "04/30/2024", "", "", ""} << QStringList{"A1", "A2"};
        QTest::newRow("1 a day without one") << QStringList{"1", "05/02/2024", "", "", "", ""} << QStringList{};
        // The spaces around C are ignored, so the number filter trims its argument.
        QTest::newRow("3 one number") << QStringList{"3", "", "", " C ", "", ""} << QStringList{"C1"};
        QTest::newRow("3 a cancelled number") << QStringList{"3", "", "", "X", "", ""} << QStringList{};
        QTest::newRow("4 one department") << QStringList{"4", "", "", "", "D2", ""} << QStringList{"C1"};
        QTest::newRow("5 one requisitioner") << QStringList{"5", "", "", "", "", "E2"} << QStringList{"A1", "A2"};
    }
    void theRequisitionLineList() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, lines);
        TestDatabase t;
        struct Header { const char* num; QDate date; const char* status; const char* dept; const char* emp; };
        // B is numbered before C on the same day; A is the day before.
        const Header headers[] = {{"C", QDate(2024, 5, 1), "3", "D2", "E1"}, {"B", QDate(2024, 5, 1), "3", "D1", "E1"},
                                  {"A", QDate(2024, 4, 30), "3", "D1", "E2"}, {"O", QDate(2024, 5, 1), "0", "D1", "E1"},
                                  {"X", QDate(2024, 5, 1), "2", "D1", "E1"}};
        // Each header is stored at 9:30 on its day, so a date filter must match the day and ignore
        // the time. Only status "3" counts as posted; O ("0") and X ("2") contribute no lines.
        for (const Header& h : headers)
            t->exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, RIVDate, RIVStatus, DepartmentID, RequisitionerID) "
                                   "VALUES (:n, :d, :s, :dept, :emp)"),
                    {{QStringLiteral(":n"), QString::fromLatin1(h.num)},
                     {QStringLiteral(":d"), datetext::toStored(QDateTime(h.date, QTime(9, 30)))},
                     {QStringLiteral(":s"), QString::fromLatin1(h.status)},
                     {QStringLiteral(":dept"), QString::fromLatin1(h.dept)},
                     {QStringLiteral(":emp"), QString::fromLatin1(h.emp)}});
        // key, request, item, on an order
        const char* const details[][4] = {{"202410", "A", "A2", "0"}, {"20249", "A", "A1", "0"},
                                           {"20243", "A", "A3", "1"}, {"20241", "B", "B1", "0"},
                                           {"20242", "C", "C1", "0"}, {"20245", "O", "O1", "0"},
                                           {"20246", "X", "X1", "0"}};
        // A1's key 20249 and A2's key 202410 would sort A2 first as text. The expected order A1,
        // A2 therefore shows that lines are ordered by key as a number.
        for (const auto& d : details)
            t->exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum, item, IsWithPO, Qty, UnitCost) "
                                   "VALUES (:k, :n, :i, :po, 1, 2)"),
                    {{QStringLiteral(":k"), QString::fromLatin1(d[0])}, {QStringLiteral(":n"), QString::fromLatin1(d[1])},
                     {QStringLiteral(":i"), QString::fromLatin1(d[2])}, {QStringLiteral(":po"), QString::fromLatin1(d[3])}});

        // Every argument, the mode included, is passed to the procedure as a string.
        QVariantList call;
        for (const QString& a : args) call << a;
        const RowSet rows = t->call(QStringLiteral("spFA_LoadRIVList"), call);
        QCOMPARE(column(rows, "item"), lines);
        // Every column the list's callers read must be present, even when the list has no rows.
        for (const char* name : {"RIVNum", "RIVSequence", "RIVDate", "item", "Qty", "UnitCost", "UomID", "UnitofMeasure",
                                 "DepartmentID", "department", "RequisitionerID", "requisitioner", "Specification",
                                 "ItemID"})
            QVERIFY2(rows.hasColumn(QString::fromLatin1(name)), name);
        // The poll's form: its first row only.
        call = QVariantList{args.value(0), args.value(1), args.value(2), args.value(3), args.value(4), args.value(5), 1};
        // args.value pads the six arguments with empty strings, and the seventh argument, 1,
        // limits the result to its first row. One row is expected whenever lines exist, none
        // otherwise.
        QCOMPARE(t->call(QStringLiteral("spFA_LoadRIVList"), call).size(), lines.isEmpty() ? 0 : 1);
    }

    // The pending list shows open requests with their rounded totals; the
    // lines come trimmed of nothing but the number; closing works once.
    void departmentRequestsListAndClose() {
        TestDatabase t;
        signIn(t);
        addDepartmentRequest(t.db(), QStringLiteral("DR-1"), 3);
        addDepartmentRequest(t.db(), QStringLiteral("DR-2"), 0);
        // DR-3 is stored already closed (status "1"), so it must not appear in the pending list.
        addDepartmentRequest(t.db(), QStringLiteral("DR-3"), 1, "1");
        const RowSet list = t->call(QStringLiteral("spFA_LoadRequestList"));
        QCOMPARE(column(list, "ControlNum"), QStringList({"DR-1", "DR-2"}));
        // DR-1's three lines give 3 × 2 × 10.13 = 60.78.
        QCOMPARE(Decimal::fromDatabase(list.value(0, QStringLiteral("totalCost")), 2), Decimal::fromUnits(6078, 2));
        // DR-2 has no lines, yet its total reads as zero.
        QVERIFY(Decimal::fromDatabase(list.value(1, QStringLiteral("totalCost")), 2).isZero());
        QCOMPARE(list.value(0, QStringLiteral("IsRush")).toInt(), 1);
        QVERIFY(list.isNull(0, QStringLiteral("Purpose")));
        // The number is passed with spaces around it and its lines are still found, because only
        // the number is trimmed.
        const RowSet lines = t->call(QStringLiteral("spFA_LoadTempRIVDetail"), {QStringLiteral(" DR-1 ")});
        QCOMPARE(column(lines, "item"), QStringList({"LINE 1", "LINE 2", "LINE 3"}));
        QCOMPARE(lines.text(0, QStringLiteral("mode")), QStringLiteral("4"));
        QVERIFY(!lines.text(0, QStringLiteral("UnitofMeasure")).isEmpty());

        // Closing sets the request's status to "1", which removes it from the pending list.
        t->call(QStringLiteral("spFA_UpdatePRSRequest"), {QStringLiteral("DR-1")});
        QCOMPARE(requestStatus(t.db(), QStringLiteral("DR-1")), QStringLiteral("1"));
        // Every one of these throws: DR-1 closed a second time, DR-3 already closed, an unknown
        // number, and an empty number.
        for (const char* closed : {"DR-1", "DR-3", "NONE", ""})
            QVERIFY_THROWS_EXCEPTION(DbError, t->call(QStringLiteral("spFA_UpdatePRSRequest"), {QString::fromLatin1(closed)}));
        QCOMPARE(column(t->call(QStringLiteral("spFA_LoadRequestList")), "ControlNum"), QStringList({"DR-2"}));
    }

    // A requisition made from a request closes it with its save; a second
    // workstation saving a requisition from the same request stores nothing,
    // its number draw included.
    void aRequestTurnsIntoOneRequisitionOnly() {
        TestDatabase t;
        signIn(t);
        addDepartmentRequest(t.db(), QStringLiteral("DR-1"), 1);
        pr::SaveRequest r = newRequest(t.db(), 1);
        r.requestControlNum = QStringLiteral("DR-1");
        // The second connection is opened before the first save, so it works like a workstation
        // that loaded the same request earlier.
        std::unique_ptr<Database> other = t.openAnother();

        QCOMPARE(pr::save(t.db(), r).outcome, pr::SaveOutcome::Saved);
        QCOMPARE(requestStatus(t.db(), QStringLiteral("DR-1")), QStringLiteral("1"));
        // The second save finds DR-1 already closed and throws.
        QVERIFY_THROWS_EXCEPTION(DbError, pr::save(*other, r));
        QCOMPARE(t.count(QStringLiteral("tbFARIVHeader")), 1);
        // One header and series 8 show that only one number draw was kept; the failed save's draw
        // did not stay.
        QCOMPARE(series(t.db()), 8);
        // No transaction is left open on the connection whose save failed.
        QCOMPARE(other->transactionDepth(), 0);
    }

    // Requests are numbered from the highest stored number with lines, as a
    // whole number: "9" and "10" stored give "11". The save draws again and
    // never replaces a stored request.
    void stockTransferNumbers() {
        TestDatabase t;
        signIn(t);
        // With no stored requests the proposal starts at 1.
        QCOMPARE(sr::proposedNumber(t.db()), QStringLiteral("1"));
        // The numbers are bound as integers. If they were compared as text, "9" would rank above
        // "10" and the proposal would be 10 instead of 11.
        for (const char* n : {"9", "10"}) {
            t->exec(QStringLiteral("INSERT INTO tbFASRHeader (SRNum, SRStatus) VALUES (:n, '0')"),
                    {{QStringLiteral(":n"), QString::fromLatin1(n).toLongLong()}});
            t->exec(QStringLiteral("INSERT INTO tbFASRDetail (SRNum, SRSequence, Item) VALUES (:n, 1, 'OLD')"),
                    {{QStringLiteral(":n"), QString::fromLatin1(n).toLongLong()}});
        }
        QCOMPARE(sr::proposedNumber(t.db()), QStringLiteral("11"));

        const sr::SaveRequest request = newStockRequest(t.db(), 2);
        std::unique_ptr<Database> other = t.openAnother();
        // The other workstation saves first and takes 11. The second save, which also built its
        // request when 11 was proposed, draws again and gets 12.
        QCOMPARE(sr::save(*other, request).number, QStringLiteral("11"));
        QCOMPARE(sr::save(t.db(), request).number, QStringLiteral("12"));
        // Both old lines are still there, so neither save overwrote the stored requests 9 or 10.
        QCOMPARE(t.count(QStringLiteral("tbFASRDetail"), {{QStringLiteral("Item"), QStringLiteral("OLD")}}), 2);

        // With first argument "1" and no dates, the list returns all four stored requests in
        // numeric order.
        const RowSet open = t->call(QStringLiteral("spFA_LoadSRHeader"), {QStringLiteral("1"), QString(), QString()});
        QCOMPARE(column(open, "RIVNum"), QStringList({"9", "10", "11", "12"}));
        // Row 2 is request 11: two lines of 3 × 3.333, each stored as 9.99, giving 19.98.
        QCOMPARE(Decimal::fromDatabase(open.value(2, QStringLiteral("totalCost")), 2), Decimal::fromUnits(1998, 2));
        // The header's purpose is taken from the first line, "PURPOSE 1".
        QCOMPARE(open.text(2, QStringLiteral("Purpose")), QStringLiteral("PURPOSE 1"));
        QCOMPARE(open.text(2, QStringLiteral("RIVStatus")), QStringLiteral("0"));
    }

    // Save refusals store nothing; an edit after another workstation posted
    // or cancelled the request leaves it as it is.
    void stockTransferSaveRefusals_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("outcome");
        QTest::newRow("no requisitioner") << "requisitioner" << int(sr::SaveOutcome::NoRequisitioner);
        QTest::newRow("no department") << "department" << int(sr::SaveOutcome::NoDepartment);
        QTest::newRow("no item code") << "itemcode" << int(sr::SaveOutcome::NoItemCode);
        QTest::newRow("posted meanwhile") << "3" << int(sr::SaveOutcome::AlreadyPosted);
        QTest::newRow("cancelled meanwhile") << "2" << int(sr::SaveOutcome::AlreadyCancelled);
    }
    void stockTransferSaveRefusals() {
        QFETCH(QString, change);
        QFETCH(int, outcome);
        TestDatabase t;
        signIn(t);
        const QString number = sr::save(t.db(), newStockRequest(t.db(), 2)).number;
        sr::SaveRequest edit = newStockRequest(t.db(), 1);
        edit.mode = sr::SaveMode::Edit;
        edit.header.number = number;
        // A requisitioner made only of a space counts as missing.
        if (change == QLatin1String("requisitioner")) edit.header.requisitionerId = QStringLiteral(" ");
        if (change == QLatin1String("department")) edit.header.departmentId.clear();
        if (change == QLatin1String("itemcode")) edit.lines[0].itemId.clear();
        // A one-character change is a status. The other connection writes it to the only header,
        // as if another workstation had posted or cancelled the request.
        if (change.size() == 1)
            t.openAnother()->exec(QStringLiteral("UPDATE tbFASRHeader SET SRStatus = :s"), {{QStringLiteral(":s"), change}});

        QCOMPARE(int(sr::save(t.db(), edit).outcome), outcome);
        // The one-line edit was refused, so the original two lines remain.
        QCOMPARE(t.count(QStringLiteral("tbFASRDetail")), 2);
        QCOMPARE(t->transactionDepth(), 0);
    }

    // Whichever caller hands the lines over, a quantity or unit cost below
    // zero or too large for its column is refused with the same message on
    // both backends, and nothing is stored, new or edited; a blank (0)
    // quantity is kept, as the entry window lets it pass.
    void stockTransferAmountsOutsideTheirColumns_data() {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("error");   // "" when stored
        // ITEM 2 is lines[1], the line given these amounts. The message names the line by its
        // item.
        QTest::newRow("negative quantity") << "-5" << "10" << "The quantity of ITEM 2 must not be negative.";
        QTest::newRow("negative unit cost") << "1" << "-5" << "The unit cost of ITEM 2 must not be negative.";
        // A 17-digit value does not fit the column, and the message prints it with two decimals.
        QTest::newRow("17-digit quantity") << "12345678901234567" << "10"
                                           << "The quantity of ITEM 2 12345678901234567.00 is out of range.";
        QTest::newRow("17-digit unit cost") << "1" << "12345678901234567"
                                            << "The unit cost of ITEM 2 12345678901234567.00 is out of range.";
        // The largest value that fits is stored. A unit cost of 0.004 rounds to 0.00 and is stored
        // as zero, not refused.
        QTest::newRow("largest quantity, cost rounding to 0") << "9999999999999.99" << "0.004" << "";
        QTest::newRow("zero quantity") << "0" << "10" << "";
    }
    void stockTransferAmountsOutsideTheirColumns() {
        QFETCH(QString, qty);
        QFETCH(QString, cost);
        QFETCH(QString, error);
        TestDatabase t;
        signIn(t);
        // The one-line request saved here is the target of the Edit pass. Its number is the one
        // the refusal checks expect to find unchanged.
        const QString number = sr::save(t.db(), newStockRequest(t.db(), 1)).number;
        // Each case is tried as a new request and again as an edit of the stored one. Both paths
        // must give the same outcome.
        for (const bool adding : {true, false}) {
            sr::SaveRequest r = newStockRequest(t.db(), 2);
            if (!adding) {
                r.mode = sr::SaveMode::Edit;
                r.header.number = number;
            }
            r.lines[1].qty = *Decimal::parse(qty, QLocale::c());
            r.lines[1].unitCost = *Decimal::parse(cost, QLocale::c());
            QString refusal;
            // Only ConversionError is caught, so refusal stays empty when the save succeeds.
            try {
                sr::save(t.db(), r);
            } catch (const ConversionError& e) {
                refusal = e.message();
            }
            QCOMPARE(refusal, error);
            // Whether the save was refused or stored, no transaction is left open.
            QCOMPARE(t->transactionDepth(), 0);
        }
        // After a refusal there is still one header, the edited request still has its single line,
        // and the next proposal is still 2, so nothing new was stored.
        if (!error.isEmpty()) {
            QCOMPARE(t.count(QStringLiteral("tbFASRHeader")), 1);
            QCOMPARE(sr::loadLines(t.db(), number).size(), 1);
            QCOMPARE(sr::proposedNumber(t.db()), QStringLiteral("2"));
            return;
        }
        // After a successful pass, the edited request and the new request 2 each hold two lines.
        // Each stored value equals the input rounded to two places.
        for (const QString& saved : {number, QStringLiteral("2")}) {
            const RowSet lines = sr::loadLines(t.db(), saved);
            QCOMPARE(lines.size(), 2);
            QCOMPARE(Decimal::fromDatabase(lines.value(1, QStringLiteral("Qty")), 2), Decimal::parse(qty, QLocale::c())->round(2));
            QCOMPARE(Decimal::fromDatabase(lines.value(1, QStringLiteral("UnitCost")), 2), Decimal::parse(cost, QLocale::c())->round(2));
        }
    }

    // Post and cancel change an open request only, from what is stored.
    void stockTransferPostAndCancel_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("after");
        const int done = int(sr::StatusChange::Done), posted = int(sr::StatusChange::AlreadyPosted),
                  cancelled = int(sr::StatusChange::AlreadyCancelled);
        // Status "1" is as open as "0" when it comes to posting.
        QTest::newRow("post open") << "post" << "0" << done << "3";
        QTest::newRow("post open 1") << "post" << "1" << done << "3";
        QTest::newRow("post posted") << "post" << "3" << posted << "3";
        QTest::newRow("post cancelled") << "post" << "2" << cancelled << "2";
        QTest::newRow("cancel open") << "cancel" << "0" << done << "2";
        QTest::newRow("cancel posted") << "cancel" << "3" << posted << "3";
        QTest::newRow("cancel cancelled") << "cancel" << "2" << cancelled << "2";
    }
    void stockTransferPostAndCancel() {
        QFETCH(QString, action);
        QFETCH(QString, stored);
        QFETCH(int, expected);
        QFETCH(QString, after);
        TestDatabase t;
        signIn(t);
        const QString number = sr::save(t.db(), newStockRequest(t.db(), 1)).number;
        // This overwrites the status of the only stored header with the case's starting status.
        t->exec(QStringLiteral("UPDATE tbFASRHeader SET SRStatus = :s"), {{QStringLiteral(":s"), stored}});
        // The change is made on 3 May, one day after the request's own date.
        const QDate day(2024, 5, 3);
        const sr::StatusChange change =
            action == QLatin1String("post") ? sr::post(t.db(), number, day) : sr::cancel(t.db(), number, day, kUser);
        QCOMPARE(int(change), expected);
        const RowSet h = t->query(QStringLiteral("SELECT SRStatus, PostedDate, CancelledDate, CancelledBy FROM tbFASRHeader"));
        QCOMPARE(h.text(0, QStringLiteral("SRStatus")), after);
        const bool changed = expected == int(sr::StatusChange::Done);
        // The posted date is written only when a post actually happens; a refused change leaves it
        // empty.
        QCOMPARE(h.text(0, QStringLiteral("PostedDate")), changed && after == QLatin1String("3") ? datetext::toStored(day) : QString());
        // Only a cancel that happens records who cancelled, here the signed-in user.
        QCOMPARE(h.text(0, QStringLiteral("CancelledBy")), changed && after == QLatin1String("2") ? kUser : QString());

        // The posted or cancelled list of the day shows it; the fourth
        // argument keeps only a requisitioner's or saving user's requests.
        if (after != QLatin1String("0")) {
            // The one-day range is 2 May, the request's own date, not the 3 May of the change, and
            // the request is still found.
            const QVariantList args{after, QStringLiteral("05/02/2024"), QStringLiteral("05/02/2024")};
            QCOMPARE(t->call(QStringLiteral("spFA_LoadSRHeader"), args).size(), 1);
            // kUser is both the requisitioner and the saving user, so filtering on kUser keeps the
            // request, while "NOBODY" removes it.
            QCOMPARE(t->call(QStringLiteral("spFA_LoadSRHeader"), QVariantList(args) << kUser).size(), 1);
            QCOMPARE(t->call(QStringLiteral("spFA_LoadSRHeader"), QVariantList(args) << QStringLiteral("NOBODY")).size(), 0);
        }
    }
};

// QTEST_MAIN runs every private slot. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestPendingRequests)
#include "tst_pendingrequests.moc"
