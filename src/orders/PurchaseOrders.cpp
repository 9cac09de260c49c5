/*
 * Turns the text of the order grids into decimals and back, stores new and edited purchase and job
 * orders with their lines and the requisition lines they take, and runs the register's post,
 * cancel and unpost actions. savePurchaseOrder first runs checks that write nothing. It then opens
 * one transaction, draws a number or locks and compares the edited order, writes the header,
 * replaces the lines, marks requisition lines, writes the audit line and commits. Errors inside
 * the save are thrown, as SaveError or as other exceptions, and caught once at its end; an early
 * return leaves the transaction uncommitted. Each status change locks the header row through
 * lockedOrderStatus and changes the status only from the value it expects.
 */
#include "orders/PurchaseOrders.h"

#include <QLocale>
#include <QMap>
#include <QSet>

#include "core/ErrorText.h"
#include "core/mod_Global.h"
#include "database/procedures/OrderReceipts.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "services/EditedDocument.h"
#include "services/Numbering.h"

namespace fa::orders {

// ---- Amounts in the grids ------------------------------------------------------

std::optional<Decimal> readNumber(const QString& cell) {
    // Trimming first makes a cell of spaces count as blank, and so as zero rather than as no
    // value.
    const QString t = cell.trimmed();
    if (t.isEmpty()) return Decimal();
    // Parsed in the default QLocale, so the workstation's own grouping and decimal marks are what
    // it accepts.
    return Decimal::parse(t, QLocale());
}

// Unreadable text becomes zero, so the window's arithmetic never stops on it; the save uses
// readNumber instead, so that it can refuse such text.
Decimal cellValue(const QString& cell) { return readNumber(cell).value_or(Decimal()); }

// Traced: "  +007.5kg" loses its spaces, the '+' is read as the sign, the digits "007" are taken
// up to the '.', leading zeros are cut to "7", and "7" is returned.
QString wholeQuantity(const QString& typed) {
    QString text = typed;
    // Only spaces and tabs are removed, so "1 200" reads as 1200 while "1,200" stops at the comma
    // and gives "1".
    text.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    QString digits;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) digits += text[i++];
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    // A lone sign, no digits or an all-zero run all give an unsigned "0", so "-0" never comes
    // back.
    if (digits.isEmpty() || digits == QLatin1String("0")) return QStringLiteral("0");
    return negative ? QLatin1Char('-') + digits : digits;
}

QString cellText(const Decimal& value) { return value.format(2, true); }

// The value is rounded to two decimals and compared with itself to see whether it has more. For
// example, 12.5 rounds to 12.50, which is equal, so it shows "12.50". 3.14159 rounds to 3.14,
// which differs, so it is shown at four decimals as 3.1416.
QString priceText(const Decimal& value) {
    const Decimal cents = value.round(2);
    return cents == value ? cellText(cents) : value.round(kUnitCostScale).format(kUnitCostScale, true);
}

QString plainNumber(const Decimal& value) {
    if (value.isZero()) return QStringLiteral("0");
    QString t = value.toText();
    // Zeros are cut only when there is a point, so "4700" keeps its zeros, while "1234.50" becomes
    // "1234.5" and "4700.00" becomes "4700".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t;
}

LineAmounts lineAmounts(const QString& quantity, const QString& unitCost, const QString& laborCost,
                        const QString& discount) {
    LineAmounts a;
    // Labour is added after the product, not multiplied: quantity 3, unit cost 10 and labour 5
    // give a total of 35; a discount of 2 then gives a net of 33.
    a.total = cellValue(quantity) * cellValue(unitCost) + cellValue(laborCost);
    a.net = a.total - cellValue(discount);
    return a;
}

Decimal freeItemValue(const QString& quantity, const QString& unitCost, const QString& laborCost) {
    // The same sum as a line's total, with no discount taken.
    return cellValue(unitCost) * cellValue(quantity) + cellValue(laborCost);
}

Decimal columnSum(const QStringList& cells) {
    Decimal sum;
    for (const QString& c : cells) sum += cellValue(c);
    // Rounds once, after adding, not cell by cell: cells 1.234 and 2.345 sum to 3.579, which
    // becomes 3.58.
    return sum.round(kMoneyScale);
}

