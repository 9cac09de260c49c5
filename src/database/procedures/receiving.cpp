// Receiving report procedures. Purchase returns keep their rows in the same
// header and line tables (RTNum set, transType 'RET'); no receiving
// procedure ever lists them.
#include "core/Decimal.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {

const QString kReportsOnly = QStringLiteral("COALESCE(h.RTNum, '') = '' AND COALESCE(h.transType, '') <> 'RET'");

}  // namespace

// spFA_LoadCAHeader(mode, date from, date to, supplier id): the receiving
// report list, one row per report. Mode '1' gives the open reports (the
// other arguments are not read); '3' the posted and '2' the cancelled
// reports whose CADate lies in the range ("mm/dd/yyyy", the last day
// included; an empty date leaves that side open), of the supplier when one is
// given. Rows by report number.
RowSet spFA_LoadCAHeader(Database& db, const Args& a) {
    const QString mode = a.text(0).trimmed();
    if (mode != QLatin1String("1") && mode != QLatin1String("2") && mode != QLatin1String("3"))
        throw DbError(QStringLiteral("spFA_LoadCAHeader: there is no list of mode '%1'.").arg(mode));

    QString where = kReportsOnly + QStringLiteral(" AND h.CAStatus = :status");
    Params params{{QStringLiteral(":status"), mode}};
    if (mode != QLatin1String("1")) {
        const QDate from = datetext::parseDate(a.text(1).trimmed());
        const QDate to = datetext::parseDate(a.text(2).trimmed());
        if (from.isValid()) {
            where += QStringLiteral(" AND h.CADate >= :from");
            params.append({QStringLiteral(":from"), datetext::toStored(from)});
        }
        if (to.isValid()) {
            where += QStringLiteral(" AND h.CADate < :next");
            params.append({QStringLiteral(":next"), datetext::nextDayStored(to)});
        }
        const QString supplier = a.text(3).trimmed();
        if (!supplier.isEmpty()) {
            where += QStringLiteral(" AND h.SupplierID = :supplier");
            params.append({QStringLiteral(":supplier"), supplier});
        }
    }
    return db.query(
        QStringLiteral("SELECT h.CANum, h.CADate, h.IVDate, h.DRNum, h.DRDate, h.PONum, p.PODate, "
                       "h.TotalCost AS totalCost, h.Discount, h.NetCost, h.DeliveryStatusID, s.Delivery, h.Remarks, "
                       "h.WarrantyBDate, h.WarrantyEDate, h.DateReceived, h.SupplierID AS supplierID, "
                       "v.SupplierName AS supplierName, h.CAStatus, h.CAClass "
                       "FROM tbFACAHeader h "
                       "LEFT JOIN tbFAPOHeader p ON p.PONum = h.PONum "
                       "LEFT JOIN tbFADeliveryStatus s ON s.DeliveryID = h.DeliveryStatusID "
                       "LEFT JOIN vw_supplier v ON v.SupplierID = h.SupplierID "
                       "WHERE ") +
            where + QStringLiteral(" ORDER BY h.CANum"),
        params);
}
REGISTER_PROCEDURE(spFA_LoadCAHeader);

}  // namespace fa

