/*
 * Shared setup and read-back helpers for the purchase-return tests. `prepare` must run first: it
 * sets the runtime's locale, connection, user and dates, then seeds the items and receiving
 * reports that `entry` and `line` refer to by code and report number. `saveNew` stores an entry
 * through `pr::save`, and `loaded`, `onHand` and `flags` read the result back as plain text, so
 * tests can compare a single string. Every helper works through the `fa::Database` it is given.
 */
#pragma once
// What the purchase-return tests share: a signed-in user, two spare parts
// (SP-1 with NULL on hand, SP-2 with 10), posted receiving reports of
// supplier 1 (INV-100: SP-1 5 at 250.00 and SP-2 4 at 100.00) and supplier 2
// (INV-200), and an open report of supplier 1 (INV-300) that cannot be
// returned from.
#include <QLocale>

#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "platform/db/Database.h"
#include "stock/PurchaseReturns.h"

namespace return_fixture {

namespace pr = fa::purchase_returns;

// The signed-in employee code; prepare sets it as gEmployeeCode and entry as userId, so a saved
// return belongs to the current user.
inline const QString kUser = QStringLiteral("1003");

// Writes one receiving header plus its lines. CAClass is always '1' and each line's RRtype '2';
// the status is passed through as given.
inline void addReport(fa::Database& db, const QString& number, const QString& supplier, const QString& invoice,
                      const QString& status, const QVector<std::tuple<QString, int, QString>>& lines) {
    db.exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, CADate, SupplierID, IVNum, CAStatus, CAClass) "
                           "VALUES (:n, '2024-05-01 00:00:00', :s, :iv, :st, '1')"),
            {{QStringLiteral(":n"), number}, {QStringLiteral(":s"), supplier}, {QStringLiteral(":iv"), invoice},
             {QStringLiteral(":st"), status}});
    // The line key restarts at 1 for each report, so RR-1's lines become RR-1-1 and RR-1-2.
    int key = 0;
    for (const auto& [item, quantity, cost] : lines)
        db.exec(QStringLiteral("INSERT INTO tbFACADetail (CANum, CASequence, ItemID, Quantity, UnitCost, RRtype) "
                               "VALUES (:n, :k, :item, :q, :c, '2')"),
                {{QStringLiteral(":n"), number},
                 {QStringLiteral(":k"), number + QLatin1Char('-') + QString::number(++key)},
                 {QStringLiteral(":item"), item},
                 {QStringLiteral(":q"), quantity},
                 {QStringLiteral(":c"), cost}});
}

inline void prepare(TestDatabase& t) {
    // A fixed default locale keeps locale-dependent number and date text the same on every
    // machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fa::resetRuntime();
    fa::RuntimeState& r = fa::runtime();
    r.gConnection = &t.db();
    r.gEmployeeCode = kUser;
    // The current date copies the server date, which matches entry's transDate of 2 May 2024.
    r.gServerDate = QStringLiteral("05/02/24");
    r.gCurrentDate = r.gServerDate;
    const QString item = QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, ItemType, Active, OnHand, UnitCost) "
                                        "VALUES (:c, :n, '2', 1, :o, 1)");
    t->exec(item, {{QStringLiteral(":c"), QStringLiteral("SP-1")}, {QStringLiteral(":n"), QStringLiteral("BOLT")},
                   {QStringLiteral(":o"), QVariant(QMetaType(QMetaType::Int))}});
    t->exec(item, {{QStringLiteral(":c"), QStringLiteral("SP-2")}, {QStringLiteral(":n"), QStringLiteral("GASKET")},
                   {QStringLiteral(":o"), 10}});
    addReport(t.db(), QStringLiteral("RR-1"), QStringLiteral("1"), QStringLiteral("INV-100"), QStringLiteral("3"),
              {{QStringLiteral("SP-1"), 5, QStringLiteral("250")}, {QStringLiteral("SP-2"), 4, QStringLiteral("100")}});
    addReport(t.db(), QStringLiteral("RR-2"), QStringLiteral("2"), QStringLiteral("INV-200"), QStringLiteral("3"),
              {{QStringLiteral("SP-2"), 2, QStringLiteral("75.5")}});
    addReport(t.db(), QStringLiteral("RR-3"), QStringLiteral("1"), QStringLiteral("INV-300"), QStringLiteral("1"),
              {{QStringLiteral("SP-1"), 1, QStringLiteral("9")}});
}

