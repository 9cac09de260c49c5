// Bringing up the job orders of older versions. Migration 0019, which pairs
// the job-order lines stored before lines held their jobs with those jobs,
// was rewritten to number each set once and join to it (it numbered every job
// and line of the database again for each line it set, which took minutes on
// PostgreSQL). It has run on some databases already, so the rewritten file
// must leave every row as the file first shipped did: both run here on the
// same rows, stored as the versions before stored them, in the schema they
// had. And a database opened at an older version keeps the job imported into
// each job-order line through the migrations that pair lines as a set.
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include "CreatedDatabase.h"
#include "TestDatabase.h"
#include "platform/db/Migrations.h"

using namespace fa;

namespace {

// 0019_job_order_lines_hold_their_jobs.sql as it first shipped.
const char* const kShipped0019 = R"sql(-- A job-order line holds the one repair job imported into it (its Serial in
-- tbFAAssetRepair), and a receiving line of a job order the job it receives:
-- the order's post links exactly its lines' jobs, and a line's receipt
-- receives its own job and no other. Empty on purchase-order lines and on
-- job-order lines typed in without a job.
ALTER TABLE tbFAPODetail ADD COLUMN RepairSerial BIGINT;
ALTER TABLE tbFACADetail ADD COLUMN RepairSerial BIGINT;

-- Lines stored before: each line of a job order gets, oldest line first, the
-- oldest of the jobs of its asset that the order holds (linked by its post,
-- received on it or given back from it). A line left without one is paired
-- at the order's next post.
UPDATE tbFAPODetail SET RepairSerial = (
    SELECT j.Serial
    FROM (SELECT c.PONum, c.PropNum, c.Serial,
                 ROW_NUMBER() OVER (PARTITION BY c.PONum, c.PropNum ORDER BY c.Serial) AS n
          FROM (SELECT r.PO AS PONum, r.PropNum, r.Serial FROM tbFAAssetRepair r
                WHERE COALESCE(r.PO, '') <> '' AND COALESCE(r.PropNum, '') <> ''
                UNION
                SELECT g.PONum, g.PropNum, g.Serial FROM tbFAJobGivenBack g) c) j
    JOIN (SELECT l.POSequence, l.PONum, l.PropNum,
                 ROW_NUMBER() OVER (PARTITION BY l.PONum, l.PropNum
                                    ORDER BY LENGTH(l.POSequence), l.POSequence) AS n
          FROM tbFAPODetail l
          WHERE l.IsFree = 0 AND COALESCE(l.PropNum, '') <> ''
              AND l.PONum IN (SELECT o.PONum FROM tbFAPOHeader o WHERE o.POType = '2')) k
        ON k.PONum = j.PONum AND k.PropNum = j.PropNum AND k.n = j.n
    WHERE k.POSequence = tbFAPODetail.POSequence)
WHERE IsFree = 0 AND COALESCE(PropNum, '') <> ''
    AND PONum IN (SELECT o.PONum FROM tbFAPOHeader o WHERE o.POType = '2');

-- A receiving line of a job order's line receives that line's job.
UPDATE tbFACADetail SET RepairSerial = (
    SELECT p.RepairSerial FROM tbFAPODetail p WHERE p.POSequence = tbFACADetail.POSequence)
WHERE RRtype = '3' AND COALESCE(POSequence, '') <> '' AND COALESCE(RTNum, '') = '';

-- A line of a job order entered by hand on the report: the jobs the report's
-- save linked, oldest first, to its lines in the order they were stored.
UPDATE tbFACADetail SET RepairSerial = (
    SELECT j.Serial
    FROM (SELECT r.RR, r.Serial, ROW_NUMBER() OVER (PARTITION BY r.RR ORDER BY r.Serial) AS n
          FROM tbFAAssetRepair r WHERE COALESCE(r.RR, '') <> '') j
    JOIN (SELECT l.CADetailID, l.CANum,
                 ROW_NUMBER() OVER (PARTITION BY l.CANum ORDER BY LENGTH(l.CASequence), l.CASequence, l.CADetailID) AS n
          FROM tbFACADetail l
          WHERE l.RRtype = '3' AND COALESCE(l.POSequence, '') = '' AND COALESCE(l.RTNum, '') = '') k
        ON k.CANum = j.RR AND k.n = j.n
    WHERE k.CADetailID = tbFACADetail.CADetailID)
