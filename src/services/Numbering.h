#pragma once
#include <QDate>
#include <QString>

#include "core/mod_Global.h"  // numbering::numberDate, lineKey, Counter

namespace fa {

class Database;

// Document numbers, line sequence keys and the counters of tbFALastSequence.
//
// Every number is drawn inside the caller's open transaction (a draw outside
// one throws DbError) and the row it comes from stays locked until that
// transaction ends, so two workstations never get the same number: the
// caller stores the document in the same transaction as the draw. A number
// only shown as a proposal is read as it stands, without a lock
// (clsAssetManager::GetLastTransaction); the save draws it again.
namespace numbering {

enum class DocumentKind { PurchaseRequest, PurchaseOrder, JobOrder, ReceivingReport };

// The site settings and program switches that shape a document number.
struct NumberLayout {
    QString clientName;
    QString rivPrefix;
    QString poPrefix;
    QString joPrefix;
    QString caPrefix;
    QString separator;
    int yearLength = 0;
    bool withYear = false;          // program setting 25
    bool withMonth = false;         // program setting 38
    bool separateJOSeries = false;  // program setting 28

    // The values loaded at start-up into the run-time state.
    static NumberLayout fromRuntime();
};

// The series of tbFALastTransNum a document draws from: "REQUEST", "ORDER",
// "JOBORDER" (job orders while their own series is on) or "RECEIVE".
QString seriesName(DocumentKind kind, bool separateJOSeries);

// The whole document number made of the padded series number, the prefixes
// and the year and month of `date`, by the kind of document and the site.
QString composeDocumentNumber(DocumentKind kind, const QString& paddedSeries, const NumberLayout& layout,
                              const QDate& date);

// The series number padded with zeros to `digits` (longer numbers keep all
// their digits; 0 digits or fewer gives the plain number).
QString padSeries(qint64 number, int digits);

// True when the series must start again at 1: its restart rule (`resetby`,
// "NONE" or a date part: year, quarter, month, week, day) puts the newest
// document of the series in an earlier period than `date`. Throws DbError for
// an unknown date part or series.
bool isSeriesResetDue(Database& db, const QString& resetby, const QString& transName, const QDate& date);

// Issues the next number of a series of tbFALastTransNum, zero-padded to its
// digits, and leaves the series at the issued number plus one. Restarts at 1
// when the restart rule says so for `date`. Throws DbError when the series
// does not exist or no transaction is open.
QString drawSeries(Database& db, const QString& transName, const QDate& date);

// Draws the series of a document and composes its whole number with the
// run-time layout and the number date.
QString issueDocumentNumber(Database& db, DocumentKind kind);

// The counter plus one, with the counters' row held until the open
// transaction ends (DbError without one); 1 when the table has no row.
// Writes nothing: the caller advances the counter with
// spFA_IncrementSequence once the value is used.
qint64 nextCounterValue(Database& db, Counter counter);

}  // namespace numbering
}  // namespace fa
