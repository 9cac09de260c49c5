// Posting receiving reports: register units, stock-card entries and repair
// ledger, each line by its own type; what is already stored is not stored
// again, by a repeated post or by two workstations at once.
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSet>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include "PostingFixture.h"
#include "TestDatabase.h"
#include "core/Decimal.h"
#include "acknowledgement/AssetRegister.h"
#include "acknowledgement/InventoryReceipts.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReports.h"
#include "receiving/frmPOList.h"
#include "orders/PurchaseOrders.h"
#include "platform/db/Migrations.h"
#include "register/AssetRepairs.h"
#include "register/AssetTransfers.h"
#include "services/PropertyTags.h"
#include "services/clsAssetManager.h"

namespace fa {
struct DatabaseFaultSeam {
    // Runs `then` as each statement sets out for the database.
    static void onStatement(Database& db, std::function<void()> then) { db.m_statementStarts = std::move(then); }
};
}  // namespace fa

using namespace fa;
using namespace fa::receiving;
using postfixture::Line;

class TestReceivingPost : public QObject {
    Q_OBJECT

    static QStringList column(const RowSet& rows) {
        QStringList out;
        for (int r = 0; r < rows.size(); ++r) out << rows.text(r, 0);
        return out;
    }
    static QStringList column(Database& db, const QString& sql, const Params& p = {}) {
        return column(db.query(sql, p));
    }
    // Another repair of JP-1 (in house unless told), or its transfer from D1
    // to D2, as the windows post them; `seen`: what the repair window saw of
    // it; `asShown`: a transfer window's post, which compares D1 and 1001.
    static qint64 repairAgain(Database& db, std::optional<AssetSeen> seen = std::nullopt,
                              AssetRepairs::RepairType type = AssetRepairs::RepairType::InHouse) {
        AssetRepairs::Repair r{.propNum = "JP-1", .deptFrom = "D1", .empFrom = "1001", .type = type,
                               .repairedBy = "D3", .postedDate = QDate(2024, 6, 1), .findings = "NOISE",
                               .userId = "E100", .today = QDate(2024, 6, 1), .seen = seen};
        return AssetRepairs::postRepair(db, r);
    }
    static bool transferAway(Database& db, bool asShown = false) {
        AssetTransfers::Transfer tr{.propNum = "JP-1", .deptFrom = "D1", .empFrom = "1001", .deptTo = "D2",
                                    .empTo = "1002", .transferDate = QDate(2024, 5, 2), .reason = "MOVED",
                                    .userId = "E100", .today = QDate(2024, 5, 2), .asShown = asShown};
        return AssetTransfers::postTransfer(db, tr).outcome == AssetTransfers::PostOutcome::Posted;
    }
    // Every job of the repair ledger as "serial PO RR Post_RR" and the repair
    // mark of the fixture's assets, "-" for empty.
    static QString repairLedger(Database& db) {
        const auto shown = [](const QString& value) { return value.isEmpty() ? QStringLiteral("-") : value; };
        const RowSet jobs = db.query("SELECT Serial, PO, RR, Post_RR FROM tbFAAssetRepair ORDER BY Serial");
        QStringList parts;
        for (int r = 0; r < jobs.size(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c) cells << shown(jobs.text(r, c).trimmed());
            parts << cells.join(' ');
        }
        const RowSet marks = db.query("SELECT PropNum, COALESCE(isRepair, 0) FROM tbFAAssetManager "
                                      "WHERE PropNum IN ('JP-1', 'JP-2') ORDER BY PropNum");
        QStringList assets;
        for (int r = 0; r < marks.size(); ++r) assets << marks.text(r, 0) + ' ' + marks.text(r, 1);
        return parts.join(", ") + " | " + assets.join(", ");
    }
    // A new outside repair of JP-1, and every job the pick list offers with
    // it, imported into a new job order JO-2, posted: the jobs the order
    // links, the new one as "new".
    static QStringList linkedByANewJobOrder(Database& db) {
        const qint64 fresh = repairAgain(db, std::nullopt, AssetRepairs::RepairType::JobOrder);
        db.exec("INSERT INTO tbFAPOHeader (PONum, POType, POStatus) VALUES ('JO-2', '2', '1')");
        const RowSet offered = db.call("spFA_LoadJO_List", {"1", ""});
        for (int r = 0; r < offered.size(); ++r)
            db.exec("INSERT INTO tbFAPODetail (POSequence, PONum, PropNum, IsFree, RRtype, RepairSerial) "
                    "VALUES (:k, 'JO-2', :p, 0, '3', :s)",
                    {{":k", QStringLiteral("J2-%1").arg(r + 1)},
                     {":p", offered.text(r, 1)},
                     {":s", offered.value(r, 0)}});
        if (orders::postOrder(db, "JO-2", "E100") != orders::StatusChange::Done) return {"not posted"};
        QStringList serials = column(db, "SELECT Serial FROM tbFAAssetRepair WHERE PO = 'JO-2' ORDER BY Serial");
        for (QString& s : serials)
            if (s == QString::number(fresh)) s = "new";
        return serials;
    }
    // A sequence of steps, each with the ledgers as they read after it.
    using Steps = QVector<std::pair<QString, QString>>;
    static std::pair<QStringList, QStringList> split(const Steps& sequence) {
        QStringList steps, after;
        for (const auto& [step, state] : sequence) {
            steps << step;
            after << state;
        }
        return {steps, after};
    }
    // Runs the statements of one migration file, as the schema update does.
    static void migrate(TestDatabase& t, const char* name) { Migrations::runFile(t.db(), QString::fromLatin1(name)); }
    // Runs the migration files numbered from `first` to `last` (the newest
    // when 0), in order: as the schema update runs them now, or AsShipped,
    // as the version that shipped each one ran it.
    enum class Run { Now, AsShipped };
    static void migrateFrom(TestDatabase& t, int first, int last = 0, Run how = Run::Now) {
        const QStringList files = QDir(QStringLiteral(":/schema")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            const int number = file.left(4).toInt();
            if (number < first || (last != 0 && number > last)) continue;
            if (how == Run::AsShipped)
                migrate(t, qPrintable(QStringLiteral(":/schema/") + file));
            else
                Migrations::runMigration(t.db(), QStringLiteral(":/schema/") + file);
            if (QTest::currentTestFailed()) return;
        }
    }
    static qint64 propertyCount(Database& db) {
        return db.scalar("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = 'TAC'").toLongLong();
    }

    // ---- Sequences over two assets -------------------------------------------------
    //
    // A sequence of steps, each as a user takes it on one of the routines the
    // windows call, and after every step what the ledgers tell: the repair
    // ledger ("serial PO RR Post_RR", "-" for empty), the repair marks of
    // JP-1 and JP-2, every order line's received mark ("order/asset#job" for
    // a job-order line, "order/n" for the n-th line of a purchase order), the
    // outside jobs the job-order pick list offers, the order lines the
    // receiving entry offers (job orders' and purchase orders' lists), and the
    // posted orders the transaction status window shows waiting for receipt.
    //
    // Steps: "out JP-1" / "in JP-1" an outside or in-house repair posted
    // (found "NOISE", or the word after the asset: "out JP-1 PUMP");
    // "move JP-1" a transfer to the other department; "jo JO-A JP-1 #2" a
    // job order stored (new or edited while open) with a line per word: an
    // asset typed in ("JP-1"), a repair job imported from the pick list
    // ("#2"), or the order's n-th line kept as it stands ("@1");
    // "po PO-1 2" a purchase order of two lines;
    // "post|unpost|cancel <order>"; "rr R1 <order> <assets, #jobs or line
    // numbers>" a new receiving report saved of the order's lines;
    // "hand R1 <order> <serials>" a new report of a job order entered by hand,
    // a line per typed repair serial; "edit R1 <as before>" that report
    // edited to keep those lines; "resave R1" that report as loaded, saved
    // again; "post R1", "cancel R1". A step ending in "!" is refused and
    // changes nothing; the text after "! " of an order's post or a report's
    // save is the refusal's own.
    struct Sequence {
        TestDatabase& t;
        QHash<QString, QString> reports;   // name -> number drawn
        QSet<QString> byHand;              // reports of job orders entered by hand

        QString nameOf(const QString& value) const {
            const QString v = value.trimmed();
            for (auto it = reports.cbegin(); it != reports.cend(); ++it)
                if (it.value() == v) return it.key();
            return v.isEmpty() ? QStringLiteral("-") : v;
        }
        // The order's lines in key order: "order/asset" for a job-order
        // line, followed by "#job" where it holds a repair job, "order/n"
        // for the n-th line of a purchase order -> key.
        QVector<std::pair<QString, QString>> orderLines() const {
            const RowSet rows = t->query("SELECT PONum, COALESCE(PropNum, ''), POSequence, "
                                         "COALESCE(CAST(RepairSerial AS TEXT), '') FROM tbFAPODetail "
                                         "ORDER BY PONum, LENGTH(POSequence), POSequence");
            QVector<std::pair<QString, QString>> out;
            QHash<QString, int> counted;
            for (int r = 0; r < rows.size(); ++r) {
                const QString order = rows.text(r, 0);
                const int n = ++counted[order];
                const QString asset = rows.text(r, 1);
                const QString job = rows.text(r, 3);
                out.append({order + '/' + (asset.isEmpty() ? QString::number(n) : asset) +
                                (job.isEmpty() ? QString() : '#' + job),
                            rows.text(r, 2)});
            }
            return out;
        }
        // A line by its label, or by "order/asset" or "order/#job" alone.
        QString lineKey(const QString& label) const {
            for (const auto& [name, key] : orderLines())
                if (name == label) return key;
            const QString order = label.section('/', 0, 0), which = label.section('/', 1);
            for (const auto& [name, key] : orderLines()) {
                if (name.section('/', 0, 0) != order) continue;
                const QString line = name.section('/', 1);
                if (which.startsWith('#') ? line.endsWith(which) : line.section('#', 0, 0) == which) return key;
            }
            return {};
        }
        QString labelOf(const QString& key) const {
            for (const auto& [name, k] : orderLines())
                if (k == key) return name;
            return key;
        }
        QString snapshot() const {
            QStringList jobs;
            const RowSet ledger = t->query("SELECT Serial, PO, RR, Post_RR FROM tbFAAssetRepair ORDER BY Serial");
            for (int r = 0; r < ledger.size(); ++r)
                jobs << QStringList{ledger.text(r, 0), nameOf(ledger.text(r, 1)), nameOf(ledger.text(r, 2)),
                                    nameOf(ledger.text(r, 3))}
                            .join(' ');
            QStringList marks;
            const RowSet assets = t->query("SELECT PropNum, COALESCE(isRepair, 0) FROM tbFAAssetManager "
                                           "WHERE PropNum IN ('JP-1', 'JP-2') ORDER BY PropNum");
            for (int r = 0; r < assets.size(); ++r) marks << assets.text(r, 0) + ' ' + assets.text(r, 1);
            QStringList lines;
            for (const auto& [name, key] : orderLines())
                lines << name + ' ' +
                             t->scalar("SELECT IsWithCA FROM tbFAPODetail WHERE POSequence = :k", {{":k", key}}).toString();
            QStringList offered = column(t->call("spFA_LoadJO_List", {"1", ""}));
            offered.sort();
            QStringList open;
            const RowSet jobLines = t->call("spFA_LoadCA_JO", {""});
            for (int r = 0; r < jobLines.size(); ++r) open << labelOf(jobLines.text(r, QStringLiteral("POSequence")));
            frmPOList picker;
            const frmPOList::Statement st = picker.sp_POList({}, {}, QDate(2024, 1, 1), QDate(2024, 12, 31));
            const RowSet orderLinesOffered = t->query(st.sql, st.params);
            for (int r = 0; r < orderLinesOffered.size(); ++r)
                open << labelOf(orderLinesOffered.text(r, QStringLiteral("POSequence")));
            open.sort();
            // The transaction status window's posted orders waiting for receipt.
            const QStringList waiting = column(t->call("spFA_TransactionStatus", {"2"}));
            const auto shown = [](const QStringList& parts) {
                return parts.isEmpty() ? QStringLiteral("-") : parts.join(QStringLiteral(", "));
            };
            return shown(jobs) + " | " + shown(marks) + " | " + shown(lines) + " | offered " + shown(offered) +
                   " | open " + shown(open) + " | waiting " + shown(waiting);
        }

        // Runs one step; false (with a message) where it did not go as told.
        QString run(const QString& step) {
            const qsizetype bang = step.indexOf(QStringLiteral("! "));
            const QString told = bang < 0 ? QString() : step.mid(bang + 2);
            const auto toldAs = [&told](const QString& why) {
                return told.isEmpty() || why == told ? QString() : QStringLiteral("refused with: ") + why;
            };
            QStringList w = (bang < 0 ? step : step.left(bang + 1)).split(' ');
            const bool refused = w.last().endsWith('!');
            if (refused) w.last().chop(1);
            const QString verb = w.takeFirst();
            const auto asOrder = [](orders::StatusChange c) { return c == orders::StatusChange::Done; };
            bool done = false;
            if (verb == "out" || verb == "in") {
                const RowSet a = t->query("SELECT DeptID, EmpID FROM tbFAAssetManager WHERE PropNum = :p", {{":p", w[0]}});
                AssetRepairs::Repair r{.propNum = w[0], .deptFrom = a.text(0, 0), .empFrom = a.text(0, 1),
                                       .type = verb == "out" ? AssetRepairs::RepairType::JobOrder
                                                             : AssetRepairs::RepairType::InHouse,
                                       .repairedBy = verb == "out" ? "SUP1" : "D3", .postedDate = QDate(2024, 6, 1),
                                       .findings = w.value(1, "NOISE"), .userId = "E100", .today = QDate(2024, 6, 1)};
                done = AssetRepairs::postRepair(t.db(), r) > 0;
            } else if (verb == "move") {
                const RowSet a = t->query("SELECT DeptID, EmpID FROM tbFAAssetManager WHERE PropNum = :p", {{":p", w[0]}});
                const bool inD1 = a.text(0, 0) == "D1";
                AssetTransfers::Transfer tr{.propNum = w[0], .deptFrom = a.text(0, 0), .empFrom = a.text(0, 1),
                                            .deptTo = inD1 ? "D2" : "D1", .empTo = inD1 ? "1002" : "1001",
                                            .transferDate = QDate(2024, 6, 2), .reason = "MOVED", .userId = "E100",
                                            .today = QDate(2024, 6, 2)};
                done = AssetTransfers::postTransfer(t.db(), tr).outcome == AssetTransfers::PostOutcome::Posted;
            } else if (verb == "jo" || verb == "po") {
                const QString order = w.takeFirst();
                const bool job = verb == "jo";
                // The order's lines as stored, which the entry window loads.
                const RowSet stored = t->query("SELECT PropNum, Specification, RepairSerial FROM tbFAPODetail "
                                               "WHERE PONum = :n AND IsFree = 0 ORDER BY LENGTH(POSequence), POSequence",
                                               {{":n", order}});
                if (t.count("tbFAPOHeader", {{"PONum", order}}) == 0)
                    t->exec("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POType, POStatus) "
                            "VALUES (:n, '2024-05-02 00:00:00', 'SUP1', :t, '1')",
                            {{":n", order}, {":t", job ? "2" : "1"}});
                orders::OrderEntry e;
                e.mode = orders::Mode::Edit;
                e.number = order;
                const RowSet loaded = t->query("SELECT POSequence FROM tbFAPODetail WHERE PONum = :n", {{":n", order}});
                for (int r = 0; r < loaded.size(); ++r) e.loadedLineKeys << loaded.text(r, 0);
                e.loadedHeader = orders::readStoredOrder(t.db(), order)->written;
                e.poType = job ? 2 : 1;
                e.poDate = QDate(2024, 5, 2);
                e.supplierId = "SUP1";
                e.termsId = "3";
                e.terms = "30 DAYS";
                e.userId = "E100";
                e.discount = "0";
                const int count = job ? int(w.size()) : w[0].toInt();
                for (int i = 0; i < count; ++i) {
                    orders::OrderLine l;
                    l.rrType = job ? "3" : "1";
                    l.itemId = "P-FA";
                    l.uomId = "PCS";
                    l.quantity = "1";
                    l.unitCost = l.totalCost = l.netCost = "500.00";
                    l.deptId = "D1";
                    if (job && w[i].startsWith('#')) {
                        // As the entry window imports a repair: its reason
                        // ends the line's text.
                        l.repairSerial = w[i].mid(1);
                        const RowSet repair = t->query("SELECT PropNum, Reason FROM tbFAAssetRepair WHERE Serial = :s",
                                                       {{":s", l.repairSerial.toLongLong()}});
                        l.propNum = repair.text(0, "PropNum");
                        l.specification = "PUMP SET\r\nREPAIR : " + repair.text(0, "Reason");
                    } else if (job && w[i].startsWith('@')) {
                        // The order's n-th line as loaded, saved again.
                        const int n = w[i].mid(1).toInt() - 1;
                        l.propNum = stored.text(n, "PropNum").trimmed();
                        l.specification = stored.text(n, "Specification");
                        l.repairSerial = stored.text(n, "RepairSerial").trimmed();
                    } else if (job) {
                        l.propNum = w[i];
                    }
                    e.lines << l;
                }
                e.totalCost = QString::number(500 * count);
                e.lines << orders::OrderLine{};
                done = orders::savePurchaseOrder(t.db(), e).kind == orders::SaveOutcome::Saved;
            } else if (verb == "rr" || verb == "hand" || verb == "edit") {
                const QString name = w.takeFirst();
                const QString order =
                    verb != "edit" ? w.takeFirst()
                                   : t->scalar("SELECT PONum FROM tbFACAHeader WHERE CANum = :n", {{":n", reports[name]}})
                                         .toString();
                const bool job = order.startsWith("JO");
                const bool hand = verb == "hand" || byHand.contains(name);
                QVector<Line> lines;
                for (const QString& which : w) {
                    const QString asset =
                        which.startsWith('#') ? t->scalar("SELECT PropNum FROM tbFAAssetRepair WHERE Serial = :s",
                                                          {{":s", which.mid(1).toLongLong()}})
                                                    .toString()
                                              : which;
                    lines << Line{.type = job ? "3" : "1", .item = "P-FA", .quantity = 1,
                                  .poSequence = hand ? QString() : lineKey(order + '/' + which), .unitCost = "500",
                                  .propNum = job && !hand ? asset : QString()};
                }
                fa::receiving::ReportEntry e =
                    postfixture::reportEntry(verb == "edit" ? reports[name] : QString(), lines, order);
                if (verb == "edit") e.loaded = postfixture::loaded(t.db(), reports[name]);
                if (hand) {
                    // As the entry window keeps a hand-entered line: the
                    // typed serial as its ERF #, no order line, no asset.
                    e.isManualJO = e.manual = true;
                    e.transType = fa::receiving::JobOrder;
                    for (int i = 0; i < w.size(); ++i) e.lines[i].erfNum = w[i];
                }
                const SaveOutcome out = saveReceivingReport(t.db(), e);
                if (refused)
                    return out.kind == SaveOutcome::OverReceived || out.kind == SaveOutcome::JobRefused
                               ? toldAs(out.error)
                               : QStringLiteral("not refused");
                done = out.kind == SaveOutcome::Saved;
                if (done && verb != "edit") reports.insert(name, out.number);
                if (done && verb == "hand") byHand.insert(name);
                if (!done) return QStringLiteral("not saved: ") + out.error;
            } else if (verb == "resave") {
                // The stored report as its entry window loads it (a job
                // order entered by hand as such, each line with its ERF #),
                // saved again with nothing changed but its remarks.
                const QString number = reports[w[0]];
                const RowSet header = t->call("spFA_LoadCAHeaderDetails", {number});
                const RowSet stored = t->call("spFA_LoadCADetails", {number});
                QVector<Line> lines;
                for (int r = 0; r < stored.size(); ++r)
                    lines << Line{.type = stored.text(r, "RRtype").trimmed(), .item = stored.text(r, "ItemID"),
                                  .quantity = 1, .poSequence = stored.text(r, "POSequence").trimmed(),
                                  .unitCost = "500", .propNum = stored.text(r, "propNum").trimmed()};
                fa::receiving::ReportEntry e = postfixture::reportEntry(number, lines, header.text(0, "PONum"));
                e.loaded = postfixture::loaded(t.db(), number);
                e.remarks = QStringLiteral("CHECKED AGAIN");
                e.manual = e.isManualJO = header.text(0, "isManual").trimmed() == "1";
                for (int r = 0; r < stored.size(); ++r) e.lines[r].erfNum = stored.text(r, "ERFNum");
                const SaveOutcome out = saveReceivingReport(t.db(), e);
                if (refused) return out.kind == SaveOutcome::JobRefused ? toldAs(out.error) : QStringLiteral("not refused");
                if (out.kind != SaveOutcome::Saved) return QStringLiteral("not saved: ") + out.error;
                done = true;
            } else if (reports.contains(w.value(0))) {
                const QString number = reports[w[0]];
                if (verb == "post") {
                    const PostOutcome out = postfixture::post(t.db(), number);
                    if (refused) return out.kind == PostOutcome::JobRefused ? toldAs(out.error) : QStringLiteral("not refused");
                    done = out.kind == PostOutcome::Complete;
                } else if (verb == "cancel") {
                    done = cancelReport(t.db(), number).kind == StatusOutcome::Done;
                }
            } else if (verb == "post") {
                QString why;
                const orders::StatusChange c = orders::postOrder(t.db(), w[0], "E100", &why);
                if (refused) return c == orders::StatusChange::JobRefused ? toldAs(why) : QStringLiteral("not refused");
                done = asOrder(c);
            } else if (verb == "unpost") {
                const orders::StatusChange c = orders::unpostOrder(t.db(), w[0]);
                if (refused) return c == orders::StatusChange::AlreadyPosted ? QString() : QStringLiteral("not refused");
                done = asOrder(c);
            } else if (verb == "cancel") {
                done = asOrder(orders::cancelOrder(t.db(), w[0], "E100"));
            }
            if (t->transactionDepth() != 0) return QStringLiteral("a transaction is left open");
            return done ? QString() : QStringLiteral("not done");
        }
    };
    static void addSequenceFixture(TestDatabase& t) {
        rcvfixture::useRuntime(t);
        runtime().gCAPrefix = QStringLiteral("RR");
        runtime().gPrefixSeparator = QStringLiteral("-");
        postfixture::addItems(t.db());
        for (int i = 1; i <= 2; ++i)
            t->exec("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, Quantity, Posted, isRepair, DeptID, "
                    "EmpID) VALUES (:r, :p, 'P-FA', 1, 1, 0, 'D1', '1001')",
                    {{":r", 800 + i}, {":p", QStringLiteral("JP-%1").arg(i)}});
    }

