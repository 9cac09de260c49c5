/*
 * Tests the list's search procedure, spFA_Load_AssetManagerList, against the fixture register, and
 * tests the paging functions assetListRows and assetListCount together with AssetListModel.
 * initTestCase prepares one database for the whole class. The cases only read from it, except the
 * long-list case, which adds rows inside a rolled-back transaction. listed calls the procedure and
 * keeps only the PropertyNumber column, so each expected list checks both which rows come back and
 * their order. args builds the procedure's positional argument list: empty strings, with chosen
 * 1-based positions filled in.
 */
#include <QTest>

#include "RegisterFixture.h"
#include "database/procedures/AssetList.h"
#include "register/AssetListModel.h"

using namespace fa;
using namespace register_fixture;

// The Fixed Asset List's search procedure over a small register: each filter
// alone, the orders, the limits, the conditions, the warranty listing and the
// shorter calls; and the pages the list reads, which must join up to the
// whole result in every order.
class TestAssetList : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

    // Returns property numbers in the order the procedure gives them, so a comparison fails on a
    // wrong order as well as on a wrong row.
    QStringList listed(const QVariantList& args) {
        return column(m_db->db().call(QStringLiteral("spFA_Load_AssetManagerList"), args),
                      QStringLiteral("PropertyNumber"));
    }

    // Twelve arguments: the positions of the list's call, the rest empty.
    static QVariantList args(std::initializer_list<std::pair<int, QString>> given, int count = 11) {
        // Starts from `count` empty strings (11 unless given) and writes each value at its 1-based
        // position. For example, args({{9, "0"}}) gives eleven strings with "0" at index 8.
        // Positions must not exceed `count`, which is why the warranty row passes 12.
        QVariantList out;
        for (int i = 0; i < count; ++i) out << QString();
        for (const auto& [position, value] : given) out[position - 1] = value;
        return out;
    }

