#include "receiving/ReceivingPosting.h"

#include <QHash>

#include "acknowledgement/AssetRegister.h"
#include "core/Decimal.h"
#include "core/ErrorText.h"
#include "database/procedures/OrderReceipts.h"
#include "database/procedures/receiving.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "receiving/ReceivingReports.h"
#include "services/PropertyTags.h"
#include "stock/StockCard.h"

namespace fa::receiving {

namespace {

Params numberParam(const QString& number) { return {{QStringLiteral(":n"), number.trimmed()}}; }

// The report's header row, held until the transaction ends, and its status
// read under that hold; "" when there is no such report.
QString heldStatus(Database& db, const QString& number) {
    const QString where = QStringLiteral("CANum = :n AND ") + receivingRowsOnly();
    db.lockForUpdate(QStringLiteral("tbFACAHeader"), where, numberParam(number));
    return db.scalar(QStringLiteral("SELECT CAStatus FROM tbFACAHeader WHERE ") + where, numberParam(number))
        .toString()
        .trimmed();
}

bool openForChange(Database& db, const QString& number) {
    return !db.query(QStringLiteral("SELECT 1 FROM tbFACAHeader h WHERE h.CANum = :n AND ") + receivingRowsOnly(QStringLiteral("h")) +
                         QStringLiteral(" AND ") + receiving_sql::openForChange(),
                     numberParam(number))
                .isEmpty();
}

// Units of the report in the register (purchase-return rows are no units).
const QString kUnitsOf = QStringLiteral("FROM tbFAAssetManager WHERE CANum = :n AND TransType IS NULL");

// The units of one order line and item are counted together.
QString unitKey(const QString& poSequence, const QString& itemId) { return poSequence + QChar(0x1F) + itemId; }

// A breakdown row's whole quantity; 0 for none.
qint64 wholeQuantity(const QVariant& value) {
    return Decimal::fromDatabase(value, 0, Rounding::HalfEven).toText().toLongLong();
}

struct Header {
    QVariant warrantyStart, warrantyEnd, dateReceived;
};

// The line a unit, entry or repair comes from, as the post read it, on a
// receiving report that is not cancelled and still holds the register
// units this post has stored or found there so far: a condition that binds
// the values of lineAsRead(). Another workstation's cancel or edit (which
// gives every line a new key) makes it false, and so does an unpost after
// one of those units: it takes every unit of the report away and sets the
// status back to '1', which the status alone does not tell from an open
// report. They change the report only while they hold the register and the
// stock card, one of which each unit, entry and repair holds too, so the
// condition read under that hold stands until its transaction ends. The
// header is found by its number under the unique index's own condition,
// which lets that index serve the check.
QString lineAsReadSql() {
    return QStringLiteral("EXISTS (SELECT 1 FROM tbFACADetail rd JOIN tbFACAHeader rh ON rh.CANum = rd.CANum "
                          "AND (rh.transType IS NULL OR rh.transType <> 'RET') AND COALESCE(rh.RTNum, '') = '' "
                          "WHERE rd.CANum = :rca AND COALESCE(rd.RTNum, '') = '' "
                          "AND COALESCE(rd.CASequence, '') = COALESCE(:rkey, '') "
                          "AND COALESCE(rd.ItemID, '') = COALESCE(:ritem, '') "
                          "AND ROUND(COALESCE(rd.Quantity, 0), 2) = :rqty AND rh.CAStatus IN ('1', '3') "
                          "AND (SELECT COUNT(*) FROM tbFAAssetManager ru WHERE ru.CANum = rd.CANum "
                          "AND ru.TransType IS NULL) >= :rstanding)");
}

// `standing`: the register units of the report this post has stored or
// found there before this line's unit, entry or repair.
Params lineAsRead(Database& db, const RowSet& rows, int i, qint64 standing) {
    return {{QStringLiteral(":rca"), rows.text(i, QStringLiteral("CANum"))},
            {QStringLiteral(":rkey"), rows.text(i, QStringLiteral("CASequence"))},
            {QStringLiteral(":ritem"), rows.text(i, QStringLiteral("ItemID"))},
            {QStringLiteral(":rqty"),
             Decimal::fromDatabase(rows.value(i, QStringLiteral("Quantity")), 2).toVariantForBinding(db.backend())},
            {QStringLiteral(":rstanding"), standing}};
}

struct Unit {
    // lineKey: the receiving line's own key, stored with the unit so that its
    // line (and cost) is known even where two lines share item and order line.
    QString caNum, lineKey, poSequence, rivSequence, itemId, requestedItem, empId, deptId, supplierId, invoiceNum;
    Params asRead;   // lineAsRead() of its line
};

struct UnitResult {
    enum Kind {
        Stored,
        AlreadyThere,
        Failed,
        Changed,   // the line is no longer as read: nothing stored
    };
    Kind kind = Failed;
    QString message;   // the unit's own message, shown before kUnitFailed
    QString error;     // the database's text of a failure; "" for none
};

Params withLineAsRead(Params params, const Params& asRead) {
    params.append(asRead);
    return params;
}

// What the post knows after storing a unit: its record number and this
// year's register rows with it. While the register's highest record number
// is still that unit's, nobody has written a row since, so the next unit of
// the same order line and item needs neither count read again.
struct LastStored {
    qint64 record = -1;   // -1: nothing known
    qint64 yearRows = 0;
    qint64 counter = -1;   // the account's counter after the unit; -1: not known
    QString tag;           // the unit's property number
};

// The unit LastStored names still in the register, as a condition that
// binds :lastRecord and :lastTag. While it stands, its report can be neither
// cancelled nor edited (both refuse while a unit of it stands) nor unposted
// (which takes it away), so its line is still as read.
const QString kLastUnitStands = QStringLiteral(
    "EXISTS (SELECT 1 FROM tbFAAssetManager lu WHERE lu.RecordNumber = :lastRecord AND lu.PropNum = :lastTag)");

// The post's dates as stored, made once per post.
struct PostDates {
    QDate transDay;
    QString trans, yearFrom, yearNext;
};

// The account codes of the report's items, read once per post: an item
// without a master row has none.
struct ItemAccount {
    bool known = false;
    QString accountCode;
};

// The register columns a receiving unit is stored with, under a tag the
// register does not hold yet (rows written: 1, or 0 when the tag is taken).
// "PropNum <> ''" lets the unique property-number index, which leaves out
// empty numbers, serve the check in a statement prepared once.
const QString kInsertUnitValues = QStringLiteral(
    "INSERT INTO tbFAAssetManager (RecordNumber, CANum, PONum, RIVNum, ItemID, Quantity, Cancelled, WarrantyStart, "
    "WarrantyEnd, DateAcquired, RequestedItem, EmpID, DeptID, PropNum, TransDate, SupplierID, IVNum, PropertySeries, "
    "CASequence) "
    "SELECT :rec, :ca, :po, :riv, :item, 1, 0, :ws, :we, :acq, :req, :emp, :dept, :tag, :trans, :supp, :iv, :series, "
    ":line");
const QString kInsertUnit = kInsertUnitValues + QStringLiteral(
    " WHERE NOT EXISTS (SELECT 1 FROM tbFAAssetManager WHERE PropNum = :taken AND PropNum <> '')");

// The units of the order line and item already stored, and this year's
// register rows, as columns of a statement that binds :ca, :po, :item,
// :from and :next.
const QString kStoredUnits = QStringLiteral(
    "(SELECT COUNT(*) FROM tbFAAssetManager WHERE CANum = :ca AND TransType IS NULL "
    "AND COALESCE(PONum, '') = :po AND COALESCE(ItemID, '') = :item)");
const QString kYearRows = QStringLiteral(
    "(SELECT COUNT(RecordNumber) FROM tbFAAssetManager WHERE TransDate >= :from AND TransDate < :next)");

// One register unit in a transaction of its own: the register held first,
// then the units already stored for the order line and item counted; the
// unit at `position` (0-based among that line and item's units of the
// report) is stored only while fewer than position + 1 are there, and only
// while its line is as the post read it (each road's first statement checks
// it, the first road through the line's previous unit; when it fails there,
// the last road answers Changed).
//
// With the account's own counter, a unit that follows this post's last
// one on the same line is stored by one statement, sent with the hold,
// while nobody has written since (tags::storeAsNext). Otherwise the count,
// the counter's draw, the highest record number and this year's rows are
// one statement: the counter moves only when the unit is still missing.
// Anything else (the unit already there, no account row, another series
// rule) takes the statement by statement road.
UnitResult storeUnit(Database& db, const Unit& u, qint64 position, const ItemAccount& item, LastStored& last,
                     const Header& h, const PostDates& dates, const tags::TagSettings& settings,
                     const QStringList& templateParts) {
    const LastStored known = last;
    last = LastStored();
    UnitResult r;
    try {
        // The register held, sent with the first statement.
        Transaction tx(db, QStringLiteral("tbFAAssetManager"), Database::HoldStart::WithNextStatement);
        tags::TagValues values;
        values.deptId = u.deptId;
        values.purchaseDate = h.dateReceived.toString().trimmed();
        values.itemId = u.itemId;
        QString record;
        qint64 propertySeries = 0;
        const auto unitRow = [&](const QString& tag) -> Params {
            return {{QStringLiteral(":rec"), record.toLongLong()},
                    {QStringLiteral(":ca"), u.caNum},
                    {QStringLiteral(":po"), u.poSequence},
                    {QStringLiteral(":riv"), u.rivSequence},
                    {QStringLiteral(":item"), u.itemId},
                    {QStringLiteral(":ws"), h.warrantyStart},
                    {QStringLiteral(":we"), h.warrantyEnd},
                    {QStringLiteral(":acq"), h.dateReceived},
                    {QStringLiteral(":req"), u.requestedItem},
                    {QStringLiteral(":emp"), u.empId},
                    {QStringLiteral(":dept"), u.deptId},
                    {QStringLiteral(":tag"), tag},
                    {QStringLiteral(":trans"), dates.trans},
                    {QStringLiteral(":supp"), u.supplierId},
                    {QStringLiteral(":iv"), u.invoiceNum},
                    {QStringLiteral(":series"), propertySeries},
                    {QStringLiteral(":line"), u.lineKey}};
        };
        const bool ownCounter = item.known && !settings.yearly && !settings.assetWide;

        // The line's previous unit was this post's last write: unless
        // someone has written since, this unit is the next record number
        // and the account's next series, and it is still missing (the
        // line's units before it are the ones this post stored). While that
        // unit stands the line is as the post read it: a primary-key probe
        // checks it instead of the line's own check.
        if (ownCounter && known.record >= 0 && known.counter >= 0) {
            values.accountCode = item.accountCode;
            values.series = QString::number(known.counter + 1);
            if (settings.padded) values.series = tags::padSeries(values.series, settings.seriesLength);
            record = QString::number(known.record + 1);
            propertySeries = known.yearRows + 1;
            const QString tag = tags::composeTag(templateParts, values, settings);
            Params p = unitRow(tag);
            p.append({QStringLiteral(":lastRecord"), known.record});
            p.append({QStringLiteral(":lastTag"), known.tag});
            if (tags::storeAsNext(db, kInsertUnitValues, p, item.accountCode, tags::LastDraw{known.record, known.counter},
                                  tag, kLastUnitStands)) {
                tx.commit();
                r.kind = UnitResult::Stored;
                last = {known.record + 1, propertySeries, known.counter + 1, tag};
                return r;
            }
        }

        const Params unitParams = {{QStringLiteral(":ca"), u.caNum},
                                   {QStringLiteral(":po"), u.poSequence},
                                   {QStringLiteral(":item"), u.itemId},
                                   {QStringLiteral(":from"), dates.yearFrom},
                                   {QStringLiteral(":next"), dates.yearNext}};
        RowSet drawn;
        if (ownCounter) {
            Params p = withLineAsRead(unitParams, u.asRead);
            p.append({QStringLiteral(":pos"), position});
            p.append({QStringLiteral(":last"), known.record});
            p.append({QStringLiteral(":last2"), known.record});
            p.append({QStringLiteral(":rows"), known.yearRows});
            drawn = tags::raiseAccountCounter(
                db, item.accountCode,
                QStringLiteral(", ") + QLatin1String(asset_register::kHighestRecordSql) +
                    QStringLiteral(" AS highest, CASE WHEN ") + QLatin1String(asset_register::kHighestRecordSql) +
                    QStringLiteral(" = :last2 THEN :rows ELSE ") + kYearRows + QStringLiteral(" END AS series"),
                QStringLiteral("(") + QLatin1String(asset_register::kHighestRecordSql) +
                    QStringLiteral(" = :last OR ") + kStoredUnits + QStringLiteral(" <= :pos) AND ") + lineAsReadSql(),
                p);
        }
        if (!drawn.isEmpty()) {
            values.accountCode = item.accountCode;
            values.series = QString::number(drawn.value(0, QStringLiteral("PropertyCount")).toLongLong());
            if (settings.padded) values.series = tags::padSeries(values.series, settings.seriesLength);
            record = asset_register::recordNumberAfter(drawn.value(0, QStringLiteral("highest")));
            propertySeries = drawn.value(0, QStringLiteral("series")).toLongLong() + 1;
        } else {
            Params p = withLineAsRead(unitParams, u.asRead);
            p.append({QStringLiteral(":item2"), u.itemId});
            p.append({QStringLiteral(":item3"), u.itemId});
            const RowSet counts = db.query(
                QStringLiteral("SELECT ") + kStoredUnits + QStringLiteral(" AS stored, ") + kYearRows +
                    QStringLiteral(" AS series, (SELECT COUNT(*) FROM tbFAMaster WHERE ItemCode = :item2) AS items, "
                                   "(SELECT MAX(AcctCode) FROM tbFAMaster WHERE ItemCode = :item3) AS account, ") +
                    QLatin1String(asset_register::kHighestRecordSql) + QStringLiteral(" AS highest, CASE WHEN ") +
                    lineAsReadSql() + QStringLiteral(" THEN 1 ELSE 0 END AS asread"),
                p);
            if (counts.value(0, QStringLiteral("asread")).toLongLong() == 0) {
                r.kind = UnitResult::Changed;
                return r;
            }
            if (counts.value(0, QStringLiteral("stored")).toLongLong() > position) {
                r.kind = UnitResult::AlreadyThere;
                return r;
            }
            if (counts.value(0, QStringLiteral("items")).toLongLong() == 0) {
                r.message = kNoAccountCode + u.itemId;
                return r;
            }
            record = asset_register::recordNumberAfter(counts.value(0, QStringLiteral("highest")));
            values.accountCode = counts.text(0, QStringLiteral("account"));
            propertySeries = counts.value(0, QStringLiteral("series")).toLongLong() + 1;
            // The series drawn and the account's counter raised at once.
            const QString series = tags::takeSeries(db, values.accountCode, settings, dates.transDay);
            values.series = settings.yearly ? QString::number(propertySeries) : series;
        }

        const QString tag = tags::storeUnderFreeTag(db, templateParts, values, settings, [&](const QString& tag) {
            // Under the yearly rule the series stored is the one the tag uses.
            if (settings.yearly) propertySeries = values.series.toLongLong();
            Params p = unitRow(tag);
            p.append({QStringLiteral(":taken"), tag});
            return db.exec(kInsertUnit, p) > 0;
        });
        tx.commit();
        r.kind = UnitResult::Stored;
        last.record = record.toLongLong();
        last.yearRows = propertySeries;
        last.tag = tag;
        // The series last drawn is the account counter's value (a unit
        // without an account row moved no counter: the next unit's
        // statement finds that out and draws as usual).
        if (ownCounter) last.counter = values.series.toLongLong();
    } catch (const std::exception& e) {
        r.kind = UnitResult::Failed;
        r.message = errorText(e);
        r.error = r.message;
    }
    return r;
}

// One stock-card entry in a transaction of its own: the stock card held
// first, then the report's 'IN' quantity of the item counted; of the line's
// quantity, which follows `before` units of the same item on earlier lines,
// only what is not there yet is stored, and the item's on-hand raised by it,
// while the line is as the post read it.
UnitResult storeStockEntry(Database& db, const RowSet& rows, int i, qint64 standing, const Decimal& before,
                           const Decimal& quantity, const PostContext& c) {
    UnitResult r;
    try {
        Transaction tx(db);
        stock::holdStockCard(db);
        const QString caNum = rows.text(i, QStringLiteral("CANum")).trimmed();
        const QString item = rows.text(i, QStringLiteral("ItemID")).trimmed();
        const RowSet counted =
            db.query(QStringLiteral("SELECT ") + roundedSum(QStringLiteral("Quantity"), 0) +
                         QStringLiteral(" AS stored, CASE WHEN ") + lineAsReadSql() +
                         QStringLiteral(" THEN 1 ELSE 0 END AS asread FROM tbFAStockCard "
                                        "WHERE CANum = :ca AND ItemID = :item AND TransType = 'IN'"),
                     withLineAsRead({{QStringLiteral(":ca"), caNum}, {QStringLiteral(":item"), item}},
                                    lineAsRead(db, rows, i, standing)));
        if (counted.value(0, QStringLiteral("asread")).toLongLong() == 0) {
            r.kind = UnitResult::Changed;
            return r;
        }
        const Decimal stored = Decimal::fromDatabase(counted.value(0, QStringLiteral("stored")), 0);
        Decimal missing = before + quantity - stored;
        if (missing > quantity) missing = quantity;
        if (missing <= Decimal()) {
            r.kind = UnitResult::AlreadyThere;
            return r;
        }
        const Decimal unitCost = Decimal::fromDatabase(rows.value(i, QStringLiteral("UnitCost")), 4);
        stock::StockCardRow entry;
        entry.transType = QStringLiteral("IN");
        entry.transDate = c.transDate;
        entry.itemId = item;
        entry.quantity = missing;
        entry.unitCost = unitCost;
        entry.deptId = rows.text(i, QStringLiteral("DeptId"));
        entry.empId = rows.text(i, QStringLiteral("EmpID"));
        entry.supplierId = rows.text(i, QStringLiteral("Supplier"));
        entry.userId = c.userId;
        entry.caNum = caNum;
        stock::PostStockCard(db, entry);
        // An item missing from the item master would leave its on-hand
        // behind the stock card: the entry is refused.
        if (!stock::addToOnHand(db, item, missing)) return r;
        db.exec(QStringLiteral("UPDATE tbFAMaster SET UnitCost = :cost WHERE ItemCode = :item"),
                {{QStringLiteral(":cost"), unitCost.toVariantForBinding(db.backend())}, {QStringLiteral(":item"), item}});
        tx.commit();
        r.kind = UnitResult::Stored;
    } catch (const std::exception& e) {
        r.kind = UnitResult::Failed;
        r.message.clear();   // the entry shows no message of its own
        r.error = errorText(e);
    }
    return r;
}

// The repair ledger of one job-order line (order_receipts::receive): the
// line's own repair job is received on this report, and the asset comes off
// repair when no outside job of it is still out. One transaction that holds the
// register (whose row it changes, before the repair ledger, as every writer
// of both takes them) and writes only while the line is as the post read it.
// A report that has received the asset already receives nothing again: a
// second post of the report leaves the asset as it stands, under a later
// repair too.
UnitResult storeRepair(Database& db, const RowSet& rows, int i, qint64 standing, const PostContext& c) {
    UnitResult r;
    const QString order = rows.text(i, QStringLiteral("PONum")).trimmed();
    if (order.isEmpty()) {
        r.message = kInvalidJobOrder;
        return r;
    }
    try {
        Transaction tx(db, QStringLiteral("tbFAAssetManager"));
        const RowSet state = db.query(QStringLiteral("SELECT CASE WHEN ") + lineAsReadSql() +
                                          QStringLiteral(" THEN 1 ELSE 0 END AS asread"),
                                      lineAsRead(db, rows, i, standing));
        if (state.value(0, QStringLiteral("asread")).toLongLong() == 0) {
            r.kind = UnitResult::Changed;
            return r;
        }
        const qint64 serial = rows.value(i, QStringLiteral("RepairSerial")).toLongLong();
        const order_receipts::Receipt receipt =
            order_receipts::receive(db, rows.text(i, QStringLiteral("CANum")).trimmed(), order,
                                    rows.text(i, QStringLiteral("propNum")).trimmed(), serial, c.ledgerDate);
        if (receipt == order_receipts::Receipt::AlreadyThere) {
            r.kind = UnitResult::AlreadyThere;
            return r;
        }
        if (receipt == order_receipts::Receipt::NotWaiting) {
            r.message = QStringLiteral("Repair %1 is no longer waiting on job order %2 to be received.").arg(serial).arg(order);
            return r;   // Failed: nothing stored
        }
        tx.commit();
        r.kind = UnitResult::Stored;
    } catch (const std::exception& e) {
        r.kind = UnitResult::Failed;
        r.error = errorText(e);
    }
    return r;
}

// Whether the register holds the report's units in full: for each order
// line and item, at least as many as `units` gives.
bool allUnitsStand(Database& db, const QString& number, const QHash<QString, qint64>& units) {
    const RowSet stored = db.query(QStringLiteral("SELECT COALESCE(PONum, '') AS po, COALESCE(ItemID, '') AS item, "
                                                  "COUNT(*) AS units ") +
                                       kUnitsOf + QStringLiteral(" GROUP BY COALESCE(PONum, ''), COALESCE(ItemID, '')"),
                                   numberParam(number));
    QHash<QString, qint64> there;
    for (int r = 0; r < stored.size(); ++r)
        there.insert(unitKey(stored.text(r, QStringLiteral("po")), stored.text(r, QStringLiteral("item"))),
                     stored.value(r, QStringLiteral("units")).toLongLong());
    for (auto it = units.cbegin(); it != units.cend(); ++it)
        if (there.value(it.key()) < it.value()) return false;
    return true;
}

// The order lines the stored report holds, as it stored them; a line that
// names no order is of the report's order `headerOrder`.
QVector<TakenLine> linesTaken(Database& db, const QString& number, const QString& headerOrder) {
    const RowSet rows = db.query(QStringLiteral("SELECT POSequence, PONum, ItemID, isFree, propNum, RRtype FROM tbFACADetail "
                                                "WHERE CANum = :n AND COALESCE(RTNum, '') = '' "
                                                "AND COALESCE(POSequence, '') <> ''"),
                                 numberParam(number));
    QVector<TakenLine> taken;
    for (int r = 0; r < rows.size(); ++r) {
        const QString order = rows.text(r, QStringLiteral("PONum")).trimmed();
        const bool jobLine = rows.text(r, QStringLiteral("RRtype")).trimmed() == kLineJobOrder;
        taken.append({rows.text(r, QStringLiteral("POSequence")).trimmed(), order.isEmpty() ? headerOrder : order,
                      rows.text(r, QStringLiteral("ItemID")), rows.text(r, QStringLiteral("isFree")).trimmed() == QLatin1String("1"),
                      jobLine ? rows.text(r, QStringLiteral("propNum")) : QString()});
    }
    return taken;
}

}  // namespace

// ---- The status --------------------------------------------------------------------

bool countsAsOpen(Database& db, const QString& number) { return openForChange(db, number); }

QString bookedRefusal(Database& db, const QString& number, BookedCheck check) {
    const RowSet booked = db.query(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM tbFAStockCard WHERE CANum = :n AND TransType = 'IN') AS entries, "
                       "(SELECT COUNT(*) FROM tbFAAssetManager WHERE CANum = :n2 AND TransType IS NULL) AS units, "
                       "(SELECT MIN(RTNum) FROM tbFAAssetManager WHERE CANum = :n3 AND TransType = 'RET') AS returned"),
        {{QStringLiteral(":n"), number.trimmed()},
         {QStringLiteral(":n2"), number.trimmed()},
         {QStringLiteral(":n3"), number.trimmed()}});
    // Goods sent back by a posted purchase return came on this report as it
    // stands.
    const QString returned = booked.text(0, QStringLiteral("returned"));
    if (!returned.isEmpty()) return kReturnPosted.arg(returned);
    if (booked.value(0, QStringLiteral("entries")).toLongLong() > 0)
        return check == BookedCheck::Unpost ? kStockPosted : kStockBooked;
    // An unpost is what takes the units away.
    if (check == BookedCheck::CancelOrEdit && booked.value(0, QStringLiteral("units")).toLongLong() > 0)
        return kUnitsBooked;
    return {};
}