    // ---- Job orders stored before each line held one job --------------------------
    //
    // Rows as the version before stored them, in the schema it had (a receipt
    // kept per report and asset, no job on an order line or a receiving
    // line): "out JP-1" an outside repair posted, as today; "order JO-1 3
    // JP-1:1 JP-1:0:PUMP" a job order of status 3, a line per asset with its
    // received mark (and the reason of the job it was imported for, which
    // ends its text); "linked JO-1 1 2" the jobs its post took; "report R1
    // JO-1 3 1" a receiving report of status 3 holding the order's first
    // line; "received R1 JP-1 1 2" the jobs of the asset its post received,
    // the asset taken off repair where none is left out; "hand R1 JO-X 3 1" a
    // report of a job order entered by hand, a line per typed serial, whose
    // save linked the jobs (its post received none: its lines had no asset);
    // "swept R1 2" what the earliest receiving post left of a job of its
    // order whose asset the report had no line for: received by it, with no
    // receipt (the asset stayed under repair, so the upgrade of the receipts
    // found none), and the assets of the report's lines off repair.
    static void storeAsBefore(Sequence& s, const QString& row) {
        TestDatabase& t = s.t;
        QStringList w = row.split(' ');
        const QString verb = w.takeFirst();
        const QString day = QStringLiteral("2024-05-02 00:00:00");
        if (verb == "out") {
            const QString failed = s.run(row);
            QVERIFY2(failed.isEmpty(), qPrintable(row + ": " + failed));
        } else if (verb == "order") {
            const QString order = w.takeFirst(), status = w.takeFirst();
            t->exec("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POType, POStatus) "
                    "VALUES (:n, '2024-05-01 00:00:00', 'SUP1', '2', :st)",
                    {{":n", order}, {":st", status}});
            for (int i = 0; i < w.size(); ++i) {
                // As the order entry stores the line of an imported job.
                const QString reason = w[i].section(':', 2);
                t->exec("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID, UomID, Quantity, UnitCost, "
                        "IsFree, RRtype, POType, PropNum, RequisitionerID, DepartmentID, IsWithCA, Specification) "
                        "VALUES (:k, :o, 'P-FA', 'PCS', 1, 500, 0, '3', '2', :p, '1001', 'D1', :m, :text)",
                        {{":k", order + '-' + QString::number(i + 1)},
                         {":o", order},
                         {":p", w[i].section(':', 0, 0)},
                         {":m", w[i].section(':', 1, 1).toInt()},
                         {":text", reason.isEmpty() ? QVariant() : QVariant("PUMP SET\r\nREPAIR : " + reason)}});
            }
        } else if (verb == "linked") {
            const QString order = w.takeFirst();
            for (const QString& serial : w)
                t->exec("UPDATE tbFAAssetRepair SET PO = :o, Post_PO = 1, Post_PODate = '2024-05-01 00:00:00' "
                        "WHERE Serial = :s",
                        {{":o", order}, {":s", serial.toLongLong()}});
        } else if (verb == "report" || verb == "hand") {
            const QString name = w.takeFirst(), order = w.takeFirst(), status = w.takeFirst();
            const bool hand = verb == "hand";
            QVector<Line> lines;
            for (const QString& which : w) {
                const QString key = hand ? QString() : order + '-' + which;
                lines << Line{.type = "3", .poSequence = key, .unitCost = "500",
                              .propNum = hand ? QString()
                                              : t->scalar("SELECT PropNum FROM tbFAPODetail WHERE POSequence = :k",
                                                          {{":k", key}})
                                                    .toString(),
                              .repairSerial = 0};
                if (hand)
                    t->exec("UPDATE tbFAAssetRepair SET PO = :o, Post_PO = 1, Post_PODate = :d, RR = :r, Post_RR = 1, "
                            "Post_RRDate = :d2 WHERE Serial = :s",
                            {{":o", order}, {":d", day}, {":r", name}, {":d2", day}, {":s", which.toLongLong()}});
            }
            postfixture::addReport(t.db(), name, lines, status, order);
            t->exec("UPDATE tbFACAHeader SET CAClass = '2', isManual = :m WHERE CANum = :n",
                    {{":m", hand ? "1" : "0"}, {":n", name}});
            s.reports.insert(name, name);
            if (hand) s.byHand.insert(name);
        } else if (verb == "received") {
            const QString report = w.takeFirst(), asset = w.takeFirst();
            const Params p{{":p", asset}};
            const bool wasUnder = t.count("tbFAAssetManager", {{"PropNum", asset}, {"isRepair", 1}}) > 0;
            for (const QString& serial : w)
                t->exec("UPDATE tbFAAssetRepair SET RR = :r, Post_RR = 1, Post_RRDate = :d, ReceivedBy = :r2 "
                        "WHERE Serial = :s",
                        {{":r", report}, {":d", day}, {":r2", report}, {":s", serial.toLongLong()}});
            const bool tookOff =
                wasUnder && t->scalar("SELECT COUNT(*) FROM tbFAAssetRepair WHERE PropNum = :p AND RepairType = '1' "
                                      "AND COALESCE(Post_RR, 0) = 0",
                                      p)
                                    .toLongLong() == 0;
            if (tookOff) t->exec("UPDATE tbFAAssetManager SET isRepair = 0 WHERE PropNum = :p", p);
            t->exec("INSERT INTO tbFARepairReceipt (CANum, PropNum, TookOffRepair, AfterTransfer, AfterRepair) "
                    "SELECT :r, :p, :off, 0, MAX(Serial) FROM tbFAAssetRepair WHERE PropNum = :p2 AND Posted = 1",
                    {{":r", report}, {":p", asset}, {":off", tookOff ? 1 : 0}, {":p2", asset}});
        } else if (verb == "swept") {
            const QString report = w.takeFirst();
            for (const QString& serial : w)
                t->exec("UPDATE tbFAAssetRepair SET RR = :r, Post_RR = 1, Post_RRDate = :d WHERE Serial = :s",
                        {{":r", report}, {":d", day}, {":s", serial.toLongLong()}});
            t->exec("UPDATE tbFAAssetManager SET isRepair = 0 WHERE PropNum IN "
                    "(SELECT propNum FROM tbFACADetail WHERE CANum = :r)",
                    {{":r", report}});
        } else {
            QFAIL(qPrintable("no such row: " + row));
        }
    }
    // What the data must keep after every step: each job-order line offered
    // for receiving saves on a new report, and each job the pick list offers
    // posts on a new job order (both rolled back); no job is on a job order
    // none of whose lines holds it (but one its report received through
    // another line); no job is received twice, nor held or received by two
    // standing reports; no job reads received that no report received or
    // holds; JP-1 and JP-2 stand under repair exactly while an outside job is
    // out (not received, or linked by the save of a report not yet posted)
    // or an in-house repair no receipt came after is open.
    static QString rulesBroken(Sequence& s) {
        TestDatabase& t = s.t;
        QStringList broken;
        const RowSet open = t->call("spFA_LoadCA_JO", {""});
        for (int r = 0; r < open.size(); ++r) {
            Transaction probe(t.db());
            const QString key = open.text(r, "POSequence");
            const Line line{.type = "3", .poSequence = key, .unitCost = "500", .propNum = open.text(r, "PropNum").trimmed()};
            const SaveOutcome out =
                saveReceivingReport(t.db(), postfixture::reportEntry({}, {line}, open.text(r, "JO Number")));
            if (out.kind != SaveOutcome::Saved) broken << s.labelOf(key) + " is offered, its save ends: " + out.error;
        }
        const RowSet offered = t->call("spFA_LoadJO_List", {"1", ""});
        for (int r = 0; r < offered.size(); ++r) {
            Transaction probe(t.db());
            t->exec("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POType, POStatus) "
                    "VALUES ('JO-NEW', '2024-05-02 00:00:00', 'SUP1', '2', '1')");
            t->exec("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID, Quantity, IsFree, RRtype, POType, PropNum, "
                    "RepairSerial, IsWithCA) VALUES ('JO-NEW-1', 'JO-NEW', 'P-FA', 1, 0, '3', '2', :p, :s, 0)",
                    {{":p", offered.text(r, 1)}, {":s", offered.value(r, 0)}});
            if (orders::postOrder(t.db(), "JO-NEW", "E100") != orders::StatusChange::Done)
                broken << "job " + offered.text(r, 0) + " is offered, a job order of it is not posted";
        }
        broken << column(t.db(), "SELECT 'job ' || CAST(r.Serial AS TEXT) || ' is on ' || r.PO || ' on no line' "
                                 "FROM tbFAAssetRepair r JOIN tbFAPOHeader o ON o.PONum = r.PO AND o.POType = '2' "
                                 "WHERE NOT EXISTS (SELECT 1 FROM tbFAPODetail q WHERE q.PONum = r.PO "
                                 "AND q.RepairSerial = r.Serial) AND NOT EXISTS (SELECT 1 FROM tbFARepairJobReceipt c "
                                 "WHERE c.CANum = r.ReceivedBy AND c.Serial = r.Serial AND c.LineSerial IS NOT NULL)");
        broken << column(t.db(), "SELECT 'job ' || CAST(Serial AS TEXT) || ' is received twice' "
                                 "FROM tbFARepairJobReceipt WHERE Serial <> 0 GROUP BY Serial HAVING COUNT(*) > 1");
        const QString standing = QStringLiteral("SELECT h.CANum FROM tbFACAHeader h WHERE COALESCE(h.RTNum, '') = '' "
                                                "AND COALESCE(h.transType, '') <> 'RET' AND h.CAStatus <> '2'");
        broken << column(t.db(), "SELECT 'job ' || CAST(j.Serial AS TEXT) || ' is on two standing reports' "
                                 "FROM (SELECT d.RepairSerial AS Serial, d.CANum FROM tbFACADetail d "
                                 "WHERE d.RepairSerial IS NOT NULL AND COALESCE(d.RTNum, '') = '' AND d.CANum IN (" +
                                     standing +
                                     ") UNION SELECT Serial, ReceivedBy FROM tbFAAssetRepair WHERE ReceivedBy IN (" +
                                     standing + ")) j "
                                     "GROUP BY j.Serial HAVING COUNT(*) > 1");
        broken << column(t.db(), "SELECT 'job ' || CAST(Serial AS TEXT) || ' reads received by no report' "
                                 "FROM tbFAAssetRepair WHERE COALESCE(Post_RR, 0) = 1 AND ReceivedBy IS NULL "
                                 "AND RR NOT IN (" + standing + " AND h.CAStatus <> '3')");
        const QString out = QStringLiteral(
            "EXISTS (SELECT 1 FROM tbFAAssetRepair r WHERE r.PropNum = a.PropNum AND r.RepairType = '1' "
            "AND r.Posted = 1 AND COALESCE(r.Cancelled, 0) = 0 AND (COALESCE(r.Post_RR, 0) = 0 OR "
            "(r.ReceivedBy IS NULL AND r.RR IN (") + standing + QStringLiteral(" AND h.CAStatus <> '3'))))");
        const QString openInHouse = QStringLiteral(
            "EXISTS (SELECT 1 FROM tbFAAssetRepair i WHERE i.PropNum = a.PropNum AND i.RepairType = '0' "
            "AND i.Posted = 1 AND NOT EXISTS (SELECT 1 FROM tbFARepairJobReceipt c WHERE c.PropNum = a.PropNum "
            "AND c.AfterRepair >= i.Serial))");
        broken << column(t.db(), "SELECT a.PropNum || ' reads ' || CAST(COALESCE(a.isRepair, 0) AS TEXT) "
                                 "FROM tbFAAssetManager a WHERE a.PropNum IN ('JP-1', 'JP-2') AND COALESCE(a.isRepair, 0) <> "
                                 "CASE WHEN " + out + " OR " + openInHouse + " THEN 1 ELSE 0 END");
        return broken.join("; ");
    }

private slots:
    void init() { REQUIRE_TEST_BACKEND(); }

