// Procedures of the asset register lists: the Fixed Asset List's search, the
// count sheet of the same selection, the details of one asset for the barcode
// view, and the readers of the transfer and repair tables.
#include <optional>

#include "core/RuntimeState.h"
#include "core/WarrantyRule.h"
#include "database/procedures/AssetList.h"
#include "platform/db/Database.h"
#include "platform/db/LikePattern.h"
#include "platform/db/DateText.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {

QString given(const Args& a, int i) {
    const QString text = a.text(i).trimmed();
    return text.isNull() ? QStringLiteral("") : text;
}


// The columns of the list, under the names its readers use.
const char* const kSelect =
    "SELECT a.PropNum AS PropertyNumber, a.ItemID AS ItemID, m.Item AS ItemName, a.DeptID AS DeptId, "
    "d.PDept AS department, a.EmpID AS EmpID, e.EmpName AS Employee, a.AccountCode AS AccountCode, "
    "c.Category AS Account, a.MajorCategory AS MajorCategoryID, j.Major AS MajorCategory, a.CANum AS CANum, "
    "a.PONum AS PONum, a.RIVNum AS RIVNum, s.Department AS SectionName, a.FAStat AS FAStat, "
    "st.FAStatus AS FAStatus, "
    "CASE WHEN a.DateFullDepre IS NOT NULL AND a.DateFullDepre <> '' AND a.DateFullDepre < :tomorrow "
    "THEN '1' ELSE '0' END AS depreciated, "
    "a.DateAcquired AS DateAcquired, a.RecordNumber AS RecordNumber, m.Specification AS Specification, "
    "a.IVNum AS Invoice, a.WarrantyStart AS WarrantyStart, a.WarrantyEnd AS WarrantyEnd";

const char* const kFrom =
    " FROM tbFAAssetManager a "
    "LEFT JOIN tbFAMaster m ON m.ItemCode = a.ItemID "
    "LEFT JOIN tbFAParentDepartment d ON d.PDeptID = a.DeptID "
    "LEFT JOIN vw_emp e ON e.EmpNum = a.EmpID "
    "LEFT JOIN tbFACategory c ON c.CategoryID = a.AccountCode "
    "LEFT JOIN tbFAMajorCategory j ON j.MajorCode = a.MajorCategory "
    "LEFT JOIN tbFADepartment s ON s.DeptID = a.SectionID "
    "LEFT JOIN tbFAAssetStatus st ON st.FAStatID = a.FAStat ";

// The status id at a position of the statuses ordered by their ids; null
// when the text names no position.
QString statusAt(Database& db, const QString& position) {
    bool ok = false;
    const int n = position.toInt(&ok);
    if (!ok || n < 0) return {};
    const RowSet ids = db.query(QStringLiteral("SELECT FAStatID FROM tbFAAssetStatus ORDER BY FAStatID"));
    return n < ids.size() ? ids.text(n, 0) : QString();
}

