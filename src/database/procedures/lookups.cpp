// Search procedures of the master files: the look-up of one record by its
// code and the lists of the code look-up dialog and the item master window.
// They share the matching rule of searchByCodeOrName.
#include <functional>

#include "core/ValueConversion.h"
#include "database/procedures/CodeOrNameSearch.h"
#include "platform/db/Database.h"
#include "platform/db/LikePattern.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {

const QString kCode = QStringLiteral(":code");

// Major codes are zero-padded digits: "7" names "00007".
bool sameMajorCode(const QString& stored, const QString& typed) {
    if (stored.trimmed() == typed) return true;
    if (!isAllDigits(stored.trimmed()) || !isAllDigits(typed)) return false;
    auto strip = [](QString s) {
        while (s.size() > 1 && s.startsWith(QLatin1Char('0'))) s.remove(0, 1);
        return s;
    };
    return strip(stored.trimmed()) == strip(typed);
}

RowSet keepRows(const RowSet& rows, const std::function<bool(int)>& keep) {
    QVector<QVariantList> kept;
    for (int i = 0; i < rows.size(); ++i)
        if (keep(i)) kept << rows.rows()[i];
    return RowSet(rows.columns(), kept);
}

}  // namespace

// spFA_SearchAccount(text): the account codes, with Account (name),
// AccountCode and Life.
RowSet spFA_SearchAccount(Database& db, const Args& a) {
    return searchByCodeOrName(
        db, QStringLiteral("SELECT Category AS Account, CategoryID AS AccountCode, Life FROM tbFACategory"), {},
        QStringLiteral("CategoryID"), QStringLiteral("Category"), QStringLiteral("CategoryID"), a.text(0));
}
REGISTER_PROCEDURE(spFA_SearchAccount);

// spFA_SearchSupplier(text): the suppliers of the supplier master with their
// addresses, telephone and fax, type and status.
RowSet spFA_SearchSupplier(Database& db, const Args& a) {
    return searchByCodeOrName(db,
                              QStringLiteral("SELECT SupplierName AS supplierName, SupplierID AS supplierID, "
                                             "Address1, Address2, Address3, TelNum, FaxNo, "
                                             "SupplierType AS suppliertype, Status FROM tbFASupplier"),
                              {}, QStringLiteral("SupplierID"), QStringLiteral("SupplierName"),
                              QStringLiteral("SupplierName, SupplierID"), a.text(0));
}
REGISTER_PROCEDURE(spFA_SearchSupplier);

// spFA_SearchUOM(text): the units of measure, name and id.
RowSet spFA_SearchUOM(Database& db, const Args& a) {
    return searchByCodeOrName(
        db,
        QStringLiteral("SELECT UnitOfMeasure AS UnitofMeasure, UnitOfMeasureID AS UnitofMeasureID FROM tbFAUnitOfMeasure"),
        {}, QStringLiteral("UnitOfMeasureID"), QStringLiteral("UnitOfMeasure"),
        QStringLiteral("COALESCE(UnitOfMeasure, ''), UnitOfMeasureID"), a.text(0));
}
REGISTER_PROCEDURE(spFA_SearchUOM);

