// The checks and the save of a receiving report.
#include <algorithm>

#include <QSet>

#include "acknowledgement/AssetRegister.h"
#include "core/CodeCheck.h"
#include "core/ErrorText.h"
#include "core/mod_Global.h"
#include "database/procedures/OrderReceipts.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReports.h"
#include "services/EditedDocument.h"
#include "services/Numbering.h"
#include "stock/StockCard.h"

namespace fa::receiving {

// ---- Checks ----------------------------------------------------------------------------

bool allQtyReceivedEntered(const QStringList& received) {
    for (const QString& cell : received) {
        const std::optional<Decimal> value = readNumber(cell);
        if (!value || value->round(0, Rounding::HalfEven) <= Decimal()) return false;
    }
    return true;
}

QString headerRefusal(const QString& firstInvoice, const QString& deliveryStatusText, const QString& orderNumber,
                      bool manualTicked, bool allowManualWithoutOrder) {
    if (firstInvoice.trimmed().isEmpty()) return QStringLiteral("Invoice Number not filled up.");
    if (deliveryStatusText.isEmpty()) return QStringLiteral("Delivery Status not filled up.");
    if (!orderNumber.isEmpty()) return {};
    if (manualTicked && allowManualWithoutOrder) return {};
    return QStringLiteral("Item Purchase Order Number not filled up.");
}

bool deliveryInfoComplete(const QString& remarks, const QString& deliveryNumber, const QString& firstInvoice,
                          const QString& deliveryStatusText) {
    return !remarks.trimmed().isEmpty() && !deliveryNumber.trimmed().isEmpty() && !firstInvoice.trimmed().isEmpty() &&
           !deliveryStatusText.isEmpty();
}

QString missingDeliveryInfoQuestion() {
    return QStringList{QStringLiteral("Either one of the following is needed to enter."),
                       QString(),
                       QStringLiteral("(a) No Invoice Number."),
                       QStringLiteral("(b) No Delivery Number."),
                       QStringLiteral("(c) No Delivery Status."),
                       QStringLiteral("(d) No remarks."),
                       QString(),
                       QStringLiteral("Do you still want to proceed?")}
        .join(QStringLiteral("\r\n"));
}

Decimal backOrderOf(const QString& ordered, const QString& received) {
    return numberOf(wholePart(ordered)) - numberOf(wholePart(received));
}

std::optional<qint64> storedQuantity(const QString& received) {
    const std::optional<Decimal> value = readNumber(received);
    if (!value) return std::nullopt;
    const Decimal whole = value->round(0, Rounding::HalfEven);
    if (whole > Decimal(32767) || whole < Decimal(-32768)) return std::nullopt;
    return plainNumber(whole).toLongLong();
}

QString failureText(const QString& error) {
    return QStringLiteral("ERROR: ") + error + QStringLiteral(" .Please Contact RUZ/ADE for Assistance.");
}

// ---- Edit ------------------------------------------------------------------------------

StoredReport loadForEdit(Database& db, const QString& number) {
    StoredReport r;
    r.header = db.call(QStringLiteral("spFA_LoadCAHeaderDetails"), {number.trimmed()});
    if (r.header.isEmpty()) return r;
    r.invoices = db.query(QStringLiteral("SELECT IVNum FROM tbFAIVNum WHERE CANum = :n AND DRNum = :dr "
                                         "ORDER BY IVNumID"),
                          {{QStringLiteral(":n"), number.trimmed()},
                           {QStringLiteral(":dr"), r.header.text(0, QStringLiteral("DRNum")).trimmed()}});
    r.lines = db.call(QStringLiteral("spFA_LoadCADetails"), {number.trimmed()});
    return r;
}

QStringList asLoaded(const StoredReport& report) {
    static const QStringList header{
        QStringLiteral("CANum"),         QStringLiteral("CADate"),           QStringLiteral("IVNum"),
        QStringLiteral("IVDate"),        QStringLiteral("DRNum"),            QStringLiteral("DRDate"),
        QStringLiteral("PONum"),         QStringLiteral("DeliveryStatusID"), QStringLiteral("Remarks"),
        QStringLiteral("WarrantyBDate"), QStringLiteral("WarrantyEDate"),    QStringLiteral("DateReceived"),
        QStringLiteral("Discount"),      QStringLiteral("Discperc"),         QStringLiteral("FixedDiscount"),
        QStringLiteral("VAT"),           QStringLiteral("VATPerc"),          QStringLiteral("NetCost"),
        QStringLiteral("supplierID"),    QStringLiteral("ERFNum"),           QStringLiteral("isManual"),
        QStringLiteral("TotalCost"),     QStringLiteral("CAClass")};
    return edited_document::texts(report.header, header) +
           edited_document::texts(report.invoices, {QStringLiteral("IVNum")}) +
           edited_document::texts(report.lines, {QStringLiteral("CASequence")});
}

// ---- Save ------------------------------------------------------------------------------

namespace {

const QString kModule = QStringLiteral("Fixed Asset");
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void refuse(const QString& why) { throw Refusal(why.toStdString()); }

Decimal required(const QString& text, const QString& what, int line = 0) {
    const std::optional<Decimal> value = readNumber(text);
    if (value) return *value;
    const QString where = line > 0 ? QStringLiteral(" of line %1").arg(line) : QString();
    refuse(QStringLiteral("%1%2 \"%3\" is not a number.").arg(what, where, text.trimmed()));
}

Decimal zeroWhenBlank(const QString& text, const QString& what) {
    return text.trimmed().isEmpty() ? Decimal() : required(text, what);
}

QVariant money(Database& db, const Decimal& value, int scale) {
    return value.round(scale, Rounding::HalfEven).toVariantForBinding(db.backend());
}

// An amount as its column keeps it, refused (with its name) when it does not
// fit or has a sign the column does not take.
Decimal checked(const Decimal& value, const QString& what, Sign sign, int scale, int line = 0,
                int precision = kColumnPrecision) {
    const QString name = line > 0 ? QStringLiteral("%1 of line %2").arg(what).arg(line) : what;
    try {
        return checkedForColumn(value.round(scale, Rounding::HalfEven), name, sign, scale, precision);
    } catch (const std::exception& e) {
        refuse(errorText(e));
    }
}

QString storedDate(const QDate& date) { return date.isValid() ? datetext::toStored(date) : QString(); }

// A report line with its numbers read and rounded, ready to bind.
struct PreparedLine {
    const ReportLine* cells = nullptr;
    qint64 quantity = 0;
    Decimal backOrder;
    Decimal unitCost;
    Decimal laborCost;
    qint64 repairSerial = 0;   // the repair job a job-order line receives; 0 for none
    bool handEntered = false;  // a job order entered by hand: the save links the job
};

// The orders the report receives against, each held in a fixed order (so
// two saves never wait on each other crosswise) until the transaction ends:
// the header's order, the orders the lines were read from, and those of the
// lines an edited report held before. An order's unpost, which refuses while
// a receiving report holds the order, cannot slip in between; what the lines
// read is then checked under these holds (takenLinesRefusal).
void holdOrders(Database& db, const QString& headerOrder, const QVector<TakenLine>& taken,
                const QStringList& formerKeys) {
    QSet<QString> orders;
    if (!headerOrder.isEmpty()) orders.insert(headerOrder);
    for (const TakenLine& t : taken) orders.insert(t.order);
    for (const QString& key : formerKeys) {
        const QVariant po = db.scalar(QStringLiteral("SELECT PONum FROM tbFAPODetail WHERE POSequence = :s"),
                                      {{QStringLiteral(":s"), key}});
        if (!po.isNull()) orders.insert(po.toString());
    }
    QStringList held(orders.cbegin(), orders.cend());
    held.sort();
    for (const QString& order : held)
        db.lockForUpdate(QStringLiteral("tbFAPOHeader"), QStringLiteral("PONum = :n"), {{QStringLiteral(":n"), order}});
}

// The stored status of the report being edited, its row held.
QString heldReportStatus(Database& db, const QString& number) {
    const QString where = QStringLiteral("CANum = :n AND ") + receivingRowsOnly();
    const Params key{{QStringLiteral(":n"), number}};
    db.lockForUpdate(QStringLiteral("tbFACAHeader"), where, key);
    const RowSet row = db.query(QStringLiteral("SELECT CAStatus FROM tbFACAHeader WHERE ") + where, key);
    if (row.isEmpty()) refuse(QStringLiteral("Receiving report %1 does not exist.").arg(number));
    return row.text(0, 0).trimmed();
}

QStringList storedLineKeys(Database& db, const QString& number) {
    const RowSet rows = db.query(QStringLiteral("SELECT POSequence FROM tbFACADetail "
                                                "WHERE CANum = :n AND COALESCE(RTNum, '') = ''"),
                                 {{QStringLiteral(":n"), number}});
    QStringList keys;
    for (int r = 0; r < rows.size(); ++r) keys << rows.text(r, 0).trimmed();
    return keys;
}

// The repair job each job-order line receives, read under the holds: an
// order line's own job, or for a job order entered by hand the typed serial
// where it names a job. Lines typed with one serial (the header's "ERF No."
// goes onto every line added) share its job.
void findRepairJobs(Database& db, const ReportEntry& e, QVector<PreparedLine>& lines) {
    for (PreparedLine& p : lines) {
        const ReportLine& l = *p.cells;
        if (!l.poSequence.trimmed().isEmpty()) {
            if (l.rrType.trimmed() == kLineJobOrder) p.repairSerial = order_receipts::jobOfLine(db, l.poSequence);
            continue;
        }
        bool ok = false;
        const qint64 serial = l.erfNum.trimmed().toLongLong(&ok);
        if (!e.isManualJO || !ok || !order_receipts::jobExists(db, serial)) continue;
        p.repairSerial = serial;
        p.handEntered = true;
    }
}

// The jobs typed on the report's lines, each once.
QList<qint64> handEnteredJobs(const QVector<PreparedLine>& lines) {
    QList<qint64> jobs;
    for (const PreparedLine& p : lines)
        if (p.handEntered && !jobs.contains(p.repairSerial)) jobs << p.repairSerial;
    return jobs;
}

// Why a typed serial may not go on the report `number` ("" for a new one):
// another report received or holds its job, or a job order holds it.
QString handEnteredRefusal(Database& db, const QString& number, const QVector<PreparedLine>& lines) {
    for (qint64 serial : handEnteredJobs(lines)) {
        const QString why = order_receipts::handEnteredRefusal(db, serial, number);
        if (!why.isEmpty()) return why;
    }
    return {};
}

// Why the edit of report `number` may not keep its lines: one of the
// job-order lines it held (`formerKeys`) and keeps holds a repair another
// report received (order_receipts::receivedOnAnotherReport).
QString keptLineReceivedElsewhere(Database& db, const QString& number, const QVector<PreparedLine>& lines,
                                  const QStringList& formerKeys) {
    QList<qint64> kept;
    for (const PreparedLine& p : lines)
        if (p.repairSerial != 0 && !p.handEntered && formerKeys.contains(p.cells->poSequence.trimmed()))
            kept << p.repairSerial;
    const QString why = order_receipts::receivedOnAnotherReport(db, number, kept);
    return why.isEmpty() ? why : why + QStringLiteral(" Nothing was saved.");
}

// What the edit takes back from the report: the receipts and links of the
// jobs its lines no longer hold (their job order's link stays).
void takeBackDroppedRepairs(Database& db, const QString& number, const QVector<PreparedLine>& lines) {
    order_receipts::HeldJobs kept;
    for (const PreparedLine& p : lines) {
        if (p.repairSerial != 0) kept.jobs << p.repairSerial;
        else if (p.cells->rrType.trimmed() == kLineJobOrder) kept.assetsWithoutJob << p.cells->propertyNumber.trimmed();
    }
    order_receipts::takeBack(db, number, order_receipts::Correction::Edit, kept);
}

}  // namespace

SaveOutcome saveReceivingReport(Database& db, const ReportEntry& e) {
    SaveOutcome out;
    out.number = e.isNew ? QString() : e.number.trimmed();
    try {
        // Every line's back order, and the check against the ordered
        // quantity, before anything is written.
        QVector<PreparedLine> lines;
        QSet<QString> lineKeys;
        for (int i = 0; i < e.lines.size(); ++i) {
            const ReportLine& l = e.lines[i];
            if (numberOf(l.qtyOrdered) < numberOf(l.qtyReceived)) {
                out.kind = SaveOutcome::AboveOrdered;
                out.row = i;
                return out;
            }
            const std::optional<qint64> quantity = storedQuantity(l.qtyReceived);
            const Decimal backOrder =
                quantity ? numberOf(l.qtyOrdered) - Decimal(*quantity) : numberOf(l.qtyOrdered) - numberOf(l.qtyReceived);
            out.backOrders << plainNumber(backOrder);
            if (l.itemDescription.trimmed().isEmpty()) continue;
            if (!quantity) refuse(QStringLiteral("Qty Received \"%1\" of line %2 is out of range.").arg(l.qtyReceived).arg(i + 1));
            // The entry window's own check, for every caller: what is stored is above 0.
            checked(Decimal(*quantity), QStringLiteral("Qty Received"), Sign::Positive, 0, i + 1);
            PreparedLine p;
            p.cells = &l;
            p.quantity = *quantity;
            p.backOrder = checked(backOrder, QStringLiteral("Back Order"), Sign::Any, kMoneyScale, i + 1);
            p.unitCost = checked(required(l.unitCost, QStringLiteral("Unit Cost"), i + 1), QStringLiteral("Unit Cost"),
                                 Sign::NotNegative, 4, i + 1);
            p.laborCost = checked(required(l.laborCost, QStringLiteral("Labor Cost"), i + 1),
                                  QStringLiteral("Labor Cost"), Sign::NotNegative, kMoneyScale, i + 1);
            lines.append(p);
            if (!l.poSequence.trimmed().isEmpty()) lineKeys.insert(l.poSequence.trimmed());
        }
        // The footer's amounts as their columns keep them; their signs are
        // the footer's own arithmetic and stay as they come.
        auto amount = [](const Decimal& value, const QString& what, int scale = kMoneyScale,
                         int precision = kColumnPrecision) { return checked(value, what, Sign::Any, scale, 0, precision); };
        constexpr int kPercentPrecision = 9;
        const Decimal total = amount(required(e.totalCost, QStringLiteral("Gross")), QStringLiteral("Gross"));
        const Decimal discount = amount(zeroWhenBlank(e.discount, QStringLiteral("Discount")), QStringLiteral("Discount"));
        const Decimal net = amount(required(e.netCost, QStringLiteral("Net")), QStringLiteral("Net"));
        const Decimal vat = amount(required(e.vat, QStringLiteral("VAT")), QStringLiteral("VAT"));
        const Decimal vatPerc = amount(required(e.vatPerc, QStringLiteral("VAT %")), QStringLiteral("VAT %"), kMoneyScale,
                                       kPercentPrecision);
        const Decimal discPerc = amount(required(e.discPerc, QStringLiteral("Discount %")), QStringLiteral("Discount %"),
                                        kMoneyScale, kPercentPrecision);
        const Decimal fixedDiscount = amount(zeroWhenBlank(e.fixedDiscount, QStringLiteral("Fixed Discount")),
                                             QStringLiteral("Fixed Discount"), kFixedDiscountScale);
        bool statusOk = false;
        const qint64 deliveryStatus = e.deliveryStatusId.trimmed().toLongLong(&statusOk);
        if (!statusOk) refuse(QStringLiteral("Delivery status \"%1\" is not known.").arg(e.deliveryStatusId));

        // The typed numbers, no longer than a number column takes, named by
        // the entry window's captions.
        const auto typedNumber = [](const QString& text, const QString& what) {
            try {
                return checkedCode(text, what);
            } catch (const std::exception& e) {
                refuse(errorText(e));
            }
        };
        const QString order =
            typedNumber(e.poNum, e.transType == JobOrder ? QStringLiteral("JO No.") : QStringLiteral("PO No."));
        const QString drNum = typedNumber(e.drNum, QStringLiteral("Delivery No."));
        for (const QString& invoice : e.invoices) typedNumber(invoice, QStringLiteral("Invoice No."));
        // The order lines taken, as the window read them.
        QVector<TakenLine> taken;
        for (const PreparedLine& p : lines) {
            const ReportLine& l = *p.cells;
            if (l.poSequence.trimmed().isEmpty()) continue;
            const bool jobLine = l.rrType.trimmed() == kLineJobOrder;
            taken.append({l.poSequence.trimmed(), l.poNum.trimmed().isEmpty() ? order : l.poNum.trimmed(), l.itemCode,
                          l.isFree.trimmed() == QLatin1String("1"), jobLine ? l.propertyNumber : QString()});
        }
        Transaction tx(db);
        QStringList formerKeys;
        if (!e.isNew) {
            formerKeys = storedLineKeys(db, out.number);
            for (const QString& k : formerKeys)
                if (!k.isEmpty()) lineKeys.insert(k);
            formerKeys.removeAll(QString());
        }
        holdOrders(db, order, taken, formerKeys);
        const bool jobLines = e.isManualJO || std::any_of(lines.cbegin(), lines.cend(), [](const PreparedLine& p) {
                                  return p.cells->rrType.trimmed() == kLineJobOrder;
                              });
        if (e.isNew && jobLines) {
            // The repair jobs are read and linked under the register's hold,
            // as every writer of the repair ledger takes it.
            asset_register::holdRegister(db);
        }
        if (!e.isNew) {
            const QString status = heldReportStatus(db, out.number);
            // A posted report of fixed-asset items whose units are gone from
            // the register counts as open and keeps its status.
            if ((status == kStatusPosted && !countsAsOpen(db, out.number)) || status == kStatusCancelled) {
                out.kind = status == kStatusPosted ? SaveOutcome::Posted : SaveOutcome::Cancelled;
                return out;
            }
            // Saved again on another workstation, the report no longer holds
            // what this window would write over.
            out.error = edited_document::refusal(QStringLiteral("Receiving report ") + out.number,
                                                 edited_document::Stored::Open, e.loaded,
                                                 asLoaded(loadForEdit(db, out.number)));
            if (!out.error.isEmpty()) {
                out.kind = SaveOutcome::Overtaken;
                return out;
            }
            // Lines rewritten under spare parts already on the stock card,
            // or units of a post that stopped part-way, would leave the
            // stock and the register telling another story. A job-order
            // line dropped gives back what the post received of its repair.
            stock::holdStockCard(db);
            asset_register::holdRegister(db);
            out.error = bookedRefusal(db, out.number, BookedCheck::CancelOrEdit);
            if (!out.error.isEmpty()) {
                out.kind = SaveOutcome::Booked;
                return out;
            }
        }
        // Every order line taken is still on its order, as read, and the
        // order still posted.
        out.error = takenLinesRefusal(db, taken, kNothingSaved);
        if (!out.error.isEmpty()) {
            out.kind = SaveOutcome::OrderChanged;
            return out;
        }
        findRepairJobs(db, e, lines);
        if (!e.isNew) {
            // A line the report keeps whose repair another report received
            // (kept from an older version) is told before anything is written.
            out.error = keptLineReceivedElsewhere(db, out.number, lines, formerKeys);
            if (!out.error.isEmpty()) {
                out.kind = SaveOutcome::JobRefused;
                return out;
            }
            takeBackDroppedRepairs(db, out.number, lines);
        }
        out.error = handEnteredRefusal(db, e.isNew ? QString() : out.number, lines);
        if (!out.error.isEmpty()) {
            out.kind = SaveOutcome::JobRefused;
            return out;
        }

        // Only the newest receipt of an order line keeps the back-order mark.
        for (const PreparedLine& p : lines) {
            const QString key = p.cells->poSequence.trimmed();
            if (key.isEmpty()) continue;
            db.exec(QStringLiteral("UPDATE tbFACADetail SET IsBackorder = '0' "
                                   "WHERE POSequence = :s AND COALESCE(RTNum, '') = ''"),
                    {{QStringLiteral(":s"), key}});
        }

        if (e.isNew) out.number = numbering::issueDocumentNumber(db, numbering::DocumentKind::ReceivingReport);
        const QString number = out.number;
        const QString type = QString::number(e.transType);
        db.call(e.isNew ? QStringLiteral("spFA_SaveCAHeader") : QStringLiteral("spFA_EditCAHeader"),
                {number,
                 storedDate(e.caDate),
                 e.invoices[0].trimmed(),
                 storedDate(e.ivDate),
                 drNum,
                 storedDate(e.drDate),
                 order,
                 money(db, total, kMoneyScale),
                 money(db, discount, kMoneyScale),
                 money(db, net, kMoneyScale),
                 e.userId,
                 QString(),
                 deliveryStatus,
                 e.remarks.trimmed(),
                 storedDate(e.warrantyBDate),
                 storedDate(e.warrantyEDate),
                 storedDate(e.dateReceived),
                 e.userId,
                 e.manual ? QStringLiteral("1") : QStringLiteral("0"),
                 e.supplierId.trimmed(),
                 money(db, vat, kMoneyScale),
                 money(db, vatPerc, kMoneyScale),
                 money(db, discPerc, kMoneyScale),
                 e.erfNum.trimmed(),
                 money(db, fixedDiscount, kFixedDiscountScale),
                 e.prNum.trimmed(),
                 type});
        if (!e.isNew)
            db.exec(QStringLiteral("DELETE FROM tbFACADetail WHERE CANum = :n AND COALESCE(RTNum, '') = ''"),
                    {{QStringLiteral(":n"), number}});

        // The lines, each under a new key.
        const QDate keyDate = numbering::numberDate(db);
        for (const PreparedLine& p : lines) {
            const ReportLine& l = *p.cells;
            const QString key =
                numbering::lineKey(keyDate, numbering::nextCounterValue(db, numbering::Counter::CASequence));
            db.call(QStringLiteral("spFA_IncrementSequence"), {QStringLiteral("2")});
            const bool free = l.isFree.trimmed().toUpper() == QLatin1String("1");
            db.call(QStringLiteral("spFA_SaveCADetail"),
                    {number, key, l.poSequence.trimmed(), l.rivSequence, l.itemCode, l.uomId, p.quantity,
                     money(db, p.unitCost, 4), free ? QStringLiteral("1") : QStringLiteral("0"),
                     money(db, p.backOrder, kMoneyScale), p.backOrder.isZero() ? QStringLiteral("0") : QStringLiteral("1"),
                     l.rrType, e.lineManual, l.specifications, l.propertyNumber, order, l.requisitioner, l.department,
                     type, l.itemDescription, money(db, p.laborCost, kMoneyScale), p.repairSerial});
        }
        // A hand-entered job order ties each repair job typed to the order
        // and the report, once however many lines name it.
        for (qint64 serial : handEnteredJobs(lines)) order_receipts::linkToReport(db, serial, order, number, e.linkTime);

        // No order line is received beyond its quantity over the reports
        // that are not cancelled, this one and other workstations' included,
        // and no job-order line this report did not hold is taken where its
        // repair job was received already, or given back from it, meanwhile.
        // A line that another report took meanwhile beyond its quantity is
        // refused naming that report.
        for (const PreparedLine& p : lines) {
            const QString key = p.cells->poSequence.trimmed();
            if (key.isEmpty()) continue;
            const Params k{{QStringLiteral(":s"), key}};
            const RowSet line = db.query(QStringLiteral("SELECT Quantity FROM tbFAPODetail WHERE POSequence = :s"), k);
            // Read above under the orders' holds: a line not found is never passed over.
            if (line.isEmpty()) refuse(QStringLiteral("Order line %1 is not on file. Nothing was saved.").arg(key));
            const QVariant ordered = line.value(0, 0);
            if (ordered.isNull()) continue;
            const QVariant received =
                db.scalar(QStringLiteral("SELECT ") + roundedSum(QStringLiteral("d.Quantity"), 2) + QLatin1Char(' ') +
                              order_receipts::standingReportLines() + QStringLiteral("AND d.POSequence = :s"),
                          k);
            const bool beyondOrdered = Decimal::fromDatabase(received, 2) > Decimal::fromDatabase(ordered, 2);
            if (!formerKeys.contains(key)) {
                out.error = order_receipts::lineTakenRefusal(db, key, beyondOrdered ? number : QString());
                if (!out.error.isEmpty()) {
                    out.kind = SaveOutcome::JobRefused;
                    return out;
                }
            }
            if (beyondOrdered) {
                out.error = lineTakenElsewhereRefusal(db, key, p.cells->itemDescription, number, kNothingSaved);
                if (!out.error.isEmpty()) {
                    out.kind = SaveOutcome::OrderChanged;
                    return out;
                }
                out.kind = SaveOutcome::OverReceived;
                out.item = p.cells->itemDescription;
                return out;
            }
        }

        // The received marks of the lines this report held before and holds now.
        order_receipts::markOrderLines(db, QStringList(lineKeys.cbegin(), lineKeys.cend()));

        db.exec(QStringLiteral("DELETE FROM tbFAIVNum WHERE CANum = :n AND DRNum = :dr"),
                {{QStringLiteral(":n"), number}, {QStringLiteral(":dr"), drNum}});
        for (const QString& invoice : e.invoices)
            if (!invoice.isEmpty()) db.call(QStringLiteral("spFA_SaveIVNum"), {number, drNum, invoice.trimmed()});
        if (!order.isEmpty())
            db.exec(QStringLiteral("UPDATE tbFAPOHeader SET Warranty = :w WHERE PONum = :n"),
                    {{QStringLiteral(":w"), e.warranty}, {QStringLiteral(":n"), order}});
        // The audit line goes with the report: without it nothing is kept.
        db.call(QStringLiteral("spFa_SaveUserLogs"),
                {e.userId, kModule,
                 (e.isNew ? QStringLiteral("Added Certification of Acceptance Report : ")
                          : QStringLiteral("Edited Certification of Acceptance Report : ")) +
                     number});
        tx.commit();
        out.kind = SaveOutcome::Saved;
    } catch (const Refusal& r) {
        out.kind = SaveOutcome::Failed;
        out.error = QString::fromStdString(r.what());
        return out;
    } catch (const std::exception& ex) {
        out.kind = SaveOutcome::Failed;
        out.error = errorText(ex);
        return out;
    }
    return out;
}

}  // namespace fa::receiving