// The WHERE clause of the filter, every value bound.
QString whereClause(Database& db, const AssetListFilter& f, const QDate& today, Params& p) {
    QString w = QStringLiteral(" WHERE a.Posted = 1 AND a.TransType IS NULL");
    const QString tomorrow = datetext::nextDayStored(today);
    p.append({QStringLiteral(":tomorrow"), tomorrow});
    const auto equal = [&](const QString& column, const QString& name, const QString& value) {
        if (value.isEmpty()) return;
        w += QStringLiteral(" AND ") + column + QStringLiteral(" = ") + name;
        p.append({name, value});
    };
    if (!f.text.isEmpty()) {
        w += QStringLiteral(" AND (FOLDED(COALESCE(a.PropNum, '')) LIKE :text%1 "
                            "OR FOLDED(COALESCE(m.Item, '')) LIKE :text2%1)")
                 .arg(kLikeEscape);
        p.append({QStringLiteral(":text"), likeContains(folded(f.text))});
        p.append({QStringLiteral(":text2"), likeContains(folded(f.text))});
    }
    equal(QStringLiteral("a.AccountCode"), QStringLiteral(":account"), f.account);
    equal(QStringLiteral("a.MajorCategory"), QStringLiteral(":major"), f.major);
    equal(QStringLiteral("a.DeptID"), QStringLiteral(":dept"), f.department);
    equal(QStringLiteral("a.EmpID"), QStringLiteral(":emp"), f.employee);
    equal(QStringLiteral("a.SectionID"), QStringLiteral(":section"), f.section);
    // Fully depreciated: depreciated in full on a day up to today (stored
    // dates carry a time, so the whole of today counts).
    if (f.limit == QLatin1String("1")) {
        w += QStringLiteral(" AND a.DateFullDepre IS NOT NULL AND a.DateFullDepre <> '' AND a.DateFullDepre < :limitDay");
        p.append({QStringLiteral(":limitDay"), tomorrow});
    } else if (f.limit == QLatin1String("0")) {
        w += QStringLiteral(" AND (a.DateFullDepre IS NULL OR a.DateFullDepre = '' OR a.DateFullDepre >= :limitDay)");
        p.append({QStringLiteral(":limitDay"), tomorrow});
    }
    if (!f.condition.isEmpty()) {
        const QString status = statusAt(db, f.condition);
        if (status.isNull()) {
            w += QStringLiteral(" AND 1 = 0");
        } else {
            w += QStringLiteral(" AND COALESCE(a.FAStat, '0') = :status");
            p.append({QStringLiteral(":status"), status});
        }
    }
    if (!f.serial.isEmpty()) {
        w += QStringLiteral(" AND FOLDED(COALESCE(a.PropSerial, '')) LIKE :serial") + kLikeEscape;
        p.append({QStringLiteral(":serial"), likeContains(folded(f.serial))});
    }
    if (f.mode == QLatin1String("4")) {
        w += QStringLiteral(" AND ") + warrantyAlertCondition(QStringLiteral("a"));
        p += warrantyAlertParams(today);
    }
    return w;
}

QDate serverToday() {
    const QDate day = datetext::parseDate(runtime().gServerDate);
    return day.isValid() ? day : QDate::currentDate();
}

}  // namespace

AssetListFilter AssetListFilter::fromArgs(const Args& a) {
    AssetListFilter f;
    f.text = given(a, 0);
    f.account = given(a, 1);
    f.major = given(a, 2);
    f.department = given(a, 3);
    f.employee = given(a, 4);
    f.limit = given(a, 5);
    f.sortBy = given(a, 6);
    f.sortType = given(a, 7);
    f.condition = given(a, 8);
    f.section = given(a, 9);
    f.serial = given(a, 10);
    f.mode = given(a, 11);
    return f;
}

QVariantList AssetListFilter::toArgs() const {
    QVariantList args{text, account, major, department, employee, limit, sortBy, sortType, condition, section, serial};
    if (!mode.isEmpty()) args << mode;
    return args;
}

AssetListOrder assetListOrder(const AssetListFilter& f) {
    AssetListOrder o;
    o.descending = f.sortType == QLatin1String("2");
    if (f.sortBy == QLatin1String("0")) {
        o.expression = QStringLiteral("COALESCE(a.UnitCost, 0)");
        o.key = AssetListOrder::Key::Number;
    } else if (f.sortBy == QLatin1String("1")) {
        o.expression = QStringLiteral("COALESCE(a.DateAcquired, '')");
        o.key = AssetListOrder::Key::Text;
    } else if (f.sortBy == QLatin1String("2")) {
        o.expression = QStringLiteral("COALESCE(m.Item, '')");
        o.key = AssetListOrder::Key::Text;
    }
    return o;
}

AssetListOrder assetListColumnOrder(int column, bool descending) {
    // The source of each of the list's 24 columns; 0 and 17 show nothing, and
    // the columns kept hidden (such as 18) are ordered by record number alone.
    static const char* const sources[24] = {
        nullptr,          "a.PropNum",      "a.ItemID",     "m.Item",         "a.DeptID",       "a.DateAcquired",
        "c.Category",     "a.EmpID",        "e.EmpName",    "a.AccountCode",  "a.MajorCategory", "j.Major",
        "a.CANum",        "a.PONum",        "s.Department", "a.FAStat",       "d.PDept",        nullptr,
        nullptr,          nullptr,          "m.Specification", "a.IVNum",   "a.WarrantyStart", "a.WarrantyEnd"};
    AssetListOrder o;
    o.descending = descending;
    if (column >= 0 && column < 24 && sources[column]) {
        o.expression = QStringLiteral("COALESCE(%1, '')").arg(QLatin1String(sources[column]));
        o.key = AssetListOrder::Key::Text;
    }
    return o;
}

