// User rights procedures.
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {
// The server compares codes without their trailing blanks.
QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}
}  // namespace

// spFA_Load_UserAccess(user id[, class code]): the stored rights of the user,
// one row per right with AccessID and CanAccess (1 or 0); with a class code
// only the rights of that class of the catalogue. A right the user has no row
// for is not returned: the caller counts it as not granted.
RowSet spFA_Load_UserAccess(Database& db, const Args& a) {
    const QString user = withoutTrailingBlanks(a.text(0));
    const QString classCode = a.text(1).trimmed();
    if (classCode.isEmpty()) {
        return db.query(QStringLiteral("SELECT AccessID, CanAccess FROM access WHERE UserID = :user ORDER BY AccessID"),
                        {{QStringLiteral(":user"), user}});
    }
    return db.query(QStringLiteral("SELECT r.AccessID, r.CanAccess FROM access r "
                                   "JOIN ACCESSTYPES t ON t.AccessID = r.AccessID "
                                   "WHERE r.UserID = :user AND TRIM(t.formClassification) = :class "
                                   "ORDER BY r.AccessID"),
                    {{QStringLiteral(":user"), user}, {QStringLiteral(":class"), classCode}});
}
REGISTER_PROCEDURE(spFA_Load_UserAccess);

}  // namespace fa
