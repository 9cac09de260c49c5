// Procedures of the property acknowledgement: the list of received units
// waiting to be acknowledged, the loading of one of them, the lines of a
// receiving report, the quantities and depreciation log a posting feeds, and
// the lines of an inventory receiving report.
#include <QLocale>

#include "core/Decimal.h"
#include "core/ValueConversion.h"
#include "database/procedures/acknowledgement.h"
#include "database/procedures/ArgumentValues.h"
#include "database/procedures/CodeOrNameSearch.h"
#include "database/procedures/reports.h"
#include "platform/db/Database.h"
#include "platform/db/LikePattern.h"
#include "platform/db/DateText.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {

// A text argument as bound: never NULL, so that "= ''" tests an empty one.
QString given(const Args& a, int i) {
    const QString text = a.text(i).trimmed();
    return text.isNull() ? QStringLiteral("") : text;
}

// The received units of the register: rows that receiving (or the
// acknowledgement of an inventory receipt) created, which carry a receiving
// number and are no purchase-return record.
const char* const kReceivedUnits =
    "SELECT a.RecordNumber AS RecordNumber, a.CANum AS CANum, m.Item AS item, "
    "a.RequestedItem AS requestedItem, a.ItemID AS ItemID, m.UomID AS UomID, u.UnitOfMeasure AS UnitofMeasure, "
    "COALESCE(a.Quantity, 1) AS Quantity, COALESCE(m.MajorCode, a.MajorCategory) AS MajorCode, mc.Major AS Major, "
    "COALESCE(m.AcctCode, a.AccountCode) AS acctcode, c.Category AS Account, CAST(NULL AS TEXT) AS MinorCode, "
    "m.Specification AS SpecCode, CASE WHEN COALESCE(m.Active, 0) = 1 THEN 1 ELSE 0 END AS Active, "
    "CASE WHEN COALESCE(a.Posted, 0) = 1 THEN 1 ELSE 0 END AS IsPosted, a.PropNum AS propNum, "
    "a.DeptID AS DeptId, d.PDept AS department "
    "FROM tbFAAssetManager a "
    "LEFT JOIN tbFAMaster m ON m.ItemCode = a.ItemID "
    "LEFT JOIN tbFAUnitOfMeasure u ON u.UnitOfMeasureID = m.UomID "
    "LEFT JOIN tbFAMajorCategory mc ON mc.MajorCode = COALESCE(m.MajorCode, a.MajorCategory) "
    "LEFT JOIN tbFACategory c ON c.CategoryID = COALESCE(m.AcctCode, a.AccountCode) "
    "LEFT JOIN tbFAParentDepartment d ON d.PDeptID = a.DeptID "
    "WHERE a.TransType IS NULL AND a.CANum IS NOT NULL AND a.CANum <> '' "
    "AND (:name = '' OR FOLDED(COALESCE(m.Item, '')) LIKE :namePattern" FA_LIKE_ESCAPE " "
    "     OR FOLDED(COALESCE(a.RequestedItem, '')) LIKE :namePattern" FA_LIKE_ESCAPE ") "
    "AND (:account = '' OR COALESCE(m.AcctCode, a.AccountCode) = :account) "
    "AND (:dept = '' OR a.DeptID = :dept) "
    "AND (:receiving = '' OR a.CANum = :receiving) "
    "AND (:posted = '1' OR COALESCE(a.Posted, 0) <> 1) ";

// Arguments: item name (anywhere in the item's or the requested item's name),
// account code, department, receiving number (each exactly; empty for any),
// "1" ascending or anything else descending, "1" to list posted units too.
RowSet searchReceivedUnits(Database& db, const Args& a, bool inventoryReceiptsOnly) {
    const QString name = given(a, 0);
    // The order is the program's own choice of two words, never typed text.
    const QString direction = a.text(4) == QLatin1String("1") ? QStringLiteral("ASC") : QStringLiteral("DESC");
    QString sql = QString::fromLatin1(kReceivedUnits);
    if (inventoryReceiptsOnly) sql += QStringLiteral("AND a.CANum IN (SELECT r.RRNumber FROM INVENTORY.tbInvRRHeader r) ");
    sql += QStringLiteral("ORDER BY a.CANum %1, a.RecordNumber %1").arg(direction);
    return db.query(sql, {{QStringLiteral(":name"), name},
                          {QStringLiteral(":namePattern"), containsPattern(name)},
                          {QStringLiteral(":account"), given(a, 1)},
                          {QStringLiteral(":dept"), given(a, 2)},
                          {QStringLiteral(":receiving"), given(a, 3)},
                          {QStringLiteral(":posted"), given(a, 5)}});
}