// spFA_SearchItem(name, list, code, account): the item list. List '1' is the
// item master, '0' the inventory module's item master (whose items have no
// account code or major category here). The name is searched anywhere in
// the item's name, ignoring case; the code and the account match exactly;
// an empty filter is no filter. One row per item, by name.
RowSet spFA_SearchItem(Database& db, const Args& a) {
    const QString name = a.text(0).trimmed();
    const bool fromInventory = a.text(1).trimmed() == QLatin1String("0");
    const QString code = a.text(2).trimmed();
    const QString account = a.text(3).trimmed();

    QString sql;
    QString nameColumn, codeColumn, accountColumn, order;
    if (fromInventory) {
        sql = QStringLiteral(
            "SELECT i.ItemID AS ItemID, i.ItemName AS ItemName, i.ItemDesc AS itemdesc, "
            "CAST(NULL AS TEXT) AS AccountCode, CAST(NULL AS TEXT) AS Account, "
            "i.UnitofMeasureID AS UnitofMeasureID, u.UnitofMeasure AS UnitofMeasure, "
            "CASE WHEN i.ItemStatus = '1' THEN 1 ELSE 0 END AS itemstatus, "
            "CAST(NULL AS TEXT) AS Major, CAST(NULL AS TEXT) AS MajorCode, i.UnitCost AS UnitCost, "
            "CAST(NULL AS NUMERIC) AS Quantity, CAST(NULL AS NUMERIC) AS Laborcost, "
            "CAST(NULL AS TEXT) AS BrandName, CAST(NULL AS TEXT) AS Manufacturer "
            "FROM INVENTORY.tbInvMaster i "
            "LEFT JOIN INVENTORY.tbInvUnitOfMeasure u ON u.UnitofMeasureID = i.UnitofMeasureID");
        nameColumn = QStringLiteral("i.ItemName");
        codeColumn = QStringLiteral("i.ItemID");
        accountColumn = QStringLiteral("CAST(NULL AS TEXT)");
        order = QStringLiteral(" ORDER BY COALESCE(i.ItemName, ''), i.ItemID");
    } else {
        sql = QStringLiteral(
            "SELECT m.ItemCode AS ItemID, m.Item AS ItemName, m.Specification AS itemdesc, "
            "m.AcctCode AS AccountCode, c.Category AS Account, "
            "m.UomID AS UnitofMeasureID, u.UnitOfMeasure AS UnitofMeasure, "
            "CASE WHEN m.Active = 1 THEN 1 ELSE 0 END AS itemstatus, "
            "j.Major AS Major, m.MajorCode AS MajorCode, m.UnitCost AS UnitCost, "
            "m.Quantity AS Quantity, m.LaborCost AS Laborcost, m.BrandName AS BrandName, "
            "m.Manufacturer AS Manufacturer "
            "FROM tbFAMaster m "
            "LEFT JOIN tbFACategory c ON c.CategoryID = m.AcctCode "
            "LEFT JOIN tbFAUnitOfMeasure u ON u.UnitOfMeasureID = m.UomID "
            "LEFT JOIN tbFAMajorCategory j ON j.MajorCode = m.MajorCode");
        nameColumn = QStringLiteral("m.Item");
        codeColumn = QStringLiteral("m.ItemCode");
        accountColumn = QStringLiteral("m.AcctCode");
        order = QStringLiteral(" ORDER BY COALESCE(m.Item, ''), m.ItemCode");
    }

    QStringList conditions;
    Params params;
    if (!name.isEmpty()) {
        conditions << QStringLiteral("FOLDED(") + nameColumn + QStringLiteral(") LIKE :name") + kLikeEscape;
        params.append({QStringLiteral(":name"), containsPattern(name)});
    }
    if (!code.isEmpty()) {
        conditions << codeColumn + QStringLiteral(" = :code");
        params.append({kCode, code});
    }
    if (!account.isEmpty()) {
        conditions << accountColumn + QStringLiteral(" = :account");
        params.append({QStringLiteral(":account"), account});
    }
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return db.query(sql + order, params);
}
REGISTER_PROCEDURE(spFA_SearchItem);

