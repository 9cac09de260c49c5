/*
 * Turns a pick list's source and the text typed into it into rows. searchStyleFromText maps the
 * old search-type words to a SearchStyle; pickStatement appends to the source's SELECT a WHERE
 * joining the source's fixed condition and the style's filter, then an ORDER BY; runPickSource
 * runs that statement, or the source's procedure with the text as its last argument. The text
 * reaches the SQL only as the bound values :pick_text and :pick_pattern.
 */
#include "services/PickStatement.h"

#include "database/procedures/CodeOrNameSearch.h"
#include "platform/db/LikePattern.h"

namespace fa {

namespace {
const QString kText = QStringLiteral(":pick_text");
const QString kPattern = QStringLiteral(":pick_pattern");
}  // namespace

SearchStyle searchStyleFromText(const QString& searchType) {
    const QString lower = searchType.toLower();
    if (lower == QLatin1String("like")) return SearchStyle::Like;
    if (searchType == QLatin1String("=")) return SearchStyle::Equal;
    if (lower == QLatin1String("orlike")) return SearchStyle::OrLike;
    if (searchType == QLatin1String("SP")) return SearchStyle::StoredProcedure;
    if (lower == QLatin1String("itemorder")) return SearchStyle::ItemOrder;
    if (lower == QLatin1String("supplyorder")) return SearchStyle::SupplyOrder;
    if (lower == QLatin1String("emporder")) return SearchStyle::EmpOrder;
    if (lower == QLatin1String("likeorderby")) return SearchStyle::LikeOrderBy;
    if (lower == QLatin1String("orderlikemajorcodemasterfile")) return SearchStyle::MajorCodeOrLike;
    return SearchStyle::KeyOrAll;
}

QString foldedText(const QString& column) {
    return QStringLiteral("FOLDED(CAST(%1 AS TEXT))").arg(column);
}

PickStatement pickStatement(const PickSource& source, SearchStyle style, const QString& text,
                            const QString& secondColumn, const QString& order) {
    PickStatement s{source.select, source.params};
    const QString key = foldedText(source.keyColumn);
    const QString second = foldedText(secondColumn.isEmpty() ? source.keyColumn : secondColumn);
    QString filter;
    switch (style) {
        case SearchStyle::Like:
        case SearchStyle::LikeOrderBy:
            filter = key + QStringLiteral(" LIKE ") + kPattern + kLikeEscape;
            s.params.append({kPattern, containsPattern(text)});
            break;
        case SearchStyle::Equal:
            filter = key + QStringLiteral(" = ") + kText;
            s.params.append({kText, folded(text)});
            break;
        case SearchStyle::OrLike:
        case SearchStyle::ItemOrder:
        case SearchStyle::SupplyOrder:
        case SearchStyle::EmpOrder:
            filter = QStringLiteral("(%1 = %2 OR %3 LIKE %4%5)").arg(key, kText, second, kPattern, kLikeEscape);
            s.params.append({kText, folded(text)});
            s.params.append({kPattern, containsPattern(text)});
            break;
        case SearchStyle::MajorCodeOrLike:
            // The .arg call fills %1 to %5 in order, so the escape clause, given fifth, lands
            // right after the pattern: key LIKE :pick_pattern with its escape, OR second =
            // :pick_text.
            filter = QStringLiteral("(%1 LIKE %2%5 OR %3 = %4)").arg(key, kPattern, second, kText, kLikeEscape);
            s.params.append({kPattern, containsPattern(text)});
            s.params.append({kText, folded(text)});
            break;
        case SearchStyle::KeyOrAll:
            // An empty text leaves no filter, so KeyOrAll lists every row the source's own
            // condition allows.
            if (!text.isEmpty()) {
                filter = key + QStringLiteral(" = ") + kText;
                s.params.append({kText, folded(text)});
            }
            break;
        case SearchStyle::StoredProcedure:
            // No filter: the text only narrows rows when it goes to a procedure, which
            // runPickSource calls instead of this statement.
            break;
    }
    QStringList conditions;
    // The fixed condition is bracketed so that an OR inside it cannot swallow the style's filter
    // joined by AND.
    if (!source.where.isEmpty()) conditions << QLatin1Char('(') + source.where + QLatin1Char(')');
    if (!filter.isEmpty()) conditions << filter;
    if (!conditions.isEmpty()) s.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // An order of blanks counts as none and falls back to the source's natural order.
    const QString orderBy = order.trimmed().isEmpty() ? source.naturalOrder : order;
    if (!orderBy.isEmpty()) s.sql += QStringLiteral(" ORDER BY ") + orderBy;
    return s;
}

RowSet runPickSource(Database& db, const PickSource& source, SearchStyle style, const QString& text,
                     const QString& secondColumn, const QString& order) {
    // A procedure source ignores the style, second column and order; only the text is added after
    // its leading arguments.
    if (source.isProcedure()) {
        QVariantList args = source.arguments;
        args << text;
        return db.call(source.procedure, args);
    }
    const PickStatement s = pickStatement(source, style, text, secondColumn, order);
    return db.query(s.sql, s.params);
}

}  // namespace fa
