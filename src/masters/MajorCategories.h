#pragma once
#include <QString>

namespace fa {

class Database;

// The major categories (tbFAMajorCategory) as the major categories window
// keeps them. Codes are whole numbers written with at least five digits.
namespace major_categories {

// A whole number as a major code: 11 gives "00011", 100000 stays whole.
QString formatCode(qint64 value);

// The code Add offers: a plain read, reserving nothing; the save draws again.
QString proposeNextCode(Database& db);

// The next code, only inside the caller's open transaction; the table stays
// held against other writers until it ends.
QString nextCode(Database& db);

// The link key of a category: the account code and the code, each as a
// number of at least five digits, one after the other ("01", "12" give
// "0000100012"); a text that is no number goes as it is.
QString foreignKey(const QString& account, const QString& code);

// A new category under the next code, with its audit line, in one
// transaction; the name and the account are stored trimmed. Answers the
// code saved.
QString add(Database& db, const QString& name, bool active, const QString& account);

// Rewrites the category whose code has the value of `code` (the stored "12"
// is found by "00012"): its name as given, the code with five digits, the
// account, the flag and the link key computed from account and code; with
// its audit line, in one transaction. Answers the code saved. Throws when no
// category has the code.
QString update(Database& db, const QString& code, const QString& name, bool active, const QString& account);

}  // namespace major_categories
}  // namespace fa
