// Numbering procedures.
#include "core/mod_Global.h"
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {

// Adds one to a counter (the row is created when missing); answers the new
// value. Runs in the caller's transaction when one is open, else in its own.
qint64 incrementCounter(Database& db, numbering::Counter counter) {
    const QString column = numbering::counterColumn(counter);
    Transaction tx(db);
    RowSet row = db.query(QStringLiteral("UPDATE tbFALastSequence SET %1 = %1 + 1 RETURNING %1 AS counter").arg(column));
    if (row.isEmpty()) {
        // Without its row every key would be the same; start the counters.
        db.exec(QStringLiteral("INSERT INTO tbFALastSequence (%1) VALUES (1)").arg(column));
        tx.commit();
        return 1;
    }
    tx.commit();
    return row.value(0, QStringLiteral("counter")).toLongLong();
}

}  // namespace

// spFA_IncrementSequence(code): adds one to the counter of tbFALastSequence
// that the code names ('1' request lines, '2' receiving lines, '3' order
// lines, '4' item-master department entries, '7' maintenance schedules,
// '8' gate passes, '9' memorandum receipts) and answers its new value as
// "Sequence". Any other code is refused.
RowSet spFA_IncrementSequence(Database& db, const Args& a) {
    numbering::Counter counter{};
    if (!numbering::counterFromCode(a.text(0), &counter))
        throw DbError(QStringLiteral("Unknown sequence code '%1'.").arg(a.text(0)));
    const qint64 value = incrementCounter(db, counter);
    return RowSet({QStringLiteral("Sequence")}, {{QVariant(value)}});
}
REGISTER_PROCEDURE(spFA_IncrementSequence);

}  // namespace fa