RowSet assetListRows(Database& db, const AssetListFilter& filter, const AssetListOrder& order,
                     const AssetListCursor& after, int limit, const QDate& today) {
    Params p;
    const QString sql = assetListStatement(db, filter, order, after, limit, today, p);
    return db.query(sql, p);
}

QString assetListStatement(Database& db, const AssetListFilter& filter, const AssetListOrder& order,
                           const AssetListCursor& after, int limit, const QDate& today, Params& p) {
    const bool byKey = !order.expression.isEmpty();
    QString sql = QString::fromLatin1(kSelect) + QStringLiteral(", ") +
                  (byKey ? order.expression : QStringLiteral("a.RecordNumber")) + QStringLiteral(" AS SortKey") +
                  QString::fromLatin1(kFrom) + whereClause(db, filter, today, p);
    const QString cmp = order.descending ? QStringLiteral("<") : QStringLiteral(">");
    if (after.valid) {
        if (byKey) {
            // A number key is compared as a number on both backends.
            const QString key = order.key == AssetListOrder::Key::Number ? QStringLiteral("CAST(:afterKey AS NUMERIC)")
                                                                         : QStringLiteral(":afterKey");
            // The key, then the record number, compared as one row value.
            sql += QStringLiteral(" AND (%1, a.RecordNumber) %2 (%3, :afterRecord)").arg(order.expression, cmp, key);
            const QVariant k = order.key == AssetListOrder::Key::Number ? QVariant(after.key.toString()) : after.key;
            p.append({QStringLiteral(":afterKey"), k});
        } else {
            sql += QStringLiteral(" AND a.RecordNumber %1 :afterRecord").arg(cmp);
        }
        p.append({QStringLiteral(":afterRecord"), after.recordNumber});
    }
    const QString dir = order.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    sql += QStringLiteral(" ORDER BY ");
    if (byKey) sql += order.expression + dir + QStringLiteral(", ");
    sql += QStringLiteral("a.RecordNumber") + dir;
    if (limit > 0) sql += QStringLiteral(" LIMIT %1").arg(limit);   // a number of the program's own
    return sql;
}

qint64 assetListCount(Database& db, const AssetListFilter& filter, const QDate& today) {
    Params p;
    const QString sql = QStringLiteral("SELECT COUNT(*)") + QString::fromLatin1(kFrom) + whereClause(db, filter, today, p);
    // :tomorrow is bound for the select list; the count does not read it.
    Params used;
    for (const auto& param : p)
        if (sql.contains(param.first)) used.append(param);
    return db.scalar(sql, used).toLongLong();
}

// spFA_Load_AssetManagerList(search text, account code, major category,
// department, employee, limit, sort field, sort direction, condition,
// section, serial number, listing mode): the acknowledged assets the filter
// selects, in the order asked for, the record number last.
RowSet spFA_Load_AssetManagerList(Database& db, const Args& a) {
    const AssetListFilter filter = AssetListFilter::fromArgs(a);
    return assetListRows(db, filter, assetListOrder(filter), {}, 0, serverToday());
}
REGISTER_PROCEDURE(spFA_Load_AssetManagerList);

