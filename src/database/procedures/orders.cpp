// Purchase and job order procedures: the header and its lines, the loads of
// a saved order, the order list and the repair jobs of a posted job order.
#include "core/Decimal.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"
#include "database/procedures/ArgumentValues.h"
#include "database/procedures/OrderReceipts.h"

namespace fa {

namespace {

using procedure_args::amount;
using procedure_args::requireArguments;
using procedure_args::storedDate;

// The header values every header call sends, in their order:
// PONum, PODate, SupplierID, TermsID, Terms, TotalCost, Discount, NetCost,
// Remarks, Footer, IsVAT, Warranty, IsAccredited, CurrencyID, ValueInPeso,
// UserID, POType, isManual, ApprovedBy [, ETA].
Params headerParams(Database& db, const Args& a) {
    return {{QStringLiteral(":num"), a.text(0)},
            {QStringLiteral(":date"), storedDate(a, 1)},
            {QStringLiteral(":supplier"), a.text(2)},
            {QStringLiteral(":termsid"), a.text(3)},
            {QStringLiteral(":terms"), a.text(4)},
            {QStringLiteral(":total"), amount(db, a, 5, 2)},
            {QStringLiteral(":discount"), amount(db, a, 6, 2)},
            {QStringLiteral(":net"), amount(db, a, 7, 2)},
            {QStringLiteral(":remarks"), a.text(8)},
            {QStringLiteral(":footer"), a.text(9)},
            {QStringLiteral(":vat"), a.text(10)},
            {QStringLiteral(":warranty"), a.text(11)},
            {QStringLiteral(":accredited"), a.text(12)},
            {QStringLiteral(":currency"), a.text(13)},
            {QStringLiteral(":peso"), amount(db, a, 14, 4)},
            {QStringLiteral(":user"), a.text(15)},
            {QStringLiteral(":type"), a.text(16)},
            {QStringLiteral(":manual"), a.integer(17) != 0 ? 1 : 0},
            {QStringLiteral(":approved"), a.text(18)}};
}

constexpr int kHeaderArguments = 19;

}  // namespace

// spFA_SavePOHeader(19 header values [, ETA]): a new order, open, stamped
// with the server's time. A number already stored is refused by its key.
RowSet spFA_SavePOHeader(Database& db, const Args& a) {
    requireArguments(a, "spFA_SavePOHeader", kHeaderArguments, kHeaderArguments + 1);
    Params p = headerParams(db, a);
    p.append({QStringLiteral(":eta"), a.size() > kHeaderArguments ? QVariant(a.text(19)) : QVariant(QString())});
    p.append({QStringLiteral(":at"), db.serverNow()});
    db.exec(QStringLiteral(
                "INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, TermsID, Terms, TotalCost, Discount, NetCost, "
                "Remarks, Footer, IsVAT, Warranty, IsAccredited, CurrencyID, ValueInPeso, UserID, POType, isManual, "
                "ApprovedBy, ETA, POStatus, TransDate) "
                "VALUES (:num, :date, :supplier, :termsid, :terms, :total, :discount, :net, :remarks, :footer, :vat, "
                ":warranty, :accredited, :currency, :peso, :user, :type, :manual, :approved, :eta, '1', :at)"),
            p);
    return {};
}
REGISTER_PROCEDURE(spFA_SavePOHeader);

// spFA_EditPOHeader(19 header values [, ETA]): rewrites every value sent of
// an existing order; with 19 values its ETA stays. Status and storing time
// stay. An order that does not exist is an error, never a silent no-op.
RowSet spFA_EditPOHeader(Database& db, const Args& a) {
    requireArguments(a, "spFA_EditPOHeader", kHeaderArguments, kHeaderArguments + 1);
    Params p = headerParams(db, a);
    QString eta;
    if (a.size() > kHeaderArguments) {
        eta = QStringLiteral(", ETA = :eta");
        p.append({QStringLiteral(":eta"), a.text(19)});
    }
    const qint64 changed = db.exec(
        QStringLiteral("UPDATE tbFAPOHeader SET PODate = :date, SupplierID = :supplier, TermsID = :termsid, "
                       "Terms = :terms, TotalCost = :total, Discount = :discount, NetCost = :net, Remarks = :remarks, "
                       "Footer = :footer, IsVAT = :vat, Warranty = :warranty, IsAccredited = :accredited, "
                       "CurrencyID = :currency, ValueInPeso = :peso, UserID = :user, POType = :type, "
                       "isManual = :manual, ApprovedBy = :approved%1 WHERE PONum = :num")
            .arg(eta),
        p);
    if (changed == 0) throw DbError(QStringLiteral("Purchase order %1 does not exist.").arg(a.text(0)));
    return {};
}
REGISTER_PROCEDURE(spFA_EditPOHeader);

// spFA_SavePODetail: one order line (17 or 18 values) or free item (15
// values): PONum, POSequence, RIVNum, RIVSequence, RequisitionerID,
// DepartmentID, ItemID, UomID, Quantity, UnitCost, IsFree, Specification,
// RRtype, Discount, POType [, PropNum, LaborCost [, RepairSerial: the repair
// job a job-order line was imported for, empty for none]]. A free item is
// stored free, without discount or labour; every line starts not received
// (IsWithCA 0).
RowSet spFA_SavePODetail(Database& db, const Args& a) {
    requireArguments(a, "spFA_SavePODetail", 15, 18);
    if (a.size() == 16) throw DbError(QStringLiteral("Procedure spFA_SavePODetail expects 15, 17 or 18 arguments, 16 given."));
    const bool free = a.size() == 15;
    QVariant repair{QMetaType(QMetaType::LongLong)};
    if (a.size() == 18 && !a.text(17).trimmed().isEmpty()) {
        bool ok = false;
        const qint64 serial = a.text(17).trimmed().toLongLong(&ok);
        if (!ok) throw DbError(QStringLiteral("spFA_SavePODetail: \"%1\" is no repair serial.").arg(a.text(17)));
        repair = serial;
    }
    const QVariant zero2 = Decimal().toVariantForBinding(db.backend());
    db.exec(QStringLiteral(
                "INSERT INTO tbFAPODetail (PONum, POSequence, RIVNum, RIVSequence, RequisitionerID, DepartmentID, "
                "ItemID, UomID, Quantity, UnitCost, IsFree, Specification, RRtype, Discount, POType, PropNum, "
                "LaborCost, RepairSerial, IsWithCA) "
                "VALUES (:num, :seq, :riv, :rivseq, :req, :dept, :item, :uom, :qty, :cost, :free, :itemDetails, :rrtype, "
                ":discount, :type, :prop, :labor, :repair, 0)"),
            {{QStringLiteral(":num"), a.text(0)},
             {QStringLiteral(":seq"), a.text(1)},
             {QStringLiteral(":riv"), a.text(2)},
             {QStringLiteral(":rivseq"), a.text(3)},
             {QStringLiteral(":req"), a.text(4)},
             {QStringLiteral(":dept"), a.text(5)},
             {QStringLiteral(":item"), a.text(6)},
             {QStringLiteral(":uom"), a.text(7)},
             {QStringLiteral(":qty"), amount(db, a, 8, 2)},
             {QStringLiteral(":cost"), amount(db, a, 9, 4)},
             {QStringLiteral(":free"), free ? 1 : (a.integer(10) != 0 ? 1 : 0)},
             {QStringLiteral(":itemDetails"), a.text(11)},
             {QStringLiteral(":rrtype"), a.text(12)},
             {QStringLiteral(":discount"), free ? zero2 : amount(db, a, 13, 2)},
             {QStringLiteral(":type"), a.text(14)},
             {QStringLiteral(":prop"), free ? QVariant(QString()) : QVariant(a.text(15))},
             {QStringLiteral(":labor"), free ? zero2 : amount(db, a, 16, 2)},
             {QStringLiteral(":repair"), repair}});
    return {};
}
REGISTER_PROCEDURE(spFA_SavePODetail);

// ---- Loading a saved order -------------------------------------------------

namespace {

// Lines in the order they were stored: the counter part of the key (after
// the four-digit year) as a number, so 202410 comes after 20249.
const QString kStoredOrder =
    QStringLiteral(" ORDER BY CAST(SUBSTR(d.POSequence, 5) AS BIGINT), d.POSequence");

// The item's and the unit's names from the fixed-asset masters, or from the
// inventory module's when the item came from there.
const QString kLineJoins = QStringLiteral(
    " LEFT JOIN tbFAMaster m ON m.ItemCode = d.ItemID"
    " LEFT JOIN INVENTORY.tbInvMaster im ON im.ItemID = d.ItemID"
    " LEFT JOIN tbFAUnitOfMeasure u ON u.UnitOfMeasureID = d.UomID"
    " LEFT JOIN INVENTORY.tbInvUnitOfMeasure iu ON iu.UnitofMeasureID = d.UomID"
    " LEFT JOIN vw_department dp ON dp.Code = d.DepartmentID");

}  // namespace

// spFA_LoadPODetail(number): the ordered lines of one order, in stored order.
// Request is the requisition line's item, or for a repair line "REPAIR : "
// and the reason of the repair job the line holds (RepairSerial); for a line
// stored before lines held their jobs, of the outside repair of its asset
// this order holds, else the newest one no order holds yet.
RowSet spFA_LoadPODetail(Database& db, const Args& a) {
    return db.query(
        QStringLiteral(
            "SELECT d.RRtype, "
            "CASE WHEN COALESCE(d.RIVSequence, '') <> '' THEN rd.item "
            "WHEN d.RepairSerial IS NOT NULL THEN 'REPAIR : ' || "
            "(SELECT r.Reason FROM tbFAAssetRepair r WHERE r.Serial = d.RepairSerial) "
            "WHEN COALESCE(d.PropNum, '') <> '' THEN 'REPAIR : ' || COALESCE("
            "(SELECT r.Reason FROM tbFAAssetRepair r WHERE r.PropNum = d.PropNum AND r.RepairType = '1' "
            "AND r.PO = d.PONum ORDER BY r.Serial DESC LIMIT 1), "
            "(SELECT r.Reason FROM tbFAAssetRepair r WHERE r.PropNum = d.PropNum AND r.RepairType = '1' "
            "AND COALESCE(r.Cancelled, 0) = 0 AND COALESCE(r.PO, '') = '' ORDER BY r.Serial DESC LIMIT 1)) "
            "END AS Request, "
            "d.ItemID, COALESCE(m.Item, im.ItemName) AS item, d.Specification, d.UomID, "
            "COALESCE(u.UnitOfMeasure, iu.UnitofMeasure) AS UnitofMeasure, d.Quantity, d.UnitCost, d.Discount, "
            "d.LaborCost AS Laborcost, d.RequisitionerID, d.DepartmentID, dp.Description AS department, d.RIVNum, "
            "d.RIVSequence, d.POSequence, d.PropNum AS propNum, d.RepairSerial "
            "FROM tbFAPODetail d "
            "LEFT JOIN tbFARIVDetail rd ON rd.RIVSequence = d.RIVSequence") +
            kLineJoins + QStringLiteral(" WHERE d.PONum = :num AND d.IsFree = 0") + kStoredOrder,
        {{QStringLiteral(":num"), a.text(0).trimmed()}});
}
REGISTER_PROCEDURE(spFA_LoadPODetail);

// spFA_LoadPOFree(number): the free items of one order, in stored order,
// with their receiving type.
RowSet spFA_LoadPOFree(Database& db, const Args& a) {
    return db.query(
        QStringLiteral("SELECT d.RRtype, d.ItemID, COALESCE(m.Item, im.ItemName) AS item, d.UomID, "
                       "COALESCE(u.UnitOfMeasure, iu.UnitofMeasure) AS UnitofMeasure, d.Quantity, d.UnitCost, "
                       "d.DepartmentID, dp.Description AS department, d.POSequence "
                       "FROM tbFAPODetail d") +
            kLineJoins + QStringLiteral(" WHERE d.PONum = :num AND d.IsFree = 1") + kStoredOrder,
        {{QStringLiteral(":num"), a.text(0).trimmed()}});
}
REGISTER_PROCEDURE(spFA_LoadPOFree);

// spFA_LoadPO_JO(serial): one repair job as a job-order line: the asset's
// item, the department and employee it came from, the supplier it goes to
// (DeptTo of an outside repair). The repair keeps no cost: the user prices
// the line, so UnitCost is 0. No row for a key that is no repair.
RowSet spFA_LoadPO_JO(Database& db, const Args& a) {
    bool ok = false;
    const qint64 serial = a.text(0).trimmed().toLongLong(&ok);
    if (!ok) return {};
    return db.query(
        QStringLiteral("SELECT '3' AS RRtype, f.Reason AS REASON, b.ItemID, c.Item AS item, c.Specification AS specs, "
                       "c.UomID, u.UnitOfMeasure AS Uom, 0 AS UnitCost, f.EmpFrom AS RequisitionerID, "
                       "f.DeptFrom AS DeptId, dp.Description AS dept, f.PropNum AS propNum, f.DeptTo AS supplierID "
                       "FROM tbFAAssetRepair f "
                       "LEFT JOIN tbFAAssetManager b ON b.RecordNumber = "
                       "(SELECT MIN(x.RecordNumber) FROM tbFAAssetManager x WHERE x.PropNum = f.PropNum) "
                       "LEFT JOIN tbFAMaster c ON c.ItemCode = b.ItemID "
                       "LEFT JOIN tbFAUnitOfMeasure u ON u.UnitOfMeasureID = c.UomID "
                       "LEFT JOIN vw_department dp ON dp.Code = f.DeptFrom "
                       "WHERE f.Serial = :serial"),
        {{QStringLiteral(":serial"), serial}});
}
REGISTER_PROCEDURE(spFA_LoadPO_JO);

// ---- The order list ----------------------------------------------------------

// spFA_LoadPOHeader(mode, from date, to date[, first row only]): order
// headers with the supplier's and the currency's names. Mode "1" the open
// orders ('0' and '1'), dates unused; "3" the posted and "2" the cancelled
// orders dated ("mm/dd/yyyy") from the first date to the second, both days
// included. Oldest first. A poll passes 1 as the fourth argument and gets at
// most one row.
RowSet spFA_LoadPOHeader(Database& db, const Args& a) {
    const QString mode = a.text(0).trimmed();
    QString where;
    Params params;
    if (mode == QLatin1String("1")) {
        where = QStringLiteral("h.POStatus IN ('0', '1')");
    } else if (mode == QLatin1String("2") || mode == QLatin1String("3")) {
        const QDate from = datetext::parseDate(a.text(1).trimmed());
        const QDate to = datetext::parseDate(a.text(2).trimmed());
        if (!from.isValid() || !to.isValid())
            throw DbError(QStringLiteral("spFA_LoadPOHeader: '%1' to '%2' is not a date range.").arg(a.text(1), a.text(2)));
        where = QStringLiteral("h.POStatus = :status AND h.PODate >= :from AND h.PODate < :next");
        params = {{QStringLiteral(":status"), mode},
                  {QStringLiteral(":from"), datetext::toStored(from)},
                  {QStringLiteral(":next"), datetext::nextDayStored(to)}};
    } else {
        throw DbError(QStringLiteral("spFA_LoadPOHeader: there is no list of mode '%1'.").arg(mode));
    }
    const QString select = QStringLiteral(
        "SELECT h.PONum, h.PODate, h.SupplierID AS supplierID, "
        "COALESCE(s.SupplierName, i.SupplierName) AS supplierName, h.TermsID AS termsid, h.Terms, "
        "h.TotalCost AS totalCost, h.Discount, h.NetCost, h.Remarks, h.Footer, h.IsVAT, "
        "h.IsAccredited, CAST(NULL AS TEXT) AS procurementid, CAST(NULL AS TEXT) AS Procurement, "
        "h.CurrencyID, c.Currency, h.POStatus AS postatus, h.Warranty, "
        "CAST(NULL AS TEXT) AS DeliveryTerms, h.isManual, h.ETA, h.POType "
        "FROM tbFAPOHeader h "
        "LEFT JOIN tbFASupplier s ON s.SupplierID = h.SupplierID "
        "LEFT JOIN INVENTORY.tbInvSupplier i ON i.SupplierID = h.SupplierID "
        "LEFT JOIN INVENTORY.tbInvCurrency c ON c.CurrencyID = h.CurrencyID "
        "WHERE ") + where;
    if (a.integer(3) == 1) return db.query(select + QStringLiteral(" LIMIT 1"), params);
    return db.query(select + QStringLiteral(" ORDER BY h.PODate, h.PONum"), params);
}
REGISTER_PROCEDURE(spFA_LoadPOHeader);

// spFA_UpdatePO_PostJO(number): after an order is posted, the repair jobs of
// a job order: links to it the job each of its lines holds, gives back the
// jobs it held that no line holds any more, and marks its lines received by
// the rules of order_receipts. One row: Refusal, empty when done, else why
// the order may not be posted (a line's job another order holds, another
// report received, or no longer waiting), which the caller rolls back.
// Nothing for a purchase order.
RowSet spFA_UpdatePO_PostJO(Database& db, const Args& a) {
    return RowSet({QStringLiteral("Refusal")}, {{order_receipts::orderPosted(db, a.text(0))}});
}
REGISTER_PROCEDURE(spFA_UpdatePO_PostJO);

}  // namespace fa
