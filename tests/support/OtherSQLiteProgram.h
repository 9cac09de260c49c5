#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

// Another program working on its own SQLite database in a process of its own
// (other_sqlite_program: its commands are there), for the tests of what the
// program leaves alone of another's files while it waits.
class OtherSQLiteProgram {
public:
    explicit OtherSQLiteProgram(const QString& path) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(FA_OTHER_SQLITE_PROGRAM), {path});
    }
    ~OtherSQLiteProgram() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000)) m_process.kill();
    }
    OtherSQLiteProgram(const OtherSQLiteProgram&) = delete;
    OtherSQLiteProgram& operator=(const OtherSQLiteProgram&) = delete;

    // Runs each of `commands` in turn until one fails; the rows the last
    // read go to `rows`. Empty when all are done (after "end": the process
    // has ended, and with it its locks); otherwise the command that failed
    // and why.
    QString run(const QStringList& commands, QStringList* rows = nullptr) {
        for (const QString& command : commands) {
            if (rows) rows->clear();
            m_process.write(command.toUtf8() + '\n');
            if (command == QLatin1String("end"))
                return m_process.waitForFinished(30000) ? QString() : command + QStringLiteral(": not ended");
            for (;;) {
                while (!m_process.canReadLine())
                    if (!m_process.waitForReadyRead(30000)) return command + QStringLiteral(": no answer");
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (line == QLatin1String("done")) break;
                if (line.startsWith(QLatin1String("failed: "))) return command + QStringLiteral(": ") + line;
                if (rows && line.startsWith(QLatin1String("row: "))) *rows << line.mid(5);
            }
        }
        return {};
    }

private:
    QProcess m_process;
};