bool lineLacksValue(const QString& itemId, const QString& quantity, const QString& unitCost) {
    // A row with no item is never flagged, whatever its amounts. A row with an item is flagged
    // when its quantity or unit cost is blank, unreadable or zero.
    return !itemId.trimmed().isEmpty() && (cellValue(quantity).isZero() || cellValue(unitCost).isZero());
}

bool orderIsPending(int lineRows, const QString& netCostBox, const QString& freeGoodsBox) {
    // With no line rows the order is never pending. With two rows, a net of "0.00" and a blank
    // free-goods box, it is pending.
    return lineRows > 0 && (cellValue(netCostBox) + cellValue(freeGoodsBox)).isZero();
}

// ---- Number ---------------------------------------------------------------------

QString drawOrderNumber(Database& db, int poType) {
    using numbering::DocumentKind;
    // Only type 2 draws from the job-order kind; every other value draws a purchase-order number.
    return numbering::issueDocumentNumber(db, poType == 2 ? DocumentKind::JobOrder : DocumentKind::PurchaseOrder)
        .trimmed();
}

// ---- Save -----------------------------------------------------------------------

bool isHeaderComplete(const QString& supplierId, const QString& terms) {
    // A supplier or term of only spaces counts as missing.
    return !supplierId.trimmed().isEmpty() && !terms.trimmed().isEmpty();
}

QString refusalText() {
    return QStringLiteral("Either one of the following has occured.\r\n\r\n(a) Incomplete entry.\r\n"
                          "(b) There is a pending entry.\r\n(c) No PO details to save.");
}

