/*
 * Checks the rules of the item master, units, account codes and major categories against a test
 * database, with no windows. Each test function calls open(), which builds a fresh TestDatabase,
 * points the runtime's global connection at it and sets a fixed employee code. Each data row runs
 * on its own database, and cleanup clears the runtime before destroying that database. The helpers
 * in the anonymous namespace read one cell by a bound key, read amounts at two decimals, count
 * audit rows by remark and build a minimal item entry. The concurrency test opens one extra
 * connection per thread and requires every drawn code to be distinct.
 */
#include <QMutex>
#include <QSet>
#include <QTest>
#include <memory>
#include <thread>

#include "TestDatabase.h"
#include "core/Decimal.h"
#include "core/RuntimeState.h"
#include "core/mod_Global.h"
#include "masters/AccountCodes.h"
#include "masters/ItemMaster.h"
#include "masters/MajorCategories.h"
#include "masters/Units.h"
#include "platform/ui/Ui.h"

using namespace fa;

namespace {

// Fixed date passed to every item save, so the results do not depend on the day the tests run.
const QDate kToday(2025, 3, 14);

// Binds key to the :k placeholder, so every sql given here must use exactly that name, and returns
// whatever scalar yields for it.
QVariant cell(TestDatabase& t, const QString& sql, const QString& key) {
    return t->scalar(sql, {{QStringLiteral(":k"), key}});
}

// The column name is pasted into the SQL text rather than bound, so only the tests' fixed column
// names go here. Scale 2 makes toText read like "150.00".
Decimal amountOf(TestDatabase& t, const QString& column, const QString& code) {
    return Decimal::fromDatabase(cell(t, QStringLiteral("SELECT %1 FROM tbFAMaster WHERE ItemCode = :k").arg(column), code), 2);
}

// Matches Remarks exactly; the tests expect one such row per successful save.
qint64 auditLines(TestDatabase& t, const QString& remark) {
    return t.count(QStringLiteral("tbFaUserLogs"), {{QStringLiteral("Remarks"), remark}});
}

// Minimal entry: account "01", unit "1", cost "0", quantity "1". Tests overwrite only the fields
// they exercise, and the shown code "NEW" makes an Add draw the next code.
item_master::ItemEntry entry(const QString& shownCode, const QString& name) {
    item_master::ItemEntry e;
    e.shownCode = shownCode;
    e.name = name;
    e.accountCode = QStringLiteral("01");
    e.unitId = QStringLiteral("1");
    e.unitCost = QStringLiteral("0");
    e.quantity = QStringLiteral("1");
    return e;
}

}  // namespace

// The rules of the item master, units, account codes and major categories,
// on the database, without their windows.
class TestMasterFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // demo true loads the sample rows the tests rely on: item 1 is PATIENT MONITOR, item 59 has
    // OnHand 150, and there are 60 items. false leaves the item, unit and major tables empty.
    TestDatabase& open(bool demo = true) {
        m_db = std::make_unique<TestDatabase>(demo);
        // The runtime keeps a raw pointer into m_db; cleanup resets the runtime before destroying
        // m_db, so that pointer never outlives the database.
        runtime().gConnection = &m_db->db();
        // A fixed employee code, so every test acts as the same user.
        runtime().gEmployeeCode = QStringLiteral("1003");
        return *m_db;
    }

