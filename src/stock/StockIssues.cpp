/*
 * Saves, loads, lists, posts and cancels stock issues of two classes, withdrawals and returns of
 * issued items, which share one code path and differ only in the table and key names tablesOf
 * picks and the stored procedures they call. A save checks every line, then in one transaction
 * holds the stock card first; a new document draws its number under the header table's lock, while
 * an edit locks its header row and is refused when closed or changed since loaded. An edit undoes
 * its stored lines on on-hand and the stock card before deleting them, and every save then writes
 * the lines anew with their on-hand change and stock-card rows. Post and cancel only set a flag on
 * the header and lines.
 */
#include "stock/StockIssues.h"

#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "services/EditedDocument.h"
#include "stock/StockCard.h"

namespace fa::stock_issues {

namespace {

// The tables of a class; names from the program only.
struct Tables {
    QString header;
    QString details;
    // The document-number column, named the same in the header and details tables.
    QString key;
    QString what;   // for messages
    QString title;  // the same, opening a sentence
};

// Any class but Withdrawal gets the return-of-issued-items tables.
Tables tablesOf(DocClass cls) {
    if (cls == DocClass::Withdrawal)
        return {QStringLiteral("tbFAWDHeader"), QStringLiteral("tbFAWDDetails"), QStringLiteral("WDNum"),
                QStringLiteral("withdrawal"), QStringLiteral("Withdrawal")};
    return {QStringLiteral("tbFARTHeader"), QStringLiteral("tbFARTDetails"), QStringLiteral("RTNum"),
            QStringLiteral("return of issued items"), QStringLiteral("Return of issued items")};
}

// The trimmed text read as a whole number: " 42 " gives 42, while "42a" or an empty text gives
// none, so callers stop before any query.
std::optional<qint64> numberOf(const QString& text) {
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

QVariant dateValue(const QDate& date) {
    return date.isValid() ? QVariant(datetext::toStored(date)) : QVariant(QMetaType(QMetaType::QString));
}

// MAX over a table with no rows is NULL, which toLongLong reads as 0, so the first document gets
// number 1.
qint64 highestNumber(Database& db, const Tables& t) {
    return db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.key, t.header)).toLongLong();
}

// The document's state by its flags: "POSTED" when it is posted (also when
// cancelled too), "CANCELLED" when only cancelled, "" when it is open or not
// stored.
QString closedState(Database& db, const Tables& t, qint64 number) {
    // The WHERE matches only a closed document, so an open or missing one gives no row and an
    // empty state; when both flags are set, Posted decides.
    const RowSet row = db.query(QStringLiteral("SELECT COALESCE(Posted, 0) AS Posted, COALESCE(Cancelled, 0) AS Cancelled "
                                               "FROM %1 WHERE (Posted = 1 OR Cancelled = 1) AND %2 = :num")
                                    .arg(t.header, t.key),
                                {{QStringLiteral(":num"), number}});
    if (row.isEmpty()) return {};
    return row.value(0, QStringLiteral("Posted")).toInt() == 1 ? QStringLiteral("POSTED") : QStringLiteral("CANCELLED");
}

// Sets one flag on the header and the lines of a document.
bool setFlag(Database& db, DocClass cls, const QString& number, const QString& column) {
    const Tables t = tablesOf(cls);
    const std::optional<qint64> num = numberOf(number);
    // A number that is not a whole number answers false with no transaction opened.
    if (!num) return false;
    const Params key{{QStringLiteral(":num"), *num}};
    Transaction tx(db);
    // No header matched: false is answered without commit; the lines are flagged only after the
    // header was, and their count is not checked.
    if (db.exec(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 = :num").arg(t.header, column, t.key), key) == 0)
        return false;
    db.exec(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 = :num").arg(t.details, column, t.key), key);
    tx.commit();
    return true;
}

}  // namespace

// Only "WD", in any case with spaces trimmed, is a withdrawal; anything else, empty included, is a
// return.
DocClass classOf(const QString& transClass) {
    return transClass.trimmed().toUpper() == QLatin1String("WD") ? DocClass::Withdrawal : DocClass::Return;
}

QString classCode(DocClass cls) { return cls == DocClass::Withdrawal ? QStringLiteral("WD") : QStringLiteral("RT"); }

Decimal lineCost(const Line& line) { return (line.quantity * line.unitCost.round(2)).round(2); }

Decimal totalCost(const QVector<Line>& lines) {
    // Starts from a zero at two decimals, so no lines give a total of 0.00.
    Decimal total = Decimal().round(2);
    for (const Line& line : lines) total += lineCost(line);
    return total;
}

QString save(Database& db, const SaveRequest& request) {
    const Tables t = tablesOf(request.cls);
    const Document& doc = request.document;
    const QString code = classCode(request.cls);
    // Every line is checked before the transaction opens, so a refused line leaves nothing locked
    // or written.
    for (const Line& line : doc.lines) {
        // Rounding to whole units changes the value only when it has a fraction: 2.5 is refused, 3
        // is taken.
        if (line.quantity.round(0) != line.quantity)
            throw DbError(QStringLiteral("The quantity %1 of item %2 is not a whole number.")
                              .arg(line.quantity.toText(), line.itemId));
        // A quantity below one would move stock the other way.
        const QString item = line.itemId.trimmed();
        checkedForColumn(line.quantity, QStringLiteral("The quantity of item %1").arg(item), Sign::Positive,
                         stock::kCostScale);
        checkedForColumn(line.unitCost, QStringLiteral("The unit cost of item %1").arg(item), Sign::NotNegative,
                         stock::kCostScale);
        // The line's cost and, after the loop, the total are checked with either sign allowed.
        checkedForColumn(lineCost(line), QStringLiteral("The cost of item %1").arg(item), Sign::Any, stock::kCostScale);
    }
    checkedForColumn(totalCost(doc.lines), QStringLiteral("The total cost"), Sign::Any, stock::kCostScale);

    Transaction tx(db);
    // The stock card first, as every stock writer holds it, before any item.
    stock::holdStockCard(db);

    qint64 number = 0;
    if (request.mode == SaveMode::New) {
        // Holding the header table while MAX is read keeps two new saves from drawing the same
        // number.
        db.lockForUpdate(t.header);
        number = highestNumber(db, t) + 1;
    } else {
        const std::optional<qint64> num = numberOf(doc.number);
        if (!num) throw DbError(QStringLiteral("There is no %1 numbered '%2' to edit.").arg(t.what, doc.number));
        number = *num;
        // Only an open document is opened for editing; a post or a cancel on
        // another workstation since then is final, and its lines are not
        // moved again. Saved again there, its lines and header are no longer
        // those this save would reverse and write over.
        db.lockForUpdate(t.header, t.key + QStringLiteral(" = :num"), {{QStringLiteral(":num"), number}});
        const QString state = closedState(db, t, number);
        using edited_document::Stored;
        // The flag state read under the row lock becomes the Stored kind the refusal check takes.
        const Stored stored = state.isEmpty()                     ? Stored::Open
                              : state == QLatin1String("POSTED") ? Stored::Posted
                                                                 : Stored::Cancelled;
        const QString text = QString::number(number);
        // The window's snapshot is compared with a fresh load under the lock; both sides are built
        // by asLoaded, so they line up field by field, and an empty answer lets the edit go on.
        const QString refusal =
            edited_document::refusal(t.title + QLatin1Char(' ') + text, stored, request.loaded,
                                     asLoaded(loadHeader(db, request.cls, text), loadLines(db, request.cls, text)));
        if (!refusal.isEmpty()) throw DbError(refusal);
    }

    const Params header{{QStringLiteral(":num"), number},
                        {QStringLiteral(":type"), doc.transType.trimmed()},
                        {QStringLiteral(":transfer"), dateValue(doc.transferDate)},
                        {QStringLiteral(":date"), dateValue(doc.transDate)},
                        {QStringLiteral(":prop"), doc.propNum.trimmed()},
                        {QStringLiteral(":emp"), doc.empId.trimmed()},
                        {QStringLiteral(":dept"), doc.deptId.trimmed()},
                        {QStringLiteral(":supplier"), doc.supplierId.trimmed()},
                        {QStringLiteral(":purpose"), doc.purpose.trimmed()},
                        {QStringLiteral(":total"), totalCost(doc.lines).toVariantForBinding(db.backend())},
                        {QStringLiteral(":user"), request.userId.trimmed()}};
    const Params key{{QStringLiteral(":num"), number}};
    // Stock-card rows are dated today at midnight, not with the document's TransDate.
    const QDateTime today(request.today, QTime(0, 0));

    if (request.mode == SaveMode::New) {
        db.exec(QStringLiteral("INSERT INTO %1 (%2, TransType, TransferDate, TransDate, PropNum, EmpID, DeptID, "
                               "SupplierID, Purpose, totalCost, UserID) VALUES (:num, :type, :transfer, :date, :prop, "
                               ":emp, :dept, :supplier, :purpose, :total, :user)")
                    .arg(t.header, t.key),
                header);
    } else {
        // The flags stay as stored: the save never writes them.
        if (db.exec(QStringLiteral("UPDATE %1 SET TransType = :type, TransferDate = :transfer, TransDate = :date, "
                                   "PropNum = :prop, EmpID = :emp, DeptID = :dept, SupplierID = :supplier, "
                                   "Purpose = :purpose, totalCost = :total, UserID = :user WHERE %2 = :num")
                        .arg(t.header, t.key),
                    header) == 0)
            throw DbError(QStringLiteral("There is no %1 numbered '%2' to edit.").arg(t.what).arg(number));

        // Undo the stored lines: on hand, and on the stock card with negated
        // quantity and cost, under the header just saved.
        const RowSet stored = db.query(
            QStringLiteral("SELECT d.ItemID, d.Quantity, d.UnitCost, h.PropNum, h.DeptID, h.EmpID, h.SupplierID, "
                           "h.UserID FROM %1 d JOIN %2 h ON h.%3 = d.%3 WHERE d.%3 = :num ORDER BY d.%4")
                .arg(t.details, t.header, t.key,
                     request.cls == DocClass::Withdrawal ? QStringLiteral("WDDetailID") : QStringLiteral("RTDetailID")),
            key);
        // Stored quantities are read at whole units and stored costs at two decimals; the details'
        // UnitCost holds the line's cost, so each reversal negates both, a line of 4 costing 10.00
        // giving -4 and -10.00.
        QVector<stock::StockCardRow> reversals;
        for (int i = 0; i < stored.size(); ++i) {
            const QString item = stored.text(i, QStringLiteral("ItemID"));
            const Decimal quantity = Decimal::fromDatabase(stored.value(i, QStringLiteral("Quantity")), 0);
            const Decimal cost = Decimal::fromDatabase(stored.value(i, QStringLiteral("UnitCost")), 2);
            // The stored quantity goes to the procedure as text along with the item and the class
            // code.
            db.call(QStringLiteral("spFA_UpdateOnHand"), {quantity.toText(), item, code});
            stock::StockCardRow row;
            row.transClass = code;
            row.transType = doc.transType.trimmed();
            row.transDate = today;
            row.transNum = QString::number(number);
            row.itemId = item;
            row.quantity = -quantity;
            row.unitCost = -cost;
            row.propNum = stored.text(i, QStringLiteral("PropNum"));
            row.deptId = stored.text(i, QStringLiteral("DeptID"));
            row.empId = stored.text(i, QStringLiteral("EmpID"));
            row.supplierId = stored.text(i, QStringLiteral("SupplierID"));
            row.userId = stored.text(i, QStringLiteral("UserID"));
            reversals << row;
        }
        // Reversals are posted before the new movements, so they take the lower record numbers.
        stock::PostStockCard(db, reversals);
        // The old lines go; the lines below are inserted under new detail IDs.
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = :num").arg(t.details, t.key), key);
    }

    // The lines, each with its stock-card row and its change of on-hand.
    QVector<stock::StockCardRow> movements;
    for (const Line& line : doc.lines) {
        const Decimal cost = lineCost(line);
        // UnitCost stores the line's cost (quantity times unit cost) and CurUnitcost the unit cost
        // at two decimals.
        db.exec(QStringLiteral("INSERT INTO %1 (%2, ItemID, Quantity, UnitCost, CurUnitcost) "
                               "VALUES (:num, :item, :qty, :cost, :unit)")
                    .arg(t.details, t.key),
                {{QStringLiteral(":num"), number},
                 {QStringLiteral(":item"), line.itemId.trimmed()},
                 {QStringLiteral(":qty"), line.quantity.round(0).toVariantForBinding(db.backend())},
                 {QStringLiteral(":cost"), cost.toVariantForBinding(db.backend())},
                 {QStringLiteral(":unit"), line.unitCost.round(2).toVariantForBinding(db.backend())}});
        // A withdrawal lowers the item's on-hand and a return raises it by the line quantity.
        stock::addToOnHand(db, line.itemId.trimmed(),
                           request.cls == DocClass::Withdrawal ? -line.quantity : line.quantity);
        stock::StockCardRow row;
        row.transClass = code;
        row.transType = doc.transType.trimmed();
        row.transDate = today;
        row.transNum = QString::number(number);
        row.itemId = line.itemId.trimmed();
        // The stock-card quantity is the line's positive quantity for both classes; transClass
        // tells them apart, while on-hand moved with the sign above.
        row.quantity = line.quantity;
        // The line's cost, as the stock card keeps it for stock issues.
        row.unitCost = cost;
        row.propNum = doc.propNum.trimmed();
        row.deptId = doc.deptId.trimmed();
        row.empId = doc.empId.trimmed();
        row.supplierId = doc.supplierId.trimmed();
        row.userId = request.userId.trimmed();
        movements << row;
    }
    // All new rows are posted in one batch after the lines, so they take consecutive record
    // numbers.
    stock::PostStockCard(db, movements);
    tx.commit();
    return QString::number(number);
}

// Read without any lock, so it is only a proposal; a new save draws its number again under the
// header table's lock.
QString proposedNumber(Database& db, DocClass cls) { return QString::number(highestNumber(db, tablesOf(cls)) + 1); }

RowSet loadHeader(Database& db, DocClass cls, const QString& number) {
    return db.call(cls == DocClass::Withdrawal ? QStringLiteral("spFA_Load_WDItem") : QStringLiteral("spFA_Load_RTItem"),
                   {number.trimmed()});
}

RowSet loadLines(Database& db, DocClass cls, const QString& number) {
    return db.call(cls == DocClass::Withdrawal ? QStringLiteral("spFA_Load_WDItemDetails")
                                               : QStringLiteral("spFA_Load_RTItemDetails"),
                   {number.trimmed()});
}

// The two filters go to the procedure as 1 or 0.
RowSet list(Database& db, DocClass cls, const QString& search, bool showCancelled, bool showPosted) {
    return db.call(cls == DocClass::Withdrawal ? QStringLiteral("spFA_Load_WDList") : QStringLiteral("spFA_Load_RTList"),
                   {search.trimmed(), showCancelled ? 1 : 0, showPosted ? 1 : 0});
}

// The header columns the save writes back, spelt as the load procedures name them, plus each
// line's key, so a resaved document, whose lines get new keys, no longer matches.
QStringList asLoaded(const RowSet& header, const RowSet& lines) {
    return edited_document::texts(header, {QStringLiteral("TransType"), QStringLiteral("TransferDate"),
                                           QStringLiteral("Transdate"), QStringLiteral("propNum"),
                                           QStringLiteral("EmpID"), QStringLiteral("DeptId"),
                                           QStringLiteral("supplierID"), QStringLiteral("totalCost"),
                                           QStringLiteral("Purpose")}) +
           edited_document::texts(lines, {QStringLiteral("LineKey")});
}

// A number that is not a whole number gives an empty answer, so editing is not refused here.
QString editRefusal(Database& db, DocClass cls, const QString& number) {
    const std::optional<qint64> num = numberOf(number);
    return num ? closedState(db, tablesOf(cls), *num) : QString();
}

// Only flags the document; stock and on-hand were already moved when it was saved.
bool post(Database& db, DocClass cls, const QString& number) {
    return setFlag(db, cls, number, QStringLiteral("Posted"));
}

bool cancel(Database& db, DocClass cls, const QString& number) {
    return setFlag(db, cls, number, QStringLiteral("Cancelled"));
}

}  // namespace fa::stock_issues
