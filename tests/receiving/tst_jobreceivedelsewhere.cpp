// A second receiving report an older version left holding a job-order line
// whose repair the first report's post received (through its own line): it
// can no longer be posted or saved as it stands, only lose that line or be
// cancelled. Its post and its save say so, naming the report that received
// the repair, and write nothing; the first report stays as it is.
#include <QTest>

#include "PostingFixture.h"
#include "TableRows.h"
#include "TestDatabase.h"
#include "database/procedures/OrderReceipts.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReports.h"

using namespace fa;
using namespace fa::receiving;
using postfixture::Line;

namespace {

const QString kReceivedElsewhere = QStringLiteral(
    "Repair 25 of job order 000014 was received on receiving report RR-000003. Take its line off this report, or "
    "cancel this report.");

QStringList rows(Database& db, const QString& sql) { return tableRows(db, sql); }

// Everything a post or save could write: the repair ledger and its receipts,
// the order lines' marks, the reports and their lines, the repair marks, the
// register's units, the counters and the audit trail.
QStringList ledgers(Database& db) {
    return rows(db, "SELECT Serial, COALESCE(PO, '-'), COALESCE(Post_PO, 0), COALESCE(NULLIF(RR, ''), '-'), "
                    "COALESCE(Post_RR, 0), COALESCE(ReceivedBy, '-') FROM tbFAAssetRepair ORDER BY Serial") +
           rows(db, "SELECT CANum, PropNum, Serial, TookOffRepair, COALESCE(CAST(LineSerial AS TEXT), '-') "
                    "FROM tbFARepairJobReceipt ORDER BY CANum, Serial") +
           rows(db, "SELECT POSequence, IsWithCA FROM tbFAPODetail ORDER BY POSequence") +
           rows(db, "SELECT CANum, CAStatus, COALESCE(Remarks, '') FROM tbFACAHeader ORDER BY CANum") +
           rows(db, "SELECT CANum, CASequence, POSequence, COALESCE(CAST(RepairSerial AS TEXT), '-') "
                    "FROM tbFACADetail ORDER BY CANum, CASequence") +
           rows(db, "SELECT PropNum, isRepair, COALESCE(CANum, '-') FROM tbFAAssetManager ORDER BY RecordNumber") +
           rows(db, "SELECT CASequence FROM tbFALastSequence") +
           rows(db, "SELECT COUNT(*) FROM tbFaUserLogs");
}

// The report as its entry window loads it, with the lines `keys` kept.
ReportEntry asLoaded(Database& db, const QString& number, const QStringList& keys) {
    QVector<Line> lines;
    for (const QString& key : keys)
        lines << Line{.type = "3", .poSequence = key, .propNum = key == "L26" ? "JP-2" : "JP-1"};
    ReportEntry e = postfixture::reportEntry(number, lines, "000014");
    e.remarks = QStringLiteral("CHECKED");
    e.loaded = postfixture::loaded(db, number);
    return e;
}

}  // namespace

