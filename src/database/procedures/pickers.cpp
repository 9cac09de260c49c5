// Lists behind the asset pickers.
#include "database/procedures/CodeOrNameSearch.h"
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"

namespace fa {

// spFA_LoadJO_List(repair type, [imported serials,] text): the posted repair
// requests of a repair type that no order has taken up and no report has
// received, not cancelled, found by property number or item name; with
// three arguments, less the jobs already imported into the order being
// entered (their serials, separated by commas). Column 1 is the repair's
// serial, the key the order window loads the job by; then the property
// number and the item's name, the item code, the supplier (id and name) the
// asset goes to and the reason.
RowSet spFA_LoadJO_List(Database& db, const Args& a) {
    QString where = QStringLiteral("f.RepairType = :type AND COALESCE(f.Posted, 0) = 1 AND COALESCE(f.Cancelled, 0) = 0"
                                   " AND COALESCE(f.Post_PO, 0) = 0 AND COALESCE(f.Post_RR, 0) = 0");
    Params params{{QStringLiteral(":type"), a.text(0).trimmed()}};
    if (a.size() > 2) {
        QStringList names;
        for (const QString& part : a.text(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint64 serial = part.trimmed().toLongLong(&ok);
            if (!ok) continue;
            names << QStringLiteral(":imported%1").arg(names.size());
            params.append({names.last(), serial});
        }
        if (!names.isEmpty()) where += QStringLiteral(" AND f.Serial NOT IN (%1)").arg(names.join(QStringLiteral(", ")));
    }
    return searchByCodeOrName(
        db,
        QStringLiteral("SELECT f.Serial AS \"Repair No.\", f.PropNum AS \"Property No.\", c.Item AS \"Item\","
                       " b.ItemID AS \"Item Code\", f.DeptTo AS \"Supplier ID\", s.SupplierName AS \"Supplier\","
                       " f.Reason AS \"Reason\""
                       " FROM tbFAAssetRepair f"
                       " LEFT JOIN tbFAAssetManager b ON b.PropNum = f.PropNum"
                       " LEFT JOIN tbFAMaster c ON c.ItemCode = b.ItemID"
                       " LEFT JOIN tbFASupplier s ON s.SupplierID = f.DeptTo"),
        where, QStringLiteral("f.PropNum"), QStringLiteral("c.Item"), QStringLiteral("f.Serial"),
        a.size() > 1 ? a.text(a.size() - 1) : QString(), params);
}
REGISTER_PROCEDURE(spFA_LoadJO_List);

}  // namespace fa