namespace {

// The module name written into every audit line this file makes.
const QString kModule = QStringLiteral("Fixed Asset");

// A refusal or failure found while the save runs; the message names the row.
struct SaveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The message is used as it stands by savePurchaseOrder's catch, unlike other exceptions, which go
// through errorText.
[[noreturn]] void fail(const QString& message) { throw SaveError(message.toStdString()); }

// A cell that must read as a number for the save, rounded to its column's scale.
// Quantities must be above 0 and costs not negative, whichever caller hands
// them over, and every amount must fit its column.
QVariant bound(Database& db, const QString& cell, int scale, const QString& what, int row, Sign sign) {
    // A blank cell reads as zero here, so a blank quantity passes this test and is left to the
    // sign check.
    const std::optional<Decimal> v = readNumber(cell);
    if (!v) fail(QStringLiteral("%1 \"%2\" in row %3 is not a number.").arg(what, cell.trimmed()).arg(row));
    try {
        // Any exception from the column check or the binding is thrown again as a SaveError
        // carrying errorText's wording.
        return checkedForColumn(*v, QStringLiteral("%1 in row %2").arg(what).arg(row), sign, scale)
            .toVariantForBinding(db.backend());
    } catch (const std::exception& e) {
        fail(errorText(e));
    }
}

// There is no sign or scale check here; the callers pass the value on to inColumn.
Decimal required(const QString& box, const QString& what) {
    const std::optional<Decimal> v = readNumber(box);
    if (!v) fail(QStringLiteral("%1 \"%2\" is not a number.").arg(what, box.trimmed()));
    return *v;
}

// A footer amount that must fit its column.
Decimal inColumn(const Decimal& value, const QString& what) {
    try {
        // Only the throw matters; the checked value is dropped, and the value goes back unrounded
        // for the header to round when it binds it.
        checkedForColumn(value, what, Sign::Any, kMoneyScale);
    } catch (const std::exception& e) {
        fail(errorText(e));
    }
    return value;
}

QVariant valueInPeso(Database& db, const QString& currencyId) {
    const RowSet r = db.query(QStringLiteral("SELECT COALESCE(ValueInPeso, 0) AS ValueInPeso "
                                             "FROM INVENTORY.tbInvCurrency WHERE CurrencyID = :c"),
                              {{QStringLiteral(":c"), currencyId}});
    // No row for the currency gives zero, and so does a NULL ValueInPeso through COALESCE.
    const Decimal v = r.isEmpty() ? Decimal() : Decimal::fromDatabase(r.value(0, QStringLiteral("ValueInPeso")), kRateScale);
    return v.toVariantForBinding(db.backend());
}

QString nextLineKey(Database& db) {
    // The key joins the numbering date with the POSequence counter's value; storeLines calls
    // advanceLineCounter after each row it stores and before it draws the next key.
    return numbering::lineKey(numbering::numberDate(db),
                              numbering::nextCounterValue(db, numbering::Counter::POSequence));
}

void advanceLineCounter(Database& db) { db.call(QStringLiteral("spFA_IncrementSequence"), {QStringLiteral("3")}); }

// "Requisition line K1 of purchase request R1 in row 2", or without the
// requisition where none is known.
QString requisitionLine(const QString& key, const QString& requisition, int row) {
    // The requisition number is the one the grid row carries, not one looked up from the database.
    return requisition.trimmed().isEmpty()
               ? QStringLiteral("Requisition line %1 in row %2").arg(key).arg(row)
               : QStringLiteral("Requisition line %1 of purchase request %2 in row %3").arg(key, requisition.trimmed()).arg(row);
}

// The order, other than `number`, whose line holds requisition line `key`
// while it stands (a cancelled order has given its lines back); "" for none.
QString orderHolding(Database& db, const QString& key, const QString& number) {
    // Skips this order, free lines and cancelled orders. ORDER BY with LIMIT 1 names the lowest
    // order number when more than one holds the line.
    return db
        .scalar(QStringLiteral("SELECT d.PONum FROM tbFAPODetail d JOIN tbFAPOHeader h ON h.PONum = d.PONum "
                               "WHERE d.RIVSequence = :s AND d.IsFree = 0 AND d.PONum <> :n "
                               "AND COALESCE(h.POStatus, '') <> '2' ORDER BY d.PONum LIMIT 1"),
                {{QStringLiteral(":s"), key}, {QStringLiteral(":n"), number}})
        .toString()
        .trimmed();
}

// Takes the requisitions the order `number` draws on, each one once and in
// one order (so two saves never wait on each other crosswise), where they are
// still posted; then marks each requisition line the order takes, only where
// no order has it yet. Another workstation saving an order over the same line
// waits for this one and then finds the line taken.
void takeRequisitionLines(Database& db, const QVector<OrderLine>& lines, const QString& number) {
    // QMap keeps the requisition numbers sorted, which gives the fixed locking order; the value is
    // the first 1-based grid row, used in messages.
    QMap<QString, int> requisitions;   // number -> first row naming it
    struct Taken {
        int row;
        QString key;
        QString requisition;
    };
    QVector<Taken> taken;
    for (int i = 0; i < lines.size(); ++i) {
        const OrderLine& l = lines[i];
        const QString seq = l.rivSequence.trimmed();
        // Rows without an item, or without a requisition line, take nothing.
        if (l.itemId.trimmed().isEmpty() || seq.isEmpty()) continue;
        const RowSet r = db.query(QStringLiteral("SELECT RIVNum FROM tbFARIVDetail WHERE RIVSequence = :s"),
                                  {{QStringLiteral(":s"), seq}});
        if (r.isEmpty()) fail(requisitionLine(seq, l.rivNum, i + 1) + QStringLiteral(" does not exist."));
        const QString riv = r.text(0, QStringLiteral("RIVNum"));
        // Only the first row naming a requisition is kept for its message.
        if (!requisitions.contains(riv)) requisitions.insert(riv, i + 1);
        taken.append({i + 1, seq, riv});
    }
    // The requisition headers are held as their unpost holds them, so an
    // unpost cannot slip in between this check and the commit.
    for (auto it = requisitions.cbegin(); it != requisitions.cend(); ++it) {
        const Params key{{QStringLiteral(":n"), it.key()}};
        // Locked before the status is read, so the status checked is the one held until commit.
        db.lockForUpdate(QStringLiteral("tbFARIVHeader"), QStringLiteral("RIVNum = :n"), key);
        const QString status =
            db.scalar(QStringLiteral("SELECT RIVStatus FROM tbFARIVHeader WHERE RIVNum = :n"), key).toString().trimmed();
        // Any other status refuses the whole save, and its message names the first row that draws
        // on that requisition.
        if (status != QLatin1String("3"))
            fail(QStringLiteral("Purchase request %1 in row %2 is no longer posted.").arg(it.key()).arg(it.value()));
    }
    for (const Taken& t : taken) {
        // The IsWithPO = '0' condition makes the update a test-and-set: zero rows changed means
        // the line was not free, and the save stops.
        const qint64 marked = db.exec(QStringLiteral("UPDATE tbFARIVDetail SET IsWithPO = '1' "
                                                     "WHERE RIVSequence = :s AND IsWithPO = '0'"),
                                      {{QStringLiteral(":s"), t.key}});
        if (marked != 0) continue;
        // The holder is looked up only for the message; when none is found the text names no
        // order.
        const QString holder = orderHolding(db, t.key, number);
        fail(requisitionLine(t.key, t.requisition, t.row) +
             (holder.isEmpty() ? QStringLiteral(" is already on a purchase order.")
                               : QStringLiteral(" is already on purchase order %1.").arg(holder)));
    }
}

// Holds the order's header row until the transaction ends and answers its
// stored status; DbError when there is no such order.
QString lockedOrderStatus(Database& db, const QString& number) {
    const Params key{{QStringLiteral(":num"), number}};
    // The lock comes before the read, so post, cancel and save all see the status as held.
    db.lockForUpdate(QStringLiteral("tbFAPOHeader"), QStringLiteral("PONum = :num"), key);
    const RowSet row = db.query(QStringLiteral("SELECT POStatus FROM tbFAPOHeader WHERE PONum = :num"), key);
    // DbError rather than SaveError, so inside the save its text passes through errorText.
    if (row.isEmpty()) throw DbError(QStringLiteral("The purchase order %1 does not exist.").arg(number));
    return row.text(0, QStringLiteral("POStatus")).trimmed();
}

// Why the edit of order `number`, loaded open with the header and the lines
// of `e`, may no longer be saved over it; "" while it stands as loaded.
// Holds the order's header row, as its post and cancel do, so neither can
// come between this check and the save's commit. A posted order may already
// be received on its line keys, a cancelled one has given back its
// requisition lines and repair jobs, and an order saved again has another
// header or other lines under new keys: the edit would rewrite each of them
// unseen.
QString editOvertaken(Database& db, const QString& number, const OrderEntry& e) {
    using edited_document::Stored;
    const Stored stored = edited_document::fromStatus(lockedOrderStatus(db, number));
    const std::optional<StoredOrder> header = readStoredOrder(db, number);
    // When the header cannot be read, the wording falls back to "Purchase order".
    const QString document =
        (header && header->poType == 2 ? QStringLiteral("Job order ") : QStringLiteral("Purchase order ")) + number;
    const QString refusal = edited_document::refusal(
        db, document, stored, QStringLiteral("SELECT POSequence FROM tbFAPODetail WHERE PONum = :num"),
        {{QStringLiteral(":num"), number}}, e.loadedLineKeys);
    if (!refusal.isEmpty()) return refusal;
    // The stored values read now must equal those read when the window loaded the order; any
    // difference, or a header that is gone, gives the saved-again refusal.
    return header && header->written == e.loadedHeader ? QString() : edited_document::savedAgain(document);
}

// Frees the requisition lines the stored order holds, before its lines go.
void freeStoredRequisitionLines(Database& db, const QString& number) {
    // The same selection of non-free rows with a requisition key that cancelOrder frees.
    const RowSet held = db.query(QStringLiteral("SELECT RIVSequence FROM tbFAPODetail "
                                                "WHERE PONum = :n AND IsFree = 0 AND COALESCE(RIVSequence, '') <> ''"),
                                 {{QStringLiteral(":n"), number}});
    for (int r = 0; r < held.size(); ++r)
        db.exec(QStringLiteral("UPDATE tbFARIVDetail SET IsWithPO = '0' WHERE RIVSequence = :s"),
                {{QStringLiteral(":s"), held.text(r, 0)}});
}

// Order lines and free items both take their keys from the one counter. Rows without an item are
// skipped, but row numbers keep their grid position so messages match what the user sees.
void storeLines(Database& db, const OrderEntry& e, const QString& number, const QString& poType) {
    for (int i = 0; i < e.lines.size(); ++i) {
        const OrderLine& l = e.lines[i];
        if (l.itemId.trimmed().isEmpty()) continue;
        const int row = i + 1;
        const QString key = nextLineKey(db);
        db.call(QStringLiteral("spFA_SavePODetail"),
                {number, key, l.rivNum.trimmed(), l.rivSequence.trimmed(), l.requisitionerId.trimmed(),
                 l.deptId.trimmed(), l.itemId.trimmed(), l.uomId.trimmed(),
                 bound(db, l.quantity, kMoneyScale, QStringLiteral("Quantity"), row, Sign::Positive),
                 bound(db, l.unitCost, kUnitCostScale, QStringLiteral("Unit Cost"), row, Sign::NotNegative), 0,
                 l.specification.trimmed(), l.rrType.trimmed(),
                 bound(db, l.discount, kMoneyScale, QStringLiteral("Discount"), row, Sign::NotNegative), poType,
                 l.propNum.trimmed(),
                 bound(db, l.laborCost, kMoneyScale, QStringLiteral("Labor Cost"), row, Sign::NotNegative),
                 l.repairSerial.trimmed()});
        advanceLineCounter(db);
    }
    for (int i = 0; i < e.freeItems.size(); ++i) {
        const FreeItem& f = e.freeItems[i];
        if (f.itemId.trimmed().isEmpty()) continue;
        const int row = i + 1;
        const QString key = nextLineKey(db);
        // Free items carry no requisition, requisitioner or property number, a zero discount and
        // the rrType with trailing newlines cut.
        db.call(QStringLiteral("spFA_SavePODetail"),
                {number, key, QString(), QString(), QString(), f.deptId.trimmed(), f.itemId.trimmed(),
                 f.uomId.trimmed(), bound(db, f.quantity, kMoneyScale, QStringLiteral("Quantity"), row, Sign::Positive),
                 bound(db, f.unitCost, kUnitCostScale, QStringLiteral("Unit Cost"), row, Sign::NotNegative),
                 QStringLiteral("1"),
                 QString(), TrimTrailingNewlines(f.rrType).trimmed(), 0, poType});
        advanceLineCounter(db);
    }
}

}  // namespace