// The record number of a register row; false for a text that names none.
bool recordKey(const QString& text, qint64* key) {
    const QString t = text.trimmed();
    if (!isAllDigits(t) || t.size() > 18) return false;
    *key = t.toLongLong();
    return true;
}

const QStringList kUnitColumns = {
    QStringLiteral("CANum"),        QStringLiteral("RIVNum"),        QStringLiteral("PONum"),
    QStringLiteral("propNum"),      QStringLiteral("Manufacturer"),  QStringLiteral("Specification"),
    QStringLiteral("WarrantyBDate"), QStringLiteral("WarrantyEDate"), QStringLiteral("EmployeeID"),
    QStringLiteral("DepartmentID"), QStringLiteral("UnitCost"),      QStringLiteral("AcqDate"),
    QStringLiteral("Remarks"),      QStringLiteral("KeyNum"),        QStringLiteral("IVNum"),
    QStringLiteral("DRNum"),        QStringLiteral("supplierID"),    QStringLiteral("supplierName"),
    QStringLiteral("SalvageValue"), QStringLiteral("department"),    QStringLiteral("PropDesc"),
    QStringLiteral("CASequence")};

}  // namespace

// spFA_SearchMasterItem(item name, account code, department, receiving
// number, "1" ascending, "1" with posted units): the received units of the
// register, by receiving number and then record number.
RowSet spFA_SearchMasterItem(Database& db, const Args& a) { return searchReceivedUnits(db, a, false); }
REGISTER_PROCEDURE(spFA_SearchMasterItem);

// spFA_SearchMasterItem_IAR: the same, for the units of the inventory
// module's receiving reports only.
RowSet spFA_SearchMasterItem_IAR(Database& db, const Args& a) { return searchReceivedUnits(db, a, true); }
REGISTER_PROCEDURE(spFA_SearchMasterItem_IAR);

// spFA_LoadMasterDepartment(record number): one received unit with what its
// receiving report, order line and item say of it, and the key of the
// receiving line it comes from (acknowledgement_sql::kLineOfUnit) in
// `CASequence`. A text that is no record number finds nothing.
RowSet spFA_LoadMasterDepartment(Database& db, const Args& a) {
    qint64 key = 0;
    if (!recordKey(a.text(0), &key)) return RowSet(kUnitColumns, {});
    return db.query(
        QStringLiteral(
            "SELECT a.CANum AS CANum, a.RIVNum AS RIVNum, a.PONum AS PONum, a.PropNum AS propNum, "
            "m.Manufacturer AS Manufacturer, COALESCE(cd.Specification, m.Specification) AS Specification, "
            "COALESCE(a.WarrantyStart, h.WarrantyBDate) AS WarrantyBDate, "
            "COALESCE(a.WarrantyEnd, h.WarrantyEDate) AS WarrantyEDate, a.EmpID AS EmployeeID, "
            "a.DeptID AS DepartmentID, COALESCE(a.UnitCost, cd.UnitCost, pd.UnitCost, 0) AS UnitCost, "
            "COALESCE(a.DateAcquired, h.DateReceived) AS AcqDate, a.Remarks AS Remarks, "
            "(SELECT MIN(md.KeyNum) FROM tbFAMasterDepartment md WHERE md.CANum = a.CANum "
            "   AND md.Itemcode = a.ItemID AND md.DepartmentID = a.DeptID) AS KeyNum, "
            "COALESCE(a.IVNum, h.IVNum) AS IVNum, h.DRNum AS DRNum, "
            "COALESCE(a.SupplierID, h.SupplierID) AS supplierID, s.SupplierName AS supplierName, "
            "a.SalvageValue AS SalvageValue, d.PDept AS department, m.Item AS PropDesc, cd.CASequence AS CASequence "
            "FROM tbFAAssetManager a "
            "LEFT JOIN tbFAMaster m ON m.ItemCode = a.ItemID "
            "LEFT JOIN tbFACAHeader h ON h.CANum = a.CANum AND h.transType IS NULL "
            "LEFT JOIN tbFACADetail cd ON cd.CADetailID = %1 "
            "LEFT JOIN tbFAPODetail pd ON pd.POSequence = a.PONum "
            "LEFT JOIN tbFASupplier s ON s.SupplierID = COALESCE(a.SupplierID, h.SupplierID) "
            "LEFT JOIN tbFAParentDepartment d ON d.PDeptID = a.DeptID "
            "WHERE a.RecordNumber = :key")
            .arg(QLatin1String(acknowledgement_sql::kLineOfUnit)),
        {{QStringLiteral(":key"), key}});
}
REGISTER_PROCEDURE(spFA_LoadMasterDepartment);