WHERE RRtype = '3' AND COALESCE(POSequence, '') = '' AND COALESCE(RTNum, '') = '';

-- What a receiving post did, now per report, asset and job (Serial 0: the
-- line held no job; its post may still have ended an open in-house repair).
-- The receipts kept before: one row for each job the report received of the
-- asset, or one of no job where it received none.
CREATE TABLE tbFARepairJobReceipt (
    CANum          TEXT NOT NULL,
    PropNum        TEXT NOT NULL,
    Serial         BIGINT NOT NULL,
    TookOffRepair  SMALLINT NOT NULL,
    AfterTransfer  BIGINT NOT NULL,
    AfterRepair    BIGINT NOT NULL,
    PRIMARY KEY (CANum, PropNum, Serial)
);
INSERT INTO tbFARepairJobReceipt (CANum, PropNum, Serial, TookOffRepair, AfterTransfer, AfterRepair)
SELECT t.CANum, t.PropNum, COALESCE(r.Serial, 0), t.TookOffRepair, t.AfterTransfer, t.AfterRepair
FROM tbFARepairReceipt t
LEFT JOIN tbFAAssetRepair r ON r.ReceivedBy = t.CANum AND r.PropNum = t.PropNum;
DROP TABLE tbFARepairReceipt;
)sql";

const QVariant kNull{QMetaType::fromType<QString>()};

// Rows as the versions before 0019 stored them, in their schema.
struct StoredBefore {
    Database& db;

    void order(const QString& number, const QVariant& type, const QString& status) {
        db.exec("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POType, POStatus) "
                "VALUES (:n, '2024-05-01 00:00:00', 'SUP1', :t, :s)",
                {{":n", number}, {":t", type}, {":s", status}});
    }
    void orderLine(const QString& key, const QString& order, const QVariant& asset, int isFree = 0,
                   const QString& type = "3") {
        db.exec("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID, UomID, Quantity, UnitCost, IsFree, RRtype, "
                "POType, PropNum, RequisitionerID, DepartmentID, IsWithCA) "
                "VALUES (:k, :o, 'P-FA', 'PCS', 1, 500, :f, :t, :pt, :p, '1001', 'D1', 0)",
                {{":k", key}, {":o", order}, {":f", isFree}, {":t", type}, {":pt", type == "3" ? "2" : "1"},
                 {":p", asset}});
    }
    // An outside repair job: the order its post linked it to, the report that
    // holds it and the one whose post received it.
    void job(qint64 serial, const QVariant& asset, const QVariant& order, const QVariant& report = kNull,
             const QVariant& receivedBy = kNull) {
        const bool held = !report.isNull() && !report.toString().isEmpty();
        db.exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, DeptFrom, EmpFrom, DeptTo, RepairType, Posted, "
                "Transdate, PO, Post_PO, RR, Post_RR, Post_RRDate, ReceivedBy) VALUES (:s, :p, 'D1', '1001', "
                "'SUP1', '1', 1, '2024-04-01 00:00:00', :o, :po, :r, :rr, :rd, :by)",
                {{":s", serial}, {":p", asset}, {":o", order},
                 {":po", order.isNull() || order.toString().isEmpty() ? 0 : 1}, {":r", report},
                 {":rr", held ? 1 : 0}, {":rd", held ? QVariant("2024-05-02 00:00:00") : kNull}, {":by", receivedBy}});
    }
    void givenBack(const QString& order, const QString& asset, qint64 serial, const QString& report) {
        db.exec("INSERT INTO tbFAJobGivenBack (PONum, PropNum, Serial, CANum) VALUES (:o, :p, :s, :r)",
                {{":o", order}, {":p", asset}, {":s", serial}, {":r", report}});
    }
    // A receiving report, or (with `returnNumber`) a purchase return of one.
    void report(const QString& number, const QString& order, const QString& manual,
                const QVariant& returnNumber = kNull) {
        db.exec("INSERT INTO tbFACAHeader (CANum, CADate, PONum, SupplierID, DateReceived, CAStatus, CAClass, "
                "isManual, RTNum, transType) VALUES (:n, '2024-05-02 00:00:00', :o, 'SUP1', '2024-05-02 00:00:00', "
                "'3', '2', :m, :rt, :tt)",
                {{":n", number}, {":o", order}, {":m", manual}, {":rt", returnNumber},
                 {":tt", returnNumber.isNull() ? kNull : QVariant("RET")}});
    }
    void receivingLine(const QString& report, const QVariant& key, const QVariant& orderLine, const QString& type,
                       const QVariant& asset, const QVariant& returnNumber = kNull) {
        db.exec("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, ItemID, UomID, Quantity, UnitCost, isFree, "
                "RRtype, isManual, propNum, EmpID, DeptId, RTNum) VALUES (:n, :k, :po, 'P-FA', 'PCS', 1, 500, '0', "
                ":t, '0', :p, '1001', 'D1', :rt)",
                {{":n", report}, {":k", key}, {":po", orderLine}, {":t", type}, {":p", asset},
                 {":rt", returnNumber}});
    }
    // What a receiving post kept of the asset of a job-order line.
    void receipt(const QString& report, const QString& asset, int tookOff, qint64 afterTransfer, qint64 afterRepair) {
        db.exec("INSERT INTO tbFARepairReceipt (CANum, PropNum, TookOffRepair, AfterTransfer, AfterRepair) "
                "VALUES (:r, :p, :off, :t, :a)",
                {{":r", report}, {":p", asset}, {":off", tookOff}, {":t", afterTransfer}, {":a", afterRepair}});
    }
};