SaveOutcome savePurchaseOrder(Database& db, const OrderEntry& e) {
    SaveOutcome out;
    try {
        // Checks that change nothing.
        const Decimal discount = inColumn(required(e.discount, QStringLiteral("Discount")), QStringLiteral("Discount"));
        const Decimal total =
            inColumn(required(e.totalCost, QStringLiteral("Total Amount")), QStringLiteral("Total Amount"));
        // For example, a total of 100 with a discount of 100 is refused; this happens before any
        // transaction is opened.
        if (total <= discount) {
            out.kind = SaveOutcome::InvalidDiscount;
            return out;
        }
        QStringList nets;
        for (const OrderLine& l : e.lines) nets << l.netCost;
        // The net is summed from the grid's net cells, not worked out again from quantities and
        // costs.
        const Decimal net = columnSum(nets);
        // Set before the column check, so a Failed outcome still carries the net text.
        out.netCost = plainNumber(net);
        inColumn(net, QStringLiteral("Net Amount"));
        // `i + 1 < size` leaves out the last row, the entry row, which may be blank. With three
        // rows and row 2 blank, the outcome is BlankItem with blankRow 2.
        for (int i = 0; i + 1 < e.lines.size(); ++i)
            if (e.lines[i].itemId.trimmed().isEmpty()) {
                out.kind = SaveOutcome::BlankItem;
                out.blankRow = i + 1;
                return out;
            }

        const QString poType = e.poType == 2 ? QStringLiteral("2") : QStringLiteral("1");
        // Any line row counts here, even a blank entry row.
        const bool complete = isHeaderComplete(e.supplierId, e.terms) && !e.lines.isEmpty();
        Transaction tx(db);
        QString number;
        if (e.mode == Mode::Add) {
            // A refused new order keeps the number drawn: it is committed.
            number = drawOrderNumber(db, e.poType);
            // Set before the refusal, so the caller can show the number that was drawn.
            out.number = number;
            if (!complete) {
                tx.commit();
                out.kind = SaveOutcome::Refused;
                return out;
            }
        } else {
            number = e.number.trimmed();
            out.number = number;
            // The header lock taken here is held until the save commits or is abandoned.
            const QString overtaken = editOvertaken(db, number, e);
            if (!overtaken.isEmpty()) {
                out.kind = SaveOutcome::Overtaken;
                out.error = overtaken;
                return out;   // nothing was written
            }
            // Checked after the overtaken test, so an order changed elsewhere reports Overtaken,
            // not Refused.
            if (!complete) {
                out.kind = SaveOutcome::Refused;
                return out;   // nothing was written
            }
        }

        // Positional: the order must match the parameters of both header procedures. The ETA is
        // added at the end only when sendEta is set.
        QVariantList header{number,
                            datetext::longDate(e.poDate),
                            e.supplierId.trimmed(),
                            e.termsId.trimmed(),
                            e.terms.trimmed(),
                            total.round(kMoneyScale).toVariantForBinding(db.backend()),
                            discount.round(kMoneyScale).toVariantForBinding(db.backend()),
                            net.toVariantForBinding(db.backend()),
                            e.remarks.trimmed(),
                            QString(),
                            e.withVAT ? QStringLiteral("1") : QStringLiteral("0"),
                            e.warranty.trimmed(),
                            e.accredited ? QStringLiteral("1") : QStringLiteral("0"),
                            QString(),
                            valueInPeso(db, QStringLiteral("")),   // the local currency
                            e.userId,
                            poType,
                            e.isManual ? 1 : 0,
                            e.approvedBy.trimmed()};
        if (e.sendEta) header << e.eta.trimmed();

        // An edit of a job order replaces lines that hold repair jobs: the
        // register's hold comes before them (after the header's, as the
        // order's post takes them), and a job whose line is gone is given
        // back once the new lines are stored.
        const bool jobOrderEdit =
            e.mode == Mode::Edit && (e.poType == 2 || storedOrderType(db, number) == QLatin1String("2"));
        if (e.mode == Mode::Add) {
            db.call(QStringLiteral("spFA_SavePOHeader"), header);
        } else {
            db.call(QStringLiteral("spFA_EditPOHeader"), header);
            if (jobOrderEdit) order_receipts::holdForOrderEdit(db);
            // Runs before the delete because it reads the detail rows being deleted; it also lets
            // the order take back its own requisition lines below.
            freeStoredRequisitionLines(db, number);
            db.exec(QStringLiteral("DELETE FROM tbFAPODetail WHERE PONum = :n"), {{QStringLiteral(":n"), number}});
        }
        storeLines(db, e, number, poType);
        if (jobOrderEdit) order_receipts::orderSaved(db, number);
        // Runs after the old lines are freed and the new ones stored, so a line this order held
        // before is free again to be marked.
        takeRequisitionLines(db, e.lines, number);
        db.call(QStringLiteral("spFa_SaveUserLogs"),
                {e.userId, kModule,
                 (e.mode == Mode::Add ? QStringLiteral("Saved Purchase Order : ") : QStringLiteral("Edited Purchase Order : ")) +
                     number});
        tx.commit();
        out.kind = SaveOutcome::Saved;
        return out;
    } catch (const std::exception& ex) {
        out.kind = SaveOutcome::Failed;
        // Only SaveError text is used as it stands.
        out.error = dynamic_cast<const SaveError*>(&ex) ? QString::fromStdString(ex.what()) : errorText(ex);
        return out;
    }
}

