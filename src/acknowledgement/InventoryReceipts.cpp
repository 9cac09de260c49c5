#include "acknowledgement/InventoryReceipts.h"

#include <QHash>

#include "acknowledgement/AssetRegister.h"
#include "core/Decimal.h"
#include "core/ErrorText.h"
#include "core/mod_Global.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/FailureTexts.h"
#include "services/PropertyTags.h"

namespace fa::inventory_receipts {

namespace {

// The units of a report, order line and item in the register, as a column
// of a statement that binds :ca, :po and :item: the count missingUnits
// reads, and the one a unit's position is held against.
const QString kStoredUnits = QStringLiteral(
    "(SELECT COUNT(*) FROM tbFAAssetManager WHERE CANum = :ca AND COALESCE(PONum, '') = :po "
    "AND COALESCE(ItemID, '') = :item)");

QString lineOf(const Unit& u) { return u.caNum + QChar(0x1F) + u.poNum + QChar(0x1F) + u.itemId; }

Params lineParams(const Unit& u) {
    return {{QStringLiteral(":ca"), u.caNum}, {QStringLiteral(":po"), u.poNum}, {QStringLiteral(":item"), u.itemId}};
}

}  // namespace

QString stoppedPostText(const QString& error) { return stopReason(error) + QStringLiteral("\r\n\r\n") + kPostStopped; }

RowSet reportList(Database& db, const Filter& f) {
    // A report stays listed while the register holds fewer of its units than
    // it received, so a report stored only in part can be posted again.
    QString sql = QStringLiteral(
        "SELECT A.RRNumber, A.TransDate, D.Location, C.SupplierName, A.PONumber "
        "FROM INVENTORY.tbInvRRHeader A "
        "LEFT JOIN INVENTORY.tbInvSupplier C ON A.SupplierID = C.SupplierID "
        "LEFT JOIN INVENTORY.tbInvLocation D ON A.LocationID = D.LocationID "
        "WHERE A.TransDate >= :start AND A.TransDate < :next "
        "AND (SELECT COUNT(*) FROM tbFAAssetManager m WHERE m.CANum = A.RRNumber) < "
        "    (SELECT COALESCE(SUM(r.Quantity), 0) FROM INVENTORY.tbInvRRDetail r WHERE r.RRNumber = A.RRNumber) ");
    Params params = {{QStringLiteral(":start"), datetext::toStored(f.transDate)},
                     {QStringLiteral(":next"), datetext::nextDayStored(f.transDate)}};
    if (!f.rrNumber.trimmed().isEmpty()) {
        sql += QStringLiteral("AND A.RRNumber = :rr ");
        params.append({QStringLiteral(":rr"), f.rrNumber.trimmed()});
    }
    if (!f.deptId.trimmed().isEmpty()) {
        sql += QStringLiteral("AND A.LocationID = :dept ");
        params.append({QStringLiteral(":dept"), f.deptId.trimmed()});
    }
    if (!f.supplierId.trimmed().isEmpty()) {
        sql += QStringLiteral("AND A.SupplierID = :supp ");
        params.append({QStringLiteral(":supp"), f.supplierId.trimmed()});
    }
    sql += QStringLiteral("ORDER BY A.RRNumber");
    return db.query(sql, params);
}

QVector<Unit> missingUnits(Database& db, const QString& reportNumber) {
    const RowSet lines = db.call(QStringLiteral("spFA_LoadIAR_ForBreakDown"), {reportNumber.trimmed()});
    // Units already stored, by report, line key and item; each line takes
    // its share of them in line order.
    QHash<QString, qint64> stored;
    // The units of the same key on earlier lines: where the line's own
    // positions start.
    QHash<QString, qint64> before;
    QVector<Unit> units;
    for (int i = 0; i < lines.size(); ++i) {
        Unit u;
        u.caNum = lines.text(i, QStringLiteral("CANum")).trimmed();
        u.poNum = lines.text(i, QStringLiteral("POSequence")).trimmed();
        u.rivNum = lines.text(i, QStringLiteral("RIVSequence")).trimmed();
        u.itemId = lines.text(i, QStringLiteral("ItemID")).trimmed();
        u.warrantyStart = lines.value(i, QStringLiteral("WarrantyStart"));
        u.warrantyEnd = lines.value(i, QStringLiteral("WarrantyEnd"));
        u.deliveryDate = lines.value(i, QStringLiteral("DRDate"));
        u.requestedItem = lines.text(i, QStringLiteral("requestedItem"));
        u.empId = lines.text(i, QStringLiteral("EmpID"));
        u.deptId = lines.text(i, QStringLiteral("DeptId"));
        u.supplierId = lines.text(i, QStringLiteral("Supplier"));
        u.invoiceNum = lines.text(i, QStringLiteral("IVNum"));

        // A quantity is whole units; an empty one brings none.
        const Decimal received = Decimal::fromDatabase(lines.value(i, QStringLiteral("Quantity")), 0);
        const qint64 quantity = qMax<qint64>(received.toText().toLongLong(), 0);
        const QString key = lineOf(u);
        if (!stored.contains(key))
            stored.insert(key, db.scalar(QStringLiteral("SELECT ") + kStoredUnits, lineParams(u)).toLongLong());
        const qint64 already = qMin(stored[key], quantity);
        stored[key] -= already;
        qint64& first = before[key];
        for (qint64 n = already; n < quantity; ++n) {
            u.position = first + n;
            units.append(u);
        }
        first += quantity;
    }
    return units;
}

UnitResult newItem(Database& db, const Unit& unit, const QString& transDate) {
    PostSession session;
    return newItem(db, unit, transDate, session);
}

UnitResult newItem(Database& db, const Unit& unit, const QString& transDate, PostSession& session) {
    UnitResult result;
    try {
        if (!session.ready) {
            session.settings = tags::TagSettings::fromRuntime();
            session.templateParts = tags::activeTemplateParts(db);
            session.today = numbering::numberDate(db);
            session.ready = true;
        }
        if (!session.accounts.contains(unit.itemId)) {
            const RowSet item = db.query(QStringLiteral("SELECT GLCode FROM INVENTORY.tbInvMaster WHERE ItemID = :item"),
                                         {{QStringLiteral(":item"), unit.itemId}});
            session.accounts.insert(unit.itemId, item.isEmpty() ? std::optional<QString>()
                                                                : std::optional<QString>(item.text(0, 0)));
        }
        const std::optional<QString> account = session.accounts.value(unit.itemId);
        if (!account) {
            result.outcome = Outcome::NoAccountCode;
            return result;   // nothing was written
        }
        const tags::TagSettings& settings = session.settings;
        const bool ownCounter = !settings.yearly && !settings.assetWide;
        // This unit follows the post's last one on the same line: while the
        // register's highest record number is still that unit's, nobody has
        // written since, so this one is still missing (that unit was stored
        // while fewer than its position + 1 were there).
        const QString line = lineOf(unit);
        const qint64 highest =
            session.highest >= 0 && session.lastLine == line && session.lastPosition + 1 == unit.position
                ? session.highest
                : -1;
        session.highest = -1;
        session.lastLine.clear();
        session.lastPosition = -1;
        // The register is held first, as by every posting; the highest record
        // number and the units already stored are read under that hold, with
        // the account's counter drawn in the same statement where the
        // account keeps its own counter.
        Transaction tx(db, QStringLiteral("tbFAAssetManager"), Database::HoldStart::WithNextStatement);
        tags::TagValues values;
        values.accountCode = *account;
        values.deptId = unit.deptId;
        values.purchaseDate = unit.deliveryDate.toString();
        values.itemId = unit.itemId;
        const auto unitRow = [&](const QString& tag) -> Params {
            return {{QStringLiteral(":rec"), result.recordNumber.toLongLong()},
                    {QStringLiteral(":ca"), unit.caNum},
                    {QStringLiteral(":po"), unit.poNum},
                    {QStringLiteral(":riv"), unit.rivNum},
                    {QStringLiteral(":item"), unit.itemId},
                    {QStringLiteral(":wstart"), unit.warrantyStart},
                    {QStringLiteral(":wend"), unit.warrantyEnd},
                    {QStringLiteral(":acquired"), unit.deliveryDate},
                    {QStringLiteral(":requested"), unit.requestedItem},
                    {QStringLiteral(":emp"), unit.empId},
                    {QStringLiteral(":dept"), unit.deptId},
                    {QStringLiteral(":prop"), tag},
                    {QStringLiteral(":trans"), transDate},
                    {QStringLiteral(":supp"), unit.supplierId},
                    {QStringLiteral(":iv"), unit.invoiceNum}};
        };
        const QString insertValues = QStringLiteral(
            "INSERT INTO tbFAAssetManager (RecordNumber, CANum, PONum, RIVNum, ItemID, Quantity, Cancelled, "
            "WarrantyStart, WarrantyEnd, DateAcquired, RequestedItem, EmpID, DeptID, PropNum, TransDate, SupplierID, "
            "IVNum) SELECT :rec, :ca, :po, :riv, :item, 1, 0, :wstart, :wend, :acquired, :requested, :emp, :dept, "
            ":prop, :trans, :supp, :iv");
        const auto stored = [&](qint64 record) {
            session.highest = record;
            session.lastLine = line;
            session.lastPosition = unit.position;
        };

        // Unless someone has written since this post's last unit, this one
        // is the next record number and its account's next series.
        const tags::LastDraw known{highest, session.counters.value(*account, -1)};
        if (ownCounter && known.known()) {
            values.series = QString::number(known.counter + 1);
            if (settings.padded) values.series = tags::padSeries(values.series, settings.seriesLength);
            result.recordNumber = QString::number(known.highest + 1);
            const QString tag = tags::composeTag(session.templateParts, values, settings);
            if (tags::storeAsNext(db, insertValues, unitRow(tag), *account, known, tag)) {
                tx.commit();
                result.propertyNumber = tag;
                stored(known.highest + 1);
                session.counters.insert(*account, known.counter + 1);
                return result;
            }
        }

        // The counter moves only while the unit is still missing.
        RowSet drawn;
        if (ownCounter) {
            Params p = lineParams(unit);
            p.append({QStringLiteral(":last"), highest});
            p.append({QStringLiteral(":pos"), unit.position});
            drawn = tags::raiseAccountCounter(
                db, *account,
                QStringLiteral(", ") + QLatin1String(asset_register::kHighestRecordSql) + QStringLiteral(" AS highest"),
                QLatin1String(asset_register::kHighestRecordSql) + QStringLiteral(" = :last OR ") + kStoredUnits +
                    QStringLiteral(" <= :pos"),
                p);
        }
        if (!drawn.isEmpty()) {
            values.series = QString::number(drawn.value(0, QStringLiteral("PropertyCount")).toLongLong());
            if (settings.padded) values.series = tags::padSeries(values.series, settings.seriesLength);
            result.recordNumber = asset_register::recordNumberAfter(drawn.value(0, QStringLiteral("highest")));
        } else {
            // No counter moved: the unit is there already, the account has
            // no row, or the account does not keep its own counter.
            const RowSet counts = db.query(QStringLiteral("SELECT ") + kStoredUnits + QStringLiteral(" AS stored, ") +
                                               QLatin1String(asset_register::kHighestRecordSql) +
                                               QStringLiteral(" AS highest"),
                                           lineParams(unit));
            if (counts.value(0, QStringLiteral("stored")).toLongLong() > unit.position) {
                result.outcome = Outcome::AlreadyThere;
                return result;   // rolled back: nothing was written
            }
            result.recordNumber = asset_register::recordNumberAfter(counts.value(0, QStringLiteral("highest")));
            // The series drawn and the account's counter raised at once.
            values.series = tags::takeSeries(db, *account, settings, session.today);
        }
        result.propertyNumber = tags::storeUnderFreeTag(db, session.templateParts, values, settings, [&](const QString& tag) {
            Params p = unitRow(tag);
            p.append({QStringLiteral(":taken"), tag});
            return db.exec(insertValues + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM tbFAAssetManager "
                                                         "WHERE PropNum = :taken AND PropNum <> '')"),
                           p) > 0;
        });
        tx.commit();
        stored(result.recordNumber.toLongLong());
        // The series last drawn is the account counter's value (an account
        // without a row moved no counter: the next unit's statement finds
        // that out and draws as usual).
        if (ownCounter) session.counters.insert(*account, values.series.toLongLong());
    } catch (const std::exception& e) {
        result.outcome = Outcome::Failed;
        result.error = errorText(e);
        result.recordNumber.clear();
        result.propertyNumber.clear();
    }
    return result;
}

PostOutcome postReport(Database& db, const QString& reportNumber, const QString& transDate,
                       const std::function<void(const Unit&, const UnitResult&)>& unitRefused) {
    PostOutcome out;
    const QVector<Unit> units = missingUnits(db, reportNumber);
    PostSession session;
    for (const Unit& unit : units) {
        const UnitResult r = newItem(db, unit, transDate, session);
        switch (r.outcome) {
        case Outcome::Stored: ++out.stored; break;
        case Outcome::AlreadyThere: break;
        case Outcome::Failed:
            // Another workstation holding the register, or a connection gone:
            // the next unit would wait as long or fail alike.
            if (lockWaitOrConnectionLost(r.error)) {
                out.stopped = true;
                out.error = r.error;
                return out;
            }
            [[fallthrough]];
        case Outcome::NoAccountCode:
            if (unitRefused) unitRefused(unit, r);
            break;
        }
    }
    return out;
}

}  // namespace fa::inventory_receipts
