#pragma once
#include <QString>
#include <QVariantList>

#include "platform/db/Database.h"

namespace fa {

// How the text typed into a pick list narrows the rows. Every style matches
// ignoring case; the typed text is always a bound value.
enum class SearchStyle {
    Like,             // the key column contains the text
    Equal,            // the key column is the text
    OrLike,           // the key column is the text, or the second column contains it
    StoredProcedure,  // a registered procedure gets the text as its last argument
    ItemOrder,        // as OrLike; the item lists
    SupplyOrder,      // as OrLike; the supplier lists
    EmpOrder,         // as OrLike; the employee lists
    LikeOrderBy,      // as Like; the account-code list
    MajorCodeOrLike,  // the key column contains the text, or the second column is the text
    KeyOrAll,         // every row for an empty text, else the row whose key is the text
};

// The style named by its old search-type text ("like", "orlike", "SP", ...);
// "SP" and "=" only as written, the others in any case; anything else,
// the empty text included, is KeyOrAll.
SearchStyle searchStyleFromText(const QString& searchType);

// Where a pick list's rows come from: a SELECT over our schema (its column
// aliases are the list's headers) with an optional fixed condition, or a
// registered procedure with its leading arguments.
struct PickSource {
    QString select;          // "SELECT ... FROM ..." without WHERE
    QString where;           // a condition every row meets; its values in `params`
    Params params;
    QString keyColumn;       // the column the style compares the text with
    QString naturalOrder;    // ORDER BY list used when the list gives none
    QString procedure;       // for StoredProcedure
    QVariantList arguments;  // the procedure's leading arguments

    bool isProcedure() const { return !procedure.isEmpty(); }
};

struct PickStatement {
    QString sql;
    Params params;
};

// The statement of a SELECT source for the typed text. `secondColumn` is the
// column the "or" styles also match; `order` an ORDER BY list (without the
// keywords) that wins over the source's natural order.
PickStatement pickStatement(const PickSource& source, SearchStyle style, const QString& text,
                            const QString& secondColumn, const QString& order);

// Runs a source for the typed text: the statement above, or the procedure
// through Database::call with the text appended to its arguments.
RowSet runPickSource(Database& db, const PickSource& source, SearchStyle style, const QString& text,
                     const QString& secondColumn, const QString& order);

// A column compared as folded text (LikePattern.h), whatever the column's
// type.
QString foldedText(const QString& column);

}  // namespace fa