// ---- Register actions -------------------------------------------------------------

bool isOpenStatus(const QString& status) { return status == kOpen || status == kOpenToo; }

bool flagIsSet(const QVariant& value) {
    const QString t = value.toString().trimmed();
    // "true" in any case, or a number that is not zero: "1" and "2.5" are set, while "0.0", "yes"
    // and "" are not.
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok && n != 0;
}

std::optional<StoredOrder> readStoredOrder(Database& db, const QString& number) {
    // The values an edit's save writes back, in the order of the header's
    // procedures, then the supplier's name.
    const RowSet r = db.query(
        QStringLiteral("SELECT h.PODate, h.SupplierID, h.TermsID, h.Terms, h.TotalCost, h.Discount, h.NetCost, "
                       "h.Remarks, h.Footer, h.IsVAT, h.Warranty, h.IsAccredited, h.CurrencyID, h.ValueInPeso, "
                       "h.UserID, h.POType, h.isManual, h.ApprovedBy, h.ETA, h.PONum, h.POStatus, "
                       "COALESCE(s.SupplierName, i.SupplierName) AS supplierName "
                       "FROM tbFAPOHeader h "
                       "LEFT JOIN tbFASupplier s ON s.SupplierID = h.SupplierID "
                       "LEFT JOIN INVENTORY.tbInvSupplier i ON i.SupplierID = h.SupplierID "
                       "WHERE h.PONum = :num"),
        {{QStringLiteral(":num"), number.trimmed()}});
    if (r.isEmpty()) return std::nullopt;
    // The first 19 columns of the SELECT, by position, make up the list the save compares; PONum,
    // POStatus and the supplier name come after and are left out.
    constexpr int kWritten = 19;
    StoredOrder o;
    for (int c = 0; c < kWritten; ++c) o.written << r.text(0, c);
    const auto text = [&](const char* column) { return r.text(0, QString::fromLatin1(column)); };
    OrderRow& h = o.header;
    h.number = text("PONum");
    h.poDate = datetext::fromStored(text("PODate")).date();
    h.supplierId = text("SupplierID");
    h.supplierName = text("supplierName");
    h.termsId = text("TermsID");
    h.terms = text("Terms");
    h.totalCost = Decimal::fromDatabase(r.value(0, QStringLiteral("TotalCost")), kMoneyScale);
    h.discount = Decimal::fromDatabase(r.value(0, QStringLiteral("Discount")), kMoneyScale);
    h.netCost = Decimal::fromDatabase(r.value(0, QStringLiteral("NetCost")), kMoneyScale);
    h.remarks = text("Remarks");
    h.footer = text("Footer");
    h.withVAT = flagIsSet(r.value(0, QStringLiteral("IsVAT")));
    h.accredited = flagIsSet(r.value(0, QStringLiteral("IsAccredited")));
    h.currencyId = text("CurrencyID");
    h.status = text("POStatus");
    h.warranty = text("Warranty");
    h.isManual = flagIsSet(r.value(0, QStringLiteral("isManual")));
    h.eta = text("ETA");
    // Any value other than "2" gives type 1.
    o.poType = text("POType").trimmed() == QLatin1String("2") ? 2 : 1;
    return o;
}

