#pragma once
#include <QString>
#include <QVariant>

#include "platform/db/RowSet.h"

namespace fa {

class Database;

// The positional arguments of a stored-procedure call. A missing argument
// reads as an empty text or zero, as an omitted optional argument would.
class Args {
public:
    Args() = default;
    explicit Args(QVariantList values) : m_values(std::move(values)) {}
    int size() const { return int(m_values.size()); }
    QVariant at(int i) const { return i >= 0 && i < m_values.size() ? m_values[i] : QVariant(); }
    QString text(int i) const;                 // null gives ""
    qint64 integer(int i, qint64 fallback = 0) const;
    double number(int i, double fallback = 0) const;
    const QVariantList& values() const { return m_values; }

private:
    QVariantList m_values;
};

using Procedure = RowSet (*)(Database&, const Args&);

// The stored procedures of the FIXEDASSET database, as C++ functions called by
// name (case-insensitively, as the server resolved them).
class ProcedureRegistry {
public:
    // Registers a procedure at load time. A name already registered (in any
    // case) is refused: the first keeps it, add answers false and the name
    // goes to duplicates(), which stops the program at start (checkUnique).
    static bool add(const char* name, Procedure fn);
    static Procedure find(const QString& name);
    static QStringList names();
    // The names registered more than once, as the second registration spelt them.
    static QStringList duplicates();
    // Throws DbError naming every procedure registered more than once.
    static void checkUnique();
};

}  // namespace fa

#define REGISTER_PROCEDURE(fn) \
    [[maybe_unused]] static const bool fn##_registered = ::fa::ProcedureRegistry::add(#fn, &fn)