private slots:
    // Runs before every test function and every data row, so globals left by an earlier row are
    // cleared.
    void init() {
        REQUIRE_TEST_BACKEND();
        resetRuntime();
    }
    // The order matters: the runtime is cleared first, so it never points at a destroyed
    // connection.
    void cleanup() {
        resetRuntime();
        m_db.reset();
    }

    // Codes are whole numbers: compared as numbers, not as text, and codes
    // that are not numbers take no part.
    void nextCodes_data() {
        // table is "items", "units" or "majors"; stored codes are inserted as text and next is the
        // code expected next. Numeric comparison makes "9","10" give "11", where text order would
        // give "10". Majors keep five-digit padding until they outgrow it, so 99999 gives
        // "100000".
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        QTest::newRow("items 9 and 10") << "items" << QStringList{"9", "10"} << "11";
        QTest::newRow("empty item master") << "items" << QStringList{} << "1";
        QTest::newRow("item codes that are no numbers") << "items" << QStringList{"7", "A12", "3B"} << "8";
        QTest::newRow("units up to 12") << "units" << QStringList{"12", "3"} << "13";
        QTest::newRow("empty units") << "units" << QStringList{} << "1";
        QTest::newRow("majors up to 00010") << "majors" << QStringList{"00002", "00010"} << "00011";
        QTest::newRow("major 99999") << "majors" << QStringList{"99999"} << "100000";
        QTest::newRow("empty majors") << "majors" << QStringList{} << "00001";
    }
    void nextCodes() {
        QFETCH(QString, table);
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        TestDatabase& t = open(false);
        // Only the key column is filled, plus a placeholder Item name for items.
        const QString insert = table == QLatin1String("items")
            ? QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item) VALUES (:k, 'X')")
            : table == QLatin1String("units") ? QStringLiteral("INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID) VALUES (:k)")
                                              : QStringLiteral("INSERT INTO tbFAMajorCategory (MajorCode) VALUES (:k)");
        for (const QString& code : stored) t->exec(insert, {{QStringLiteral(":k"), code}});
        // The draws are taken while a Transaction on the same connection is open.
        Transaction tx(t.db());
        QString drawn;
        // Items and units return numbers that are formatted here; majors return the padded text
        // itself.
        if (table == QLatin1String("items")) drawn = QString::number(item_master::nextCode(t.db()));
        else if (table == QLatin1String("units")) drawn = QString::number(units::nextId(t.db()));
        else drawn = major_categories::nextCode(t.db());
        QCOMPARE(drawn, next);
        // For majors, proposeNextCode must agree with nextCode, for example both give "00011"
        // after 00002 and 00010.
        if (table == QLatin1String("majors")) QCOMPARE(major_categories::proposeNextCode(t.db()), next);
    }

    // A new item: the next code, the name in upper case, the costs read as
    // the workstation reads numbers, a blank cost stored as NULL, and the
    // audit line naming "NEW".
    void addingAnItem_data() {
        // unitCost and laborCost are typed text; the stored columns are compared at two decimals.
        QTest::addColumn<QString>("unitCost");
        QTest::addColumn<QString>("laborCost");
        QTest::addColumn<QString>("storedCost");   // "" for NULL
        QTest::addColumn<QString>("storedLabor");
        // Grouped input is accepted: "1,250.00" is stored as 1250.00.
        QTest::newRow("grouped cost") << "1,250.00" << "75.5" << "1250.00" << "75.50";
        QTest::newRow("blank costs") << "" << " " << "" << "";
        QTest::newRow("cost let pass at the site that allows it") << "n/a" << "" << "" << "";
    }
    void addingAnItem() {
        QFETCH(QString, unitCost);
        QFETCH(QString, laborCost);
        QFETCH(QString, storedCost);
        QFETCH(QString, storedLabor);
        TestDatabase& t = open();
        item_master::ItemEntry e = entry(QStringLiteral("NEW"), QStringLiteral("infusion pump"));
        e.unitCost = unitCost;
        e.laborCost = laborCost;
        // The sample rows go up to code 60, so the Add draws 61.
        QCOMPARE(item_master::save(t.db(), e, item_master::SaveKind::Add, kToday), QStringLiteral("61"));
        // The name is stored in upper case even though it was typed in lower case.
        QCOMPARE(cell(t, QStringLiteral("SELECT Item FROM tbFAMaster WHERE ItemCode = :k"), QStringLiteral("61")).toString(),
                 QStringLiteral("INFUSION PUMP"));
        // Both cost columns go through one loop: an empty expectation requires NULL, otherwise the
        // value is compared at two decimals.
        for (const auto& [column, expected] : {std::pair{QStringLiteral("UnitCost"), storedCost},
                                               std::pair{QStringLiteral("LaborCost"), storedLabor}}) {
            const QVariant v = cell(t, QStringLiteral("SELECT %1 FROM tbFAMaster WHERE ItemCode = :k").arg(column),
                                    QStringLiteral("61"));
            if (expected.isEmpty()) QVERIFY2(v.isNull(), qPrintable(column));
            else QCOMPARE(Decimal::fromDatabase(v, 2).toText(), expected);
        }
        // The remark uses the shown code "NEW" and the name as typed, not the drawn code 61 or the
        // upper-cased name.
        QCOMPARE(auditLines(t, QStringLiteral("Saved/Editted Build Assets : NEW-infusion pump")), 1);
    }

    // An edit updates the page's columns: OnHand is never written, and
    // Quantity only when the user changed it, so a unit posted while the
    // page was open stays counted.
    void editingAnItem_data() {
        // Without the flag, the typed "0" must be ignored, leaving 0 + 1 posted = 1.00. With the
        // flag, the typed 5 overwrites the posted unit.
        QTest::addColumn<bool>("quantityChanged");
        QTest::addColumn<QString>("typedQuantity");
        QTest::addColumn<QString>("quantity");
        QTest::newRow("quantity left alone") << false << "0" << "1.00";
        QTest::newRow("quantity changed") << true << "5" << "5.00";
    }
    void editingAnItem() {
        QFETCH(bool, quantityChanged);
        QFETCH(QString, typedQuantity);
        QFETCH(QString, quantity);
        TestDatabase& t = open();
        const QString code = QStringLiteral("59");   // OnHand 150, Quantity 0
        // The acknowledgement posts a unit while the page is open.
        t->exec(QStringLiteral("UPDATE tbFAMaster SET Quantity = COALESCE(Quantity, 0) + 1 WHERE ItemCode = :k"),
                {{QStringLiteral(":k"), code}});
        item_master::ItemEntry e = entry(code, QStringLiteral("LED LAMP"));
        e.quantity = typedQuantity;
        e.quantityChanged = quantityChanged;
        e.unitCost = QStringLiteral("190.00");
        // An edit returns the item's own code.
        QCOMPARE(item_master::save(t.db(), e, item_master::SaveKind::Edit, kToday), code);
        QCOMPARE(amountOf(t, QStringLiteral("Quantity"), code).toText(), quantity);
        QCOMPARE(amountOf(t, QStringLiteral("OnHand"), code).toText(), QStringLiteral("150.00"));
        QCOMPARE(amountOf(t, QStringLiteral("UnitCost"), code).toText(), QStringLiteral("190.00"));
        // An edit adds no row to the 60 sample items.
        QCOMPARE(t.count(QStringLiteral("tbFAMaster")), 60);
        QCOMPARE(auditLines(t, QStringLiteral("Saved/Editted Build Assets : 59-LED LAMP")), 1);
    }

    // A failing edit keeps the item as it was, audit line included.
    void aFailedEditKeepsTheItem() {
        // "lots" is not a number, so the edit throws DbError before anything is kept.
        TestDatabase& t = open();
        item_master::ItemEntry e = entry(QStringLiteral("1"), QStringLiteral("CHANGED"));
        e.laborCost = QStringLiteral("lots");
        QVERIFY_THROWS_EXCEPTION(DbError, item_master::save(t.db(), e, item_master::SaveKind::Edit, kToday));
        QCOMPARE(cell(t, QStringLiteral("SELECT Item FROM tbFAMaster WHERE ItemCode = :k"), QStringLiteral("1")).toString(),
                 QStringLiteral("PATIENT MONITOR"));
        // The sample data holds no audit rows, so any row here would come from the refused edit.
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs")), 0);
    }

    // An inventory item keeps its ID unless an item already has it.
    void takingOverAnInventoryItem_data() {
        // ID "22" belongs to a sample item, so the row is saved under the next code, 61. "INV-900"
        // is free and keeps its ID.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("savedAs");
        QTest::newRow("ID in use") << "22" << "61";
        QTest::newRow("ID not used") << "INV-900" << "INV-900";
    }
    void takingOverAnInventoryItem() {
        QFETCH(QString, id);
        QFETCH(QString, savedAs);
        TestDatabase& t = open();
        const qint64 before = t.count(QStringLiteral("tbFAMaster"));
        QCOMPARE(item_master::save(t.db(), entry(id, QStringLiteral("SUCTION MACHINE")),
                                   item_master::SaveKind::FromInventory, kToday),
                 savedAs);
        // One row is added whether or not the ID was taken.
        QCOMPARE(t.count(QStringLiteral("tbFAMaster")), before + 1);
        QCOMPARE(cell(t, QStringLiteral("SELECT Item FROM tbFAMaster WHERE ItemCode = :k"), savedAs).toString(),
                 QStringLiteral("SUCTION MACHINE"));
    }

    void removingAnItemTakesItsInventoryRow() {
        TestDatabase& t = open();
        // The inventory row shares ItemID "5" with the item to remove, and it is the table's only
        // row.
        t->exec(QStringLiteral("INSERT INTO tbFAInvMaster (ItemID, itemname) VALUES ('5', 'X')"));
        item_master::remove(t.db(), QStringLiteral("5"));
        QCOMPARE(t.count(QStringLiteral("tbFAMaster"), {{QStringLiteral("ItemCode"), QStringLiteral("5")}}), 0);
        // The whole inventory table is empty afterwards, so the matching row was deleted with the
        // item.
        QCOMPARE(t.count(QStringLiteral("tbFAInvMaster")), 0);
    }

    // The account code is stored trimmed, the name as typed (never as a
    // number), blank numbers as NULL; an update without a series leaves
    // the stored one (tags drawn meanwhile) alone.
    void accountCodes() {
        TestDatabase& t = open();
        account_codes::AccountEntry a;
        // The surrounding spaces are trimmed, so the code is found as "77".
        a.code = QStringLiteral(" 77 ");
        a.name = QStringLiteral(" 7 ");
        // tagSeries holds a value here, an empty string, unlike the reset() further down, which
        // gives no series at all.
        a.tagSeries = QString();
        account_codes::insert(t.db(), a);
        QVERIFY(account_codes::exists(t.db(), QStringLiteral("77")));
        const QString row = QStringLiteral("SELECT %1 FROM tbFACategory WHERE CategoryID = :k");
        // The name " 7 " is read back as "7" and stays text.
        QCOMPARE(cell(t, row.arg(QStringLiteral("Category")), QStringLiteral("77")).toString(), QStringLiteral("7"));
        // An empty life, salvage value and tag series each leave NULL.
        for (const char* column : {"Life", "SalVal", "PropertyCount"})
            QVERIFY2(cell(t, row.arg(QLatin1String(column)), QStringLiteral("77")).isNull(), column);

        // Stands in for tags drawn after the insert.
        t->exec(QStringLiteral("UPDATE tbFACategory SET PropertyCount = 41 WHERE CategoryID = '77'"));  // tags drawn
        a.code = QStringLiteral("77");
        // "1.5" must come back as "1.5", not reformatted as "1.50".
        a.name = QStringLiteral("1.5");
        a.life = QStringLiteral("2.5");
        a.salvageValue = QStringLiteral("0.1");
        // With no series given, update must leave PropertyCount at 41.
        a.tagSeries.reset();
        account_codes::update(t.db(), a);
        QCOMPARE(cell(t, row.arg(QStringLiteral("Category")), QStringLiteral("77")).toString(), QStringLiteral("1.5"));
        QCOMPARE(cell(t, row.arg(QStringLiteral("PropertyCount")), QStringLiteral("77")).toLongLong(), 41);
        QCOMPARE(Decimal::fromDatabase(cell(t, row.arg(QStringLiteral("Life")), QStringLiteral("77")), 2).toText(),
                 QStringLiteral("2.50"));

        // A given series overwrites the drawn count: 41 becomes 50.
        a.tagSeries = QStringLiteral("50");
        account_codes::update(t.db(), a);
        QCOMPARE(cell(t, row.arg(QStringLiteral("PropertyCount")), QStringLiteral("77")).toLongLong(), 50);

        // list returns one row per category under its own column names (AccountCode, Account,
        // salval and so on), not the table's.
        const RowSet listed = account_codes::list(t.db());
        QCOMPARE(listed.size(), int(t.count(QStringLiteral("tbFACategory"))));
        for (const char* column : {"AccountCode", "Account", "Life", "DepRMode", "Active", "salval", "PropertyCount",
                                   "note", "NonDepreciable"})
            QVERIFY2(listed.hasColumn(QLatin1String(column)), column);
    }

    // An amount or tag series below zero or too large for its column is refused with the
    // same message on both backends, naming its box, and neither a new row
    // nor an edit of a stored one keeps anything; a good value is stored.
    // The account-code procedures refuse it for any caller.
    void amountsOutsideTheirColumnsStoreNothing_data() {
        // field is split into the entity and the column later; error is the expected DbError
        // message.
        QTest::addColumn<QString>("field");    // "item <column>" or "account <column>"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");    // "" when stored
        QTest::addColumn<QString>("stored");   // at two decimals
        // name is the box shown in messages. bigText is how the 17-digit input appears in the
        // message at the column's scale: four decimals for unit cost and salvage value, none for
        // the tag series.
        const struct {
            const char *field, *name, *bigText, *good, *stored;
        } fields[] = {
            {"item UnitCost", "Unit cost", "12345678901234567.0000", "1,250.50", "1250.50"},
            {"item Quantity", "Quantity", "12345678901234567.00", "3", "3.00"},
            {"item LaborCost", "Labor cost", "12345678901234567.00", "75.5", "75.50"},
            {"account Life", "Useful life", "12345678901234567.00", "9999999.99", "9999999.99"},
            {"account SalVal", "Salvage value", "12345678901234567.0000", "0.25", "0.25"},
            {"account PropertyCount", "Tag series", "12345678901234567", "42", "42.00"},
        };
        // Every field gets three rows: -5 refused as negative, 17 digits refused as out of range,
        // and a good value stored.
        for (const auto& f : fields) {
            const QString name = QString::fromLatin1(f.name);
            QTest::addRow("%s -5", f.field) << f.field << "-5" << name + QStringLiteral(" must not be negative.") << "";
            QTest::addRow("%s 17 digits", f.field)
                << f.field << "12345678901234567" << QStringLiteral("%1 %2 is out of range.").arg(name, f.bigText) << "";
            QTest::addRow("%s good", f.field) << f.field << f.good << "" << f.stored;
        }
        // These rows mark the edges: life takes 7 integer digits (9999999.99 passes, 10000000 does
        // not), salvage value is refused at 16, and the tag series stops at 999999999999999.
        QTest::newRow("life of 8 digits") << "account Life" << "10000000" << "Useful life 10000000.00 is out of range." << "";
        QTest::newRow("salvage value of 16 digits") << "account SalVal" << "9999999999999999.99"
                                                    << "Salvage value 9999999999999999.9900 is out of range." << "";
        QTest::newRow("tag series of 16 digits") << "account PropertyCount" << "1000000000000000"
                                                 << "Tag series 1000000000000000 is out of range." << "";
        QTest::newRow("largest tag series") << "account PropertyCount" << "999999999999999" << "" << "999999999999999.00";
        // Text that is not a whole number, or not a number, is quoted in the message as typed.
        QTest::newRow("tag series not whole") << "account PropertyCount" << "1.5" << "Tag series '1.5' is not a whole number."
                                              << "";
        QTest::newRow("quantity not a number") << "item Quantity" << "lots" << "Quantity 'lots' is not a number." << "";
    }
    void amountsOutsideTheirColumnsStoreNothing() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(QString, stored);
        TestDatabase& t = open();
        // For example, "item UnitCost" gives item true and column "UnitCost".
        const bool item = field.startsWith(QLatin1String("item"));
        const QString column = field.section(QLatin1Char(' '), 1);
        const QString table = item ? QStringLiteral("tbFAMaster") : QStringLiteral("tbFACategory");
        const QString key = item ? QStringLiteral("ItemCode") : QStringLiteral("CategoryID");
        // existing is the sample row that gets edited; added is the code a new row ends up with:
        // 61 drawn for "NEW", or the account code 77.
        const QString existing = item ? QStringLiteral("1") : QStringLiteral("01");
        const QString added = item ? QStringLiteral("61") : QStringLiteral("77");
        auto valueOf = [&](const QString& code) {
            return Decimal::fromDatabase(cell(t, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :k").arg(column, table, key), code), 2)
                .toText();
        };
        // Captured so a refused edit can be shown to leave the stored value untouched.
        const QString before = valueOf(existing);
        const qint64 rows = t.count(table);

        // Each typed value is tried first as an add, then as an edit of the existing row.
        for (const bool adding : {true, false}) {
            QString refusal;
            try {
                if (item) {
                    item_master::ItemEntry e = entry(adding ? QStringLiteral("NEW") : existing, QStringLiteral("INFUSION PUMP"));
                    // The column picks the AmountField, and the conditional lvalue writes the
                    // typed text into the matching member.
                    const item_master::AmountField box = column == QLatin1String("UnitCost") ? item_master::AmountField::UnitCost
                                                         : column == QLatin1String("Quantity") ? item_master::AmountField::Quantity
                                                                                               : item_master::AmountField::LaborCost;
                    (box == item_master::AmountField::UnitCost ? e.unitCost
                     : box == item_master::AmountField::Quantity ? e.quantity : e.laborCost) = typed;
                    // The refusal must name the same box. It is rethrown for the outer DbError
                    // handler, which records its message.
                    try {
                        item_master::save(t.db(), e, adding ? item_master::SaveKind::Add : item_master::SaveKind::Edit, kToday);
                    } catch (const item_master::AmountRefused& r) {
                        QCOMPARE(int(r.field), int(box));
                        throw;
                    }
                } else {
                    account_codes::AccountEntry a;
                    a.code = adding ? added : existing;
                    a.name = QStringLiteral("LEASED EQUIPMENT");
                    const account_codes::AmountField box = column == QLatin1String("Life")     ? account_codes::AmountField::Life
                                                           : column == QLatin1String("SalVal") ? account_codes::AmountField::SalvageValue
                                                                                               : account_codes::AmountField::TagSeries;
                    if (box == account_codes::AmountField::TagSeries)
                        a.tagSeries = typed;
                    else
                        (box == account_codes::AmountField::Life ? a.life : a.salvageValue) = typed;
                    try {
                        // A conditional between the two void calls, so one statement serves both
                        // add and edit.
                        adding ? account_codes::insert(t.db(), a) : account_codes::update(t.db(), a);
                    } catch (const account_codes::AmountRefused& r) {
                        QCOMPARE(int(r.field), int(box));
                        throw;
                    }
                }
            } catch (const DbError& e) {
                refusal = e.message();
            }
            QCOMPARE(refusal, error);
            // Whether the call succeeded or was refused, no transaction is left open on the
            // connection.
            QCOMPARE(t->transactionDepth(), 0);
        }
        // Success: one new row was added, and both it and the edited row hold the value at two
        // decimals.
        if (error.isEmpty()) {
            QCOMPARE(t.count(table), rows + 1);
            QCOMPARE(valueOf(added), stored);
            QCOMPARE(valueOf(existing), stored);
            return;
        }
        // Refusal: no row added, the edited row unchanged, and no audit row written.
        QCOMPARE(t.count(table), rows);
        QCOMPARE(valueOf(existing), before);
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs")), 0);
        if (!item) {
            // Called by name, as any other caller would.
            QVariantList args{added, QStringLiteral("X"), QString(), QString(), QString(), QStringLiteral("1"), QString(), QString(), QStringLiteral("0")};
            args[column == QLatin1String("Life") ? 2 : column == QLatin1String("SalVal") ? 4 : 6] = typed;
            try {
                // The procedure must raise ConversionError with the same message; returning
                // normally fails the test.
                t->call(QStringLiteral("spFA_InsertAccountCode"), args);
                QFAIL("stored");
            } catch (const ConversionError& e) {
                QCOMPARE(e.message(), error);
            }
            // The direct call inserted nothing.
            QCOMPARE(t.count(table), rows);
        }
    }

    // A category is found by its code's value: the stored "12" is edited as
    // "00012", with the link key of its account and code.
    void editingAMajorCategory() {
        TestDatabase& t = open(false);
        // Stored unpadded as "12", so only a lookup by value can find it as "00012".
        t->exec(QStringLiteral("INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account) VALUES ('12', 'OLD', '1', '01')"));
        t->exec(QStringLiteral("INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account) VALUES ('40000', 'BIG', '1', '')"));
        // Collects messages sent through the ui layer; the test ends by requiring that none were
        // shown.
        ui::UiScript ui;
        QVERIFY(MajorCodeExists(QStringLiteral("40000")));   // beyond 16 bits
        // The row is found and rekeyed to "00012", and the trailing space in the name is kept.
        // false is stored as "0", and FK joins the padded account with the code: "03" gives
        // "00003" + "00012" = "0000300012".
        QCOMPARE(major_categories::update(t.db(), QStringLiteral("00012"), QStringLiteral("NEW NAME "), false,
                                          QStringLiteral("03")),
                 QStringLiteral("00012"));
        const RowSet row = t->query(QStringLiteral("SELECT Major, Active, Account, FK FROM tbFAMajorCategory WHERE MajorCode = '00012'"));
        QCOMPARE(row.size(), 1);
        QCOMPARE(row.text(0, "Major"), QStringLiteral("NEW NAME "));
        QCOMPARE(row.text(0, "Active"), QStringLiteral("0"));
        QCOMPARE(row.text(0, "FK"), QStringLiteral("0000300012"));
        QCOMPARE(t.count(QStringLiteral("tbFAMajorCategory"), {{QStringLiteral("MajorCode"), QStringLiteral("12")}}), 0);
        QCOMPARE(auditLines(t, QStringLiteral("Saved/Edited Build Major Category : 00012-NEW NAME ")), 1);
        // A code above 16 bits is updated the same way, with an empty account.
        QCOMPARE(major_categories::update(t.db(), QStringLiteral("40000"), QStringLiteral("BIG"), true, QString()),
                 QStringLiteral("40000"));
        // A code with no stored row is refused.
        QVERIFY_THROWS_EXCEPTION(DbError, major_categories::update(t.db(), QStringLiteral("777"), QStringLiteral("X"),
                                                                   true, QString()));
        QVERIFY(ui.messages().isEmpty());
    }

    // Workstations adding at once each get a code of their own.
    void workstationsAddingAtOnce_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("items") << "items";
        QTest::newRow("units") << "units";
        QTest::newRow("major categories") << "majors";
    }
    void workstationsAddingAtOnce() {
        QFETCH(QString, what);
        TestDatabase& t = open(false);
        // PostgreSQL runs four workstations and the other backends two, each adding 25 rows.
        const int workstations = TestDatabase::backend() == Backend::PostgreSQL ? 4 : 2;
        const int adds = 25;
        QMutex mutex;
        QStringList codes, errors;
        std::vector<std::thread> threads;
        for (int w = 0; w < workstations; ++w) {
            // w is captured by value because the loop variable changes. Codes are gathered locally
            // and merged under the mutex.
            threads.emplace_back([&, w] {
                QStringList mine;
                try {
                    // Each thread opens its own connection and closes it when the thread body
                    // ends.
                    std::unique_ptr<Database> db = t.openAnother();  // a connection belongs to its thread
                    for (int i = 0; i < adds; ++i) {
                        const QString name = QStringLiteral("W%1-%2").arg(w).arg(i);
                        if (what == QLatin1String("items"))
                            mine << item_master::save(*db, entry(QStringLiteral("NEW"), name), item_master::SaveKind::Add, kToday);
                        else if (what == QLatin1String("units"))
                            mine << units::save(*db, true, QStringLiteral("NEW"), name, true);
                        else
                            mine << major_categories::add(*db, name, true, QStringLiteral("01"));
                    }
                } catch (const std::exception& e) {
                    QMutexLocker lock(&mutex);
                    errors << QStringLiteral("workstation %1: %2").arg(w).arg(QString::fromUtf8(e.what()));
                }
                // Codes drawn before an error are still merged, so the checks below count them.
                QMutexLocker lock(&mutex);
                codes << mine;
            });
        }
        // Every thread is joined before the shared lists are read.
        for (auto& th : threads) th.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        const QString table = what == QLatin1String("items") ? QStringLiteral("tbFAMaster")
                             : what == QLatin1String("units") ? QStringLiteral("tbFAUnitOfMeasure")
                                                               : QStringLiteral("tbFAMajorCategory");
        // The table started empty, so it must hold exactly workstations × adds rows, for example 4
        // × 25 = 100 on PostgreSQL.
        QCOMPARE(t.count(table), workstations * adds);
        // If the number of distinct codes equals the number of adds, no code was handed out twice.
        QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), workstations * adds);
    }
};

// The class is declared in this .cpp with Q_OBJECT, so the moc output included below is needed for
// it to link.
QTEST_MAIN(TestMasterFiles)
#include "tst_masterfiles.moc"