namespace {

StatusChange notOpen(const QString& status) {
    // Every status other than cancelled, unknown codes included, reports AlreadyPosted.
    return status == kCancelled ? StatusChange::AlreadyCancelled : StatusChange::AlreadyPosted;
}

void auditLine(Database& db, const QString& userId, const QString& remark) {
    db.call(QStringLiteral("spFa_SaveUserLogs"), {userId, kModule, remark});
}

}  // namespace

StatusChange postOrder(Database& db, const QString& number, const QString& userId, QString* refusal) {
    const QString num = number.trimmed();
    Transaction tx(db);
    const QString status = lockedOrderStatus(db, num);
    if (!isOpenStatus(status)) return notOpen(status);
    // The WHERE repeats the open statuses, even though the lock has already confirmed them.
    db.exec(QStringLiteral("UPDATE tbFAPOHeader SET POStatus = '3' WHERE PONum = :num AND POStatus IN ('0', '1')"),
            {{QStringLiteral(":num"), num}});
    const RowSet jobs = db.call(QStringLiteral("spFA_UpdatePO_PostJO"), {num});
    // Only the Refusal column of the procedure's first row is read; an empty or missing value lets
    // the post go on.
    const QString why = jobs.isEmpty() ? QString() : jobs.text(0, QStringLiteral("Refusal"));
    if (!why.isEmpty()) {
        if (refusal) *refusal = why;
        return StatusChange::JobRefused;   // rolled back with the transaction
    }
    auditLine(db, userId, QStringLiteral("Posted Purchase Order : ") + num);
    tx.commit();
    return StatusChange::Done;
}

