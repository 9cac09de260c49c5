/*
 * Finds rows by code or name. An empty text selects every row that meets the fixed condition.
 * Otherwise an exact code match is tried first, and only when it finds no row is the contains
 * search run over the folded name and code, both under the same ORDER BY.
 */
#include "database/procedures/CodeOrNameSearch.h"

namespace fa {

QString containsPattern(const QString& text) { return likeContains(folded(text)); }

RowSet searchByCodeOrName(Database& db, const QString& select, const QString& where, const QString& codeColumn,
                          const QString& nameColumn, const QString& orderBy, const QString& rawText,
                          const Params& extra) {
    const QString text = rawText.trimmed();
    // The caller's condition is parenthesized so an OR in it cannot absorb the following test: "a
    // = 1 OR b = 2" becomes "(a = 1 OR b = 2) AND ".
    const QString fixed = where.isEmpty() ? QString() : QStringLiteral("(") + where + QStringLiteral(") AND ");
    const QString order = QStringLiteral(" ORDER BY ") + orderBy;
    if (text.isEmpty()) {
        const QString all = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
        return db.query(select + all + order, extra);
    }
    Params exact = extra;
    exact.append({QStringLiteral(":code"), text});
    const RowSet byCode =
        db.query(select + QStringLiteral(" WHERE ") + fixed + codeColumn + QStringLiteral(" = :code") + order, exact);
    // An exact code hit is returned alone, without the contains search.
    if (!byCode.isEmpty()) return byCode;
    Params partial = extra;
    // The same pattern is bound under two names, one for the name test and one for the code test.
    partial.append({QStringLiteral(":pattern"), containsPattern(text)});
    partial.append({QStringLiteral(":pattern2"), containsPattern(text)});
    return db.query(select + QStringLiteral(" WHERE ") + fixed + QStringLiteral("(FOLDED(") + nameColumn +
                        QStringLiteral(") LIKE :pattern") + kLikeEscape + QStringLiteral(" OR FOLDED(") + codeColumn +
                        QStringLiteral(") LIKE :pattern2") + kLikeEscape + QStringLiteral(")") + order,
                    partial);
}

}  // namespace fa
