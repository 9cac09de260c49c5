/*
 * Decides whether an edit window may save over its document. fromStatus maps the stored status
 * code, and refusal builds the message, which is empty when the document is still open and
 * unchanged. The database overload reads the current line keys only for an open document, then
 * trims and sorts both key lists, so their order and surrounding blanks never count as a change.
 */
#include "services/EditedDocument.h"

namespace fa::edited_document {

namespace {

QStringList sortedKeys(QStringList keys) {
    // For example, {"B ", "A"} and {"A", "B"} both become A, B.
    for (QString& k : keys) k = k.trimmed();
    keys.sort();
    return keys;
}

}  // namespace

Stored fromStatus(const QString& status) {
    const QString s = status.trimmed();
    if (s == QLatin1String("0") || s == QLatin1String("1")) return Stored::Open;
    // Any other code, including an empty one, reads as posted.
    return s == QLatin1String("2") ? Stored::Cancelled : Stored::Posted;
}

QString refusal(Database& db, const QString& document, Stored stored, const QString& keysSql, const Params& params,
                const QStringList& loadedKeys, const QString& postedWhat) {
    QStringList keys;
    // Posted or cancelled documents skip the query, since their message does not depend on the
    // keys.
    if (stored == Stored::Open) {
        const RowSet rows = db.query(keysSql, params);
        for (int r = 0; r < rows.size(); ++r) keys << rows.text(r, 0);
    }
    return refusal(document, stored, sortedKeys(loadedKeys), sortedKeys(keys), postedWhat);
}

QStringList texts(const RowSet& rows, const QStringList& columns) {
    QStringList out;
    for (int r = 0; r < rows.size(); ++r)
        for (const QString& column : columns) out << rows.text(r, column);
    return out;
}

QString refusal(const QString& document, Stored stored, const QStringList& loaded, const QStringList& now,
                const QString& postedWhat) {
    const QString meanwhile = QStringLiteral(" on another workstation after this window loaded it");
    QString what;
    if (stored == Stored::Cancelled)
        what = QStringLiteral("was cancelled") + meanwhile + QLatin1Char('.');
    else if (stored == Stored::Posted)
        what = (postedWhat.isEmpty() ? QStringLiteral("was posted") : postedWhat) + meanwhile + QLatin1Char('.');
    else if (now != loaded)
        return savedAgain(document);
    // For example: "Purchase order 000001 was cancelled on another workstation after this window
    // loaded it. Nothing was saved."
    return what.isEmpty() ? what : document + QLatin1Char(' ') + what + QStringLiteral(" Nothing was saved.");
}

QString savedAgain(const QString& document) {
    return document + QStringLiteral(" was saved again on another workstation after this window loaded it; "
                                     "open it again to change it. Nothing was saved.");
}

}  // namespace fa::edited_document