StatusChange cancelOrder(Database& db, const QString& number, const QString& userId) {
    const QString num = number.trimmed();
    Transaction tx(db);
    const QString status = lockedOrderStatus(db, num);
    if (!isOpenStatus(status)) return notOpen(status);
    const Params key{{QStringLiteral(":num"), num}};
    db.exec(QStringLiteral("UPDATE tbFAPOHeader SET POStatus = '2' WHERE PONum = :num AND POStatus IN ('0', '1')"), key);
    // Frees only the requisition lines of this order's non-free rows that carry a key.
    db.exec(QStringLiteral("UPDATE tbFARIVDetail SET IsWithPO = '0' WHERE RIVSequence IN "
                           "(SELECT d.RIVSequence FROM tbFAPODetail d WHERE d.PONum = :num AND d.IsFree = 0 "
                           "AND COALESCE(d.RIVSequence, '') <> '')"),
            key);
    order_receipts::orderCancelled(db, num);
    auditLine(db, userId, QStringLiteral("Cancelled Purchase Order : ") + num);
    tx.commit();
    return StatusChange::Done;
}

StatusChange unpostOrder(Database& db, const QString& number) {
    const QString num = number.trimmed();
    Transaction tx(db);
    const QString status = lockedOrderStatus(db, num);
    // Checked in turn: open, cancelled, and then anything else that is not posted or that a live
    // report holds reports AlreadyPosted.
    if (isOpenStatus(status)) return StatusChange::AlreadyOpen;
    if (status == kCancelled) return StatusChange::AlreadyCancelled;
    if (status != kPosted || hasLiveReceivingReport(db, num)) return StatusChange::AlreadyPosted;
    const Params key{{QStringLiteral(":num"), num}};
    // Unposting returns the order to '1', not to '0'.
    db.exec(QStringLiteral("UPDATE tbFAPOHeader SET POStatus = '1' WHERE PONum = :num AND POStatus = '3'"), key);
    order_receipts::orderUnposted(db, num);
    tx.commit();
    return StatusChange::Done;
}