// Runs the statements of the migration first shipped, as the schema update
// runs a file's.
void migrateAsShipped(Database& db) {
    for (const QString& statement : Migrations::statements(QString::fromUtf8(kShipped0019),
                                                           db.backend() == Backend::PostgreSQL))
        db.exec(statement);
}

// Every row of `table` in key order, with its columns' names first; NULL
// told from empty.
QStringList rowsOf(Database& db, const QString& table, const QString& key) {
    const RowSet rows = db.query("SELECT * FROM " + table + " ORDER BY " + key);
    QStringList out{rows.columns().join(' ')};
    for (int r = 0; r < rows.size(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.columnCount(); ++c)
            cells << (rows.value(r, c).isNull() ? QStringLiteral("NULL") : "'" + rows.text(r, c) + "'");
        out << cells.join(' ');
    }
    return out;
}

bool tableExists(Database& db, const QString& table) {
    const QString sql = db.backend() == Backend::PostgreSQL
                            ? "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'fixedasset' "
                              "AND LOWER(table_name) = LOWER(:t)"
                            : "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND LOWER(name) = LOWER(:t)";
    return db.scalar(sql, {{":t", table}}).toInt() > 0;
}

// What 0019 writes: the jobs of the order lines and the receiving lines, the
// receipts per report, asset and job, and the receipts per report and asset
// gone.
QStringList written(Database& db) {
    QStringList out = rowsOf(db, "tbFAPODetail", "POSequence");
    out << rowsOf(db, "tbFACADetail", "CADetailID");
    out << rowsOf(db, "tbFARepairJobReceipt", "CANum, PropNum, Serial");
    out << QStringLiteral("tbFARepairReceipt %1").arg(tableExists(db, "tbFARepairReceipt") ? "kept" : "dropped");
    return out;
}

}  // namespace

class TestJobUpgrade : public QObject {
    Q_OBJECT

