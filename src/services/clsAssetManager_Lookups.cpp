// Direct look-ups: one record by its key, without a list.
#include <QHash>

#include "core/RuntimeState.h"
#include "core/ValueConversion.h"
#include "platform/db/Database.h"
#include "platform/db/LikePattern.h"
#include "services/PropertyTags.h"
#include "services/clsAssetManager.h"

namespace fa {

namespace {

// The name under which every single-key look-up in this file binds its key; each statement using
// it must spell the placeholder the same way.
const QString kKey = QStringLiteral(":key");

// Runs a query whose first row, when there is one, gives Code and
// Description under those column names. A miss empties both.
bool lookUpCodeAndDescription(clsAssetManager& self, const QString& sql, const Params& params) {
    // Only the first row is read, so a query that could match several rows decides the winner by
    // its own ORDER BY. The statement must alias its columns "Code" and "Description", because the
    // values are read by those names. No other result of the object is touched, hit or miss.
    const RowSet rows = connection().query(sql, params);
    if (rows.isEmpty()) {
        self.Code.clear();
        self.Description.clear();
        return false;
    }
    self.Code = rows.text(0, QStringLiteral("Code"));
    self.Description = rows.text(0, QStringLiteral("Description"));
    return true;
}

// Binds the key as given; each caller trims it first where the look-up is meant to ignore spaces.
bool lookUpByKey(clsAssetManager& self, const QString& sql, const QString& key) {
    return lookUpCodeAndDescription(self, sql, {{kKey, key}});
}

// The text of the first column of the first row; `missing` when no row.
QString firstValue(const QString& sql, const Params& params, const QString& missing = {}) {
    // Reads column 0 by position, so the statement's first selected column is the answer. A query
    // with no row gives `missing`, which is empty unless the caller passes something else, as
    // SearchDepScheme does with "SL".
    const RowSet rows = connection().query(sql, params);
    return rows.isEmpty() ? missing : rows.text(0, 0);
}

// Register rows are numbered by a whole number; a key that is not one names
// no row.
bool recordNumberOf(const QString& key, qint64* number) {
    // The key is trimmed before conversion, so " 42 " names record 42, while "42a" or an empty key
    // fails and its look-up runs no query at all.
    bool ok = false;
    *number = key.trimmed().toLongLong(&ok);
    return ok;
}

// The columns of the item master a caller may ask one value of, and whether
// each holds a number.
const QHash<QString, bool>& itemMasterColumns() {
    // The keys are lower case because GetItemMasterSingleValue lower-cases the asked name before
    // the lookup. The flag chooses numberText (true) over the plain text of the cell (false).
    static const QHash<QString, bool> columns = {
        {QStringLiteral("itemcode"), false},  {QStringLiteral("item"), false},
        {QStringLiteral("acctcode"), false},  {QStringLiteral("majorcode"), false},
        {QStringLiteral("uomid"), false},     {QStringLiteral("active"), true},
        {QStringLiteral("userid"), false},    {QStringLiteral("transdate"), false},
        {QStringLiteral("life"), true},       {QStringLiteral("specification"), false},
        {QStringLiteral("itemtype"), false},  {QStringLiteral("unitcost"), true},
        {QStringLiteral("quantity"), true},   {QStringLiteral("laborcost"), true},
        {QStringLiteral("brandname"), false}, {QStringLiteral("manufacturer"), false},
        {QStringLiteral("model"), false},     {QStringLiteral("onhand"), true}};
    return columns;
}

}  // namespace

// vw_emp is read without any status condition, so inactive or separated employees are found too.
bool clsAssetManager::SearchEmp_byEmp(const QString& strItem) {
    return lookUpByKey(*this,
                       QStringLiteral("SELECT EmpNum AS Code, EmpName AS Description FROM vw_emp WHERE EmpNum = :key"),
                       strItem.trimmed());
}

bool clsAssetManager::SearchDept_byEmp(const QString& strItem) {
    return lookUpByKey(
        *this,
        QStringLiteral("SELECT DepartmentCode AS Code, Department AS Description FROM vw_emp WHERE EmpNum = :key"),
        strItem.trimmed());
}

bool clsAssetManager::SearchPos_byEmp(const QString& strItem) {
    return lookUpByKey(
        *this, QStringLiteral("SELECT PositionCode AS Code, Position AS Description FROM vw_emp WHERE EmpNum = :key"),
        strItem.trimmed());
}

// The department source argument is ignored; only vw_department is read.
bool clsAssetManager::SearchDept_byDeptID(const QString& strItem, const QString& /*QDepartmentFrom*/) {
    return lookUpByKey(*this,
                       QStringLiteral("SELECT Code, Description FROM vw_department WHERE Code = :key"),
                       strItem.trimmed());
}

// Sections are looked up in tbFADepartment by DeptID, answering its Department column as the
// description.
bool clsAssetManager::SearchSect_bySectID(const QString& strItem) {
    return lookUpByKey(
        *this, QStringLiteral("SELECT DeptID AS Code, Department AS Description FROM tbFADepartment WHERE DeptID = :key"),
        strItem.trimmed());
}

bool clsAssetManager::SearchAccount(const QString& strItem) {
    return lookUpByKey(
        *this,
        QStringLiteral("SELECT CategoryID AS Code, Category AS Description FROM tbFACategory WHERE CategoryID = :key"),
        strItem.trimmed());
}

// The order of the checks matters: a missing account answers "1" before the NULL test can run,
// while an existing account with a NULL life answers "0".
QString clsAssetManager::SearchLifeByAccount(const QString& strItem) {
    const RowSet rows = connection().query(QStringLiteral("SELECT Life FROM tbFACategory WHERE CategoryID = :key"),
                                           {{kKey, strItem.trimmed()}});
    if (rows.isEmpty()) return QStringLiteral("1");
    if (rows.isNull(0, QStringLiteral("Life"))) return QStringLiteral("0");
    return numberText(rows.value(0, QStringLiteral("Life")));
}

// A missing account counts as depreciable. Any non-zero NonDepreciable value counts as marked.
bool clsAssetManager::CheckNonDepreciable(const QString& strItem) {
    const RowSet rows = connection().query(
        QStringLiteral("SELECT NonDepreciable FROM tbFACategory WHERE CategoryID = :key"), {{kKey, strItem.trimmed()}});
    if (rows.isEmpty()) return false;
    return toNumber(rows.value(0, QStringLiteral("NonDepreciable"))) != 0;
}

// The two sources set different results. The inventory branch returns through lookUpByKey and
// never touches ResultCode1, Code2 or Code3.
bool clsAssetManager::SearchItem(const QString& strItem, bool getFromInventory) {
    const QString key = strItem.trimmed();
    if (getFromInventory)
        return lookUpByKey(
            *this,
            QStringLiteral("SELECT ItemID AS Code, ItemName AS Description FROM INVENTORY.tbInvMaster WHERE ItemID = :key"),
            key);

    // The Active = 1 condition makes an inactive item a miss here, even though it exists in
    // tbFAMaster.
    const RowSet rows = connection().query(
        QStringLiteral("SELECT ItemCode AS Code, Item AS Description, Specification, AcctCode, MajorCode "
                       "FROM tbFAMaster WHERE Active = 1 AND ItemCode = :key"),
        {{kKey, key}});
    // On a miss, m_resultCode1, Code2 and Code3 keep whatever an earlier call left, so a caller
    // must test the answer before reading them.
    if (rows.isEmpty()) {
        Code.clear();
        Description.clear();
        return false;
    }
    Code = rows.text(0, QStringLiteral("Code"));
    Description = rows.text(0, QStringLiteral("Description"));
    m_resultCode1 = rows.text(0, QStringLiteral("Specification"));
    Code2 = rows.text(0, QStringLiteral("AcctCode"));
    Code3 = rows.text(0, QStringLiteral("MajorCode"));
    return true;
}

// A user registered for several departments has several rows. LIMIT 1 with ORDER BY DepartmentID
// takes the lowest department's row. COALESCE keeps a NULL name part from emptying the whole
// description, so a user without a middle name gets "Last, First " with a trailing space.
bool clsAssetManager::SearchPassUser(const QString& strItem) {
    // One row per user, whatever departments the user is registered for.
    return lookUpByKey(*this,
                       QStringLiteral("SELECT EmployeeID AS Code, COALESCE(LastName, '') || ', ' || "
                                      "COALESCE(FirstName, '') || ' ' || COALESCE(MiddleName, '') AS Description "
                                      "FROM PASSWORD.TBPASSWORDMAIN WHERE EmployeeID = :key "
                                      "ORDER BY DepartmentID LIMIT 1"),
                       strItem.trimmed());
}

bool clsAssetManager::SearchMajorCategory(const QString& strItem) {
    return lookUpByKey(
        *this,
        QStringLiteral("SELECT MajorCode AS Code, Major AS Description FROM tbFAMajorCategory WHERE MajorCode = :key"),
        strItem.trimmed());
}

// The argument is not trimmed on either path, so a padded id such as "PC " will not match an id
// "PC".
bool clsAssetManager::SearchUOM(const QString& strItem, bool isFromInventory) {
    if (isFromInventory)
        return lookUpByKey(*this,
                           QStringLiteral("SELECT UnitofMeasureID AS Code, UnitofMeasure AS Description "
                                          "FROM INVENTORY.tbInvUnitOfMeasure WHERE UnitofMeasureID = :key"),
                           strItem);
    // A unit whose name ends with the argument matches too. An empty argument
    // would end every name, so it looks for the id alone.
    if (strItem.isEmpty())
        return lookUpByKey(*this,
                           QStringLiteral("SELECT UnitOfMeasureID AS Code, UnitOfMeasure AS Description "
                                          "FROM tbFAUnitOfMeasure WHERE UnitOfMeasureID = :key"),
                           strItem);
    // The bound name goes through folded and likeLiteral and is compared with the folded unit name
    // behind a leading '%', so the match is on the name's ending. The ORDER BY puts a row whose id
    // equals the argument first. Example: with argument "BX", a unit whose id is "BX" wins over
    // units whose names end in "bx". Without such an id, the name match with the lowest id wins.
    return lookUpCodeAndDescription(
        *this,
        QStringLiteral("SELECT UnitOfMeasureID AS Code, UnitOfMeasure AS Description FROM tbFAUnitOfMeasure "
                       "WHERE UnitOfMeasureID = :id OR FOLDED(UnitOfMeasure) LIKE '%' || CAST(:name AS TEXT)" FA_LIKE_ESCAPE " "
                       "ORDER BY CASE WHEN UnitOfMeasureID = :first THEN 0 ELSE 1 END, UnitOfMeasureID"),
        {{QStringLiteral(":id"), strItem},
         {QStringLiteral(":name"), likeLiteral(folded(strItem))},
         {QStringLiteral(":first"), strItem}});
}

// The LEFT JOIN means an item whose UomID has no row in the units table is still found, with Code
// set from the item.
bool clsAssetManager::SearchUOMbyItem(const QString& strItem) {
    return lookUpByKey(*this,
                       QStringLiteral("SELECT a.UomID AS Code, b.UnitOfMeasure AS Description FROM tbFAMaster a "
                                      "LEFT JOIN tbFAUnitOfMeasure b ON b.UnitOfMeasureID = a.UomID "
                                      "WHERE a.ItemCode = :key"),
                       strItem.trimmed());
}

// The inventory flag is ignored; suppliers always come from vw_supplier.
bool clsAssetManager::SearchSupplier(const QString& strItem, bool /*isFromInventory*/) {
    return lookUpByKey(
        *this,
        QStringLiteral("SELECT SupplierID AS Code, SupplierName AS Description FROM vw_supplier WHERE SupplierID = :key"),
        strItem.trimmed());
}

// Code and Description are emptied even though this call never fills them. A missing item gives ""
// through firstValue's default, and COALESCE turns a NULL type into "".
QString clsAssetManager::SearchItemType(const QString& strItem) {
    Code.clear();
    Description.clear();
    return firstValue(QStringLiteral("SELECT COALESCE(ItemType, '') AS ItemType FROM tbFAMaster WHERE ItemCode = :key"),
                      {{kKey, strItem.trimmed()}});
}

// Matching is done on the trimmed, lower-cased name, so " Model" is accepted as "model". The error
// message quotes the name as passed.
QString clsAssetManager::GetItemMasterSingleValue(const QString& strItemCode, const QString& strFieldName) {
    // The column name is part of the statement, so only a column of the item
    // master is accepted.
    const QString column = strFieldName.trimmed().toLower();
    const auto found = itemMasterColumns().constFind(column);
    if (found == itemMasterColumns().constEnd())
        throw DbError(QStringLiteral("Invalid column name '%1'.").arg(strFieldName));
    // Only a whitelisted name reaches this string, which is why the column can be placed into the
    // statement with arg rather than bound.
    const RowSet rows = connection().query(
        QStringLiteral("SELECT %1 AS value FROM tbFAMaster WHERE ItemCode = :key").arg(column),
        {{kKey, strItemCode.trimmed()}});
    if (rows.isEmpty()) return {};
    const QVariant value = rows.value(0, 0);
    return found.value() ? numberText(value) : rows.text(0, 0);
}

QString clsAssetManager::GetItemModel(const QString& strItemCode) {
    return firstValue(QStringLiteral("SELECT COALESCE(Model, '') AS Model FROM tbFAMaster WHERE ItemCode = :key"),
                      {{kKey, strItemCode.trimmed()}});
}

// A key that is not a whole number answers false without a query. COALESCE makes a NULL
// depreciation count as 0, so it does not count as existing.
bool clsAssetManager::IsExistDeprn(const QString& strRecordNumber) {
    qint64 record = 0;
    if (!recordNumberOf(strRecordNumber, &record)) return false;
    return connection()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager "
                                      "WHERE COALESCE(DepreMonthly, 0) > 0 AND RecordNumber = :key"),
                       {{kKey, record}})
               .toLongLong() > 0;
}

