#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/db/Database.h"
#include "platform/db/Procedures.h"

using namespace fa;

namespace {

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Every procedure name the program's sources hold as a text of its own
// ("spFA_SearchUOM", "FixedAsset..spFA_X"), mapped to a file that holds it.
// Comments are left out.
QMap<QString, QString> calledProcedures() {
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/|//[^\\n]*"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression name(QStringLiteral("\"(?:[A-Za-z_][A-Za-z0-9_]*\\.\\.?)?(sp[A-Z][A-Za-z]*_[A-Za-z0-9_]+)\""));
    QMap<QString, QString> found;
    QDirIterator it(QStringLiteral(FA_PROGRAM_SOURCES), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString code = readText(path).remove(comment);
        for (auto m = name.globalMatch(code); m.hasNext();) found.insert(m.next().captured(1), path);
    }
    return found;
}

// The procedures still to come, one a line; "#" starts a comment.
QStringList proceduresToCome() {
    QStringList names;
    const QStringList lines = readText(QStringLiteral(FA_PROCEDURES_TO_COME)).split(QLatin1Char('\n'));
    for (QString line : lines) {
        const int hash = int(line.indexOf(QLatin1Char('#')));
        if (hash >= 0) line.truncate(hash);
        if (!line.trimmed().isEmpty()) names << line.trimmed();
    }
    return names;
}

RowSet first(Database&, const Args&) { return RowSet({QStringLiteral("Which")}, {{QStringLiteral("first")}}); }
RowSet second(Database&, const Args&) { return RowSet({QStringLiteral("Which")}, {{QStringLiteral("second")}}); }

}  // namespace

class TestProcedures : public QObject {
    Q_OBJECT
private slots:
    // A misspelt call would fail only when its window runs: every name the
    // sources call is registered, or listed as still to come.
    void everyCalledProcedureIsRegistered() {
        QVERIFY(QFile::exists(QStringLiteral(FA_PROCEDURES_TO_COME)));
        const QMap<QString, QString> called = calledProcedures();
        QVERIFY2(called.contains(QStringLiteral("spFA_SearchUOM")), "the sources were not read");
        const QStringList toCome = proceduresToCome();
        QStringList missing;
        for (auto it = called.constBegin(); it != called.constEnd(); ++it)
            if (!ProcedureRegistry::find(it.key()) && !toCome.contains(it.key(), Qt::CaseInsensitive))
                missing << QStringLiteral("%1 (%2)").arg(it.key(), it.value());
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("Not registered: ") + missing.join(QStringLiteral(", "))));
    }

    // A procedure written since it was listed comes off the list.
    void nothingStillToComeIsRegistered() {
        QStringList written;
        for (const QString& name : proceduresToCome())
            if (ProcedureRegistry::find(name)) written << name;
        QVERIFY2(written.isEmpty(),
                 qPrintable(QStringLiteral("Registered, take off the list: ") + written.join(QStringLiteral(", "))));
    }

    // Runs last: after it, this process cannot open a database.
    void aDuplicateNameIsRefusedAtStart() {
        QVERIFY(ProcedureRegistry::duplicates().isEmpty());
        QVERIFY(ProcedureRegistry::add("spFA_RegisteredTwice", &first));
        QVERIFY(!ProcedureRegistry::add("SPFA_REGISTEREDTWICE", &second));  // names are case-insensitive
        QCOMPARE(ProcedureRegistry::duplicates(), QStringList{QStringLiteral("SPFA_REGISTEREDTWICE")});
        QVERIFY(ProcedureRegistry::find(QStringLiteral("spFA_RegisteredTwice")) == &first);  // not replaced

        QTemporaryDir folder;
        ConnectionSettings settings;
        settings.sqliteFolder = folder.path();
        Database db;
        try {
            db.open(settings);
            QFAIL("a database opened with a procedure registered twice");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(QLatin1String("SPFA_REGISTEREDTWICE")), qPrintable(e.message()));
        }
        QVERIFY(!db.isOpen());
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());  // no database was created
    }
};

QTEST_MAIN(TestProcedures)
#include "tst_procedures.moc"