    // Every shape the pairing meets, as the versions before stored it.
    static void storeShapes(StoredBefore& s) {
        // JO-A holds three lines of JP-1 (keys of two lengths, one free line
        // beside them), one of JP-2, lines of no asset and one of an asset
        // with no job on the order. JP-1's jobs: 9 given back from it, 11
        // linked and also given back (counted once), 12 and 15 linked; JP-2's
        // 13 and 14 linked; a job of no asset and one of an empty asset, and
        // a job given back under an asset with no line.
        s.order("JO-A", "2", "3");
        s.orderLine("JO-A-1", "JO-A", "JP-1");
        s.orderLine("JO-A-2", "JO-A", "JP-1");
        s.orderLine("JO-A-10", "JO-A", "JP-1");
        s.orderLine("JO-A-3", "JO-A", "JP-1", 1);
        s.orderLine("JO-A-9", "JO-A", "JP-2");
        s.orderLine("JO-A-4", "JO-A", "");
        s.orderLine("JO-A-5", "JO-A", kNull);
        s.orderLine("JO-A-11", "JO-A", "JP-3");
        s.job(9, "JP-1", "");
        s.givenBack("JO-A", "JP-1", 9, "RR-X");
        s.job(11, "JP-1", "JO-A", "RR-A", "RR-A");
        s.givenBack("JO-A", "JP-1", 11, "RR-Y");
        s.job(12, "JP-1", "JO-A", "RR-M", "RR-M");
        s.job(15, "JP-1", "JO-A");
        s.job(13, "JP-2", "JO-A", "RR-A", "RR-A");
        s.job(14, "JP-2", "JO-A", "RR-A", "RR-A");
        s.job(10, kNull, "JO-A");
        s.job(19, "", "JO-A");
        s.job(21, "JP-2", kNull);
        s.givenBack("JO-A", "JP-9", 21, "RR-Z");
        s.job(22, "JP-3", kNull);
        // A cancelled order's line, an order of no type, a purchase order
        // with a job linked to it.
        s.order("JO-B", "2", "2");
        s.orderLine("JO-B-1", "JO-B", "JP-1");
        s.job(16, "JP-1", "JO-B");
        s.order("JO-N", kNull, "3");
        s.orderLine("JO-N-1", "JO-N", "JP-1");
        s.job(17, "JP-1", "JO-N");
        s.order("PO-P", "1", "3");
        s.orderLine("PO-P-1", "PO-P", kNull, 0, "1");
        s.orderLine("PO-P-2", "PO-P", "JP-5", 0, "1");
        s.job(18, "JP-5", "PO-P");
        // A job given back from JO-C and linked since to JO-D: both lines of
        // its asset get it.
        s.order("JO-C", "2", "1");
        s.orderLine("JO-C-1", "JO-C", "JP-4");
        s.order("JO-D", "2", "3");
        s.orderLine("JO-D-1", "JO-D", "JP-4");
        s.job(20, "JP-4", "JO-D");
        s.givenBack("JO-C", "JP-4", 20, "RR-Z");

        // Receiving lines of JO-A's lines (one of a line with no job, one of
        // no such line, one of a purchase-order line), and a return of one.
        s.report("RR-A", "JO-A", "0");
        s.receivingLine("RR-A", "2024001", "JO-A-1", "3", "JP-1");
        s.receivingLine("RR-A", "2024002", "JO-A-10", "3", "JP-1");
        s.receivingLine("RR-A", "2024003", "JO-A-11", "3", "JP-3");
        s.receivingLine("RR-A", "2024004", "JO-X-99", "3", "JP-1");
        s.receivingLine("RR-A", "2024005", "PO-P-1", "1", kNull);
        s.receivingLine("RR-A", "2024006", "JO-A-9", "3", "JP-2");
        s.report("RR-A", "JO-A", "0", "RT-1");
        s.receivingLine("RR-A", kNull, "JO-A-2", "3", "JP-1", "RT-1");
        // A report of an order line and of a line entered without one: the
        // latter gets the report's job.
        s.report("RR-M", "JO-A", "0");
        s.receivingLine("RR-M", "2024010", "JO-A-2", "3", "JP-1");
        s.receivingLine("RR-M", "2024011", "", "3", kNull);
        // Job orders entered by hand: the jobs each report's save linked to
        // its lines, oldest first, lines in the order stored (by the length
        // of their keys, then the keys, then as written): more lines than
        // jobs, more jobs than lines, lines of no key; a return line, a line
        // of another type and jobs of no report or an empty one beside them.
        s.report("RR-H", "JO-TYPED", "1");
        s.receivingLine("RR-H", "2024100", kNull, "3", kNull);
        s.receivingLine("RR-H", "202499", kNull, "3", kNull);
        s.receivingLine("RR-H", "2024101", "", "3", kNull);
        s.receivingLine("RR-H", "2024102", kNull, "1", kNull);
        s.receivingLine("RR-H", kNull, kNull, "3", kNull, "RT-2");
        s.job(31, "JP-7", "JO-TYPED", "RR-H");
        s.job(30, "JP-6", "JO-TYPED", "RR-H");
        s.report("RR-H2", "JO-TYPED2", "1");
        s.receivingLine("RR-H2", "2024200", "", "3", kNull);
        s.job(32, "JP-8", "JO-TYPED2", "RR-H2");
        s.job(33, "JP-9", "JO-TYPED2", "RR-H2");
        s.report("RR-H3", "JO-TYPED3", "1");
        s.receivingLine("RR-H3", kNull, kNull, "3", kNull);
        s.receivingLine("RR-H3", kNull, "", "3", kNull);
        s.job(35, "JP-6", "JO-TYPED3", "RR-H3");
        s.job(34, "JP-7", "JO-TYPED3", "RR-H3");
        s.job(36, "JP-7", "JO-TYPED3", "");

        // Receipts: of one job, of two jobs of one asset, of none.
        s.receipt("RR-A", "JP-1", 1, 0, 15);
        s.receipt("RR-A", "JP-2", 0, 3, 14);
        s.receipt("RR-M", "JP-1", 1, 0, 12);
        s.receipt("RR-Z", "JP-5", 1, 0, 0);
        s.receipt("RR-H", "JP-6", 1, 2, 30);
    }

