#include "acknowledgement/InventoryReceipts.h"

#include <QHash>

#include "acknowledgement/AssetRegister.h"
#include "core/Decimal.h"
#include "core/ErrorText.h"
#include "core/mod_Global.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "services/PropertyTags.h"

namespace fa::inventory_receipts {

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
        qint64 quantity = received.toText().toLongLong();
        const QString key = u.caNum + QChar(0x1F) + u.poNum + QChar(0x1F) + u.itemId;
        if (!stored.contains(key))
            stored.insert(key, db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager WHERE CANum = :ca "
                                                        "AND COALESCE(PONum, '') = :po AND COALESCE(ItemID, '') = :item"),
                                         {{QStringLiteral(":ca"), u.caNum},
                                          {QStringLiteral(":po"), u.poNum},
                                          {QStringLiteral(":item"), u.itemId}})
                                   .toLongLong());
        const qint64 already = qMin(stored[key], qMax<qint64>(quantity, 0));
        stored[key] -= already;
        for (qint64 n = already; n < quantity; ++n) units.append(u);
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
        const qint64 highest = session.highest;
        session.highest = -1;
        // The register is held first, as by every posting; the highest record
        // number is read under that hold, with the account's counter drawn in
        // the same statement where the account keeps its own counter.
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
                session.highest = known.highest + 1;
                session.counters.insert(*account, known.counter + 1);
                return result;
            }
        }

        const RowSet drawn = ownCounter ? tags::raiseAccountCounter(db, *account,
                                                                   QStringLiteral(", ") +
                                                                       QLatin1String(asset_register::kHighestRecordSql) +
                                                                       QStringLiteral(" AS highest"))
                                        : RowSet();
        if (!drawn.isEmpty()) {
            values.series = QString::number(drawn.value(0, QStringLiteral("PropertyCount")).toLongLong());
            if (settings.padded) values.series = tags::padSeries(values.series, settings.seriesLength);
            result.recordNumber = asset_register::recordNumberAfter(drawn.value(0, QStringLiteral("highest")));
        } else {
            result.recordNumber = asset_register::recordNumberAfter(
                db.scalar(QStringLiteral("SELECT ") + QLatin1String(asset_register::kHighestRecordSql)));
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
        session.highest = result.recordNumber.toLongLong();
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

}  // namespace fa::inventory_receipts
