/*
 * Handles gate passes: saving a new pass with its lines under a number taken from a counter,
 * editing a saved pass's return date and line remarks, moving an open pass to another status,
 * checking whether a pass exists, and listing passes by mode and request date. Every typed pass
 * number goes through passNumber, so a text that is not plain digits finds no pass instead of
 * reaching a query. saveNewAndOfferPrint wraps saveNew for a window: it shows any error, then
 * offers to print through print. Dates are stored through datetext and shown in the list as
 * MM/dd/yyyy.
 */
#include "maintenance/GatePasses.h"

#include <optional>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "services/Numbering.h"

namespace fa::gate_passes {

namespace {

// A pass number as typed: digits only, within 64 bits.
std::optional<qint64> passNumber(const QString& typed) {
    // Outer blanks are dropped first. A sign or any other character then means no number, so "+12"
    // and "1 2" give none, and a text too long for 64 bits fails in toLongLong.
    const QString digits = typed.trimmed();
    if (digits.isEmpty()) return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// An invalid or null date becomes an empty text, which saveNew passes on for an unset request or
// return date.
QString mmddyyyy(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

// The list's date columns as "MM/dd/yyyy" (empty for none).
QString listDate(const QVariant& stored) {
    // A stored NULL shows as an empty cell instead of going through the date parser.
    if (stored.isNull()) return {};
    return mmddyyyy(datetext::parseDate(stored.toString()));
}

}  // namespace

// A blank status counts as open, like "0" and "1", which matches the COALESCE(Status, '0') IN
// ('0', '1') tests in setStatus and list.
bool isOpen(const QString& status) {
    const QString s = status.trimmed();
    return s.isEmpty() || s == QLatin1String("0") || s == QLatin1String("1");
}

qint64 saveNew(Database& db, const NewPass& pass) {
    // If any call throws before commit, the guard rolls back, so the counter value, the header and
    // the lines are stored together or not at all.
    Transaction tx(db);
    const qint64 number = numbering::nextCounterValue(db, numbering::Counter::GatePassSequence);
    const QString num = QString::number(number);
    db.call(QStringLiteral("spFA_SaveGatePass"),
            {num, pass.requisitionerId.trimmed(), pass.departmentId.trimmed(), QString(),
             pass.returnDepartmentId.trimmed(), mmddyyyy(pass.requestDate), mmddyyyy(pass.returnDate)});
    for (const Line& line : pass.lines) {
        // The Fixed Asset List shows an item code with a blank after it; the
        // code is stored without it, so that it still names its item.
        const QString item = TrimTrailingNewlines(line.itemCode).trimmed();
        // A line whose code is empty after trimming is skipped, so blank lines store nothing.
        if (item.isEmpty()) continue;
        // Asset lines send an empty quantity, untrimmed remarks, and the property and RR numbers.
        // Other lines send only the quantity and trimmed remarks.
        if (pass.form == LineForm::Asset)
            db.call(QStringLiteral("spFA_SaveGatePassDetail"),
                    {num, item, QString(), line.remarks, line.propNum.trimmed(), line.rrNum.trimmed()});
        else
            db.call(QStringLiteral("spFA_SaveGatePassDetail"),
                    {num, item, line.quantity.trimmed(), line.remarks.trimmed()});
    }
    db.call(QStringLiteral("spFA_IncrementSequence"), {QStringLiteral("8")});
    tx.commit();
    return number;
}

std::optional<QString> saveNewAndOfferPrint(const NewPass& pass, QWidget* window) {
    QString number;
    try {
        // Any exception from saveNew is shown as a message and yields none. Printing is offered
        // only after a successful save, and the number is returned whether or not the user prints.
        number = QString::number(saveNew(connection(), pass));
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, window);
        return std::nullopt;
    }
    if (ui::question(QStringLiteral("Data Successfully Saved.\nDo you want to print the Request now?"),
                     QStringLiteral("Confirmation"), ui::Icon::Question, window))
        print(number);
    return number;
}

bool saveEdit(Database& db, const QString& number, const QDate& returnDate, const QString& remarks) {
    const std::optional<qint64> n = passNumber(number);
    if (!n) return false;
    Transaction tx(db);
    // The row count of this update tells whether the pass exists. With no row the function returns
    // false before any remarks are written. The remarks then go to every line of the pass, and a
    // null text is stored as an empty one.
    const qint64 changed = db.exec(QStringLiteral("UPDATE tbFAGatePass SET ReturnDate = :returning WHERE GatePassNum = :num"),
                                   {{QStringLiteral(":returning"), datetext::toStored(returnDate)},
                                    {QStringLiteral(":num"), *n}});
    if (changed == 0) return false;   // the guard rolls back: nothing was written
    db.exec(QStringLiteral("UPDATE tbFAGatePassDetail SET Remarks = :remarks WHERE GatePassNum = :num"),
            {{QStringLiteral(":remarks"), remarks.isNull() ? QStringLiteral("") : remarks}, {QStringLiteral(":num"), *n}});
    tx.commit();
    return true;
}

StatusChange setStatus(Database& db, const QString& number, const QString& status) {
    StatusChange out;
    const std::optional<qint64> n = passNumber(number);
    if (!n) {
        out.found = false;
        return out;
    }
    // Only an open pass changes; what another workstation did since the list
    // was read is judged here, not by the list's row.
    out.changed = db.exec(QStringLiteral("UPDATE tbFAGatePass SET Status = :status WHERE GatePassNum = :num "
                                         "AND COALESCE(Status, '0') IN ('0', '1')"),
                          {{QStringLiteral(":status"), status}, {QStringLiteral(":num"), *n}}) > 0;
    // If nothing changed, the status is read back so the caller can tell a missing pass from one
    // that is no longer open, for example one already set to "2".
    if (out.changed) return out;
    const RowSet now = db.query(QStringLiteral("SELECT COALESCE(Status, '0') AS status FROM tbFAGatePass "
                                               "WHERE GatePassNum = :num"),
                                {{QStringLiteral(":num"), *n}});
    out.found = !now.isEmpty();
    if (out.found) out.status = now.text(0, 0).trimmed();
    return out;
}

RowSet load(Database& db, const QString& number) {
    return db.call(QStringLiteral("spFA_ReportGatePass"), {number.trimmed()});
}

bool existsNotCancelled(Database& db, const QString& typed) {
    const std::optional<qint64> n = passNumber(typed);
    if (!n) return false;
    // Only status '2' excludes a pass; a blank status counts as not cancelled.
    return !db.query(QStringLiteral("SELECT GatePassNum FROM tbFAGatePass WHERE GatePassNum = :num "
                                    "AND COALESCE(Status, '') <> '2'"),
                     {{QStringLiteral(":num"), *n}})
                .isEmpty();
}

ListMode listModeOf(const QString& code) {
    // Any other code, including an empty one, lists returned passes.
    if (code == QLatin1String("1")) return ListMode::Open;
    if (code == QLatin1String("2")) return ListMode::Cancelled;
    return ListMode::Returned;
}

RowSet list(Database& db, ListMode mode, const QDate& from, const QDate& to) {
    QString sql = QStringLiteral(
        "SELECT CAST(A.GatePassNum AS TEXT) AS \"Pass#\", A.RequisitionerID AS \"RequisitionerID\", "
        "C.LastName || ', ' || C.FirstName || ' ' || C.MiddleName AS \"Requisitioner Name\", "
        "A.DepartmentID AS \"DepartmentID\", D.Description AS \"Department\", A.RequestDate AS \"Request\", "
        "A.ReturnDate AS \"Return\", '' AS \"GLCode\", '' AS \"Item\", '' AS \"Remarks\", "
        "COALESCE(A.Status, '0') AS \"status\" "
        "FROM tbFAGatePass A "
        "LEFT JOIN vw_emp C ON C.EmpNum = A.RequisitionerID "
        "LEFT JOIN vw_department D ON D.Code = A.DepartmentID ");
    Params params;
    // Open mode ignores both dates. The other modes keep request dates from the start of from up
    // to, but not including, the day after to. For example, 03/01 to 03/31 keeps rows before the
    // stored 04/01, so passes of the last day are kept.
    if (mode == ListMode::Open) {
        sql += QStringLiteral("WHERE COALESCE(A.Status, '0') IN ('0', '1') ");
    } else {
        sql += QStringLiteral("WHERE COALESCE(A.Status, '0') = :status AND A.RequestDate >= :from "
                              "AND A.RequestDate < :next ");
        params = {{QStringLiteral(":status"), mode == ListMode::Cancelled ? kCancelled : kReturned},
                  {QStringLiteral(":from"), datetext::toStored(from)},
                  {QStringLiteral(":next"), datetext::nextDayStored(to)}};
    }
    sql += QStringLiteral("ORDER BY A.GatePassNum");
    const RowSet rows = db.query(sql, params);

    // The two date columns are rewritten in a copy of the rows, and a new RowSet is built with the
    // same columns.
    const int request = rows.columnIndex(QStringLiteral("Request"));
    const int returning = rows.columnIndex(QStringLiteral("Return"));
    QVector<QVariantList> shown = rows.rows();
    for (QVariantList& row : shown) {
        row[request] = listDate(row[request]);
        row[returning] = listDate(row[returning]);
    }
    return RowSet(rows.columns(), shown);
}

QDate today() {
    // The server date from the runtime state is used first; the workstation's date is used only
    // when that text does not parse to a valid date.
    const QDate server = datetext::parseDate(runtime().gServerDate);
    return server.isValid() ? server : QDate::currentDate();
}

bool print(const QString& number) {
    const RuntimeState& rt = runtime();
    ReportPrint p;
    p.path = rt.gReportsPath + QStringLiteral("/GatePass1.rpt");
    // The report gets the upper-cased company name, the address and the pass number as its
    // parameters, in that order.
    p.parameters = {rt.gCompanyName.toUpper(), rt.gHospAddress, number};
    p.builtInOnly = true;
    p.showGroupTree = false;
    p.caption = QStringLiteral("Gate Pass Request");
    return PrintReport(p);
}

}  // namespace fa::gate_passes