    // Orders, lines, jobs, reports and receipts drawn at random (from a
    // fixed seed) among a few assets, so that they meet in every way.
    static void storeDrawn(StoredBefore& s) {
        QRandomGenerator draw(20190019);
        const auto chance = [&draw](int percent) { return int(draw.bounded(100)) < percent; };
        const auto asset = [&]() -> QVariant {
            if (chance(8)) return kNull;
            if (chance(8)) return QString();
            return QStringLiteral("GA-%1").arg(draw.bounded(1, 5));
        };
        const int orders = 8, reports = 8;
        QStringList lineKeys;
        for (int o = 1; o <= orders; ++o) {
            const QString order = QStringLiteral("GO-%1").arg(o);
            const QVariant types[] = {"2", "2", "2", "1", kNull};
            const QVariant type = types[draw.bounded(5)];
            s.order(order, type, QString::number(draw.bounded(1, 4)));
            QSet<int> taken;
            for (int l = 0, count = draw.bounded(1, 10); l < count; ++l) {
                int n = draw.bounded(1, 16);
                while (taken.contains(n)) n = draw.bounded(1, 16);
                taken.insert(n);
                const QString key = order + '-' + QString::number(n);
                s.orderLine(key, order, asset(), chance(15) ? 1 : 0, type.toString() == "1" ? "1" : "3");
                lineKeys << key;
            }
        }
        const auto anOrder = [&]() -> QVariant {
            if (chance(10)) return kNull;
            if (chance(10)) return QString();
            if (chance(5)) return QStringLiteral("GO-99");
            return QStringLiteral("GO-%1").arg(draw.bounded(1, orders + 1));
        };
        const auto aReport = [&]() { return QStringLiteral("GR-%1").arg(draw.bounded(1, reports + 1)); };
        for (qint64 serial = 100; serial < 200; ++serial) {
            const QVariant report = chance(40) ? QVariant(aReport()) : chance(20) ? QVariant(QString()) : kNull;
            s.job(serial, asset(), anOrder(), report, chance(50) ? report : kNull);
        }
        QSet<QString> given;
        for (int g = 0; g < 25; ++g) {
            const QString order = chance(10) ? QStringLiteral("GO-98") : QStringLiteral("GO-%1").arg(draw.bounded(1, orders + 1));
            const QString of = QStringLiteral("GA-%1").arg(draw.bounded(1, 5));
            const qint64 serial = chance(10) ? 300 + g : draw.bounded(100, 200);
            if (given.contains(order + of + QString::number(serial))) continue;
            given.insert(order + of + QString::number(serial));
            s.givenBack(order, of, serial, aReport());
        }
        QSet<QString> keys;
        for (int r = 1; r <= reports; ++r) {
            const QString report = QStringLiteral("GR-%1").arg(r);
            s.report(report, QStringLiteral("GO-%1").arg(draw.bounded(1, orders + 1)), chance(50) ? "1" : "0");
            const QString returnNumber = QStringLiteral("GT-%1").arg(r);
            bool returned = false;
            for (int l = 0, count = draw.bounded(1, 8); l < count; ++l) {
                QVariant key = kNull;
                if (!chance(12)) {
                    QString k;
                    do k = QStringLiteral("G%1").arg(draw.bounded(1, 100000));
                    while (keys.contains(k));
                    keys.insert(k);
                    key = k;
                }
                QVariant orderLine = kNull;
                if (chance(40)) orderLine = lineKeys[draw.bounded(int(lineKeys.size()))];
                else if (chance(40)) orderLine = QString();
                else if (chance(20)) orderLine = QStringLiteral("GO-77-1");
                const bool isReturn = chance(15);
                returned = returned || isReturn;
                s.receivingLine(report, key, orderLine, chance(80) ? "3" : "1", asset(),
                                isReturn ? QVariant(returnNumber) : kNull);
            }
            if (returned) s.report(report, QStringLiteral("GO-1"), "0", returnNumber);
        }
        QSet<QString> receipts;
        for (int c = 0; c < 15; ++c) {
            const QString report = chance(10) ? QStringLiteral("GR-9") : aReport();
            const QString of = QStringLiteral("GA-%1").arg(draw.bounded(1, 5));
            if (receipts.contains(report + of)) continue;
            receipts.insert(report + of);
            s.receipt(report, of, draw.bounded(2), draw.bounded(3), draw.bounded(100, 200));
        }
    }

private slots:
    void init() { REQUIRE_TEST_BACKEND(); }

