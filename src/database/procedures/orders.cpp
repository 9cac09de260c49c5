// Purchase and job order procedures: the header and its lines.
#include "core/Decimal.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {

// An amount argument at its column's scale, in the form the backend stores
// exactly.
QVariant amount(Database& db, const Args& a, int i, int scale) {
    return Decimal::fromDatabase(a.at(i), scale).toVariantForBinding(db.backend());
}

// A date argument ("mm/dd/yyyy" or stored text) as stored text; an empty or
// unreadable one is stored as NULL.
QVariant storedDate(const Args& a, int i) {
    const QDate d = datetext::parseDate(a.text(i).trimmed());
    return d.isValid() ? QVariant(datetext::toStored(d)) : QVariant(QMetaType(QMetaType::QString));
}

// The header values every header call sends, in their order:
// PONum, PODate, SupplierID, TermsID, Terms, TotalCost, Discount, NetCost,
// Remarks, Footer, IsVAT, Warranty, IsAccredited, CurrencyID, ValueInPeso,
// UserID, POType, isManual, ApprovedBy [, ETA].
Params headerParams(Database& db, const Args& a) {
    return {{QStringLiteral(":num"), a.text(0)},
            {QStringLiteral(":date"), storedDate(a, 1)},
            {QStringLiteral(":supplier"), a.text(2)},
            {QStringLiteral(":termsid"), a.text(3)},
            {QStringLiteral(":terms"), a.text(4)},
            {QStringLiteral(":total"), amount(db, a, 5, 2)},
            {QStringLiteral(":discount"), amount(db, a, 6, 2)},
            {QStringLiteral(":net"), amount(db, a, 7, 2)},
            {QStringLiteral(":remarks"), a.text(8)},
            {QStringLiteral(":footer"), a.text(9)},
            {QStringLiteral(":vat"), a.text(10)},
            {QStringLiteral(":warranty"), a.text(11)},
            {QStringLiteral(":accredited"), a.text(12)},
            {QStringLiteral(":currency"), a.text(13)},
            {QStringLiteral(":peso"), amount(db, a, 14, 4)},
            {QStringLiteral(":user"), a.text(15)},
            {QStringLiteral(":type"), a.text(16)},
            {QStringLiteral(":manual"), a.integer(17) != 0 ? 1 : 0},
            {QStringLiteral(":approved"), a.text(18)}};
}

constexpr int kHeaderArguments = 19;

void requireArguments(const Args& a, const char* procedure, int least, int most) {
    if (a.size() < least || a.size() > most)
        throw DbError(QStringLiteral("Procedure %1 expects %2 arguments, %3 given.")
                          .arg(QString::fromLatin1(procedure))
                          .arg(least == most ? QString::number(least) : QStringLiteral("%1 or %2").arg(least).arg(most))
                          .arg(a.size()));
}

}  // namespace

// spFA_SavePOHeader(19 header values [, ETA]): a new order, open, stamped
// with the server's time. A number already stored is refused by its key.
RowSet spFA_SavePOHeader(Database& db, const Args& a) {
    requireArguments(a, "spFA_SavePOHeader", kHeaderArguments, kHeaderArguments + 1);
    Params p = headerParams(db, a);
    p.append({QStringLiteral(":eta"), a.size() > kHeaderArguments ? QVariant(a.text(19)) : QVariant(QString())});
    p.append({QStringLiteral(":at"), db.serverNow()});
    db.exec(QStringLiteral(
                "INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, TermsID, Terms, TotalCost, Discount, NetCost, "
                "Remarks, Footer, IsVAT, Warranty, IsAccredited, CurrencyID, ValueInPeso, UserID, POType, isManual, "
                "ApprovedBy, ETA, POStatus, TransDate) "
                "VALUES (:num, :date, :supplier, :termsid, :terms, :total, :discount, :net, :remarks, :footer, :vat, "
                ":warranty, :accredited, :currency, :peso, :user, :type, :manual, :approved, :eta, '1', :at)"),
            p);
    return {};
}
REGISTER_PROCEDURE(spFA_SavePOHeader);