// spFA_Load_AssetDetails(property number): the main details of the asset
// with exactly that property number; no row for an unknown one.
RowSet spFA_Load_AssetDetails(Database& db, const Args& a) {
    return db.query(
        QStringLiteral(
            "SELECT a.PropNum AS propNum, m.Item AS item, j.Major AS Major, m.Specification AS PropDesc, "
            "c.DepRMode AS depMode, a.Life AS Life, a.DateAcquired AS DateAcquired, a.UnitCost AS UnitCost, "
            "d.PDept AS PDept, s.Department AS Section, e.EmpName AS Employee, a.IVNum AS IVNum, "
            "h.IVDate AS IVDate, "
            "sp.SupplierName AS supplierName, sp.Address1 AS Address1 "
            "FROM tbFAAssetManager a "
            "LEFT JOIN tbFAMaster m ON m.ItemCode = a.ItemID "
            "LEFT JOIN tbFAMajorCategory j ON j.MajorCode = a.MajorCategory "
            "LEFT JOIN tbFACategory c ON c.CategoryID = a.AccountCode "
            "LEFT JOIN tbFAParentDepartment d ON d.PDeptID = a.DeptID "
            "LEFT JOIN tbFADepartment s ON s.DeptID = a.SectionID "
            "LEFT JOIN vw_emp e ON e.EmpNum = a.EmpID "
            "LEFT JOIN tbFACAHeader h ON h.CAHeaderID = (SELECT MIN(x.CAHeaderID) FROM tbFACAHeader x "
            "   WHERE x.CANum = a.CANum AND x.transType IS NULL) "
            "LEFT JOIN tbFASupplier sp ON sp.SupplierID = COALESCE(a.SupplierID, h.SupplierID) "
            "WHERE a.PropNum = :prop AND a.TransType IS NULL ORDER BY a.RecordNumber LIMIT 1"),
        {{QStringLiteral(":prop"), given(a, 0)}});
}
REGISTER_PROCEDURE(spFA_Load_AssetDetails);

// spFA_Load_AssetCountSheet(the list procedure's twelve arguments): the rows
// the list procedure selects, with an empty CountMark column for the counter
// to write on.
RowSet spFA_Load_AssetCountSheet(Database& db, const Args& a) {
    const RowSet rows = spFA_Load_AssetManagerList(db, a);
    QStringList columns = rows.columns();
    columns << QStringLiteral("CountMark");
    QVector<QVariantList> out;
    out.reserve(rows.size());
    for (QVariantList row : rows.rows()) {
        row << QString();
        out << row;
    }
    return RowSet(columns, out);
}
REGISTER_PROCEDURE(spFA_Load_AssetCountSheet);

// ---- Transfers ---------------------------------------------------------------

namespace {

// A serial argument as the key it names; no key for a text that is not a
// whole number (no row has it).
std::optional<qint64> serialKey(const Args& a, int i) {
    bool ok = false;
    const qint64 serial = given(a, i).toLongLong(&ok);
    return ok ? std::optional<qint64>(serial) : std::nullopt;
}

// The active requests: neither posted nor cancelled, with the asset's item,
// the department they came from and the accountable employee's name.
const char* const kActiveRequests =
    "SELECT t.PropNum AS propNum, a.ItemID AS ItemID, m.Item AS item, d.Description AS department, "
    "e.EmpName AS EmpName, t.Serial AS Serial "
    "FROM tbFAAssetTransfer t "
    "LEFT JOIN tbFAAssetManager a ON a.PropNum = t.PropNum "
    "LEFT JOIN tbFAMaster m ON m.ItemCode = a.ItemID "
    "LEFT JOIN vw_department d ON d.Code = t.DeptFrom "
    "LEFT JOIN vw_emp e ON e.EmpNum = t.EmpFrom "
    "WHERE COALESCE(t.Posted, 0) = 0 AND COALESCE(t.Cancelled, 0) = 0 ";

}  // namespace

// spFA_LoadTransferRequest_perUser(employee number): the active requests of
// assets that were with that employee, in serial order.
RowSet spFA_LoadTransferRequest_perUser(Database& db, const Args& a) {
    return db.query(QString::fromLatin1(kActiveRequests) + QStringLiteral("AND t.EmpFrom = :emp ORDER BY t.Serial"),
                    {{QStringLiteral(":emp"), given(a, 0)}});
}
REGISTER_PROCEDURE(spFA_LoadTransferRequest_perUser);

// spFA_LoadTransferRequest_perDept(department description): the active
// requests of assets that were in the department of that description, in
// serial order.
RowSet spFA_LoadTransferRequest_perDept(Database& db, const Args& a) {
    return db.query(QString::fromLatin1(kActiveRequests) +
                        QStringLiteral("AND d.Description = :dept ORDER BY t.Serial"),
                    {{QStringLiteral(":dept"), given(a, 0)}});
}
REGISTER_PROCEDURE(spFA_LoadTransferRequest_perDept);

