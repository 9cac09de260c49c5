#pragma once
#include <QString>

#include "platform/db/Database.h"
#include "platform/db/LikePattern.h"

namespace fa {

// The matching rule of the search procedures: an empty text lists every
// record; a text that is exactly a record's code finds that record alone, so a
// typed code never drowns among names that happen to contain it; any other
// text finds the records whose name or code contains it, ignoring case.
//
// `select` is a statement up to (without) its WHERE; `where` an optional
// condition every row must meet, with its values in `extra`; `orderBy` the
// ORDER BY list (names may be NULL: wrap them in COALESCE so blanks sort first
// on both backends).
RowSet searchByCodeOrName(Database& db, const QString& select, const QString& where, const QString& codeColumn,
                          const QString& nameColumn, const QString& orderBy, const QString& text,
                          const Params& extra = {});

// "%TEXT%": a pattern for "FOLDED(column) LIKE ... kLikeEscape" that finds
// the text, folded, anywhere, its '%' and '_' as themselves.
QString containsPattern(const QString& text);

}  // namespace fa
