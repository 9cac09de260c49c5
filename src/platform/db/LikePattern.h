#pragma once
#include <QString>

namespace fa {

// Searches match typed text with LIKE. A user's '%' or '_' is a character to
// find, never a wildcard: the patterns below escape them (and the escape
// character itself), and every LIKE that takes one is written
//   "... LIKE :pattern" + kLikeEscape
// which both backends read the same way (FA_LIKE_ESCAPE inside a string
// literal made of pieces).
#define FA_LIKE_ESCAPE " ESCAPE '!'"
inline const QString kLikeEscape = QStringLiteral(FA_LIKE_ESCAPE);

// Searches ignore case the same way on both backends: both sides of the
// comparison are folded by the full Unicode upper-case mapping, in which
// "Straße", "STRASSE" and "straße" are alike ("STRASSE"), and so are the
// ligature "ﬁ" and "FI". The column side in SQL, "FOLDED(column) LIKE
// :pattern": the database's FOLDED (on SQLite the program's own function,
// on PostgreSQL UPPER under ICU's root locale); the typed side in the
// program, folded(text), before it is made a pattern. The three map every
// character alike.
QString folded(const QString& text);

// The text with '!', '%' and '_' escaped for LIKE ... ESCAPE '!'.
QString likeLiteral(const QString& text);
// "%text%": the text anywhere.
QString likeContains(const QString& text);
// "text%": the text at the start.
QString likeStartsWith(const QString& text);
// "text%" for the one search whose typed '%' and '_' are wildcards: only the
// escape character '!' is escaped, so it stays a character to find.
QString likeTypedPatternStart(const QString& text);

}  // namespace fa
