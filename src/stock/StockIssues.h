#pragma once
#include <QDate>
#include <QString>
#include <QVector>

#include "core/Decimal.h"
#include "platform/db/RowSet.h"

namespace fa {

class Database;

// The stock-issue documents: withdrawals of spare parts and materials ("WD",
// tbFAWDHeader / tbFAWDDetails) and returns of issued items to stock ("RT",
// tbFARTHeader / tbFARTDetails). The save, the reversal of an edited
// document, post, cancel and the list; the entry and list windows call these.
namespace stock_issues {

enum class DocClass { Withdrawal, Return };

// "WD" selects withdrawals; any other class returns of issued items.
DocClass classOf(const QString& transClass);
QString classCode(DocClass cls);   // "WD" / "RT"

enum class SaveMode { New, Edit };

struct Line {
    QString itemId;
    QString item;
    Decimal quantity;    // whole units
    Decimal unitCost;    // two decimals
};

// A line's cost: quantity times unit cost, at two decimals.
Decimal lineCost(const Line& line);
// The document's total: the sum of the lines' costs.
Decimal totalCost(const QVector<Line>& lines);

struct Document {
    QString number;          // Edit: the document's number; New: drawn by the save
    QString transType;       // "OUT" in house, "PR" purchase return
    QDate transferDate;
    QDate transDate;
    QString propNum;
    QString empId;
    QString deptId;
    QString supplierId;
    QString purpose;
    QVector<Line> lines;
};

struct SaveRequest {
    DocClass cls = DocClass::Withdrawal;
    SaveMode mode = SaveMode::New;
    Document document;
    QString userId;   // the signed-in employee code
    QDate today;      // the date of the stock-card rows
    // Edit: the document as the window loaded it (asLoaded).
    QStringList loaded;
};

// Saves the document in one transaction and answers its number. The stock
// card is held first. New: the number is drawn (the highest of the class plus
// one) and nothing is deleted. Edit: the header is rewritten under its own
// number; each stored line is undone (spFA_UpdateOnHand) and reversed on the
// stock card with negated quantity and cost; the stored lines are replaced.
// Then, in both modes, every line is stored, gets its stock-card row and
// changes its item's on-hand. Any error rolls everything back and reaches the
// caller; an edit of a document that is not stored, or that was posted,
// cancelled or saved again since the window loaded it (its header held while
// it is read again and compared with `loaded`), is refused (DbError, naming
// the document) and nothing is written.
QString save(Database& db, const SaveRequest& request);

// The number a new document of the class would get, read without holding
// anything: only a proposal, the save draws again.
QString proposedNumber(Database& db, DocClass cls);

// The stored document's header and lines, by the class's load procedures.
RowSet loadHeader(Database& db, DocClass cls, const QString& number);
RowSet loadLines(Database& db, DocClass cls, const QString& number);

// What an edit's save compares with the document as it stands: of the header
// and lines an edit window loaded (loadHeader, loadLines), the header's
// columns it shows and writes back and the lines' keys. Every save stores
// the lines anew under new keys.
QStringList asLoaded(const RowSet& header, const RowSet& lines);

// The list of documents: open ones, plus cancelled and posted ones by the
// flags; newest first.
RowSet list(Database& db, DocClass cls, const QString& search, bool showCancelled, bool showPosted);

// Why a document may not be edited: "POSTED" when it is posted (also when it
// is cancelled too), "CANCELLED" when only cancelled; empty when it may.
QString editRefusal(Database& db, DocClass cls, const QString& number);

// Post and cancel set the document's flag on its header and lines in one
// transaction; they change no stock. False when there is no such document.
bool post(Database& db, DocClass cls, const QString& number);
bool cancel(Database& db, DocClass cls, const QString& number);

}  // namespace stock_issues
}  // namespace fa
