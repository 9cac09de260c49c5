// Purchase requisitions: header and line saves and the line list.
#include <QLocale>

#include "core/Decimal.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {

// A date argument (stored text, "mm/dd/yyyy" or "yyyy-MM-dd") as stored
// text; NULL for an empty one. A text that is no date is refused.
QVariant storedDate(const Args& a, int i, const char* what) {
    const QString text = a.text(i).trimmed();
    if (text.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    const QDate date = datetext::parseDate(text);
    if (!date.isValid()) throw DbError(QStringLiteral("'%1' is not a valid %2.").arg(text, QLatin1String(what)));
    return datetext::toStored(date);
}

// An amount or quantity argument: plain decimal text ("1234.5"), rounded at
// the column's two decimals; an empty one is 0.
QVariant storedAmount(Database& db, const Args& a, int i, const char* what) {
    const QString text = a.text(i).trimmed();
    if (text.isEmpty()) return Decimal().round(2).toVariantForBinding(db.backend());
    const std::optional<Decimal> value = Decimal::parse(text, QLocale::c());
    if (!value) throw DbError(QStringLiteral("'%1' is not a valid %2.").arg(text, QLatin1String(what)));
    return value->round(2).toVariantForBinding(db.backend());
}

// The eleven header arguments bound by name, the number trimmed.
Params headerParams(Database& db, const Args& a) {
    return {{QStringLiteral(":num"), a.text(0).trimmed()},
            {QStringLiteral(":rivDate"), storedDate(a, 1, "P.R.S. date")},
            {QStringLiteral(":requiredDate"), storedDate(a, 2, "required date")},
            {QStringLiteral(":total"), storedAmount(db, a, 3, "total cost")},
            {QStringLiteral(":requisitioner"), a.text(4)},
            {QStringLiteral(":department"), a.text(5)},
            {QStringLiteral(":purpose"), a.text(6)},
            {QStringLiteral(":user"), a.text(7)},
            {QStringLiteral(":rush"), a.text(8) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral(":remarks"), a.text(9)},
            {QStringLiteral(":section"), a.text(10)}};
}

}  // namespace

// spFA_SaveRIVHeader(number, date, required date, total, requisitioner,
// department, purpose, user, rush, posting remarks, section): a new
// requisition, open ('0'), stamped with the server's date and time.
RowSet spFA_SaveRIVHeader(Database& db, const Args& a) {
    if (a.text(0).trimmed().isEmpty()) throw DbError(QStringLiteral("A purchase requisition needs a number."));
    Params p = headerParams(db, a);
    p.append({QStringLiteral(":now"), db.serverNow()});
    db.exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, RIVDate, RequiredDate, TotalCost, RequisitionerID, "
                           "DepartmentID, Purpose, UserID, IsRush, PostingRemarks, SectionID, RIVStatus, TransDate) "
                           "VALUES (:num, :rivDate, :requiredDate, :total, :requisitioner, :department, :purpose, "
                           ":user, :rush, :remarks, :section, '0', :now)"),
            p);
    return {};
}
REGISTER_PROCEDURE(spFA_SaveRIVHeader);

// spFA_EditRIVHeader(the same eleven arguments): rewrites the header of an
// existing requisition; its status and TransDate stay. A number that is not
// stored is refused.
RowSet spFA_EditRIVHeader(Database& db, const Args& a) {
    const qint64 changed = db.exec(
        QStringLiteral("UPDATE tbFARIVHeader SET RIVDate = :rivDate, RequiredDate = :requiredDate, TotalCost = :total, "
                       "RequisitionerID = :requisitioner, DepartmentID = :department, Purpose = :purpose, "
                       "UserID = :user, IsRush = :rush, PostingRemarks = :remarks, SectionID = :section "
                       "WHERE RIVNum = :num"),
        headerParams(db, a));
    if (changed == 0)
        throw DbError(QStringLiteral("The purchase requisition %1 does not exist.").arg(a.text(0).trimmed()));
    return {};
}
REGISTER_PROCEDURE(spFA_EditRIVHeader);

// spFA_SaveRIVDetail(number, line key, item, specification, unit id,
// quantity, unit cost, -, -, item code): one line, not yet on an order
// ('0'), of the kind typed in a requisition ('1').
RowSet spFA_SaveRIVDetail(Database& db, const Args& a) {
    db.exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum, item, Specification, UomID, Qty, UnitCost, "
                           "ItemID, IsWithPO, mode) "
                           "VALUES (:key, :num, :item, :spec, :uom, :qty, :cost, :itemId, '0', '1')"),
            {{QStringLiteral(":key"), a.text(1)},
             {QStringLiteral(":num"), a.text(0).trimmed()},
             {QStringLiteral(":item"), a.text(2)},
             {QStringLiteral(":spec"), a.text(3)},
             {QStringLiteral(":uom"), a.text(4)},
             {QStringLiteral(":qty"), storedAmount(db, a, 5, "quantity")},
             {QStringLiteral(":cost"), storedAmount(db, a, 6, "unit cost")},
             {QStringLiteral(":itemId"), a.text(9)}});
    return {};
}
REGISTER_PROCEDURE(spFA_SaveRIVDetail);

// spFA_LoadRIVDetail(number): the lines of one requisition in the order they
// were stored, which is the order of the counter part of their keys (after
// the four-digit year) as a number: 202410 comes after 20249.
RowSet spFA_LoadRIVDetail(Database& db, const Args& a) {
    return db.query(
        QStringLiteral("SELECT d.item, d.Specification, d.Qty, d.UnitCost, d.RIVSequence, d.mode, d.UomID, "
                       "COALESCE(u.UnitOfMeasure, iu.UnitofMeasure) AS Uom, d.ItemID "
                       "FROM tbFARIVDetail d "
                       "LEFT JOIN tbFAUnitOfMeasure u ON u.UnitOfMeasureID = d.UomID "
                       "LEFT JOIN INVENTORY.tbInvUnitOfMeasure iu ON iu.UnitofMeasureID = d.UomID "
                       "WHERE d.RIVNum = :num "
                       "ORDER BY CAST(SUBSTR(d.RIVSequence, 5) AS BIGINT), d.RIVSequence"),
        {{QStringLiteral(":num"), a.text(0).trimmed()}});
}
REGISTER_PROCEDURE(spFA_LoadRIVDetail);

}  // namespace fa
