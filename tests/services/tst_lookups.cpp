/*
 * Tests the single-record look-ups of cls_global and clsAssetManager, the values read from
 * register rows and accounts, the item and major-category list procedures, and the next property
 * number, all against the demo hospital database plus a few added rows. Two helpers, byCode and
 * direct, turn a look-up name and its text arguments into a deferred call that returns found, name
 * and code as one Answer, so each data row can name its look-up as a string. The shared database
 * is built once in initTestCase, and init points the runtime's connection at it before every test.
 * Tests that need rows of their own open a private TestDatabase and point the connection there,
 * and the next init points it back. With no backend, m_demo stays null and init runs
 * REQUIRE_TEST_BACKEND before it dereferences it.
 */
#include <QTest>
#include <functional>
#include <memory>

#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "core/cls_global.h"
#include "services/clsAssetManager.h"

using namespace fa;

namespace {

// What one look-up answered: found or not, and the name and code it holds.
struct Answer {
    // Defaults are false and empty, which is also what the fallback return {} after qFatal
    // produces.
    bool found = false;
    QString name;
    QString code;
};

using LookUp = std::function<Answer()>;

// Arguments are copied out of the list before the lambda is built, so a missing index gives an
// empty QString rather than an out-of-range access; only MajorCategory reads a1 and a2. Each call
// of the returned function builds a fresh cls_global, so no row sees what an earlier row left
// behind.
LookUp byCode(const QString& kind, const QStringList& args) {
    const QString a0 = args.value(0), a1 = args.value(1), a2 = args.value(2);
    return [=]() -> Answer {
        cls_global g;
        // A braced initializer list evaluates its elements left to right, so the _Found call
        // always runs before the getters read the record it stored; splitting these into separate
        // statements must keep that order.
        if (kind == QLatin1String("Employee")) return {g.Employee_Found(a0), g.Employee(), g.EmployeeID()};
        if (kind == QLatin1String("Department")) return {g.Department_Found(a0), g.department(), g.DepartmentID()};
        if (kind == QLatin1String("PDepartment"))
            return {g.PDepartment_Found(a0), g.pDepartment(), g.pDepartmentID()};
        if (kind == QLatin1String("MasterDepartment"))
            return {g.MasterDepartment_Found(a0), g.MasterDepartment(), g.Masterdepartmentid()};
        if (kind == QLatin1String("Item")) return {g.Item_Found(a0), g.item(), g.ItemID()};
        if (kind == QLatin1String("MasterItem")) return {g.MasterItem_Found(a0), g.MasterItem(), g.MasterItemID()};
        if (kind == QLatin1String("UOM")) return {g.UOM_Found(a0), g.Uom(), g.UomID()};
        if (kind == QLatin1String("Supplier")) return {g.Supplier_Found(a0), g.Supplier(), g.supplierID()};
        if (kind == QLatin1String("BudgetClass"))
            return {g.BudgetClass_Found(a0), g.BudgetClass(), g.BudgetClassID()};
        if (kind == QLatin1String("Account")) return {g.Account_Found(a0), g.Account(), g.AccountCode()};
        if (kind == QLatin1String("MajorCategory"))
            return {g.MajorCategory_Found(a0, a1, a2), g.Major(), g.MajorCode()};
        if (kind == QLatin1String("FAStatus")) return {g.FAStatus_Found(a0), g.Status(), g.statusID()};
        // An unknown kind means a mistyped data row, so the whole run aborts instead of reporting
        // a false miss.
        qFatal("unknown look-up %s", qPrintable(kind));
        return {};
    };
}

// A second argument of exactly "inventory" switches SearchItem and SearchUOM to the inventory
// tables; any other value, or none, passes false. SearchDept_byDeptID is always given "1" as its
// second argument.
LookUp direct(const QString& member, const QStringList& args) {
    const QString a0 = args.value(0);
    const bool inventory = args.value(1) == QLatin1String("inventory");
    return [=]() -> Answer {
        // A fresh clsAssetManager per call, so Code and Description reflect only this one search.
        clsAssetManager m;
        bool found = false;
        if (member == QLatin1String("SearchEmp_byEmp")) found = m.SearchEmp_byEmp(a0);
        else if (member == QLatin1String("SearchDept_byEmp")) found = m.SearchDept_byEmp(a0);
        else if (member == QLatin1String("SearchPos_byEmp")) found = m.SearchPos_byEmp(a0);
        else if (member == QLatin1String("SearchDept_byDeptID")) found = m.SearchDept_byDeptID(a0, QStringLiteral("1"));
        else if (member == QLatin1String("SearchSect_bySectID")) found = m.SearchSect_bySectID(a0);
        else if (member == QLatin1String("SearchAccount")) found = m.SearchAccount(a0);
        else if (member == QLatin1String("SearchItem")) found = m.SearchItem(a0, inventory);
        else if (member == QLatin1String("SearchMajorCategory")) found = m.SearchMajorCategory(a0);
        else if (member == QLatin1String("SearchUOM")) found = m.SearchUOM(a0, inventory);
        else if (member == QLatin1String("SearchUOMbyItem")) found = m.SearchUOMbyItem(a0);
        else if (member == QLatin1String("SearchSupplier")) found = m.SearchSupplier(a0);
        else qFatal("unknown member %s", qPrintable(member));
        // Only Description and Code are read back; the other result fields are checked in
        // missClearsCodeAndDescriptionButKeepsTheOtherResults.
        return {found, m.Description, m.Code};
    };
}

// Runs one statement on the database reached through the TestDatabase's -> operator; used for
// fixture and per-test rows.
void exec(TestDatabase& t, const QString& sql) { t->exec(sql); }

}  // namespace

