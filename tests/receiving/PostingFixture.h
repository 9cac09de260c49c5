#pragma once
// Receiving reports ready to post, stored straight into the tables: an
// account code of their own, fixed-asset and spare-parts items under it, and
// lines of any type.
#include <QDateTime>
#include <algorithm>

#include "ReceivingFixture.h"
#include "core/Decimal.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReports.h"

namespace postfixture {

inline void addItems(fa::Database& db) {
    db.exec(QStringLiteral("INSERT INTO tbFACategory (CategoryID, Category, PropertyCount, Active) "
                           "VALUES ('TAC', 'TEST ACCOUNT', 0, '1')"));
    const QString sql = QStringLiteral(
        "INSERT INTO tbFAMaster (ItemCode, Item, Active, ItemType, AcctCode, OnHand, UnitCost) "
        "VALUES (:c, :n, 1, :t, 'TAC', :on, 1)");
    db.exec(sql, {{":c", "P-FA"}, {":n", "INFUSION PUMP"}, {":t", "1"}, {":on", QVariant(QMetaType::fromType<double>())}});
    db.exec(sql, {{":c", "P-FB"}, {":n", "SUCTION UNIT"}, {":t", "1"}, {":on", QVariant(QMetaType::fromType<double>())}});
    db.exec(sql, {{":c", "P-SP"}, {":n", "FILTER"}, {":t", "2"}, {":on", QVariant(QMetaType::fromType<double>())}});
}

struct Line {
    QString type = QStringLiteral("1");
    QString item = QStringLiteral("P-FA");
    int quantity = 1;
    QString poSequence;
    QString unitCost = QStringLiteral("100");
    QString propNum;
    QString backOrder = QStringLiteral("0");
    // The repair job a job-order line receives; -1: the one addRepairJob put
    // on the report's order for the line's asset, if any.
    qint64 repairSerial = -1;
};

// The order line `l` receives, where no order line has its key: a line of
// `order` (posted, stored when missing, a job order for a job-order line).
inline void addOrderLineOf(fa::Database& db, const Line& l, const QString& order) {
    const QString type = l.type == QLatin1String("3") ? QStringLiteral("2") : QStringLiteral("1");
    db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POStatus, POType) "
                           "SELECT :po, '2024-05-01 00:00:00', 'SUP1', '3', :t WHERE NOT EXISTS "
                           "(SELECT 1 FROM tbFAPOHeader WHERE PONum = :po2)"),
            {{QStringLiteral(":po"), order}, {QStringLiteral(":t"), type}, {QStringLiteral(":po2"), order}});
    db.exec(QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID, Quantity, IsFree, RRtype, POType, "
                           "PropNum, IsWithCA) SELECT :k, :po, :item, :q, 0, :rr, :t, :p, 1 WHERE NOT EXISTS "
                           "(SELECT 1 FROM tbFAPODetail WHERE POSequence = :k2)"),
            {{QStringLiteral(":k"), l.poSequence},
             {QStringLiteral(":po"), order},
             {QStringLiteral(":item"), l.item},
             {QStringLiteral(":q"), std::max(l.quantity, 1)},
             {QStringLiteral(":rr"), l.type},
             {QStringLiteral(":t"), type},
             {QStringLiteral(":p"), l.propNum},
             {QStringLiteral(":k2"), l.poSequence}});
}

// A report of `lines` (keys K<number>-1, -2 ...), dated and received on
// 05/02/2024 with a warranty, under order `order`; each line's order line
// is there (addOrderLineOf).
inline void addReport(fa::Database& db, const QString& number, const QVector<Line>& lines,
                      const QString& status = QStringLiteral("1"), const QString& order = QStringLiteral("PO-9")) {
    rcvfixture::addReport(db, {.number = number, .status = status, .supplier = "SUP1", .poNum = order});
    for (const Line& l : lines)
        if (!l.poSequence.isEmpty()) addOrderLineOf(db, l, order);
    db.exec(QStringLiteral("UPDATE tbFACAHeader SET DateReceived = '2024-05-02 00:00:00', "
                           "WarrantyBDate = '2024-05-02 00:00:00', WarrantyEDate = '2025-05-02 00:00:00', "
                           "IVNum = 'INV-7', DRNum = 'DR-7', Remarks = 'OK' WHERE CANum = :n"),
            {{":n", number}});
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        QVariant repair{QMetaType::fromType<qlonglong>()};
        if (l.repairSerial > 0) repair = l.repairSerial;
        else if (l.repairSerial < 0 && l.type == QLatin1String("3") && !l.propNum.isEmpty())
            repair = db.scalar(QStringLiteral("SELECT p.RepairSerial FROM tbFAPODetail p JOIN tbFAAssetRepair r "
                                              "ON r.Serial = p.RepairSerial WHERE p.PONum = :o AND r.PropNum = :p "
                                              "ORDER BY p.RepairSerial LIMIT 1"),
                               {{QStringLiteral(":o"), order}, {QStringLiteral(":p"), l.propNum}});
        db.exec(QStringLiteral("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, RIVSequence, ItemID, UomID, "
                               "Quantity, UnitCost, isFree, BackOrder, RRtype, isManual, Specification, propNum, PONum, "
                               "EmpID, DeptId, LaborCost, RepairSerial) VALUES (:n, :k, :po, '', :item, 'PCS', :q, :c, "
                               "'0', :bo, :t, '0', 'DETAILS ' || :item2, :prop, :order, '1001', 'D1', 0, :repair)"),
                {{":n", number},
                 {":k", QStringLiteral("K%1-%2").arg(number).arg(i + 1)},
                 {":po", l.poSequence},
                 {":item", l.item},
                 {":q", l.quantity},
                 {":c", l.unitCost.toDouble()},
                 {":bo", l.backOrder.toDouble()},
                 {":t", l.type},
                 {":item2", l.item},
                 {":prop", l.propNum},
                 {":order", order},
                 {":repair", repair}});
    }
}