// spFA_LoadMasterDepartment_IAR(record number): the same for a unit of an
// inventory receiving report, read from that report.
RowSet spFA_LoadMasterDepartment_IAR(Database& db, const Args& a) {
    qint64 key = 0;
    if (!recordKey(a.text(0), &key)) return RowSet(kUnitColumns, {});
    return db.query(
        QStringLiteral(
            "SELECT a.CANum AS CANum, a.RIVNum AS RIVNum, a.PONum AS PONum, a.PropNum AS propNum, "
            "m.Manufacturer AS Manufacturer, m.Specification AS Specification, "
            "COALESCE(a.WarrantyStart, h.WarrantyStart) AS WarrantyBDate, "
            "COALESCE(a.WarrantyEnd, h.WarrantyEnd) AS WarrantyEDate, a.EmpID AS EmployeeID, "
            "a.DeptID AS DepartmentID, COALESCE(a.UnitCost, rd.UnitCost, 0) AS UnitCost, "
            "COALESCE(a.DateAcquired, h.DRDate) AS AcqDate, a.Remarks AS Remarks, CAST(NULL AS TEXT) AS KeyNum, "
            "COALESCE(a.IVNum, h.InvoiceNum) AS IVNum, h.DRNumber AS DRNum, "
            "COALESCE(a.SupplierID, h.SupplierID) AS supplierID, s.SupplierName AS supplierName, "
            "a.SalvageValue AS SalvageValue, d.PDept AS department, m.Item AS PropDesc, "
            "CAST(NULL AS TEXT) AS CASequence "
            "FROM tbFAAssetManager a "
            "LEFT JOIN tbFAMaster m ON m.ItemCode = a.ItemID "
            "LEFT JOIN INVENTORY.tbInvRRHeader h ON h.RRNumber = a.CANum "
            "LEFT JOIN INVENTORY.tbInvRRDetail rd ON rd.RRDetailID = (SELECT MIN(x.RRDetailID) "
            "   FROM INVENTORY.tbInvRRDetail x WHERE x.RRNumber = a.CANum AND x.POSequence = a.PONum) "
            "LEFT JOIN tbFASupplier s ON s.SupplierID = COALESCE(a.SupplierID, h.SupplierID) "
            "LEFT JOIN tbFAParentDepartment d ON d.PDeptID = a.DeptID "
            "WHERE a.RecordNumber = :key"),
        {{QStringLiteral(":key"), key}});
}
REGISTER_PROCEDURE(spFA_LoadMasterDepartment_IAR);

