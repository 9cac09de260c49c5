// Pickers: one row of settings per member, shown through the pick list.
#include <QApplication>
#include <QVector>
#include <memory>

#include "core/RuntimeState.h"
#include "core/SlotGuard.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"
#include "services/frmSearch_One.h"

namespace fa {

namespace {

// The results a picker copies the list's cells into.
enum Out { rCode, rDescription, rDescription2, rCode2, rCode3, rCode4, rCode5, rCode6, rCode7, rCode8, rCode9, rResultCode1 };

// Turns a UTF-8 literal into a QString, so that SQL text and titles can be joined with the +
// operator.
QString sql(const char* text) { return QString::fromUtf8(text); }

// The runtime client name must equal the site code exactly. The comparison is case-sensitive and
// has no trimming.
bool isSite(const char* site) { return runtime().gClientName == QLatin1String(site); }

// The asset and its item, department and employee, as the asset pickers and
// look-ups join them.
const char* const kAssetJoins =
    " FROM tbFAAssetManager b"
    " LEFT JOIN tbFAMaster c ON c.ItemCode = b.ItemID"
    " LEFT JOIN vw_department PD ON PD.Code = b.DeptID"
    " LEFT JOIN vw_emp PC ON PC.EmpNum = b.EmpID";

// Transfer requests not posted that name who asked for them.
const char* const kOpenTransfers =
    " LEFT JOIN (SELECT PropNum FROM tbFAAssetTransfer"
    " WHERE COALESCE(Posted, 0) = 0 AND COALESCE(RequestedBy, '') <> '') f ON f.PropNum = b.PropNum";

// Repair requests neither posted nor cancelled.
const char* const kOpenRepairs =
    " LEFT JOIN (SELECT PropNum FROM tbFAAssetRepair"
    " WHERE COALESCE(Posted, 0) = 0 AND COALESCE(Cancelled, 0) = 0) f ON f.PropNum = b.PropNum";

}  // namespace

// One picker: which list, its title, how the typed text narrows it, where the
// rows come from, the widths of its first columns in twips, Build File, which
// cells go into which results, and which cell must not be blank for a choice.
struct clsAssetManager::PickerRow {
    // When true, the one shared pick list is reused. When false, pick builds a new list parented
    // to the active window and destroys it on return.
    bool shared = true;
    QString title;
    SearchStyle style = SearchStyle::KeyOrAll;
    PickSource source;
    QString condition2;
    // Used only for a list of its own. A shared list keeps whatever SearchOrder it was last given.
    QString order;   // a new list's SearchOrder
    // Element i sets the width of list column i + 1. Columns past the end of the vector keep the
    // widths the list already has.
    QVector<int> widths;
    QString showMain;
    QString mainType;
    bool rivItemSearch = false;
    // Applied in order after the list closes. The same result named twice keeps the later column.
    QVector<QPair<int, int>> results;   // (result, column)
    // A 1-based column. Its trimmed text must be non-blank for pick to report a choice.
    int trueColumn = 1;
};

// Maps each Out value to the member that receives it. Any other value, rResultCode1 included,
// resolves to m_resultCode1.
QString& clsAssetManager::result(int which) {
    switch (which) {
        case rCode: return Code;
        case rDescription: return Description;
        case rDescription2: return Description2;
        case rCode2: return Code2;
        case rCode3: return Code3;
        case rCode4: return Code4;
        case rCode5: return Code5;
        case rCode6: return Code6;
        case rCode7: return Code7;
        case rCode8: return Code8;
        case rCode9: return Code9;
        default: return m_resultCode1;
    }
}

// Every setting of the row is copied onto the list before it runs modally. After that, each mapped
// cell is copied into its result. The copy happens whether or not a row was chosen, so closing the
// list still overwrites those members with whatever the list reports.
bool clsAssetManager::pick(const PickerRow& row, const QString& searchText) {
    std::unique_ptr<frmSearch_One> own;
    // The unique_ptr owns a list built here, so it lives only until pick returns, after its cells
    // have been read.
    if (!row.shared) own = std::make_unique<frmSearch_One>(QApplication::activeWindow());
    frmSearch_One& list = row.shared ? sharedPickList() : *own;

    list.ShowMain = row.showMain;
    list.MainType = row.mainType;
    list.IsRIVItemSearch = row.rivItemSearch;
    list.SearchCaption = row.title;
    list.Criteria = searchText;
    list.SearchType = row.style;
    list.Condition2 = row.condition2;
    if (!row.shared) list.SearchOrder = row.order;
    list.source = row.source;
    // Widths are written from column 1 upward, so {1200, 0, 4500} sets columns 1, 2 and 3.
    for (int i = 0; i < row.widths.size(); ++i) list.setCol(i + 1, row.widths[i]);

    // Blocks until the user closes the list. Results are read only after this returns.
    ui::execModal(list);

    for (const auto& [which, column] : row.results) result(which) = list.ResultCodeAt(column);
    // For example, with trueColumn 2 a cell of "  " counts as no choice, while "P-1" counts as
    // one.
    return !list.ResultCodeAt(row.trueColumn).trimmed().isEmpty();
}

// ---- Master files -------------------------------------------------------------

bool clsAssetManager::BrowseCA_forReturn(const QString& strSupplierID, const QString& strItem) {
    // The supplier ID is trimmed and passed as the single argument of spFA_LoadCA_ReturnList.
    // strItem becomes the typed search text. Column 2 has width 0, yet its cell is still copied
    // into Code2.
    return pick({.title = sql("List of RRs"),
                 .style = SearchStyle::StoredProcedure,
                 .source = {.procedure = sql("spFA_LoadCA_ReturnList"), .arguments = {strSupplierID.trimmed()}},
                 .widths = {1200, 0, 4500, 2500},
                 .results = {{rCode, 1}, {rCode2, 2}, {rDescription, 3}}},
                strItem);
}

// Two site checks shape this list. On TAPEW, typed text also narrows by A.PropNum and Code2 takes
// column 13. Elsewhere it narrows by A.PONumber and Code2 takes column 5. Only FYRO reads the
// inventory petty job orders directly; every other site, TAPEW included, runs spFA_LoadCA_JO.
bool clsAssetManager::BrowsePostedJO(const QString& strItem) {
    const bool tapew = isSite("TAPEW");
    PickerRow row{.title = sql("List of Posted Job Orders"),
                  .condition2 = sql(tapew ? "A.PropNum" : "A.PONumber"),
                  .widths = {1500, 1500, 3000},
                  .results = {{rCode, 1}, {rCode2, tapew ? 13 : 5}, {rCode3, 2}}};
    if (isSite("FYRO")) {
        // The inventory module's petty job orders with their suppliers.
        row.style = SearchStyle::OrLike;
        // On FYRO the supplier name comes from a left outer join, so a job order with no matching
        // supplier still appears with a NULL name.
        row.source = {.select = sql("SELECT A.RecordNumber AS \"recordnumber\", A.PONumber AS \"J.O. Number\","
                                    " A.RIVNumber AS \"P.R. Number\", A.Requisitioner AS \"Requisitioner\","
                                    " B.SupplierName AS \"SupplierName\""
                                    " FROM INVENTORY.tbInvPettyJobOrder A"
                                    " LEFT OUTER JOIN INVENTORY.tbInvSupplier B ON A.Supplier = B.SupplierID"),
                      .keyColumn = sql("A.PONumber"),
                      .naturalOrder = sql("A.RecordNumber")};
    } else {
        row.style = SearchStyle::StoredProcedure;
        row.source = {.procedure = sql("spFA_LoadCA_JO")};
    }
    return pick(row, strItem);
}

namespace {
// A code-and-description list searched by code or by description.
PickSource codeAndDescription(const char* from) {
    // The table name is appended to the SELECT as it stands. For example, "vw_department" gives
    // SELECT Code AS "Code", Description AS "Description" FROM vw_department, keyed and ordered by
    // Code.
    return {.select = sql("SELECT Code AS \"Code\", Description AS \"Description\" FROM ") + sql(from),
            .keyColumn = sql("Code"),
            .naturalOrder = sql("Code")};
}
}  // namespace

// Code takes the department code and Description takes its description. Typed text is matched by
// the key column Code and also through Description.
bool clsAssetManager::BrowseDepartment(const QString& strItem) {
    return pick({.title = sql("Search Departments(Sections)"), .style = SearchStyle::OrLike,
                 .source = codeAndDescription("vw_department"), .condition2 = sql("Description"),
                 .widths = {1200, 4500, 2500}, .results = {{rCode, 1}, {rDescription, 2}}},
                strItem);
}

// Same shape as BrowseDepartment, but it reads tbcsectioncode.
bool clsAssetManager::BrowsePayrollSection(const QString& strItem) {
    return pick({.title = sql("Search Payroll Sections"), .style = SearchStyle::OrLike,
                 .source = codeAndDescription("tbcsectioncode"), .condition2 = sql("Description"),
                 .widths = {1200, 4500, 2500}, .results = {{rCode, 1}, {rDescription, 2}}},
                strItem);
}

// Identical to BrowseDepartment except for the title: both read vw_department with the same
// columns and results.
bool clsAssetManager::BrowsePayrollDepartment(const QString& strItem) {
    return pick({.title = sql("Search Payroll Departments"), .style = SearchStyle::OrLike,
                 .source = codeAndDescription("vw_department"), .condition2 = sql("Description"),
                 .widths = {1200, 4500, 2500}, .results = {{rCode, 1}, {rDescription, 2}}},
                strItem);
}

// Only users whose DepartmentID is 'FA' or '56' are listed. Typed text is keyed on LastName. Each
// NULL name part counts as empty before upper-casing, so LastName "Cruz", FirstName "Ana" and a
// NULL middle name give "CRUZ, ANA " with a trailing space.
bool clsAssetManager::BrowsePassUser(const QString& strItem) {
    return pick({.title = sql("Search Qorvan Users"), .style = SearchStyle::Like,
                 .source = {.select = sql("SELECT EmployeeID AS \"Employee ID#\","
                                          " UPPER(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' ||"
                                          " COALESCE(MiddleName, '')) AS \"Employee Name\""
                                          " FROM PASSWORD.TBPASSWORDMAIN"),
                            .where = sql("DepartmentID IN ('FA', '56')"),
                            .keyColumn = sql("LastName"),
                            .naturalOrder = sql("EmployeeID, DepartmentID")},
                 .widths = {1200, 4500, 2500}, .results = {{rCode, 1}, {rDescription, 2}}},
                strItem);
}

// Lists only employees whose EmployeeStatusCode is '1'. The name is column 1 and goes to
// Description, and EmpNum is column 2 and goes to Code. trueColumn stays 1, so a row with a blank
// name counts as no choice.
bool clsAssetManager::BrowseRequisitioners(const QString& strItemId) {
    return pick({.shared = false, .title = sql("Search Employee List"), .style = SearchStyle::OrLike,
                 .source = {.select = sql("SELECT LastName || ',' || FirstName AS \"EmployeeName\","
                                          " EmpNum AS \"Empnum\", Department AS \"department\" FROM vw_emp"),
                            .where = sql("EmployeeStatusCode = '1'"),
                            .keyColumn = sql("EmpNum"),
                            .naturalOrder = sql("EmpNum")},
                 .condition2 = sql("LastName"), .widths = {4500, 1500, 1500},
                 .results = {{rCode, 2}, {rDescription, 1}}},
                strItemId);
}

// Both the list and its source vary with the arguments. The title follows isFA: empty means both
// kinds, "1" means fixed assets, and anything else means spare parts. getFromInventory switches
// the source to the inventory master. The result mapping is the same for both sources: Code from
// column 2, Description from column 1, and Code3 to Code9 from columns 3 to 9.
bool clsAssetManager::BrowseItemCode(const QString& strItemId, bool getFromInventory, const QString& isFA,
                                     bool bitRIVItemSearch) {
    PickerRow row{.shared = false,
                  .title = isFA.isEmpty() ? sql("Search FixedAsset && Spareparts Master File")
                           : isFA == QLatin1String("1") ? sql("FixedAsset Master File")
                                                        : sql("Spareparts Master File"),
                  .style = SearchStyle::ItemOrder,
                  .widths = {3500, 1500, 1500, 1500},
                  .showMain = sql("1"),
                  .mainType = sql("1"),
                  .rivItemSearch = bitRIVItemSearch,
                  .results = {{rCode, 2}, {rDescription, 1}, {rCode3, 3}, {rCode4, 4}, {rCode5, 5},
                              {rCode6, 6}, {rCode7, 7}, {rCode8, 8}, {rCode9, 9}}};
    // The inventory source has only item name and ID, and isFA does not filter it. Its order is
    // set through row.order, because it has no natural order.
    if (getFromInventory) {
        row.source = {.select = sql("SELECT ItemName AS \"itemname\", ItemID AS \"itemid\" FROM INVENTORY.tbInvMaster"),
                      .keyColumn = sql("ItemID")};
        row.condition2 = sql("ItemName");
        row.order = sql("COALESCE(ItemName, ''), ItemID");
    } else {
        row.source = {.select = sql("SELECT a.Item AS \"Item\", a.ItemCode AS \"Item Code\","
                                    " COALESCE(a.Specification, '') AS \"Specification\", a.AcctCode AS \"Acct Code\","
                                    " COALESCE(a.MajorCode, '') AS \"Major Category\","
                                    " COALESCE(a.ItemType, '1') AS \"RR Type\", COALESCE(a.UnitCost, 1) AS \"Unit Cost\","
                                    " a.UomID AS \"UomID\", b.UnitOfMeasure AS \"UOM\""
                                    " FROM tbFAMaster a LEFT JOIN tbFAUnitOfMeasure b ON a.UomID = b.UnitOfMeasureID"),
                      .where = sql("a.Active = 1"),
                      .keyColumn = sql("a.ItemCode")};
        // "1" lists the fixed-asset items, "0" the spare parts and materials,
        // anything else both.
        if (isFA == QLatin1String("1") || isFA == QLatin1String("0")) {
            // The filter is appended to the existing Active condition. An isFA of "1" binds
            // ItemType '1', and "0" binds '2'. Any other value, empty included, adds no filter, so
            // both types are listed. A NULL ItemType counts as '1'.
            row.source.where += sql(" AND COALESCE(a.ItemType, '1') = :itemType");
            row.source.params = {{QStringLiteral(":itemType"), isFA == QLatin1String("1") ? sql("1") : sql("2")}};
        }
        row.condition2 = sql("a.Item");
        row.order = sql("COALESCE(a.Item, ''), a.ItemCode");
    }
    return pick(row, strItemId);
}

bool clsAssetManager::BrowseAccountCode(const QString& strItemId) {
    // Code takes CategoryID from column 2, Description takes the category name, and Description2
    // takes the Life column.
    return pick({.title = sql("Search Account Code"), .style = SearchStyle::LikeOrderBy,
                 .source = {.select = sql("SELECT Category AS \"Account Description\", CategoryID AS \"Account Code\","
                                          " Life AS \"Life\" FROM tbFACategory"),
                            .keyColumn = sql("Category"),
                            .naturalOrder = sql("COALESCE(Category, ''), CategoryID")},
                 .widths = {4500, 1500, 1500}, .showMain = sql("1"), .mainType = sql("2"),
                 .results = {{rCode, 2}, {rDescription, 1}, {rDescription2, 3}}},
                strItemId);
}

bool clsAssetManager::BrowseMajorCode(const QString& strItemId) {
    // Each major category is listed with the category its Account points to. The account is
    // compared after COALESCE, so a NULL Account joins as an empty ID. Code2 takes the Account
    // code and Description2 takes that category's name.
    return pick({.shared = false, .title = sql("Search Major Code"), .style = SearchStyle::MajorCodeOrLike,
                 .source = {.select = sql("SELECT a.Major AS \"Major Code Description\", a.MajorCode AS \"MajorCode\","
                                          " a.FK AS \"FK\", a.Account AS \"Account\", b.Category AS \"Account Name\""
                                          " FROM tbFAMajorCategory a"
                                          " LEFT JOIN tbFACategory b ON b.CategoryID = COALESCE(a.Account, '')"),
                            .keyColumn = sql("a.Major")},
                 .condition2 = sql("a.MajorCode"), .order = sql("COALESCE(a.Major, ''), a.MajorCode"),
                 .widths = {7500, 1500, 1500, 1500, 1500}, .showMain = sql("1"), .mainType = sql("5"),
                 .results = {{rCode, 2}, {rDescription, 1}, {rCode2, 4}, {rDescription2, 5}}},
                strItemId);
}

// Active employees only (status '1'). Typed text is keyed on EmpNum and also narrows by LastName.
// The list is ordered by last name, first name and number.
bool clsAssetManager::BrowseEmployee(const QString& strItemId) {
    return pick({.shared = false, .title = sql("Employee List"), .style = SearchStyle::EmpOrder,
                 .source = {.select = sql("SELECT EmpName AS \"EmployeeName\", EmpNum AS \"Empnum\" FROM vw_emp"),
                            .where = sql("EmployeeStatusCode = '1'"),
                            .keyColumn = sql("EmpNum")},
                 .condition2 = sql("LastName"), .order = sql("LastName, FirstName, EmpNum"),
                 .widths = {4500, 1500, 1500}, .showMain = sql("1"),
                 .results = {{rCode, 2}, {rDescription, 1}}},
                strItemId);
}

// The second argument is ignored. Code takes the department code from column 2.
bool clsAssetManager::BrowseDepartmentS(const QString& strItemId, const QString&) {
    return pick({.shared = false, .title = sql("Search Departments"), .style = SearchStyle::OrLike,
                 .source = {.select = sql("SELECT Description AS \"Description\", Code AS \"Code\" FROM vw_department"),
                            .keyColumn = sql("Code")},
                 .condition2 = sql("Description"), .order = sql("COALESCE(Description, ''), Code"),
                 .widths = {4000, 1500}, .showMain = sql("1"), .mainType = sql("3"),
                 .results = {{rCode, 2}, {rDescription, 1}}},
                strItemId);
}

// The first argument is ignored. An empty QDepartmentFrom stops at once with a message.
// strDepartment is set before anything is queried, so it changes even when the method returns
// false. The typed search text comes from the member DeptIDtoSearch, not from any argument.
bool clsAssetManager::BrowseSection(const QString&, const QString& QDepartmentFrom, const QString& strDeptId) {
    const QString noSections = QStringLiteral("No sections found.");
    if (QDepartmentFrom.isEmpty()) {
        ui::critical(noSections);
        return false;
    }
    strDepartment = strDeptId;
    // The same binding serves the existence check and, when a department is given, the list
    // itself.
    const Params dept = {{QStringLiteral(":dept"), strDeptId}};
    // A look that fails picks nothing, as a list that cannot be read does:
    // its error is shown.
    bool none = false;
    // guarded reports false when the query throws. The method then returns false without a second
    // message, because guarded already showed the error.
    if (!guarded(QApplication::activeWindow(), [&] {
            none = connection().query(sql("SELECT DeptID FROM tbFADepartment WHERE PDeptID = :dept"), dept).isEmpty();
        }))
        return false;
    if (none) {
        ui::critical(noSections);
        return false;
    }
    // Without a department every section is listed.
    injectString = strDeptId.isEmpty() ? sql("PDeptID IS NOT NULL") : sql("PDeptID = :dept");
    // The where clause is kept in the member injectString. The :dept parameter is bound only when
    // the clause uses it, so an empty department lists every section with a parent and binds
    // nothing.
    return pick({.shared = false, .title = sql("List of Sections"), .style = SearchStyle::OrLike,
                 .source = {.select = sql("SELECT Department AS \"SectionName\", DeptID AS \"Code\" FROM tbFADepartment"),
                            .where = injectString,
                            .params = strDeptId.isEmpty() ? Params{} : dept,
                            .keyColumn = sql("DeptID")},
                 .condition2 = sql("Department"), .order = sql("COALESCE(Department, ''), DeptID"),
                 .widths = {4000, 1500}, .showMain = sql("1"), .mainType = sql("6"),
                 .results = {{rCode, 2}, {rDescription, 1}}},
                DeptIDtoSearch);
}

// The flag chooses between the inventory unit table and the fixed-asset unit table. Both are read
// with the same columns and the Status = '1' filter.
bool clsAssetManager::BrowseUOM(const QString& strItemId, bool isFromInventory) {
    const QString from = isFromInventory ? sql("INVENTORY.tbInvUnitOfMeasure") : sql("tbFAUnitOfMeasure");
    return pick({.shared = false, .title = sql("Unit of Measure List"), .style = SearchStyle::OrLike,
                 .source = {.select = sql("SELECT UnitofMeasure AS \"Description\", UnitofMeasureID AS \"ID\" FROM ") + from,
                            .where = sql("Status = '1'"),
                            .keyColumn = sql("UnitofMeasureID"),
                            .naturalOrder = sql("UnitofMeasureID")},
                 .condition2 = sql("UnitofMeasure"), .widths = {2500, 1500, 1500},
                 .results = {{rCode, 2}, {rDescription, 1}}},
                strItemId);
}

// The second argument is ignored. Unlike most masters here, this list sets showMain to "0".
bool clsAssetManager::BrowseSupplier(const QString& strItemId, const QString&) {
    return pick({.shared = false, .title = sql("Search Suppliers"), .style = SearchStyle::SupplyOrder,
                 .source = {.select = sql("SELECT SupplierName AS \"SupplierName\", SupplierID AS \"SupplierID\" FROM vw_supplier"),
                            .keyColumn = sql("SupplierID")},
                 .condition2 = sql("SupplierName"), .order = sql("COALESCE(SupplierName, ''), SupplierID"),
                 .widths = {7500, 1500, 1500}, .showMain = sql("0"), .mainType = sql("4"),
                 .results = {{rCode, 2}, {rDescription, 1}}},
                strItemId);
}

// Reads tbFASupplier with Status = '1', so inactive suppliers never appear. Code takes the
// supplier ID.
bool clsAssetManager::BrowseManfacturer(const QString& strItemId) {
    return pick({.shared = false, .title = sql("List of Unit of Manfacturers"), .style = SearchStyle::OrLike,
                 .source = {.select = sql("SELECT SupplierName AS \"SupplierName\", SupplierID AS \"SupplierID\" FROM tbFASupplier"),
                            .where = sql("Status = '1'"),
                            .keyColumn = sql("SupplierID"),
                            .naturalOrder = sql("SupplierID")},
                 .condition2 = sql("SupplierName"), .widths = {7500, 1500, 1500},
                 .results = {{rCode, 2}, {rDescription, 1}}},
                strItemId);
}

namespace {
// A stored date as mm/dd/yyyy.
QString usDate(const char* column) {
    // Builds SQL text rather than reading a value.
    const QString c = QString::fromLatin1(column);
    // Takes characters 6–7, then 9–10, then 1–4 of the column, joined with slashes, so yyyy-mm-dd
    // text comes out as mm/dd/yyyy.
    return QStringLiteral("SUBSTR(%1, 6, 2) || '/' || SUBSTR(%1, 9, 2) || '/' || SUBSTR(%1, 1, 4)").arg(c);
}
}  // namespace

// Periods are listed newest first. Code takes the formatted start date from column 2, not the
// period, and Description takes the period.
bool clsAssetManager::BrowsePeriod(const QString& strItemId) {
    return pick({.shared = false, .title = sql("List of Accounting Periods"), .style = SearchStyle::Like,
                 .source = {.select = sql("SELECT Period AS \"Period\", ") + usDate("pd_start") + sql(" AS \"DateStart\", ") +
                                      usDate("pd_end") + sql(" AS \"DateEnd\" FROM periods"),
                            .keyColumn = sql("Period")},
                 .order = sql("Period DESC"), .widths = {2500, 2500, 2500},
                 .results = {{rCode, 2}, {rDescription, 1}}},
                strItemId);
}

// Besides Code (PropNum) and Description (item), the holder and the department are copied: Code3
// takes EmpID, Code4 EmpName, Code5 DeptID and Code6 the department name.
bool clsAssetManager::BrowsePropNumItemName(const QString& strItemId) {
    return pick({.shared = false, .title = sql("List of Property Numbers with their Item Description"),
                 .style = SearchStyle::OrLike,
                 .source = {.select = sql("SELECT c.Item AS \"Item\", b.PropNum AS \"PropNum\", b.DeptID AS \"DeptID\","
                                          " PD.Description AS \"Department\", b.EmpID AS \"EmpID\", PC.EmpName AS \"EmpName\"") +
                                      sql(kAssetJoins),
                            .keyColumn = sql("b.PropNum")},
                 .condition2 = sql("c.Item"), .order = sql("b.PropNum"), .widths = {3500, 1500},
                 .results = {{rCode, 2}, {rDescription, 1}, {rCode3, 5}, {rCode4, 6}, {rCode5, 3}, {rCode6, 4}}},
                strItemId);
}

// The two rows are built in the query itself: '1' for regular items and '2' for maintenance
// materials and spare parts. Code takes the ID and Description the label.
bool clsAssetManager::BrowseRRtype(const QString& strItemId) {
    return pick({.shared = false, .title = sql("Item Type Description"), .style = SearchStyle::OrLike,
                 .source = {.select = sql("SELECT ItemType AS \"ItemType\", ItemTypeID AS \"ItemTypeID\" FROM"
                                          " (SELECT 'Regular Items' AS ItemType, '1' AS ItemTypeID"
                                          " UNION ALL SELECT 'Maintenance Materials/ Spareparts', '2') z"),
                            .keyColumn = sql("ItemType"),
                            .naturalOrder = sql("ItemTypeID")},
                 .condition2 = sql("ItemTypeID"), .widths = {3500, 1500, 1500},
                 .results = {{rCode, 2}, {rDescription, 1}}},
                strItemId);
}

// Returns the first column of the first matching inventory row. It returns an empty QString when
// the trimmed ID matches nothing.
QString clsAssetManager::SearchAssetFrominventory(const QString& strItemCode) {
    const RowSet rows = connection().query(sql("SELECT ItemName FROM INVENTORY.tbInvMaster WHERE ItemID = :id"),
                                           {{QStringLiteral(":id"), strItemCode.trimmed()}});
    return rows.isEmpty() ? QString() : rows.text(0, 0);
}

// Despite the method name, this reads tbFAUnitOfMeasure. It returns an empty QString when no unit
// has the trimmed ID.
QString clsAssetManager::SearchUOMFromInventory(const QString& strItemCode) {
    const RowSet rows = connection().query(sql("SELECT UnitOfMeasure FROM tbFAUnitOfMeasure WHERE UnitOfMeasureID = :id"),
                                           {{QStringLiteral(":id"), strItemCode.trimmed()}});
    return rows.isEmpty() ? QString() : rows.text(0, 0);
}

// ---- Assets of the register --------------------------------------------------

bool clsAssetManager::BrowseRepairAll(const QString& strItem) {
    // Lists only assets with FAStat '0' whose isRepair is 0 or NULL. Only Code is filled, with the
    // property number.
    return pick({.title = sql("List of Items"), .style = SearchStyle::Like,
                 .source = {.select = sql("SELECT b.PropNum AS \"PropNum\", b.ItemID AS \"ItemID\", c.Item AS \"Item\""
                                          " FROM tbFAAssetManager b LEFT OUTER JOIN tbFAMaster c ON b.ItemID = c.ItemCode"),
                            .where = sql("COALESCE(b.FAStat, '') = '0' AND COALESCE(b.isRepair, 0) = 0"),
                            .keyColumn = sql("c.Item"),
                            .naturalOrder = sql("b.RecordNumber")},
                 .widths = {3500, 1000, 5500}, .results = {{rCode, 1}}},
                strItem);
}

// The second argument is ignored. An asset drops out while it has a repair request that is neither
// posted nor cancelled: the left join then finds a PropNum, and the where clause rejects it.
bool clsAssetManager::BrowseRepairPropNum(const QString& strItem, const QString&) {
    return pick({.title = sql("List of Items for Repair"), .style = SearchStyle::Like,
                 .source = {.select = sql("SELECT b.PropNum AS \"PropNum\", b.ItemID AS \"ItemID\", c.Item AS \"Item\","
                                          " PC.EmpName AS \"empname\"") + sql(kAssetJoins) + sql(kOpenRepairs),
                            .where = sql("COALESCE(f.PropNum, '') = ''"),
                            .keyColumn = sql("c.Item"),
                            .naturalOrder = sql("b.RecordNumber")},
                 .widths = {3500, 1000, 5500}, .results = {{rCode, 1}}},
                strItem);
}

// The trimmed strDeptId is bound to b.EmpID. Only posted assets without an open repair are listed.
bool clsAssetManager::BrowseRepairUserId(const QString& strItem, const QString& strDeptId) {
    return pick({.title = sql("List of Items"), .style = SearchStyle::Like,
                 .source = {.select = sql("SELECT b.PropNum AS \"PropNum\", b.ItemID AS \"ItemID\", c.Item AS \"Item\","
                                          " PD.Description AS \"Pdept\"") + sql(kAssetJoins) + sql(kOpenRepairs),
                            .where = sql("COALESCE(f.PropNum, '') = '' AND b.Posted = 1 AND b.EmpID = :emp"),
                            .params = {{QStringLiteral(":emp"), strDeptId.trimmed()}},
                            .keyColumn = sql("c.Item"),
                            .naturalOrder = sql("b.RecordNumber")},
                 .widths = {1000, 1500, 4000}, .results = {{rCode, 1}}},
                strItem);
}

// The trimmed strDeptId is bound to b.EmpID. Only Code is filled, with the property number.
bool clsAssetManager::BrowseTransferUserId(const QString& strItem, const QString& strDeptId) {
    return pick({.title = sql("List of Items for Transfer"), .style = SearchStyle::Like,
                 .source = {.select = sql("SELECT b.PropNum AS \"PropNum\", b.ItemID AS \"ItemID\", c.Item AS \"Item\","
                                          " PD.Description AS \"Department\"") + sql(kAssetJoins) + sql(kOpenTransfers),
                            .where = sql("b.EmpID = :emp"),
                            .params = {{QStringLiteral(":emp"), strDeptId.trimmed()}},
                            .keyColumn = sql("c.Item"),
                            .naturalOrder = sql("b.RecordNumber")},
                 .widths = {7500, 1500, 1500}, .results = {{rCode, 1}}},
                strItem);
}

// Keeps the assets of the given department that have no open transfer request naming a requester.
bool clsAssetManager::BrowseTransferDept(const QString& strItem, const QString& strDeptId) {
    return pick({.title = sql("List of Items for Transfer"), .style = SearchStyle::Like,
                 .source = {.select = sql("SELECT b.PropNum AS \"PropNum\", b.ItemID AS \"ItemID\", c.Item AS \"Item\","
                                          " PD.Description AS \"Department\"") + sql(kAssetJoins) + sql(kOpenTransfers),
                            .where = sql("COALESCE(f.PropNum, '') = '' AND b.DeptID = :dept"),
                            .params = {{QStringLiteral(":dept"), strDeptId.trimmed()}},
                            .keyColumn = sql("c.Item"),
                            .naturalOrder = sql("b.RecordNumber")},
                 .widths = {7500, 1500, 1500}, .results = {{rCode, 1}}},
                strItem);
}

// Every asset in the register is listed, with its item specification. Code takes the property
// number.
bool clsAssetManager::BrowsePropNum(const QString& strItem) {
    return pick({.title = sql("List of Items from Master List"), .style = SearchStyle::Like,
                 .source = {.select = sql("SELECT b.PropNum AS \"PropNum\", b.ItemID AS \"ItemID\", c.Item AS \"Item\","
                                          " c.Specification AS \"specification\"") + sql(kAssetJoins) +
                                      sql(" LEFT JOIN (SELECT PropNum FROM tbFAAssetRepair WHERE COALESCE(Posted, 0) = 0) f"
                                          " ON f.PropNum = b.PropNum"),
                            .keyColumn = sql("c.Item"),
                            .naturalOrder = sql("b.RecordNumber")},
                 .widths = {2500, 1000, 3500}, .results = {{rCode, 1}}},
                strItem);
}

// The repair type is always the first procedure argument. A non-empty imported list adds a second
// one, joined with commas, so {"A1", "B2"} passes "A1,B2". With trueColumn 2, the choice is
// decided by the cell that also goes to Code, while column 1 goes to the extra result member.
bool clsAssetManager::BrowsePostedRepairPropNum(const QString& strItem, const QString& strRepairType,
                                                const QStringList& imported) {
    QVariantList arguments{strRepairType};
    if (!imported.isEmpty()) arguments << imported.join(QLatin1Char(','));
    return pick({.title = sql("List of Items for Outside Repair"), .style = SearchStyle::StoredProcedure,
                 .source = {.procedure = sql("spFA_LoadJO_List"), .arguments = arguments},
                 .condition2 = strItem, .widths = {2500, 1200, 2500},
                 .results = {{rCode, 2}, {rDescription, 3}, {rResultCode1, 1}, {rCode2, 4}, {rCode3, 5},
                             {rCode4, 6}, {rCode5, 7}},
                 .trueColumn = 2},
                strItem);
}

// Code takes the status ID from column 2, and Description takes the status name.
bool clsAssetManager::BrowseAssetStatus(const QString& strItem) {
    return pick({.title = sql("Asset Status"), .style = SearchStyle::OrLike,
                 .source = {.select = sql("SELECT FAStatus AS \"FAStatus\", FAStatID AS \"FAStatID\" FROM tbFAAssetStatus"),
                            .keyColumn = sql("FAStatus"),
                            .naturalOrder = sql("FAStatID")},
                 .condition2 = sql("FAStatID"), .widths = {5000, 1500, 1500},
                 .results = {{rCode, 2}, {rDescription, 1}}},
                strItem);
}

// Only Code is filled, with the field ID. The outcome of the choice is returned as the text "True"
// or "False" instead of a bool.
QString clsAssetManager::searchPropertyTagFormats(const QString& strItem) {
    const bool chosen =
        pick({.title = sql("List of Property Tag Fields"), .style = SearchStyle::Like,
              .source = {.select = sql("SELECT ID AS \"FIELD ID\", field AS \"FIELD NAME\", SEQUENCE AS \"SEQUENCE\""
                                       " FROM tbFABuildPropTag"),
                         .keyColumn = sql("field"),
                         .naturalOrder = sql("ID")},
              .widths = {1000, 2500, 1000}, .results = {{rCode, 1}}},
             strItem);
    // A closed or blank choice gives "False". Code has still been overwritten by pick at this
    // point.
    return chosen ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace fa
