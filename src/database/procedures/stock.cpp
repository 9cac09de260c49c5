// Spare parts stock: the stock-issue documents (withdrawals "WD" and returns
// of issued items "RT"), the undoing of a stored line on hand, and the
// purchase returns (stored in the receiving tables with transType 'RET').
#include <QLocale>

#include "core/Decimal.h"
#include "database/procedures/CodeOrNameSearch.h"
#include "platform/db/Database.h"
#include "platform/db/LikePattern.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {

// The two classes keep the same layout under their own names.
struct IssueTables {
    QString header;
    QString details;
    QString key;
};

const IssueTables kWithdrawals{QStringLiteral("tbFAWDHeader"), QStringLiteral("tbFAWDDetails"),
                               QStringLiteral("WDNum")};
const IssueTables kReturns{QStringLiteral("tbFARTHeader"), QStringLiteral("tbFARTDetails"), QStringLiteral("RTNum")};

// A document number argument; none for a text that is no number (no
// document has it).
std::optional<qint64> documentNumber(const Args& a, int i) {
    bool ok = false;
    const qint64 number = a.text(i).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

bool flag(const Args& a, int i) { return a.text(i).trimmed() == QLatin1String("1"); }

// Documents of one class, open ones and, by the two flags, cancelled and
// posted ones, newest first. The search text, when given, picks the documents
// whose number, property number or purpose begins with it, in any letter case.
RowSet loadList(Database& db, const IssueTables& t, const Args& a) {
    QString sql = QStringLiteral(
                      "SELECT h.%1 AS WDNum, h.TransferDate AS TransferDate, h.TransDate AS Transdate, "
                      "h.PropNum AS propNum, h.EmpID AS EmpID, e.EmpName AS Employee, h.DeptID AS DeptId, "
                      "d.Description AS dept, h.SupplierID AS supplierID, s.SupplierName AS Supplier, "
                      "h.Purpose AS Purpose, h.totalCost AS totalCost "
                      "FROM %2 h "
                      "LEFT JOIN vw_emp e ON e.EmpNum = h.EmpID "
                      "LEFT JOIN vw_department d ON d.Code = h.DeptID "
                      "LEFT JOIN tbFASupplier s ON s.SupplierID = h.SupplierID "
                      "WHERE ((COALESCE(h.Posted, 0) = 0 AND COALESCE(h.Cancelled, 0) = 0)")
                      .arg(t.key, t.header);
    if (flag(a, 1)) sql += QStringLiteral(" OR COALESCE(h.Cancelled, 0) = 1");
    if (flag(a, 2)) sql += QStringLiteral(" OR COALESCE(h.Posted, 0) = 1");
    sql += QLatin1Char(')');
    Params params;
    const QString search = a.text(0).trimmed();
    if (!search.isEmpty()) {
        sql += QStringLiteral(" AND (FOLDED(CAST(h.%1 AS TEXT)) LIKE :pattern%2 OR FOLDED(h.PropNum) LIKE :pattern%2 "
                              "OR FOLDED(h.Purpose) LIKE :pattern%2)")
                   .arg(t.key, kLikeEscape);
        params.append({QStringLiteral(":pattern"), likeStartsWith(folded(search))});
    }
    sql += QStringLiteral(" ORDER BY h.%1 DESC").arg(t.key);
    return db.query(sql, params);
}

// One document's header with the names the entry window shows.
RowSet loadItem(Database& db, const IssueTables& t, const Args& a) {
    const std::optional<qint64> number = documentNumber(a, 0);
    if (!number) return {};
    return db.query(QStringLiteral("SELECT h.TransType AS TransType, h.TransferDate AS TransferDate, "
                                   "h.TransDate AS Transdate, h.PropNum AS propNum, "
                                   "(SELECT m.Item FROM tbFAAssetManager am JOIN tbFAMaster m ON m.ItemCode = am.ItemID "
                                   "WHERE am.PropNum = h.PropNum ORDER BY am.RecordNumber LIMIT 1) AS Prop, "
                                   "h.EmpID AS EmpID, e.EmpName AS employeename, h.DeptID AS DeptId, "
                                   "d.Description AS department, h.SupplierID AS supplierID, "
                                   "s.SupplierName AS Supplier, h.totalCost AS totalCost, h.Purpose AS Purpose "
                                   "FROM %1 h "
                                   "LEFT JOIN vw_emp e ON e.EmpNum = h.EmpID "
                                   "LEFT JOIN vw_department d ON d.Code = h.DeptID "
                                   "LEFT JOIN tbFASupplier s ON s.SupplierID = h.SupplierID "
                                   "WHERE h.%2 = :num")
                        .arg(t.header, t.key),
                    {{QStringLiteral(":num"), *number}});
}

// One document's lines in the order they were stored; UnitCost is the
// line's cost, CurUnitCost the unit cost, LineKey the line's own key (every
// save stores the lines anew under new keys).
RowSet loadItemDetails(Database& db, const IssueTables& t, const Args& a) {
    const std::optional<qint64> number = documentNumber(a, 0);
    if (!number) return {};
    const QString id = t.key == QLatin1String("WDNum") ? QStringLiteral("WDDetailID") : QStringLiteral("RTDetailID");
    return db.query(QStringLiteral("SELECT d.ItemID AS ItemID, m.Item AS item, d.Quantity AS Quantity, "
                                   "d.UnitCost AS UnitCost, d.CurUnitcost AS CurUnitCost, d.%3 AS LineKey "
                                   "FROM %1 d LEFT JOIN tbFAMaster m ON m.ItemCode = d.ItemID "
                                   "WHERE d.%2 = :num ORDER BY d.%3")
                        .arg(t.details, t.key, id),
                    {{QStringLiteral(":num"), *number}});
}

}  // namespace