class TestJobReceivedElsewhere : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }

    // The second report's post and its save as loaded are refused with the
    // text and write nothing. Then it goes on either way: the line taken off
    // (the rest saves, and posts), or the report cancelled; the first
    // report's receipt of the repair stays, and so does the order line's
    // received mark.
    void theSecondReportLosesTheLineOrIsCancelled_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("its line taken off") << "edit";
        QTest::newRow("cancelled") << "cancel";
    }
    void theSecondReportLosesTheLineOrIsCancelled() {
        QFETCH(QString, way);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addAnOlderPostOfTwoJobs(t.db());
        const QStringList before = ledgers(t.db());

        const PostOutcome post = postfixture::post(t.db(), "RR-000004");
        QCOMPARE(post.kind, PostOutcome::JobRefused);
        QCOMPARE(post.error, kReceivedElsewhere);
        QCOMPARE(post.stored, 0);
        QCOMPARE(ledgers(t.db()), before);

        const SaveOutcome resaved = saveReceivingReport(t.db(), asLoaded(t.db(), "RR-000004", {"L25", "L26"}));
        QCOMPARE(resaved.kind, SaveOutcome::JobRefused);
        QCOMPARE(resaved.error, kReceivedElsewhere + QStringLiteral(" Nothing was saved."));
        QCOMPARE(ledgers(t.db()), before);
        QCOMPARE(t->transactionDepth(), 0);

        const QStringList firstReceipts{"RR-000003 JP-1 24 1 -", "RR-000003 JP-1 25 1 24"};
        const QString receipts("SELECT CANum, PropNum, Serial, TookOffRepair, COALESCE(CAST(LineSerial AS TEXT), '-') "
                               "FROM tbFARepairJobReceipt WHERE CANum = 'RR-000003' ORDER BY Serial");
        if (way == "edit") {
            const SaveOutcome saved = saveReceivingReport(t.db(), asLoaded(t.db(), "RR-000004", {"L26"}));
            QCOMPARE(saved.kind, SaveOutcome::Saved);
            QCOMPARE(t.count("tbFACADetail", {{"CANum", "RR-000004"}}), 1);
            QCOMPARE(postfixture::post(t.db(), "RR-000004").kind, PostOutcome::Complete);
            QCOMPARE(rows(t.db(), "SELECT Serial, RR, ReceivedBy FROM tbFAAssetRepair ORDER BY Serial"),
                     (QStringList{"24 RR-000003 RR-000003", "25 RR-000003 RR-000003", "26 RR-000004 RR-000004"}));
            QCOMPARE(rows(t.db(), "SELECT PropNum, isRepair FROM tbFAAssetManager ORDER BY PropNum"),
                     (QStringList{"JP-1 0", "JP-2 0"}));
        } else {
            QCOMPARE(cancelReport(t.db(), "RR-000004").kind, StatusOutcome::Done);
            QCOMPARE(rows(t.db(), "SELECT Serial, COALESCE(NULLIF(RR, ''), '-'), COALESCE(ReceivedBy, '-') "
                                  "FROM tbFAAssetRepair ORDER BY Serial"),
                     (QStringList{"24 RR-000003 RR-000003", "25 RR-000003 RR-000003", "26 - -"}));
            // Job 26's line is offered again; the received ones stay received.
            QCOMPARE(rows(t.db(), "SELECT POSequence, IsWithCA FROM tbFAPODetail ORDER BY POSequence"),
                     (QStringList{"L24 1", "L25 1", "L26 0"}));
        }
        QCOMPARE(rows(t.db(), receipts), firstReceipts);
        QCOMPARE(t.count("tbFARepairJobReceipt", {{"CANum", "RR-000004"}, {"Serial", 25}}), 0);
    }

    // The first report, whose own line received both repairs, is told
    // nothing: saved again as loaded, or posted again, it changes nothing of
    // the repair ledger or its receipts.
    void theFirstReportStaysAsItIs() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addAnOlderPostOfTwoJobs(t.db());
        QCOMPARE(order_receipts::receivedOnAnotherReport(t.db(), "RR-000003"), QString());
        const QString repairs("SELECT Serial, COALESCE(NULLIF(RR, ''), '-'), COALESCE(ReceivedBy, '-') "
                              "FROM tbFAAssetRepair ORDER BY Serial");
        const QString receipts("SELECT CANum, Serial, COALESCE(CAST(LineSerial AS TEXT), '-') "
                               "FROM tbFARepairJobReceipt ORDER BY CANum, Serial");
        const QStringList ledger = rows(t.db(), repairs) + rows(t.db(), receipts);
        QCOMPARE(saveReceivingReport(t.db(), asLoaded(t.db(), "RR-000003", {"L24"})).kind, SaveOutcome::Saved);
        QCOMPARE(rows(t.db(), repairs) + rows(t.db(), receipts), ledger);
        QCOMPARE(postfixture::post(t.db(), "RR-000003").kind, PostOutcome::Complete);
        QCOMPARE(rows(t.db(), repairs) + rows(t.db(), receipts), ledger);
        QCOMPARE(t->scalar("SELECT isRepair FROM tbFAAssetManager WHERE PropNum = 'JP-1'").toInt(), 0);
    }
};

QTEST_MAIN(TestJobReceivedElsewhere)
#include "tst_jobreceivedelsewhere.moc"