// spFA_LoadCADetail(receiving number): the lines of a receiving report, in
// the order they were received, with their order and request lines.
RowSet spFA_LoadCADetail(Database& db, const Args& a) {
    return db.query(
        QStringLiteral(
            "SELECT d.CANum AS CANum, COALESCE(h.PONum, d.PONum) AS PONum, pd.RIVNum AS RIVNum, "
            "d.RIVSequence AS RIVSequence, d.CASequence AS CASequence, d.POSequence AS POSequence, "
            "d.ItemID AS ItemID, COALESCE(m.Item, rv.item, d.ItemDescription) AS item, d.UomID AS UomID, "
            "u.UnitOfMeasure AS UnitofMeasure, pd.Quantity AS QtyOrdered, d.Quantity AS QtyReceived, "
            "d.Quantity AS Quantity, d.UnitCost AS UnitCost, "
            "CASE WHEN d.isFree = '1' THEN 1 ELSE 0 END AS isFree, d.BackOrder AS BackOrder, "
            "e.EmpName AS requisitioner, dp.PDept AS department, COALESCE(pd.DepartmentID, d.DeptId) AS DepartmentID, "
            "h.DateReceived AS DateReceived, d.Specification AS Specification, "
            "h.WarrantyBDate AS WarrantyBDate, h.WarrantyEDate AS WarrantyEDate "
            "FROM tbFACADetail d "
            "JOIN tbFACAHeader h ON h.CANum = d.CANum AND h.transType IS NULL "
            "LEFT JOIN tbFAPODetail pd ON pd.POSequence = d.POSequence "
            "LEFT JOIN tbFARIVDetail rv ON rv.RIVSequence = d.RIVSequence "
            "LEFT JOIN tbFAMaster m ON m.ItemCode = d.ItemID "
            "LEFT JOIN tbFAUnitOfMeasure u ON u.UnitOfMeasureID = d.UomID "
            "LEFT JOIN vw_emp e ON e.EmpNum = pd.RequisitionerID "
            "LEFT JOIN tbFAParentDepartment dp ON dp.PDeptID = COALESCE(pd.DepartmentID, d.DeptId) "
            "WHERE d.CANum = :receiving AND d.RTNum IS NULL "
            "ORDER BY d.CADetailID"),
        {{QStringLiteral(":receiving"), a.text(0).trimmed()}});
}
REGISTER_PROCEDURE(spFA_LoadCADetail);

namespace {

// A quantity or amount argument at the column's scale: a database value as
// read, or text as typed; NULL or empty stays NULL.
QVariant amountArgument(const Database& db, const QVariant& value, int scale) {
    if (value.isNull()) return QVariant(QMetaType::fromType<double>());
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) return QVariant(QMetaType::fromType<double>());
        std::optional<Decimal> d = Decimal::parse(text, QLocale::c());
        if (!d) d = Decimal::parse(text);
        if (!d) throw DbError(QStringLiteral("'%1' is not a number.").arg(text));
        return d->round(scale).toVariantForBinding(db.backend());
    }
    return Decimal::fromDatabase(value, scale).round(scale).toVariantForBinding(db.backend());
}

// "yyyyMM" to the last day of that month; invalid for anything else.
QDate lastDayOfPeriod(const QString& period) {
    if (period.size() != 6 || !isAllDigits(period)) return {};
    const QDate first(period.left(4).toInt(), period.mid(4, 2).toInt(), 1);
    return first.isValid() ? first.addMonths(1).addDays(-1) : QDate();
}

}  // namespace

// spFA_SaveIntoMaster(item code, item name, unit of measure, quantity, user):
// creates the item-master row of an item that has none, holding the quantity.
RowSet spFA_SaveIntoMaster(Database& db, const Args& a) {
    db.exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, UomID, Quantity, UserID, TransDate) "
                           "VALUES (:code, :item, :uom, :qty, :user, :now)"),
            {{QStringLiteral(":code"), a.text(0).trimmed()},
             {QStringLiteral(":item"), a.text(1)},
             {QStringLiteral(":uom"), a.text(2)},
             {QStringLiteral(":qty"), amountArgument(db, a.at(3), 2)},
             {QStringLiteral(":user"), a.text(4)},
             {QStringLiteral(":now"), db.serverNow()}});
    return {};
}
REGISTER_PROCEDURE(spFA_SaveIntoMaster);