// spFA_UpdateOnHand(quantity, item code, class): undoes one stored line of a
// stock-issue document on the item's on-hand: a withdrawal ('WD') gives its
// quantity back, a return ('RT') takes it off again. A NULL on-hand counts
// as 0.
RowSet spFA_UpdateOnHand(Database& db, const Args& a) {
    const std::optional<Decimal> quantity = Decimal::parse(a.text(0), QLocale::c());
    if (!quantity) throw DbError(QStringLiteral("'%1' is not a valid quantity.").arg(a.text(0)));
    const QString cls = a.text(2).trimmed().toUpper();
    if (cls != QLatin1String("WD") && cls != QLatin1String("RT"))
        throw DbError(QStringLiteral("'%1' is not a stock-issue class.").arg(a.text(2)));
    const Decimal change = cls == QLatin1String("WD") ? *quantity : -*quantity;
    db.exec(QStringLiteral("UPDATE tbFAMaster SET OnHand = COALESCE(OnHand, 0) + :qty WHERE ItemCode = :item"),
            {{QStringLiteral(":qty"), change.round(0).toVariantForBinding(db.backend())},
             {QStringLiteral(":item"), a.text(1).trimmed()}});
    return {};
}
REGISTER_PROCEDURE(spFA_UpdateOnHand);

// (search text, show cancelled 1/0, show posted 1/0)
RowSet spFA_Load_WDList(Database& db, const Args& a) { return loadList(db, kWithdrawals, a); }
REGISTER_PROCEDURE(spFA_Load_WDList);
RowSet spFA_Load_RTList(Database& db, const Args& a) { return loadList(db, kReturns, a); }
REGISTER_PROCEDURE(spFA_Load_RTList);

// (document number)
RowSet spFA_Load_WDItem(Database& db, const Args& a) { return loadItem(db, kWithdrawals, a); }
REGISTER_PROCEDURE(spFA_Load_WDItem);
RowSet spFA_Load_RTItem(Database& db, const Args& a) { return loadItem(db, kReturns, a); }
REGISTER_PROCEDURE(spFA_Load_RTItem);

// (document number)
RowSet spFA_Load_WDItemDetails(Database& db, const Args& a) { return loadItemDetails(db, kWithdrawals, a); }
REGISTER_PROCEDURE(spFA_Load_WDItemDetails);
RowSet spFA_Load_RTItemDetails(Database& db, const Args& a) { return loadItemDetails(db, kReturns, a); }
REGISTER_PROCEDURE(spFA_Load_RTItemDetails);

// ---- Purchase returns ---------------------------------------------------------

namespace {

// Posted receiving reports themselves, not the purchase returns kept beside
// them in the same table.
const QString kPostedReports = QStringLiteral(
    "h.CAStatus = '3' AND COALESCE(h.RTNum, '') = '' AND COALESCE(h.transType, '') <> 'RET'");

}  // namespace