// An asset under repair (`propNum`, in department D1 with officer 1001), its
// repair job sent out on `order` (a posted job order, stored when missing),
// whose line JL<serial> holds it: what a job-order line of that order brings
// back.
inline void addRepairJob(fa::Database& db, const QString& propNum, int serial,
                         const QString& order = QStringLiteral("PO-9")) {
    db.exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, Quantity, Posted, isRepair, "
                           "DeptID, EmpID) VALUES (:r, :p, 'P-FA', 1, 1, 1, 'D1', '1001')"),
            {{QStringLiteral(":r"), 800 + serial}, {QStringLiteral(":p"), propNum}});
    db.exec(QStringLiteral("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted, PO, Post_PO) "
                           "VALUES (:s, :p, '1', 1, :po, 1)"),
            {{QStringLiteral(":s"), serial}, {QStringLiteral(":p"), propNum}, {QStringLiteral(":po"), order}});
    db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POStatus, POType) "
                           "SELECT :po, '2024-05-01 00:00:00', 'SUP1', '3', '2' WHERE NOT EXISTS "
                           "(SELECT 1 FROM tbFAPOHeader WHERE PONum = :po2)"),
            {{QStringLiteral(":po"), order}, {QStringLiteral(":po2"), order}});
    db.exec(QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID, Quantity, IsFree, RRtype, POType, "
                           "PropNum, RepairSerial, IsWithCA) VALUES (:k, :po, 'P-FA', 1, 0, '3', '2', :p, :s, 0)"),
            {{QStringLiteral(":k"), QStringLiteral("JL%1").arg(serial)},
             {QStringLiteral(":po"), order},
             {QStringLiteral(":p"), propNum},
             {QStringLiteral(":s"), serial}});
}

// Rows an older version left, as the upgrade brings them: JP-1's outside
// jobs 24 and 25 on job order 000014, a line each (L24, L25), and JP-2's job
// 26 on its third line (L26); receiving report RR-000003 saved on L24 and
// RR-000004 on L25 and L26. That version's post of RR-000003 received both
// jobs of JP-1 through its one line (a receipt each, 25's through the line
// of 24) and took JP-1 off repair; RR-000004 is open, its line L25 holding
// job 25, and job 26 is still out.
inline void addAnOlderPostOfTwoJobs(fa::Database& db) {
    addItems(db);
    db.exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, Quantity, Posted, isRepair, "
                           "DeptID, EmpID) VALUES (801, 'JP-1', 'P-FA', 1, 1, 0, 'D1', '1001'), "
                           "(802, 'JP-2', 'P-FA', 1, 1, 1, 'D1', '1001')"));
    db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POStatus, POType) "
                           "VALUES ('000014', '2024-05-01 00:00:00', 'SUP1', '3', '2')"));
    const char* jobs[][2] = {{"24", "JP-1"}, {"25", "JP-1"}, {"26", "JP-2"}};
    for (const auto& [serial, asset] : jobs) {
        const bool received = QLatin1String(asset) == QLatin1String("JP-1");
        db.exec(QStringLiteral("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted, PO, Post_PO, "
                               "Post_PODate, RR, Post_RR, Post_RRDate, ReceivedBy) VALUES (:s, :p, '1', 1, '000014', "
                               "1, '2024-05-01 00:00:00', :rr, :posted, :at, :by)"),
                {{":s", QString::fromLatin1(serial).toLongLong()},
                 {":p", QString::fromLatin1(asset)},
                 {":rr", received ? QStringLiteral("RR-000003") : QString()},
                 {":posted", received ? 1 : 0},
                 {":at", received ? QStringLiteral("2024-05-02 00:00:00") : QString()},
                 {":by", received ? QVariant(QStringLiteral("RR-000003")) : QVariant(QMetaType::fromType<QString>())}});
        db.exec(QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID, Quantity, IsFree, RRtype, POType, "
                               "PropNum, RepairSerial, IsWithCA) "
                               "VALUES (:k, '000014', 'P-FA', 1, 0, '3', '2', :p, :s, 1)"),
                {{":k", QStringLiteral("L") + QString::fromLatin1(serial)},
                 {":p", QString::fromLatin1(asset)},
                 {":s", QString::fromLatin1(serial).toLongLong()}});
    }
    addReport(db, "RR-000003", {{.type = "3", .poSequence = "L24", .propNum = "JP-1", .repairSerial = 24}}, "3",
              "000014");
    addReport(db, "RR-000004",
              {{.type = "3", .poSequence = "L25", .propNum = "JP-1", .repairSerial = 25},
               {.type = "3", .poSequence = "L26", .propNum = "JP-2", .repairSerial = 26}},
              "1", "000014");
    for (const char* table : {"tbFACAHeader", "tbFACADetail"})
        db.exec(QStringLiteral("UPDATE %1 SET CAClass = '2' WHERE CANum IN ('RR-000003', 'RR-000004')")
                    .arg(QLatin1String(table)));
    db.exec(QStringLiteral("INSERT INTO tbFARepairJobReceipt (CANum, PropNum, Serial, TookOffRepair, AfterTransfer, "
                           "AfterRepair, LineSerial) VALUES ('RR-000003', 'JP-1', 24, 1, 0, 26, NULL), "
                           "('RR-000003', 'JP-1', 25, 1, 0, 26, 24)"));
}