    // The rows stored before 0019, brought up once by the file as it first
    // shipped and once by the file as it stands (each undone after): every
    // order line, receiving line and receipt reads the same.
    void theRewrittenPairingLeavesWhatTheFirstOneDid() {
        CreatedDatabase created(false, false);
        ConnectionSettings settings = created.settings();
        settings.schemaVersion = 18;
        Database& db = created.db();
        db.open(settings);
        QCOMPARE(db.schemaVersion(), 18);
        StoredBefore stored{db};
        storeShapes(stored);
        storeDrawn(stored);

        QStringList shipped, rewritten;
        {
            Transaction undone(db);
            migrateAsShipped(db);
            shipped = written(db);
        }
        QVERIFY(tableExists(db, "tbFARepairReceipt"));
        {
            Transaction undone(db);
            Migrations::runFile(db, ":/schema/0019_job_order_lines_hold_their_jobs.sql");
            rewritten = written(db);
        }
        QCOMPARE(rewritten, shipped);

        // What the shapes mean, as the first file paired them.
        const auto jobs = [&](const QString& sql) {
            Transaction undone(db);
            migrateAsShipped(db);
            QStringList out;
            const RowSet rows = db.query(sql);
            for (int r = 0; r < rows.size(); ++r)
                out << rows.text(r, 0) + ' ' + (rows.value(r, 1).isNull() ? QStringLiteral("-") : rows.text(r, 1));
            return out;
        };
        QCOMPARE(jobs("SELECT POSequence, RepairSerial FROM tbFAPODetail WHERE POSequence NOT LIKE 'G%' "
                      "ORDER BY LENGTH(POSequence), POSequence"),
                 (QStringList{"JO-A-1 9", "JO-A-2 11", "JO-A-3 -", "JO-A-4 -", "JO-A-5 -", "JO-A-9 13", "JO-B-1 16",
                              "JO-C-1 20", "JO-D-1 20", "JO-N-1 -", "PO-P-1 -", "PO-P-2 -", "JO-A-10 12",
                              "JO-A-11 -"}));
        QCOMPARE(jobs("SELECT CANum || ' ' || COALESCE(CASequence, '-') || ' ' || COALESCE(RTNum, '-'), RepairSerial "
                      "FROM tbFACADetail WHERE CANum NOT LIKE 'G%' ORDER BY CADetailID"),
                 (QStringList{"RR-A 2024001 - 9", "RR-A 2024002 - 12", "RR-A 2024003 - -", "RR-A 2024004 - -",
                              "RR-A 2024005 - -", "RR-A 2024006 - 13", "RR-A - RT-1 -", "RR-M 2024010 - 11",
                              "RR-M 2024011 - 12", "RR-H 2024100 - 31", "RR-H 202499 - 30", "RR-H 2024101 - -",
                              "RR-H 2024102 - -", "RR-H - RT-2 -", "RR-H2 2024200 - 32", "RR-H3 - - 34",
                              "RR-H3 - - 35"}));
        QCOMPARE(jobs("SELECT CANum || ' ' || PropNum, Serial FROM tbFARepairJobReceipt WHERE CANum NOT LIKE 'G%' "
                      "ORDER BY CANum, PropNum, Serial"),
                 (QStringList{"RR-A JP-1 11", "RR-A JP-2 13", "RR-A JP-2 14", "RR-H JP-6 0", "RR-M JP-1 12",
                              "RR-Z JP-5 0"}));
        // The drawn rows pair too, not only their empty cases.
        const auto paired = [&](const QString& sql) {
            Transaction undone(db);
            migrateAsShipped(db);
            return db.scalar(sql).toInt();
        };
        QVERIFY(paired("SELECT COUNT(*) FROM tbFAPODetail WHERE POSequence LIKE 'G%' AND RepairSerial IS NOT NULL") >= 5);
        QVERIFY(paired("SELECT COUNT(*) FROM tbFACADetail WHERE CANum LIKE 'G%' AND RepairSerial IS NOT NULL") >= 5);
        QVERIFY(paired("SELECT COUNT(*) FROM tbFARepairJobReceipt WHERE CANum LIKE 'G%' AND Serial <> 0") >= 3);
    }

