/*
 * Checks the database a start-up builds, for each test backend. One test confirms a new database
 * reaches the newest migration and holds its reference rows, and that opening it again adds no
 * rows. Others confirm that each database file holds exactly the tables the migrations list, that
 * demo rows point only at rows that exist, and that uniqueness rules refuse repeated numbers. A
 * last test shows that texts with quotes and decimal amounts come back as stored. The helpers turn
 * query results into sorted string lists and count maps, so results compare whole without
 * depending on row order.
 */
#include <QTest>

#include "TestDatabase.h"
#include "platform/db/Migrations.h"

using namespace fa;

namespace {

// One statement with its bound values.
struct Insert {
    // The statement text, with named placeholders such as ":n" that the params fill in.
    QString sql;
    // Placeholder-to-value pairs handed to exec together with the sql.
    Params params;
};

// Tables whose row counts must not move when a database is opened again.
const QStringList kWatchedTables = {
    QStringLiteral("tbSchemaVersion"),      QStringLiteral("tbFALastTransNum"),
    QStringLiteral("tbFALastSequence"),     QStringLiteral("tbProgramSetting"),
    QStringLiteral("tbFABuildPropTag"),     QStringLiteral("ACCESSTYPES"),
    QStringLiteral("tbFAFormTypes"),        QStringLiteral("tbFAAssetStatus"),
    QStringLiteral("tbFADeliveryStatus"),   QStringLiteral("tbFAAssigna"),
    QStringLiteral("tbEmployee"),           QStringLiteral("tbFAParentDepartment"),
    QStringLiteral("tbFADepartment"),       QStringLiteral("tbFACategory"),
    QStringLiteral("tbFAMajorCategory"),    QStringLiteral("tbFAAccountMajorCategory"),
    QStringLiteral("tbFAUnitOfMeasure"),    QStringLiteral("tbFAMaster"),
    QStringLiteral("tbFASupplier"),         QStringLiteral("INVENTORY.tbInvTerms"),
    QStringLiteral("INVENTORY.tbInvCurrency"), QStringLiteral("INVENTORY.tbInvApprovedBy"),
    QStringLiteral("INVENTORY.tbInvLocation"), QStringLiteral("PATIENT_DATA.tbHospitalInfo")};

// One row count per watched table, keyed by table name, so two snapshots compare as whole maps
// with QCOMPARE; the schema-qualified names are passed to count as they stand.
QMap<QString, qint64> rowCounts(TestDatabase& t) {
    QMap<QString, qint64> counts;
    for (const QString& table : kWatchedTables) counts.insert(table, t.count(table));
    return counts;
}

// Takes the list by value, so the caller's copy keeps its order; both sides of a comparison are
// sorted so that queries without ORDER BY can be compared.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// The ids from..to as texts, leaving out the ones given.
QStringList ids(int from, int to, const QList<int>& without) {
    // For example, ids(6, 42, {8, 9, 20, 32, 33, 34}) walks the 37 ids from 6 to 42, skips six of
    // them and returns 31 texts, starting "6", "7", "10".
    QStringList list;
    for (int id = from; id <= to; ++id)
        if (!without.contains(id)) list << QString::number(id);
    return list;
}

// Reads the first column of every row as text, then sorts the values, so the comparison checks
// which values exist and ignores where they sit.
QStringList column(TestDatabase& t, const QString& sql) {
    const RowSet rows = t->query(sql);
    QStringList values;
    for (int i = 0; i < rows.size(); ++i) values << rows.text(i, 0);
    return sorted(values);
}

// The rows every database needs, demo data or not.
void checkReferenceRows(TestDatabase& t) {
    // One counter row each for requests, orders, job orders and receipts; a row with any other
    // resetby value falls outside the count, and the check then fails.
    QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM tbFALastTransNum WHERE TransName IN "
                                      "('REQUEST', 'ORDER', 'JOBORDER', 'RECEIVE') AND resetby = 'NONE'"))
                 .toInt(),
             4);
    // Exactly one row: the sequence counters are read from a single row.
    QCOMPARE(t.count(QStringLiteral("tbFALastSequence")), 1);
    // Every switch the program reads ("6" to "42" but the unused ids, and
    // "QSF"), each with a name and an on/off status.
    QStringList settings = ids(6, 42, {8, 9, 20, 32, 33, 34});
    // The 31 numeric ids plus "QSF" make 32 expected settings; a row whose status is not '0' or
    // '1', or whose name is empty, is dropped by the WHERE, so the comparison below then fails.
    settings << QStringLiteral("QSF");
    // Both sides are sorted, so this is set equality: a missing setting fails, and so does one
    // that is not expected.
    QCOMPARE(column(t, QStringLiteral("SELECT settingID FROM tbProgramSetting "
                                      "WHERE settingStatus IN ('0', '1') AND settingName <> ''")),
             sorted(settings));
    // Seven tag-building rows, no more and no fewer.
    QCOMPARE(t.count(QStringLiteral("tbFABuildPropTag")), 7);
    // Status id '0' must read "Active".
    QCOMPARE(t->scalar(QStringLiteral("SELECT FAStatus FROM tbFAAssetStatus WHERE FAStatID = '0'")).toString(),
             QStringLiteral("Active"));
    // Only requires that delivery statuses exist; their number is not fixed.
    QVERIFY(t.count(QStringLiteral("tbFADeliveryStatus")) > 0);
    // Every right belongs to a class the rights window lists.
    QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESSTYPES a "
                                      "LEFT JOIN tbFAFormTypes f ON f.formid = a.formClassification "
                                      "WHERE f.formid IS NULL"))
                 .toInt(),
             0);
    // Every right that has an effect somewhere.
    QCOMPARE(column(t, QStringLiteral("SELECT AccessID FROM ACCESSTYPES WHERE ACTIVE = '1' AND Description <> ''")),
             sorted(ids(1, 34, {7, 16, 17, 18, 19, 20, 22, 27, 28, 29, 30})));
}

}  // namespace