namespace {
// Receiving reports of an order; purchase returns share the table and are
// no receiving reports.
const QString kReportsOfOrder = QStringLiteral(
    "SELECT 1 FROM tbFACAHeader WHERE PONum = :num AND (transType IS NULL OR transType <> 'RET') ");
}  // namespace

bool hasReceivingReport(Database& db, const QString& number, const QString& caStatus) {
    return !db.query(kReportsOfOrder + QStringLiteral("AND CAStatus = :status LIMIT 1"),
                     {{QStringLiteral(":num"), number.trimmed()}, {QStringLiteral(":status"), caStatus}})
                .isEmpty();
}

bool hasLiveReceivingReport(Database& db, const QString& number) {
    // A report with a NULL CAStatus counts as live.
    return !db.query(kReportsOfOrder + QStringLiteral("AND COALESCE(CAStatus, '') <> '2' LIMIT 1"),
                     {{QStringLiteral(":num"), number.trimmed()}})
                .isEmpty();
}

QString storedOrderType(Database& db, const QString& number) {
    const QString type =
        db.scalar(QStringLiteral("SELECT COALESCE(POType, '1') FROM tbFAPOHeader WHERE PONum = :num"),
                  {{QStringLiteral(":num"), number.trimmed()}})
            .toString()
            .trimmed();
    // Any value other than "2" becomes "1".
    return type == QLatin1String("2") ? type : QStringLiteral("1");
}

}  // namespace fa::orders
