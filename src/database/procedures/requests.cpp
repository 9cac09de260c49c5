// Purchase requisitions (header and line saves, the line lists), department
// requests and stock transfer requests.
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
                           "VALUES (:key, :num, :item, :itemDetails, :uom, :qty, :cost, :itemId, '0', '1')"),
            {{QStringLiteral(":key"), a.text(1)},
             {QStringLiteral(":num"), a.text(0).trimmed()},
             {QStringLiteral(":item"), a.text(2)},
             {QStringLiteral(":itemDetails"), a.text(3)},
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

namespace {

// A request procedure that a poll calls takes one more argument after its
// own: 1 limits the answer to its first row (the poll asks only whether a row
// exists).
RowSet listOrFirstRow(Database& db, const Args& a, int firstRowOnlyArg, const QString& select,
                      const QString& orderBy, const Params& params = {}) {
    if (a.integer(firstRowOnlyArg) == 1) return db.query(select + QStringLiteral(" LIMIT 1"), params);
    return db.query(select + QStringLiteral(" ORDER BY ") + orderBy, params);
}

// A "mm/dd/yyyy" (or stored) date argument, required.
QDate requiredDay(const Args& a, int i, const char* procedure) {
    const QDate day = datetext::parseDate(a.text(i).trimmed());
    if (!day.isValid())
        throw DbError(QStringLiteral("%1: '%2' is not a date.").arg(QLatin1String(procedure), a.text(i)));
    return day;
}

// A whole-number document key (SRNum): refused unless it is one.
qint64 wholeNumber(const Args& a, int i, const char* what) {
    bool ok = false;
    const qint64 n = a.text(i).trimmed().toLongLong(&ok);
    if (!ok || n <= 0) throw DbError(QStringLiteral("'%1' is not a valid %2.").arg(a.text(i), QLatin1String(what)));
    return n;
}

QString rushFlag(const Args& a, int i) {
    return a.text(i).trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

// spFA_LoadRIVList(mode, date 1, date 2, request number, department,
// requisitioner[, first row only]): the lines of posted requisitions ('3')
// that are not on a purchase order yet, each with its request's number, date,
// department and requisitioner. Modes "0" and "6" every such line; "1" and
// "2" those of requests dated on date 1 or date 2 ("mm/dd/yyyy"); "3" of
// one request; "4" of one department; "5" of one requisitioner. Ordered by
// request date, number and the order the lines were stored in.
RowSet spFA_LoadRIVList(Database& db, const Args& a) {
    const QString mode = a.text(0).trimmed();
    QString filter;
    Params params;
    if (mode == QLatin1String("1") || mode == QLatin1String("2")) {
        const QDate day = requiredDay(a, mode == QLatin1String("1") ? 1 : 2, "spFA_LoadRIVList");
        filter = QStringLiteral(" AND h.RIVDate >= :day AND h.RIVDate < :next");
        params = {{QStringLiteral(":day"), datetext::toStored(day)},
                  {QStringLiteral(":next"), datetext::nextDayStored(day)}};
    } else if (mode == QLatin1String("3")) {
        filter = QStringLiteral(" AND h.RIVNum = :value");
        params = {{QStringLiteral(":value"), a.text(3).trimmed()}};
    } else if (mode == QLatin1String("4")) {
        filter = QStringLiteral(" AND h.DepartmentID = :value");
        params = {{QStringLiteral(":value"), a.text(4).trimmed()}};
    } else if (mode == QLatin1String("5")) {
        filter = QStringLiteral(" AND h.RequisitionerID = :value");
        params = {{QStringLiteral(":value"), a.text(5).trimmed()}};
    } else if (mode != QLatin1String("0") && mode != QLatin1String("6")) {
        throw DbError(QStringLiteral("spFA_LoadRIVList: there is no list of mode '%1'.").arg(mode));
    }
    return listOrFirstRow(
        db, a, 6,
        QStringLiteral("SELECT h.RIVNum, d.RIVSequence, h.RIVDate, d.item, d.Qty, d.UnitCost, d.UomID, "
                       "COALESCE(u.UnitOfMeasure, iu.UnitofMeasure) AS UnitofMeasure, h.DepartmentID, "
                       "dp.Description AS department, h.RequisitionerID, e.EmpName AS requisitioner, "
                       "d.Specification, d.ItemID "
                       "FROM tbFARIVDetail d JOIN tbFARIVHeader h ON h.RIVNum = d.RIVNum "
                       "LEFT JOIN tbFAUnitOfMeasure u ON u.UnitOfMeasureID = d.UomID "
                       "LEFT JOIN INVENTORY.tbInvUnitOfMeasure iu ON iu.UnitofMeasureID = d.UomID "
                       "LEFT JOIN vw_department dp ON dp.Code = h.DepartmentID "
                       "LEFT JOIN vw_emp e ON e.EmpNum = h.RequisitionerID "
                       "WHERE h.RIVStatus = '3' AND d.IsWithPO = '0'") +
            filter,
        QStringLiteral("h.RIVDate, h.RIVNum, CAST(SUBSTR(d.RIVSequence, 5) AS BIGINT), d.RIVSequence"), params);
}
REGISTER_PROCEDURE(spFA_LoadRIVList);

// ---- Department requests ---------------------------------------------------

// spFA_LoadRequestList([first row only]): the pending department requests
// ('0'), oldest first; totalCost is the sum of the lines' quantity x unit
// cost, each rounded to cents.
RowSet spFA_LoadRequestList(Database& db, const Args& a) {
    return listOrFirstRow(
        db, a, 0,
        QStringLiteral("SELECT h.ControlNum, h.RIVDate, h.RequiredDate, COALESCE(t.totalCost, 0) AS totalCost, "
                       "h.RequisitionerID, h.DepartmentID, h.Purpose, "
                       "CASE WHEN h.IsRush = '1' THEN 1 ELSE 0 END AS IsRush "
                       "FROM tbFARequestHeader h "
                       "LEFT JOIN (SELECT x.ControlNum, ") +
            roundedSum(QStringLiteral("x.Amount"), 2) +
            QStringLiteral(" AS totalCost FROM (SELECT ControlNum, ROUND(Qty * UnitCost, 2) AS Amount "
                           "FROM tbFARequestDetail) x GROUP BY x.ControlNum) t ON t.ControlNum = h.ControlNum "
                           "WHERE h.RequestStatus = '0'"),
        QStringLiteral("h.RIVDate, h.ControlNum"));
}
REGISTER_PROCEDURE(spFA_LoadRequestList);

// spFA_LoadTempRIVDetail(control number): the lines of one department
// request, in their order, with the unit's name.
RowSet spFA_LoadTempRIVDetail(Database& db, const Args& a) {
    return db.query(QStringLiteral("SELECT d.item, d.Specification, d.Qty, d.UnitCost, d.mode, d.UomID, "
                                   "COALESCE(u.UnitOfMeasure, iu.UnitofMeasure) AS UnitofMeasure "
                                   "FROM tbFARequestDetail d "
                                   "LEFT JOIN tbFAUnitOfMeasure u ON u.UnitOfMeasureID = d.UomID "
                                   "LEFT JOIN INVENTORY.tbInvUnitOfMeasure iu ON iu.UnitofMeasureID = d.UomID "
                                   "WHERE d.ControlNum = :num ORDER BY d.LineNum"),
                    {{QStringLiteral(":num"), a.text(0).trimmed()}});
}
REGISTER_PROCEDURE(spFA_LoadTempRIVDetail);

// spFA_UpdatePRSRequest(control number): closes a pending department request
// once a requisition has been made from it. Only a pending request closes: a
// request closed already (by another workstation's requisition) or unknown
// is an error, so the requisition save that called this rolls back.
RowSet spFA_UpdatePRSRequest(Database& db, const Args& a) {
    const QString num = a.text(0).trimmed();
    const qint64 closed = db.exec(
        QStringLiteral("UPDATE tbFARequestHeader SET RequestStatus = '1' WHERE ControlNum = :num AND RequestStatus = '0'"),
        {{QStringLiteral(":num"), num}});
    if (closed == 0)
        throw DbError(QStringLiteral("The department request %1 is no longer pending: a requisition was already "
                                     "made from it.")
                          .arg(num));
    return {};
}
REGISTER_PROCEDURE(spFA_UpdatePRSRequest);

// ---- Stock transfer requests ----------------------------------------------

// spFA_SaveSRHeader(number, date, required date, requisitioner, department,
// user, rush): stores a new request, open ('0'), or rewrites the header of
// an open one; its status stays. A request posted or cancelled is refused.
RowSet spFA_SaveSRHeader(Database& db, const Args& a) {
    const qint64 num = wholeNumber(a, 0, "stock transfer request number");
    Params p{{QStringLiteral(":num"), num},
             {QStringLiteral(":srDate"), storedDate(a, 1, "request date")},
             {QStringLiteral(":requiredDate"), storedDate(a, 2, "required date")},
             {QStringLiteral(":requisitioner"), a.text(3).trimmed()},
             {QStringLiteral(":department"), a.text(4).trimmed()},
             {QStringLiteral(":user"), a.text(5)},
             {QStringLiteral(":rush"), rushFlag(a, 6)}};
    const qint64 changed =
        db.exec(QStringLiteral("UPDATE tbFASRHeader SET SRDate = :srDate, RequiredDate = :requiredDate, "
                               "RequisitionerID = :requisitioner, DepartmentID = :department, UserID = :user, "
                               "IsRush = :rush WHERE SRNum = :num AND SRStatus IN ('0', '1')"),
                p);
    if (changed > 0) return {};
    if (!db.query(QStringLiteral("SELECT 1 FROM tbFASRHeader WHERE SRNum = :num"), {{QStringLiteral(":num"), num}})
             .isEmpty())
        throw DbError(QStringLiteral("The stock transfer request %1 is no longer open.").arg(num));
    p.append({QStringLiteral(":now"), db.serverNow()});
    db.exec(QStringLiteral("INSERT INTO tbFASRHeader (SRNum, SRDate, RequiredDate, RequisitionerID, DepartmentID, "
                           "UserID, IsRush, SRStatus, TransDate) "
                           "VALUES (:num, :srDate, :requiredDate, :requisitioner, :department, :user, :rush, '0', :now)"),
            p);
    return {};
}
REGISTER_PROCEDURE(spFA_SaveSRHeader);

// spFA_SaveSRDetail(number, sequence, item code, item, specification,
// purpose, mode, quantity, unit cost): one line of a stock transfer request.
RowSet spFA_SaveSRDetail(Database& db, const Args& a) {
    db.exec(QStringLiteral("INSERT INTO tbFASRDetail (SRNum, SRSequence, ItemID, Item, Specification, Purpose, mode, "
                           "Qty, UnitCost) "
                           "VALUES (:num, :seq, :itemId, :item, :itemDetails, :purpose, :mode, :qty, :cost)"),
            {{QStringLiteral(":num"), wholeNumber(a, 0, "stock transfer request number")},
             {QStringLiteral(":seq"), wholeNumber(a, 1, "line sequence")},
             {QStringLiteral(":itemId"), a.text(2).trimmed()},
             {QStringLiteral(":item"), a.text(3).trimmed()},
             {QStringLiteral(":itemDetails"), a.text(4).trimmed()},
             {QStringLiteral(":purpose"), a.text(5).trimmed()},
             {QStringLiteral(":mode"), a.text(6)},
             {QStringLiteral(":qty"), storedAmount(db, a, 7, "quantity")},
             {QStringLiteral(":cost"), storedAmount(db, a, 8, "unit cost")}});
    return {};
}
REGISTER_PROCEDURE(spFA_SaveSRDetail);

// spFA_LoadSRHeader(mode, from, to[, employee]): stock transfer requests
// under the requisition list's names. Mode "1" the open ones ('0', '1');
// "3" the posted and "2" the cancelled ones whose request date lies from
// `from` to `to` ("mm/dd/yyyy"), both days included. With an employee code,
// only the requests of which that employee is the requisitioner or the user
// who saved them. totalCost is the sum of quantity x unit cost, each rounded
// to cents; Purpose is the first line's.
RowSet spFA_LoadSRHeader(Database& db, const Args& a) {
    const QString mode = a.text(0).trimmed();
    QString where;
    Params params;
    if (mode == QLatin1String("1")) {
        where = QStringLiteral("WHERE h.SRStatus IN ('0', '1')");
    } else if (mode == QLatin1String("2") || mode == QLatin1String("3")) {
        where = QStringLiteral("WHERE h.SRStatus = :status AND h.SRDate >= :from AND h.SRDate < :next");
        params = {{QStringLiteral(":status"), mode},
                  {QStringLiteral(":from"), datetext::toStored(requiredDay(a, 1, "spFA_LoadSRHeader"))},
                  {QStringLiteral(":next"), datetext::nextDayStored(requiredDay(a, 2, "spFA_LoadSRHeader"))}};
    } else {
        throw DbError(QStringLiteral("spFA_LoadSRHeader: there is no list of mode '%1'.").arg(mode));
    }
    const QString employee = a.text(3).trimmed();
    if (!employee.isEmpty()) {
        where += QStringLiteral(" AND (h.RequisitionerID = :emp OR h.UserID = :emp)");
        params.append({QStringLiteral(":emp"), employee});
    }
    return db.query(
        QStringLiteral("SELECT h.SRNum AS RIVNum, h.SRDate AS RIVDate, h.RequiredDate, "
                       "COALESCE(t.totalCost, 0) AS totalCost, h.RequisitionerID, h.DepartmentID, "
                       "(SELECT f.Purpose FROM tbFASRDetail f WHERE f.SRNum = h.SRNum "
                       "ORDER BY f.SRSequence LIMIT 1) AS Purpose, "
                       "h.SRStatus AS RIVStatus, CASE WHEN h.IsRush = '1' THEN 1 ELSE 0 END AS IsRush "
                       "FROM tbFASRHeader h "
                       "LEFT JOIN (SELECT x.SRNum, ") +
            roundedSum(QStringLiteral("x.Amount"), 2) +
            QStringLiteral(" AS totalCost FROM (SELECT SRNum, ROUND(Qty * UnitCost, 2) AS Amount FROM tbFASRDetail) x "
                           "GROUP BY x.SRNum) t ON t.SRNum = h.SRNum ") +
            where + QStringLiteral(" ORDER BY h.SRNum"),
        params);
}
REGISTER_PROCEDURE(spFA_LoadSRHeader);

}  // namespace fa