    // A database kept by a version since lines held their jobs (here at
    // 0021): two outside repairs of JP-1 for one reason, imported into JO-1
    // the newer first (each line's text ends with the reason, its labour is
    // the vendor's price for that repair), JO-1 posted. Opened by this
    // program, which brings it up, each line holds the repair imported into
    // it still, and no receipt is left that no report made.
    void openingAnOlderDatabaseKeepsTheRepairImportedIntoEachLine() {
        CreatedDatabase created(false, false);
        ConnectionSettings older = created.settings();
        older.schemaVersion = 21;
        Database& db = created.db();
        db.open(older);
        QCOMPARE(db.schemaVersion(), 21);
        db.exec("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POType, POStatus) "
                "VALUES ('JO-1', '2024-05-01 00:00:00', 'SUP1', '2', '3')");
        for (const qint64 serial : {19, 20})
            db.exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, DeptFrom, EmpFrom, DeptTo, RepairType, Posted, "
                    "Transdate, Reason, PO, Post_PO, Post_PODate) VALUES (:s, 'JP-1', 'D1', '1001', 'SUP1', '1', 1, "
                    "'2024-04-01 00:00:00', 'Not working', 'JO-1', 1, '2024-05-01 00:00:00')",
                    {{":s", serial}});
        const struct {
            const char* key;
            qint64 serial;
            int labour;
        } lines[] = {{"2024001", 20, 1100}, {"2024002", 19, 1200}};
        for (const auto& l : lines)
            db.exec("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID, UomID, Quantity, UnitCost, LaborCost, IsFree, "
                    "RRtype, POType, PropNum, RequisitionerID, DepartmentID, IsWithCA, Specification, RepairSerial) "
                    "VALUES (:k, 'JO-1', 'P-FA', 'PCS', 1, 0, :labour, 0, '3', '2', 'JP-1', '1001', 'D1', 0, "
                    "'PUMP SET' || :eol || 'REPAIR : Not working', :s)",
                    {{":k", QString::fromLatin1(l.key)}, {":labour", l.labour}, {":eol", QStringLiteral("\r\n")},
                     {":s", l.serial}});
        db.close();

        db.open(created.settings());
        QCOMPARE(db.schemaVersion(), Migrations::newestVersion());
        QStringList held;
        const RowSet rows = db.query("SELECT POSequence, RepairSerial FROM tbFAPODetail ORDER BY POSequence");
        for (int r = 0; r < rows.size(); ++r) held << rows.text(r, 0) + ' ' + rows.text(r, 1);
        QCOMPARE(held, (QStringList{"2024001 20", "2024002 19"}));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tbFARepairJobReceipt").toInt(), 0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tbFAAssetRepair WHERE PO = 'JO-1' AND Post_PO = 1").toInt(), 2);
        // The planner statistics the upgrade made on the way are gone: the
        // database holds what a new one holds.
        if (db.backend() == Backend::PostgreSQL)
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM pg_statistic_ext WHERE stxname LIKE 'st\\_tbfaassetrepair%'").toInt(),
                     0);
    }
};

QTEST_GUILESS_MAIN(TestJobUpgrade)
#include "tst_jobupgrade.moc"