inline pr::Line line(const QString& item, const QString& received, const QString& unitCost, const QString& qty,
                     const QString& caNum = QStringLiteral("RR-1")) {
    // The fields in order are the report number, the item, the received quantity, the unit cost,
    // the quantity to return and an empty last field.
    return {caNum, item, received, unitCost, qty, QString()};
}

// A new return of RR-1: 3 bolts and 1 gasket.
inline pr::Entry entry(const QVector<pr::Line>& lines = {line(QStringLiteral("SP-1"), QStringLiteral("5.00"),
                                                              QStringLiteral("250.00"), QStringLiteral("3.00")),
                                                         line(QStringLiteral("SP-2"), QStringLiteral("4.00"),
                                                              QStringLiteral("100.00"), QStringLiteral("1.00"))}) {
    // The supplier and invoice match RR-1, so the default lines can be returned against it.
    pr::Entry e;
    e.transDate = QDate(2024, 5, 2);
    e.supplierId = QStringLiteral("1");
    e.invoice = QStringLiteral("INV-100");
    e.purpose = QStringLiteral("Wrong size");
    e.userId = kUser;
    e.lines = lines;
    return e;
}

// The return as its entry window, opening it now, loads it.
inline QStringList loaded(fa::Database& db, const QString& number) {
    // Reads the header and the lines the way the entry window loads them and lets asLoaded turn
    // both into one list of text.
    return pr::asLoaded(pr::loadHeader(db, number), pr::loadLines(db, number));
}

inline QString saveNew(fa::Database& db, const pr::Entry& e = entry()) {
    // On any outcome other than Saved, a warning with the error is printed and whatever number
    // came back is still returned, so the caller's own check fails visibly.
    const pr::SaveOutcome out = pr::save(db, e);
    if (out.kind != pr::SaveOutcome::Saved) qWarning("save: %s", qPrintable(out.error));
    return out.number;
}

// The on-hand; "NULL" for a NULL one.
inline QString onHand(fa::Database& db, const QString& item) {
    const QVariant v = db.scalar(QStringLiteral("SELECT OnHand FROM tbFAMaster WHERE ItemCode = :c"),
                                 {{QStringLiteral(":c"), item}});
    // A non-NULL amount is passed through fa::Decimal with 0 as the second argument and returned
    // as its text.
    return v.isNull() ? QStringLiteral("NULL") : fa::Decimal::fromDatabase(v, 0).toText();
}

// "posted/cancelled" of the header and of each line, as "1/0 1/0 1/0".
inline QString flags(fa::Database& db, const QString& number) {
    QStringList out;
    const fa::Params key{{QStringLiteral(":n"), number}};
    // The header row is found by its RTNum and transType 'RET'; COALESCE reads a NULL flag as 0.
    fa::RowSet h = db.query(QStringLiteral("SELECT COALESCE(posted, 0), COALESCE(cancelled, 0) FROM tbFACAHeader "
                                           "WHERE RTNum = :n AND transType = 'RET'"),
                            key);
    fa::RowSet d = db.query(QStringLiteral("SELECT COALESCE(posted, 0), COALESCE(cancelled, 0) FROM tbFACADetail "
                                           "WHERE RTNum = :n ORDER BY CADetailID"),
                            key);
    // The header comes first, then each line in CADetailID order. A header plus two lines, all
    // posted and none cancelled, gives "1/0 1/0 1/0".
    for (const fa::RowSet& rows : {h, d})
        for (int i = 0; i < rows.size(); ++i)
            out << QStringLiteral("%1/%2").arg(rows.value(i, 0).toInt()).arg(rows.value(i, 1).toInt());
    return out.join(QLatin1Char(' '));
}

}  // namespace return_fixture