// spFA_EditPOHeader(19 header values [, ETA]): rewrites every value sent of
// an existing order; with 19 values its ETA stays. Status and storing time
// stay. An order that does not exist is an error, never a silent no-op.
RowSet spFA_EditPOHeader(Database& db, const Args& a) {
    requireArguments(a, "spFA_EditPOHeader", kHeaderArguments, kHeaderArguments + 1);
    Params p = headerParams(db, a);
    QString eta;
    if (a.size() > kHeaderArguments) {
        eta = QStringLiteral(", ETA = :eta");
        p.append({QStringLiteral(":eta"), a.text(19)});
    }
    const qint64 changed = db.exec(
        QStringLiteral("UPDATE tbFAPOHeader SET PODate = :date, SupplierID = :supplier, TermsID = :termsid, "
                       "Terms = :terms, TotalCost = :total, Discount = :discount, NetCost = :net, Remarks = :remarks, "
                       "Footer = :footer, IsVAT = :vat, Warranty = :warranty, IsAccredited = :accredited, "
                       "CurrencyID = :currency, ValueInPeso = :peso, UserID = :user, POType = :type, "
                       "isManual = :manual, ApprovedBy = :approved%1 WHERE PONum = :num")
            .arg(eta),
        p);
    if (changed == 0) throw DbError(QStringLiteral("Purchase order %1 does not exist.").arg(a.text(0)));
    return {};
}
REGISTER_PROCEDURE(spFA_EditPOHeader);

// spFA_SavePODetail: one order line (17 values) or free item (15 values):
// PONum, POSequence, RIVNum, RIVSequence, RequisitionerID, DepartmentID,
// ItemID, UomID, Quantity, UnitCost, IsFree, Specification, RRtype, Discount,
// POType [, PropNum, LaborCost]. A free item is stored free, without
// discount or labour; every line starts not received (IsWithCA 0).
RowSet spFA_SavePODetail(Database& db, const Args& a) {
    requireArguments(a, "spFA_SavePODetail", 15, 17);
    if (a.size() == 16) throw DbError(QStringLiteral("Procedure spFA_SavePODetail expects 15 or 17 arguments, 16 given."));
    const bool free = a.size() == 15;
    const QVariant zero2 = Decimal().toVariantForBinding(db.backend());
    db.exec(QStringLiteral(
                "INSERT INTO tbFAPODetail (PONum, POSequence, RIVNum, RIVSequence, RequisitionerID, DepartmentID, "
                "ItemID, UomID, Quantity, UnitCost, IsFree, Specification, RRtype, Discount, POType, PropNum, "
                "LaborCost, IsWithCA) "
                "VALUES (:num, :seq, :riv, :rivseq, :req, :dept, :item, :uom, :qty, :cost, :free, :spec, :rrtype, "
                ":discount, :type, :prop, :labor, 0)"),
            {{QStringLiteral(":num"), a.text(0)},
             {QStringLiteral(":seq"), a.text(1)},
             {QStringLiteral(":riv"), a.text(2)},
             {QStringLiteral(":rivseq"), a.text(3)},
             {QStringLiteral(":req"), a.text(4)},
             {QStringLiteral(":dept"), a.text(5)},
             {QStringLiteral(":item"), a.text(6)},
             {QStringLiteral(":uom"), a.text(7)},
             {QStringLiteral(":qty"), amount(db, a, 8, 2)},
             {QStringLiteral(":cost"), amount(db, a, 9, 4)},
             {QStringLiteral(":free"), free ? 1 : (a.integer(10) != 0 ? 1 : 0)},
             {QStringLiteral(":spec"), a.text(11)},
             {QStringLiteral(":rrtype"), a.text(12)},
             {QStringLiteral(":discount"), free ? zero2 : amount(db, a, 13, 2)},
             {QStringLiteral(":type"), a.text(14)},
             {QStringLiteral(":prop"), free ? QVariant(QString()) : QVariant(a.text(15))},
             {QStringLiteral(":labor"), free ? zero2 : amount(db, a, 16, 2)}});
    return {};
}
REGISTER_PROCEDURE(spFA_SavePODetail);

}  // namespace fa
