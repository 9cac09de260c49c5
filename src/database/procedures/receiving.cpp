// Receiving report procedures. Purchase returns keep their rows in the same
// header and line tables (RTNum set, transType 'RET'); no receiving
// procedure ever lists them.
#include "core/Decimal.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/db/LikePattern.h"
#include "platform/db/Procedures.h"
#include "database/procedures/ArgumentValues.h"
#include "database/procedures/receiving.h"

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

using procedure_args::amount;
using procedure_args::requireArguments;
using procedure_args::requireCount;
using procedure_args::storedDate;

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
// report (or of one that counts as open, see openForChange); its status and
// storing time stay. A report posted or cancelled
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
                       "WHERE CANum = :num AND COALESCE(RTNum, '') = '' AND COALESCE(transType, '') <> 'RET' AND ") +
            receiving_sql::openForChange(QStringLiteral("tbFACAHeader")),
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

// spFA_SaveCADetail(21 or 22 values): one receiving line: CANum, CASequence,
// POSequence, RIVSequence, ItemID, UomID, Quantity, UnitCost, isFree,
// BackOrder, IsBackorder, RRtype, isManual, Specification, propNum, PONum,
// EmpID, DeptId, CAClass, ItemDescription, LaborCost [, RepairSerial: the
// repair job a job-order line receives, 0 or empty for none].
RowSet spFA_SaveCADetail(Database& db, const Args& a) {
    requireArguments(a, "spFA_SaveCADetail", 21, 22);
    QVariant repair{QMetaType(QMetaType::LongLong)};
    if (a.size() == 22 && a.integer(21) != 0) repair = a.integer(21);
    db.exec(QStringLiteral(
                "INSERT INTO tbFACADetail (CANum, CASequence, POSequence, RIVSequence, ItemID, UomID, Quantity, "
                "UnitCost, isFree, BackOrder, IsBackorder, RRtype, isManual, Specification, propNum, PONum, EmpID, "
                "DeptId, CAClass, ItemDescription, LaborCost, RepairSerial) "
                "VALUES (:num, :key, :po, :riv, :item, :uom, :qty, :cost, :free, :bo, :isbo, :rrtype, :manual, "
                ":itemDetails, :prop, :ponum, :emp, :dept, :class, :descr, :labor, :repair)"),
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
             {QStringLiteral(":itemDetails"), a.text(13)},
             {QStringLiteral(":prop"), a.text(14)},
             {QStringLiteral(":ponum"), a.text(15)},
             {QStringLiteral(":emp"), a.text(16)},
             {QStringLiteral(":dept"), a.text(17)},
             {QStringLiteral(":class"), a.text(18)},
             {QStringLiteral(":descr"), a.text(19)},
             {QStringLiteral(":labor"), amount(db, a, 20, 2)},
             {QStringLiteral(":repair"), repair}});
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
// the back orders: every line of a posted purchase order that receiving
// reports that are not cancelled took part of, leaving some of its whole
// ordered quantity outstanding, with the rest as BackOrder (a line never
// received is no back order). Mode '0' lists them all, '6' those of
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
        const QDate last = mode == QLatin1String("6") ? day : QDate(day.year(), day.month(), day.daysInMonth());
        where = QStringLiteral(" AND H.PODate >= :from AND H.PODate < :next");
        params = {{QStringLiteral(":from"), datetext::toStored(from)}, {QStringLiteral(":next"), datetext::nextDayStored(last)}};
    } else if (mode == QLatin1String("8")) {
        where = QStringLiteral(" AND D.PONum = :po");
        params = {{QStringLiteral(":po"), a.text(8).trimmed()}};
    } else if (mode != QLatin1String("0")) {
        throw DbError(QStringLiteral("spFA_LoadBOList: there is no list of mode '%1'.").arg(mode));
    }
    // The order line's receiving lines in reports that are not cancelled.
    const QString receivingLines = QStringLiteral(
        "FROM tbFACADetail c JOIN tbFACAHeader ch ON ch.CANum = c.CANum "
        "AND COALESCE(ch.RTNum, '') = '' AND COALESCE(ch.transType, '') <> 'RET' "
        "WHERE c.POSequence = D.POSequence AND COALESCE(c.RTNum, '') = '' AND ch.CAStatus <> '2'");
    const QString received = QStringLiteral("(SELECT COALESCE(SUM(c.Quantity), 0) ") + receivingLines + QLatin1Char(')');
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
                           "WHERE H.POStatus = '3' AND COALESCE(H.POType, '1') = '1' AND EXISTS (SELECT 1 ") +
            receivingLines + QStringLiteral(") AND ") + outstanding + QStringLiteral(" > 0") + where + QStringLiteral(" ORDER BY D.PONum, D.POSequence"),
        params);
}
REGISTER_PROCEDURE(spFA_LoadBOList);

}  // namespace fa