// spFA_SaveIntoMasterDepartment(key, order number, request number, receiving
// number, item code, department, quantity, unit cost, date received, user,
// specification, warranty start, warranty end): creates the received
// quantity of an item for a department of a receiving report. An empty date
// is stored as NULL; a date text that names no day is refused.
RowSet spFA_SaveIntoMasterDepartment(Database& db, const Args& a) {
    db.exec(QStringLiteral("INSERT INTO tbFAMasterDepartment (KeyNum, PONum, RIVNum, CANum, Itemcode, DepartmentID, "
                           "Quantity, UnitCost, DateReceived, UserID, Specification, WarrantyBDate, WarrantyEDate) "
                           "VALUES (:key, :po, :riv, :ca, :item, :dept, :qty, :cost, :received, :user, :itemDetails, "
                           ":wstart, :wend)"),
            {{QStringLiteral(":key"), a.text(0).trimmed()},
             {QStringLiteral(":po"), a.text(1)},
             {QStringLiteral(":riv"), a.text(2)},
             {QStringLiteral(":ca"), a.text(3)},
             {QStringLiteral(":item"), a.text(4)},
             {QStringLiteral(":dept"), a.text(5)},
             {QStringLiteral(":qty"), amountArgument(db, a.at(6), 2)},
             {QStringLiteral(":cost"), amountArgument(db, a.at(7), 4)},
             {QStringLiteral(":received"), procedure_args::storedDate(a, 8)},
             {QStringLiteral(":user"), a.text(9)},
             {QStringLiteral(":itemDetails"), a.text(10)},
             {QStringLiteral(":wstart"), procedure_args::storedDate(a, 11)},
             {QStringLiteral(":wend"), procedure_args::storedDate(a, 12)}});
    return {};
}
REGISTER_PROCEDURE(spFA_SaveIntoMasterDepartment);

// spFA_AddAssetToDepreciationLogs(record number): enters a just-acknowledged
// asset in every period of the log, from its month acquired, that already
// has rows, with the figures of the one depreciation rule. A period not
// generated yet gets no row here: its generation takes every asset, this one
// included. A row already there is kept, so a second call changes nothing.
RowSet spFA_AddAssetToDepreciationLogs(Database& db, const Args& a) {
    qint64 key = 0;
    if (!recordKey(a.text(0), &key)) return {};
    const PeriodDepreciationRule rule = periodDepreciationRule();
    if (!rule) throw DbError(QStringLiteral("No depreciation rule is installed."));
    const RowSet asset = db.query(
        QStringLiteral("SELECT a.RecordNumber, a.PropNum, a.ItemID, a.AccountCode, a.DeptID, a.UnitCost, "
                       "a.SalvageValue, a.Life, a.DepreMonthly, a.DateAcquired, c.Life AS AccountLife "
                       "FROM tbFAAssetManager a "
                       "LEFT JOIN tbFACategory c ON c.CategoryID = a.AccountCode "
                       "WHERE a.RecordNumber = :key AND a.Posted = 1 AND COALESCE(a.Cancelled, 0) = 0 "
                       "AND COALESCE(a.TransType, '') <> 'RET' AND COALESCE(c.NonDepreciable, 0) = 0 "
                       "AND a.DateAcquired IS NOT NULL"),
        {{QStringLiteral(":key"), key}});
    if (asset.isEmpty()) return {};
    DepreciableAsset d;
    d.unitCost = Decimal::fromDatabase(asset.value(0, QStringLiteral("UnitCost")), 2);
    d.salvage = Decimal::fromDatabase(asset.value(0, QStringLiteral("SalvageValue")), 2);
    d.registerLife = Decimal::fromDatabase(asset.value(0, QStringLiteral("Life")), 2);
    d.accountLife = Decimal::fromDatabase(asset.value(0, QStringLiteral("AccountLife")), 2);
    d.storedMonthly = Decimal::fromDatabase(asset.value(0, QStringLiteral("DepreMonthly")), 2);
    d.acquired = datetext::parseDate(asset.text(0, QStringLiteral("DateAcquired")));
    if (!d.acquired.isValid()) return {};

    const RowSet periods = db.query(
        QStringLiteral("SELECT DISTINCT period FROM tbFADepreciationLogs WHERE period >= :first ORDER BY period"),
        {{QStringLiteral(":first"), d.acquired.toString(QStringLiteral("yyyyMM"))}});
    const QString now = db.serverNow();
    const Backend backend = db.backend();
    for (int i = 0; i < periods.size(); ++i) {
        const QString period = periods.text(i, QStringLiteral("period"));
        const QDate end = lastDayOfPeriod(period);
        if (!end.isValid()) continue;
        const std::optional<PeriodDepreciation> figures = rule(d, end);
        if (!figures) continue;
        db.exec(QStringLiteral("INSERT INTO tbFADepreciationLogs (RecordNumber, period, PropNum, ItemID, AccountCode, "
                               "DeptID, UnitCost, SalvageValue, DepreMonthly, AccumulatedDepre, BookValue, TransDate) "
                               "VALUES (:rec, :period, :prop, :item, :acct, :dept, :cost, :salvage, :monthly, :accum, "
                               ":book, :now) ON CONFLICT (RecordNumber, period) DO NOTHING"),
                {{QStringLiteral(":rec"), key},
                 {QStringLiteral(":period"), period},
                 {QStringLiteral(":prop"), asset.value(0, QStringLiteral("PropNum"))},
                 {QStringLiteral(":item"), asset.value(0, QStringLiteral("ItemID"))},
                 {QStringLiteral(":acct"), asset.value(0, QStringLiteral("AccountCode"))},
                 {QStringLiteral(":dept"), asset.value(0, QStringLiteral("DeptID"))},
                 {QStringLiteral(":cost"), d.unitCost.round(2).toVariantForBinding(backend)},
                 {QStringLiteral(":salvage"), d.salvage.round(2).toVariantForBinding(backend)},
                 {QStringLiteral(":monthly"), figures->monthly.round(2).toVariantForBinding(backend)},
                 {QStringLiteral(":accum"), figures->accumulated.round(2).toVariantForBinding(backend)},
                 {QStringLiteral(":book"), figures->bookValue.round(2).toVariantForBinding(backend)},
                 {QStringLiteral(":now"), now}});
    }
    return {};
}
REGISTER_PROCEDURE(spFA_AddAssetToDepreciationLogs);

