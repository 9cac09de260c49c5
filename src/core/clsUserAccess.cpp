#include "core/clsUserAccess.h"

#include "core/RuntimeState.h"
#include "core/ValueConversion.h"
#include "platform/db/Database.h"

namespace fa {

void clsUserAccess::LoadSettings(const QString& UserID) {
    // Nothing of an earlier load survives, not even when this one fails.
    m_rights.clear();
    const RowSet rows = connection().call(QStringLiteral("spFA_Load_UserAccess"), {UserID});
    QVector<Right> rights;
    rights.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QVariant id = rows.value(i, QStringLiteral("AccessID"));
        const QVariant flag = rows.value(i, QStringLiteral("CanAccess"));
        // A right without an id or a flag is a fault in the stored rights,
        // not a refusal: it reaches the caller like a failed call.
        if (id.isNull() || flag.isNull()) throw ConversionError(QStringLiteral("Invalid use of Null"));
        rights.append({id.toString(), convert::toBool(flag)});
    }
    m_rights = std::move(rights);
}

bool clsUserAccess::CanAccess(const QString& AccessID) const {
    for (const Right& right : m_rights)
        if (right.id == AccessID) return right.granted;
    return false;
}

}  // namespace fa