namespace fa {

namespace {

// Receiving lines in the order their keys were issued (year, then counter).
const QString kLineOrder = QStringLiteral(" ORDER BY LENGTH(d.CASequence), d.CASequence, d.CADetailID");
const QString kLinesOnly = QStringLiteral("COALESCE(d.RTNum, '') = ''");

}  // namespace

// spFA_LoadPO_forBreakdown(number): what posting a report makes, one row per
// receiving line: the line's type, its own key and the order keys, item,
// quantity and cost, the item as specified on the line (requestedItem), the
// requisitioner and department, the header's supplier, invoice, order and
// ERF numbers, and the repair job a job-order line receives (0 for none).
RowSet spFA_LoadPO_forBreakdown(Database& db, const Args& a) {
    return db.query(
        QStringLiteral("SELECT COALESCE(d.RRtype, '') AS RRtype, d.CANum, d.CASequence, "
                       "COALESCE(d.POSequence, '') AS POSequence, "
                       "COALESCE(d.RIVSequence, '') AS RIVSequence, d.ItemID, d.Quantity, d.UnitCost, "
                       "d.Specification AS requestedItem, d.EmpID, d.DeptId, h.SupplierID AS Supplier, "
                       "h.IVNum, h.PONum, h.ERFNum, d.propNum, COALESCE(d.RepairSerial, 0) AS RepairSerial "
                       "FROM tbFACADetail d JOIN tbFACAHeader h ON h.CANum = d.CANum AND ") +
            kReportsOnly + QStringLiteral(" WHERE d.CANum = :n AND ") + kLinesOnly + kLineOrder,
        {{QStringLiteral(":n"), a.text(0).trimmed()}});
}
REGISTER_PROCEDURE(spFA_LoadPO_forBreakdown);

// spFA_LoadCAHeaderDetails(number): the header of one receiving report as the
// entry window loads it, with its order's date and warranty text. No row
// for a number that names no receiving report.
RowSet spFA_LoadCAHeaderDetails(Database& db, const Args& a) {
    return db.query(
        QStringLiteral("SELECT h.CANum, h.CADate, h.IVNum, h.IVDate, h.DRNum, h.DRDate, h.PONum, p.PODate, "
                       "h.DeliveryStatusID, h.Remarks, h.WarrantyBDate, h.WarrantyEDate, p.Warranty, h.DateReceived, "
                       "h.Discount, h.DiscPerc AS Discperc, h.FixedDiscount, h.VAT, h.VATPerc, h.NetCost, "
                       "h.SupplierID AS supplierID, h.ERFNum, h.isManual, h.TotalCost, h.CAClass, h.CAStatus "
                       "FROM tbFACAHeader h LEFT JOIN tbFAPOHeader p ON p.PONum = h.PONum "
                       "WHERE h.CANum = :n AND ") +
            kReportsOnly,
        {{QStringLiteral(":n"), a.text(0).trimmed()}});
}
REGISTER_PROCEDURE(spFA_LoadCAHeaderDetails);

// spFA_LoadCADetails(number): the lines of one receiving report in key
// order, with the request number of their order line, the report's class
// and, on a job-order line, the serial of the repair job it receives (ERF).
RowSet spFA_LoadCADetails(Database& db, const Args& a) {
    return db.query(
        QStringLiteral(
            "SELECT d.CASequence, d.POSequence, COALESCE(p.RIVNum, '') AS RIVNum, d.RIVSequence, d.ItemID, d.UomID, "
            "d.Quantity, d.UnitCost, d.LaborCost AS TempLaborCost, d.isFree, d.BackOrder, d.EmpID, d.DeptId, "
            "d.RRtype, d.Specification AS specs, d.propNum, COALESCE(d.CAClass, h.CAClass) AS CAClass, d.isManual, d.PONum, d.CANum, "
            "CASE WHEN d.RRtype = '3' THEN CAST(d.RepairSerial AS TEXT) END AS ERFNum "
            "FROM tbFACADetail d JOIN tbFACAHeader h ON h.CANum = d.CANum AND ") +
            kReportsOnly +
            QStringLiteral(" LEFT JOIN tbFAPODetail p ON p.POSequence = d.POSequence WHERE d.CANum = :n AND ") +
            kLinesOnly + kLineOrder,
        {{QStringLiteral(":n"), a.text(0).trimmed()}});
}
REGISTER_PROCEDURE(spFA_LoadCADetails);

namespace {

const QString kJobOrderLines = QStringLiteral(
    "FROM tbFAPODetail d JOIN tbFAPOHeader h ON h.PONum = d.PONum "
    "LEFT JOIN tbFAMaster m ON m.ItemCode = d.ItemID "
    "LEFT JOIN vw_supplier s ON s.SupplierID = h.SupplierID "
    "WHERE h.POStatus = '3' AND h.POType = '2' AND d.IsFree = 0 ");

}  // namespace

// spFA_LoadCA_JO(text): the lines of posted job orders not received yet,
// of the orders whose number starts with the text (all for an empty text).
// Columns in the order the job-order picker reads them: 1 PONum, 2 ItemID,
// 3 item, 4 supplier, 5 POSequence, ... 13 the property number of the
// repaired asset.
RowSet spFA_LoadCA_JO(Database& db, const Args& a) {
    const QString text = a.size() > 0 ? a.text(a.size() - 1).trimmed() : QString();
    return db.query(QStringLiteral("SELECT d.PONum AS \"JO Number\", d.ItemID AS \"Item Code\", "
                                   "COALESCE(m.Item, '') AS \"Item\", COALESCE(s.SupplierName, '') AS \"Supplier\", "
                                   "d.POSequence, h.PODate, d.Quantity, d.UnitCost, d.LaborCost, d.RequisitionerID, "
                                   "d.DepartmentID, d.Specification, d.PropNum ") +
                        kJobOrderLines +
                        QStringLiteral("AND d.IsWithCA = 0 AND FOLDED(d.PONum) LIKE :t") + kLikeEscape +
                        QStringLiteral(" ORDER BY d.PONum, d.POSequence"),
                    {{QStringLiteral(":t"), likeStartsWith(folded(text))}});
}
REGISTER_PROCEDURE(spFA_LoadCA_JO);

// spFA_LoadJO_Data(order number, line key or item code): one line of a posted
// job order (by its key; an item code picks the order's first line of that
// item not received yet) with its supplier, requisitioner, department and
// the repair job (Serial) the line holds.
RowSet spFA_LoadJO_Data(Database& db, const Args& a) {
    return db.query(
        QStringLiteral("SELECT d.PropNum AS propNum, d.PONum, h.SupplierID AS supplierID, "
                       "COALESCE(s.SupplierName, '') AS supplierName, d.POSequence, d.ItemID, "
                       "COALESCE(m.Item, '') AS ItemName, "
                       "CAST(d.RepairSerial AS TEXT) AS Serial, "
                       "d.Quantity, d.UnitCost, d.LaborCost AS Laborcost, d.RequisitionerID, e.EmpName AS requisitioner, "
                       "d.DepartmentID, dp.Description AS department, d.Specification, COALESCE(h.IsVAT, '0') AS IsVAT, "
                       "d.Discount AS itemDiscount ") +
            kJobOrderLines.left(kJobOrderLines.indexOf(QLatin1String("WHERE"))) +
            QStringLiteral("LEFT JOIN vw_emp e ON e.EmpNum = d.RequisitionerID "
                           "LEFT JOIN vw_department dp ON dp.Code = d.DepartmentID ") +
            kJobOrderLines.mid(kJobOrderLines.indexOf(QLatin1String("WHERE"))) +
            QStringLiteral("AND d.PONum = :po AND (d.POSequence = :k1 OR d.ItemID = :k2) "
                           "ORDER BY CASE WHEN d.POSequence = :k3 THEN 0 ELSE 1 END, d.IsWithCA, "
                           "LENGTH(d.POSequence), d.POSequence LIMIT 1"),
        {{QStringLiteral(":po"), a.text(0).trimmed()},
         {QStringLiteral(":k1"), a.text(1).trimmed()},
         {QStringLiteral(":k2"), a.text(1).trimmed()},
         {QStringLiteral(":k3"), a.text(1).trimmed()}});
}
REGISTER_PROCEDURE(spFA_LoadJO_Data);

}  // namespace fa