// spFA_LoadCA_ReturnList(supplier id, typed text): the posted receiving
// reports of the supplier (of every supplier while none is chosen) whose
// invoice number contains the text, for the "List of RRs". Columns: invoice
// number, supplier id, supplier name, RR number.
RowSet spFA_LoadCA_ReturnList(Database& db, const Args& a) {
    const QString supplier = a.text(0).trimmed();
    const QString text = a.size() > 1 ? a.text(a.size() - 1).trimmed() : QString();
    QString sql = QStringLiteral(
                      "SELECT h.IVNum AS \"Invoice Number\", h.SupplierID AS \"Supplier ID\", "
                      "COALESCE(s.SupplierName, '') AS \"Supplier Name\", h.CANum AS \"RR Number\" "
                      "FROM tbFACAHeader h LEFT JOIN vw_supplier s ON s.SupplierID = h.SupplierID WHERE ") +
                  kPostedReports + QStringLiteral(" AND COALESCE(TRIM(h.IVNum), '') <> ''");
    Params params;
    if (!supplier.isEmpty()) {
        sql += QStringLiteral(" AND h.SupplierID = :supplier");
        params.append({QStringLiteral(":supplier"), supplier});
    }
    if (!text.isEmpty()) {
        sql += QStringLiteral(" AND FOLDED(h.IVNum) LIKE :pattern") + kLikeEscape;
        params.append({QStringLiteral(":pattern"), containsPattern(text)});
    }
    sql += QStringLiteral(" ORDER BY h.IVNum, h.CANum");
    return db.query(sql, params);
}
REGISTER_PROCEDURE(spFA_LoadCA_ReturnList);

// spFA_LoadCADetails_Return(supplier id, invoice number): the received lines
// of the supplier's posted reports under that invoice number, to be returned;
// the return quantity and cost are empty.
RowSet spFA_LoadCADetails_Return(Database& db, const Args& a) {
    return db.query(QStringLiteral("SELECT d.CANum AS CANum, d.ItemID AS ItemID, m.Item AS item, "
                                   "d.Quantity AS Quantity, d.UnitCost AS UnitCost, "
                                   "CAST(NULL AS NUMERIC) AS RetQty, CAST(NULL AS NUMERIC) AS RetCost "
                                   "FROM tbFACADetail d JOIN tbFACAHeader h ON h.CANum = d.CANum AND ") +
                        kPostedReports +
                        QStringLiteral(" LEFT JOIN tbFAMaster m ON m.ItemCode = d.ItemID "
                                       "WHERE COALESCE(d.RTNum, '') = '' AND h.SupplierID = :supplier "
                                       "AND TRIM(h.IVNum) = :invoice ORDER BY d.CANum, d.CADetailID"),
                    {{QStringLiteral(":supplier"), a.text(0).trimmed()},
                     {QStringLiteral(":invoice"), a.text(1).trimmed()}});
}
REGISTER_PROCEDURE(spFA_LoadCADetails_Return);

// spFA_LoadRTHeader(search text): the purchase returns, open and posted ones
// (not cancelled), by number; a text picks those whose number, invoice
// number or purpose contains it.
RowSet spFA_LoadRTHeader(Database& db, const Args& a) {
    const QString text = a.text(0).trimmed();
    QString sql = QStringLiteral(
        "SELECT h.RTNum AS RTNUm, h.IVNum AS IVNum, h.SupplierID AS supplierID, h.TransDate AS Transdate, "
        "h.Purpose AS Purpose, COALESCE(s.SupplierName, '') AS SupplierName "
        "FROM tbFACAHeader h LEFT JOIN vw_supplier s ON s.SupplierID = h.SupplierID "
        "WHERE h.transType = 'RET' AND COALESCE(h.cancelled, 0) = 0");
    Params params;
    if (!text.isEmpty()) {
        sql += QStringLiteral(" AND (FOLDED(h.RTNum) LIKE :p1%1 OR FOLDED(COALESCE(h.IVNum, '')) LIKE :p2%1 "
                              "OR FOLDED(COALESCE(h.Purpose, '')) LIKE :p3%1)")
                   .arg(kLikeEscape);
        for (const char* name : {":p1", ":p2", ":p3"})
            params.append({QString::fromLatin1(name), containsPattern(text)});
    }
    // Numbers are kept as text: a shorter number is a smaller one.
    sql += QStringLiteral(" ORDER BY LENGTH(h.RTNum), h.RTNum");
    return db.query(sql, params);
}
REGISTER_PROCEDURE(spFA_LoadRTHeader);

}  // namespace fa
