#pragma once
// Conversions of procedure arguments that the document procedures (orders,
// receiving) share: amounts at a column's scale, dates in stored form and
// the check of how many arguments a call sent.
#include <QDate>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include "core/Decimal.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/Procedures.h"

namespace fa::procedure_args {

// An amount argument at its column's scale, in the form the backend stores
// exactly.
inline QVariant amount(Database& db, const Args& a, int i, int scale) {
    return Decimal::fromDatabase(a.at(i), scale).toVariantForBinding(db.backend());
}

// A date argument ("mm/dd/yyyy" or stored text) as stored text; an empty one
// is stored as NULL. A text that names no day is refused: stored as NULL it
// would erase the date it was meant to be.
inline QVariant storedDate(const Args& a, int i) {
    const QString text = a.text(i).trimmed();
    if (text.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    const QDate d = datetext::parseDate(text);
    if (!d.isValid()) throw DbError(QStringLiteral("'%1' is not a valid date.").arg(text));
    return datetext::toStored(d);
}

// Throws unless the call sent between `least` and `most` arguments.
inline void requireArguments(const Args& a, const char* procedure, int least, int most) {
    if (a.size() < least || a.size() > most)
        throw DbError(QStringLiteral("Procedure %1 expects %2 arguments, %3 given.")
                          .arg(QString::fromLatin1(procedure))
                          .arg(least == most ? QString::number(least) : QStringLiteral("%1 or %2").arg(least).arg(most))
                          .arg(a.size()));
}

// Throws unless the call sent exactly `count` arguments.
inline void requireCount(const Args& a, const char* procedure, int count) {
    requireArguments(a, procedure, count, count);
}

}  // namespace fa::procedure_args