double clsAssetManager::SearchDeprn(const QString& strRecordNumber) {
    // Depreciation is reset first, so a bad key or a missing row leaves 0 rather than a value from
    // an earlier call.
    Depreciation = 0;
    qint64 record = 0;
    if (!recordNumberOf(strRecordNumber, &record)) return 0;
    const RowSet rows = connection().query(
        QStringLiteral("SELECT COALESCE(DepreMonthly, 0) AS DepreMonthly FROM tbFAAssetManager WHERE RecordNumber = :key"),
        {{kKey, record}});
    if (!rows.isEmpty()) Depreciation = toNumber(rows.value(0, 0));
    return Depreciation;
}

bool clsAssetManager::IsExistLife(const QString& strRecordNumber) {
    qint64 record = 0;
    if (!recordNumberOf(strRecordNumber, &record)) return false;
    return connection()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager "
                                      "WHERE COALESCE(Life, 0) > 0 AND RecordNumber = :key"),
                       {{kKey, record}})
               .toLongLong() > 0;
}

qint16 clsAssetManager::SearchLife(const QString& strRecordNumber) {
    // A NULL life reads as 1 through COALESCE. A bad key or a missing row leaves the reset value
    // 0, so 0 here means no register row.
    Life = 0;
    qint64 record = 0;
    if (!recordNumberOf(strRecordNumber, &record)) return 0;
    const RowSet rows = connection().query(
        QStringLiteral("SELECT COALESCE(Life, 1) AS Life FROM tbFAAssetManager WHERE RecordNumber = :key"),
        {{kKey, record}});
    if (!rows.isEmpty()) Life = convert::toInt16(rows.value(0, 0));
    return Life;
}

