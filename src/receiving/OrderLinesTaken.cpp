// The order lines a receiving report takes, read again by its save and its
// post: still lines of a posted order as the report read them, and not
// received meanwhile on another report.
#include <QMap>

#include "database/procedures/OrderReceipts.h"
#include "platform/db/Database.h"
#include "receiving/ReceivingReports.h"

namespace fa::receiving {

namespace {

bool isSet(const QVariant& value) {
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    return text.toLongLong() != 0;
}

// "Purchase order" or "Job order", by the order's stored type; in the
// middle of a sentence in lower case.
QString orderKind(const QString& type, bool first = true) {
    const QString kind = type == QLatin1String("2") ? QStringLiteral("Job order") : QStringLiteral("Purchase order");
    return first ? kind : kind.toLower();
}

// The order line `line` still stands as read: on its order, of its item,
// free or paid as read, and of its asset.
bool standsAsRead(Database& db, const TakenLine& line) {
    const RowSet row = db.query(
        QStringLiteral("SELECT PONum, ItemID, IsFree, PropNum FROM tbFAPODetail WHERE POSequence = :s"),
        {{QStringLiteral(":s"), line.key}});
    if (row.isEmpty()) return false;
    if (row.text(0, QStringLiteral("PONum")).trimmed() != line.order) return false;
    if (row.text(0, QStringLiteral("ItemID")).trimmed() != line.item.trimmed()) return false;
    if (isSet(row.value(0, QStringLiteral("IsFree"))) != line.free) return false;
    return line.asset.trimmed().isEmpty() || row.text(0, QStringLiteral("PropNum")).trimmed() == line.asset.trimmed();
}

}  // namespace

QString takenLinesRefusal(Database& db, const QVector<TakenLine>& lines, const QString& nothingDone) {
    // The lines by their order, each order read once, in the order met.
    // A line read with no order is held to the order its key is on.
    QStringList orders;
    QMap<QString, QVector<TakenLine>> byOrder;
    for (TakenLine l : lines) {
        if (l.key.trimmed().isEmpty()) continue;
        if (l.order.isEmpty()) {
            const RowSet on = db.query(QStringLiteral("SELECT PONum FROM tbFAPODetail WHERE POSequence = :s"),
                                       {{QStringLiteral(":s"), l.key}});
            if (on.isEmpty())
                return QStringLiteral("Order line %1, which this report took, is not on file. %2").arg(l.key, nothingDone);
            l.order = on.text(0, QStringLiteral("PONum")).trimmed();
        }
        if (!byOrder.contains(l.order)) orders << l.order;
        byOrder[l.order] << l;
    }
    const QString afterTaken = QStringLiteral(" on another workstation after this report took its lines");
    for (const QString& order : orders) {
        const RowSet header = db.query(
            QStringLiteral("SELECT POStatus, COALESCE(POType, '1') AS POType FROM tbFAPOHeader WHERE PONum = :o"),
            {{QStringLiteral(":o"), order}});
        if (header.isEmpty())
            return QStringLiteral("Order %1, which this report took its lines from, is not on file. %2")
                .arg(order, nothingDone);
        const QString status = header.text(0, QStringLiteral("POStatus")).trimmed();
        const QString name = orderKind(header.text(0, QStringLiteral("POType")).trimmed()) + QLatin1Char(' ') + order;
        if (status == QLatin1String("2"))
            return QStringLiteral("%1 was cancelled%2. %3").arg(name, afterTaken, nothingDone);
        bool allStand = true;
        for (const TakenLine& l : byOrder.value(order))
            if (!standsAsRead(db, l)) {
                allStand = false;
                break;
            }
        if (status != QLatin1String("3"))
            return allStand ? QStringLiteral("%1 was unposted%2; it can be received again once it is posted. %3")
                                  .arg(name, afterTaken, nothingDone)
                            : QStringLiteral("%1 was unposted and saved again%2; load its lines again once it is "
                                             "posted. %3")
                                  .arg(name, afterTaken, nothingDone);
        if (!allStand)
            return QStringLiteral("%1 was saved again%2; load its lines again. %3").arg(name, afterTaken, nothingDone);
    }
    return {};
}

QString lineTakenElsewhereRefusal(Database& db, const QString& key, const QString& item, const QString& report,
                                  const QString& nothingDone) {
    const RowSet row = db.query(
        QStringLiteral("SELECT p.PONum, COALESCE(o.POType, '1') AS POType, (SELECT d.CANum ") +
            order_receipts::standingReportLines() +
            QStringLiteral("AND d.POSequence = p.POSequence AND d.CANum <> :n ORDER BY d.CANum DESC LIMIT 1) AS heldBy "
                           "FROM tbFAPODetail p LEFT JOIN tbFAPOHeader o ON o.PONum = p.PONum WHERE p.POSequence = :s"),
        {{QStringLiteral(":n"), report.trimmed()}, {QStringLiteral(":s"), key.trimmed()}});
    if (row.isEmpty() || row.isNull(0, QStringLiteral("heldBy"))) return {};
    const QString order = row.text(0, QStringLiteral("PONum")).trimmed();
    const QString what = item.trimmed().isEmpty() ? QStringLiteral("line %1").arg(key.trimmed()) : item.trimmed();
    return QStringLiteral("The %1 of %2 %3 was received on receiving report %4 on another workstation after this "
                          "report took it; load the order's lines again. %5")
        .arg(what, orderKind(row.text(0, QStringLiteral("POType")).trimmed(), false), order,
             row.text(0, QStringLiteral("heldBy")).trimmed(), nothingDone);
}

}  // namespace fa::receiving
