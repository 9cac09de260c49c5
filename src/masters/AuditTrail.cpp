#include "masters/AuditTrail.h"

#include <QLocale>
#include <algorithm>
#include <memory>

#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/GridBase.h"

namespace fa::audit_trail {

namespace {
constexpr int kFirstPage = 100;       // about a screen
constexpr int kPageGrowth = 32;       // each page after it 32 times the one before
constexpr int kLargestPage = 100000;  // beyond it, every line left
}  // namespace

QString workstationDateTime(const QString& stored) {
    const QDateTime when = datetext::fromStored(stored);
    if (!when.isValid()) return stored;
    const QLocale locale;
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(when.time(), QStringLiteral("h:mm:ss AP"));
}

QVector<QStringList> UserLines::next(int count) {
    if (m_atEnd) return {};
    // The order's own columns narrow the index's range: times up to the last
    // line's, and of its time only the lines logged before it.
    QString sql = QStringLiteral("SELECT Remarks, Transdate, LogID FROM tbFaUserLogs WHERE userid = :user");
    Params params{{QStringLiteral(":user"), m_user}};
    if (m_started) {
        sql += QStringLiteral(" AND Transdate <= :time AND (Transdate < :time OR LogID < :id)");
        params.append({QStringLiteral(":time"), m_lastTime});
        params.append({QStringLiteral(":id"), m_lastId});
    }
    sql += QStringLiteral(" ORDER BY Transdate DESC, LogID DESC");
    if (count > 0) {
        sql += QStringLiteral(" LIMIT :count");
        params.append({QStringLiteral(":count"), count});
    }
    // The log number orders the lines; it is not shown.
    QVariantList lastKey;
    QVector<QStringList> lines = m_db->queryTexts(sql, params, 1, 1, &lastKey);
    m_started = true;
    if (count <= 0 || lines.size() < count) m_atEnd = true;
    if (!lines.isEmpty()) {
        m_lastTime = lines.last().value(2);
        m_lastId = lastKey.value(0).toLongLong();
    }
    return lines;
}

void showUserLines(ui::TextGridModel& list, Database& db, const QString& userId) {
    auto lines = std::make_shared<UserLines>(db, userId);
    QVector<QStringList> first = lines->next(kFirstPage);
    if (first.isEmpty()) return;
    list.replaceDataRows(std::move(first));
    if (lines->atEnd()) return;
    list.setMoreRows([lines, page = kFirstPage]() mutable {
        page = std::min(page * kPageGrowth, kLargestPage);
        return lines->next(page >= kLargestPage ? 0 : page);
    });
}

}  // namespace fa::audit_trail