private slots:
    // The database is created and filled once, and every case below shares it.
    void initTestCase() {
        REQUIRE_TEST_BACKEND();
        m_db = std::make_unique<TestDatabase>();
        prepare(*m_db);
    }
    // Releases the database first, then clears the run-time state that prepare pointed at it.
    void cleanupTestCase() {
        m_db.reset();
        resetRuntime();
    }

    void filters_data() {
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QStringList>("expected");
        // The eight rows every unfiltered search must give, in record order; P-007 (Posted NULL)
        // and R-008 are absent.
        const QStringList all = {QStringLiteral("P-001"), QStringLiteral("P-002"), QStringLiteral("P-003"),
                                 QStringLiteral("P-004"), QStringLiteral("P-005"), QStringLiteral("P-006"),
                                 QStringLiteral("P-O'BRIEN"), QStringLiteral("P-010")};
        // Turns "P-002 P-006" into a two-entry list; an empty string gives an empty list.
        const auto p = [](const char* list) { return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts); };
        QTest::newRow("no filter: acknowledged rows only") << args({}) << all;
        // A call with no arguments at all must behave like eleven empty ones.
        QTest::newRow("no argument at all") << QVariantList{} << all;
        QTest::newRow("item name, any case") << args({{1, QStringLiteral("bEd")}}) << p("P-002 P-006");
        // "-00" is matched anywhere in the property number, giving P-001 to P-006. It misses
        // P-O'BRIEN, and it misses P-010, which holds "-01".
        QTest::newRow("property number, anywhere") << args({{1, QStringLiteral("-00")}})
                                                    << p("P-001 P-002 P-003 P-004 P-005 P-006");
        QTest::newRow("apostrophe searched as typed") << args({{1, QStringLiteral("o'brien")}}) << p("P-O'BRIEN");
        QTest::newRow("injection finds nothing") << args({{1, QStringLiteral("x' OR '1'='1")}}) << QStringList();
        // Position 1 does not search serials, so X%1 cannot match; a wildcard "%" would have
        // listed every row.
        QTest::newRow("a percent sign is no wildcard") << args({{1, QStringLiteral("%")}}) << QStringList();
        QTest::newRow("account code") << args({{2, QStringLiteral("A2")}}) << p("P-002 P-004 P-006 P-010");
        QTest::newRow("major category") << args({{3, QStringLiteral("M2")}}) << p("P-002 P-004 P-O'BRIEN P-010");
        QTest::newRow("department") << args({{4, QStringLiteral("1")}}) << p("P-001 P-003");
        QTest::newRow("employee") << args({{5, QStringLiteral("1002")}}) << p("P-002 P-005");
        // The cut-off includes the whole of kToday: P-001 (14:30 today) counts, while P-005 (00:00
        // tomorrow) and P-002 (2030) do not.
        QTest::newRow("fully depreciated: up to the end of today")
            << args({{6, QStringLiteral("1")}}) << p("P-001");
        // "0" lists every other acknowledged row, including those whose DateFullDepre is NULL.
        QTest::newRow("current assets") << args({{6, QStringLiteral("0")}})
                                        << p("P-002 P-003 P-004 P-005 P-006 P-O'BRIEN P-010");
        // Keeps FAStat "0": P-003 ("1") and P-006 ("2") drop out.
        QTest::newRow("condition 0: the first status (Active)")
            << args({{9, QStringLiteral("0")}}) << p("P-001 P-002 P-004 P-005 P-O'BRIEN P-010");
        QTest::newRow("condition 1: Inactive") << args({{9, QStringLiteral("1")}}) << p("P-003");
        QTest::newRow("condition 2: Disposed") << args({{9, QStringLiteral("2")}}) << p("P-006");
        QTest::newRow("condition naming no status") << args({{9, QStringLiteral("9")}}) << QStringList();
        QTest::newRow("section") << args({{10, QStringLiteral("2")}}) << p("P-003");
        QTest::newRow("serial, anywhere, any case") << args({{11, QStringLiteral("sn-")}})
                                                     << p("P-001 P-002 P-003 P-004 P-O'BRIEN");
        // "N_" matches only SN_6. If the underscore were a wildcard, "N-" in every SN- serial
        // would match as well.
        QTest::newRow("serial: underscore as typed") << args({{11, QStringLiteral("N_")}}) << p("P-006");
        QTest::newRow("serial: percent as typed") << args({{11, QStringLiteral("X%")}}) << p("P-005");
        // Of the warranty ends stored, 2024-01-01 (P-002) and 2024-06-30 (P-003) are kept, while
        // 2023-12-31 (P-004) and 2024-07-01 (P-005) are left out, so both ends of the period
        // count. P-007 and R-008 also fall in the period but are not listed.
        QTest::newRow("warranty listing, 12 arguments, both ends of the period kept")
            << args({{12, QStringLiteral("4")}}, 12) << p("P-002 P-003");
        // Department 1 gives P-001 (AMBU BAG) and P-003 (CENTRIFUGE); P-007 is unacknowledged.
        // Sorting by name keeps that order.
        QTest::newRow("7 arguments, sorted by name") << args({{4, QStringLiteral("1")}, {7, QStringLiteral("2")}}, 7)
                                                     << p("P-001 P-003");
        // Costs are compared as numbers: 10, 50, 75.25, 100, 100, 300, 999.99, 2500.50. Text order
        // would put "100.00" before "50.00". The two rows at 100 come by record, 1 before 9.
        QTest::newRow("unit cost ascending") << args({{7, QStringLiteral("0")}, {8, QStringLiteral("1")}})
                                             << p("P-005 P-003 P-010 P-001 P-O'BRIEN P-006 P-004 P-002");
        // Descending also reverses the tie, so P-O'BRIEN (record 9) comes before P-001 (record 1).
        QTest::newRow("unit cost descending, ties by record descending")
            << args({{7, QStringLiteral("0")}, {8, QStringLiteral("2")}})
            << p("P-002 P-004 P-006 P-O'BRIEN P-001 P-010 P-003 P-005");
        // Ascending by DateAcquired, down to the time of day: P-010 at 23:59:59 on the 14th comes
        // before P-004 at 09:00 on the 15th.
        QTest::newRow("date acquired") << args({{7, QStringLiteral("1")}})
                                       << p("P-O'BRIEN P-005 P-001 P-002 P-003 P-006 P-010 P-004");
        // AMBU BAG (records 1, 9), BED (2, 6), CENTRIFUGE (3, 10), DEFIBRILLATOR (4), ECG MACHINE
        // (5): within each name, the lower record comes first.
        QTest::newRow("asset name, ties by record")
            << args({{7, QStringLiteral("2")}})
            << p("P-001 P-O'BRIEN P-002 P-006 P-003 P-010 P-004 P-005");
    }
    void filters() {
        QFETCH(QVariantList, arguments);
        QFETCH(QStringList, expected);
        QCOMPARE(listed(arguments), expected);
    }

    // Statement-like text in two positions must leave the register's row count as it was.
    void injectedTextChangesNothing() {
        const qint64 before = m_db->count(QStringLiteral("tbFAAssetManager"));
        listed(args({{1, QStringLiteral("x'; DELETE FROM tbFAAssetManager; --")}, {2, QStringLiteral("x' OR '1'='1")}}));
        QCOMPARE(m_db->count(QStringLiteral("tbFAAssetManager")), before);
    }

    // One call by property number checks that the joined names and derived columns appear under
    // the names the list reads. "depreciated" is "1" because P-001 is fully depreciated on kToday.
    void resultColumns() {
        const RowSet rows = m_db->db().call(QStringLiteral("spFA_Load_AssetManagerList"),
                                            args({{1, QStringLiteral("P-001")}}));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.text(0, QStringLiteral("ItemName")), QStringLiteral("AMBU BAG"));
        QCOMPARE(rows.text(0, QStringLiteral("department")), QStringLiteral("ADMINISTRATION"));
        QCOMPARE(rows.text(0, QStringLiteral("SectionName")), QStringLiteral("HUMAN RESOURCES"));
        QCOMPARE(rows.text(0, QStringLiteral("FAStatus")), QStringLiteral("Active"));
        QCOMPARE(rows.text(0, QStringLiteral("depreciated")), QStringLiteral("1"));
        QCOMPARE(rows.text(0, QStringLiteral("RecordNumber")), QStringLiteral("1"));
        QVERIFY(rows.text(0, QStringLiteral("Employee")).startsWith(QStringLiteral("Alvarez")));
    }

    // The list read to its end as the user scrolls: the first screen, then
    // pages that reach past the rows counted, read without a limit. Every
    // row comes once, in the list's order, a row stored after the search
    // with them. Items of equal names span the pages. The last row read,
    // given another item and brought up to date, shows it in its place, and
    // the pages go on after where it stood.
    void theListReadToItsEndHasEveryRowOnce() {
        Transaction tx(m_db->db());   // rolled back: the other cases keep the small register
        const QString insert = QStringLiteral(
            "INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, Posted) VALUES (:r, :p, :i, 1)");
        // Every third record gets I-2 (BED) and the rest get I-4 (DEFIBRILLATOR), so long runs of
        // equal names cross page boundaries.
        const auto add = [&](int record) {
            m_db->db().exec(insert, {{QStringLiteral(":r"), record},
                                     {QStringLiteral(":p"), QStringLiteral("Q-%1").arg(record)},
                                     {QStringLiteral(":i"), record % 3 == 0 ? QStringLiteral("I-2") : QStringLiteral("I-4")}});
        };
        // Adds 250 rows (records 1000 to 1249) to the eight listed ones.
        for (int record = 1000; record < 1250; ++record) add(record);
        AssetListFilter filter;
        filter.sortBy = QStringLiteral("2");   // asset name
        AssetListModel model;
        // A search reads only the first page; the rest come through fetchMore.
        model.search(m_db->db(), filter, kToday);
        QCOMPARE(model.rowCount(), int(AssetListModel::kFirstPage));
        // Stored after the search, so the later pages must still pick it up.
        add(1250);
        // The expected whole list: no cursor and a limit of 0 read every row in one go. It is
        // taken before the update below, so it holds the changed row where it stood.
        const QStringList whole = column(assetListRows(m_db->db(), filter, assetListOrder(filter), {}, 0, kToday),
                                         QStringLiteral("PropertyNumber"));
        // The last row of the first page is the one the pages continue after, so changing it tests
        // that paging keeps its old position.
        const int lastRead = model.rowCount() - 1;
        QCOMPARE(model.text(lastRead, 3), QStringLiteral("DEFIBRILLATOR"));
        m_db->db().exec(QStringLiteral("UPDATE tbFAAssetManager SET ItemID = 'I-2' WHERE RecordNumber = :r"),
                        {{QStringLiteral(":r"), model.recordNumber(lastRead)}});
        // Only that record is read again; its row keeps its index and shows the new item.
        model.refreshRecords({model.recordNumber(lastRead)});
        QCOMPARE(model.text(lastRead, 3), QStringLiteral("BED"));
        while (model.canFetchMore()) model.fetchMore();
        // 8 fixture rows + 250 + the one added after the search = 259.
        QCOMPARE(whole.size(), 259);
        QStringList listed;
        for (int r = 0; r < model.rowCount(); ++r) listed << model.index(r, 1).data().toString();
        QCOMPARE(listed, whole);
    }

    // Pages of two rows, each after the last row's key and record number,
    // give the whole result in every order; the count is the result's size.
    void pagesJoinUp_data() {
        // `column` -1 means the order comes from the filter's sortBy and sortType; otherwise it is
        // a header column, where 23 holds NULL warranty ends.
        QTest::addColumn<QString>("sortBy");
        QTest::addColumn<QString>("sortType");
        QTest::addColumn<int>("column");
        QTest::newRow("record number") << "" << "" << -1;
        QTest::newRow("unit cost desc") << "0" << "2" << -1;
        QTest::newRow("date acquired") << "1" << "1" << -1;
        QTest::newRow("asset name desc") << "2" << "2" << -1;
        QTest::newRow("header: item name") << "" << "" << 3;
        QTest::newRow("header: warranty end, with blanks") << "" << "" << 23;
    }
    void pagesJoinUp() {
        QFETCH(QString, sortBy);
        QFETCH(QString, sortType);
        QFETCH(int, column);
        AssetListFilter filter;
        filter.sortBy = sortBy;
        filter.sortType = sortType;
        // The descending flag only reaches header-column orders; a filter order gives the same
        // order on both passes.
        for (bool descending : {false, true}) {
            const AssetListOrder order = column < 0 ? assetListOrder(filter) : assetListColumnOrder(column, descending);
            const RowSet whole = assetListRows(m_db->db(), filter, order, {}, 0, kToday);
            QStringList paged;
            AssetListCursor after;
            // The guard caps the loop at 20 pages of two, more than the eight rows need, so a
            // cursor that never advances ends the loop instead of hanging it.
            for (int guard = 0; guard < 20; ++guard) {
                const RowSet page = assetListRows(m_db->db(), filter, order, after, 2, kToday);
                paged += register_fixture::column(page, QStringLiteral("PropertyNumber"));
                // A page shorter than the limit is the last one.
                if (page.size() < 2) break;
                // The cursor carries the last row's SortKey and RecordNumber, so rows sharing a
                // key continue by record number instead of being skipped or repeated.
                after = {page.value(page.size() - 1, QStringLiteral("SortKey")),
                         page.value(page.size() - 1, QStringLiteral("RecordNumber")).toLongLong(), true};
            }
            QCOMPARE(paged, register_fixture::column(whole, QStringLiteral("PropertyNumber")));
            // The count must match the unpaged result in every order.
            QCOMPARE(assetListCount(m_db->db(), filter, kToday), qint64(whole.size()));
        }
    }

    // Details are looked up by the exact property number. A prefix ("P-0"), the returned asset
    // R-008 and injected text all find nothing.
    void assetDetails() {
        const RowSet found =
            m_db->db().call(QStringLiteral("spFA_Load_AssetDetails"), {QStringLiteral("P-O'BRIEN")});
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.text(0, QStringLiteral("item")), QStringLiteral("AMBU BAG"));
        QCOMPARE(found.text(0, QStringLiteral("PDept")), QStringLiteral("LABORATORY"));
        for (const QString& missing : {QStringLiteral("P-0"), QStringLiteral("R-008"), QStringLiteral("x' OR '1'='1")})
            QVERIFY2(m_db->db().call(QStringLiteral("spFA_Load_AssetDetails"), {missing}).isEmpty(),
                     qPrintable(missing));
    }
};

QTEST_GUILESS_MAIN(TestAssetList)
#include "tst_assetlist.moc"
