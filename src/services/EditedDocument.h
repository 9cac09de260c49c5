#pragma once
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"

// An edit window's own document, loaded while it was open, compared in the
// save's transaction with the document as it is stored. The document's save
// holds its header row and reads its status; this says what to tell.
namespace fa::edited_document {

enum class Stored { Open, Posted, Cancelled };

// A status code as orders and requisitions store it: '0' and '1' open, '2'
// cancelled, any other posted.
Stored fromStatus(const QString& status);

// Why the edit of `document` ("Purchase order 000001") may not be saved over
// it, or "" while it stands as its window loaded it: still open, its lines
// stored under the keys the window loaded (`keysSql` selects them, bound with
// `params`), in any order. Every save of such a document stores its lines
// anew under new keys, so other keys mean it was saved again since.
// `postedWhat` tells more of a posted one than "was posted".
QString refusal(Database& db, const QString& document, Stored stored, const QString& keysSql, const Params& params,
                const QStringList& loadedKeys, const QString& postedWhat = {});

// The texts of `columns` of every row of `rows`, row after row: what a window
// read of its document, to be compared with the same read made again.
QStringList texts(const RowSet& rows, const QStringList& columns);

// The same for a document whose routines read it whole: `loaded` is what the
// window read when it opened the document (its header, its lines' keys, ...),
// `now` the same read made again under the save's hold. Any difference means
// another workstation saved the document since.
QString refusal(const QString& document, Stored stored, const QStringList& loaded, const QStringList& now,
                const QString& postedWhat = {});

// The refusal of an edit of `document` whose stored content is no longer what
// its window loaded: it was saved again since.
QString savedAgain(const QString& document);

}  // namespace fa::edited_document