qint16 clsAssetManager::SearchLifeMaster(const QString& strRecordNumber) {
    Life = 0;
    qint64 record = 0;
    if (!recordNumberOf(strRecordNumber, &record)) return 0;
    // An account without a life, or with a life of 0, counts one year.
    const RowSet rows = connection().query(
        QStringLiteral("SELECT CASE WHEN COALESCE(c.Life, 0) = 0 THEN 1 ELSE c.Life END AS Life "
                       "FROM tbFAAssetManager a "
                       "LEFT JOIN tbFAMaster b ON a.ItemID = b.ItemCode "
                       "LEFT JOIN tbFACategory c ON c.CategoryID = b.AcctCode "
                       "WHERE a.RecordNumber = :key"),
        {{kKey, record}});
    if (!rows.isEmpty()) Life = convert::toInt16(rows.value(0, 0));
    return Life;
}

// "SL" comes back in four cases: a bad key, no register row (firstValue's default), a missing item
// or account (LEFT JOIN gives NULL), and a NULL method (COALESCE).
QString clsAssetManager::SearchDepScheme(const QString& strRecordNumber) {
    const QString straightLine = QStringLiteral("SL");
    qint64 record = 0;
    if (!recordNumberOf(strRecordNumber, &record)) return straightLine;
    return firstValue(QStringLiteral("SELECT COALESCE(c.DepRMode, 'SL') AS DepRMode "
                                     "FROM tbFAAssetManager a "
                                     "LEFT JOIN tbFAMaster b ON a.ItemID = b.ItemCode "
                                     "LEFT JOIN tbFACategory c ON c.CategoryID = b.AcctCode "
                                     "WHERE a.RecordNumber = :key"),
                      {{kKey, record}}, straightLine);
}

