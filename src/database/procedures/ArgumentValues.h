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

// A date argument ("mm/dd/yyyy" or stored text) as stored text; an empty or
// unreadable one is stored as NULL.
inline QVariant storedDate(const Args& a, int i) {
    const QDate d = datetext::parseDate(a.text(i).trimmed());
    return d.isValid() ? QVariant(datetext::toStored(d)) : QVariant(QMetaType(QMetaType::QString));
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