PostedCheck checkPosted(Database& db, const QString& number) {
    if (storedStatus(db, number) != kStatusPosted) return PostedCheck::NotPosted;
    const RowSet units = db.query(QStringLiteral("SELECT COUNT(*) AS units, "
                                                 "COALESCE(SUM(CASE WHEN COALESCE(Posted, 0) = 1 THEN 1 ELSE 0 END), 0) "
                                                 "AS acknowledged ") +
                                      kUnitsOf,
                                  numberParam(number));
    if (units.value(0, QStringLiteral("acknowledged")).toLongLong() > 0) return PostedCheck::Posted;
    if (units.value(0, QStringLiteral("units")).toLongLong() > 0)
        // The unpost would refuse anyway: the user is told before being asked.
        return bookedRefusal(db, number, BookedCheck::Unpost).isEmpty() ? PostedCheck::UnpostOffered
                                                                         : PostedCheck::StockBooked;
    return openForChange(db, number) ? PostedCheck::AlreadyUnposted : PostedCheck::Posted;
}

// ---- Unpost and cancel -------------------------------------------------------------------

namespace {

// The unpost of a posted report inside the caller's transaction, which holds
// the header, the stock card and the register (in that order, as the cancel
// holds them): no unit is acknowledged and no spare part booked between the
// checks and the delete, and a post's unit or entry either came before (and
// is seen) or sees the units gone. False with `out` set when refused.
bool unpostHeld(Database& db, const QString& number, StatusOutcome& out) {
    const qint64 acknowledged =
        db.scalar(QStringLiteral("SELECT COUNT(*) ") + kUnitsOf + QStringLiteral(" AND COALESCE(Posted, 0) = 1"),
                  numberParam(number))
            .toLongLong();
    if (acknowledged > 0) {
        out.kind = StatusOutcome::Acknowledged;
        return false;
    }
    out.error = bookedRefusal(db, number, BookedCheck::Unpost);
    if (!out.error.isEmpty()) {
        out.kind = StatusOutcome::Booked;
        return false;
    }
    db.exec(QStringLiteral("UPDATE tbFACAHeader SET CAStatus = '1' WHERE CANum = :n AND ") + receivingRowsOnly(),
            numberParam(number));
    db.exec(QStringLiteral("DELETE ") + kUnitsOf, numberParam(number));
    return true;
}

}  // namespace