// spFA_SearchBuildAccountMajorCategory(mode, account code, text): major
// categories with the account they stand under. Every mode answers the
// columns AccountCode, Account (its name), MajorCode, Major, Active (1 or 0),
// FK (the category's) and RefDef (the link's).
//   '4'            every category, under its own account;
//   '7'            every category, searched by the text;
//   '2', '3', '5'  the categories under the account (linked to it, or
//                  naming it as their own; every category for an empty
//                  account), searched by the text;
//   '6'            the categories under the account with exactly the major
//                  code of the text (all of them for an empty text).
// A major code matches by its value too: "7" finds "00007".
RowSet spFA_SearchBuildAccountMajorCategory(Database& db, const Args& a) {
    const QString mode = a.text(0).trimmed();
    const QString account = a.text(1).trimmed();
    const QString text = a.text(2).trimmed();
    static const QStringList modes = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                      QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")};
    if (!modes.contains(mode))
        throw DbError(QStringLiteral("spFA_SearchBuildAccountMajorCategory: unknown mode '%1'.").arg(mode));

    const QString columns = QStringLiteral(
        "m.MajorCode AS MajorCode, m.Major AS Major, "
        "CASE WHEN m.Active = '1' THEN 1 ELSE 0 END AS Active, m.FK AS FK, l.RefDef AS RefDef ");
    const bool underAccount = !account.isEmpty() && mode != QLatin1String("4") && mode != QLatin1String("7");
    RowSet rows;
    if (underAccount) {
        rows = db.query(QStringLiteral("SELECT CAST(:acct AS TEXT) AS AccountCode, c.Category AS Account, ") + columns +
                            QStringLiteral("FROM tbFAMajorCategory m "
                                           "LEFT JOIN tbFAAccountMajorCategory l "
                                           "ON l.MajorCode = m.MajorCode AND l.AccountCode = :acct2 "
                                           "LEFT JOIN tbFACategory c ON c.CategoryID = :acct3 "
                                           "WHERE l.FK IS NOT NULL OR m.Account = :acct4 "
                                           "ORDER BY m.MajorCode"),
                        {{QStringLiteral(":acct"), account},
                         {QStringLiteral(":acct2"), account},
                         {QStringLiteral(":acct3"), account},
                         {QStringLiteral(":acct4"), account}});
    } else {
        rows = db.query(QStringLiteral("SELECT m.Account AS AccountCode, c.Category AS Account, ") + columns +
                        QStringLiteral("FROM tbFAMajorCategory m "
                                       "LEFT JOIN tbFACategory c ON c.CategoryID = m.Account "
                                       "LEFT JOIN tbFAAccountMajorCategory l "
                                       "ON l.AccountCode = m.Account AND l.MajorCode = m.MajorCode "
                                       "ORDER BY m.MajorCode"));
    }
    if (mode == QLatin1String("4") || text.isEmpty()) return rows;

    const auto codeMatches = [&](int i) { return sameMajorCode(rows.text(i, QStringLiteral("MajorCode")), text); };
    const RowSet exact = keepRows(rows, codeMatches);
    if (mode == QLatin1String("6") || !exact.isEmpty()) return exact;
    const QString wanted = folded(text);
    return keepRows(rows, [&](int i) {
        return folded(rows.text(i, QStringLiteral("Major"))).contains(wanted) ||
               rows.text(i, QStringLiteral("MajorCode")).contains(text);
    });
}
REGISTER_PROCEDURE(spFA_SearchBuildAccountMajorCategory);

// spFA_SearchMasterDepartment_Accessory(text): the departments, as
// department (name) and DepartmentID.
RowSet spFA_SearchMasterDepartment_Accessory(Database& db, const Args& a) {
    return searchByCodeOrName(
        db, QStringLiteral("SELECT PDept AS department, PDeptID AS DepartmentID FROM tbFAParentDepartment"), {},
        QStringLiteral("PDeptID"), QStringLiteral("PDept"), QStringLiteral("COALESCE(PDept, ''), PDeptID"), a.text(0));
}
REGISTER_PROCEDURE(spFA_SearchMasterDepartment_Accessory);

// spFA_SearchMasterItem_Accessory(text): the items of the item master, as
// item (name) and itemCode.
RowSet spFA_SearchMasterItem_Accessory(Database& db, const Args& a) {
    return searchByCodeOrName(db, QStringLiteral("SELECT Item AS item, ItemCode AS itemCode FROM tbFAMaster"), {},
                              QStringLiteral("ItemCode"), QStringLiteral("Item"), QStringLiteral("COALESCE(Item, ''), ItemCode"),
                              a.text(0));
}
REGISTER_PROCEDURE(spFA_SearchMasterItem_Accessory);

// spFA_SearchBudget(text): budget classes (BudgetClass, BudgetClassID). The
// fixed-asset database keeps none, so the list is always empty.
RowSet spFA_SearchBudget(Database&, const Args&) {
    return RowSet({QStringLiteral("BudgetClass"), QStringLiteral("BudgetClassID")}, {});
}
REGISTER_PROCEDURE(spFA_SearchBudget);

// spFA_LoadFAUser('2', text): the users of this module ("User Name", last
// name first in upper case, and "User ID").
RowSet spFA_LoadFAUser(Database& db, const Args& a) {
    if (a.text(0).trimmed() != QLatin1String("2"))
        throw DbError(QStringLiteral("spFA_LoadFAUser: unknown mode '%1'.").arg(a.text(0)));
    return searchByCodeOrName(
        db,
        QStringLiteral("SELECT TRIM(UPPER(COALESCE(LastName, '')) || ', ' || UPPER(COALESCE(FirstName, '')) || ' ' || "
                       "UPPER(COALESCE(MiddleName, ''))) AS \"User Name\", EmployeeID AS \"User ID\" "
                       "FROM PASSWORD.TBPASSWORDMAIN"),
        QStringLiteral("DepartmentID = 'FA'"), QStringLiteral("EmployeeID"),
        QStringLiteral("COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '')"),
        QStringLiteral("1, EmployeeID"), a.text(1));
}
REGISTER_PROCEDURE(spFA_LoadFAUser);

}  // namespace fa