// spFA_Load_AssetTransfer(serial): the row of that serial with its asset's
// item, the source officer and department with their names, the reason as
// Remarks; no row for an unknown serial.
RowSet spFA_Load_AssetTransfer(Database& db, const Args& a) {
    const std::optional<qint64> serial = serialKey(a, 0);
    return db.query(
        QStringLiteral("SELECT t.PropNum AS propNum, t.Serial AS Serial, a.ItemID AS ItemID, m.Item AS item, "
                       "t.EmpFrom AS Empfrom, e.EmpName AS empfromname, t.DeptFrom AS deptFrom, "
                       "d.Description AS deptFromdesc, t.Reason AS Remarks, t.TransferDate AS TransferDate "
                       "FROM tbFAAssetTransfer t "
                       "LEFT JOIN tbFAAssetManager a ON a.PropNum = t.PropNum "
                       "LEFT JOIN tbFAMaster m ON m.ItemCode = a.ItemID "
                       "LEFT JOIN vw_department d ON d.Code = t.DeptFrom "
                       "LEFT JOIN vw_emp e ON e.EmpNum = t.EmpFrom "
                       "WHERE t.Serial = :serial"),
        {{QStringLiteral(":serial"), serial ? QVariant(*serial) : QVariant(qint64(-1))}});
}
REGISTER_PROCEDURE(spFA_Load_AssetTransfer);

// spFA_Load_AssetTransferHistory(property number): the asset's posted
// transfers, cancelled ones too, in serial order, with the names of the
// departments and officers on both sides.
RowSet spFA_Load_AssetTransferHistory(Database& db, const Args& a) {
    return db.query(
        QStringLiteral("SELECT t.PropNum AS propNum, df.Description AS deptFromdesc, ef.EmpName AS empfromname, "
                       "dt.Description AS DeptToDesc, et.EmpName AS EmpToName, t.MRNum AS MRNum, "
                       "t.TransferDate AS TransferDate, t.Reason AS REASON, t.Transdate AS Transdate, "
                       "t.UserID AS UserID, t.Serial AS Serial, t.EmpTo AS EmpTo, t.EmpFrom AS Empfrom "
                       "FROM tbFAAssetTransfer t "
                       "LEFT JOIN vw_department df ON df.Code = t.DeptFrom "
                       "LEFT JOIN vw_emp ef ON ef.EmpNum = t.EmpFrom "
                       "LEFT JOIN vw_department dt ON dt.Code = t.DeptTo "
                       "LEFT JOIN vw_emp et ON et.EmpNum = t.EmpTo "
                       "WHERE t.PropNum = :prop AND COALESCE(t.Posted, 0) = 1 ORDER BY t.Serial"),
        {{QStringLiteral(":prop"), given(a, 0)}});
}
REGISTER_PROCEDURE(spFA_Load_AssetTransferHistory);

// ---- Repairs -------------------------------------------------------------------

namespace {

// The active repair requests: neither posted nor cancelled, with the asset's
// item, the department they came from and the accountable employee's name.
const char* const kActiveRepairRequests =
    "SELECT r.PropNum AS propNum, a.ItemID AS ItemID, m.Item AS item, d.Description AS department, "
    "e.EmpName AS EmpName, r.Serial AS Serial "
    "FROM tbFAAssetRepair r "
    "LEFT JOIN tbFAAssetManager a ON a.PropNum = r.PropNum AND a.TransType IS NULL "
    "LEFT JOIN tbFAMaster m ON m.ItemCode = a.ItemID "
    "LEFT JOIN vw_department d ON d.Code = r.DeptFrom "
    "LEFT JOIN vw_emp e ON e.EmpNum = r.EmpFrom "
    "WHERE COALESCE(r.Posted, 0) = 0 AND COALESCE(r.Cancelled, 0) = 0 ";

}  // namespace