// The argument is ignored; the number comes from tags::nextPropertyNumber on the shared
// connection.
QString clsAssetManager::SearchNewPropertyNumber(const QString& /*strRecordNumber*/) {
    return tags::nextPropertyNumber(connection());
}

// ---- Assets by property number or repair serial ------------------------------

namespace {

// These joins carry no WHERE clause; byAsset appends the property-number condition.
const char* const kAssetJoins =
    " FROM tbFAAssetManager b"
    " LEFT JOIN tbFAMaster c ON c.ItemCode = b.ItemID"
    " LEFT JOIN vw_department PD ON PD.Code = b.DeptID"
    " LEFT JOIN vw_emp PC ON PC.EmpNum = b.EmpID";

// A property number on some user's list of chosen assets; the first row.
const char* const kListedAssetJoins =
    " FROM tbFAAssetForList a"
    " LEFT JOIN tbFAAssetManager b ON b.PropNum = a.Col1"
    " LEFT JOIN tbFAMaster c ON c.ItemCode = b.ItemID"
    " LEFT JOIN vw_department PD ON PD.Code = b.DeptID"
    " LEFT JOIN vw_emp PC ON PC.EmpNum = b.EmpID"
    " WHERE b.PropNum = :key ORDER BY a.ListRowID LIMIT 1";

// The repair of a serial with its asset.
const char* const kRepairJoins =
    " FROM tbFAAssetRepair f"
    " JOIN tbFAAssetManager b ON b.PropNum = f.PropNum"
    " LEFT JOIN vw_department PD ON PD.Code = b.DeptID"
    " LEFT JOIN vw_emp PC ON PC.EmpNum = b.EmpID"
    " WHERE f.Serial = :serial";

// The condition is appended only when the joins text has no ":key" of its own. kAssetJoins gets "
// WHERE b.PropNum = :key", while kListedAssetJoins already filters, orders and limits itself.
// Appending a WHERE after its LIMIT would break the statement.
bool byAsset(clsAssetManager& self, const char* columns, const char* joins, const QString& key) {
    return lookUpByKey(self, QString::fromLatin1(columns) + QString::fromLatin1(joins) +
                                 (QByteArray(joins).contains(":key") ? QString() : QStringLiteral(" WHERE b.PropNum = :key")),
                       key.trimmed());
}

// A repair serial is a whole number; a key that is not one names no repair.
bool byRepair(clsAssetManager& self, const char* columns, const QString& key) {
    // The serial is bound as a number under ":serial", not ":key". A non-numeric key empties Code
    // and Description here, as a miss would, without running a query.
    qint64 serial = 0;
    if (!recordNumberOf(key, &serial)) {
        self.Code.clear();
        self.Description.clear();
        return false;
    }
    return lookUpCodeAndDescription(self, QString::fromLatin1(columns) + QString::fromLatin1(kRepairJoins),
                                    {{QStringLiteral(":serial"), serial}});
}

}  // namespace