namespace fa {

namespace {

QVariant amount(Database& db, const Args& a, int i, int scale) {
    return Decimal::fromDatabase(a.at(i), scale).toVariantForBinding(db.backend());
}

// A date argument ("mm/dd/yyyy" or stored text) as stored text; an empty or
// unreadable one is stored as NULL.
QVariant storedDate(const Args& a, int i) {
    const QDate d = datetext::parseDate(a.text(i).trimmed());
    return d.isValid() ? QVariant(datetext::toStored(d)) : QVariant(QMetaType(QMetaType::QString));
}

void requireCount(const Args& a, const char* procedure, int count) {
    if (a.size() != count)
        throw DbError(QStringLiteral("Procedure %1 expects %2 arguments, %3 given.")
                          .arg(QString::fromLatin1(procedure))
                          .arg(count)
                          .arg(a.size()));
}

constexpr int kHeaderValues = 27;

// The 27 header values in their order: CANum, CADate, IVNum, IVDate, DRNum,
// DRDate, PONum, TotalCost, Discount, NetCost, UserID, InspectedBy,
// DeliveryStatusID, Remarks, WarrantyBDate, WarrantyEDate, DateReceived,
// PreparedBy, isManual, SupplierID, VAT, VATPerc, DiscPerc, ERFNum,
// FixedDiscount, PRNum, CAClass.
Params headerParams(Database& db, const Args& a) {
    return {{QStringLiteral(":num"), a.text(0).trimmed()},
            {QStringLiteral(":cadate"), storedDate(a, 1)},
            {QStringLiteral(":iv"), a.text(2)},
            {QStringLiteral(":ivdate"), storedDate(a, 3)},
            {QStringLiteral(":dr"), a.text(4)},
            {QStringLiteral(":drdate"), storedDate(a, 5)},
            {QStringLiteral(":po"), a.text(6)},
            {QStringLiteral(":total"), amount(db, a, 7, 2)},
            {QStringLiteral(":discount"), amount(db, a, 8, 2)},
            {QStringLiteral(":net"), amount(db, a, 9, 2)},
            {QStringLiteral(":user"), a.text(10)},
            {QStringLiteral(":inspected"), a.text(11)},
            {QStringLiteral(":status"), a.integer(12)},
            {QStringLiteral(":remarks"), a.text(13)},
            {QStringLiteral(":wb"), storedDate(a, 14)},
            {QStringLiteral(":we"), storedDate(a, 15)},
            {QStringLiteral(":received"), storedDate(a, 16)},
            {QStringLiteral(":prepared"), a.text(17)},
            {QStringLiteral(":manual"), a.text(18)},
            {QStringLiteral(":supplier"), a.text(19)},
            {QStringLiteral(":vat"), amount(db, a, 20, 2)},
            {QStringLiteral(":vatperc"), amount(db, a, 21, 2)},
            {QStringLiteral(":discperc"), amount(db, a, 22, 2)},
            {QStringLiteral(":erf"), a.text(23)},
            {QStringLiteral(":fixed"), amount(db, a, 24, 4)},
            {QStringLiteral(":pr"), a.text(25)},
            {QStringLiteral(":class"), a.text(26)}};
}

}  // namespace

// spFA_SaveCAHeader(27 header values): a new receiving report, open ('1'),
// stamped with the server's time. A number already issued is refused by its
// key.
RowSet spFA_SaveCAHeader(Database& db, const Args& a) {
    requireCount(a, "spFA_SaveCAHeader", kHeaderValues);
    Params p = headerParams(db, a);
    p.append({QStringLiteral(":at"), db.serverNow()});
    db.exec(QStringLiteral(
                "INSERT INTO tbFACAHeader (CANum, CADate, IVNum, IVDate, DRNum, DRDate, PONum, TotalCost, Discount, "
                "NetCost, UserID, InspectedBy, DeliveryStatusID, Remarks, WarrantyBDate, WarrantyEDate, DateReceived, "
                "PreparedBy, isManual, SupplierID, VAT, VATPerc, DiscPerc, ERFNum, FixedDiscount, PRNum, CAClass, "
                "CAStatus, TransDate) "
                "VALUES (:num, :cadate, :iv, :ivdate, :dr, :drdate, :po, :total, :discount, :net, :user, :inspected, "
                ":status, :remarks, :wb, :we, :received, :prepared, :manual, :supplier, :vat, :vatperc, :discperc, "
                ":erf, :fixed, :pr, :class, '1', :at)"),
            p);
    return {};
}
REGISTER_PROCEDURE(spFA_SaveCAHeader);

// spFA_EditCAHeader(27 header values): rewrites the values of an open
// report; its status and storing time stay. A report posted or cancelled
// meanwhile, or one that does not exist, is an error: nothing changes.
RowSet spFA_EditCAHeader(Database& db, const Args& a) {
    requireCount(a, "spFA_EditCAHeader", kHeaderValues);
    const qint64 changed = db.exec(
        QStringLiteral("UPDATE tbFACAHeader SET CADate = :cadate, IVNum = :iv, IVDate = :ivdate, DRNum = :dr, "
                       "DRDate = :drdate, PONum = :po, TotalCost = :total, Discount = :discount, NetCost = :net, "
                       "UserID = :user, InspectedBy = :inspected, DeliveryStatusID = :status, Remarks = :remarks, "
                       "WarrantyBDate = :wb, WarrantyEDate = :we, DateReceived = :received, PreparedBy = :prepared, "
                       "isManual = :manual, SupplierID = :supplier, VAT = :vat, VATPerc = :vatperc, "
                       "DiscPerc = :discperc, ERFNum = :erf, FixedDiscount = :fixed, PRNum = :pr, CAClass = :class "
                       "WHERE CANum = :num AND CAStatus = '1' AND COALESCE(RTNum, '') = '' "
                       "AND COALESCE(transType, '') <> 'RET'"),
        headerParams(db, a));
    if (changed > 0) return {};
    const QVariant status = db.scalar(
        QStringLiteral("SELECT CAStatus FROM tbFACAHeader h WHERE h.CANum = :num AND ") + kReportsOnly,
        {{QStringLiteral(":num"), a.text(0).trimmed()}});
    if (status.isNull()) throw DbError(QStringLiteral("Receiving report %1 does not exist.").arg(a.text(0).trimmed()));
    if (status.toString().trimmed() == QLatin1String("2"))
        throw DbError(QStringLiteral("Once CA is cancelled, you can no longer process it."));
    throw DbError(QStringLiteral("You can no longer edit this CA because it was already posted."));
}
REGISTER_PROCEDURE(spFA_EditCAHeader);

// spFA_SaveCADetail(21 values): one receiving line: CANum, CASequence,
// POSequence, RIVSequence, ItemID, UomID, Quantity, UnitCost, isFree,
// BackOrder, IsBackorder, RRtype, isManual, Specification, propNum, PONum,
// EmpID, DeptId, CAClass, ItemDescription, LaborCost.
RowSet spFA_SaveCADetail(Database& db, const Args& a) {
    requireCount(a, "spFA_SaveCADetail", 21);
    db.exec(QStringLiteral(
                "INSERT INTO tbFACADetail (CANum, CASequence, POSequence, RIVSequence, ItemID, UomID, Quantity, "
                "UnitCost, isFree, BackOrder, IsBackorder, RRtype, isManual, Specification, propNum, PONum, EmpID, "
                "DeptId, CAClass, ItemDescription, LaborCost) "
                "VALUES (:num, :key, :po, :riv, :item, :uom, :qty, :cost, :free, :bo, :isbo, :rrtype, :manual, "
                ":spec, :prop, :ponum, :emp, :dept, :class, :descr, :labor)"),
            {{QStringLiteral(":num"), a.text(0).trimmed()},
             {QStringLiteral(":key"), a.text(1)},
             {QStringLiteral(":po"), a.text(2)},
             {QStringLiteral(":riv"), a.text(3)},
             {QStringLiteral(":item"), a.text(4)},
             {QStringLiteral(":uom"), a.text(5)},
             {QStringLiteral(":qty"), amount(db, a, 6, 2)},
             {QStringLiteral(":cost"), amount(db, a, 7, 4)},
             {QStringLiteral(":free"), a.text(8)},
             {QStringLiteral(":bo"), amount(db, a, 9, 2)},
             {QStringLiteral(":isbo"), a.text(10)},
             {QStringLiteral(":rrtype"), a.text(11)},
             {QStringLiteral(":manual"), a.text(12)},
             {QStringLiteral(":spec"), a.text(13)},
             {QStringLiteral(":prop"), a.text(14)},
             {QStringLiteral(":ponum"), a.text(15)},
             {QStringLiteral(":emp"), a.text(16)},
             {QStringLiteral(":dept"), a.text(17)},
             {QStringLiteral(":class"), a.text(18)},
             {QStringLiteral(":descr"), a.text(19)},
             {QStringLiteral(":labor"), amount(db, a, 20, 2)}});
    return {};
}
REGISTER_PROCEDURE(spFA_SaveCADetail);

// spFA_SaveIVNum(CANum, DRNum, IVNum): one invoice number of a report.
RowSet spFA_SaveIVNum(Database& db, const Args& a) {
    requireCount(a, "spFA_SaveIVNum", 3);
    db.exec(QStringLiteral("INSERT INTO tbFAIVNum (CANum, DRNum, IVNum) VALUES (:n, :dr, :iv)"),
            {{QStringLiteral(":n"), a.text(0).trimmed()},
             {QStringLiteral(":dr"), a.text(1)},
             {QStringLiteral(":iv"), a.text(2)}});
    return {};
}
REGISTER_PROCEDURE(spFA_SaveIVNum);

// spFA_LoadBOList(mode, 5 request filters, PO date, PO month, PO number):
// the back orders: every line of a posted purchase order whose whole ordered
// quantity is more than what receiving reports that are not cancelled took
// of it, with the rest as BackOrder. Mode '0' lists them all, '6' those of
// orders dated on the day of position 7, '7' of the month of position 8 and
// '8' of the order of position 9 ("mm/dd/yyyy" dates). The request filters
// (positions 2 to 6) are not offered by the picker and not read. Rows by
// order number and line key.
RowSet spFA_LoadBOList(Database& db, const Args& a) {
    const QString mode = a.text(0).trimmed();
    QString where;
    Params params;
    if (mode == QLatin1String("6") || mode == QLatin1String("7")) {
        const QDate day = datetext::parseDate(a.text(mode == QLatin1String("6") ? 6 : 7).trimmed());
        if (!day.isValid()) return {};
        const QDate from = mode == QLatin1String("6") ? day : QDate(day.year(), day.month(), 1);
        const QDate next = mode == QLatin1String("6") ? day.addDays(1) : from.addMonths(1);
        where = QStringLiteral(" AND H.PODate >= :from AND H.PODate < :next");
        params = {{QStringLiteral(":from"), datetext::toStored(from)}, {QStringLiteral(":next"), datetext::toStored(next)}};
    } else if (mode == QLatin1String("8")) {
        where = QStringLiteral(" AND D.PONum = :po");
        params = {{QStringLiteral(":po"), a.text(8).trimmed()}};
    } else if (mode != QLatin1String("0")) {
        throw DbError(QStringLiteral("spFA_LoadBOList: there is no list of mode '%1'.").arg(mode));
    }
    const QString received = QStringLiteral(
        "(SELECT COALESCE(SUM(c.Quantity), 0) FROM tbFACADetail c JOIN tbFACAHeader ch ON ch.CANum = c.CANum "
        "AND COALESCE(ch.RTNum, '') = '' AND COALESCE(ch.transType, '') <> 'RET' "
        "WHERE c.POSequence = D.POSequence AND COALESCE(c.RTNum, '') = '' AND ch.CAStatus <> '2')");
    // The whole part of the ordered quantity (never negative), alike on both
    // backends: ROUND(q - 0.5) cuts the fraction off.
    const QString outstanding = QStringLiteral("(ROUND(D.Quantity - 0.5, 0) - ") + received + QLatin1Char(')');
    return db.query(
        QStringLiteral("SELECT D.IsFree AS isFree, D.PONum, H.PODate, D.POSequence, COALESCE(R.RIVNum, '') AS RIVNum, "
                       "R.RIVDate, COALESCE(D.RIVSequence, '') AS RIVSequence, D.ItemID, "
                       "COALESCE(I.Item, '') AS ItemName, D.UomID, U.UnitOfMeasure AS UnitofMeasure, ") +
            outstanding +
            QStringLiteral(" AS BackOrder, D.UnitCost, D.DepartmentID, D.RequisitionerID AS requisitioner, "
                           "H.SupplierID AS supplierID, S.SupplierName AS supplierName, D.Discount, "
                           "COALESCE(H.IsVAT, '0') AS IsVAT "
                           "FROM tbFAPODetail D JOIN tbFAPOHeader H ON H.PONum = D.PONum "
                           "LEFT JOIN tbFARIVHeader R ON R.RIVNum = D.RIVNum "
                           "LEFT JOIN tbFAMaster I ON I.ItemCode = D.ItemID "
                           "LEFT JOIN tbFAUnitOfMeasure U ON U.UnitOfMeasureID = D.UomID "
                           "LEFT JOIN vw_supplier S ON S.SupplierID = H.SupplierID "
                           "WHERE H.POStatus = '3' AND COALESCE(H.POType, '1') = '1' AND ") +
            outstanding + QStringLiteral(" > 0") + where + QStringLiteral(" ORDER BY D.PONum, D.POSequence"),
        params);
}
REGISTER_PROCEDURE(spFA_LoadBOList);

}  // namespace fa