namespace fa {

namespace {

// The unit of a receiving line: its own where it has one (a back order's),
// else that of the order line it receives, else the item's in the item
// master (a line typed by hand).
const QString kLineUnit = QStringLiteral(
    "COALESCE(NULLIF(TRIM(d.UomID), ''), NULLIF(TRIM(p.UomID), ''), NULLIF(TRIM(m.UomID), ''))");

}  // namespace

// spFA_LoadCA_Print(number[, employee]): one receiving report as its print
// reads it, a row per line in key order, each with the header's values:
// supplier, order, delivery number and status, the invoice numbers of the
// delivery (joined by ", ") and the footer amounts as shown ("1,234.50"); and
// PrintedBy, the name of the employee whose code is given (the code itself
// when no employee has it; empty without one). A line's Unit is the name of
// its unit of measure (kLineUnit).
RowSet spFA_LoadCA_Print(Database& db, const Args& a) {
    const QString number = a.text(0).trimmed();
    const QString select =
        QStringLiteral("SELECT h.CANum, h.CADate, h.PONum, h.DRNum, h.DRDate, h.DateReceived, "
                       "COALESCE(h.SupplierID, '') AS SupplierID, COALESCE(v.SupplierName, '') AS SupplierName, "
                       "COALESCE(s.Delivery, '') AS Delivery, COALESCE(h.Remarks, '') AS Remarks, "
                       "h.TotalCost, h.Discount, h.VAT, h.NetCost, "
                       "COALESCE(d.ItemDescription, m.Item, d.ItemID) AS Item, COALESCE(d.Specification, '') AS Specification, "
                       "d.Quantity, COALESCE(u.UnitOfMeasure, %1, '') AS Unit, d.UnitCost, d.LaborCost, "
                       "d.Quantity * d.UnitCost + COALESCE(d.LaborCost, 0) AS Amount "
                       "FROM tbFACAHeader h JOIN tbFACADetail d ON d.CANum = h.CANum AND %2 "
                       "LEFT JOIN vw_supplier v ON v.SupplierID = h.SupplierID "
                       "LEFT JOIN tbFADeliveryStatus s ON s.DeliveryID = h.DeliveryStatusID "
                       "LEFT JOIN tbFAMaster m ON m.ItemCode = d.ItemID "
                       "LEFT JOIN tbFAPODetail p ON p.POSequence = d.POSequence "
                       "LEFT JOIN tbFAUnitOfMeasure u ON u.UnitOfMeasureID = %1 "
                       "WHERE h.CANum = :n AND %3")
            .arg(kLineUnit, kLinesOnly, kReportsOnly);
    RowSet rows = db.query(select + kLineOrder, {{QStringLiteral(":n"), number}});
    if (rows.isEmpty()) return rows;

    const QString drNum = rows.text(0, QStringLiteral("DRNum"));
    const RowSet invoices = db.query(
        QStringLiteral("SELECT IVNum FROM tbFAIVNum WHERE CANum = :n AND DRNum = :dr ORDER BY IVNumID"),
        {{QStringLiteral(":n"), number}, {QStringLiteral(":dr"), drNum}});
    QStringList numbers;
    for (int r = 0; r < invoices.size(); ++r)
        if (!invoices.text(r, 0).trimmed().isEmpty()) numbers << invoices.text(r, 0).trimmed();

    auto shownDate = [](const QVariant& v) {
        const QDate d = datetext::parseDate(v.toString().trimmed());
        return d.isValid() ? datetext::longDate(d) : QString();
    };
    auto shownAmount = [](const QVariant& v) { return Decimal::fromDatabase(v, 2).format(2, true); };
    const QString employee = a.text(1).trimmed();
    QString printedBy = employee;
    if (!employee.isEmpty()) {
        const QString name = db.scalar(QStringLiteral("SELECT MAX(EmpName) FROM vw_emp WHERE UPPER(EmpNum) = UPPER(:e)"),
                                       {{QStringLiteral(":e"), employee}})
                                 .toString()
                                 .trimmed();
        if (!name.isEmpty()) printedBy = name;
    }
    const QStringList extra = {QStringLiteral("Invoices"), QStringLiteral("CADateText"), QStringLiteral("DRDateText"),
                               QStringLiteral("ReceivedText"), QStringLiteral("GrossText"),
                               QStringLiteral("DiscountText"), QStringLiteral("VATText"), QStringLiteral("NetText"),
                               QStringLiteral("PrintedBy")};
    QStringList columns = rows.columns();
    columns << extra;
    QVector<QVariantList> out;
    for (int r = 0; r < rows.size(); ++r) {
        QVariantList row = rows.rows()[r];
        row << numbers.join(QStringLiteral(", ")) << shownDate(rows.value(r, QStringLiteral("CADate")))
            << shownDate(rows.value(r, QStringLiteral("DRDate"))) << shownDate(rows.value(r, QStringLiteral("DateReceived")))
            << shownAmount(rows.value(r, QStringLiteral("TotalCost"))) << shownAmount(rows.value(r, QStringLiteral("Discount")))
            << shownAmount(rows.value(r, QStringLiteral("VAT"))) << shownAmount(rows.value(r, QStringLiteral("NetCost")))
            << printedBy;
        out.append(row);
    }
    return RowSet(columns, out);
}
REGISTER_PROCEDURE(spFA_LoadCA_Print);

}  // namespace fa