// spFA_LoadIAR_ForBreakDown(report number): the lines of an inventory
// receiving report, in their order, with what each received unit becomes in
// the register. Quantity is the units received on the line.
RowSet spFA_LoadIAR_ForBreakDown(Database& db, const Args& a) {
    return db.query(
        QStringLiteral("SELECT d.Quantity AS Quantity, h.RRNumber AS CANum, d.POSequence AS POSequence, "
                       "d.RIVSequence AS RIVSequence, d.ItemID AS ItemID, h.WarrantyStart AS WarrantyStart, "
                       "h.WarrantyEnd AS WarrantyEnd, h.DRDate AS DRDate, d.RequestedItem AS requestedItem, "
                       "d.EmpID AS EmpID, d.DeptID AS DeptId, h.SupplierID AS Supplier, h.InvoiceNum AS IVNum "
                       "FROM INVENTORY.tbInvRRDetail d "
                       "JOIN INVENTORY.tbInvRRHeader h ON h.RRNumber = d.RRNumber "
                       "WHERE d.RRNumber = :number ORDER BY d.RRDetailID"),
        {{QStringLiteral(":number"), a.text(0).trimmed()}});
}
REGISTER_PROCEDURE(spFA_LoadIAR_ForBreakDown);


// ---- Memorandum receipts ---------------------------------------------------------

