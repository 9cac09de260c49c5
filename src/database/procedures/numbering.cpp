// Numbering procedures.
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"
#include "services/Numbering.h"

namespace fa {

// spFA_IncrementSequence(code): adds one to the counter of tbFALastSequence
// that the code names ('1' request lines, '2' receiving lines, '3' order
// lines, '4' item-master department entries, '7' maintenance schedules,
// '8' gate passes, '9' memorandum receipts) and answers its new value as
// "Sequence". Any other code is refused.
RowSet spFA_IncrementSequence(Database& db, const Args& a) {
    numbering::Counter counter{};
    if (!numbering::counterFromCode(a.text(0), &counter))
        throw DbError(QStringLiteral("Unknown sequence code '%1'.").arg(a.text(0)));
    const qint64 value = numbering::incrementCounter(db, counter);
    return RowSet({QStringLiteral("Sequence")}, {{QVariant(value)}});
}
REGISTER_PROCEDURE(spFA_IncrementSequence);

}  // namespace fa
