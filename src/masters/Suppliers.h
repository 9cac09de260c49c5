#pragma once
#include <QStringList>
#include <QVector>
#include <QString>

#include "platform/db/RowSet.h"

namespace fa {
class Database;

// A supplier (tbFASupplier) as the suppliers window holds it.
struct SupplierRecord {
    QString id;             // "AUTO" while adding
    QString name;
    QString address1;
    QString address2;
    QString address3;
    QString contactPerson;
    QString telephone;
    QString fax;
    QString tin;
    QString type;           // "R", "O", "M" or empty
    bool active = true;
};

// The rules and database work of the suppliers window.
namespace suppliers {

// The entry fields a check may point at.
enum class Field { None, Id, Name, Address1, ContactPerson, Telephone };

struct Check {
    QString message;        // empty: the record passes
    Field field = Field::None;
};

// The checks of a save, in order; the first failing one wins.
Check validate(const SupplierRecord& record);

// The suppliers whose name contains `search` (trimmed), by name, from
// vw_supplier: SupplierID, SupplierName, Address1..3, ContactPerson, TelNum,
// FaxNo, SupplierType, Status ("1" for NULL) and TIN.
RowSet list(Database& db, const QString& search);
// The same suppliers as the list shows them: each row an empty marker, then
// the eleven columns above as texts (a NULL as an empty text).
QVector<QStringList> listRows(Database& db, const QString& search);

// The ID a new supplier would get now (a plain read).
QString nextSupplierId(Database& db);

// Inserts a new supplier in one transaction, drawing its ID there; answers
// the ID. Every value is stored as typed and trimmed; the contact person and
// the TIN in upper case.
QString insert(Database& db, const SupplierRecord& record);

// Writes every column of the supplier with the record's ID.
void update(Database& db, const SupplierRecord& record);

}  // namespace suppliers
}  // namespace fa