class TestLookups : public QObject {
    Q_OBJECT

    // The demo hospital, with a few rows the cases below need: a unit whose
    // name ends in a code of another unit, an inactive item, an account
    // without a life, an item of a non-depreciable account, and register rows.
    std::unique_ptr<TestDatabase> m_demo;

    void addFixtures(TestDatabase& t) {
        // Unit 13's name ends in "12", the id of another unit, so the row "unit: the id before a
        // name ending in it" checks that SearchUOM answers unit 12 (BOTTLE) and not this one.
        exec(t, QStringLiteral("INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) "
                               "VALUES ('13', 'CASE OF 12', '1')"));
        // With item 43 inactive, SearchItem must answer false although the row exists, while the
        // item master list still counts it.
        exec(t, QStringLiteral("UPDATE tbFAMaster SET Active = 0 WHERE ItemCode = '43'"));
        // A labor cost with a trailing zero: GetItemMasterSingleValue is expected to return
        // "1250.5", the number's text without that zero.
        exec(t, QStringLiteral("UPDATE tbFAMaster SET LaborCost = 1250.50 WHERE ItemCode = '22'"));
        // Account 12 has NULL Life and NULL NonDepreciable: SearchLifeByAccount answers "0" for it
        // and CheckNonDepreciable false.
        exec(t, QStringLiteral("INSERT INTO tbFACategory (CategoryID, Category, Life, NonDepreciable) "
                               "VALUES ('12', 'NO LIFE YET', NULL, NULL)"));
        // INV-7 with unit 4 is the one row of the inventory item list and the hit of the inventory
        // SearchItem row.
        exec(t, QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, UnitofMeasureID, ItemStatus) "
                               "VALUES ('INV-7', 'BOND PAPER', '4', '1')"));
        // Register: a tagged computer, a renovation with no life or
        // depreciation of its own, an asset of an item that is gone, and one
        // of land (life 0).
        exec(t, QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, Life, DepreMonthly) "
                               "VALUES (1, '00000000000000000041', '22', 5, 100.50)"));
        // Record 2's item 44 gives an account life of 20 through its account, while its own Life
        // and DepreMonthly are NULL. Its PropNum is built of parts, and record 1's twenty-digit
        // PropNum ending in 41 is what makes the next property number end in 42.
        exec(t, QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, Life, DepreMonthly) "
                               "VALUES (2, '07-2025-00001', '44', NULL, NULL)"));
        // Item 999 has no master row, so life and account life for record 3 fall back to 1.
        exec(t, QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID) "
                               "VALUES (3, '9', '999')"));
        // Item 61 is placed under account 10, the account CheckNonDepreciable answers true for;
        // through it, record 4 reaches an account life of 0, which SearchLifeMaster reports as 1.
        exec(t, QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, Active, ItemType) "
                               "VALUES ('61', 'HOSPITAL LOT', '10', 1, '1')"));
        // Record 4 has only a record number and an item: no PropNum, life or depreciation.
        exec(t, QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, ItemID) VALUES (4, '61')"));
    }