// The second argument is ignored. The department and employee joins are LEFT, so an asset whose
// department is missing from vw_department is still found, with its DeptID as Code.
bool clsAssetManager::SearchAM_Dept(const QString& strItem, const QString&) {
    return byAsset(*this, "SELECT b.DeptID AS Code, PD.Description AS Description", kAssetJoins, strItem);
}

bool clsAssetManager::SearchAM_Emp(const QString& strItem) {
    return byAsset(*this, "SELECT b.EmpID AS Code, PC.EmpName AS Description", kAssetJoins, strItem);
}

bool clsAssetManager::SearchAM_Item(const QString& strItem) {
    return byAsset(*this, "SELECT c.ItemCode AS Code, c.Item AS Description", kAssetJoins, strItem);
}

// These three read the asset through the list of chosen assets. A property number that stands on
// no user's list is a miss even when the register holds it.
bool clsAssetManager::SearchRepairItem(const QString& strItem) {
    return byAsset(*this, "SELECT b.ItemID AS Code, c.Item AS Description", kListedAssetJoins, strItem);
}

bool clsAssetManager::SearchRepairDept(const QString& strItem, const QString&) {
    return byAsset(*this, "SELECT b.DeptID AS Code, PD.Description AS Description", kListedAssetJoins, strItem);
}

