/*
 * Supplier rules and database work: validate() checks the required fields in a fixed order, list()
 * and listRows() run one shared search statement over vw_supplier, and insert() and update() bind
 * the same parameter set from valuesOf(). Insert draws the next numeric ID under a table lock
 * inside its own transaction; update writes every column by the trimmed ID and opens no
 * transaction.
 */
#include "masters/Suppliers.h"

#include "masters/NumericCodes.h"
#include "platform/db/Database.h"
#include "platform/db/LikePattern.h"

namespace fa::suppliers {

namespace {

const QString kTable = QStringLiteral("tbFASupplier");
const QString kIdColumn = QStringLiteral("SupplierID");

// Both insert and update bind this. The contact person and the TIN are upper-cased, Status is
// stored as the text "1" or "0", and the type is passed untrimmed.
Params valuesOf(const SupplierRecord& r, const QString& id) {
    return {{QStringLiteral(":id"), id},
            {QStringLiteral(":name"), r.name.trimmed()},
            {QStringLiteral(":a1"), r.address1.trimmed()},
            {QStringLiteral(":a2"), r.address2.trimmed()},
            {QStringLiteral(":a3"), r.address3.trimmed()},
            {QStringLiteral(":tel"), r.telephone.trimmed()},
            {QStringLiteral(":fax"), r.fax.trimmed()},
            {QStringLiteral(":type"), r.type},
            {QStringLiteral(":status"), r.active ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral(":contact"), r.contactPerson.toUpper().trimmed()},
            {QStringLiteral(":tin"), r.tin.toUpper().trimmed()}};
}

const QString kListStatement = QStringLiteral(
    "SELECT SupplierID, SupplierName, COALESCE(Address1, '') AS Address1, "
    "COALESCE(Address2, '') AS Address2, COALESCE(Address3, '') AS Address3, "
    "COALESCE(ContactPerson, '') AS ContactPerson, COALESCE(TelNum, '') AS TelNum, "
    "COALESCE(FaxNo, '') AS FaxNo, COALESCE(SupplierType, '') AS SupplierType, "
    "COALESCE(Status, '1') AS Status, COALESCE(TIN, '') AS TIN "
    "FROM vw_supplier WHERE FOLDED(SupplierName) LIKE :pattern" FA_LIKE_ESCAPE " ORDER BY SupplierName");

Params listParams(const QString& search) {
    // The search is trimmed and folded to match FOLDED(SupplierName) in the statement, then made a
    // contains pattern.
    return {{QStringLiteral(":pattern"), likeContains(folded(search.trimmed()))}};
}

}  // namespace

Check validate(const SupplierRecord& r) {
    // While adding, the ID holds "AUTO", so this check passes; insert never stores it and draws
    // its own ID.
    if (r.id.trimmed().isEmpty()) return {QStringLiteral("Supplier ID is left blank."), Field::Id};
    if (r.name.trimmed().isEmpty()) return {QStringLiteral("Supplier is left blank."), Field::Name};
    if (r.address1.trimmed().isEmpty()) return {QStringLiteral("Address 1 is left blank."), Field::Address1};
    if (r.contactPerson.trimmed().isEmpty())
        return {QStringLiteral("Contact Person is left blank."), Field::ContactPerson};
    if (r.telephone.trimmed().isEmpty())
        return {QStringLiteral("Telephone number is left blank."), Field::Telephone};
    return {};
}

RowSet list(Database& db, const QString& search) { return db.query(kListStatement, listParams(search)); }

QVector<QStringList> listRows(Database& db, const QString& search) {
    return db.queryTexts(kListStatement, listParams(search), 1);
}

QString nextSupplierId(Database& db) { return nextNumericCode(db, kTable, kIdColumn); }

QString insert(Database& db, const SupplierRecord& r) {
    Transaction tx(db);
    // The table is locked before the ID is drawn, so the read of the highest code and the insert
    // happen under one hold; without it, two workstations could read the same highest code.
    db.lockForUpdate(kTable);
    const QString id = nextSupplierId(db);
    db.exec(QStringLiteral("INSERT INTO tbFASupplier (SupplierID, SupplierName, Address1, Address2, Address3, "
                           "TelNum, FaxNo, SupplierType, Status, ContactPerson, TIN) VALUES (:id, :name, :a1, :a2, "
                           ":a3, :tel, :fax, :type, :status, :contact, :tin)"),
            valuesOf(r, id));
    // An exception before this point skips the commit.
    tx.commit();
    return id;
}

// The record's ID is trimmed before matching, as validate checks it.
void update(Database& db, const SupplierRecord& r) {
    db.exec(QStringLiteral("UPDATE tbFASupplier SET SupplierName = :name, Address1 = :a1, Address2 = :a2, "
                           "Address3 = :a3, TelNum = :tel, FaxNo = :fax, SupplierType = :type, Status = :status, "
                           "ContactPerson = :contact, TIN = :tin WHERE SupplierID = :id"),
            valuesOf(r, r.id.trimmed()));
}

}  // namespace fa::suppliers