private slots:
    void initTestCase() {
        // Without a backend the shared database is never built; init stops each test before
        // m_demo, still null, is used.
        if (!TestDatabase::unavailableReason().isEmpty()) return;
        m_demo = std::make_unique<TestDatabase>();
        // The fixtures go into the shared database once; tests that add rows of their own use a
        // private TestDatabase so the row counts below stay fixed.
        addFixtures(*m_demo);
    }
    void init() {
        REQUIRE_TEST_BACKEND();
        // Clears runtime state from the previous test, including a connection that pointed at a
        // private TestDatabase that has since been destroyed.
        resetRuntime();
        runtime().gConnection = &m_demo->db();
    }
    void cleanupTestCase() {
        // The runtime is reset first so it never holds a pointer to the database freed on the next
        // line.
        resetRuntime();
        m_demo.reset();
    }

    // The look-up by code answers true only for exactly one record: a code
    // that names one record, a text that finds one; none and several are
    // false.
    void lookUpByCodeFindsExactlyOne_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        // An empty QString: every miss row expects both name and code to come back empty on a
        // fresh object.
        const QString none;
        QTest::newRow("employee by number") << "Employee" << QStringList{"1001"} << true
                                            << "Alvarez, Marissa Torres" << "1001";
        // "100" is held by several employee numbers, so the look-up answers false instead of
        // picking one of them.
        QTest::newRow("employee: several numbers contain 10")
            << "Employee" << QStringList{"100"} << false << none << none;
        QTest::newRow("employee unknown") << "Employee" << QStringList{"9999"} << false << none << none;
        QTest::newRow("department by code, among ten") << "Department" << QStringList{"3"} << true
                                                       << "NURSING SERVICE" << "3";
        // Code "1" must find only department 1, not 10 or the others beginning with 1, so codes
        // are compared whole.
        QTest::newRow("department code is matched exactly")
            << "Department" << QStringList{"1"} << true << "ADMINISTRATION" << "1";
        QTest::newRow("department unknown") << "Department" << QStringList{"99"} << false << none << none;
        QTest::newRow("department empty code") << "Department" << QStringList{""} << false << none << none;
        QTest::newRow("parent department") << "PDepartment" << QStringList{"10"} << true
                                           << "INFORMATION TECHNOLOGY" << "10";
        // A part of the name in any case, "pharm", finds the single PHARMACY row and returns its
        // code 6.
        QTest::newRow("master department by name") << "MasterDepartment" << QStringList{"pharm"} << true
                                                   << "PHARMACY" << "6";
        QTest::newRow("account by code") << "Account" << QStringList{"03"} << true
                                         << "INFORMATION TECHNOLOGY EQUIPMENT" << "03";
        // Text that matches several names is a miss, even though each of those rows exists.
        QTest::newRow("account: many names hold EQUIPMENT")
            << "Account" << QStringList{"equipment"} << false << none << none;
        QTest::newRow("account by the one name holding LAND") << "Account" << QStringList{"land"} << true << "LAND"
                                                              << "10";
        QTest::newRow("account unknown") << "Account" << QStringList{"ZZ"} << false << none << none;
        QTest::newRow("unit by id") << "UOM" << QStringList{"2"} << true << "PIECE" << "2";
        QTest::newRow("unit: PACK, PAIR, PIECE hold P") << "UOM" << QStringList{"P"} << false << none << none;
        QTest::newRow("supplier by id") << "Supplier" << QStringList{"3"} << true << "Bluestone Computer Center"
                                        << "3";
        // The quote in the search text must reach the database as data and still match the one
        // supplier.
        QTest::newRow("supplier name with an apostrophe")
            << "Supplier" << QStringList{"mason's"} << true << "Mason's Hardware and Construction Supply" << "10";
        QTest::newRow("item by code") << "Item" << QStringList{"22"} << true << "DESKTOP COMPUTER" << "22";
        QTest::newRow("item code matched exactly, not 2x") << "Item" << QStringList{"2"} << true << "PULSE OXIMETER"
                                                            << "2";
        QTest::newRow("item unknown") << "Item" << QStringList{"999"} << false << none << none;
        QTest::newRow("master item: two X-RAY items") << "MasterItem" << QStringList{"X-RAY"} << false << none
                                                      << none;
        // The arguments are mode, account code and value; in mode 1 the value "7" under account 03
        // finds category 00007.
        QTest::newRow("major category under its account, by value")
            << "MajorCategory" << QStringList{"1", "03", "7"} << true << "COMPUTERS" << "00007";
        QTest::newRow("major category: three under account 03")
            << "MajorCategory" << QStringList{"1", "03", ""} << false << none << none;
        QTest::newRow("major category not under that account")
            << "MajorCategory" << QStringList{"1", "01", "00007"} << false << none << none;
        // An empty account code searches the names under every account.
        QTest::newRow("major category by name, any account")
            << "MajorCategory" << QStringList{"1", "", "printers"} << true << "PRINTERS AND PERIPHERALS" << "00008";
        QTest::newRow("link of account and major code")
            << "MajorCategory" << QStringList{"2", "01", "00002"} << true << "DIAGNOSTIC IMAGING" << "00002";
        // A mode other than 1 or 2 answers false, even for a link that mode 2 finds.
        QTest::newRow("unknown major-category mode")
            << "MajorCategory" << QStringList{"3", "01", "00002"} << false << none << none;
        QTest::newRow("asset status") << "FAStatus" << QStringList{"2"} << true << "Disposed" << "2";
        // The demo data has no budget classes, so even an empty code misses.
        QTest::newRow("no budget classes") << "BudgetClass" << QStringList{""} << false << none << none;
    }
    void lookUpByCodeFindsExactlyOne() {
        QFETCH(QString, kind);
        QFETCH(QStringList, args);
        QFETCH(bool, found);
        QFETCH(QString, name);
        QFETCH(QString, code);
        // The look-up is built and called at once; the Answer is compared field by field so a
        // failure shows which part differs.
        const Answer a = byCode(kind, args)();
        QCOMPARE(a.found, found);
        QCOMPARE(a.name, name);
        QCOMPARE(a.code, code);
    }

    // A look-up that does not find exactly one record keeps what the last
    // successful one of that method left.
    void missKeepsTheLastRecordFound() {
        // One object serves every call, since the test is about what a miss leaves behind in it.
        cls_global g;
        QVERIFY(g.Department_Found(QStringLiteral("3")));
        // Department 99 does not exist; the getters below must still show department 3 from the
        // hit before.
        QVERIFY(!g.Department_Found(QStringLiteral("99")));
        QCOMPARE(g.department(), QStringLiteral("NURSING SERVICE"));
        QCOMPARE(g.DepartmentID(), QStringLiteral("3"));
        QVERIFY(g.UOM_Found(QStringLiteral("4")));
        // "P" matches several units, which counts as a miss; the unit from the hit on 4 stays.
        QVERIFY(!g.UOM_Found(QStringLiteral("P")));
        QCOMPARE(g.Uom(), QStringLiteral("BOX"));
    }

    // Beyond name and code, a found supplier fills its three address lines, phone number, supplier
    // type and status.
    void supplierCarriesItsAddressAndStatus() {
        cls_global g;
        QVERIFY(g.Supplier_Found(QStringLiteral("2")));
        QCOMPARE(g.Address1(), QStringLiteral("220 Northgate Avenue"));
        QCOMPARE(g.Address2(), QStringLiteral("Unit 5, Tamarind Building"));
        QCOMPARE(g.Address3(), QStringLiteral("Eastport"));
        QCOMPARE(g.TelNum(), QStringLiteral("(02) 555-0111"));
        QCOMPARE(g.suppliertype(), QStringLiteral("R"));
        QCOMPARE(g.SupplierStatus(), QStringLiteral("1"));
    }

    void accountWithoutNameIsFoundWithEmptyName() {
        // A private database, so the account with a NULL name does not reach the shared one; the
        // next init restores the connection.
        TestDatabase t;
        runtime().gConnection = &t.db();
        exec(t, QStringLiteral("INSERT INTO tbFACategory (CategoryID, Category) VALUES ('50', NULL)"));
        cls_global g;
        // A NULL name does not stop the look-up: the record is found and Account() comes back
        // empty.
        QVERIFY(g.Account_Found(QStringLiteral("50")));
        QCOMPARE(g.Account(), QString());
        QCOMPARE(g.AccountCode(), QStringLiteral("50"));
    }

    // The direct look-ups by key: one record or none, with the key's blanks
    // ignored (but for the unit, which takes its argument as passed).
    void directLookUps_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("code");
        const QString none;
        // Blanks around the key are dropped before the search.
        QTest::newRow("employee, blanks around") << "SearchEmp_byEmp" << QStringList{" 1001 "} << true
                                                 << "Alvarez, Marissa Torres" << "1001";
        QTest::newRow("employee with an apostrophe") << "SearchEmp_byEmp" << QStringList{"1034"} << true
                                                     << "D'Souza, Antonio Salonga" << "1034";
        QTest::newRow("employee unknown") << "SearchEmp_byEmp" << QStringList{"9999"} << false << none << none;
        QTest::newRow("employee's department") << "SearchDept_byEmp" << QStringList{"1006"} << true << "FINANCE"
                                               << "2";
        QTest::newRow("employee's position") << "SearchPos_byEmp" << QStringList{"1006"} << true
                                             << "Chief Accountant" << "P06";
        QTest::newRow("department") << "SearchDept_byDeptID" << QStringList{"5"} << true << "RADIOLOGY" << "5";
        QTest::newRow("department empty") << "SearchDept_byDeptID" << QStringList{""} << false << none << none;
        QTest::newRow("section") << "SearchSect_bySectID" << QStringList{"19"} << true << "OPERATING ROOM"
                                 << "19";
        QTest::newRow("account") << "SearchAccount" << QStringList{"03 "} << true
                                 << "INFORMATION TECHNOLOGY EQUIPMENT" << "03";
        // The account code is compared as text, so "3" does not find "03".
        QTest::newRow("account code compared as text") << "SearchAccount" << QStringList{"3"} << false << none
                                                       << none;
        QTest::newRow("item") << "SearchItem" << QStringList{"22"} << true << "DESKTOP COMPUTER" << "22";
        // Item 43 exists but was made inactive in the fixtures, and the search answers false.
        QTest::newRow("inactive item") << "SearchItem" << QStringList{"43"} << false << none << none;
        QTest::newRow("inventory item") << "SearchItem" << QStringList{"INV-7", "inventory"} << true
                                        << "BOND PAPER" << "INV-7";
        // An item master code is not found in the inventory table.
        QTest::newRow("item master code in inventory") << "SearchItem" << QStringList{"22", "inventory"} << false
                                                       << none << none;
        QTest::newRow("major category") << "SearchMajorCategory" << QStringList{"00007"} << true << "COMPUTERS"
                                        << "00007";
        QTest::newRow("unit by id") << "SearchUOM" << QStringList{"4"} << true << "BOX" << "4";
        // When an id and the end of another unit's name both match "12", the search returns the
        // unit with that id.
        QTest::newRow("unit: the id before a name ending in it")
            << "SearchUOM" << QStringList{"12"} << true << "BOTTLE" << "12";
        // With no id match, a unit is found by the end of its name: "ECE" finds PIECE.
        QTest::newRow("unit by the end of its name") << "SearchUOM" << QStringList{"ECE"} << true << "PIECE"
                                                     << "2";
        // Unlike the other direct look-ups, the leading blank stays, so " 4" matches nothing.
        QTest::newRow("unit argument not trimmed") << "SearchUOM" << QStringList{" 4"} << false << none << none;
        QTest::newRow("unit empty argument") << "SearchUOM" << QStringList{""} << false << none << none;
        QTest::newRow("inventory unit") << "SearchUOM" << QStringList{"3", "inventory"} << true << "SET" << "3";
        // The inventory unit search matches by id only; the name ending that found PIECE above
        // finds nothing here.
        QTest::newRow("inventory unit: no name match") << "SearchUOM" << QStringList{"ECE", "inventory"} << false
                                                       << none << none;
        // The unit is taken from item 22's own record: SET, id 3.
        QTest::newRow("unit of an item") << "SearchUOMbyItem" << QStringList{"22"} << true << "SET" << "3";
        QTest::newRow("supplier with an apostrophe") << "SearchSupplier" << QStringList{"10"} << true
                                                     << "Mason's Hardware and Construction Supply" << "10";
        QTest::newRow("supplier unknown") << "SearchSupplier" << QStringList{"11"} << false << none << none;
    }
    void directLookUps() {
        QFETCH(QString, member);
        QFETCH(QStringList, args);
        QFETCH(bool, found);
        QFETCH(QString, description);
        QFETCH(QString, code);
        const Answer a = direct(member, args)();
        QCOMPARE(a.found, found);
        QCOMPARE(a.name, description);
        QCOMPARE(a.code, code);
    }

    // The results of one object: an item found fills the second and third
    // codes and ResultCode1; a later miss empties only Code and Description.
    void missClearsCodeAndDescriptionButKeepsTheOtherResults() {
        clsAssetManager m;
        QVERIFY(m.SearchItem(QStringLiteral("22"), false));
        // A found item fills ResultCode1 with its description text, and Code2 and Code3 with its
        // account and major category codes.
        QCOMPARE(m.ResultCode1(), QStringLiteral("Quad-core, 16 GB memory, 512 GB SSD, 22-inch monitor"));
        QCOMPARE(m.Code2, QStringLiteral("03"));
        QCOMPARE(m.ResultCode2(), QStringLiteral("03"));
        QCOMPARE(m.ResultCode3(), QStringLiteral("00007"));

        // A miss on item 999 empties Code and Description but leaves the three other results of
        // the hit on item 22.
        QVERIFY(!m.SearchItem(QStringLiteral("999"), false));
        QCOMPARE(m.Code, QString());
        QCOMPARE(m.Description, QString());
        QCOMPARE(m.ResultCode1(), QStringLiteral("Quad-core, 16 GB memory, 512 GB SSD, 22-inch monitor"));
        QCOMPARE(m.Code2, QStringLiteral("03"));
        QCOMPARE(m.Code3, QStringLiteral("00007"));

        // Another member's miss leaves them too; the item type empties Code
        // and Description even when the item exists.
        QVERIFY(m.SearchAccount(QStringLiteral("03")));
        // SearchItemType returns the item's type as its value and empties Code and Description
        // even though item 45 exists.
        QCOMPARE(m.SearchItemType(QStringLiteral("45")), QStringLiteral("2"));
        QCOMPARE(m.Code, QString());
        QCOMPARE(m.Description, QString());
        // An unknown item gives an empty type, and the results of item 22 are still in place.
        QCOMPARE(m.SearchItemType(QStringLiteral("999")), QString());
        QCOMPARE(m.ResultCode1(), QStringLiteral("Quad-core, 16 GB memory, 512 GB SSD, 22-inch monitor"));
    }

    void valuesOfAccountsAndItems() {
        clsAssetManager m;
        // The account's life comes back as text: "5" for account 03.
        QCOMPARE(m.SearchLifeByAccount(QStringLiteral("03")), QStringLiteral("5"));
        QCOMPARE(m.SearchLifeByAccount(QStringLiteral("12")), QStringLiteral("0"));  // no life
        QCOMPARE(m.SearchLifeByAccount(QStringLiteral("99")), QStringLiteral("1"));  // no account
        // Only a stored true counts: account 10 is non-depreciable, while NULL (12) and a missing
        // account (99) are not.
        QVERIFY(m.CheckNonDepreciable(QStringLiteral("10")));
        QVERIFY(!m.CheckNonDepreciable(QStringLiteral("01")));
        QVERIFY(!m.CheckNonDepreciable(QStringLiteral("12")));
        QVERIFY(!m.CheckNonDepreciable(QStringLiteral("99")));
        // The item code is trimmed before the model is looked up.
        QCOMPARE(m.GetItemModel(QStringLiteral(" 22 ")), QStringLiteral("KD-7"));
        QCOMPARE(m.GetItemModel(QStringLiteral("999")), QString());
        // Any item master column is read back as text; the decimal 1250.50 comes out as "1250.5".
        QCOMPARE(m.GetItemMasterSingleValue(QStringLiteral("22"), QStringLiteral("LaborCost")),
                 QStringLiteral("1250.5"));
        QCOMPARE(m.GetItemMasterSingleValue(QStringLiteral("22"), QStringLiteral("Manufacturer")),
                 QStringLiteral("Kestra Systems"));
        QCOMPARE(m.GetItemMasterSingleValue(QStringLiteral("999"), QStringLiteral("LaborCost")), QString());
        // Only a column of the item master is taken into the statement.
        QVERIFY_THROWS_EXCEPTION(DbError, m.GetItemMasterSingleValue(QStringLiteral("22"),
                                                                      QStringLiteral("Item FROM tbFAMaster; --")));
        QCOMPARE(m.Code, QString());  // none of these set results
    }

    // Register rows by record number: 1 a computer (life 5, 100.50 a month),
    // 2 a renovation with neither of its own, 3 an asset whose item is gone,
    // 4 land (an account life of 0).
    void valuesOfRegisterRows_data() {
        // One register record per row; each look-up is keyed by the record number as text.
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("hasDeprn");
        QTest::addColumn<double>("deprn");
        QTest::addColumn<bool>("hasLife");
        QTest::addColumn<int>("life");
        QTest::addColumn<int>("accountLife");
        QTest::addColumn<QString>("scheme");
        QTest::newRow("computer") << "1" << true << 100.5 << true << 5 << 5 << "SL";
        QTest::newRow("renovation") << "2" << false << 0.0 << false << 1 << 20 << "SL";
        QTest::newRow("item gone") << "3" << false << 0.0 << false << 1 << 1 << "SL";
        QTest::newRow("land") << "4" << false << 0.0 << false << 1 << 1 << "SL";
        // A missing record gives 0 for both lives, unlike the existing rows without a life of
        // their own, which give 1.
        QTest::newRow("no such record") << "77" << false << 0.0 << false << 0 << 0 << "SL";
        // A number with a quote matches no record and answers like a missing one instead of
        // failing.
        QTest::newRow("not a record number") << "1'" << false << 0.0 << false << 0 << 0 << "SL";
    }
    void valuesOfRegisterRows() {
        QFETCH(QString, record);
        QFETCH(bool, hasDeprn);
        QFETCH(double, deprn);
        QFETCH(bool, hasLife);
        QFETCH(int, life);
        QFETCH(int, accountLife);
        QFETCH(QString, scheme);
        clsAssetManager m;
        // Both fields start at 9 so the checks prove that every search overwrites them, even when
        // it finds nothing and writes 0.
        m.Depreciation = 9;
        m.Life = 9;
        // IsExistDeprn and IsExistLife answer whether the record has its own value; only record 1
        // has one.
        QCOMPARE(m.IsExistDeprn(record), hasDeprn);
        QCOMPARE(m.SearchDeprn(record), deprn);
        QCOMPARE(m.Depreciation, deprn);
        QCOMPARE(m.IsExistLife(record), hasLife);
        // SearchLife stores its answer in Life, and SearchLifeMaster then overwrites Life with the
        // account's life, so this order of checks matters.
        QCOMPARE(int(m.SearchLife(record)), life);
        QCOMPARE(int(m.Life), life);
        QCOMPARE(int(m.SearchLifeMaster(record)), accountLife);
        QCOMPARE(int(m.Life), accountLife);
        // Every row, the missing record included, answers the method "SL" here; the next test
        // changes an account to show a different method.
        QCOMPARE(m.SearchDepScheme(record), scheme);
    }

    void depreciationMethodOfTheAccount() {
        // A private database, because the account's method is changed and a register row is added.
        TestDatabase t;
        runtime().gConnection = &t.db();
        exec(t, QStringLiteral("UPDATE tbFACategory SET DepRMode = 'DB' WHERE CategoryID = '03'"));
        // Item 22 belongs to account 03 (its Code2 above), so record 1 takes that account's "DB".
        exec(t, QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, ItemID) VALUES (1, '22')"));
        QCOMPARE(clsAssetManager().SearchDepScheme(QStringLiteral("1")), QStringLiteral("DB"));
    }

    // The item list behind the item master window: name anywhere in the
    // name, code and account exactly, each only when given.
    void itemList_data() {
        QTest::addColumn<QStringList>("args");  // name, list, code, account
        QTest::addColumn<int>("rows");
        // The whole list also holds item 43, which SearchItem refuses as inactive.
        QTest::newRow("whole item master, inactive items too") << QStringList{"", "1", "", ""} << 61;
        QTest::newRow("by name") << QStringList{"x-ray", "1", "", ""} << 3;
        QTest::newRow("by account") << QStringList{"", "1", "", "03"} << 8;
        QTest::newRow("by name and account") << QStringList{"printer", "1", "", "03"} << 2;
        // The code argument is trimmed: " 22 " gives the one item 22.
        QTest::newRow("by code") << QStringList{"", "1", " 22 ", ""} << 1;
        // List "0" reads the inventory table, whose only row is INV-7.
        QTest::newRow("inventory list") << QStringList{"", "0", "", ""} << 1;
        QTest::newRow("inventory items have no account") << QStringList{"", "0", "", "03"} << 0;
    }
    void itemList() {
        QFETCH(QStringList, args);
        QFETCH(int, rows);
        QVariantList values;
        for (const QString& a : args) values << a;
        // The four arguments are passed as text values, in the order name, list, code, account.
        QCOMPARE(connection().call(QStringLiteral("spFA_SearchItem"), values).size(), rows);
    }

    void itemListRowCarriesItsNames() {
        // List "1" with code 22 and no other filter gives exactly one row.
        const RowSet rows = connection().call(QStringLiteral("spFA_SearchItem"),
                                              {QString(), QStringLiteral("1"), QStringLiteral("22"), QString()});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.text(0, "ItemName"), QStringLiteral("DESKTOP COMPUTER"));
        QCOMPARE(rows.text(0, "Account"), QStringLiteral("INFORMATION TECHNOLOGY EQUIPMENT"));
        QCOMPARE(rows.text(0, "UnitofMeasure"), QStringLiteral("SET"));
        QCOMPARE(rows.text(0, "Major"), QStringLiteral("COMPUTERS"));
        // The status column is read by its lower-case name, as an integer.
        QCOMPARE(rows.value(0, "itemstatus").toInt(), 1);
        QCOMPARE(rows.text(0, "Manufacturer"), QStringLiteral("Kestra Systems"));
    }

    // The major-category lists of the major-category window and the code
    // look-up list.
    void majorCategoryLists_data() {
        QTest::addColumn<QStringList>("args");  // mode, account code, text
        QTest::addColumn<int>("rows");
        // Modes 4 and 7 with no text both give all 18 categories.
        QTest::newRow("full list") << QStringList{"4", "", ""} << 18;
        QTest::newRow("major list, every category") << QStringList{"7", "", ""} << 18;
        QTest::newRow("major list by name") << QStringList{"7", "", "office"} << 2;
        // With an account code, only the categories linked to it are returned: two under account
        // 05.
        QTest::newRow("under an account") << QStringList{"2", "05", ""} << 2;
        QTest::newRow("under an account, by name") << QStringList{"3", "01", "surg"} << 1;
        QTest::newRow("links of an account") << QStringList{"6", "01", ""} << 4;
    }
    void majorCategoryLists() {
        QFETCH(QStringList, args);
        QFETCH(int, rows);
        const RowSet found = connection().call(QStringLiteral("spFA_SearchBuildAccountMajorCategory"),
                                               {args[0], args[1], args[2]});
        QCOMPARE(found.size(), rows);
        // Each mode must return the same seven columns, even when it returns few rows.
        for (const char* column : {"AccountCode", "Account", "MajorCode", "Major", "Active", "FK", "RefDef"})
            QVERIFY2(found.hasColumn(QString::fromLatin1(column)), column);
    }

    // The next 20-digit property number: tags built of parts do not count.
    void newPropertyNumber() {
        {
            // A draw refuses to run outside a transaction; this one is never committed, so
            // whatever the draw wrote is rolled back when the block ends.
            Transaction save(connection());  // the asset's save
            // The highest twenty-digit property number in the register ends in 41, so the next one
            // ends in 42.
            QCOMPARE(clsAssetManager().SearchNewPropertyNumber(), QStringLiteral("00000000000000000042"));
        }
        // A fresh database without the fixture register rows, so numbering starts at 1.
        TestDatabase empty;
        runtime().gConnection = &empty.db();
        // Declared after the database, so the transaction is destroyed first and never outlives
        // the connection it runs on.
        Transaction save(empty.db());
        QCOMPARE(clsAssetManager().SearchNewPropertyNumber(), QStringLiteral("00000000000000000001"));
        exec(empty, QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum) VALUES (1, '01-2025-00003')"));
        // A number built of parts with dashes is not counted, and the next number is still 1.
        QCOMPARE(clsAssetManager().SearchNewPropertyNumber(), QStringLiteral("00000000000000000001"));
    }
};

// Builds main, which runs each private slot in turn with its data rows.
QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