bool clsAssetManager::SearchRepairEmp(const QString& strItem) {
    return byAsset(*this, "SELECT b.EmpID AS Code, PC.EmpName AS Description", kListedAssetJoins, strItem);
}

// The query returns an empty "Code" column, so lookUpCodeAndDescription would overwrite Code.
// Saving it before and restoring it after keeps the earlier Code on a hit and on a miss; only
// Description changes.
bool clsAssetManager::SearchRepairRemarks(const QString& strItem) {
    // Only the description: the code of an earlier call stays.
    const QString code = Code;
    const bool found = byRepair(*this, "SELECT f.Remarks AS Description, '' AS Code", strItem);
    Code = code;
    return found;
}

// Code is the department the repair came from (f.DeptFrom), while Description is joined on
// b.DeptID, the asset's present department, so the two can disagree. The inner JOIN makes a repair
// whose property number is not in the register a miss.
bool clsAssetManager::SearchRepairDepartment(const QString& strItem) {
    return byRepair(*this, "SELECT f.DeptFrom AS Code, PD.Description AS Description", strItem);
}

// Like SearchRepairDepartment: Code is the repair's EmpFrom, but the name comes from the asset's
// present employee, b.EmpID.
bool clsAssetManager::SearchRepairEmployee(const QString& strItem) {
    return byRepair(*this, "SELECT f.EmpFrom AS Code, PC.EmpName AS Description", strItem);
}

}  // namespace fa