StatusOutcome unpostReport(Database& db, const QString& number) {
    StatusOutcome out;
    try {
        Transaction tx(db);
        out.status = heldStatus(db, number);
        if (out.status != kStatusPosted) {
            out.kind = StatusOutcome::Refused;
            return out;
        }
        stock::holdStockCard(db);
        asset_register::holdRegister(db);
        if (!unpostHeld(db, number, out)) return out;
        tx.commit();
        out.kind = StatusOutcome::Done;
        out.status = kStatusOpen;
    } catch (const std::exception& e) {
        out.kind = StatusOutcome::Failed;
        out.error = errorText(e);
    }
    return out;
}

StatusOutcome cancelReport(Database& db, const QString& number, CancelFrom from) {
    StatusOutcome out;
    try {
        Transaction tx(db);
        out.status = heldStatus(db, number);
        const bool open = !out.status.isEmpty() && openForChange(db, number);
        const bool unpost = !open && from == CancelFrom::Posted && out.status == kStatusPosted;
        if (!open && !unpost) {
            out.kind = StatusOutcome::Refused;
            return out;
        }
        // What the post stores is read under the stock card's and the
        // register's hold, as their writers take them.
        stock::holdStockCard(db);
        asset_register::holdRegister(db);
        if (unpost && !unpostHeld(db, number, out)) return out;
        out.error = bookedRefusal(db, number, BookedCheck::CancelOrEdit);
        if (!out.error.isEmpty()) {
            out.kind = StatusOutcome::Booked;
            return out;
        }
        db.exec(QStringLiteral("UPDATE tbFACAHeader SET CAStatus = '2' WHERE CANum = :n AND ") + receivingRowsOnly(),
                numberParam(number));
        // What the post received of repair jobs, and the jobs the report
        // only linked, are taken back; the order lines it held are received
        // only as the rules of order_receipts say.
        order_receipts::takeBack(db, number, order_receipts::Correction::Cancel);
        order_receipts::markLinesOfReport(db, number);
        tx.commit();
        out.kind = StatusOutcome::Done;
        out.status = kStatusCancelled;
    } catch (const std::exception& e) {
        out.kind = StatusOutcome::Failed;
        out.error = errorText(e);
    }
    return out;
}