// spFA_LoadRepairRequest_perUser(employee number): the active repair
// requests of assets that were with that employee, in serial order.
RowSet spFA_LoadRepairRequest_perUser(Database& db, const Args& a) {
    return db.query(QString::fromLatin1(kActiveRepairRequests) + QStringLiteral("AND r.EmpFrom = :emp ORDER BY r.Serial"),
                    {{QStringLiteral(":emp"), given(a, 0)}});
}
REGISTER_PROCEDURE(spFA_LoadRepairRequest_perUser);

// spFA_LoadRepairRequest_perDept(department code): the active repair
// requests of assets that were in that department, in serial order.
RowSet spFA_LoadRepairRequest_perDept(Database& db, const Args& a) {
    return db.query(QString::fromLatin1(kActiveRepairRequests) +
                        QStringLiteral("AND r.DeptFrom = :dept ORDER BY r.Serial"),
                    {{QStringLiteral(":dept"), given(a, 0)}});
}
REGISTER_PROCEDURE(spFA_LoadRepairRequest_perDept);

// spFA_Load_AssetRepair(serial): the row of that serial with its asset's
// item, the source officer and department with their names and the
// remarks; no row for an unknown serial.
RowSet spFA_Load_AssetRepair(Database& db, const Args& a) {
    const std::optional<qint64> serial = serialKey(a, 0);
    return db.query(
        QStringLiteral("SELECT r.PropNum AS propNum, r.Serial AS Serial, a.ItemID AS ItemID, m.Item AS item, "
                       "r.EmpFrom AS Empfrom, e.EmpName AS empfromname, r.DeptFrom AS deptFrom, "
                       "d.Description AS deptFromdesc, r.Remarks AS Remarks "
                       "FROM tbFAAssetRepair r "
                       "LEFT JOIN tbFAAssetManager a ON a.PropNum = r.PropNum AND a.TransType IS NULL "
                       "LEFT JOIN tbFAMaster m ON m.ItemCode = a.ItemID "
                       "LEFT JOIN vw_department d ON d.Code = r.DeptFrom "
                       "LEFT JOIN vw_emp e ON e.EmpNum = r.EmpFrom "
                       "WHERE r.Serial = :serial"),
        {{QStringLiteral(":serial"), serial ? QVariant(*serial) : QVariant(qint64(-1))}});
}
REGISTER_PROCEDURE(spFA_Load_AssetRepair);

// spFA_Load_AssetRepairHistory(property number): the asset's posted repairs
// in serial order, with the item name, the source department's and officer's
// names (under deptFrom and Empfrom), the posting date, and who repaired it:
// the department's name in house, the vendor's name for a job order.
RowSet spFA_Load_AssetRepairHistory(Database& db, const Args& a) {
    return db.query(
        QStringLiteral("SELECT r.PropNum AS propNum, m.Item AS item, d.Description AS deptFrom, "
                       "e.EmpName AS Empfrom, r.MRNum AS MRNum, r.TransferDate AS TransferDate, r.Reason AS REASON, "
                       "r.Remarks AS Remarks, r.Transdate AS Transdate, r.UserID AS UserID, r.Serial AS Serial, "
                       "r.RepairType AS RepairType, "
                       "CASE WHEN r.RepairType = '1' THEN s.SupplierName ELSE dt.Description END AS RepairedBy "
                       "FROM tbFAAssetRepair r "
                       "LEFT JOIN tbFAAssetManager a ON a.PropNum = r.PropNum AND a.TransType IS NULL "
                       "LEFT JOIN tbFAMaster m ON m.ItemCode = a.ItemID "
                       "LEFT JOIN vw_department d ON d.Code = r.DeptFrom "
                       "LEFT JOIN vw_emp e ON e.EmpNum = r.EmpFrom "
                       "LEFT JOIN vw_department dt ON dt.Code = r.DeptTo "
                       "LEFT JOIN vw_supplier s ON s.SupplierID = r.DeptTo "
                       "WHERE r.PropNum = :prop AND COALESCE(r.Posted, 0) = 1 ORDER BY r.Serial"),
        {{QStringLiteral(":prop"), given(a, 0)}});
}
REGISTER_PROCEDURE(spFA_Load_AssetRepairHistory);

}  // namespace fa
