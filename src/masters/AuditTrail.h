#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace fa {
class Database;
namespace ui {
class TextGridModel;
}

// Reading the audit trail of one user.
namespace audit_trail {

// One user's audit lines, newest first, read a page at a time: each line an
// empty marker, the remark and the stored time. A page goes on after the
// last line of the page before (its time, then its log number), so lines
// written meanwhile neither shift nor repeat the lines still to come.
class UserLines {
public:
    UserLines(Database& db, QString userId) : m_db(&db), m_user(std::move(userId)) {}
    // The next `count` lines, or every line left for 0; fewer at the end.
    // Throws what the database throws (the place in the list stays).
    QVector<QStringList> next(int count);
    bool atEnd() const { return m_atEnd; }

private:
    Database* m_db;
    QString m_user;
    QString m_lastTime;    // of the last line read
    qint64 m_lastId = 0;
    bool m_started = false;
    bool m_atEnd = false;
};

// The user's lines shown in a list: about a screen at once, the rest as the
// list is scrolled, in growing pages. No line: the list is left as it is.
// Throws what the database throws for the first page.
void showUserLines(ui::TextGridModel& list, Database& db, const QString& userId);

// A stored time ("yyyy-MM-dd HH:mm:ss") as the workstation writes it; a text
// that is no time stays as it is.
QString workstationDateTime(const QString& stored);

}  // namespace audit_trail
}  // namespace fa