    // Quantities 3 and 2 (and a line of 0) give five units in line order,
    // record numbers and series rising by one, a tag each, the account's
    // counter +5, status '3'. A purchase return of the report is no unit
    // and stays as it was. Posting again adds nothing.
    void fixedAssetUnits() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-1",
                               {{.item = "P-FA", .quantity = 3, .poSequence = "L1"},
                                {.item = "P-FB", .quantity = 0, .poSequence = "L2"},
                                {.item = "P-FB", .quantity = 2, .poSequence = "L3"}});
        rcvfixture::addReturn(t.db(), "RT-1", "RR-1", "1");
        t->exec("INSERT INTO tbFAAssetManager (RecordNumber, CANum, TransType, Quantity) "
                "VALUES (900, 'RR-1', 'RET', 1)");
        const qint64 yearRows = t->scalar("SELECT COUNT(*) FROM tbFAAssetManager WHERE TransDate >= '2024-01-01' "
                                          "AND TransDate < '2025-01-01'")
                                    .toLongLong();

        QStringList failures;
        const PostOutcome out = postfixture::post(t.db(), "RR-1", &failures);
        QCOMPARE(out.kind, PostOutcome::Complete);
        QVERIFY(failures.isEmpty());
        QCOMPARE(postfixture::status(t.db(), "RR-1"), QStringLiteral("3"));
        QCOMPARE(postfixture::units(t.db(), "RR-1"), 5);
        const RowSet rows = t->query(
            "SELECT RecordNumber, PropertySeries, ItemID, PONum, PropNum, TransDate, DateAcquired, WarrantyEnd, "
            "RequestedItem, DeptID, SupplierID, IVNum, Posted FROM tbFAAssetManager "
            "WHERE CANum = 'RR-1' AND TransType IS NULL ORDER BY RecordNumber");
        QStringList items, tags;
        for (int r = 0; r < rows.size(); ++r) {
            items << rows.text(r, "ItemID") + "/" + rows.text(r, "PONum");
            tags << rows.text(r, "PropNum");
            if (r > 0) {
                QCOMPARE(rows.value(r, "RecordNumber").toLongLong(), rows.value(r - 1, "RecordNumber").toLongLong() + 1);
                QCOMPARE(rows.value(r, "PropertySeries").toLongLong(), rows.value(r - 1, "PropertySeries").toLongLong() + 1);
            }
            QVERIFY(rows.isNull(r, "Posted"));
            QCOMPARE(rows.text(r, "TransDate"), QStringLiteral("2024-05-02 09:30:00"));
            QVERIFY(rows.text(r, "DateAcquired").startsWith("2024-05-02"));
            QVERIFY(rows.text(r, "WarrantyEnd").startsWith("2025-05-02"));
            QCOMPARE(rows.text(r, "SupplierID") + rows.text(r, "IVNum") + rows.text(r, "DeptID"),
                     QStringLiteral("SUP1INV-7D1"));
            QCOMPARE(rows.text(r, "RequestedItem"), "DETAILS " + rows.text(r, "ItemID"));
        }
        QCOMPARE(items, QStringList({"P-FA/L1", "P-FA/L1", "P-FA/L1", "P-FB/L3", "P-FB/L3"}));
        QCOMPARE(QSet<QString>(tags.begin(), tags.end()).size(), 5);
        QVERIFY(!tags.contains(QString()));
        // The series counts the year the rows are written in.
        QCOMPARE(rows.value(0, "PropertySeries").toLongLong(), yearRows + 1);
        QCOMPARE(propertyCount(t.db()), 5);
        QCOMPARE(t.count("tbFAAssetManager", {{"TransType", "RET"}}), 1);
        QCOMPARE(t->scalar("SELECT CAStatus FROM tbFACAHeader WHERE RTNum = 'RT-1'").toString(), QStringLiteral("1"));

        // Posted again (its status put back by hand): nothing more.
        t->exec("UPDATE tbFACAHeader SET CAStatus = '1' WHERE CANum = 'RR-1' AND RTNum IS NULL");
        const PostOutcome again = postfixture::post(t.db(), "RR-1");
        QCOMPARE(again.kind, PostOutcome::Complete);
        QCOMPARE(again.stored, 0);
        QCOMPARE(postfixture::units(t.db(), "RR-1"), 5);
        QCOMPARE(propertyCount(t.db()), 5);
    }

    // A unit whose item has no master row fails with its message; the
    // other units are stored, the status stays open. Once the item exists
    // a second post stores only the missing units.
    void missingItemMaster() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-2",
                               {{.item = "NOPE", .quantity = 2, .poSequence = "L1"},
                                {.item = "P-FA", .quantity = 1, .poSequence = "L2"}});
        QStringList failures;
        QCOMPARE(postfixture::post(t.db(), "RR-2", &failures).kind, PostOutcome::Incomplete);
        QCOMPARE(failures, QStringList(2, QStringLiteral("Account code not found.Item:NOPE")));
        QCOMPARE(postfixture::units(t.db(), "RR-2"), 1);
        QCOMPARE(propertyCount(t.db()), 1);
        QCOMPARE(postfixture::status(t.db(), "RR-2"), QStringLiteral("1"));

        t->exec("INSERT INTO tbFAMaster (ItemCode, Item, Active, ItemType, AcctCode) VALUES ('NOPE', 'NEW', 1, '1', 'TAC')");
        const PostOutcome second = postfixture::post(t.db(), "RR-2", &failures);
        QCOMPARE(second.kind, PostOutcome::Complete);
        QCOMPARE(second.stored, 2);
        QCOMPARE(column(t.db(), "SELECT ItemID FROM tbFAAssetManager WHERE CANum = 'RR-2' ORDER BY RecordNumber"),
                 QStringList({"P-FA", "NOPE", "NOPE"}));
        QCOMPARE(postfixture::status(t.db(), "RR-2"), QStringLiteral("3"));
    }

    // Two manual lines of one item without an order line are both stored.
    void manualLinesOfOneItem() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-M", {{.quantity = 1}, {.quantity = 1}});
        QCOMPARE(postfixture::post(t.db(), "RR-M").kind, PostOutcome::Complete);
        QCOMPARE(postfixture::units(t.db(), "RR-M"), 2);
    }

    // Spare parts: an 'IN' entry per line past record number 32,767, the
    // on-hand raised (NULL counts as 0) and the unit cost replaced, exactly.
    void spareParts() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        t->exec("INSERT INTO tbFAStockCard (RecordNumber, TransType, ItemID, Quantity) VALUES (40000, 'OUT', 'X', 1)");
        postfixture::addReport(t.db(), "RR-S",
                               {{.type = "2", .item = "P-SP", .quantity = 4, .unitCost = "12.3456"},
                                {.type = "2", .item = "P-SP", .quantity = 1, .unitCost = "0.1"}});
        QCOMPARE(postfixture::post(t.db(), "RR-S").kind, PostOutcome::Complete);
        QCOMPARE(column(t.db(), "SELECT RecordNumber || ':' || TransType || ':' || CAST(CAST(Quantity AS INTEGER) AS TEXT) "
                                "FROM tbFAStockCard WHERE CANum = 'RR-S' ORDER BY RecordNumber"),
                 QStringList({"40001:IN:4", "40002:IN:1"}));
        QCOMPARE(Decimal::fromDatabase(t->scalar("SELECT OnHand FROM tbFAMaster WHERE ItemCode = 'P-SP'"), 2),
                 Decimal(5));
        QCOMPARE(Decimal::fromDatabase(t->scalar("SELECT UnitCost FROM tbFAMaster WHERE ItemCode = 'P-SP'"), 4),
                 Decimal::fromUnits(1, 1));
        QCOMPARE(Decimal::fromDatabase(t->scalar("SELECT UnitCost FROM tbFAStockCard WHERE RecordNumber = 40001"), 2),
                 Decimal::fromUnits(1235, 2));
        QCOMPARE(postfixture::units(t.db(), "RR-S"), 0);
        QCOMPARE(postfixture::status(t.db(), "RR-S"), QStringLiteral("3"));

        t->exec("UPDATE tbFACAHeader SET CAStatus = '1' WHERE CANum = 'RR-S'");
        QCOMPARE(postfixture::post(t.db(), "RR-S").stored, 0);
        QCOMPARE(t.count("tbFAStockCard", {{"CANum", "RR-S"}}), 2);
        QCOMPARE(Decimal::fromDatabase(t->scalar("SELECT OnHand FROM tbFAMaster WHERE ItemCode = 'P-SP'"), 2),
                 Decimal(5));
    }

    // A job order closes the repair jobs of its order and takes the assets
    // off repair; without an order number it fails with its message.
    void jobOrder_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("closed");
        QTest::newRow("order") << "JO-1" << true;
        QTest::newRow("no order number") << "" << false;
    }
    void jobOrder() {
        QFETCH(QString, order);
        QFETCH(bool, closed);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        for (int i = 1; i <= 2; ++i) {
            t->exec("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, Quantity, Posted, isRepair) "
                    "VALUES (:r, :p, 'P-FA', 1, 1, 1)",
                    {{":r", 800 + i}, {":p", QStringLiteral("JP-%1").arg(i)}});
            t->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted, PO, Post_PO) "
                    "VALUES (:s, :p, '1', 1, 'JO-1', 1)",
                    {{":s", 70 + i}, {":p", QStringLiteral("JP-%1").arg(i)}});
            t->exec("INSERT INTO tbFAPODetail (POSequence, PONum, PropNum, IsFree, RRtype, RepairSerial) "
                    "VALUES (:k, 'JO-1', :p, 0, '3', :s)",
                    {{":k", QStringLiteral("J%1").arg(i)}, {":p", QStringLiteral("JP-%1").arg(i)}, {":s", 70 + i}});
        }
        postfixture::addReport(t.db(), "RR-J",
                               {{.type = "3", .propNum = "JP-1"}, {.type = "3", .propNum = "JP-2"}}, "1", order);
        QStringList failures;
        const PostOutcome out = postfixture::post(t.db(), "RR-J", &failures);
        QCOMPARE(out.kind, closed ? PostOutcome::Complete : PostOutcome::Incomplete);
        QCOMPARE(failures, closed ? QStringList() : QStringList(2, kInvalidJobOrder));
        QCOMPARE(t.count("tbFAAssetRepair", {{"Post_RR", 1}, {"RR", "RR-J"}}), closed ? 2 : 0);
        QCOMPARE(t.count("tbFAAssetManager", {{"isRepair", 0}}), closed ? 2 : 0);
        QCOMPARE(postfixture::status(t.db(), "RR-J"), QString(closed ? "3" : "1"));
    }

    // Each line goes by its own type; a type the post does not know fails
    // its line without a message of its own.
    void mixedReport() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-X",
                               {{.type = "2", .item = "P-SP", .quantity = 3},
                                {.type = "", .item = "P-FA", .quantity = 2, .poSequence = "L1"},
                                {.type = "9", .item = "P-FB", .quantity = 1}});
        QStringList failures;
        QCOMPARE(postfixture::post(t.db(), "RR-X", &failures).kind, PostOutcome::Incomplete);
        QCOMPARE(failures, QStringList(QString()));
        QCOMPARE(postfixture::units(t.db(), "RR-X"), 2);
        QCOMPARE(t.count("tbFAAssetManager", {{"ItemID", "P-SP"}}), 0);
        QCOMPARE(t.count("tbFAStockCard", {{"CANum", "RR-X"}}), 1);
        QCOMPARE(postfixture::status(t.db(), "RR-X"), QStringLiteral("1"));
    }

    // What a post stored stands in the way of a cancel, an edit or an unpost,
    // which would otherwise leave spare parts on the stock card and on hand,
    // or units in the register, for a report that no longer says so: each is
    // refused with what to finish first, and nothing changes. Once the post
    // is finished, the units unpost and the report cancels. A repair job
    // received is no hindrance: the cancel takes the receipt back.
    void whatThePostStoredStopsCancelEditAndUnpost_data() {
        QTest::addColumn<QVector<Line>>("lines");
        QTest::addColumn<QString>("statusAfterPost");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("spare parts of a post that stopped")
            << QVector<Line>{{.type = "2", .item = "P-SP", .quantity = 10}, {.item = "NOPE", .quantity = 1, .poSequence = "L2"}}
            << "1" << kStockBooked;
        QTest::newRow("units of a post that stopped")
            << QVector<Line>{{.item = "P-FA", .quantity = 2, .poSequence = "L1"}, {.item = "NOPE", .quantity = 1, .poSequence = "L2"}}
            << "1" << kUnitsBooked;
        QTest::newRow("a repair of a post that stopped")
            << QVector<Line>{{.type = "3", .propNum = "JP-1"}, {.item = "NOPE", .quantity = 1, .poSequence = "L2"}}
            << "1" << "";
        QTest::newRow("posted spare parts and units")
            << QVector<Line>{{.type = "2", .item = "P-SP", .quantity = 3}, {.item = "P-FA", .quantity = 1, .poSequence = "L1"}}
            << "3" << kStockPosted;
    }
    void whatThePostStoredStopsCancelEditAndUnpost() {
        QFETCH(QVector<Line>, lines);
        QFETCH(QString, statusAfterPost);
        QFETCH(QString, refusal);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addRepairJob(t.db(), "JP-1", 71);
        postfixture::addReport(t.db(), "RR-B", lines);
        postfixture::post(t.db(), "RR-B");
        QCOMPARE(postfixture::status(t.db(), "RR-B"), statusAfterPost);
        auto stock = [&] {
            return t->scalar("SELECT COUNT(*) FROM tbFAStockCard WHERE CANum = 'RR-B'").toString() + "/" +
                   Decimal::fromDatabase(t->scalar("SELECT OnHand FROM tbFAMaster WHERE ItemCode = 'P-SP'"), 0).toText();
        };
        const bool repair = lines.first().type == "3";
        // The repair job received by the report, and its asset back.
        auto repaired = [&] {
            return t.count("tbFAAssetRepair", {{"RR", "RR-B"}, {"Post_RR", 1}, {"PO", "PO-9"}}) == 1 &&
                   t.count("tbFAAssetManager", {{"PropNum", "JP-1"}, {"isRepair", 0}}) == 1;
        };
        QCOMPARE(repaired(), repair);
        if (refusal.isEmpty()) {
            QCOMPARE(cancelReport(t.db(), "RR-B").kind, StatusOutcome::Done);
            QCOMPARE(postfixture::status(t.db(), "RR-B"), QStringLiteral("2"));
            QCOMPARE(t.count("tbFAAssetRepair", {{"RR", ""}, {"Post_RR", 0}, {"PO", ""}}), 1);
            QCOMPARE(t.count("tbFAAssetManager", {{"PropNum", "JP-1"}, {"isRepair", 1}}), 1);
            return;
        }
        const QString stockBefore = stock();
        const qint64 unitsBefore = postfixture::units(t.db(), "RR-B");
        const qint64 linesBefore = t.count("tbFACADetail", {{"CANum", "RR-B"}});

        if (statusAfterPost == "1") {
            const StatusOutcome cancel = cancelReport(t.db(), "RR-B");
            QCOMPARE(cancel.kind, StatusOutcome::Booked);
            QCOMPARE(cancel.error, refusal);
            ReportEntry edit;
            edit.isNew = false;
            edit.number = "RR-B";
            edit.poNum = "PO-9";
            edit.totalCost = edit.netCost = edit.vat = edit.vatPerc = edit.discPerc = "0";
            edit.deliveryStatusId = "1";
            edit.loaded = postfixture::loaded(t.db(), "RR-B");
            const SaveOutcome saved = saveReceivingReport(t.db(), edit);
            QCOMPARE(saved.kind, SaveOutcome::Booked);
            QCOMPARE(saved.error, refusal);
            QCOMPARE(bookedRefusal(t.db(), "RR-B", BookedCheck::CancelOrEdit), refusal);
        } else {
            QCOMPARE(checkPosted(t.db(), "RR-B"), PostedCheck::StockBooked);
            const StatusOutcome unpost = unpostReport(t.db(), "RR-B");
            QCOMPARE(unpost.kind, StatusOutcome::Booked);
            QCOMPARE(unpost.error, refusal);
        }
        QCOMPARE(postfixture::status(t.db(), "RR-B"), statusAfterPost);
        QCOMPARE(stock(), stockBefore);
        QCOMPARE(postfixture::units(t.db(), "RR-B"), unitsBefore);
        QCOMPARE(t.count("tbFACADetail", {{"CANum", "RR-B"}}), linesBefore);
        QCOMPARE(repaired(), repair);
        QCOMPARE(t->transactionDepth(), 0);

        if (refusal == kUnitsBooked && !repair) {
            // Finished, unposted: nothing stands in the way any more.
            t->exec("INSERT INTO tbFAMaster (ItemCode, Item, Active, ItemType, AcctCode) VALUES ('NOPE', 'NEW', 1, '1', 'TAC')");
            QCOMPARE(postfixture::post(t.db(), "RR-B").kind, PostOutcome::Complete);
            QCOMPARE(unpostReport(t.db(), "RR-B").kind, StatusOutcome::Done);
            QCOMPARE(cancelReport(t.db(), "RR-B").kind, StatusOutcome::Done);
            QCOMPARE(postfixture::status(t.db(), "RR-B"), QStringLiteral("2"));
            QCOMPARE(postfixture::units(t.db(), "RR-B"), 0);
        }
    }

    // A report with a unit and a job-order line, posted in full and
    // unposted (which leaves the repair job received): the cancel, or an
    // edit that drops the job-order line, takes the receipt back and the
    // asset goes back under repair, and the job is released (the cancel
    // also lets go of its order, so the job is offered again); an edit that
    // keeps the line keeps it. An asset that has moved on since the receipt
    // (repaired again, back from that repair too, transferred) is left as it
    // stands, and its job stays closed with its order and receipt, never
    // offered or ordered again; a later repair keeps its own job. A transfer
    // or a repair before the receipt is no move. A receipt with another
    // outside job still out leaves the asset under repair. The post of one
    // order's line receives only its own asset's job. A hand-entered job
    // order saved and never posted took nothing off repair: its cancel only
    // lets go of the job. Nothing is refused.
    //
    // The ledger reads "serial PO RR Post_RR" for every job and the mark of
    // every asset, "-" for empty; `offered` is the outside-repair pick list
    // after the action, `linked` what a new job order of JP-1 for a new
    // outside repair ("new") links.
    void aReceivedRepairIsTakenBack_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("afterPost");     // after the post (and the unpost)
        QTest::addColumn<QString>("afterAction");
        QTest::addColumn<QString>("afterOther");    // "two reports": after the other report's cancel too
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("linked");
        const QString received = "71 PO-9 RR-T 1 | JP-1 0";
        const QString released = "71 - - 0 | JP-1 1";
        const QStringList none;
        const QStringList job{"71"};
        const QStringList onlyNew{"new"};
        const QStringList jobAndNew{"71", "new"};
        QTest::newRow("cancel") << "cancel" << "" << received << released << "" << job << jobAndNew;
        QTest::newRow("edit dropping the line")
            << "drop" << "" << received << "71 PO-9 - 0 | JP-1 1" << "" << none << onlyNew;
        QTest::newRow("edit keeping the line") << "keep" << "" << received << received << "" << none << onlyNew;
        QTest::newRow("cancel, repaired again")
            << "cancel" << "repair" << received << "71 PO-9 RR-T 1, 72 - - - | JP-1 1" << "" << none << onlyNew;
        QTest::newRow("edit dropping, repaired again")
            << "drop" << "repair" << received << "71 PO-9 RR-T 1, 72 - - - | JP-1 1" << "" << none << onlyNew;
        QTest::newRow("cancel, repaired again and back")
            << "cancel" << "repair and back" << received << "71 PO-9 RR-T 1, 72 - - - | JP-1 0" << "" << none << onlyNew;
        QTest::newRow("cancel, transferred after the receipt")
            << "cancel" << "transfer" << received << received << "" << none << onlyNew;
        QTest::newRow("edit dropping, transferred after the receipt")
            << "drop" << "transfer" << received << received << "" << none << onlyNew;
        QTest::newRow("cancel, transferred before the receipt")
            << "cancel" << "transfer before" << received << released << "" << job << jobAndNew;
        QTest::newRow("cancel, never posted, repaired again")
            << "cancel" << "never posted" << "71 PO-9 RR-T 1 | JP-1 1" << "71 - - 0, 72 - - - | JP-1 1" << "" << job
            << jobAndNew;
        QTest::newRow("cancel, repaired before the receipt")
            << "cancel" << "repair before" << "71 PO-9 RR-T 1, 72 - - - | JP-1 0" << "71 - - 0, 72 - - - | JP-1 1" << ""
            << job << jobAndNew;
        QTest::newRow("cancel, another outside job still out")
            << "cancel" << "outside job before" << "71 PO-9 RR-T 1, 72 - - - | JP-1 1" << "71 - - 0, 72 - - - | JP-1 1"
            << "" << QStringList{"71", "72"} << QStringList{"71", "72", "new"};
        QTest::newRow("two assets of one order on two reports")
            << "cancel" << "two reports" << "71 PO-9 RR-T 1, 72 PO-9 RR-U 1 | JP-1 0, JP-2 0"
            << "71 - - 0, 72 PO-9 RR-U 1 | JP-1 1, JP-2 0" << "71 - - 0, 72 - - 0 | JP-1 1, JP-2 1"
            << QStringList{"71", "72"} << QStringList{"71", "72", "new"};
    }
    void aReceivedRepairIsTakenBack() {
        QFETCH(QString, action);
        QFETCH(QString, moved);
        QFETCH(QString, afterPost);
        QFETCH(QString, afterAction);
        QFETCH(QString, afterOther);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, linked);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addRepairJob(t.db(), "JP-1", 71);
        const Line unit{.item = "P-FA", .quantity = 1, .poSequence = "L1"};
        const Line job{.type = "3", .poSequence = "JL71", .propNum = "JP-1"};
        postfixture::addReport(t.db(), "RR-T", {unit, job});
        if (moved == "two reports") {
            postfixture::addRepairJob(t.db(), "JP-2", 72);
            postfixture::addReport(t.db(), "RR-U", {{.type = "3", .poSequence = "JL72", .propNum = "JP-2"}});
        }
        if (moved == "transfer before") QVERIFY(transferAway(t.db()));
        if (moved == "repair before") repairAgain(t.db());
        if (moved == "outside job before") repairAgain(t.db(), std::nullopt, AssetRepairs::RepairType::JobOrder);
        if (moved == "never posted") {
            // As the entry window saves a hand-entered job order: the job is
            // linked to the report, the asset still under repair.
            t->exec("UPDATE tbFAAssetRepair SET RR = 'RR-T', Post_RR = 1, Post_RRDate = '2024-05-02 00:00:00' "
                    "WHERE Serial = 71");
        } else {
            QCOMPARE(postfixture::post(t.db(), "RR-T").kind, PostOutcome::Complete);
            QCOMPARE(unpostReport(t.db(), "RR-T").kind, StatusOutcome::Done);
        }
        if (moved == "two reports") QCOMPARE(postfixture::post(t.db(), "RR-U").kind, PostOutcome::Complete);
        QCOMPARE(postfixture::status(t.db(), "RR-T"), QStringLiteral("1"));
        QCOMPARE(repairLedger(t.db()), afterPost);
        if (moved == "repair" || moved == "repair and back" || moved == "never posted") {
            repairAgain(t.db());
            if (moved == "repair and back") t->exec("UPDATE tbFAAssetManager SET isRepair = 0 WHERE PropNum = 'JP-1'");
        } else if (moved == "transfer") {
            QVERIFY(transferAway(t.db()));
        }
        const QString deptBefore = t->scalar("SELECT DeptID FROM tbFAAssetManager WHERE PropNum = 'JP-1'").toString();

        if (action == "cancel") {
            const StatusOutcome out = cancelReport(t.db(), "RR-T");
            QCOMPARE(out.kind, StatusOutcome::Done);
            QCOMPARE(out.error, QString());
        } else {
            const SaveOutcome out =
                postfixture::edit(t.db(), "RR-T", action == "keep" ? QVector<Line>{unit, job} : QVector<Line>{unit});
            QCOMPARE(out.kind, SaveOutcome::Saved);
        }
        QCOMPARE(t->transactionDepth(), 0);
        QCOMPARE(postfixture::status(t.db(), "RR-T"), QString(action == "cancel" ? "2" : "1"));
        QCOMPARE(repairLedger(t.db()), afterAction);
        // The asset stays where a transfer put it.
        QCOMPARE(t->scalar("SELECT DeptID FROM tbFAAssetManager WHERE PropNum = 'JP-1'").toString(), deptBefore);
        if (!afterOther.isEmpty()) {
            QCOMPARE(cancelReport(t.db(), "RR-U").kind, StatusOutcome::Done);
            QCOMPARE(repairLedger(t.db()), afterOther);
        }
        if (action != "cancel") {
            // Posted again: the report received what it now says.
            QCOMPARE(postfixture::post(t.db(), "RR-T").kind, PostOutcome::Complete);
            QCOMPARE(postfixture::units(t.db(), "RR-T"), 1);
            QCOMPARE(repairLedger(t.db()), afterAction);
        }
        QCOMPARE(column(t->call("spFA_LoadJO_List", {"1", ""})), offered);
        QCOMPARE(linkedByANewJobOrder(t.db()), linked);
    }

    // Sequences of steps on two assets, every ledger read after each step.
    // A job order links exactly the jobs its lines hold (one each, two of one
    // asset too); each line's receipt receives its own job, and the asset
    // comes off repair with its last outside job. A receipt taken back frees
    // its job wherever the asset did not move on, whichever of two reports is
    // taken back first; a job-order line whose job stays closed or was given
    // back is neither offered nor received again while its order stays
    // posted, and is the line's again after the order's unpost. A typed repair
    // serial goes on one standing report only, never on one another report
    // received or a job order holds, and an edit as loaded keeps its link;
    // typed on two lines of one report it is linked and received once, and
    // it is out until that report's post. A
    // receipt of no job puts back the repair mark it took; a job order
    // cancelled, or saved without a job's line, gives its jobs back to the
    // next job order (a line added back imports the job anew); a cancelled
    // report frees its purchase-order line.
    void aSequenceLeavesEveryLedgerTrue_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("after");
        const auto row = [](const char* name, const Steps& sequence) {
            const auto [steps, after] = split(sequence);
            QTest::newRow(name) << steps << after;
        };
        // Two jobs of JP-1 on two job orders, each received on its own report:
        // the second receipt took the asset off repair.
        const Steps twoJobsOnTwoOrders{
             {"out JP-1", "1 - - - | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"jo JO-A #1", "1 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0 | offered 1 | open - | waiting -"},
             {"post JO-A",
               "1 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0 | offered - | open JO-A/JP-1#1 | waiting JO-A"},
             {"out JP-1",
               "1 JO-A - -, 2 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0 | offered 2 | open JO-A/JP-1#1 | waiting JO-A"},
             {"jo JO-B #2",
               "1 JO-A - -, 2 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#2 0 | offered 2 | open JO-A/JP-1#1"
               " | waiting JO-A"},
             {"post JO-B",
               "1 JO-A - -, 2 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#2 0 | offered -"
               " | open JO-A/JP-1#1, JO-B/JP-1#2 | waiting JO-A, JO-B"},
             {"rr R1 JO-A #1",
               "1 JO-A - -, 2 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-B/JP-1#2 0 | offered -"
               " | open JO-B/JP-1#2 | waiting JO-B"},
             {"post R1",
               "1 JO-A R1 1, 2 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-B/JP-1#2 0 | offered -"
               " | open JO-B/JP-1#2 | waiting JO-B"},
             {"rr R2 JO-B #2",
               "1 JO-A R1 1, 2 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-B/JP-1#2 1 | offered - | open -"
               " | waiting -"},
             {"post R2",
               "1 JO-A R1 1, 2 JO-B R2 1 | JP-1 0, JP-2 0 | JO-A/JP-1#1 1, JO-B/JP-1#2 1 | offered - | open -"
               " | waiting -"}};
        row("two jobs of one asset on two job orders, both receipts taken back, the first first",
            twoJobsOnTwoOrders + Steps{
             {"cancel R1",
               "1 - - 0, 2 JO-B R2 1 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-B/JP-1#2 1 | offered 1 | open -"
               " | waiting -"},
             {"cancel R2",
               "1 - - 0, 2 - - 0 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-B/JP-1#2 1 | offered 1, 2 | open -"
               " | waiting -"},
             {"jo JO-C #1 #2",
               "1 - - 0, 2 - - 0 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-B/JP-1#2 1, JO-C/JP-1#1 0, JO-C/JP-1#2 0"
               " | offered 1, 2 | open - | waiting -"},
             {"post JO-C",
               "1 JO-C - 0, 2 JO-C - 0 | JP-1 1, JP-2 0"
               " | JO-A/JP-1#1 1, JO-B/JP-1#2 1, JO-C/JP-1#1 0, JO-C/JP-1#2 0 | offered -"
               " | open JO-C/JP-1#1, JO-C/JP-1#2 | waiting JO-C"}});
        row("two jobs of one asset on two job orders, both receipts taken back, the second first",
            twoJobsOnTwoOrders + Steps{
             {"cancel R2",
               "1 JO-A R1 1, 2 - - 0 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-B/JP-1#2 1 | offered 2 | open -"
               " | waiting -"},
             {"cancel R1",
               "1 - - 0, 2 - - 0 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-B/JP-1#2 1 | offered 1, 2 | open -"
               " | waiting -"},
             {"jo JO-C #2",
               "1 - - 0, 2 - - 0 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-B/JP-1#2 1, JO-C/JP-1#2 0 | offered 1, 2"
               " | open - | waiting -"},
             {"post JO-C",
               "1 - - 0, 2 JO-C - 0 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-B/JP-1#2 1, JO-C/JP-1#2 0 | offered 1"
               " | open JO-C/JP-1#2 | waiting JO-C"}});
        row("an order of one line for one of two jobs",
            {{"out JP-1", "1 - - - | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"out JP-1", "1 - - -, 2 - - - | JP-1 1, JP-2 0 | - | offered 1, 2 | open - | waiting -"},
             {"jo JO-A #1", "1 - - -, 2 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0 | offered 1, 2 | open - | waiting -"},
             {"post JO-A",
               "1 JO-A - -, 2 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0 | offered 2 | open JO-A/JP-1#1 | waiting JO-A"},
             {"jo JO-B #2",
               "1 JO-A - -, 2 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#2 0 | offered 2 | open JO-A/JP-1#1"
               " | waiting JO-A"},
             {"post JO-B",
               "1 JO-A - -, 2 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#2 0 | offered -"
               " | open JO-A/JP-1#1, JO-B/JP-1#2 | waiting JO-A, JO-B"},
             {"rr R1 JO-B #2",
               "1 JO-A - -, 2 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#2 1 | offered -"
               " | open JO-A/JP-1#1 | waiting JO-A"},
             {"post R1",
               "1 JO-A - -, 2 JO-B R1 1 | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#2 1 | offered -"
               " | open JO-A/JP-1#1 | waiting JO-A"}});
        row("two jobs of one asset on one order, a line each",
            {{"out JP-1", "1 - - - | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"out JP-1", "1 - - -, 2 - - - | JP-1 1, JP-2 0 | - | offered 1, 2 | open - | waiting -"},
             {"jo JO-A #1 #2",
               "1 - - -, 2 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-A/JP-1#2 0 | offered 1, 2 | open -"
               " | waiting -"},
             {"post JO-A",
               "1 JO-A - -, 2 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-A/JP-1#2 0 | offered -"
               " | open JO-A/JP-1#1, JO-A/JP-1#2 | waiting JO-A"},
             {"rr R1 JO-A #1",
               "1 JO-A - -, 2 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-1#2 0 | offered -"
               " | open JO-A/JP-1#2 | waiting -"},
             {"post R1",
               "1 JO-A R1 1, 2 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-1#2 0 | offered -"
               " | open JO-A/JP-1#2 | waiting -"},
             {"rr R2 JO-A #1!",
               "1 JO-A R1 1, 2 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-1#2 0 | offered -"
               " | open JO-A/JP-1#2 | waiting -"},
             {"rr R2 JO-A #2",
               "1 JO-A R1 1, 2 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-1#2 1 | offered - | open -"
               " | waiting -"},
             {"post R2",
               "1 JO-A R1 1, 2 JO-A R2 1 | JP-1 0, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-1#2 1 | offered - | open -"
               " | waiting -"},
             {"cancel R1",
               "1 - - 0, 2 JO-A R2 1 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-1#2 1 | offered 1 | open -"
               " | waiting -"},
             {"rr R3 JO-A #1!",
               "1 - - 0, 2 JO-A R2 1 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-1#2 1 | offered 1 | open -"
               " | waiting -"},
             {"unpost JO-A!",
               "1 - - 0, 2 JO-A R2 1 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-1#2 1 | offered 1 | open -"
               " | waiting -"},
             {"cancel R2",
               "1 - - 0, 2 - - 0 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-1#2 1 | offered 1, 2 | open -"
               " | waiting -"},
             {"unpost JO-A",
               "1 - - 0, 2 - - 0 | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-A/JP-1#2 0 | offered 1, 2 | open -"
               " | waiting -"},
             {"post JO-A",
               "1 JO-A - 0, 2 JO-A - 0 | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-A/JP-1#2 0 | offered -"
               " | open JO-A/JP-1#1, JO-A/JP-1#2 | waiting JO-A"},
             {"rr R3 JO-A #1 #2",
               "1 JO-A - 0, 2 JO-A - 0 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-1#2 1 | offered - | open -"
               " | waiting -"},
             {"post R3",
               "1 JO-A R3 1, 2 JO-A R3 1 | JP-1 0, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-1#2 1 | offered - | open -"
               " | waiting -"}});
        row("a dropped line whose asset moved on, the order used again",
            {{"out JP-1", "1 - - - | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"out JP-2", "1 - - -, 2 - - - | JP-1 1, JP-2 1 | - | offered 1, 2 | open - | waiting -"},
             {"jo JO-A #1 #2",
               "1 - - -, 2 - - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 0, JO-A/JP-2#2 0 | offered 1, 2 | open -"
               " | waiting -"},
             {"post JO-A",
               "1 JO-A - -, 2 JO-A - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 0, JO-A/JP-2#2 0 | offered -"
               " | open JO-A/JP-1#1, JO-A/JP-2#2 | waiting JO-A"},
             {"rr R1 JO-A #1 #2",
               "1 JO-A - -, 2 JO-A - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered - | open -"
               " | waiting -"},
             {"post R1",
               "1 JO-A R1 1, 2 JO-A R1 1 | JP-1 0, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered - | open -"
               " | waiting -"},
             {"in JP-1",
               "1 JO-A R1 1, 2 JO-A R1 1, 3 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered -"
               " | open - | waiting -"},
             {"edit R1 #2",
               "1 JO-A R1 1, 2 JO-A R1 1, 3 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered -"
               " | open - | waiting -"},
             {"rr R2 JO-A #1!",
               "1 JO-A R1 1, 2 JO-A R1 1, 3 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered -"
               " | open - | waiting -"},
             {"cancel R1",
               "1 JO-A R1 1, 2 - - 0, 3 - - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered 2 | open -"
               " | waiting -"},
             {"unpost JO-A",
               "1 JO-A R1 1, 2 - - 0, 3 - - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 1, JO-A/JP-2#2 0 | offered 2 | open -"
               " | waiting -"},
             {"post JO-A",
               "1 JO-A R1 1, 2 JO-A - 0, 3 - - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 1, JO-A/JP-2#2 0 | offered -"
               " | open JO-A/JP-2#2 | waiting -"},
             {"rr R2 JO-A #2",
               "1 JO-A R1 1, 2 JO-A - 0, 3 - - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered -"
               " | open - | waiting -"},
             {"post R2",
               "1 JO-A R1 1, 2 JO-A R2 1, 3 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered -"
               " | open - | waiting -"}});
        row("a given-back job ordered anew before its old order is posted again",
            {{"out JP-1", "1 - - - | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"jo JO-A #1", "1 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0 | offered 1 | open - | waiting -"},
             {"post JO-A",
               "1 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0 | offered - | open JO-A/JP-1#1 | waiting JO-A"},
             {"rr R1 JO-A #1", "1 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 1 | offered - | open - | waiting -"},
             {"post R1", "1 JO-A R1 1 | JP-1 0, JP-2 0 | JO-A/JP-1#1 1 | offered - | open - | waiting -"},
             {"cancel R1", "1 - - 0 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1 | offered 1 | open - | waiting -"},
             {"unpost JO-A", "1 - - 0 | JP-1 1, JP-2 0 | JO-A/JP-1#1 0 | offered 1 | open - | waiting -"},
             {"jo JO-B #1",
               "1 - - 0 | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#1 0 | offered 1 | open - | waiting -"},
             {"post JO-B",
               "1 JO-B - 0 | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#1 0 | offered - | open JO-B/JP-1#1"
               " | waiting JO-B"},
             {"post JO-A!",
               "1 JO-B - 0 | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#1 0 | offered - | open JO-B/JP-1#1"
               " | waiting JO-B"},
             {"jo JO-A JP-2",
               "1 JO-B - 0 | JP-1 1, JP-2 0 | JO-A/JP-2 0, JO-B/JP-1#1 0 | offered - | open JO-B/JP-1#1"
               " | waiting JO-B"},
             {"post JO-A",
               "1 JO-B - 0 | JP-1 1, JP-2 0 | JO-A/JP-2 0, JO-B/JP-1#1 0 | offered - | open JO-A/JP-2, JO-B/JP-1#1"
               " | waiting JO-A, JO-B"}});
        row("a line imported anew into the old order",
            {{"out JP-1", "1 - - - | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"out JP-2", "1 - - -, 2 - - - | JP-1 1, JP-2 1 | - | offered 1, 2 | open - | waiting -"},
             {"jo JO-A #1 #2",
               "1 - - -, 2 - - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 0, JO-A/JP-2#2 0 | offered 1, 2 | open -"
               " | waiting -"},
             {"post JO-A",
               "1 JO-A - -, 2 JO-A - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 0, JO-A/JP-2#2 0 | offered -"
               " | open JO-A/JP-1#1, JO-A/JP-2#2 | waiting JO-A"},
             {"rr R1 JO-A #1",
               "1 JO-A - -, 2 JO-A - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 1, JO-A/JP-2#2 0 | offered -"
               " | open JO-A/JP-2#2 | waiting -"},
             {"post R1",
               "1 JO-A R1 1, 2 JO-A - - | JP-1 0, JP-2 1 | JO-A/JP-1#1 1, JO-A/JP-2#2 0 | offered -"
               " | open JO-A/JP-2#2 | waiting -"},
             {"cancel R1",
               "1 - - 0, 2 JO-A - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 1, JO-A/JP-2#2 0 | offered 1 | open JO-A/JP-2#2"
               " | waiting -"},
             {"unpost JO-A",
               "1 - - 0, 2 JO-A - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 0, JO-A/JP-2#2 0 | offered 1 | open -"
               " | waiting -"},
             {"jo JO-A #2 #1",
               "1 - - 0, 2 JO-A - - | JP-1 1, JP-2 1 | JO-A/JP-2#2 0, JO-A/JP-1#1 0 | offered 1 | open -"
               " | waiting -"},
             {"post JO-A",
               "1 JO-A - 0, 2 JO-A - - | JP-1 1, JP-2 1 | JO-A/JP-2#2 0, JO-A/JP-1#1 0 | offered -"
               " | open JO-A/JP-1#1, JO-A/JP-2#2 | waiting JO-A"},
             {"rr R2 JO-A #1",
               "1 JO-A - 0, 2 JO-A - - | JP-1 1, JP-2 1 | JO-A/JP-2#2 0, JO-A/JP-1#1 1 | offered -"
               " | open JO-A/JP-2#2 | waiting -"},
             {"post R2",
               "1 JO-A R2 1, 2 JO-A - - | JP-1 0, JP-2 1 | JO-A/JP-2#2 0, JO-A/JP-1#1 1 | offered -"
               " | open JO-A/JP-2#2 | waiting -"}});
        row("a receipt of no job taken back",
            {{"in JP-1", "1 - - - | JP-1 1, JP-2 0 | - | offered - | open - | waiting -"},
             {"jo JO-A JP-1", "1 - - - | JP-1 1, JP-2 0 | JO-A/JP-1 0 | offered - | open - | waiting -"},
             {"post JO-A", "1 - - - | JP-1 1, JP-2 0 | JO-A/JP-1 0 | offered - | open JO-A/JP-1 | waiting JO-A"},
             {"rr R1 JO-A JP-1", "1 - - - | JP-1 1, JP-2 0 | JO-A/JP-1 1 | offered - | open - | waiting -"},
             {"post R1", "1 - - - | JP-1 0, JP-2 0 | JO-A/JP-1 1 | offered - | open - | waiting -"},
             {"cancel R1", "1 - - - | JP-1 1, JP-2 0 | JO-A/JP-1 0 | offered - | open JO-A/JP-1 | waiting JO-A"},
             {"rr R2 JO-A JP-1", "1 - - - | JP-1 1, JP-2 0 | JO-A/JP-1 1 | offered - | open - | waiting -"},
             {"post R2", "1 - - - | JP-1 0, JP-2 0 | JO-A/JP-1 1 | offered - | open - | waiting -"},
             {"move JP-1", "1 - - - | JP-1 0, JP-2 0 | JO-A/JP-1 1 | offered - | open - | waiting -"},
             {"cancel R2", "1 - - - | JP-1 0, JP-2 0 | JO-A/JP-1 0 | offered - | open JO-A/JP-1 | waiting JO-A"}});
        row("a job order cancelled, then a new job order",
            {{"out JP-1", "1 - - - | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"jo JO-A #1", "1 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0 | offered 1 | open - | waiting -"},
             {"post JO-A",
               "1 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0 | offered - | open JO-A/JP-1#1 | waiting JO-A"},
             {"unpost JO-A", "1 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0 | offered - | open - | waiting -"},
             {"cancel JO-A", "1 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0 | offered 1 | open - | waiting -"},
             {"jo JO-B #1",
               "1 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#1 0 | offered 1 | open - | waiting -"},
             {"post JO-B",
               "1 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#1 0 | offered - | open JO-B/JP-1#1"
               " | waiting JO-B"},
             {"rr R1 JO-B #1",
               "1 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#1 1 | offered - | open - | waiting -"},
             {"post R1",
               "1 JO-B R1 1 | JP-1 0, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#1 1 | offered - | open - | waiting -"}});
        // The order's save gives back the job of the line it dropped: offered
        // again, another job order takes it; added back, the line imports it
        // anew, and the post is refused while that order holds it. A report
        // saved on the line keeps the order from being unposted until it is
        // cancelled.
        row("a line dropped from an unposted job order",
            {{"out JP-1", "1 - - - | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"out JP-1", "1 - - -, 2 - - - | JP-1 1, JP-2 0 | - | offered 1, 2 | open - | waiting -"},
             {"jo JO-A #1 #2",
               "1 - - -, 2 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-A/JP-1#2 0 | offered 1, 2 | open -"
               " | waiting -"},
             {"post JO-A",
               "1 JO-A - -, 2 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-A/JP-1#2 0 | offered -"
               " | open JO-A/JP-1#1, JO-A/JP-1#2 | waiting JO-A"},
             {"rr R1 JO-A #2",
               "1 JO-A - -, 2 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-A/JP-1#2 1 | offered -"
               " | open JO-A/JP-1#1 | waiting -"},
             {"unpost JO-A!",
               "1 JO-A - -, 2 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-A/JP-1#2 1 | offered -"
               " | open JO-A/JP-1#1 | waiting -"},
             {"cancel R1",
               "1 JO-A - -, 2 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-A/JP-1#2 0 | offered -"
               " | open JO-A/JP-1#1, JO-A/JP-1#2 | waiting JO-A"},
             {"unpost JO-A",
               "1 JO-A - -, 2 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-A/JP-1#2 0 | offered - | open -"
               " | waiting -"},
             {"jo JO-A #1", "1 JO-A - -, 2 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0 | offered 2 | open - | waiting -"},
             {"jo JO-A #1 #2",
               "1 JO-A - -, 2 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-A/JP-1#2 0 | offered 2 | open -"
               " | waiting -"},
             {"jo JO-A #1", "1 JO-A - -, 2 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0 | offered 2 | open - | waiting -"},
             {"jo JO-B #2",
               "1 JO-A - -, 2 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#2 0 | offered 2 | open - | waiting -"},
             {"post JO-B",
               "1 JO-A - -, 2 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#2 0 | offered -"
               " | open JO-B/JP-1#2 | waiting JO-B"},
             {"jo JO-A #1 #2",
               "1 JO-A - -, 2 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-A/JP-1#2 0, JO-B/JP-1#2 0 | offered -"
               " | open JO-B/JP-1#2 | waiting JO-B"},
             {"post JO-A! Job order JO-A was not posted: repair 2 of asset JP-1 is on job order JO-B.",
               "1 JO-A - -, 2 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-A/JP-1#2 0, JO-B/JP-1#2 0 | offered -"
               " | open JO-B/JP-1#2 | waiting JO-B"},
             {"jo JO-A #1",
               "1 JO-A - -, 2 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#2 0 | offered -"
               " | open JO-B/JP-1#2 | waiting JO-B"},
             {"post JO-A",
               "1 JO-A - -, 2 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1#1 0, JO-B/JP-1#2 0 | offered -"
               " | open JO-A/JP-1#1, JO-B/JP-1#2 | waiting JO-A, JO-B"}});
        row("lines typed in before lines held their jobs, edited and posted again",
            {{"out JP-1", "1 - - - | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"out JP-2", "1 - - -, 2 - - - | JP-1 1, JP-2 1 | - | offered 1, 2 | open - | waiting -"},
             {"jo JO-A JP-1 JP-2",
               "1 - - -, 2 - - - | JP-1 1, JP-2 1 | JO-A/JP-1 0, JO-A/JP-2 0 | offered 1, 2 | open - | waiting -"},
             {"post JO-A",
               "1 JO-A - -, 2 JO-A - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 0, JO-A/JP-2#2 0 | offered -"
               " | open JO-A/JP-1#1, JO-A/JP-2#2 | waiting JO-A"},
             {"unpost JO-A",
               "1 JO-A - -, 2 JO-A - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 0, JO-A/JP-2#2 0 | offered - | open -"
               " | waiting -"},
             {"jo JO-A JP-2",
               "1 - - -, 2 - - - | JP-1 1, JP-2 1 | JO-A/JP-2 0 | offered 1, 2 | open - | waiting -"},
             {"post JO-A",
               "1 - - -, 2 JO-A - - | JP-1 1, JP-2 1 | JO-A/JP-2#2 0 | offered 1 | open JO-A/JP-2#2 | waiting JO-A"},
             {"jo JO-B JP-1",
               "1 - - -, 2 JO-A - - | JP-1 1, JP-2 1 | JO-A/JP-2#2 0, JO-B/JP-1 0 | offered 1 | open JO-A/JP-2#2"
               " | waiting JO-A"},
             {"post JO-B",
               "1 JO-B - -, 2 JO-A - - | JP-1 1, JP-2 1 | JO-A/JP-2#2 0, JO-B/JP-1#1 0 | offered -"
               " | open JO-A/JP-2#2, JO-B/JP-1#1 | waiting JO-A, JO-B"}});
        row("the same serial on two hand-entered reports",
            {{"out JP-1", "1 - - - | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"hand R1 JO-X 1", "1 JO-X R1 1 | JP-1 1, JP-2 0 | - | offered - | open - | waiting -"},
             {"hand R2 JO-Y 1!", "1 JO-X R1 1 | JP-1 1, JP-2 0 | - | offered - | open - | waiting -"},
             {"post R1", "1 JO-X R1 1 | JP-1 0, JP-2 0 | - | offered - | open - | waiting -"},
             {"hand R2 JO-Y 1!", "1 JO-X R1 1 | JP-1 0, JP-2 0 | - | offered - | open - | waiting -"},
             {"cancel R1", "1 - - 0 | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"hand R2 JO-Y 1", "1 JO-Y R2 1 | JP-1 1, JP-2 0 | - | offered - | open - | waiting -"},
             {"post R2", "1 JO-Y R2 1 | JP-1 0, JP-2 0 | - | offered - | open - | waiting -"}});
        row("a hand-entered serial another report received or a job order holds",
            {{"out JP-1", "1 - - - | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"out JP-2", "1 - - -, 2 - - - | JP-1 1, JP-2 1 | - | offered 1, 2 | open - | waiting -"},
             {"jo JO-A #1", "1 - - -, 2 - - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 0 | offered 1, 2 | open - | waiting -"},
             {"post JO-A",
               "1 JO-A - -, 2 - - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 0 | offered 2 | open JO-A/JP-1#1 | waiting JO-A"},
             {"hand R1 JO-A 1!",
               "1 JO-A - -, 2 - - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 0 | offered 2 | open JO-A/JP-1#1 | waiting JO-A"},
             {"hand R1 JO-X 1!",
               "1 JO-A - -, 2 - - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 0 | offered 2 | open JO-A/JP-1#1 | waiting JO-A"},
             {"rr R1 JO-A #1",
               "1 JO-A - -, 2 - - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 1 | offered 2 | open - | waiting -"},
             {"hand R2 JO-X 1!",
               "1 JO-A - -, 2 - - - | JP-1 1, JP-2 1 | JO-A/JP-1#1 1 | offered 2 | open - | waiting -"},
             {"post R1", "1 JO-A R1 1, 2 - - - | JP-1 0, JP-2 1 | JO-A/JP-1#1 1 | offered 2 | open - | waiting -"},
             {"hand R2 JO-X 1!",
               "1 JO-A R1 1, 2 - - - | JP-1 0, JP-2 1 | JO-A/JP-1#1 1 | offered 2 | open - | waiting -"},
             {"hand R2 JO-X 2",
               "1 JO-A R1 1, 2 JO-X R2 1 | JP-1 0, JP-2 1 | JO-A/JP-1#1 1 | offered - | open - | waiting -"},
             {"jo JO-B #2",
               "1 JO-A R1 1, 2 JO-X R2 1 | JP-1 0, JP-2 1 | JO-A/JP-1#1 1, JO-B/JP-2#2 0 | offered - | open -"
               " | waiting -"},
             {"post JO-B!",
               "1 JO-A R1 1, 2 JO-X R2 1 | JP-1 0, JP-2 1 | JO-A/JP-1#1 1, JO-B/JP-2#2 0 | offered - | open -"
               " | waiting -"},
             {"post R2",
               "1 JO-A R1 1, 2 JO-X R2 1 | JP-1 0, JP-2 0 | JO-A/JP-1#1 1, JO-B/JP-2#2 0 | offered - | open -"
               " | waiting -"}});
        // The serial typed on two lines: linked and received once, taken
        // back once no line names it. Until its report's post the job is
        // still out: the other job's receipt leaves JP-1 under repair.
        const QString linked = "1 JO-X R1 1, 2 JO-A R2 1 | JP-1 1, JP-2 0 | JO-A/JP-1#2 1 | offered - | open - | waiting -";
        const QString received = "1 JO-X R1 1, 2 JO-A R2 1 | JP-1 0, JP-2 0 | JO-A/JP-1#2 1 | offered - | open - | waiting -";
        row("one serial on two lines of a hand-entered report, another job of its asset received meanwhile",
            {{"out JP-1", "1 - - - | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"out JP-1", "1 - - -, 2 - - - | JP-1 1, JP-2 0 | - | offered 1, 2 | open - | waiting -"},
             {"jo JO-A #2", "1 - - -, 2 - - - | JP-1 1, JP-2 0 | JO-A/JP-1#2 0 | offered 1, 2 | open - | waiting -"},
             {"post JO-A",
               "1 - - -, 2 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#2 0 | offered 1 | open JO-A/JP-1#2 | waiting JO-A"},
             {"hand R1 JO-X 1 1",
               "1 JO-X R1 1, 2 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#2 0 | offered - | open JO-A/JP-1#2 | waiting JO-A"},
             {"rr R2 JO-A #2",
               "1 JO-X R1 1, 2 JO-A - - | JP-1 1, JP-2 0 | JO-A/JP-1#2 1 | offered - | open - | waiting -"},
             {"post R2", linked},
             {"edit R1 1", linked},
             {"edit R1 1 1", linked},
             {"post R1", received},
             {"edit R1 1", received},
             {"edit R1 1 1", received},
             {"post R1", received},
             {"cancel R1", "1 - - 0, 2 JO-A R2 1 | JP-1 1, JP-2 0 | JO-A/JP-1#2 1 | offered 1 | open - | waiting -"}});
        row("a hand-entered report edited as loaded",
            {{"out JP-1", "1 - - - | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"out JP-2", "1 - - -, 2 - - - | JP-1 1, JP-2 1 | - | offered 1, 2 | open - | waiting -"},
             {"hand R1 JO-X 1 2", "1 JO-X R1 1, 2 JO-X R1 1 | JP-1 1, JP-2 1 | - | offered - | open - | waiting -"},
             {"post R1", "1 JO-X R1 1, 2 JO-X R1 1 | JP-1 0, JP-2 0 | - | offered - | open - | waiting -"},
             {"edit R1 1 2", "1 JO-X R1 1, 2 JO-X R1 1 | JP-1 0, JP-2 0 | - | offered - | open - | waiting -"},
             {"post R1", "1 JO-X R1 1, 2 JO-X R1 1 | JP-1 0, JP-2 0 | - | offered - | open - | waiting -"},
             {"edit R1 2", "1 - - 0, 2 JO-X R1 1 | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"cancel R1", "1 - - 0, 2 - - 0 | JP-1 1, JP-2 1 | - | offered 1, 2 | open - | waiting -"}});
        row("an order of two lines, one report cancelled",
            {{"po PO-1 2", "- | JP-1 0, JP-2 0 | PO-1/1 0, PO-1/2 0 | offered - | open - | waiting -"},
             {"post PO-1",
               "- | JP-1 0, JP-2 0 | PO-1/1 0, PO-1/2 0 | offered - | open PO-1/1, PO-1/2 | waiting PO-1"},
             {"rr R1 PO-1 1", "- | JP-1 0, JP-2 0 | PO-1/1 1, PO-1/2 0 | offered - | open PO-1/2 | waiting -"},
             {"post R1", "- | JP-1 0, JP-2 0 | PO-1/1 1, PO-1/2 0 | offered - | open PO-1/2 | waiting -"},
             {"rr R2 PO-1 2", "- | JP-1 0, JP-2 0 | PO-1/1 1, PO-1/2 1 | offered - | open - | waiting -"},
             {"cancel R2", "- | JP-1 0, JP-2 0 | PO-1/1 1, PO-1/2 0 | offered - | open PO-1/2 | waiting -"},
             {"unpost PO-1!", "- | JP-1 0, JP-2 0 | PO-1/1 1, PO-1/2 0 | offered - | open PO-1/2 | waiting -"},
             {"rr R3 PO-1 2", "- | JP-1 0, JP-2 0 | PO-1/1 1, PO-1/2 1 | offered - | open - | waiting -"}});

    }
    void aSequenceLeavesEveryLedgerTrue() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, after);
        TestDatabase t;
        addSequenceFixture(t);
        Sequence s{t, {}};
        for (int i = 0; i < steps.size(); ++i) {
            const QString failed = s.run(steps[i]);
            QVERIFY2(failed.isEmpty(), qPrintable(steps[i] + ": " + failed));
            const QString now = s.snapshot();
            QVERIFY2(now == after[i], qPrintable(QStringLiteral("after \"%1\"\n   actual: %2\n expected: %3")
                                                      .arg(steps[i], now, after[i])));
        }
    }

    // A report of job-order lines alone stores no register unit: posted, it
    // counts as unposted ("Already Unposted"), so it may be edited, posted
    // again or cancelled. A second post receives nothing twice: the asset,
    // since sent for repair again, stays under that repair. The cancel then
    // leaves the later repair alone, and the job it received closed.
    void aReportOfJobOrdersAloneIsPostedOnce() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addRepairJob(t.db(), "JP-1", 71);
        postfixture::addReport(t.db(), "RR-J", {{.type = "3", .propNum = "JP-1"}});
        QCOMPARE(postfixture::post(t.db(), "RR-J").kind, PostOutcome::Complete);
        QCOMPARE(postfixture::status(t.db(), "RR-J"), QStringLiteral("3"));
        QCOMPARE(t.count("tbFAAssetManager", {{"PropNum", "JP-1"}, {"isRepair", 0}}), 1);
        QCOMPARE(checkPosted(t.db(), "RR-J"), PostedCheck::AlreadyUnposted);
        QVERIFY(countsAsOpen(t.db(), "RR-J"));

        const qint64 later = repairAgain(t.db());
        const PostOutcome again = postfixture::post(t.db(), "RR-J");
        QCOMPARE(again.kind, PostOutcome::Complete);
        QCOMPARE(again.stored, 0);
        QCOMPARE(t.count("tbFAAssetManager", {{"PropNum", "JP-1"}, {"isRepair", 1}}), 1);

        QCOMPARE(cancelReport(t.db(), "RR-J").kind, StatusOutcome::Done);
        QCOMPARE(postfixture::status(t.db(), "RR-J"), QStringLiteral("2"));
        QCOMPARE(t.count("tbFAAssetManager", {{"PropNum", "JP-1"}, {"isRepair", 1}}), 1);
        QCOMPARE(t.count("tbFAAssetRepair", {{"Serial", 71}, {"RR", "RR-J"}, {"Post_RR", 1}, {"PO", "PO-9"}}), 1);
        QCOMPARE(t->scalar("SELECT COUNT(*) FROM tbFAAssetRepair WHERE Serial = :s AND Posted = 1 AND RR IS NULL",
                           {{":s", later}})
                     .toLongLong(),
                 1);
    }

    // Receipts kept before their own table. Jobs received before the newest
    // repair at the receipt was kept learn it (the repairs posted before the
    // day of the receipt, and every one up to the received job itself, count
    // as before it; a repair of the same day or later as after it); then each
    // report, asset and job gets its receipt from its jobs. A cancel then
    // keeps the job closed, the asset having moved on; a job nobody received
    // gives no receipt. A purchase-order line that only a cancelled report
    // holds is no longer received. Job-order lines stored before lines held
    // their jobs get, oldest first, the jobs of their asset their order holds
    // (linked, received or given back), one each; a receiving line the job of
    // its order line, or of a job order entered by hand the job its report
    // linked.
    void receiptsKeptBeforeTheNewestRepairLearnIt() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addRepairJob(t.db(), "JP-1", 71);
        // A second line of JP-1 on PO-9 for a later job, a line of a job of
        // no job order, and a job given back from PO-9's third line.
        t->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted, PO, Post_PO) "
                "VALUES (75, 'JP-1', '1', 1, 'PO-9', 1)");
        t->exec("INSERT INTO tbFAPODetail (POSequence, PONum, PropNum, IsFree, RRtype) VALUES "
                "('JL9', 'PO-9', 'JP-1', 0, '3'), ('JL10', 'PO-9', 'JP-1', 0, '3'), ('JL11', 'PO-9', 'JP-2', 0, '3')");
        t->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted) VALUES (76, 'JP-1', '1', 1)");
        t->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted, RR, Post_RR, PO, Post_PO) "
                "VALUES (77, 'JP-3', '1', 1, 'RR-H', 1, 'JO-TYPED', 1)");
        postfixture::addReport(t.db(), "RR-H", {{.type = "3", .repairSerial = 0}}, "1", "JO-TYPED");
        postfixture::addReport(t.db(), "RR-L", {{.type = "3", .poSequence = "JL10", .repairSerial = 0}});
        // The schema as it stood before those migrations.
        t->exec("DROP TABLE tbFARepairJobReceipt");
        t->exec("DROP TABLE tbFAJobGivenBack");
        t->exec("ALTER TABLE tbFAAssetRepair ADD COLUMN ReceivedOffRepair SMALLINT");
        t->exec("ALTER TABLE tbFAAssetRepair ADD COLUMN ReceivedAfterTransfer BIGINT");
        t->exec("UPDATE tbFAAssetRepair SET RR = 'RR-T', Post_RR = 1, Post_RRDate = '2024-05-02 00:00:00', "
                "ReceivedBy = 'RR-T', ReceivedOffRepair = 1, ReceivedAfterTransfer = 0, Transdate = '2024-04-01 00:00:00' "
                "WHERE Serial = 71");
        const char* repairs[][2] = {{"60", "2024-03-01 00:00:00"}, {"72", "2024-04-20 00:00:00"},
                                    {"73", "2024-05-02 00:00:00"}, {"80", "2024-06-01 00:00:00"}};
        for (const auto& r : repairs)
            t->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted, Transdate) "
                    "VALUES (:s, 'JP-1', '0', 1, :d)",
                    {{":s", QString::fromLatin1(r[0]).toLongLong()}, {":d", QString::fromLatin1(r[1])}});
        t->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted, Transdate) "
                "VALUES (90, 'JP-1', '1', 1, '2024-06-02 00:00:00')");
        t->exec("UPDATE tbFAAssetManager SET isRepair = 0 WHERE PropNum = 'JP-1'");
        t->exec("INSERT INTO tbFAPOHeader (PONum, POType, POStatus) VALUES ('PO-5', '1', '3')");
        for (const char* key : {"K1", "K2"})
            t->exec("INSERT INTO tbFAPODetail (POSequence, PONum, IsFree, RRtype, IsWithCA) VALUES (:k, 'PO-5', 0, '1', 1)",
                    {{":k", QString::fromLatin1(key)}});
        postfixture::addReport(t.db(), "RR-C", {{.poSequence = "K1"}}, "2", "PO-5");
        postfixture::addReport(t.db(), "RR-S", {{.poSequence = "K2"}}, "1", "PO-5");
        t->exec("ALTER TABLE tbFAPODetail DROP COLUMN RepairSerial");
        t->exec("ALTER TABLE tbFACADetail DROP COLUMN RepairSerial");
        migrate(t, ":/schema/0016_repair_receipts_after_repairs.sql");
        migrate(t, ":/schema/0018_repair_receipts_and_given_back_jobs.sql");
        t->exec("INSERT INTO tbFAJobGivenBack (PONum, PropNum, Serial, CANum) VALUES ('PO-9', 'JP-2', 78, 'RR-G')");
        migrate(t, ":/schema/0019_job_order_lines_hold_their_jobs.sql");
        QCOMPARE(column(t.db(), "SELECT CANum || ' ' || PropNum || ' ' || Serial || ' ' || TookOffRepair || ' ' "
                                "|| AfterTransfer || ' ' || AfterRepair FROM tbFARepairJobReceipt"),
                 QStringList{"RR-T JP-1 71 1 0 72"});
        QCOMPARE(column(t.db(), "SELECT POSequence || ' ' || IsWithCA || ' ' || COALESCE(CAST(RepairSerial AS TEXT), '-') "
                                "FROM tbFAPODetail ORDER BY LENGTH(POSequence), POSequence"),
                 (QStringList{"K1 0 -", "K2 1 -", "JL9 0 71", "JL10 0 75", "JL11 0 78", "JL71 0 -"}));
        QCOMPARE(column(t.db(), "SELECT CANum || ' ' || COALESCE(CAST(RepairSerial AS TEXT), '-') FROM tbFACADetail "
                                "WHERE RRtype = '3' ORDER BY CANum"),
                 (QStringList{"RR-H 77", "RR-L 75"}));
        // The next migration marks the job-order lines by their jobs: 71
        // received, 75's line on a standing report, 78 given back.
        migrate(t, ":/schema/0020_job_orders_stored_before_lines_held_jobs.sql");
        QCOMPARE(column(t.db(), "SELECT POSequence || ' ' || IsWithCA FROM tbFAPODetail "
                                "ORDER BY LENGTH(POSequence), POSequence"),
                 (QStringList{"K1 0", "K2 1", "JL9 1", "JL10 1", "JL11 1", "JL71 0"}));
        postfixture::addReport(t.db(), "RR-T", {{.type = "3", .propNum = "JP-1"}});
        QCOMPARE(cancelReport(t.db(), "RR-T").kind, StatusOutcome::Done);
        QCOMPARE(t.count("tbFAAssetRepair", {{"Serial", 71}, {"RR", "RR-T"}, {"PO", "PO-9"}}), 1);
        QCOMPARE(t.count("tbFAAssetManager", {{"PropNum", "JP-1"}, {"isRepair", 0}}), 1);
    }

    // Job orders and receipts the version before stored, brought up by the
    // migrations, then worked as a clerk works them; after every step the
    // ledgers read as told (as aSequenceLeavesEveryLedgerTrue reads them),
    // and rulesBroken finds nothing. Saving a report again as loaded changes
    // nothing, its receipts included.
    void jobOrdersStoredBeforeLinesHeldJobsAreSettled_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("upgraded");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("earlierSteps");
        QTest::addColumn<QStringList>("earlierAfter");
        QTest::addColumn<QString>("toldOf");
        QTest::addColumn<int>("broughtUpTo");
        QTest::addColumn<int>("shippedUpTo");
        // `earlier`: the rows brought up by the migrations a version before
        // shipped (up to `broughtUpTo`), and steps taken with it (the first
        // "" reads the ledgers as those migrations left them), before the
        // later migrations: up to `shippedUpTo` as the version that shipped
        // them ran them, then the others as the schema update runs them now.
        // `toldOf`: what of the rules old rows still break, which the clerk is
        // told of until a step mends it.
        const auto row = [](const char* name, const QStringList& stored, const QString& upgraded,
                            const Steps& sequence, const Steps& earlier = {}, const QString& toldOf = {},
                            int broughtUpTo = 20, int shippedUpTo = 0) {
            const auto [steps, after] = split(sequence);
            const auto [earlierSteps, earlierAfter] = split(earlier);
            QTest::newRow(name) << stored << upgraded << steps << after << earlierSteps << earlierAfter << toldOf
                                << broughtUpTo << std::max(broughtUpTo, shippedUpTo);
        };
        // Job 2 was on JO-OLD with no line: given back, it is ordered and
        // received anew, and the first receipt leaves JP-1 under repair while
        // it is out. The job a cancelled order held is given back too.
        row("an order's post took two jobs of one asset for its one line",
            {"out JP-1", "out JP-1", "out JP-2", "order JO-OLD 3 JP-1:0", "linked JO-OLD 1 2",
             "order JO-C 2 JP-2:0", "linked JO-C 3"},
            "1 JO-OLD - -, 2 - - -, 3 - - - | JP-1 1, JP-2 1 | JO-C/JP-2#3 0, JO-OLD/JP-1#1 0 | offered 2, 3"
            " | open JO-OLD/JP-1#1 | waiting JO-OLD",
            {{"rr R1 JO-OLD #1",
              "1 JO-OLD - -, 2 - - -, 3 - - - | JP-1 1, JP-2 1 | JO-C/JP-2#3 0, JO-OLD/JP-1#1 1 | offered 2, 3"
              " | open - | waiting -"},
             {"post R1",
              "1 JO-OLD R1 1, 2 - - -, 3 - - - | JP-1 1, JP-2 1 | JO-C/JP-2#3 0, JO-OLD/JP-1#1 1 | offered 2, 3"
              " | open - | waiting -"},
             {"unpost JO-OLD!",
              "1 JO-OLD R1 1, 2 - - -, 3 - - - | JP-1 1, JP-2 1 | JO-C/JP-2#3 0, JO-OLD/JP-1#1 1 | offered 2, 3"
              " | open - | waiting -"},
             {"jo JO-B #2",
              "1 JO-OLD R1 1, 2 - - -, 3 - - - | JP-1 1, JP-2 1 | JO-B/JP-1#2 0, JO-C/JP-2#3 0, JO-OLD/JP-1#1 1"
              " | offered 2, 3 | open - | waiting -"},
             {"post JO-B",
              "1 JO-OLD R1 1, 2 JO-B - -, 3 - - - | JP-1 1, JP-2 1 | JO-B/JP-1#2 0, JO-C/JP-2#3 0, JO-OLD/JP-1#1 1"
              " | offered 3 | open JO-B/JP-1#2 | waiting JO-B"},
             {"rr R2 JO-B #2",
              "1 JO-OLD R1 1, 2 JO-B - -, 3 - - - | JP-1 1, JP-2 1 | JO-B/JP-1#2 1, JO-C/JP-2#3 0, JO-OLD/JP-1#1 1"
              " | offered 3 | open - | waiting -"},
             {"post R2",
              "1 JO-OLD R1 1, 2 JO-B R2 1, 3 - - - | JP-1 0, JP-2 1 | JO-B/JP-1#2 1, JO-C/JP-2#3 0, JO-OLD/JP-1#1 1"
              " | offered 3 | open - | waiting -"},
             {"cancel R1",
              "1 - - 0, 2 JO-B R2 1, 3 - - - | JP-1 1, JP-2 1 | JO-B/JP-1#2 1, JO-C/JP-2#3 0, JO-OLD/JP-1#1 1"
              " | offered 1, 3 | open - | waiting -"},
             {"unpost JO-OLD",
              "1 - - 0, 2 JO-B R2 1, 3 - - - | JP-1 1, JP-2 1 | JO-B/JP-1#2 1, JO-C/JP-2#3 0, JO-OLD/JP-1#1 0"
              " | offered 1, 3 | open - | waiting -"}});
        // The receipt of job 2 went through the line that holds job 1: an edit
        // keeping the line keeps both, a cancel takes both back.
        row("a report's one line received two jobs of one asset",
            {"out JP-1", "out JP-1", "order JO-OLD 3 JP-1:1", "linked JO-OLD 1 2", "report R1 JO-OLD 3 1",
             "received R1 JP-1 1 2"},
            "1 JO-OLD R1 1, 2 JO-OLD R1 1 | JP-1 0, JP-2 0 | JO-OLD/JP-1#1 1 | offered - | open - | waiting -",
            {{"resave R1", "1 JO-OLD R1 1, 2 JO-OLD R1 1 | JP-1 0, JP-2 0 | JO-OLD/JP-1#1 1 | offered - | open -"
                           " | waiting -"},
             {"post R1", "1 JO-OLD R1 1, 2 JO-OLD R1 1 | JP-1 0, JP-2 0 | JO-OLD/JP-1#1 1 | offered - | open -"
                         " | waiting -"},
             {"edit R1 #1", "1 JO-OLD R1 1, 2 JO-OLD R1 1 | JP-1 0, JP-2 0 | JO-OLD/JP-1#1 1 | offered - | open -"
                            " | waiting -"},
             {"cancel R1", "1 - - 0, 2 - - 0 | JP-1 1, JP-2 0 | JO-OLD/JP-1#1 1 | offered 1, 2 | open - | waiting -"},
             {"unpost JO-OLD",
              "1 - - 0, 2 - - 0 | JP-1 1, JP-2 0 | JO-OLD/JP-1#1 0 | offered 1, 2 | open - | waiting -"},
             {"post JO-OLD",
              "1 JO-OLD - 0, 2 - - 0 | JP-1 1, JP-2 0 | JO-OLD/JP-1#1 0 | offered 2 | open JO-OLD/JP-1#1"
              " | waiting JO-OLD"},
             {"rr R2 JO-OLD #1",
              "1 JO-OLD - 0, 2 - - 0 | JP-1 1, JP-2 0 | JO-OLD/JP-1#1 1 | offered 2 | open - | waiting -"},
             {"post R2",
              "1 JO-OLD R2 1, 2 - - 0 | JP-1 1, JP-2 0 | JO-OLD/JP-1#1 1 | offered 2 | open - | waiting -"}});
        // The first line's receipt received the second line's job too: that
        // line counts as received. An edit dropping the first line takes
        // both back, and both lines are offered again.
        row("an order of two lines for two jobs of one asset, the first line's receipt took both",
            {"out JP-1", "out JP-1", "out JP-2", "order JO-OLD 3 JP-1:1 JP-1:0 JP-2:1", "linked JO-OLD 1 2 3",
             "report R1 JO-OLD 3 1 3", "received R1 JP-1 1 2", "received R1 JP-2 3"},
            "1 JO-OLD R1 1, 2 JO-OLD R1 1, 3 JO-OLD R1 1 | JP-1 0, JP-2 0"
            " | JO-OLD/JP-1#1 1, JO-OLD/JP-1#2 1, JO-OLD/JP-2#3 1 | offered - | open - | waiting -",
            {{"resave R1", "1 JO-OLD R1 1, 2 JO-OLD R1 1, 3 JO-OLD R1 1 | JP-1 0, JP-2 0"
                           " | JO-OLD/JP-1#1 1, JO-OLD/JP-1#2 1, JO-OLD/JP-2#3 1 | offered - | open - | waiting -"},
             {"rr R2 JO-OLD #2!", "1 JO-OLD R1 1, 2 JO-OLD R1 1, 3 JO-OLD R1 1 | JP-1 0, JP-2 0"
                                  " | JO-OLD/JP-1#1 1, JO-OLD/JP-1#2 1, JO-OLD/JP-2#3 1 | offered - | open -"
                                  " | waiting -"},
             {"edit R1 #3", "1 JO-OLD - 0, 2 JO-OLD - 0, 3 JO-OLD R1 1 | JP-1 1, JP-2 0"
                            " | JO-OLD/JP-1#1 0, JO-OLD/JP-1#2 0, JO-OLD/JP-2#3 1 | offered -"
                            " | open JO-OLD/JP-1#1, JO-OLD/JP-1#2 | waiting -"},
             {"rr R2 JO-OLD #1 #2", "1 JO-OLD - 0, 2 JO-OLD - 0, 3 JO-OLD R1 1 | JP-1 1, JP-2 0"
                                    " | JO-OLD/JP-1#1 1, JO-OLD/JP-1#2 1, JO-OLD/JP-2#3 1 | offered - | open -"
                                    " | waiting -"},
             {"post R2", "1 JO-OLD R2 1, 2 JO-OLD R2 1, 3 JO-OLD R1 1 | JP-1 0, JP-2 0"
                         " | JO-OLD/JP-1#1 1, JO-OLD/JP-1#2 1, JO-OLD/JP-2#3 1 | offered - | open - | waiting -"},
             {"cancel R1", "1 JO-OLD R2 1, 2 JO-OLD R2 1, 3 - - 0 | JP-1 0, JP-2 1"
                           " | JO-OLD/JP-1#1 1, JO-OLD/JP-1#2 1, JO-OLD/JP-2#3 1 | offered 3 | open - | waiting -"}});
        // The save of a job order entered by hand linked the job; the post
        // received none (the line had no asset). The upgrade receives it as
        // the post does now, and the report's cancel takes that back.
        row("a report of a job order entered by hand, posted",
            {"out JP-1", "hand R1 JO-X 3 1"},
            "1 JO-X R1 1 | JP-1 0, JP-2 0 | - | offered - | open - | waiting -",
            {{"resave R1", "1 JO-X R1 1 | JP-1 0, JP-2 0 | - | offered - | open - | waiting -"},
             {"post R1", "1 JO-X R1 1 | JP-1 0, JP-2 0 | - | offered - | open - | waiting -"},
             {"resave R1", "1 JO-X R1 1 | JP-1 0, JP-2 0 | - | offered - | open - | waiting -"},
             {"cancel R1", "1 - - 0 | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -"},
             {"jo JO-B #1", "1 - - 0 | JP-1 1, JP-2 0 | JO-B/JP-1#1 0 | offered 1 | open - | waiting -"},
             {"post JO-B",
              "1 JO-B - 0 | JP-1 1, JP-2 0 | JO-B/JP-1#1 0 | offered - | open JO-B/JP-1#1 | waiting JO-B"}});
        // The clerk imported job 2 (its reason ends the line's text); the
        // order's post took both. The line holds job 2, job 1 is given back,
        // and the line's receipt leaves JP-1 under repair while job 1 is out.
        const QStringList namesTheNewer{"out JP-1 PUMP", "out JP-1 DISPLAY", "order JO-OLD 3 JP-1:0:DISPLAY",
                                        "linked JO-OLD 1 2"};
        row("a line naming the newer of two jobs of its asset", namesTheNewer,
            "1 - - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 0 | offered 1 | open JO-OLD/JP-1#2 | waiting JO-OLD",
            {{"rr R1 JO-OLD #2",
              "1 - - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 1 | offered 1 | open - | waiting -"},
             {"post R1", "1 - - -, 2 JO-OLD R1 1 | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 1 | offered 1 | open - | waiting -"},
             {"jo JO-B #1", "1 - - -, 2 JO-OLD R1 1 | JP-1 1, JP-2 0 | JO-B/JP-1#1 0, JO-OLD/JP-1#2 1 | offered 1"
                            " | open - | waiting -"},
             {"post JO-B", "1 JO-B - -, 2 JO-OLD R1 1 | JP-1 1, JP-2 0 | JO-B/JP-1#1 0, JO-OLD/JP-1#2 1 | offered -"
                           " | open JO-B/JP-1#1 | waiting JO-B"},
             {"rr R2 JO-B #1", "1 JO-B - -, 2 JO-OLD R1 1 | JP-1 1, JP-2 0 | JO-B/JP-1#1 1, JO-OLD/JP-1#2 1"
                               " | offered - | open - | waiting -"},
             {"post R2", "1 JO-B R2 1, 2 JO-OLD R1 1 | JP-1 0, JP-2 0 | JO-B/JP-1#1 1, JO-OLD/JP-1#2 1 | offered -"
                         " | open - | waiting -"}});
        // The same rows brought up by the version before, which paired the
        // line by age, and a report saved on the line with it: the report's
        // line receives the job the order's line now holds.
        const QString pairedByAge =
            "1 JO-OLD - -, 2 - - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#1 0 | offered 2 | open JO-OLD/JP-1#1 | waiting JO-OLD";
        row("a line naming the newer job, brought up before and saved on a report", namesTheNewer,
            "1 - - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 1 | offered 1 | open - | waiting -",
            {{"post R1", "1 - - -, 2 JO-OLD R1 1 | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 1 | offered 1 | open - | waiting -"},
             {"cancel R1", "1 - - -, 2 - - 0 | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 1 | offered 1, 2 | open - | waiting -"}},
            {{"", pairedByAge},
             {"rr R1 JO-OLD #1",
              "1 JO-OLD - -, 2 - - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#1 1 | offered 2 | open - | waiting -"}});
        // Brought up before, and the job the line names went on another job
        // order: the line keeps the job it was paired with.
        const QString takenByAnother = "1 JO-OLD - -, 2 JO-B - - | JP-1 1, JP-2 0 | JO-B/JP-1#2 0, JO-OLD/JP-1#1 0"
                                       " | offered - | open JO-B/JP-1#2, JO-OLD/JP-1#1 | waiting JO-B, JO-OLD";
        row("a line naming the newer job, which another order took before", namesTheNewer, takenByAnother,
            {{"rr R1 JO-OLD #1", "1 JO-OLD - -, 2 JO-B - - | JP-1 1, JP-2 0 | JO-B/JP-1#2 0, JO-OLD/JP-1#1 1"
                                 " | offered - | open JO-B/JP-1#2 | waiting JO-B"},
             {"post R1", "1 JO-OLD R1 1, 2 JO-B - - | JP-1 1, JP-2 0 | JO-B/JP-1#2 0, JO-OLD/JP-1#1 1"
                         " | offered - | open JO-B/JP-1#2 | waiting JO-B"}},
            {{"", pairedByAge},
             {"jo JO-B #2", "1 JO-OLD - -, 2 - - - | JP-1 1, JP-2 0 | JO-B/JP-1#2 0, JO-OLD/JP-1#1 0 | offered 2"
                            " | open JO-OLD/JP-1#1 | waiting JO-OLD"},
             {"post JO-B", takenByAnother}});
        // An order saved before and never posted: its post pairs the line
        // with the job its text names.
        row("an open order's line naming the newer of two jobs, posted",
            {"out JP-1 PUMP", "out JP-1 DISPLAY", "order JO-OLD 1 JP-1:0:DISPLAY"},
            "1 - - -, 2 - - - | JP-1 1, JP-2 0 | JO-OLD/JP-1 0 | offered 1, 2 | open - | waiting -",
            {{"post JO-OLD", "1 - - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 0 | offered 1"
                             " | open JO-OLD/JP-1#2 | waiting JO-OLD"}});
        // Two jobs have the reason the line names: paired by age.
        row("a line naming a reason two jobs of its asset have",
            {"out JP-1 DISPLAY", "out JP-1 DISPLAY", "order JO-OLD 3 JP-1:0:DISPLAY", "linked JO-OLD 1 2"},
            pairedByAge, {});
        // The save of a job order entered by hand linked job 1; another job's
        // receipt then took JP-1 off repair. The linked job is out: JP-1
        // stands under repair until the report's post receives it.
        row("a report of a job order entered by hand, saved, the asset taken off by another job's receipt",
            {"out JP-1", "out JP-1", "hand R1 JO-X 1 1", "order JO-OLD 3 JP-1:1", "linked JO-OLD 2",
             "report R2 JO-OLD 3 1", "received R2 JP-1 2"},
            "1 JO-X R1 1, 2 JO-OLD R2 1 | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 1 | offered - | open - | waiting -",
            {{"post R1", "1 JO-X R1 1, 2 JO-OLD R2 1 | JP-1 0, JP-2 0 | JO-OLD/JP-1#2 1 | offered - | open -"
                         " | waiting -"},
             {"cancel R1", "1 - - 0, 2 JO-OLD R2 1 | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 1 | offered 1 | open -"
                           " | waiting -"}});
        // Two reports saved on the two lines of one asset's two jobs; the
        // first one's post took both. The receipt stays with the first; the
        // second is told so by its post and its save, and can only lose the
        // line or be cancelled.
        const QString bothOnR1 = "1 JO-OLD R1 1, 2 JO-OLD R1 1 | JP-1 0, JP-2 0 | JO-OLD/JP-1#1 1, JO-OLD/JP-1#2 1"
                                 " | offered - | open - | waiting -";
        const QString told = "Repair 2 of job order JO-OLD was received on receiving report R1. Take its line off this "
                             "report, or cancel this report.";
        row("a second report on a line whose job the first report's post received",
            {"out JP-1", "out JP-1", "order JO-OLD 3 JP-1:1 JP-1:1", "linked JO-OLD 1 2", "report R1 JO-OLD 3 1",
             "report R2 JO-OLD 1 2", "received R1 JP-1 1 2"},
            bothOnR1,
            {{"post R2! " + told, bothOnR1},
             {"resave R2! " + told + " Nothing was saved.", bothOnR1},
             {"resave R1", bothOnR1},
             {"cancel R2", bothOnR1}},
            {}, "job 2 is on two standing reports");
        // A cancel of the version before left the link of a job order
        // entered by hand: the job goes back to be ordered anew.
        row("a report of a job order entered by hand, cancelled, its link left",
            {"out JP-1", "hand R1 JO-X 2 1"},
            "1 - - 0 | JP-1 1, JP-2 0 | - | offered 1 | open - | waiting -",
            {{"jo JO-B #1", "1 - - 0 | JP-1 1, JP-2 0 | JO-B/JP-1#1 0 | offered 1 | open - | waiting -"},
             {"post JO-B",
              "1 JO-B - 0 | JP-1 1, JP-2 0 | JO-B/JP-1#1 0 | offered - | open JO-B/JP-1#1 | waiting JO-B"}});
        // Two lines of one asset, the newer job imported first: the lines
        // were paired by age, crossed, and kept so by the next upgrade. Each
        // line takes the job its text names, and receiving the first line
        // receives the display's repair, the pump's still out.
        row("two lines of one asset, the newer job imported first",
            {"out JP-1 PUMP", "out JP-1 DISPLAY", "order JO-OLD 3 JP-1:0:DISPLAY JP-1:0:PUMP", "linked JO-OLD 1 2"},
            "1 JO-OLD - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 0, JO-OLD/JP-1#1 0 | offered -"
            " | open JO-OLD/JP-1#1, JO-OLD/JP-1#2 | waiting JO-OLD",
            {{"rr R1 JO-OLD #2",
              "1 JO-OLD - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 1, JO-OLD/JP-1#1 0 | offered -"
              " | open JO-OLD/JP-1#1 | waiting -"},
             {"post R1",
              "1 JO-OLD - -, 2 JO-OLD R1 1 | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 1, JO-OLD/JP-1#1 0 | offered -"
              " | open JO-OLD/JP-1#1 | waiting -"},
             {"rr R2 JO-OLD #1",
              "1 JO-OLD - -, 2 JO-OLD R1 1 | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 1, JO-OLD/JP-1#1 1 | offered - | open -"
              " | waiting -"},
             {"post R2",
              "1 JO-OLD R2 1, 2 JO-OLD R1 1 | JP-1 0, JP-2 0 | JO-OLD/JP-1#2 1, JO-OLD/JP-1#1 1 | offered - | open -"
              " | waiting -"}},
            {{"",
              "1 JO-OLD - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#1 0, JO-OLD/JP-1#2 0 | offered -"
              " | open JO-OLD/JP-1#1, JO-OLD/JP-1#2 | waiting JO-OLD"}}, {}, 21);
        // The first line names no job, the second the older one: the second
        // takes it, the first the newer.
        row("two lines of one asset, the second naming the older job",
            {"out JP-1 PUMP", "out JP-1 DISPLAY", "order JO-OLD 3 JP-1:0 JP-1:0:PUMP", "linked JO-OLD 1 2"},
            "1 JO-OLD - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 0, JO-OLD/JP-1#1 0 | offered -"
            " | open JO-OLD/JP-1#1, JO-OLD/JP-1#2 | waiting JO-OLD",
            {{"rr R1 JO-OLD #1",
              "1 JO-OLD - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 0, JO-OLD/JP-1#1 1 | offered -"
              " | open JO-OLD/JP-1#2 | waiting -"},
             {"post R1",
              "1 JO-OLD R1 1, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 0, JO-OLD/JP-1#1 1 | offered -"
              " | open JO-OLD/JP-1#2 | waiting -"}});
        // Brought up crossed and the first line saved on a report: the
        // report's line follows its order line to the display's repair. Where
        // a report received the first line before, the lines stay as they are.
        row("two lines of one asset crossed, the first saved on a report before",
            {"out JP-1 PUMP", "out JP-1 DISPLAY", "order JO-OLD 3 JP-1:0:DISPLAY JP-1:0:PUMP", "linked JO-OLD 1 2"},
            "1 JO-OLD - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 1, JO-OLD/JP-1#1 0 | offered -"
            " | open JO-OLD/JP-1#1 | waiting -",
            {{"post R1",
              "1 JO-OLD - -, 2 JO-OLD R1 1 | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 1, JO-OLD/JP-1#1 0 | offered -"
              " | open JO-OLD/JP-1#1 | waiting -"},
             {"cancel R1",
              "1 JO-OLD - -, 2 - - 0 | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 1, JO-OLD/JP-1#1 0 | offered 2"
              " | open JO-OLD/JP-1#1 | waiting -"}},
            {{"rr R1 JO-OLD #1",
              "1 JO-OLD - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#1 1, JO-OLD/JP-1#2 0 | offered -"
              " | open JO-OLD/JP-1#2 | waiting -"}}, {}, 21);
        row("two lines of one asset crossed, the first received before",
            {"out JP-1 PUMP", "out JP-1 DISPLAY", "order JO-OLD 3 JP-1:0:DISPLAY JP-1:0:PUMP", "linked JO-OLD 1 2"},
            "1 JO-OLD R1 1, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#1 1, JO-OLD/JP-1#2 0 | offered -"
            " | open JO-OLD/JP-1#2 | waiting -",
            {{"rr R2 JO-OLD #2",
              "1 JO-OLD R1 1, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#1 1, JO-OLD/JP-1#2 1 | offered - | open -"
              " | waiting -"},
             {"post R2",
              "1 JO-OLD R1 1, 2 JO-OLD R2 1 | JP-1 0, JP-2 0 | JO-OLD/JP-1#1 1, JO-OLD/JP-1#2 1 | offered - | open -"
              " | waiting -"}},
            {{"rr R1 JO-OLD #1",
              "1 JO-OLD - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#1 1, JO-OLD/JP-1#2 0 | offered -"
              " | open JO-OLD/JP-1#2 | waiting -"},
             {"post R1",
              "1 JO-OLD R1 1, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#1 1, JO-OLD/JP-1#2 0 | offered -"
              " | open JO-OLD/JP-1#2 | waiting -"}}, {}, 21);
        // An order saved before and never posted, of that shape: its post
        // pairs the lines the same way.
        row("an open order's two lines of one asset, the second naming the older job",
            {"out JP-1 PUMP", "out JP-1 DISPLAY", "order JO-OLD 1 JP-1:0 JP-1:0:PUMP"},
            "1 - - -, 2 - - - | JP-1 1, JP-2 0 | JO-OLD/JP-1 0, JO-OLD/JP-1 0 | offered 1, 2 | open - | waiting -",
            {{"post JO-OLD",
              "1 JO-OLD - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 0, JO-OLD/JP-1#1 0 | offered -"
              " | open JO-OLD/JP-1#1, JO-OLD/JP-1#2 | waiting JO-OLD"},
             {"rr R1 JO-OLD #1",
              "1 JO-OLD - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 0, JO-OLD/JP-1#1 1 | offered -"
              " | open JO-OLD/JP-1#2 | waiting -"},
             {"post R1",
              "1 JO-OLD R1 1, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 0, JO-OLD/JP-1#1 1 | offered -"
              " | open JO-OLD/JP-1#2 | waiting -"}});
        // The earliest post of R1 received job 2 too, of JP-2, which R1 has
        // no line for. It was never received: it waits on its order line,
        // JP-2 under repair, and is received by the report of that line.
        row("a job the earliest post swept onto a standing report",
            {"out JP-1", "out JP-2", "order JO-A 3 JP-1:1 JP-2:0", "linked JO-A 1 2", "report R1 JO-A 3 1",
             "received R1 JP-1 1", "swept R1 2"},
            "1 JO-A R1 1, 2 JO-A - 0 | JP-1 0, JP-2 1 | JO-A/JP-1#1 1, JO-A/JP-2#2 0 | offered - | open JO-A/JP-2#2"
            " | waiting -",
            {{"rr R2 JO-A #2",
              "1 JO-A R1 1, 2 JO-A - 0 | JP-1 0, JP-2 1 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered - | open -"
              " | waiting -"},
             {"post R2",
              "1 JO-A R1 1, 2 JO-A R2 1 | JP-1 0, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered - | open -"
              " | waiting -"},
             {"cancel R1",
              "1 - - 0, 2 JO-A R2 1 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered 1"
              " | open - | waiting -"}});
        // Brought up before, R1 then cancelled: the cancel gave job 2 back
        // as R1's receipt; it goes back on its order line.
        row("a job the earliest post swept onto a report, the report cancelled after the upgrade before",
            {"out JP-1", "out JP-2", "order JO-A 3 JP-1:1 JP-2:0", "linked JO-A 1 2", "report R1 JO-A 3 1",
             "received R1 JP-1 1", "swept R1 2"},
            "1 - - 0, 2 JO-A - 0 | JP-1 1, JP-2 1 | JO-A/JP-1#1 1, JO-A/JP-2#2 0 | offered 1 | open JO-A/JP-2#2"
            " | waiting -",
            {{"rr R2 JO-A #2",
              "1 - - 0, 2 JO-A - 0 | JP-1 1, JP-2 1 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered 1 | open - | waiting -"},
             {"post R2",
              "1 - - 0, 2 JO-A R2 1 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered 1 | open - | waiting -"}},
            {{"",
              "1 JO-A R1 1, 2 JO-A R1 1 | JP-1 0, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered - | open -"
              " | waiting -"},
             {"cancel R1",
              "1 - - 0, 2 - - 0 | JP-1 1, JP-2 1 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered 1, 2"
              " | open - | waiting -"}}, {}, 21);
        // The old cancel of R1 let go of job 1 (its line's) and left job 2
        // swept, JP-1 off repair. Job 2 waits on its order line; the line of
        // job 1 stays received, the job given back to be ordered anew, and
        // JP-1 under repair while it is out.
        row("a job the earliest post swept onto a report the old cancel cancelled",
            {"out JP-1", "out JP-2", "order JO-A 3 JP-1:1 JP-2:0", "linked JO-A 2", "report R1 JO-A 2 1", "swept R1 2"},
            "1 - - -, 2 JO-A - 0 | JP-1 1, JP-2 1 | JO-A/JP-1#1 1, JO-A/JP-2#2 0 | offered 1 | open JO-A/JP-2#2"
            " | waiting -",
            {{"rr R2 JO-A #2",
              "1 - - -, 2 JO-A - 0 | JP-1 1, JP-2 1 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered 1 | open - | waiting -"},
             {"post R2",
              "1 - - -, 2 JO-A R2 1 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-2#2 1 | offered 1 | open - | waiting -"},
             {"jo JO-B #1",
              "1 - - -, 2 JO-A R2 1 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-2#2 1, JO-B/JP-1#1 0 | offered 1"
              " | open - | waiting -"},
             {"post JO-B",
              "1 JO-B - -, 2 JO-A R2 1 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-2#2 1, JO-B/JP-1#1 0 | offered -"
              " | open JO-B/JP-1#1 | waiting JO-B"},
             {"rr R3 JO-B #1",
              "1 JO-B - -, 2 JO-A R2 1 | JP-1 1, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-2#2 1, JO-B/JP-1#1 1 | offered -"
              " | open - | waiting -"},
             {"post R3",
              "1 JO-B R3 1, 2 JO-A R2 1 | JP-1 0, JP-2 0 | JO-A/JP-1#1 1, JO-A/JP-2#2 1, JO-B/JP-1#1 1 | offered -"
              " | open - | waiting -"}},
            {{"",
              "1 - - -, 2 - - 0 | JP-1 1, JP-2 1 | JO-A/JP-1 0, JO-A/JP-2#2 0 | offered 1, 2"
              " | open JO-A/JP-1, JO-A/JP-2#2 | waiting JO-A"}}, {}, 21);
        // The old cancel of R1 let go of job 1, which JO-B took since: no
        // job of JP-1 is left for the line of JO-A, which holds none and stays
        // received, never offered; posted again after its unpost, it waits
        // for a new job of its asset, as a line typed without one does.
        row("a line an old cancel let go whose job another job order took since",
            {"out JP-1", "order JO-A 3 JP-1:1", "report R1 JO-A 2 1", "order JO-B 3 JP-1:0", "linked JO-B 1"},
            "1 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1 1, JO-B/JP-1#1 0 | offered - | open JO-B/JP-1#1 | waiting JO-B",
            {{"unpost JO-A",
              "1 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1 0, JO-B/JP-1#1 0 | offered - | open JO-B/JP-1#1 | waiting JO-B"},
             {"post JO-A",
              "1 JO-B - - | JP-1 1, JP-2 0 | JO-A/JP-1 0, JO-B/JP-1#1 0 | offered - | open JO-A/JP-1, JO-B/JP-1#1"
              " | waiting JO-A, JO-B"}});
        // An order saved before and never posted, whose job was received
        // since on a job order entered by hand, or taken by another job
        // order: its post is refused, naming where the job is.
        row("an open order whose job was received on a report entered by hand",
            {"out JP-1 PUMP", "order JO-OLD 1 JP-1:0:PUMP", "hand R1 JO-X 3 1"},
            "1 JO-X R1 1 | JP-1 0, JP-2 0 | JO-OLD/JP-1 0 | offered - | open - | waiting -",
            {{"post JO-OLD! Job order JO-OLD was not posted: repair 1 of asset JP-1 was received on receiving report "
               "R1.",
              "1 JO-X R1 1 | JP-1 0, JP-2 0 | JO-OLD/JP-1 0 | offered - | open - | waiting -"},
             {"cancel R1", "1 - - 0 | JP-1 1, JP-2 0 | JO-OLD/JP-1 0 | offered 1 | open - | waiting -"},
             {"post JO-OLD",
              "1 JO-OLD - 0 | JP-1 1, JP-2 0 | JO-OLD/JP-1#1 0 | offered - | open JO-OLD/JP-1#1 | waiting JO-OLD"}});
        row("an open order whose job another job order took",
            {"out JP-1 PUMP", "order JO-OLD 1 JP-1:0:PUMP", "order JO-B 3 JP-1:0:PUMP", "linked JO-B 1"},
            "1 JO-B - - | JP-1 1, JP-2 0 | JO-B/JP-1#1 0, JO-OLD/JP-1 0 | offered - | open JO-B/JP-1#1 | waiting JO-B",
            {{"post JO-OLD! Job order JO-OLD was not posted: repair 1 of asset JP-1 is on job order JO-B.",
              "1 JO-B - - | JP-1 1, JP-2 0 | JO-B/JP-1#1 0, JO-OLD/JP-1 0 | offered - | open JO-B/JP-1#1"
              " | waiting JO-B"}});
        // The versions since lines held their jobs: two outside repairs of
        // JP-1 for one reason, imported into JO-N the newer first, and JO-N
        // posted. Brought up from each of those versions, each line keeps the
        // repair imported into it: the first line's receipt receives repair 2,
        // and its cancel gives back repair 2 alone.
        const QString kept = "1 JO-N - -, 2 JO-N - - | JP-1 1, JP-2 0 | JO-N/JP-1#2 0, JO-N/JP-1#1 0 | offered -"
                             " | open JO-N/JP-1#1, JO-N/JP-1#2 | waiting JO-N";
        const Steps importedNewerFirst{
            {"", "1 - - -, 2 - - - | JP-1 1, JP-2 0 | - | offered 1, 2 | open - | waiting -"},
            {"jo JO-N #2 #1",
             "1 - - -, 2 - - - | JP-1 1, JP-2 0 | JO-N/JP-1#2 0, JO-N/JP-1#1 0 | offered 1, 2 | open - | waiting -"},
            {"post JO-N", kept}};
        for (int version : {19, 20, 21})
            row(qPrintable(QStringLiteral("two repairs of one asset for one reason imported the newer first, "
                                          "brought up from %1").arg(version)),
                {"out JP-1", "out JP-1"}, kept,
                {{"rr R1 JO-N #2", "1 JO-N - -, 2 JO-N - - | JP-1 1, JP-2 0 | JO-N/JP-1#2 1, JO-N/JP-1#1 0 | offered -"
                                   " | open JO-N/JP-1#1 | waiting -"},
                 {"post R1", "1 JO-N - -, 2 JO-N R1 1 | JP-1 1, JP-2 0 | JO-N/JP-1#2 1, JO-N/JP-1#1 0 | offered -"
                             " | open JO-N/JP-1#1 | waiting -"},
                 {"rr R2 JO-N #1", "1 JO-N - -, 2 JO-N R1 1 | JP-1 1, JP-2 0 | JO-N/JP-1#2 1, JO-N/JP-1#1 1"
                                   " | offered - | open - | waiting -"},
                 {"post R2", "1 JO-N R2 1, 2 JO-N R1 1 | JP-1 0, JP-2 0 | JO-N/JP-1#2 1, JO-N/JP-1#1 1 | offered -"
                             " | open - | waiting -"},
                 {"cancel R1", "1 JO-N R2 1, 2 - - 0 | JP-1 1, JP-2 0 | JO-N/JP-1#2 1, JO-N/JP-1#1 1 | offered 2"
                               " | open - | waiting -"}},
                importedNewerFirst, {}, version);
        // The same brought up by the version that paired such lines as a set:
        // it paired them oldest first, and nothing stored tells which line
        // held which repair. They stay so.
        row("two repairs of one asset for one reason imported the newer first, brought up by the set pairing",
            {"out JP-1", "out JP-1"},
            "1 JO-N - -, 2 JO-N - - | JP-1 1, JP-2 0 | JO-N/JP-1#1 0, JO-N/JP-1#2 0 | offered -"
            " | open JO-N/JP-1#1, JO-N/JP-1#2 | waiting JO-N",
            {{"rr R1 JO-N #1", "1 JO-N - -, 2 JO-N - - | JP-1 1, JP-2 0 | JO-N/JP-1#1 1, JO-N/JP-1#2 0 | offered -"
                               " | open JO-N/JP-1#2 | waiting -"},
             {"post R1", "1 JO-N R1 1, 2 JO-N - - | JP-1 1, JP-2 0 | JO-N/JP-1#1 1, JO-N/JP-1#2 0 | offered -"
                         " | open JO-N/JP-1#2 | waiting -"}},
            importedNewerFirst, {}, 21, 22);
        // An open order saved before lines held their jobs, its line naming
        // the reason both repairs of JP-1 have, edited since: repair 1
        // imported after it. Its post leaves repair 1 with the line it was
        // imported into; the line saved before takes repair 2.
        row("an open order's line saved before, and a repair of the same reason imported since, posted",
            {"out JP-1", "out JP-1", "order JO-OLD 1 JP-1:0:NOISE"},
            "1 - - -, 2 - - - | JP-1 1, JP-2 0 | JO-OLD/JP-1 0 | offered 1, 2 | open - | waiting -",
            {{"jo JO-OLD @1 #1",
              "1 - - -, 2 - - - | JP-1 1, JP-2 0 | JO-OLD/JP-1 0, JO-OLD/JP-1#1 0 | offered 1, 2 | open - | waiting -"},
             {"post JO-OLD", "1 JO-OLD - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 0, JO-OLD/JP-1#1 0 | offered -"
                             " | open JO-OLD/JP-1#1, JO-OLD/JP-1#2 | waiting JO-OLD"},
             {"rr R1 JO-OLD #1", "1 JO-OLD - -, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 0, JO-OLD/JP-1#1 1"
                                 " | offered - | open JO-OLD/JP-1#2 | waiting -"},
             {"post R1", "1 JO-OLD R1 1, 2 JO-OLD - - | JP-1 1, JP-2 0 | JO-OLD/JP-1#2 0, JO-OLD/JP-1#1 1 | offered -"
                         " | open JO-OLD/JP-1#2 | waiting -"}});
    }
    void jobOrdersStoredBeforeLinesHeldJobsAreSettled() {
        QFETCH(QStringList, stored);
        QFETCH(QString, upgraded);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, after);
        QFETCH(QStringList, earlierSteps);
        QFETCH(QStringList, earlierAfter);
        QFETCH(QString, toldOf);
        QFETCH(int, broughtUpTo);
        QFETCH(int, shippedUpTo);
        TestDatabase t;
        addSequenceFixture(t);
        Sequence s{t, {}};
        // The schema as the version before left it, and its rows.
        t->exec("DROP TABLE tbFARepairJobReceipt");
        t->exec("CREATE TABLE tbFARepairReceipt (CANum TEXT NOT NULL, PropNum TEXT NOT NULL, "
                "TookOffRepair SMALLINT NOT NULL, AfterTransfer BIGINT NOT NULL, AfterRepair BIGINT NOT NULL, "
                "PRIMARY KEY (CANum, PropNum))");
        for (const QString& row : stored) {
            storeAsBefore(s, row);
            if (QTest::currentTestFailed()) return;
        }
        t->exec("ALTER TABLE tbFAPODetail DROP COLUMN RepairSerial");
        t->exec("ALTER TABLE tbFACADetail DROP COLUMN RepairSerial");
        if (earlierSteps.isEmpty()) {
            migrateFrom(t, 19);
        } else {
            // Brought up by the migrations as the version before shipped
            // them, and worked with it, then by the later ones.
            migrateFrom(t, 19, broughtUpTo, Run::AsShipped);
            for (int i = 0; i < earlierSteps.size(); ++i) {
                if (!earlierSteps[i].isEmpty()) {
                    const QString failed = s.run(earlierSteps[i]);
                    QVERIFY2(failed.isEmpty(), qPrintable(earlierSteps[i] + ": " + failed));
                }
                const QString was = s.snapshot();
                QVERIFY2(was == earlierAfter[i], qPrintable(QStringLiteral("before the upgrade, after \"%1\"\n"
                                                                          "   actual: %2\n expected: %3")
                                                                .arg(earlierSteps[i], was, earlierAfter[i])));
            }
            if (shippedUpTo > broughtUpTo) migrateFrom(t, broughtUpTo + 1, shippedUpTo, Run::AsShipped);
            migrateFrom(t, shippedUpTo + 1);
        }
        const auto receipts = [&t] {
            return column(t.db(), "SELECT CANum || ' ' || PropNum || ' ' || Serial || ' ' || TookOffRepair "
                                  "FROM tbFARepairJobReceipt ORDER BY CANum, PropNum, Serial");
        };
        QString now = s.snapshot();
        QVERIFY2(now == upgraded,
                 qPrintable(QStringLiteral("upgraded\n   actual: %1\n expected: %2").arg(now, upgraded)));
        // Once mended, what the clerk was told of does not come back.
        const auto brokenBeyondTold = [&] {
            const QString broken = rulesBroken(s);
            if (broken.isEmpty()) toldOf.clear();
            return broken == toldOf ? QString() : broken;
        };
        QString broken = brokenBeyondTold();
        QVERIFY2(broken.isEmpty(), qPrintable("upgraded: " + broken));
        for (int i = 0; i < steps.size(); ++i) {
            const QStringList receiptsBefore = receipts();
            const QString failed = s.run(steps[i]);
            QVERIFY2(failed.isEmpty(), qPrintable(steps[i] + ": " + failed));
            const QString before = now;
            now = s.snapshot();
            QVERIFY2(now == after[i], qPrintable(QStringLiteral("after \"%1\"\n   actual: %2\n expected: %3")
                                                      .arg(steps[i], now, after[i])));
            if (steps[i].startsWith("resave")) {
                QCOMPARE(now, before);
                QCOMPARE(receipts(), receiptsBefore);
            }
            broken = brokenBeyondTold();
            QVERIFY2(broken.isEmpty(), qPrintable(steps[i] + ": " + broken));
        }
        QVERIFY2(toldOf.isEmpty(), qPrintable("never mended: " + toldOf));
    }

    // The cancel, or an edit dropping the job-order line, of a report whose
    // post received a repair, and another workstation's repair or transfer
    // of the same asset, picked while it was off repair, at once. Both take
    // the register first, so neither deadlocks: with "change first" the
    // change holds the register before the other starts and writes the
    // repair ledger while the other waits. Whichever comes second sees what
    // the first committed: a repair after the take-back is refused (the
    // asset went under repair meanwhile) and stores nothing, a transfer
    // (which shows no repair) moves the asset, under repair again; a cancel
    // or edit after them leaves the asset as they left it, and the job
    // closed.
    void aRepairOrTransferMeetsACancelOrEdit_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("changeFirst");
        for (const char* change : {"cancel", "edit"})
            for (const char* other : {"repair", "transfer"})
                for (bool changeFirst : {true, false})
                    QTest::addRow("%s, %s, %s first", change, other, changeFirst ? change : other)
                        << change << other << changeFirst;
    }
    void aRepairOrTransferMeetsACancelOrEdit() {
        QFETCH(QString, change);
        QFETCH(QString, other);
        QFETCH(bool, changeFirst);
        const bool server = TestDatabase::backend() == Backend::PostgreSQL;
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addRepairJob(t.db(), "JP-1", 71);
        const Line unit{.item = "P-FA", .quantity = 1, .poSequence = "L1"};
        postfixture::addReport(t.db(), "RR-T", {unit, {.type = "3", .propNum = "JP-1"}});
        QCOMPARE(postfixture::post(t.db(), "RR-T").kind, PostOutcome::Complete);
        QCOMPARE(unpostReport(t.db(), "RR-T").kind, StatusOutcome::Done);
        const qint64 repairsBefore = t.count("tbFAAssetRepair", {{"PropNum", "JP-1"}});
        // What the other workstation's window saw: the asset off repair.
        const std::optional<AssetSeen> seen = AssetRepairs::seenNow(t.db(), "JP-1");
        QVERIFY(seen && !seen->underRepair);

        const auto runChange = [&](Database& conn) {
            if (change == "cancel") return cancelReport(conn, "RR-T").kind == StatusOutcome::Done;
            return postfixture::edit(conn, "RR-T", {unit}).kind == SaveOutcome::Saved;
        };
        const auto runOther = [&](Database& conn) {
            return other == "repair" ? repairAgain(conn, seen) > 0 : transferAway(conn, true);
        };

        // The second workstation, signed in beforehand on its own thread.
        std::unique_ptr<Database> watcher = t.openAnother();
        QSemaphore ready, go;
        std::atomic<qint64> pid{0};
        bool secondDone = false;
        QString secondError;
        std::thread second([&] {
            try {
                std::unique_ptr<Database> conn = t.openAnother();
                if (server) pid = conn->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
                ready.release();
                go.acquire();
                secondDone = changeFirst ? runOther(*conn) : runChange(*conn);
            } catch (const std::exception& ex) {
                secondError = QString::fromUtf8(ex.what());
            }
        });
        ready.acquire();
        bool firstDone = false;
        bool waited = true;
        {
            Transaction tx(t.db());
            if (changeFirst) asset_register::holdRegister(t.db());
            else
                firstDone = runOther(t.db());
            go.release();
            if (server)
                waited = TestDatabase::waitsForALock(*watcher, pid);
            else
                QThread::msleep(300);   // SQLite: the second writer waits for this transaction's end
            if (changeFirst) firstDone = runChange(t.db());
            tx.commit();
        }
        second.join();
        QVERIFY(waited);
        QVERIFY(firstDone);
        QCOMPARE(t->transactionDepth(), 0);
        const qint64 underRepair = t.count("tbFAAssetManager", {{"PropNum", "JP-1"}, {"isRepair", 1}});
        const QString dept = t->scalar("SELECT COALESCE(DeptID, '') FROM tbFAAssetManager WHERE PropNum = 'JP-1'").toString();
        // The job the report received lets go of it where the asset went
        // back under repair; after the other's move it stays closed.
        QCOMPARE(t.count("tbFAAssetRepair", {{"Serial", 71}, {"RR", "RR-T"}}), changeFirst ? 0 : 1);
        if (changeFirst && other == "transfer") {
            // Taken back, then moved from where it stands, still under repair.
            QVERIFY2(secondError.isEmpty(), qPrintable(secondError));
            QVERIFY(secondDone);
            QCOMPARE(underRepair, 1);
            QCOMPARE(dept, QStringLiteral("D2"));
            QCOMPARE(t.count("tbFAAssetRepair", {{"PropNum", "JP-1"}}), repairsBefore);
        } else if (changeFirst) {
            // Taken back, then the other workstation is told and stores nothing.
            QVERIFY(!secondDone);
            QCOMPARE(secondError, RepairStateChanged("JP-1", true).message());
            QCOMPARE(underRepair, 1);
            QCOMPARE(dept, QStringLiteral("D1"));
            QCOMPARE(t.count("tbFAAssetRepair", {{"PropNum", "JP-1"}}), repairsBefore);
            QCOMPARE(t.count("tbFAAssetTransfer", {{"PropNum", "JP-1"}}), 0);
        } else {
            // The asset moved on first: the change leaves it as it stands.
            QVERIFY2(secondError.isEmpty(), qPrintable(secondError));
            QVERIFY(secondDone);
            QCOMPARE(underRepair, other == "repair" ? 1 : 0);
            QCOMPARE(dept, other == "repair" ? QStringLiteral("D1") : QStringLiteral("D2"));
            QCOMPARE(t.count("tbFAAssetRepair", {{"PropNum", "JP-1"}}), repairsBefore + (other == "repair" ? 1 : 0));
        }
    }

    // Another workstation cancels the report, or edits it dropping its
    // job-order line, while the post tells the user that a unit failed,
    // after the post received the repair job: the cancel or edit takes the
    // receipt back, and the post stops at its next unit. Nothing of the
    // report stays booked.
    void aCancelOrEditAfterTheRepairTakesItBack_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("edit") << "edit";
    }
    void aCancelOrEditAfterTheRepairTakesItBack() {
        QFETCH(QString, change);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addRepairJob(t.db(), "JP-1", 71);
        postfixture::addReport(t.db(), "RR-R", {{.type = "3", .propNum = "JP-1"},
                                                {.item = "NOPE", .quantity = 1, .poSequence = "L0"},
                                                {.item = "P-FA", .quantity = 2, .poSequence = "L1"}});
        std::unique_ptr<Database> other = t.openAnother();
        bool changed = false;
        const PostOutcome out = postReport(t.db(), "RR-R", postfixture::context(), [&](const QString&) {
            QCOMPARE(t.count("tbFAAssetManager", {{"PropNum", "JP-1"}, {"isRepair", 0}}), 1);
            if (change == "cancel")
                changed = cancelReport(*other, "RR-R").kind == StatusOutcome::Done;
            else
                changed = postfixture::edit(*other, "RR-R", {{.item = "P-FA", .quantity = 2, .poSequence = "L1"}}).kind ==
                          SaveOutcome::Saved;
        });
        QVERIFY(changed);
        QCOMPARE(out.kind, PostOutcome::Changed);
        QCOMPARE(out.stored, 1);
        QCOMPARE(postfixture::status(t.db(), "RR-R"), QString(change == "cancel" ? "2" : "1"));
        QCOMPARE(postfixture::units(t.db(), "RR-R"), 0);
        QCOMPARE(t.count("tbFAAssetRepair", {{"Post_RR", 1}}), 0);
        QCOMPARE(t.count("tbFAAssetManager", {{"PropNum", "JP-1"}, {"isRepair", 1}}), 1);
        QCOMPARE(t->transactionDepth(), 0);
    }

    // The stored status decides: a cancelled report and a posted one with
    // units are not posted; nothing is stored.
    void storedStatusDecides_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("withUnit");
        QTest::addColumn<bool>("posted");
        QTest::newRow("cancelled") << "2" << false << false;
        QTest::newRow("posted, a unit stored") << "3" << true << false;
        QTest::newRow("posted, no unit left") << "3" << false << true;
    }
    void storedStatusDecides() {
        QFETCH(QString, status);
        QFETCH(bool, withUnit);
        QFETCH(bool, posted);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-C", {{.quantity = 2, .poSequence = "L1"}}, status);
        if (withUnit)
            t->exec("INSERT INTO tbFAAssetManager (RecordNumber, CANum, PONum, ItemID, Quantity) "
                    "VALUES (700, 'RR-C', 'L1', 'P-FA', 1)");
        const PostOutcome out = postfixture::post(t.db(), "RR-C");
        QCOMPARE(out.kind, posted ? PostOutcome::Complete : PostOutcome::Refused);
        QCOMPARE(out.status, posted ? QStringLiteral("3") : status);
        QCOMPARE(postfixture::units(t.db(), "RR-C"), posted ? 2 : (withUnit ? 1 : 0));
    }

    // Another workstation cancels or edits the report (10 filters become 2)
    // between two of the post's transactions: here while the post tells
    // the user that the first unit failed, when nothing of the report is
    // booked yet, so the cancel or edit goes through. Whichever line comes
    // next (a unit, a stock-card entry, a repair job), the post stores
    // nothing more for lines the report no longer has: no unit, no entry,
    // the on-hand and the repair job as they were, and says why it stopped.
    // After the edit a second post stores what the report now says.
    void aCancelOrEditDuringThePostStopsIt_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("next");
        for (const char* change : {"cancel", "edit"})
            for (const char* next : {"unit", "stock entry", "repair"})
                QTest::addRow("%s before a %s", change, next) << change << next;
    }
    void aCancelOrEditDuringThePostStopsIt() {
        QFETCH(QString, change);
        QFETCH(QString, next);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        t->exec("UPDATE tbFAMaster SET OnHand = 30 WHERE ItemCode = 'P-SP'");
        postfixture::addRepairJob(t.db(), "JP-1", 71);
        QVector<Line> lines = {{.item = "P-FA", .quantity = 2, .poSequence = "L1"},
                               {.type = "2", .item = "P-SP", .quantity = 10},
                               {.type = "3", .poSequence = "JL71", .propNum = "JP-1"}};
        if (next == "stock entry") std::swap(lines[0], lines[1]);
        if (next == "repair") std::swap(lines[0], lines[2]);
        lines.prepend({.item = "NOPE", .quantity = 1, .poSequence = "L0"});
        postfixture::addReport(t.db(), "RR-R", lines);

        std::unique_ptr<Database> other = t.openAnother();
        QStringList failures;
        StatusOutcome cancelled;
        SaveOutcome edited;
        const PostOutcome out = postReport(t.db(), "RR-R", postfixture::context(), [&](const QString& own) {
            failures << own;
            if (failures.size() > 1) return;
            if (change == "cancel")
                cancelled = cancelReport(*other, "RR-R");
            else
                edited = postfixture::edit(*other, "RR-R", {{.item = "P-FA", .quantity = 2, .poSequence = "L1"},
                                                            {.type = "2", .item = "P-SP", .quantity = 2},
                                                            {.type = "3", .poSequence = "JL71", .propNum = "JP-1"}});
        });
        if (change == "cancel")
            QCOMPARE(cancelled.kind, StatusOutcome::Done);
        else
            QCOMPARE(edited.kind, SaveOutcome::Saved);
        QCOMPARE(failures, QStringList({"Account code not found.Item:NOPE"}));
        QCOMPARE(out.kind, PostOutcome::Changed);
        QCOMPARE(out.error, change == "cancel" ? kPostStoppedCancelled : kPostStoppedChanged);
        QCOMPARE(out.stored, 0);
        QCOMPARE(postfixture::status(t.db(), "RR-R"), QString(change == "cancel" ? "2" : "1"));
        QCOMPARE(postfixture::units(t.db(), "RR-R"), 0);
        QCOMPARE(t.count("tbFAStockCard", {{"CANum", "RR-R"}}), 0);
        QCOMPARE(postfixture::onHand(t.db(), "P-SP"), QStringLiteral("30"));
        QCOMPARE(t.count("tbFAAssetRepair", {{"Post_RR", 1}}), 0);
        QCOMPARE(t.count("tbFAAssetManager", {{"PropNum", "JP-1"}, {"isRepair", 1}}), 1);
        QCOMPARE(t->transactionDepth(), 0);

        const PostOutcome again = postfixture::post(t.db(), "RR-R");
        if (change == "cancel") {
            QCOMPARE(again.kind, PostOutcome::Refused);
            QCOMPARE(postfixture::units(t.db(), "RR-R"), 0);
            return;
        }
        QCOMPARE(again.kind, PostOutcome::Complete);
        QCOMPARE(postfixture::units(t.db(), "RR-R"), 2);
        QCOMPARE(postfixture::onHand(t.db(), "P-SP"), QStringLiteral("32"));
        QCOMPARE(t.count("tbFAAssetRepair", {{"Post_RR", 1}, {"RR", "RR-R"}}), 1);
        QCOMPARE(postfixture::status(t.db(), "RR-R"), QStringLiteral("3"));
    }

    // A report stored '3' without units counts as open and is posted. While
    // the post tells the user that a unit failed, after the units of its
    // first line, another workstation unposts the report, which takes those
    // units away and sets '1'. The post notices at its next unit (another
    // line's) and stops: nothing more is stored and the report stays open
    // without units. A new post stores them all.
    void anUnpostBetweenTwoUnitsStopsThePost() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-U",
                               {{.item = "P-FA", .quantity = 2, .poSequence = "L1"},
                                {.item = "NOPE", .quantity = 1, .poSequence = "L2"},
                                {.item = "P-FB", .quantity = 2, .poSequence = "L3"}},
                               "3");
        std::unique_ptr<Database> other = t.openAnother();
        StatusOutcome unposted;
        QStringList failures;
        const PostOutcome out = postReport(t.db(), "RR-U", postfixture::context(), [&](const QString& own) {
            failures << own;
            if (failures.size() == 1) unposted = unpostReport(*other, "RR-U");
        });
        QCOMPARE(unposted.kind, StatusOutcome::Done);
        QCOMPARE(failures, QStringList({"Account code not found.Item:NOPE"}));
        QCOMPARE(out.kind, PostOutcome::Changed);
        QCOMPARE(out.error, kPostStoppedChanged);
        QCOMPARE(out.stored, 2);
        QCOMPARE(postfixture::status(t.db(), "RR-U"), QStringLiteral("1"));
        QCOMPARE(postfixture::units(t.db(), "RR-U"), 0);
        QCOMPARE(t->transactionDepth(), 0);

        t->exec("INSERT INTO tbFAMaster (ItemCode, Item, Active, ItemType, AcctCode) VALUES ('NOPE', 'NEW', 1, '1', 'TAC')");
        QCOMPARE(postfixture::post(t.db(), "RR-U").kind, PostOutcome::Complete);
        QCOMPARE(postfixture::units(t.db(), "RR-U"), 5);
        QCOMPARE(postfixture::status(t.db(), "RR-U"), QStringLiteral("3"));
    }

    // The same race as the lock queue of a server gives it: a report stored
    // '3' without units; another workstation holds the register; B posts
    // and waits for it; A unposts and waits behind B. When the register is
    // let go, B stores its first unit and A takes it away again. B stops, at
    // its next unit or, for a report of one unit, before the status: the
    // report stays open without units, never '3' with units missing, and a
    // new post stores them all.
    void anUnpostQueuedBehindThePostStopsIt_data() {
        QTest::addColumn<int>("quantity");
        QTest::newRow("at the next unit") << 5;
        QTest::newRow("before the status") << 1;
    }
    void anUnpostQueuedBehindThePostStopsIt() {
        QFETCH(int, quantity);
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("a queue of lock waits: PostgreSQL");
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-Q", {{.quantity = quantity, .poSequence = "L1"}}, "3");
        std::unique_ptr<Database> holder = t.openAnother();
        std::unique_ptr<Database> watcher = t.openAnother();
        holder->begin();
        holder->lockForUpdate("tbFAAssetManager");
        // Each workstation on a connection of its own thread, which tells
        // its server process before it starts.
        std::atomic<qint64> postPid{0}, unpostPid{0};
        PostOutcome posted;
        StatusOutcome unposted;
        std::thread b([&] {
            std::unique_ptr<Database> db = t.openAnother();
            postPid = db->scalar("SELECT pg_backend_pid()").toLongLong();
            posted = postfixture::post(*db, "RR-Q");
        });
        auto waiting = [&](std::atomic<qint64>& pid) {
            QDeadlineTimer started(10000);
            while (pid == 0 && !started.hasExpired()) QThread::msleep(10);
            return pid != 0 && TestDatabase::waitsForALock(*watcher, pid);
        };
        const bool postWaited = waiting(postPid);
        std::thread a([&] {
            std::unique_ptr<Database> db = t.openAnother();
            unpostPid = db->scalar("SELECT pg_backend_pid()").toLongLong();
            unposted = unpostReport(*db, "RR-Q");
        });
        const bool unpostWaited = waiting(unpostPid);
        holder->rollback();
        b.join();
        a.join();
        QVERIFY(postWaited);
        QVERIFY(unpostWaited);
        QCOMPARE(unposted.kind, StatusOutcome::Done);
        QCOMPARE(posted.kind, PostOutcome::Changed);
        QCOMPARE(posted.error, kPostStoppedChanged);
        QCOMPARE(posted.stored, 1);
        QCOMPARE(postfixture::status(t.db(), "RR-Q"), QStringLiteral("1"));
        QCOMPARE(postfixture::units(t.db(), "RR-Q"), 0);

        QCOMPARE(postfixture::post(t.db(), "RR-Q").kind, PostOutcome::Complete);
        QCOMPARE(postfixture::units(t.db(), "RR-Q"), quantity);
        QCOMPARE(postfixture::status(t.db(), "RR-Q"), QStringLiteral("3"));
    }

    // Another workstation holds the register past the lock wait, or the
    // server ends the connection while a unit waits for it, after the first
    // unit: the post stops at that unit with the database's message, which
    // no unit repeats, after one wait instead of one per unit. What it stored
    // stays; a second post finishes.
    void aHeldRegisterOrALostConnectionStopsThePost_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("register held") << "held";
        QTest::newRow("connection lost") << "lost";
    }
    void aHeldRegisterOrALostConnectionStopsThePost() {
        QFETCH(QString, fault);
        const bool server = TestDatabase::backend() == Backend::PostgreSQL;
        if (fault == "lost" && !server) QSKIP("a connection the server ends: PostgreSQL");
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-L", {{.item = "NOPE", .quantity = 1, .poSequence = "L0"},
                                                {.item = "P-FA", .quantity = 5, .poSequence = "L1"},
                                                {.type = "2", .item = "P-SP", .quantity = 4}});
        // A lock wait of one second instead of fifteen.
        if (fault == "held") t->exec(server ? "SET lock_timeout TO '1s'" : "PRAGMA busy_timeout = 1000");
        const qint64 pid = server ? t->scalar("SELECT pg_backend_pid()").toLongLong() : 0;
        std::unique_ptr<Database> other = t.openAnother();
        std::thread administrator;
        QStringList failures;
        QElapsedTimer sinceFault;
        const PostOutcome out = postReport(t.db(), "RR-L", postfixture::context(), [&](const QString& own) {
            failures << own;
            if (failures.size() > 1) return;
            other->begin();
            other->lockForUpdate("tbFAAssetManager");
            // The server ends the post's session while its next unit waits.
            if (fault == "lost")
                administrator = std::thread([&] {
                    std::unique_ptr<Database> admin = t.openAnother();
                    TestDatabase::waitsForALock(*admin, pid);
                    admin->scalar("SELECT pg_terminate_backend(:pid)", {{":pid", pid}});
                });
            sinceFault.start();
        });
        const qint64 waited = sinceFault.elapsed();
        if (administrator.joinable()) administrator.join();
        other->rollback();
        QCOMPARE(out.kind, PostOutcome::Stopped);
        QVERIFY2(out.error.contains(fault == "held" ? kLockWaitText : kConnectionLostText), qPrintable(out.error));
        QCOMPARE(failures, QStringList({"Account code not found.Item:NOPE"}));
        QVERIFY2(waited < 3000, qPrintable(QString::number(waited)));
        QCOMPARE(postfixture::units(t.db(), "RR-L"), 0);
        QCOMPARE(t.count("tbFAStockCard", {{"CANum", "RR-L"}}), 0);
        QCOMPARE(postfixture::status(t.db(), "RR-L"), QStringLiteral("1"));

        t->exec("INSERT INTO tbFAMaster (ItemCode, Item, Active, ItemType, AcctCode) VALUES ('NOPE', 'NEW', 1, '1', 'TAC')");
        const PostOutcome again = postfixture::post(t.db(), "RR-L");
        QCOMPARE(again.kind, PostOutcome::Complete);
        QCOMPARE(postfixture::units(t.db(), "RR-L"), 6);
        QCOMPARE(postfixture::onHand(t.db(), "P-SP"), QStringLiteral("4"));
    }

    // Every unit stored, the connection goes at the post's last step (the
    // report's posted status): the post stopped there and says so as where a
    // unit stops it (what it stored is kept), not that nothing was saved.
    // The units stay; a second post sets the status.
    void aConnectionLostAtTheStatusKeepsTheUnits() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-S", {{.item = "P-FA", .quantity = 2, .poSequence = "L1"}});
        std::unique_ptr<Database> other = t.openAnother();
        // Away at the status transaction's first statement after its BEGIN.
        bool away = false;
        DatabaseFaultSeam::onStatement(t.db(), [&] {
            if (away || t->transactionDepth() == 0 || postfixture::units(*other, "RR-S") < 2) return;
            away = true;
            t.takeAway();
        });
        const PostOutcome out = postfixture::post(t.db(), "RR-S");
        DatabaseFaultSeam::onStatement(t.db(), {});
        QVERIFY(away);
        // Connecting again fails while the database is away, and lets go of
        // what the old connection held.
        if (TestDatabase::backend() == Backend::PostgreSQL)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Connecting again failed: .+")));
        QVERIFY_THROWS_EXCEPTION(DbError, t->query(QStringLiteral("SELECT 1")));
        t.bringBack();
        QCOMPARE(out.kind, PostOutcome::Stopped);
        QCOMPARE(out.stored, 2);
        QCOMPARE(inventory_receipts::stoppedPostText(out.error),
                 t.awayText() + "\r\n\r\nThe post stopped there; what it stored is kept. Post again to store the rest.");
        QCOMPARE(postfixture::units(*other, "RR-S"), 2);
        QCOMPARE(postfixture::status(*other, "RR-S"), QStringLiteral("1"));

        const PostOutcome again = postfixture::post(*other, "RR-S");
        QCOMPARE(again.kind, PostOutcome::Complete);
        QCOMPARE(again.stored, 0);
        QCOMPARE(postfixture::units(*other, "RR-S"), 2);
        QCOMPARE(postfixture::status(*other, "RR-S"), QStringLiteral("3"));
    }

    // Tags taken by another rule are passed over. A purchase return's row
    // puts the record numbers one ahead of the account's counter; the
    // acknowledgement's Generate then builds a unit's tag from its record
    // number, a number the counter reaches later. Both posts after it are
    // stored, each under the next free number, and the counter ends past
    // every number used.
    void takenTagsArePassedOver() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        t->exec("DELETE FROM tbFAAssetManager");
        t->exec("UPDATE tbFABuildPropTag SET ACTIVE = '0'");   // a tag is its series
        for (const char* number : {"RR-1", "RR-2", "RR-3", "RR-4"})
            postfixture::addReport(t.db(), number, {{.quantity = 1, .poSequence = "L1"}});
        const auto tagOf = [&](const QString& number) {
            return t->scalar("SELECT PropNum FROM tbFAAssetManager WHERE CANum = :n AND TransType IS NULL",
                             {{":n", number}})
                .toString();
        };

        QCOMPARE(postfixture::post(t.db(), "RR-1").kind, PostOutcome::Complete);
        t->exec("INSERT INTO tbFAAssetManager (RecordNumber, CANum, TransType, Quantity) VALUES (2, 'RR-1', 'RET', 1)");
        QCOMPARE(postfixture::post(t.db(), "RR-2").kind, PostOutcome::Complete);
        QCOMPARE(tagOf("RR-2"), QStringLiteral("2"));
        // Generate for RR-2's unit (record 3), as the acknowledgement does,
        // and the unit acknowledged under that number.
        QString generated;
        {
            Transaction proposal(t.db());
            generated = clsAssetManager().GenerateItemTag("TAC", "D1", "05/02/2024", "3", "P-FA", "3");
        }
        QCOMPARE(generated, QStringLiteral("3"));
        t->exec("UPDATE tbFAAssetManager SET PropNum = :p, Posted = 1 WHERE RecordNumber = 3", {{":p", generated}});

        QStringList failures;
        QCOMPARE(postfixture::post(t.db(), "RR-3", &failures).kind, PostOutcome::Complete);
        QCOMPARE(postfixture::post(t.db(), "RR-4", &failures).kind, PostOutcome::Complete);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        QCOMPARE(tagOf("RR-3"), QStringLiteral("4"));
        QCOMPARE(tagOf("RR-4"), QStringLiteral("5"));
        QCOMPARE(propertyCount(t.db()), 5);

        // Generate for a unit whose record number other units hold as their
        // tags proposes the first number nobody holds; a unit's own tag is
        // its own.
        t->exec("INSERT INTO tbFAAssetManager (RecordNumber, CANum, Quantity, PropNum) VALUES "
                "(6, 'RR-9', 1, NULL), (7, 'RR-9', 1, '6'), (8, 'RR-9', 1, '7')");
        {
            Transaction proposal(t.db());
            clsAssetManager tags;
            QCOMPARE(tags.GenerateItemTag("TAC", "D1", "05/02/2024", "6", "P-FA", "6"), QStringLiteral("8"));
            QCOMPARE(tags.GenerateItemTag("TAC", "D1", "05/02/2024", "5", "P-FA", "5"), QStringLiteral("5"));
        }
        QCOMPARE(propertyCount(t.db()), 5);   // a proposal draws nothing
    }

    // A template that leaves out the series builds one tag for every unit
    // of an item: the second unit is refused with a message of its own, not
    // the database's, and nothing of it is written.
    void noOtherTagToOffer() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        t->exec("UPDATE tbFABuildPropTag SET ACTIVE = CASE WHEN ID = '7' THEN '1' ELSE '0' END");
        postfixture::addReport(t.db(), "RR-1", {{.quantity = 2, .poSequence = "L1"}});
        QStringList failures;
        QCOMPARE(postfixture::post(t.db(), "RR-1", &failures).kind, PostOutcome::Incomplete);
        QCOMPARE(failures, QStringList({"The property number P-FA is already in the register, and no other number "
                                        "can be made for this unit."}));
        QCOMPARE(postfixture::units(t.db(), "RR-1"), 1);
        QCOMPARE(propertyCount(t.db()), 1);
    }

    // Two workstations posting one report store each unit once.
    void twoWorkstationsPostOneReport() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("several workstations: PostgreSQL");
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-W", {{.quantity = 6, .poSequence = "L1"},
                                                {.type = "2", .item = "P-SP", .quantity = 4}});
        QMutex mutex;
        QVector<PostOutcome> outcomes;
        std::vector<std::thread> threads;
        for (int w = 0; w < 2; ++w)
            threads.emplace_back([&] {
                std::unique_ptr<Database> db = t.openAnother();
                const PostOutcome out = postfixture::post(*db, "RR-W");
                QMutexLocker lock(&mutex);
                outcomes << out;
            });
        for (auto& th : threads) th.join();
        QCOMPARE(outcomes.size(), 2);
        QCOMPARE(outcomes[0].stored + outcomes[1].stored, 7);
        QCOMPARE(postfixture::units(t.db(), "RR-W"), 6);
        QCOMPARE(Decimal::fromDatabase(t->scalar("SELECT OnHand FROM tbFAMaster WHERE ItemCode = 'P-SP'"), 2),
                 Decimal(4));
        QCOMPARE(postfixture::status(t.db(), "RR-W"), QStringLiteral("3"));
    }

    // Two workstations posting 50-unit reports get distinct record numbers
    // and tags.
    void twoWorkstationsPostTwoReports() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("several workstations: PostgreSQL");
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-A", {{.quantity = 50, .poSequence = "A1"}});
        postfixture::addReport(t.db(), "RR-B", {{.item = "P-FB", .quantity = 50, .poSequence = "B1"}});
        std::vector<std::thread> threads;
        QMutex mutex;
        QStringList errors;
        for (const QString& number : {QStringLiteral("RR-A"), QStringLiteral("RR-B")})
            threads.emplace_back([&, number] {
                std::unique_ptr<Database> db = t.openAnother();
                QStringList failures;
                const PostOutcome out = postfixture::post(*db, number, &failures);
                QMutexLocker lock(&mutex);
                errors << failures;
                if (out.kind != PostOutcome::Complete) errors << number + " not complete";
            });
        for (auto& th : threads) th.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(t->scalar("SELECT COUNT(DISTINCT RecordNumber) FROM tbFAAssetManager WHERE CANum IN ('RR-A', 'RR-B')")
                     .toInt(),
                 100);
        QCOMPARE(t->scalar("SELECT COUNT(DISTINCT PropNum) FROM tbFAAssetManager WHERE CANum IN ('RR-A', 'RR-B')")
                     .toInt(),
                 100);
        QCOMPARE(propertyCount(t.db()), 100);
    }

    // One workstation posts a receiving report while another acknowledges
    // units under numbers Generate builds from their record numbers, which
    // purchase-return rows have put ahead of the counter: every unit is
    // stored, no number is given twice, and the counter ends past every
    // number the post used.
    void receivingAndGenerateTogether() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("several workstations: PostgreSQL");
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        t->exec("DELETE FROM tbFAAssetManager");
        t->exec("UPDATE tbFABuildPropTag SET ACTIVE = '0'");   // a tag is its series
        postfixture::addReport(t.db(), "RR-B", {{.quantity = 20, .poSequence = "B1"}});
        postfixture::addReport(t.db(), "RR-A", {{.item = "P-FB", .quantity = 40, .poSequence = "A1"}});
        t->exec("INSERT INTO tbFAAssetManager (RecordNumber, CANum, TransType, Quantity) VALUES "
                "(1, 'RR-0', 'RET', 1), (2, 'RR-0', 'RET', 1), (3, 'RR-0', 'RET', 1)");
        QCOMPARE(postfixture::post(t.db(), "RR-B").kind, PostOutcome::Complete);   // records 4-23, tags 1-20

        QStringList failures, refused;
        PostOutcome posted;
        std::thread receiving([&] {
            std::unique_ptr<Database> db = t.openAnother();
            posted = postfixture::post(*db, "RR-A", &failures);
        });
        // The acknowledgement on this workstation: Generate, then the post
        // holding the register, refused when the number was stored meanwhile.
        bool gaveUp = false;
        for (int record = 4; record <= 23 && !gaveUp; ++record) {
            for (int attempt = 0;; ++attempt) {
                if (attempt == 50) {
                    gaveUp = true;
                    break;
                }
                QString tag;
                {
                    Transaction proposal(t.db());
                    tag = clsAssetManager().GenerateItemTag("TAC", "D1", "05/02/2024", QString::number(record), "P-FA",
                                                            QString::number(record));
                }
                Transaction tx(t.db(), "tbFAAssetManager");
                if (tags::tagHeld(t.db(), tag, QString::number(record))) {
                    refused << tag;
                    continue;
                }
                t->exec("UPDATE tbFAAssetManager SET PropNum = :p, Posted = 1 WHERE RecordNumber = :r",
                        {{":p", tag}, {":r", record}});
                tx.commit();
                break;
            }
        }
        receiving.join();
        QVERIFY(!gaveUp);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        QCOMPARE(posted.kind, PostOutcome::Complete);
        QCOMPARE(postfixture::units(t.db(), "RR-A"), 40);
        QCOMPARE(t->scalar("SELECT COUNT(*) FROM tbFAAssetManager WHERE Posted = 1").toInt(), 20);
        QCOMPARE(t->scalar("SELECT COUNT(DISTINCT PropNum) FROM tbFAAssetManager WHERE TransType IS NULL").toInt(), 60);
        const qint64 highestDrawn =
            t->scalar("SELECT MAX(CAST(PropNum AS INTEGER)) FROM tbFAAssetManager WHERE CANum = 'RR-A'").toLongLong();
        QCOMPARE(propertyCount(t.db()), highestDrawn);
    }
};

QTEST_MAIN(TestReceivingPost)
#include "tst_receivingpost.moc"
