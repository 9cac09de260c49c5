#pragma once
#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

#include "platform/db/RowSet.h"

class QWidget;

namespace fa {

class Database;

// Gate passes (tbFAGatePass, one row per pass; tbFAGatePassDetail, one row
// per line): the save of a new pass, the edit of an open one, its return or
// cancel, the look-up of one pass and the list. The gate-pass windows call
// these; each takes the connection it runs on.
namespace gate_passes {

// Status codes: NULL, '0' or '1' open, '2' cancelled, '3' returned.
inline const QString kCancelled = QStringLiteral("2");
inline const QString kReturned = QStringLiteral("3");
// Whether a status (as stored; NULL read as empty) is an open one.
bool isOpen(const QString& status);

// One line of a new pass. Asset lines (the entry window) go to the line
// procedure with their property and receiving-report numbers; item lines
// (the request window) without them.
struct Line {
    QString itemCode;
    QString quantity;
    QString remarks;
    QString propNum;
    QString rrNum;
};

enum class LineForm { Asset, Item };

struct NewPass {
    QString requisitionerId;
    QString departmentId;
    QString returnDepartmentId;
    QDate requestDate;
    QDate returnDate;
    LineForm form = LineForm::Asset;
    QVector<Line> lines;   // lines without an item code are not stored
};

// Stores a new pass in one transaction: draws its number from the gate-pass
// counter (held until the commit), stores the pass and its lines, advances
// the counter. Answers the number issued. Any error rolls everything back and
// reaches the caller.
qint64 saveNew(Database& db, const NewPass& pass);

// The save of a new pass from a gate-pass window (on the program's
// connection): a failure shows its message there and answers nothing; a
// stored pass is offered for printing. Answers the number issued.
std::optional<QString> saveNewAndOfferPrint(const NewPass& pass, QWidget* window);

// The edit of a stored pass: its return date and the remark of all its
// lines, in one transaction. False (and nothing changed) when no pass has the
// number.
bool saveEdit(Database& db, const QString& number, const QDate& returnDate, const QString& remarks);

// What a return or cancel found.
struct StatusChange {
    bool changed = false;
    bool found = true;    // false: no pass has the number
    QString status;       // when not changed: the pass's status now (NULL read as '0')
};

// Sets the status of an open pass ('3' returned, '2' cancelled). A pass that
// is no longer open is left alone: the answer then carries its status as it
// stands now.
StatusChange setStatus(Database& db, const QString& number, const QString& status);

// The pass with its lines (spFA_ReportGatePass).
RowSet load(Database& db, const QString& number);

// Whether a pass that is not cancelled has the number typed; a number that is
// not all digits finds none.
bool existsNotCancelled(Database& db, const QString& typed);

// Which passes the list shows.
enum class ListMode { Open, Cancelled, Returned };
// The list code of the list window's loads: '1' open, '2' cancelled, any
// other value returned.
ListMode listModeOf(const QString& code);

// One row per pass, ordered by number: "Pass#", "RequisitionerID",
// "Requisitioner Name" (last, first middle), "DepartmentID", "Department",
// "Request" and "Return" ("MM/dd/yyyy"), "GLCode", "Item" and "Remarks"
// (always empty) and "status" (NULL as '0'). Cancelled and returned passes
// only of requests from the first day of the range to the end of its last.
RowSet list(Database& db, ListMode mode, const QDate& from = {}, const QDate& to = {});

// Today for the gate-pass windows: the server date read at start-up (the
// workstation's date when none was read).
QDate today();

// Prints the pass in the built-in viewer ("Gate Pass Request", no group
// tree); true when the report opened.
bool print(const QString& number);

}  // namespace gate_passes
}  // namespace fa