// A report of `lines` under `order` as the entry window hands it to the
// save: a new one where `number` is empty, else that report edited (its lines
// become `lines`, each under a new key). Job-order lines make a job-order
// report.
inline fa::receiving::ReportEntry reportEntry(const QString& number, const QVector<Line>& lines,
                                              const QString& order = QStringLiteral("PO-9")) {
    fa::receiving::ReportEntry e;
    e.isNew = number.isEmpty();
    e.number = number;
    e.poNum = order;
    if (!lines.isEmpty() && lines.first().type == QLatin1String("3")) e.transType = fa::receiving::JobOrder;
    e.caDate = e.ivDate = e.drDate = e.warrantyBDate = e.dateReceived = QDate(2024, 5, 2);
    e.warrantyEDate = QDate(2025, 5, 2);
    e.totalCost = e.netCost = e.vat = e.vatPerc = e.discPerc = QStringLiteral("0");
    e.deliveryStatusId = QStringLiteral("1");
    e.userId = QStringLiteral("E200");
    e.lineManual = QStringLiteral("0");
    for (const Line& l : lines) {
        fa::receiving::ReportLine r;
        r.poSequence = l.poSequence;
        r.itemCode = l.item;
        r.itemDescription = QStringLiteral("ITEM ") + l.item;
        r.uomId = QStringLiteral("PCS");
        r.qtyOrdered = r.qtyReceived = QString::number(l.quantity);
        r.unitCost = l.unitCost;
        r.laborCost = r.isFree = QStringLiteral("0");
        r.rrType = l.type;
        r.propertyNumber = l.propNum;
        r.requisitioner = QStringLiteral("1001");
        r.department = QStringLiteral("D1");
        e.lines << r;
    }
    return e;
}

// The report `number` as an entry window that opens it now loads it.
inline QStringList loaded(fa::Database& db, const QString& number) {
    return fa::receiving::asLoaded(fa::receiving::loadForEdit(db, number));
}

// Another workstation's edit of an open report under order PO-9, loaded as
// it stands.
inline fa::receiving::SaveOutcome edit(fa::Database& db, const QString& number, const QVector<Line>& lines) {
    fa::receiving::ReportEntry e = reportEntry(number, lines);
    e.loaded = loaded(db, number);
    return fa::receiving::saveReceivingReport(db, e);
}

// The item's on-hand quantity as a whole number.
inline QString onHand(fa::Database& db, const QString& item) {
    return fa::Decimal::fromDatabase(db.scalar(QStringLiteral("SELECT OnHand FROM tbFAMaster WHERE ItemCode = :i"),
                                               {{QStringLiteral(":i"), item}}),
                                     0)
        .toText();
}

inline fa::receiving::PostContext context() {
    return {QStringLiteral("E100"), QDateTime(QDate(2024, 5, 2), QTime(9, 30)), QDate(2024, 5, 2)};
}

// Posts on `db`; the failed units' own messages in `failures` ("" for none).
inline fa::receiving::PostOutcome post(fa::Database& db, const QString& number, QStringList* failures = nullptr) {
    return fa::receiving::postReport(db, number, context(), [failures](const QString& own) {
        if (failures) *failures << own;
    });
}

inline QString status(fa::Database& db, const QString& number) {
    return db.scalar(QStringLiteral("SELECT CAStatus FROM tbFACAHeader WHERE CANum = :n AND RTNum IS NULL"),
                     {{":n", number}})
        .toString();
}

inline qint64 units(fa::Database& db, const QString& number) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager WHERE CANum = :n AND TransType IS NULL"),
                     {{":n", number}})
        .toLongLong();
}

}  // namespace postfixture
