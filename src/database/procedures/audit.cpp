// Audit trail procedures.
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"

namespace fa {

// spFa_SaveUserLogs(user id, module, remark): one audit line, stamped with the
// server's date and time.
RowSet spFa_SaveUserLogs(Database& db, const Args& a) {
    db.exec(QStringLiteral("INSERT INTO tbFaUserLogs (userid, Module, Remarks, Transdate) "
                           "VALUES (:user, :module, :remark, :at)"),
            {{QStringLiteral(":user"), a.text(0)},
             {QStringLiteral(":module"), a.text(1)},
             {QStringLiteral(":remark"), a.text(2)},
             {QStringLiteral(":at"), db.serverNow()}});
    return {};
}
REGISTER_PROCEDURE(spFa_SaveUserLogs);

}  // namespace fa