namespace {

using acknowledgement_sql::kReceiptOfUnit;

// Acknowledged units for the receipt page. Arguments: item name (anywhere in
// the item's or requested item's name, or a posted transfer's number), unused,
// department, receiving number, unused, posted flag, accountable employee
// (each exact; empty for any). `onReceipt` lists the units already on a
// receipt, one row per receipt, with its number in MRNum; otherwise the units
// on none, with an empty MRNum.
RowSet searchUnitsForReceipt(Database& db, const Args& a, bool onReceipt) {
    const QString name = a.text(0).trimmed();
    QString sql = QStringLiteral(
        "SELECT DISTINCT a.RecordNumber AS RecordNumber, a.CANum AS CANum, m2.Item AS item, "
        "a.RequestedItem AS requestedItem, a.PropSerial AS PropSerial, a.DeptID AS DeptId, d.PDept AS department, "
        "a.AccountCode AS acctcode, a.EmpID AS EmpID, e.EmpName AS employeename, %1 AS MRNum, a.ItemID AS ItemID "
        "FROM tbFAAssetManager a "
        "LEFT JOIN tbFAMaster m2 ON m2.ItemCode = a.ItemID "
        "LEFT JOIN tbFAParentDepartment d ON d.PDeptID = a.DeptID "
        "LEFT JOIN vw_emp e ON e.EmpNum = a.EmpID "
        "%2"
        "WHERE a.Posted = 1 AND COALESCE(a.Cancelled, 0) = 0 "
        "AND (:name = '' OR FOLDED(COALESCE(m2.Item, '')) LIKE :namePattern" FA_LIKE_ESCAPE " "
        "     OR FOLDED(COALESCE(a.RequestedItem, '')) LIKE :namePattern" FA_LIKE_ESCAPE " "
        "     OR EXISTS (SELECT 1 FROM tbFAAssetTransfer t WHERE t.PropNum = a.PropNum AND t.MRNum = :name "
        "                AND COALESCE(t.Posted, 0) = 1)) "
        "AND (:dept = '' OR a.DeptID = :dept) "
        "AND (:receiving = '' OR a.CANum = :receiving) "
        "AND (:emp = '' OR a.EmpID = :emp) ");
    if (onReceipt) {
        sql = sql.arg(QStringLiteral("m.MemoReceiptNum"),
                      QStringLiteral("JOIN tbFAMemoReceipt m ON %1 ").arg(QLatin1String(kReceiptOfUnit)));
    } else {
        sql = sql.arg(QStringLiteral("CAST('' AS TEXT)"), QString());
        sql += QStringLiteral("AND NOT EXISTS (SELECT 1 FROM tbFAMemoReceipt m WHERE %1) ").arg(QLatin1String(kReceiptOfUnit));
    }
    sql += QStringLiteral("ORDER BY 1, 11");
    return db.query(sql, {{QStringLiteral(":name"), name},
                          {QStringLiteral(":namePattern"), containsPattern(name)},
                          {QStringLiteral(":dept"), given(a, 2)},
                          {QStringLiteral(":receiving"), given(a, 3)},
                          {QStringLiteral(":emp"), given(a, 6)}});
}

}  // namespace

RowSet spFA_SearchMasterItem_forPAR(Database& db, const Args& a) { return searchUnitsForReceipt(db, a, false); }
REGISTER_PROCEDURE(spFA_SearchMasterItem_forPAR);

RowSet spFA_SearchMasterItem_forPAR_Reprint(Database& db, const Args& a) { return searchUnitsForReceipt(db, a, true); }
REGISTER_PROCEDURE(spFA_SearchMasterItem_forPAR_Reprint);