// ---- Post ----------------------------------------------------------------------------------

PostOutcome postReport(Database& db, const QString& number, const PostContext& c,
                       const std::function<void(const QString&)>& unitFailed) {
    PostOutcome out;
    RowSet rows;
    Header h;
    try {
        // The status, the header's values and the lines, read together
        // under the header row's hold.
        Transaction tx(db);
        out.status = heldStatus(db, number);
        if (out.status.isEmpty() || !openForChange(db, number)) {
            out.kind = PostOutcome::Refused;
            return out;
        }
        // A line whose repair another report received is told before any
        // unit: the report stays as it is.
        out.error = order_receipts::receivedOnAnotherReport(db, number);
        if (!out.error.isEmpty()) {
            out.kind = PostOutcome::JobRefused;
            return out;
        }
        const RowSet header = db.query(QStringLiteral("SELECT WarrantyBDate, WarrantyEDate, DateReceived, PONum "
                                                      "FROM tbFACAHeader WHERE CANum = :n AND ") +
                                           receivingRowsOnly(),
                                       numberParam(number));
        if (!header.isEmpty()) {
            h.warrantyStart = header.value(0, QStringLiteral("WarrantyBDate"));
            h.warrantyEnd = header.value(0, QStringLiteral("WarrantyEDate"));
            h.dateReceived = header.value(0, QStringLiteral("DateReceived"));
        }
        // Every order line the report holds is still on its order, as the
        // report stored it, and the order still posted.
        const QString order = header.isEmpty() ? QString() : header.text(0, QStringLiteral("PONum")).trimmed();
        out.error = takenLinesRefusal(db, linesTaken(db, number, order), kNothingPosted);
        if (!out.error.isEmpty()) {
            out.kind = PostOutcome::OrderChanged;
            return out;
        }
        rows = db.call(QStringLiteral("spFA_LoadPO_forBreakdown"), {number.trimmed()});
        tx.commit();
    } catch (const std::exception& e) {
        out.kind = PostOutcome::Failed;
        out.error = errorText(e);
        return out;
    }

    const tags::TagSettings settings = tags::TagSettings::fromRuntime();
    QStringList templateParts;
    bool complete = !rows.isEmpty();
    // Why the post stopped before its end; Incomplete while it goes on.
    PostOutcome::Kind stop = PostOutcome::Incomplete;
    // Answers whether the post goes on. It stops at a line that is no longer
    // as read, and at a lock another workstation held too long or a lost
    // connection, which every following unit would meet again, each after
    // its own wait: a later post stores what is missing.
    auto done = [&](const UnitResult& r) {
        if (r.kind == UnitResult::Stored) ++out.stored;
        if (r.kind == UnitResult::Changed) {
            stop = PostOutcome::Changed;
            return false;
        }
        if (r.kind != UnitResult::Failed) return true;
        complete = false;
        if (lockWaitOrConnectionLost(r.error)) {
            stop = PostOutcome::Stopped;
            out.error = r.error;
            return false;
        }
        if (unitFailed) unitFailed(r.message);
        return true;
    };
    // Units and quantities met so far, by order line and item (units) or item
    // (stock card, which keeps no order line), and the units this post has
    // stored or found in the register.
    QHash<QString, qint64> unitsBefore;
    qint64 standing = 0;
    QHash<QString, Decimal> stockBefore;
    QHash<QString, ItemAccount> accounts;
    bool partsRead = false;
    const int year = c.transDate.date().year();
    const PostDates dates{c.transDate.date(), datetext::toStored(c.transDate), datetext::toStored(QDate(year, 1, 1)),
                          datetext::nextDayStored(QDate(year, 12, 31))};
    for (int i = 0; i < rows.size() && stop == PostOutcome::Incomplete; ++i) {
        QString type = rows.text(i, QStringLiteral("RRtype")).trimmed();
        if (type.isEmpty()) type = kLineFixedAsset;
        if (type == kLineFixedAsset) {
            Unit u;
            u.caNum = rows.text(i, QStringLiteral("CANum")).trimmed();
            u.lineKey = rows.text(i, QStringLiteral("CASequence")).trimmed();
            u.poSequence = rows.text(i, QStringLiteral("POSequence")).trimmed();
            u.rivSequence = rows.text(i, QStringLiteral("RIVSequence")).trimmed();
            u.itemId = rows.text(i, QStringLiteral("ItemID")).trimmed();
            u.requestedItem = rows.text(i, QStringLiteral("requestedItem"));
            u.empId = rows.text(i, QStringLiteral("EmpID"));
            u.deptId = rows.text(i, QStringLiteral("DeptId"));
            u.supplierId = rows.text(i, QStringLiteral("Supplier"));
            u.invoiceNum = rows.text(i, QStringLiteral("IVNum"));
            const qint64 quantity = wholeQuantity(rows.value(i, QStringLiteral("Quantity")));
            if (quantity <= 0) continue;
            if (!partsRead) {
                try {
                    templateParts = tags::activeTemplateParts(db);
                    partsRead = true;
                } catch (const std::exception& e) {
                    done({UnitResult::Failed, errorText(e), errorText(e)});
                    continue;
                }
            }
            if (!accounts.contains(u.itemId)) {
                try {
                    const RowSet master = db.query(
                        QStringLiteral("SELECT MAX(AcctCode) AS account, COUNT(*) AS items FROM tbFAMaster "
                                       "WHERE ItemCode = :item"),
                        {{QStringLiteral(":item"), u.itemId}});
                    ItemAccount a;
                    a.known = master.value(0, QStringLiteral("items")).toLongLong() > 0;
                    a.accountCode = master.text(0, QStringLiteral("account"));
                    accounts.insert(u.itemId, a);
                } catch (const std::exception&) {
                    accounts.insert(u.itemId, ItemAccount{});   // each unit reads it again
                }
            }
            const ItemAccount item = accounts.value(u.itemId);
            qint64& position = unitsBefore[unitKey(u.poSequence, u.itemId)];
            LastStored last;   // each line starts from the counts
            for (qint64 n = 0; n < quantity; ++n) {
                u.asRead = lineAsRead(db, rows, i, standing);
                const UnitResult r = storeUnit(db, u, position++, item, last, h, dates, settings, templateParts);
                if (r.kind == UnitResult::Stored || r.kind == UnitResult::AlreadyThere) ++standing;
                if (!done(r)) break;
            }
        } else if (type == kLineSpareParts) {
            const Decimal quantity = Decimal(wholeQuantity(rows.value(i, QStringLiteral("Quantity"))));
            if (quantity <= Decimal()) continue;
            Decimal& before = stockBefore[rows.text(i, QStringLiteral("ItemID")).trimmed()];
            done(storeStockEntry(db, rows, i, standing, before, quantity, c));
            before += quantity;
        } else if (type == kLineJobOrder) {
            done(storeRepair(db, rows, i, standing, c));
        } else {
            done({UnitResult::Failed, QString(), QString()});
        }
    }

    // Stopped by another workstation's change: what became of the report
    // tells the user why.
    auto changed = [&] {
        out.kind = PostOutcome::Changed;
        try {
            out.status = storedStatus(db, number);
        } catch (const std::exception&) {
            out.status.clear();
        }
        out.error = out.status == kStatusCancelled ? kPostStoppedCancelled : kPostStoppedChanged;
        return out;
    };
    if (stop == PostOutcome::Changed) return changed();
    if (stop != PostOutcome::Incomplete) {
        out.kind = stop;
        return out;
    }
    if (!complete) {
        out.kind = PostOutcome::Incomplete;
        return out;
    }
    try {
        // Everything is stored: posted, unless it was cancelled meanwhile
        // (another workstation's post of the same report may have set it),
        // and only while every unit of every fixed-asset line stands: an
        // unpost since the last unit takes them all away. The header held
        // keeps the unpost out until the status is written.
        Transaction tx(db);
        out.status = heldStatus(db, number);
        if (out.status != kStatusOpen && out.status != kStatusPosted) {
            out.kind = PostOutcome::Refused;
            return out;
        }
        if (!allUnitsStand(db, number, unitsBefore)) return changed();
        db.exec(QStringLiteral("UPDATE tbFACAHeader SET CAStatus = '3' WHERE CANum = :n AND ") + receivingRowsOnly(),
                numberParam(number));
        tx.commit();
        out.kind = PostOutcome::Complete;
        out.status = kStatusPosted;
    } catch (const std::exception& e) {
        // Only the status is lost: the units stored stay, as where a unit
        // stops the post, and a later post sets it.
        out.error = errorText(e);
        out.kind = lockWaitOrConnectionLost(out.error) ? PostOutcome::Stopped : PostOutcome::Failed;
    }
    return out;
}

}  // namespace fa::receiving
