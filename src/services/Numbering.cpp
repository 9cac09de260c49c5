// Document numbers, line sequence keys and the counters they come from.
#include "services/Numbering.h"

#include "core/RuntimeState.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"

namespace fa {

namespace numbering {

namespace {

// The first instant of the period of `resetby` that holds `date`; an
// invalid date for a date part the series cannot restart by.
QDate periodStart(const QString& resetby, const QDate& date) {
    // The date part is matched after trimming and lower-casing, so "Month" and " MM " both restart
    // monthly.
    const QString part = resetby.trimmed().toLower();
    if (part == QLatin1String("year") || part == QLatin1String("yy") || part == QLatin1String("yyyy"))
        return QDate(date.year(), 1, 1);
    if (part == QLatin1String("quarter") || part == QLatin1String("qq") || part == QLatin1String("q"))
        return QDate(date.year(), (date.month() - 1) / 3 * 3 + 1, 1);
    if (part == QLatin1String("month") || part == QLatin1String("mm") || part == QLatin1String("m"))
        return QDate(date.year(), date.month(), 1);
    // Weeks begin on Sunday.
    if (part == QLatin1String("week") || part == QLatin1String("wk") || part == QLatin1String("ww"))
        return date.addDays(-(date.dayOfWeek() % 7));
    if (part == QLatin1String("day") || part == QLatin1String("dd") || part == QLatin1String("d") ||
        part == QLatin1String("dayofyear") || part == QLatin1String("dy") || part == QLatin1String("y"))
        return date;
    return {};
}

// The newest document of a series, by the date and time its header was stored.
QString newestHeaderSql(const QString& transName) {
    if (transName == QLatin1String("REQUEST")) return QStringLiteral("SELECT MAX(Transdate) AS newest FROM tbFARIVHeader");
    if (transName == QLatin1String("ORDER")) return QStringLiteral("SELECT MAX(Transdate) AS newest FROM tbFAPOHeader");
    if (transName == QLatin1String("JOBORDER"))
        return QStringLiteral("SELECT MAX(Transdate) AS newest FROM tbFAPOHeader WHERE POType = '2'");
    if (transName == QLatin1String("RECEIVE")) return QStringLiteral("SELECT MAX(Transdate) AS newest FROM tbFACAHeader");
    return {};
}

// Keeps the last `count` characters, e.g. rightmost("2025", 2) is "25"; zero or fewer gives the
// empty text rather than the whole text.
QString rightmost(const QString& text, int count) { return count <= 0 ? QString() : text.right(count); }

QString prefixPart(const QString& prefix, const QString& separator) {
    // An empty prefix brings no separator with it, so the number never starts with a lone
    // separator.
    return prefix.isEmpty() ? QString() : prefix + separator;
}

}  // namespace

// Copies the run-time values at the moment of the call; later changes to the run-time state do not
// reach this layout.
NumberLayout NumberLayout::fromRuntime() {
    const RuntimeState& r = runtime();
    NumberLayout l;
    l.clientName = r.gClientName;
    l.rivPrefix = r.gRIVPrefix;
    l.poPrefix = r.gPOPrefix;
    l.joPrefix = r.gJOPrefix;
    l.caPrefix = r.gCAPrefix;
    l.separator = r.gPrefixSeparator;
    l.yearLength = r.gYearLength;
    l.withYear = r.gNumberWithYear;
    l.withMonth = r.gNumberWithMonth;
    l.separateJOSeries = r.gSeparateJOSeries;
    return l;
}

QString seriesName(DocumentKind kind, bool separateJOSeries) {
    switch (kind) {
    case DocumentKind::PurchaseRequest: return QStringLiteral("REQUEST");
    case DocumentKind::PurchaseOrder: return QStringLiteral("ORDER");
    case DocumentKind::JobOrder: return separateJOSeries ? QStringLiteral("JOBORDER") : QStringLiteral("ORDER");
    case DocumentKind::ReceivingReport: return QStringLiteral("RECEIVE");
    }
    return {};
}

// With separator "-", year and month on and yearLength 2, a request prefixed "PR" for 10 March
// 2025 with series "00042" becomes "PR-25-03-00042"; the year and month parts each carry their own
// trailing separator.
QString composeDocumentNumber(DocumentKind kind, const QString& n, const NumberLayout& l, const QDate& date) {
    const QString sep = l.separator;
    // The year is zero-padded to four digits before its right end is cut, so yearLength 2 turns
    // 2025 into "25" and year 7 into "07".
    const QString yearPart =
        l.withYear ? rightmost(QString::number(date.year()).rightJustified(4, QLatin1Char('0')), l.yearLength) + sep
                   : QString();
    const QString monthPart =
        l.withMonth ? QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')) + sep : QString();
    // The client names QRT and TAPEW pick site-specific layouts below; any other name takes the
    // general ones.
    const bool qrt = l.clientName == QLatin1String("QRT");

    switch (kind) {
    case DocumentKind::PurchaseRequest:
        if (qrt) return prefixPart(l.rivPrefix, sep) + n;
        return prefixPart(l.rivPrefix, sep) + yearPart + monthPart + n;
    case DocumentKind::PurchaseOrder:
    case DocumentKind::JobOrder:
        // With job orders on their own series, the prefix is trimmed and joined with no separator,
        // year or month: poPrefix "PO " and "00042" give "PO00042".
        if (l.separateJOSeries)
            return (kind == DocumentKind::JobOrder ? l.joPrefix : l.poPrefix).trimmed() + n;
        if (qrt) return prefixPart(l.poPrefix, sep) + yearPart + monthPart + n;
        // Orders at other sites carry no prefix, only the year part when it is on.
        return yearPart + n;
    case DocumentKind::ReceivingReport:
        if (l.clientName == QLatin1String("TAPEW")) return prefixPart(l.caPrefix, sep) + yearPart + monthPart + n;
        return prefixPart(l.caPrefix, sep) + n;
    }
    return n;
}

QString padSeries(qint64 number, int digits) {
    const QString plain = QString::number(number);
    // A negative number is left plain, since right-justifying "-7" would put the zeros before the
    // sign.
    if (digits <= 0 || number < 0) return plain;
    return plain.rightJustified(digits, QLatin1Char('0'));
}

bool isSeriesResetDue(Database& db, const QString& resetby, const QString& transName, const QDate& date) {
    // Only the exact "NONE" turns restarting off; any other spelling goes on to periodStart.
    if (resetby == QLatin1String("NONE")) return false;
    const QDate start = periodStart(resetby, date);
    if (!start.isValid())
        throw DbError(QStringLiteral("'%1' is not a recognized datediff option.").arg(resetby));
    const QString sql = newestHeaderSql(transName);
    if (sql.isEmpty())
        throw DbError(QStringLiteral("The number series \"%1\" has no documents to restart by.").arg(transName));

    const QDateTime newest = datetext::fromStored(db.scalar(sql).toString());
    // No document yet, or one without a date: nothing to restart from.
    if (!newest.isValid()) return false;
    // The series restarts only when the newest document predates midnight at the period's start:
    // with resetby "month" and 10 March, a newest document of 28 February restarts it, one of 1
    // March does not.
    return newest < QDateTime(start, QTime(0, 0));
}

QString drawSeries(Database& db, const QString& transName, const QDate& date) {
    // The series' row is held first, so that the restart test below and the
    // write-back see what the last workstation to draw from this series
    // committed, and no other draw comes between.
    db.lockForUpdate(QStringLiteral("tbFALastTransNum"), QStringLiteral("TransName = :name"),
                     {{QStringLiteral(":name"), transName}});
    // A series without a digits value pads to one digit, which leaves every non-negative number as
    // it is.
    const RowSet row = db.query(QStringLiteral("SELECT series, COALESCE(digits, 1) AS digits, resetby "
                                               "FROM tbFALastTransNum WHERE TransName = :name"),
                                {{QStringLiteral(":name"), transName}});
    if (row.isEmpty()) throw DbError(QStringLiteral("There is no number series \"%1\".").arg(transName));
    if (row.isNull(0, QStringLiteral("series")))
        throw DbError(QStringLiteral("The number series \"%1\" has no next number.").arg(transName));

    // A due restart issues 1 instead of the stored next number; either way the row is left at the
    // issued number plus one, e.g. stored 42 with digits 5 issues "00042" and leaves 43.
    const qint64 issued = isSeriesResetDue(db, row.text(0, QStringLiteral("resetby")), transName, date)
                              ? 1
                              : row.value(0, QStringLiteral("series")).toLongLong();
    db.exec(QStringLiteral("UPDATE tbFALastTransNum SET series = :next WHERE TransName = :name"),
            {{QStringLiteral(":next"), issued + 1}, {QStringLiteral(":name"), transName}});
    return padSeries(issued, row.value(0, QStringLiteral("digits")).toInt());
}

QString issueDocumentNumber(Database& db, DocumentKind kind) {
    const NumberLayout layout = NumberLayout::fromRuntime();
    // One number date serves both the restart test and the year and month in the number, so the
    // two cannot disagree.
    const QDate date = numberDate(db);
    return composeDocumentNumber(kind, drawSeries(db, seriesName(kind, layout.separateJOSeries), date), layout, date);
}

qint64 nextCounterValue(Database& db, Counter counter) {
    const QString column = counterColumn(counter);
    // The row stays held until the transaction that uses the value ends, so a
    // second workstation waits for the advanced counter instead of reading
    // the same one.
    db.lockForUpdate(QStringLiteral("tbFALastSequence"), QStringLiteral("SequenceRow = 1"));
    // The counter's column name is written into the SQL text, since a column name cannot be a
    // bound value; only the first row returned is read.
    const RowSet row = db.query(QStringLiteral("SELECT %1 AS counter FROM tbFALastSequence").arg(column));
    // A table without a row starts the counter at 1, as if it stood at 0.
    if (row.isEmpty()) return 1;
    if (row.isNull(0, QStringLiteral("counter")))
        throw DbError(QStringLiteral("The counter %1 has no value.").arg(column));
    return row.value(0, QStringLiteral("counter")).toLongLong() + 1;
}

}  // namespace numbering

}  // namespace fa