// One row of a memorandum receipt. Eight arguments (the memorandum-receipt
// window): number, receiving number, department, date "mm/dd/yyyy",
// recipient, designation, remarks, user. Eleven (the acknowledgement window)
// add the item code, the active mark and the unit's record number. An empty
// date is stored as NULL; a date text that names no day is refused.
RowSet spFA_InsertMemoReceipt(Database& db, const Args& a) {
    if (a.size() != 8 && a.size() != 11)
        throw DbError(QStringLiteral("spFA_InsertMemoReceipt takes 8 or 11 arguments, not %1.").arg(a.size()));
    QVariant record = QVariant(QMetaType::fromType<qint64>());
    if (a.size() == 11) {
        qint64 key = 0;
        if (recordKey(a.text(10), &key)) record = key;
    }
    const QVariant noText(QMetaType::fromType<QString>());
    db.exec(QStringLiteral("INSERT INTO tbFAMemoReceipt (MemoReceiptNum, CANum, DeptID, MemoReceiptDate, RecipientID, "
                           "Designation, Remarks, UserID, ItemID, Active, RecordNumber) "
                           "VALUES (:num, :ca, :dept, :date, :recipient, :designation, :remarks, :user, :item, :active, "
                           ":record)"),
            {{QStringLiteral(":num"), a.text(0)},
             {QStringLiteral(":ca"), a.text(1)},
             {QStringLiteral(":dept"), a.text(2)},
             {QStringLiteral(":date"), procedure_args::storedDate(a, 3)},
             {QStringLiteral(":recipient"), a.text(4)},
             {QStringLiteral(":designation"), a.text(5)},
             {QStringLiteral(":remarks"), a.text(6)},
             {QStringLiteral(":user"), a.text(7)},
             {QStringLiteral(":item"), a.size() == 11 ? QVariant(a.text(8)) : noText},
             {QStringLiteral(":active"), a.size() == 11 ? QVariant(a.text(9)) : noText},
             {QStringLiteral(":record"), record}});
    return {};
}
REGISTER_PROCEDURE(spFA_InsertMemoReceipt);

// The lines of receiving reports per department, with the memorandum receipt
// kept for the report and department. Mode "1" by receiving number, "2" by
// department, "3" by all three, "5" by receipt number, "6" by receiving
// number and department, "4" every line.
RowSet spFA_ReportMemoReceipt(Database& db, const Args& a) {
    const QString mode = a.text(0).trimmed();
    const QString ca = a.text(1).trimmed();
    const QString dept = a.text(2).trimmed();
    const QString memo = a.text(3).trimmed();
    QString where;
    if (mode == QLatin1String("1")) where = QStringLiteral("d.CANum = :ca");
    else if (mode == QLatin1String("2")) where = QStringLiteral("d.DeptId = :dept");
    else if (mode == QLatin1String("3")) where = QStringLiteral("d.CANum = :ca AND d.DeptId = :dept AND r.MemoNum = :memo");
    else if (mode == QLatin1String("5")) where = QStringLiteral("r.MemoNum = :memo");
    else if (mode == QLatin1String("6")) where = QStringLiteral("d.CANum = :ca AND d.DeptId = :dept");
    else where = QStringLiteral("1 = 1");
    const QString sql = QStringLiteral("SELECT d.CANum AS CANum, COALESCE(d.PONum, h.PONum) AS PONum, d.ItemID AS itemCode, "
                       "COALESCE(m.Item, d.ItemDescription) AS item, u.UnitOfMeasure AS UnitofMeasure, "
                       "d.Quantity AS Quantity, d.UnitCost AS UnitCost, d.DeptId AS DepartmentID, "
                       "p.PDept AS department, r.MemoNum AS MemoNum, d.EmpID AS RequisitionerID "
                       "FROM tbFACADetail d "
                       "LEFT JOIN tbFACAHeader h ON h.CANum = d.CANum "
                       "LEFT JOIN tbFAMaster m ON m.ItemCode = d.ItemID "
                       "LEFT JOIN tbFAUnitOfMeasure u ON u.UnitOfMeasureID = COALESCE(d.UomID, m.UomID) "
                       "LEFT JOIN tbFAParentDepartment p ON p.PDeptID = d.DeptId "
                       "LEFT JOIN (SELECT CANum, DeptID, MIN(MemoReceiptNum) AS MemoNum FROM tbFAMemoReceipt "
                       "           GROUP BY CANum, DeptID) r ON r.CANum = d.CANum AND r.DeptID = d.DeptId "
                       "WHERE %1 AND COALESCE(d.cancelled, 0) = 0 "
                       "ORDER BY d.CANum, d.DeptId, d.CADetailID")
                            .arg(where);
    Params params;
    for (const auto& [name, value] : {std::pair{QStringLiteral(":ca"), ca}, std::pair{QStringLiteral(":dept"), dept},
                                      std::pair{QStringLiteral(":memo"), memo}})
        if (sql.contains(name)) params.append({name, value});
    return db.query(sql, params);
}
REGISTER_PROCEDURE(spFA_ReportMemoReceipt);

}  // namespace fa