// Lets an Insert be kept in a QVariant, which QTest::addColumn<Insert> and QFETCH need.
Q_DECLARE_METATYPE(Insert)

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each one first passes REQUIRE_TEST_BACKEND.
    void init() { REQUIRE_TEST_BACKEND(); }

    // Builds the default test database, which carries demo rows (one site-settings row and at
    // least 40 employees, as checked below), then opens it a second time.
    void newDatabaseIsCompleteAndOpeningItAgainChangesNothing() {
        TestDatabase t;
        // A new database has run every migration.
        QCOMPARE(t->schemaVersion(), Migrations::newestVersion());
        checkReferenceRows(t);
        // A failed QCOMPARE inside checkReferenceRows only returns from that helper; this stops
        // the test so that its later checks do not pile up further failures.
        if (QTest::currentTestFailed()) return;
        // Snapshot of every watched table, taken before the second open.
        const QMap<QString, qint64> before = rowCounts(t);
        QCOMPARE(before.value(QStringLiteral("tbFAAssigna")), 1);
        QVERIFY(before.value(QStringLiteral("tbEmployee")) >= 40);

        // The second connection runs start-up again on the same data, which has to find the schema
        // already current.
        auto again = t.openAnother();
        QCOMPARE(again->schemaVersion(), Migrations::newestVersion());
        // Counts are read again through the first connection; any row that start-up added a second
        // time shows up as a changed count.
        QCOMPARE(rowCounts(t), before);
    }

    // The tables the migrations list for each database (what a SQLite
    // start-up requires of each file) are the tables it holds.
    void eachDatabaseHoldsTheTablesTheMigrationsList() {
        // Built without demo data; the table lists come from the schema alone.
        TestDatabase t(false);
        // PostgreSQL keeps its tables in information_schema, while SQLite keeps them in each
        // file's sqlite_master.
        const bool server = TestDatabase::backend() == Backend::PostgreSQL;
        // FIXEDASSET first, then each suite database in kSuiteDatabases.
        for (const QString& database : QStringList{QStringLiteral("FIXEDASSET")} + kSuiteDatabases) {
            // Under SQLite the FIXEDASSET file is the schema named main; each other database is
            // reached by its own name.
            const QString schema = database == QLatin1String("FIXEDASSET") ? QStringLiteral("main") : database;
            // Table names are upper-cased on both backends, and the PostgreSQL schema name is
            // lower-cased, so that case differences between backends do not count.
            QStringList held =
                server ? column(t, QStringLiteral("SELECT UPPER(table_name) FROM information_schema.tables "
                                                  "WHERE table_type = 'BASE TABLE' AND table_schema = '%1'")
                                       .arg(database == QLatin1String("FIXEDASSET") ? QStringLiteral("fixedasset")
                                                                                     : database.toLower()))
                       : column(t, QStringLiteral("SELECT UPPER(name) FROM %1.sqlite_master "
                                                  "WHERE type = 'table' AND name NOT LIKE 'sqlite%'")
                                       .arg(schema));
            // The tables the migrations list for this database at the newest version.
            QStringList listed = Migrations::tables(database, Migrations::newestVersion());
            // Upper-cased in place to match the upper-cased names read back.
            for (QString& table : listed) table = table.toUpper();
            // held is already sorted by column(); listed is sorted here before the two are
            // compared.
            QCOMPARE(held, sorted(listed));
        }
        // Before the suite's tables came, their files held none.
        QVERIFY(Migrations::tables(QStringLiteral("INVENTORY"), 7).isEmpty());
        // These names are compared in their own case, unlike the loop above; both sides are
        // sorted, so the order of the returned list does not matter.
        QCOMPARE(sorted(Migrations::tables(QStringLiteral("PASSWORD"), 1)),
                 sorted({QStringLiteral("TBPASSWORDMAIN"), QStringLiteral("tbUserCredential")}));
    }

    // Without demo data, the reference rows are still required, while the demo tables stay empty.
    void withoutDemoDataOnlyTheReferenceRowsExist() {
        TestDatabase t(false);
        checkReferenceRows(t);
        // No site settings: the first start opens the general settings.
        QCOMPARE(t.count(QStringLiteral("tbFAAssigna")), 0);
        // No employees or items are seeded when demo data is off.
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 0);
        // The item master starts empty.
        QCOMPARE(t.count(QStringLiteral("tbFAMaster")), 0);
    }

    // Each query lists demo rows that point at nothing; none may come back.
    void demoDataHangsTogether_data() {
        // Each row holds one query; the test below runs it against the demo database.
        QTest::addColumn<QString>("orphans");
        // UNION ALL collects all seven signatory columns of tbFAAssigna, duplicates included. The
        // LEFT JOIN with IS NULL returns each id that has no employee, and a NULL signatory also
        // comes back, because NULL matches no EmpNum.
        QTest::newRow("signatories are employees")
            << QStringLiteral("SELECT s.id FROM (SELECT PropCusID AS id FROM tbFAAssigna "
                              "UNION ALL SELECT NotedByID FROM tbFAAssigna UNION ALL SELECT CheckedByID FROM tbFAAssigna "
                              "UNION ALL SELECT ReviewedByID FROM tbFAAssigna UNION ALL SELECT ApprovedByID FROM tbFAAssigna "
                              "UNION ALL SELECT ValidatingOfficer FROM tbFAAssigna "
                              "UNION ALL SELECT ReceivingOfficer FROM tbFAAssigna) s "
                              "LEFT JOIN vw_emp e ON e.EmpNum = s.id WHERE e.EmpNum IS NULL");
        // vw_emp must give a department for every employee.
        QTest::newRow("employees have a named department")
            << QStringLiteral("SELECT EmpNum FROM vw_emp WHERE Department IS NULL");
        // Heads of departments and of sections are checked against tbEmployee itself, not against
        // vw_emp.
        QTest::newRow("department and section heads are employees")
            << QStringLiteral("SELECT h.id FROM (SELECT PDeptHeadID AS id FROM tbFAParentDepartment "
                              "UNION ALL SELECT DeptHeadID FROM tbFADepartment) h "
                              "LEFT JOIN tbEmployee e ON e.EmpNum = h.id WHERE e.EmpNum IS NULL");
        // Each section's PDeptID must be a department Code in vw_department.
        QTest::newRow("sections belong to departments")
            << QStringLiteral("SELECT s.DeptID FROM tbFADepartment s LEFT JOIN vw_department d ON d.Code = s.PDeptID "
                              "WHERE d.Code IS NULL");
        // An item fails if any of the three joins misses; the account-to-major link must match the
        // item's account code and its major code together.
        QTest::newRow("items have their unit, account and major category of that account")
            << QStringLiteral("SELECT i.ItemCode FROM tbFAMaster i "
                              "LEFT JOIN tbFAUnitOfMeasure u ON u.UnitOfMeasureID = i.UomID "
                              "LEFT JOIN tbFACategory c ON c.CategoryID = i.AcctCode "
                              "LEFT JOIN tbFAAccountMajorCategory l ON l.AccountCode = i.AcctCode "
                              "AND l.MajorCode = i.MajorCode "
                              "WHERE u.UnitOfMeasureID IS NULL OR c.CategoryID IS NULL OR l.FK IS NULL");
        // Each major category needs a link row that pairs its MajorCode with its own Account.
        QTest::newRow("major categories stand under their account")
            << QStringLiteral("SELECT m.MajorCode FROM tbFAMajorCategory m LEFT JOIN tbFAAccountMajorCategory l "
                              "ON l.MajorCode = m.MajorCode AND l.AccountCode = m.Account WHERE l.FK IS NULL");
        // Rejects a hospital row whose ClientName is one of the listed names, and rejects a blank
        // client or hospital name; COALESCE makes a NULL count as blank.
        QTest::newRow("the hospital is no site with rules of its own")
            << QStringLiteral("SELECT ClientName FROM PATIENT_DATA.tbHospitalInfo WHERE ClientName IN "
                              "('QRT', 'VOLK', 'BRX', 'DWJ', 'TAPEW', 'FYRO', 'GIVNER', 'ZUPA', 'TORQUIN') "
                              "OR COALESCE(ClientName, '') = '' OR COALESCE(HospitalName, '') = ''");
    }
    // Each data row gets a new demo database, so no query sees changes made by another.
    void demoDataHangsTogether() {
        QFETCH(QString, orphans);
        TestDatabase t;
        const RowSet rows = t->query(orphans);
        // Reports only the first orphan's first column; an empty result passes.
        if (!rows.isEmpty()) QFAIL(qPrintable(QStringLiteral("points at nothing: ") + rows.text(0, 0)));
    }

    // Each row gives two inserts and whether the second must fail.
    void duplicateNumbersAreRefused_data() {
        QTest::addColumn<Insert>("first");
        QTest::addColumn<Insert>("second");
        QTest::addColumn<bool>("refused");
        // Builds an Insert from a Latin-1 SQL literal and its parameters.
        const auto row = [](const char* sql, Params params) { return Insert{QString::fromLatin1(sql), params}; };
        // Integer values for record and gate pass numbers.
        const QVariant one = 1, two = 2;
        const QString prs = QStringLiteral("PRS-25-01-000001");
        const QString po = QStringLiteral("PO-25-01-000001");
        const QString rr = QStringLiteral("RR-000001");
        const QString tag = QStringLiteral("01-2025-00001");

        // The same request number stored twice must be refused.
        const Insert request = row("INSERT INTO tbFARIVHeader (RIVNum) VALUES (:n)", {{":n", prs}});
        QTest::newRow("purchase request number") << request << request << true;
        const Insert order = row("INSERT INTO tbFAPOHeader (PONum) VALUES (:n)", {{":n", po}});
        QTest::newRow("purchase order number") << order << order << true;
        const Insert report = row("INSERT INTO tbFACAHeader (CANum) VALUES (:n)", {{":n", rr}});
        QTest::newRow("receiving report number") << report << report << true;
        // A purchase return stored in the receiving-report table, under report number rr and with
        // type RET.
        const auto purchaseReturn = [&](const QString& returnNumber) {
            return row("INSERT INTO tbFACAHeader (CANum, RTNum, transType) VALUES (:n, :rt, :type)",
                       {{":n", rr}, {":rt", returnNumber}, {":type", QStringLiteral("RET")}});
        };
        // The second insert must succeed, so CANum alone is not unique: a return can carry its
        // report's number.
        QTest::newRow("purchase return keeps its report's number")
            << report << purchaseReturn(QStringLiteral("1")) << false;
        // Two returns with the same return number are refused.
        QTest::newRow("purchase return number")
            << purchaseReturn(QStringLiteral("1")) << purchaseReturn(QStringLiteral("1")) << true;
        // An asset register row with a given record number and property number.
        const auto unit = [&](const QVariant& record, const QVariant& propNum) {
            return row("INSERT INTO tbFAAssetManager (RecordNumber, PropNum) VALUES (:r, :p)",
                       {{":r", record}, {":p", propNum}});
        };
        // Two records may not share one property number.
        QTest::newRow("property number") << unit(one, tag) << unit(two, tag) << true;
        // Two untagged units (NULL property numbers) are both accepted, since a NULL never equals
        // another NULL in a unique check.
        QTest::newRow("units not tagged yet") << unit(one, QVariant()) << unit(two, QVariant()) << false;
        // Two rows may not share one record number, even with different tags.
        QTest::newRow("register record number")
            << unit(one, tag) << unit(one, QStringLiteral("01-2025-00002")) << true;
        const Insert line = row("INSERT INTO tbFAPODetail (POSequence, PONum) VALUES (:s, :n)",
                                {{":s", QStringLiteral("202542")}, {":n", po}});
        // The same PO line key pair twice is refused.
        QTest::newRow("order line key") << line << line << true;
        const Insert account = row("INSERT INTO tbFACategory (CategoryID) VALUES (:c)", {{":c", QStringLiteral("01")}});
        QTest::newRow("account code") << account << account << true;
        const Insert item = row("INSERT INTO tbFAMaster (ItemCode) VALUES (:c)", {{":c", QStringLiteral("1")}});
        QTest::newRow("item code") << item << item << true;
        const Insert pass = row("INSERT INTO tbFAGatePass (GatePassNum) VALUES (:n)", {{":n", one}});
        QTest::newRow("gate pass number") << pass << pass << true;
        const auto link = [&](const char* fk) {
            return row("INSERT INTO tbFAAccountMajorCategory (FK, AccountCode, MajorCode) VALUES (:fk, :a, :m)",
                       {{":fk", QString::fromLatin1(fk)}, {":a", QStringLiteral("01")}, {":m", QStringLiteral("00001")}});
        };
        // The two FK values differ but the account/major pair is the same, and it must still be
        // refused, so the rule is on the pair itself.
        QTest::newRow("account and major category linked twice") << link("0100001") << link("01-00001") << true;
    }
    // The first insert must succeed on its own: it is not caught, so a throw from it fails the
    // row.
    void duplicateNumbersAreRefused() {
        QFETCH(Insert, first);
        QFETCH(Insert, second);
        QFETCH(bool, refused);
        // No demo data, so the first insert never meets a row that is already there (for example
        // item code "1").
        TestDatabase t(false);
        t->exec(first.sql, first.params);
        bool failed = false;
        try {
            // Only a DbError counts as a refusal; any other exception fails the test.
            t->exec(second.sql, second.params);
        } catch (const DbError&) {
            failed = true;
        }
        // A refusal that was expected passes, and so does an accepted insert that should be
        // accepted; the two mismatches both fail.
        QCOMPARE(failed, refused);
    }

    // Quotes in names and decimal amounts must survive a write and a read by bound value.
    void amountsAndApostrophesRoundTrip() {
        TestDatabase t(false);
        // An apostrophe and double quotes, bound as a parameter and never spliced into the SQL.
        const QString name = QStringLiteral("Mason's \"Best\" Hardware");
        // Money travels as decimal text, so no binary fraction creeps in.
        const QString amount = QStringLiteral("1234567.89");
        // Supplier "1" is what the order below refers to.
        t->exec(QStringLiteral("INSERT INTO tbFASupplier (SupplierID, SupplierName) VALUES (:id, :name)"),
                {{QStringLiteral(":id"), QStringLiteral("1")}, {QStringLiteral(":name"), name}});
        // The net of 1234567.89 - 0.10 is stored as 1234567.79, so the query can compare a
        // computed difference with it.
        t->exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, SupplierID, TotalCost, Discount, NetCost) "
                               "VALUES (:po, :id, :total, :discount, :net)"),
                {{QStringLiteral(":po"), QStringLiteral("PO-1")},
                 {QStringLiteral(":id"), QStringLiteral("1")},
                 {QStringLiteral(":total"), amount},
                 {QStringLiteral(":discount"), QStringLiteral("0.10")},
                 {QStringLiteral(":net"), QStringLiteral("1234567.79")}});

        // Filtering on the bound name and amount finds the row only if both were stored and read
        // back unchanged.
        const RowSet rows = t->query(
            // SQLite keeps NUMERIC as binary floating point: a stored amount comes
            // back as stored, but arithmetic must be rounded to cents to compare.
            QStringLiteral("SELECT s.SupplierName, h.TotalCost, h.TotalCost - h.Discount AS Net, "
                           "CASE WHEN ROUND(h.TotalCost - h.Discount, 2) = h.NetCost THEN 1 ELSE 0 END AS Exact "
                           "FROM tbFAPOHeader h JOIN vw_supplier s ON s.SupplierID = h.SupplierID "
                           "WHERE s.SupplierName = :name AND h.TotalCost = :total"),
            {{QStringLiteral(":name"), name}, {QStringLiteral(":total"), amount}});
        // Exactly one match; zero would mean the name or the amount changed on the way.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.text(0, "SupplierName"), name);
        // Formatted to two decimals, 1234567.89 read back as a double prints as "1234567.89"
        // again.
        QCOMPARE(QString::number(rows.value(0, "TotalCost").toDouble(), 'f', 2), amount);
        // The difference computed in SQL, printed to cents, reads 1234567.79.
        QCOMPARE(QString::number(rows.value(0, "Net").toDouble(), 'f', 2), QStringLiteral("1234567.79"));
        // Exact is 1 only when ROUND(TotalCost - Discount, 2) equals the stored NetCost.
        QCOMPARE(rows.value(0, "Exact").toInt(), 1);
    }
};

// Creates the test application's main; the moc include follows because TestSchema declares
// Q_OBJECT in this .cpp file.
QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
