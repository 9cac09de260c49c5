// Property tags and item codes: the clsAssetManager members.
#include "core/RuntimeState.h"
#include "core/mod_Global.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "services/PropertyTags.h"
#include "services/clsAssetManager.h"

namespace fa {

QString clsAssetManager::GenerateItemTag(const QString& acctCodeField, const QString& DeptId,
                                         const QString& PurchaseDate, const QString& RecordNum,
                                         const QString& ItemID, const QString& OwnRecord) {
    // The tag is worked out on the shared connection, so it sees the caller's open transaction;
    // the date handed on is the numbering date read from that connection, not the workstation
    // clock.
    Database& db = connection();
    tags::TagValues values;
    values.accountCode = acctCodeField;
    values.deptId = DeptId;
    values.purchaseDate = PurchaseDate;
    values.itemId = ItemID;
    values.series = RecordNum;
    return tags::nextFreeTag(db, values, tags::TagSettings::fromRuntime(), numbering::numberDate(db), OwnRecord);
}

void clsAssetManager::IncDecreSeries(const QString& scheme, const QString& acctCodeField) {
    // Only the exact text "I" counts up; a lower-case "i", an empty scheme or any other text takes
    // one off the counter.
    tags::advanceAccountSeries(connection(), acctCodeField, scheme == QLatin1String("I") ? 1 : -1);
}

qint64 clsAssetManager::Get_NextItemCode() { return tags::nextItemCode(connection()); }

QString clsAssetManager::GetItemSpecification(const QString& strItemId) {
    try {
        const RowSet rows = connection().query(
            QStringLiteral("SELECT COALESCE(Specification, '') AS SPECIFICATION FROM tbFAMaster WHERE ItemCode = :code"),
            {{QStringLiteral(":code"), strItemId}});
        // COALESCE turns a NULL specification into an empty text, so a missing item and a NULL
        // specification both answer "".
        return rows.isEmpty() ? QString() : rows.text(0, QStringLiteral("SPECIFICATION"));
    } catch (const DbError& e) {
        // The failure is shown and swallowed, so a caller gets "" and cannot tell it from an item
        // without a specification.
        ui::message(e.message(), ui::kAppTitle, ui::Icon::Critical);
        return {};
    }
}

QString clsAssetManager::getMaintenanceSequence(qint16 Code) {
    switch (Code) {
    case 0: return QStringLiteral("MONTHLY");
    case 1: return QStringLiteral("YEARLY");
    case 2: return QStringLiteral("OTHER");
    // Negative codes and any above 2 land here.
    default: return {};
    }
}

}  // namespace fa
