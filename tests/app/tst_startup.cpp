#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <optional>
#include <thread>

#include "CreatedDatabase.h"
#include "FirstAdministrator.h"
#include "SQLiteFiles.h"
#include "SQLiteSteps.h"
#include "TestDatabase.h"
#include "app/DemoRegister.h"
#include "app/InstanceLock.h"
#include "core/RuntimeState.h"
#include "app/Startup.h"
#include "core/HospitalInfo.h"
#include "app/mdiFixedAsset.h"
#include "app/mfrmRequestsForm.h"
#include "masters/mfrmMainProgSettings.h"
#include "core/WarrantyRule.h"
#include "platform/db/DateText.h"
#include "platform/db/Migrations.h"
#include "register/AssetTransfers.h"
#include "services/PropertyTags.h"
#include "platform/login/UserStore.h"
#include "platform/login/frmLogin.h"
#include "platform/ui/Ui.h"

using namespace fa;
using fa::ui::UiScript;

namespace {
const QString kPassword = QStringLiteral("Ward 7's key");
const QString kMainLoading = QStringLiteral("FixedAsset.Sub Main Loading");

void signIn(QDialog& d) {
    auto& login = dynamic_cast<frmLogin&>(d);
    QTest::keyClicks(login.txtEmployeeCode, QStringLiteral("ADM1"));
    QTest::keyClicks(login.txtPassword, kPassword);
    QTest::mouseClick(login.cmdOK, Qt::LeftButton);
}

QWidget* openWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

template <class Window>
Window* openWindowOf() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<Window*>(w); found && w->isVisible()) return found;
    return nullptr;
}

int openWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ++n;
    return n;
}

// A connection.ini for SQLite in `configFolder`, naming `databaseFolder`
// (none: the default folder), made the program's configuration.
void writeSQLiteConfig(const QTemporaryDir& configFolder, const QString& databaseFolder) {
    const QString path = configFolder.filePath(QStringLiteral("connection.ini"));
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Database/Backend"), QStringLiteral("SQLite"));
        if (!databaseFolder.isNull()) ini.setValue(QStringLiteral("Database/Folder"), databaseFolder);
        ini.setValue(QStringLiteral("Database/DemoData"), true);
    }
    qputenv("FIXEDASSET_CONFIG", path.toUtf8());
}

// The database files in `folder`, by name, with their contents.
QMap<QString, QByteArray> databaseFiles(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.db")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly)) files.insert(name, file.readAll());
    }
    return files;
}

// Makes a file or folder read-only for everyone, root too: the mode for a
// user, the immutable mark (root only) where the mode does not hold; gives
// both back when it goes, so that the temporary folders can be removed.
class ReadOnly {
public:
    static constexpr const char* kNotHeld = "this file system keeps nothing from being written here";
    explicit ReadOnly(const QString& path) : m_path(path), m_mode(QFile::permissions(path)) {
        QFile::setPermissions(path,
                              m_mode & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
        if (!holds()) m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    ~ReadOnly() {
        if (m_immutable) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, m_mode);
    }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;
    // Whether nothing can write it here.
    bool holds() const { return !QFileInfo(m_path).isWritable(); }

private:
    QString m_path;
    QFileDevice::Permissions m_mode;
    bool m_immutable = false;
};

int registerAssets(Database& db) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager")).toInt(); }

bool demoRegisterDue(Database& db) {
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(Due), 0) FROM tbFADemoRegister")).toInt() == 1;
}

// A start on a database without a user: the first administrator, ADM1, is
// given, and start-up goes on. True when it opened its first window.
bool startAsFirstAdministrator() {
    UiScript script;
    script.onModal([](QDialog& d) {
        first_administrator::give(dynamic_cast<frmFirstAdministrator&>(d), {.password = kPassword});
    });
    const bool started = Main();
    if (!script.messages().isEmpty()) qWarning("%s", qPrintable(script.texts().join(u'\n')));
    return started && script.messages().isEmpty();
}

QString employeeName(TestDatabase& t, const QString& number) {
    return t->scalar(QStringLiteral("SELECT EmpName FROM vw_emp WHERE EmpNum = :n"), {{QStringLiteral(":n"), number}})
        .toString();
}
}  // namespace

class TestStartup : public QObject {
    Q_OBJECT

    QTemporaryDir m_lockFolder;

    // The demo hospital with one user, ADM1, whose name is stored in capitals.
    void prepare(TestDatabase& t) {
        UserStore(t.db()).createAdministrator(QStringLiteral("ADM1"), QStringLiteral("DELA CRUZ"),
                                              QStringLiteral("ANA"), kPassword);
        t.writeConfig();
    }

private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("FixedAsset"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        InstanceLock::setPath(m_lockFolder.filePath(QStringLiteral("FixedAsset.lock")));
    }
    void init() {
        REQUIRE_TEST_BACKEND();
        EndProgram();
    }
    void cleanup() { EndProgram(); }

    void signInOpensTheMainWindowWithTheSiteSettings() {
        TestDatabase t;
        prepare(t);
        UiScript script;
        script.onModal(signIn);
        QVERIFY(Main());
        QCOMPARE(script.messages().size(), 0);

        const RuntimeState& rt = runtime();
        QCOMPARE(rt.gEmployeeCode, QStringLiteral("ADM1"));
        QVERIFY(rt.gConnection != nullptr);
        QCOMPARE(rt.gCompanyName, QStringLiteral("Larkfield Valley Medical Center"));
        QCOMPARE(rt.gCompanyTitle, rt.gCompanyName);
        QCOMPARE(rt.gHospAddress, QStringLiteral("1200 Orchard Ridge Road, Larkfield Valley"));
        QCOMPARE(rt.gHospContact, QStringLiteral("Tel. (02) 555-0100"));
        QCOMPARE(QStringList({rt.gRIVPrefix, rt.gPOPrefix, rt.gJOPrefix, rt.gCAPrefix}),
                 QStringList({"PRS", "PO", "JO", "RR"}));
        QCOMPARE(rt.gPrefixSeparator, QStringLiteral("-"));
        QCOMPARE(rt.gAssetTagSeparator, QStringLiteral("-"));
        QCOMPARE(rt.gYearLength, qint16(2));
        QCOMPARE(rt.gAssetSeriesLength, qint16(5));
        QCOMPARE(rt.gUseClientCodeAssetPrefix, false);
        QCOMPARE(rt.gShowCountSheetByCategory, qint16(1));
        QCOMPARE(rt.gPropertyCustodianName, employeeName(t, "1003"));
        QCOMPARE(rt.gNotedByName, employeeName(t, "1002"));
        QCOMPARE(rt.gCheckedByName, employeeName(t, "1039"));
        QCOMPARE(rt.gReviewedByName, employeeName(t, "1006"));
        QCOMPARE(rt.gApprovedByName, employeeName(t, "1001"));
        QCOMPARE(rt.gValidatingOfficerName, employeeName(t, "1040"));
        QCOMPARE(rt.gReceivingOfficerName, employeeName(t, "1038"));
        QVERIFY(!rt.gPropertyCustodianName.isEmpty());
        QCOMPARE(rt.gClientName, QStringLiteral("LVMC"));
        const QDate serverToday = datetext::fromStored(t->serverNow()).date();
        QCOMPARE(rt.gServerDate, serverToday.toString(QStringLiteral("MM/dd/yy")));
        QCOMPARE(rt.gCurrentDate, rt.gServerDate);
        QVERIFY(rt.gServerDateTime.startsWith(serverToday.toString(QStringLiteral("MM/dd/yyyy "))));
        QCOMPARE(rt.gReportsPath, QCoreApplication::applicationDirPath() + QStringLiteral("/Reports"));
        QCOMPARE(rt.gRightCode1, QStringLiteral("A"));
        QCOMPARE(rt.gRightCode2, QStringLiteral("A"));

        auto* main = qobject_cast<mdiFixedAsset*>(openWindow(QStringLiteral("mdiFixedAsset")));
        QVERIFY(main);
        QVERIFY(main->isMaximized());
        QCOMPARE(main->windowTitle(),
                 QStringLiteral("Fixed Asset and Management System - Larkfield Valley Medical Center ver.1.0.0"));
        QCOMPARE(main->Panel1->text(), QStringLiteral("ADM1 - Dela Cruz, Ana"));
        QCOMPARE(main->Panel2->text(), (QStringLiteral("Server : ") + t->serverName()).toUpper());
        QCOMPARE(openWindows(), 1);
        if (!qEnvironmentVariableIsEmpty("FA_SCREENSHOT"))
            main->grab().save(qEnvironmentVariable("FA_SCREENSHOT"));
    }

    void aSecondCopyIsRefusedBeforeSignIn() {
        TestDatabase t;
        prepare(t);
        QLockFile otherCopy(InstanceLock::path());
        QVERIFY(otherCopy.tryLock(0));
        UiScript script;
        script.onModal(signIn);
        QVERIFY(!Main());
        QCOMPARE(script.messages().size(), 1);
        QCOMPARE(script.lastMessage().text,
                 QStringLiteral("Fixed Asset Program is Already Loaded.\r\nCheck on Windows Task Manager."));
        QCOMPARE(script.lastMessage().title, QStringLiteral("FixedAsset"));
        QCOMPARE(script.lastMessage().icon, ui::Icon::Critical);
        QCOMPARE(script.pending(), 1);   // the sign-in dialog never opened
        QVERIFY(runtime().gCurrentUser == nullptr);
        QCOMPARE(openWindows(), 0);

        // Once that copy has ended, the program starts.
        otherCopy.unlock();
        QVERIFY(Main());
        QVERIFY(openWindow(QStringLiteral("mdiFixedAsset")));
        // And a start while this one runs is refused in turn.
        QVERIFY(!Main());
        QCOMPARE(script.lastMessage().text,
                 QStringLiteral("Fixed Asset Program is Already Loaded.\r\nCheck on Windows Task Manager."));
    }

    void cancelledSignInEndsSilently() {
        TestDatabase t;
        prepare(t);
        UiScript script;
        script.onModal([](QDialog& d) { d.reject(); });
        QVERIFY(!Main());
        QCOMPARE(script.messages().size(), 0);
        QCOMPARE(script.pending(), 0);
        QVERIFY(runtime().gConnection == nullptr);
        QCOMPARE(openWindows(), 0);
    }

    void rightCodeChoosesTheFirstWindow_data() {
        QTest::addColumn<QString>("storedCode");   // "-" for no 'FA' row
        QTest::addColumn<QString>("rightCode1");
        QTest::addColumn<QString>("rightCode2");
        QTest::addColumn<QString>("window");
        QTest::newRow("no FA row") << "-" << "F" << "" << "mfrmRequestsForm";
        QTest::newRow("F") << "F" << "F" << "S" << "mfrmRequestsForm";
        QTest::newRow("lower-case f") << "f" << "f" << "S" << "mdiFixedAsset";
        QTest::newRow("S") << "S" << "S" << "S" << "mdiFixedAsset";
    }
    void rightCodeChoosesTheFirstWindow() {
        QFETCH(QString, storedCode);
        QFETCH(QString, rightCode1);
        QFETCH(QString, rightCode2);
        QFETCH(QString, window);
        TestDatabase t;
        prepare(t);
        if (storedCode == QLatin1String("-"))
            t->exec(QStringLiteral("DELETE FROM PASSWORD.TBPASSWORDMAIN WHERE EmployeeID = 'ADM1'"));
        else
            t->exec(QStringLiteral("UPDATE PASSWORD.TBPASSWORDMAIN SET right_code1 = :c, right_code2 = 'S' "
                                   "WHERE EmployeeID = 'ADM1'"),
                    {{QStringLiteral(":c"), storedCode}});
        UiScript script;
        script.onModal(signIn);
        QVERIFY(Main());
        QCOMPARE(runtime().gRightCode1, rightCode1);
        QCOMPARE(runtime().gRightCode2, rightCode2);
        QWidget* first = openWindow(window);
        QVERIFY(first);
        QCOMPARE(openWindows(), 1);
        if (auto* requests = qobject_cast<mfrmRequestsForm*>(first)) {
            QCOMPARE(requests->windowTitle(), QStringLiteral("Requests Form"));
            QCOMPARE(requests->Panel1->text(), QStringLiteral("Dela Cruz, Ana"));
        }
    }

    void aFailingStageStopsStartUpWithItsSuffix() {
        TestDatabase t;
        prepare(t);
        // The client name cannot be read.
        t->exec(QStringLiteral("ALTER TABLE PATIENT_DATA.tbHospitalInfo DROP COLUMN ClientName"));
        UiScript script;
        script.onModal(signIn);
        QVERIFY(!Main());
        QCOMPARE(script.messages().size(), 1);
        QVERIFY2(script.lastMessage().text.endsWith(QLatin1String(". Check FA System Data")),
                 qPrintable(script.lastMessage().text));
        QVERIFY(script.lastMessage().text.size() > QStringLiteral(". Check FA System Data").size());
        QCOMPARE(script.lastMessage().title, kMainLoading);
        QCOMPARE(script.lastMessage().icon, ui::Icon::Critical);
        QCOMPARE(openWindows(), 0);
    }

    // The database cannot be opened: start-up stops at sign-in with the
    // error and the stage's suffix, one full stop between them even when the
    // error ends with its own. A PostgreSQL server's reason is told in our
    // words; its own (with its address and the account) go to the log.
    void anUnreachableDatabaseStopsStartUpAtSignIn_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");   // empty: SQLite, a folder that is a file
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        QTest::newRow("a server nobody answers at")
            << "127.0.0.1" << 1 << "nobody"
            << "The PostgreSQL server 127.0.0.1 (port 1) is not running or cannot be reached" << "Connection refused";
        QTest::newRow("an unknown server")
            << "no-such-host.invalid" << 5432 << "nobody"
            << "The PostgreSQL server no-such-host.invalid is not known: no computer of that name was found"
            << "could not translate host name";
        // The test server itself, which has no such user.
        QTest::newRow("a user the server does not have")
            << qEnvironmentVariable("FA_PG_HOST") << qEnvironmentVariableIntValue("FA_PG_PORT") << "fa_no_such_user"
            << QStringLiteral("The PostgreSQL server %1 (port %2) refused the user fa_no_such_user or its password")
                   .arg(qEnvironmentVariable("FA_PG_HOST"))
                   .arg(qEnvironmentVariableIntValue("FA_PG_PORT"))
            << "role \"fa_no_such_user\" does not exist";
        QTest::newRow("a folder that is a file") << QString() << 0 << QString() << QString() << QString();
    }
    void anUnreachableDatabaseStopsStartUpAtSignIn() {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, user);
        QFETCH(QString, text);
        QFETCH(QString, logged);
        const bool server = !user.isEmpty();
        if (user == QLatin1String("fa_no_such_user") && TestDatabase::backend() != Backend::PostgreSQL)
            QSKIP("a user the server refuses: PostgreSQL");
        QTemporaryDir folder;
        const QString config = folder.filePath(QStringLiteral("connection.ini"));
        const QString notAFolder = folder.filePath(QStringLiteral("data"));   // a file stands there
        {
            QFile file(notAFolder);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QSettings ini(config, QSettings::IniFormat);
            if (server) {
                ini.setValue(QStringLiteral("Database/Backend"), QStringLiteral("PostgreSQL"));
                ini.setValue(QStringLiteral("Database/Host"), host);
                ini.setValue(QStringLiteral("Database/Port"), port);
                ini.setValue(QStringLiteral("Database/Name"), QStringLiteral("fixedasset"));
                ini.setValue(QStringLiteral("Database/User"), user);
            } else {
                ini.setValue(QStringLiteral("Database/Backend"), QStringLiteral("SQLite"));
                ini.setValue(QStringLiteral("Database/Folder"), notAFolder);
            }
        }
        qputenv("FIXEDASSET_CONFIG", config.toUtf8());
        if (server)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^Connecting to the database server failed: .*") +
                                                    QRegularExpression::escape(logged)));
        UiScript script;
        QVERIFY(!Main());
        QCOMPARE(script.messages().size(), 1);
        if (!server) text = QStringLiteral("The database folder %1 is missing").arg(notAFolder);
        QCOMPARE(script.lastMessage().text, text + QStringLiteral(". Check login DLL(currentuser.dll)"));
        QCOMPARE(script.lastMessage().title, kMainLoading);
        QCOMPARE(openWindows(), 0);
    }

    // SQLite: a start makes a database only where none of it is there yet;
    // a configured folder that has gone, or a folder that lacks one of the
    // files, is named and nothing is made or changed.
    void aMissingDatabaseFolderOrFileIsToldAndNothingIsMade_data() {
        QTest::addColumn<QString>("gone");   // a database file; empty: the configured folder
        QTest::newRow("folder") << QString();
        for (const char* file : {"FIXEDASSET.db", "INVENTORY.db", "PASSWORD.db", "PATIENT_DATA.db", "BUILD_FILE.db"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }
    void aMissingDatabaseFolderOrFileIsToldAndNothingIsMade() {
        if (TestDatabase::backend() != Backend::SQLite) QSKIP("database folders are SQLite's");
        QFETCH(QString, gone);
        TestDatabase t(false);
        t->handle().close();
        const QDir folder(t.settings().sqliteFolder);
        QTemporaryDir config;
        QString expected;
        QString path;
        if (gone.isEmpty()) {
            path = config.filePath(QStringLiteral("moved"));
            expected = QStringLiteral("The database folder %1 is missing.").arg(path);
            writeSQLiteConfig(config, path);
        } else {
            path = folder.filePath(gone);
            expected = QStringLiteral("The database file %1 is missing.").arg(QDir::toNativeSeparators(path));
            QVERIFY(QFile::remove(path));
            writeSQLiteConfig(config, folder.path());
        }
        const QMap<QString, QByteArray> before = databaseFiles(folder.path());
        QCOMPARE(before.size(), 4 + (gone.isEmpty() ? 1 : 0));

        UiScript script;
        QVERIFY(!Main());
        QCOMPARE(script.messages().size(), 1);
        QVERIFY2(script.lastMessage().text.startsWith(expected), qPrintable(script.lastMessage().text));
        QCOMPARE(script.lastMessage().title, kMainLoading);
        QCOMPARE(script.unanswered(), 0);   // no sign-in, no first administrator
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(databaseFiles(folder.path()) == before);
        QCOMPARE(openWindows(), 0);
    }

    // SQLite: a database file that is there but cannot serve is told as a
    // missing one is: start-up stops before anything is written, naming the
    // file (or the folder) and what is wrong, and every file keeps its
    // exact bytes, no other file appears. A whole database without this
    // system's tables, and one with a page of garbage, count as damaged.
    void anUnusableDatabaseFileIsToldAndNothingChanges_data() {
        QTest::addColumn<QString>("file");    // the file spoilt; empty: the folder
        QTest::addColumn<QString>("spoil");   // how
        QTest::addColumn<QString>("told");    // the text, %1 the file or folder
        const QStringList files = {"FIXEDASSET.db", "INVENTORY.db", "PASSWORD.db", "PATIENT_DATA.db", "BUILD_FILE.db"};
        for (const QString& file : files)
            QTest::newRow(qPrintable(file + QStringLiteral(" empty"))) << file << "empty"
                                                                      << "The database file %1 is empty.";
        QTest::newRow("not a database") << "INVENTORY.db" << "text" << "The database file %1 is not a database.";
        QTest::newRow("cut at a page") << "FIXEDASSET.db" << "cut at a page" << "The database file %1 is damaged.";
        QTest::newRow("cut within a page") << "PASSWORD.db" << "cut within a page"
                                           << "The database file %1 is damaged.";
        QTest::newRow("cut within its header") << "BUILD_FILE.db" << "cut within its header"
                                               << "The database file %1 is damaged.";
        QTest::newRow("read-only file") << "PATIENT_DATA.db" << "read-only" << "The database file %1 is read-only.";
        QTest::newRow("read-only folder") << "" << "read-only" << "The database folder %1 is read-only.";
        // A whole SQLite database, but not this system's: another
        // program's, or a new empty one (what SQLite wrote into an emptied
        // file before).
        QTest::newRow("another program's main file") << "FIXEDASSET.db" << "another program's"
                                                     << "The database file %1 is damaged.";
        QTest::newRow("another program's suite file") << "INVENTORY.db" << "another program's"
                                                      << "The database file %1 is damaged.";
        QTest::newRow("without its tables") << "PATIENT_DATA.db" << "without tables"
                                            << "The database file %1 is damaged.";
        QTest::newRow("a table gone") << "FIXEDASSET.db" << "a table dropped" << "The database file %1 is damaged.";
        QTest::newRow("garbage pages") << "INVENTORY.db" << "garbage pages" << "The database file %1 is damaged.";
        QTest::newRow("a folder") << "BUILD_FILE.db" << "folder"
                                  << "The database file %1 is a folder or a device, not a file.";
        QTest::newRow("a device") << "PASSWORD.db" << "device"
                                  << "The database file %1 is a folder or a device, not a file.";
    }
    void anUnusableDatabaseFileIsToldAndNothingChanges() {
        if (TestDatabase::backend() != Backend::SQLite) QSKIP("database files are SQLite's");
        QFETCH(QString, file);
        QFETCH(QString, spoil);
        QFETCH(QString, told);
        TestDatabase t(false);
        t->handle().close();
        const QDir folder(t.settings().sqliteFolder);
        const QString path = file.isEmpty() ? folder.path() : folder.filePath(file);
        if (spoil != QLatin1String("read-only")) {
            const QString failed = spoilSQLiteFile(path, spoil);
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
        }
        std::optional<ReadOnly> readOnly;   // nothing to give back otherwise (a device least of all)
        if (spoil == QLatin1String("read-only")) {
            readOnly.emplace(path);
            if (!readOnly->holds()) QSKIP(ReadOnly::kNotHeld);
        }
        const auto everything = [&] { return folderContents(folder.path()); };
        const QMap<QString, QByteArray> before = everything();
        QCOMPARE(before.size(), 5);
        QTemporaryDir config;
        writeSQLiteConfig(config, folder.path());

        UiScript script;
        QVERIFY(!Main());
        QCOMPARE(script.messages().size(), 1);
        const QString expected =
            told.arg(file.isEmpty() ? folder.path() : QDir::toNativeSeparators(path)) +
            QStringLiteral(" Check login DLL(currentuser.dll)");
        QCOMPARE(script.lastMessage().text, expected);
        QCOMPARE(script.lastMessage().title, kMainLoading);
        QCOMPARE(script.unanswered(), 0);   // no sign-in, no first administrator
        QVERIFY(everything() == before);
        QCOMPARE(openWindows(), 0);
    }

    // SQLite: with no folder configured, the first start makes the default
    // folder with the demo database; a configured folder that is there and
    // holds none of the files gets one too, and so does one where a first
    // start was killed while it made the files (the main file alone, empty),
    // or whose files are each a database of one page with nothing in it.
    void aNewDatabaseIsMadeWhereNoneIsThere_data() {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<QString>("left");   // in the folder: "", "empty main file", "files without tables", "empty side files"
        QTest::newRow("default folder not there yet") << false << QString();
        QTest::newRow("empty configured folder") << true << QString();
        QTest::newRow("a first start killed in the folder") << true << QStringLiteral("empty main file");
        QTest::newRow("files of one page without tables") << true << QStringLiteral("files without tables");
        QTest::newRow("empty side files and a shared-memory index") << true << QStringLiteral("empty side files");
    }
    void aNewDatabaseIsMadeWhereNoneIsThere() {
        if (TestDatabase::backend() != Backend::SQLite) QSKIP("database folders are SQLite's");
        QFETCH(bool, configured);
        QFETCH(QString, left);
        QTemporaryDir config;
        QTemporaryDir home;
        QTemporaryDir site;
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        const QString folder = configured ? site.path() : home.filePath(QStringLiteral("FixedAsset/database"));
        writeSQLiteConfig(config, configured ? folder : QString());
        QVERIFY(QDir(folder).exists() == configured);
        if (left == QLatin1String("empty main file")) {
            QFile file(QDir(folder).filePath(QStringLiteral("FIXEDASSET.db")));
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (left == QLatin1String("empty side files")) {
            // An empty main file with an empty log and journal beside it, and
            // the index of a log that has gone, which holds no page.
            for (const QString file : {"FIXEDASSET.db", "FIXEDASSET.db-wal", "FIXEDASSET.db-journal", "INVENTORY.db-journal"})
                QVERIFY(QFile(QDir(folder).filePath(file)).open(QIODevice::WriteOnly));
            QFile index(QDir(folder).filePath(QStringLiteral("FIXEDASSET.db-shm")));
            QVERIFY(index.open(QIODevice::WriteOnly) && index.write(QByteArray(32768, '\x18')) == 32768);
        } else if (left == QLatin1String("files without tables")) {
            for (const QString file : {"FIXEDASSET.db", "INVENTORY.db", "PASSWORD.db", "PATIENT_DATA.db", "BUILD_FILE.db"})
                QVERIFY(writeSQLiteDatabase(QDir(folder).filePath(file),
                                            {QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("COMMIT")}));
        }

        UiScript script;
        bool askedForAdministrator = false;
        script.onModal([&](QDialog& d) {
            askedForAdministrator = qobject_cast<frmFirstAdministrator*>(&d) != nullptr;
            d.reject();
        });
        const bool started = Main();
        qputenv("XDG_DATA_HOME", dataHome);
        QVERIFY(!started);   // the first administrator was not given
        QVERIFY(script.messages().isEmpty());
        QVERIFY(askedForAdministrator);
        QCOMPARE(databaseFiles(folder).keys(), QStringList({"BUILD_FILE.db", "FIXEDASSET.db", "INVENTORY.db",
                                                              "PASSWORD.db", "PATIENT_DATA.db"}));
        ConnectionSettings settings;
        settings.sqliteFolder = folder;
        Database made;
        made.open(settings);
        QCOMPARE(made.scalar(QStringLiteral("SELECT ClientName FROM PATIENT_DATA.tbHospitalInfo")).toString(),
                 QStringLiteral("LVMC"));
    }

    // SQLite: a first start ended (killed, a power cut) at any step of
    // making its files leaves them as they stood before that step, and the
    // next start goes in: it makes the database, demo data and all, in files
    // that hold nothing yet, or opens the one the first start finished. The
    // files are taken as they stand before every step of a whole first start
    // that changes a file otherwise than the step before (a file made,
    // written, cut, synced, deleted).
    void aFirstStartEndedAtAnyStepLetsTheNextStartIn() {
        if (TestDatabase::backend() != Backend::SQLite) QSKIP("database files are SQLite's");
        QTemporaryDir first;
        QTemporaryDir stops;
        struct Stop {
            QString before;   // the step it stopped before
            QString folder;   // the files as they stood
            QMap<QString, QByteArray> files;
        };
        QVector<Stop> taken;
        int notCopied = 0;
        {
            QString last;
            SQLiteSteps steps([&](const QString& step, const QString& file) {
                const QString before = step + u' ' + file;
                if (before == last) return;
                last = before;
                // Copied by another process: closing a file of this one
                // would let go of the locks the connection holds on it.
                const QString folder = stops.filePath(QString::number(taken.size()));
                if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), first.path(), folder}) == 0)
                    taken << Stop{before, folder, {}};
                else
                    ++notCopied;
            });
            ConnectionSettings settings;
            settings.sqliteFolder = first.path();
            Database made;
            made.open(settings);
        }
        QCOMPARE(notCopied, 0);
        for (Stop& stop : taken) stop.files = folderContents(stop.folder);
        // Among them: the main file alone and empty (made, nothing more: what
        // most kills left before), and the commit's last moment before it
        // counts: every file written, with its journal beside it and the
        // journal that names those journals.
        const auto stoppedBefore = [&](const QString& step) {
            return std::find_if(taken.begin(), taken.end(), [&](const Stop& s) { return s.before.startsWith(step); });
        };
        const auto mainAlone = stoppedBefore(QStringLiteral("make INVENTORY.db"));
        QVERIFY(mainAlone != taken.end());
        QCOMPARE(mainAlone->files, (QMap<QString, QByteArray>{{QStringLiteral("FIXEDASSET.db"), QByteArray()}}));
        const auto deciding = stoppedBefore(QStringLiteral("delete FIXEDASSET.db-mj"));
        QVERIFY(deciding != taken.end());
        for (const QString file : {"FIXEDASSET.db", "INVENTORY.db", "PASSWORD.db", "PATIENT_DATA.db", "BUILD_FILE.db"}) {
            QVERIFY2(deciding->files.value(file).size() > 0, qPrintable(file));
            QVERIFY2(deciding->files.contains(file + QStringLiteral("-journal")), qPrintable(file));
        }

        // Each stop is started where the first start made its files: a
        // commit's journals name one another by their whole paths.
        QTemporaryDir config;
        writeSQLiteConfig(config, first.path());
        for (const Stop& stop : std::as_const(taken)) {
            const QByteArray at = (stop.before + QStringLiteral(" (") + QFileInfo(stop.folder).fileName() +
                                   QStringLiteral(" of ") + QString::number(taken.size()) + u')')
                                      .toUtf8();
            QVERIFY(QDir(first.path()).removeRecursively());
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), stop.folder, first.path()}), 0);
            UiScript script;
            bool askedForAdministrator = false;
            script.onModal([&](QDialog& d) {
                askedForAdministrator = qobject_cast<frmFirstAdministrator*>(&d) != nullptr;
                d.reject();
            });
            QVERIFY2(!Main(), at.constData());   // the first administrator was not given
            EndProgram();
            QVERIFY2(script.messages().isEmpty(), (at + ": " + script.texts().join(u'\n').toUtf8()).constData());
            QVERIFY2(askedForAdministrator, at.constData());
            ConnectionSettings settings;
            settings.sqliteFolder = first.path();
            Database started;
            started.open(settings);
            QCOMPARE(started.schemaVersion(), Migrations::newestVersion());
            QCOMPARE(started.scalar(QStringLiteral("SELECT ClientName FROM PATIENT_DATA.tbHospitalInfo")).toString(),
                     QStringLiteral("LVMC"));
            QVERIFY2(demoRegisterDue(started), at.constData());
        }
    }

    // SQLite: a folder where a file holds something (a table, with rows or
    // without, another program's database without a table but with its mark
    // or with the free pages of a table dropped, or anything that is not a
    // database, a folder) is never made anew, whatever the other files are
    // (missing, empty, without tables): where none holds this system's
    // tables the start names the file that holds something, another
    // program's, otherwise the first file that cannot serve; every byte
    // stays, no file appears beside them.
    void aFileHoldingSomethingKeepsItsFolderFromBeingMadeAnew_data() {
        QTest::addColumn<QString>("holding");   // the file that holds something
        QTest::addColumn<QString>("holds");     // what: "its tables", "text", "folder" or one of anotherProgram's
        QTest::addColumn<QString>("others");    // the other four: "missing", "empty", "without tables"
        QTest::addColumn<QString>("told");      // the text, %1 the folder
        QTest::newRow("the main file, the others missing")
            << "FIXEDASSET.db" << "its tables" << "missing" << "The database file %1/INVENTORY.db is missing.";
        QTest::newRow("a suite file, the others missing")
            << "BUILD_FILE.db" << "its tables" << "missing" << "The database file %1/FIXEDASSET.db is missing.";
        QTest::newRow("a suite file, the others empty")
            << "INVENTORY.db" << "its tables" << "empty" << "The database file %1/FIXEDASSET.db is empty.";
        QTest::newRow("a suite file, the others without tables")
            << "PASSWORD.db" << "its tables" << "without tables" << "The database file %1/FIXEDASSET.db is damaged.";
        QTest::newRow("another program's table without rows, the others empty")
            << "PATIENT_DATA.db" << "another program's table" << "empty"
            << "The database file %1/PATIENT_DATA.db is damaged.";
        QTest::newRow("another program's table in the main file, the others missing")
            << "FIXEDASSET.db" << "another program's table" << "missing"
            << "The database file %1/FIXEDASSET.db is damaged.";
        QTest::newRow("text, the others empty")
            << "FIXEDASSET.db" << "text" << "empty" << "The database file %1/FIXEDASSET.db is not a database.";
        QTest::newRow("text in a suite file, the others empty")
            << "INVENTORY.db" << "text" << "empty" << "The database file %1/INVENTORY.db is not a database.";
        QTest::newRow("a folder in a suite file's place, the others missing")
            << "BUILD_FILE.db" << "folder" << "missing"
            << "The database file %1/BUILD_FILE.db is a folder or a device, not a file.";
        QTest::newRow("another program's user version, the others without tables")
            << "FIXEDASSET.db" << "another program's user version" << "without tables"
            << "The database file %1/FIXEDASSET.db is damaged.";
        QTest::newRow("another program's application id, the others without tables")
            << "INVENTORY.db" << "another program's application id" << "without tables"
            << "The database file %1/INVENTORY.db is damaged.";
        QTest::newRow("another program's application id, the others empty")
            << "FIXEDASSET.db" << "another program's application id" << "empty"
            << "The database file %1/FIXEDASSET.db is damaged.";
        QTest::newRow("another program's free pages, the others without tables")
            << "PATIENT_DATA.db" << "another program's free pages" << "without tables"
            << "The database file %1/PATIENT_DATA.db is damaged.";
        QTest::newRow("another program's free pages, the others missing")
            << "BUILD_FILE.db" << "another program's free pages" << "missing"
            << "The database file %1/BUILD_FILE.db is damaged.";
    }
    void aFileHoldingSomethingKeepsItsFolderFromBeingMadeAnew() {
        if (TestDatabase::backend() != Backend::SQLite) QSKIP("database files are SQLite's");
        QFETCH(QString, holding);
        QFETCH(QString, holds);
        QFETCH(QString, others);
        QFETCH(QString, told);
        // Another program's database, made by these statements.
        const QString wardStock = QStringLiteral("CREATE TABLE WardStock (Item TEXT, Qty INTEGER)");
        const QHash<QString, QStringList> anotherProgram = {
            {QStringLiteral("another program's table"), {wardStock}},
            {QStringLiteral("another program's user version"), {QStringLiteral("PRAGMA user_version = 7")}},
            {QStringLiteral("another program's application id"), {QStringLiteral("PRAGMA application_id = 1464816196")}},
            {QStringLiteral("another program's free pages"), {wardStock, QStringLiteral("DROP TABLE WardStock")}},
        };
        TestDatabase t(false);
        t->handle().close();
        const QDir folder(t.settings().sqliteFolder);
        for (const QString file : {"FIXEDASSET.db", "INVENTORY.db", "PASSWORD.db", "PATIENT_DATA.db", "BUILD_FILE.db"}) {
            const QString path = folder.filePath(file);
            if (file == holding && holds == QLatin1String("its tables")) continue;
            if (file == holding && anotherProgram.contains(holds)) {
                QVERIFY(QFile::remove(path));
                QVERIFY(writeSQLiteDatabase(path, anotherProgram.value(holds)));
            } else if (file == holding || others != QLatin1String("missing")) {
                const QString failed = spoilSQLiteFile(path, file == holding ? holds : others);
                QVERIFY2(failed.isEmpty(), qPrintable(failed));
            } else {
                QVERIFY(QFile::remove(path));
            }
        }
        const QMap<QString, QByteArray> before = folderContents(folder.path());
        QTemporaryDir config;
        writeSQLiteConfig(config, folder.path());

        UiScript script;
        QVERIFY(!Main());
        QCOMPARE(script.messages().size(), 1);
        QCOMPARE(script.lastMessage().text, told.arg(QDir::toNativeSeparators(folder.path())) +
                                                QStringLiteral(" Check login DLL(currentuser.dll)"));
        QCOMPARE(script.unanswered(), 0);   // no sign-in, no first administrator
        QVERIFY(folderContents(folder.path()) == before);
    }

    // SQLite: a side file SQLite would take pages from, play back or throw
    // away (another program's write-ahead log, its journal of a write cut
    // off, beside an emptied file, beside that program's whole or torn
    // database, or beside its file of one page without a table), a file of
    // one page whose header asks for a format of its own or that holds more
    // than a new database's page does, and an empty file or page that cannot
    // be written count as holding something: the folder is not made anew. The
    // start names the side file where the folder is not this system's
    // database or the file beside it holds none of this system's tables,
    // whatever the other files are; otherwise the file that holds something
    // where the folder is not this system's database, or the first file that
    // cannot serve. Every entry of the folder keeps its bytes and
    // modification time, no side file played back, written into its file or
    // deleted, and no file appears.
    void aSideFileOrAFormatOfItsOwnKeepsTheFolderAsItWas_data() {
        QTest::addColumn<QString>("holding");   // the file holding something
        QTest::addColumn<QString>("holds");     // writeInterruptedSQLiteDatabase's work, a page's format, "read-only"
        QTest::addColumn<QString>("state");     // the file itself: "whole", "emptied" or "removed" (its side file kept)
        QTest::addColumn<QString>("others");    // the other four: "missing", "empty", "without tables", "this system's"
        QTest::addColumn<QString>("told");      // the text, %1 the folder
        const QString side = QStringLiteral("The file %1/%2 beside the database files holds another program's data.");
        QTest::newRow("a log beside an emptied main file, the others missing")
            << "FIXEDASSET.db" << "log" << "emptied" << "missing" << side.arg("%1", "FIXEDASSET.db-wal");
        QTest::newRow("a journal beside an emptied suite file, the others empty")
            << "INVENTORY.db" << "journal" << "emptied" << "empty" << side.arg("%1", "INVENTORY.db-journal");
        QTest::newRow("a log beside an emptied suite file, the others this system's")
            << "PASSWORD.db" << "log" << "emptied" << "this system's" << side.arg("%1", "PASSWORD.db-wal");
        QTest::newRow("another program's database in log mode, the others missing")
            << "FIXEDASSET.db" << "log" << "whole" << "missing" << side.arg("%1", "FIXEDASSET.db-wal");
        QTest::newRow("another program's write cut off, the others missing")
            << "PATIENT_DATA.db" << "journal" << "whole" << "missing" << side.arg("%1", "PATIENT_DATA.db-journal");
        QTest::newRow("another program's database in log mode, the others without tables")
            << "FIXEDASSET.db" << "log" << "whole" << "without tables" << side.arg("%1", "FIXEDASSET.db-wal");
        QTest::newRow("another program's write cut off, the others without tables")
            << "FIXEDASSET.db" << "journal" << "whole" << "without tables" << side.arg("%1", "FIXEDASSET.db-journal");
        QTest::newRow("another program's database in log mode, the others this system's")
            << "BUILD_FILE.db" << "log" << "whole" << "this system's" << side.arg("%1", "BUILD_FILE.db-wal");
        QTest::newRow("another program's write cut off, the others this system's")
            << "INVENTORY.db" << "journal" << "whole" << "this system's" << side.arg("%1", "INVENTORY.db-journal");
        QTest::newRow("a journal beside a removed main file, the others without tables")
            << "FIXEDASSET.db" << "journal" << "removed" << "without tables" << side.arg("%1", "FIXEDASSET.db-journal");
        QTest::newRow("a journal beside a removed suite file, the others this system's")
            << "INVENTORY.db" << "journal" << "removed" << "this system's" << "The database file %1/INVENTORY.db is missing.";
        QTest::newRow("another program's torn database with its journal, the others without tables")
            << "FIXEDASSET.db" << "torn" << "whole" << "without tables" << side.arg("%1", "FIXEDASSET.db-journal");
        QTest::newRow("another program's first table cut off, the others without tables")
            << "FIXEDASSET.db" << "first write" << "whole" << "without tables" << side.arg("%1", "FIXEDASSET.db-journal");
        QTest::newRow("another program's first table cut off, the others this system's")
            << "PATIENT_DATA.db" << "first write" << "whole" << "this system's" << side.arg("%1", "PATIENT_DATA.db-journal");
        QTest::newRow("one page asking for UTF-16, the others without tables")
            << "FIXEDASSET.db" << "UTF-16" << "whole" << "without tables" << "The database file %1/FIXEDASSET.db is damaged.";
        QTest::newRow("one page with auto-vacuum, the others missing")
            << "FIXEDASSET.db" << "auto-vacuum" << "whole" << "missing" << "The database file %1/FIXEDASSET.db is damaged.";
        QTest::newRow("one page of 1024 bytes, the others empty")
            << "PATIENT_DATA.db" << "1024 bytes a page" << "whole" << "empty" << "The database file %1/PATIENT_DATA.db is damaged.";
        QTest::newRow("one page with text after its header, the others without tables")
            << "FIXEDASSET.db" << "text after its header" << "whole" << "without tables"
            << "The database file %1/FIXEDASSET.db is damaged.";
        QTest::newRow("a read-only empty main file in a new folder")
            << "FIXEDASSET.db" << "read-only" << "emptied" << "missing" << "The database file %1/FIXEDASSET.db is read-only.";
        QTest::newRow("a read-only page without tables, the others empty")
            << "BUILD_FILE.db" << "read-only" << "whole" << "empty" << "The database file %1/BUILD_FILE.db is read-only.";
    }
    void aSideFileOrAFormatOfItsOwnKeepsTheFolderAsItWas() {
        if (TestDatabase::backend() != Backend::SQLite) QSKIP("database files are SQLite's");
        QFETCH(QString, holding);
        QFETCH(QString, holds);
        QFETCH(QString, state);
        QFETCH(QString, others);
        QFETCH(QString, told);
        // What SQLite writes when it begins a database: one page.
        const QStringList newPage = {QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("COMMIT")};
        const QHash<QString, QString> format = {
            {QStringLiteral("UTF-16"), QStringLiteral("PRAGMA encoding = 'UTF-16le'")},
            {QStringLiteral("auto-vacuum"), QStringLiteral("PRAGMA auto_vacuum = FULL")},
            {QStringLiteral("1024 bytes a page"), QStringLiteral("PRAGMA page_size = 1024")},
        };
        const QStringList interrupted = {"log", "journal", "torn", "first write"};
        TestDatabase t(false);
        t->handle().close();
        const QDir folder(t.settings().sqliteFolder);
        for (const QString file : {"FIXEDASSET.db", "INVENTORY.db", "PASSWORD.db", "PATIENT_DATA.db", "BUILD_FILE.db"}) {
            const QString path = folder.filePath(file);
            if (file != holding && others == QLatin1String("this system's")) continue;
            QVERIFY(QFile::remove(path));
            if (file != holding) {
                if (others == QLatin1String("empty")) QVERIFY(QFile(path).open(QIODevice::WriteOnly));
                if (others == QLatin1String("without tables")) QVERIFY(writeSQLiteDatabase(path, newPage));
            } else if (interrupted.contains(holds)) {
                const QString failed = writeInterruptedSQLiteDatabase(path, holds);
                QVERIFY2(failed.isEmpty(), qPrintable(failed));
                if (state == QLatin1String("emptied")) QVERIFY(QFile(path).resize(0));
                if (state == QLatin1String("removed")) QVERIFY(QFile::remove(path));
            } else if (state == QLatin1String("emptied")) {
                QVERIFY(QFile(path).open(QIODevice::WriteOnly));
            } else {
                // One page, as another program begins a database in its own
                // format. SQLite writes the text encoding into the header
                // with the first table only: here it is written by hand
                // (2: UTF-16, little-endian). Text after the header is
                // written by hand too, into the page that is empty.
                const QStringList asked = format.contains(holds) ? QStringList{format.value(holds)} : QStringList();
                QVERIFY(writeSQLiteDatabase(path, asked + newPage));
                QFile file(path);
                QCOMPARE(file.size(), holds == QLatin1String("1024 bytes a page") ? 1024 : 4096);
                QVERIFY(file.open(QIODevice::ReadWrite));
                if (holds == QLatin1String("UTF-16"))
                    QVERIFY(file.seek(56) && file.write(QByteArray::fromHex("00000002")) == 4);
                if (holds == QLatin1String("text after its header"))
                    QVERIFY(file.seek(1000) && file.write("Ward inventory, March\n") == 22);
            }
        }
        // Every file dated back, so that any write shows.
        const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(past, QFileDevice::FileModificationTime));
        }
        std::optional<ReadOnly> readOnly;
        if (holds == QLatin1String("read-only")) {
            readOnly.emplace(folder.filePath(holding));
            if (!readOnly->holds()) QSKIP(ReadOnly::kNotHeld);
        }
        const QStringList before = folderFingerprint(folder.path());
        QTemporaryDir config;
        writeSQLiteConfig(config, folder.path());

        UiScript script;
        QVERIFY(!Main());
        QCOMPARE(script.messages().size(), 1);
        QCOMPARE(script.lastMessage().text, told.arg(QDir::toNativeSeparators(folder.path())) +
                                                QStringLiteral(" Check login DLL(currentuser.dll)"));
        QCOMPARE(script.unanswered(), 0);   // no sign-in, no first administrator
        QCOMPARE(folderFingerprint(folder.path()), before);
    }

    // SQLite: this system's own database with a save cut off (killed, a
    // power cut) once it had written the file: SQLite plays the journal
    // beside it back at the next opening, which finds the database as it
    // was before that save, whole, even where the cut tore the file's first
    // page (the file cannot be read as it stands).
    void aSaveCutOffInThisSystemsDatabaseIsUndoneAtTheNextOpening_data() {
        QTest::addColumn<bool>("torn");
        QTest::newRow("as the cut left it") << false;
        QTest::newRow("its first page torn") << true;
    }
    void aSaveCutOffInThisSystemsDatabaseIsUndoneAtTheNextOpening() {
        if (TestDatabase::backend() != Backend::SQLite) QSKIP("database files are SQLite's");
        QFETCH(bool, torn);
        TestDatabase t(false);
        t->handle().close();
        QTemporaryDir stop;
        const QString left = stop.filePath(QStringLiteral("left"));
        {
            // Copied by another process: closing a file of this one would
            // let go of the locks the connection holds on it.
            bool copied = false;
            SQLiteSteps steps([&](const QString& step, const QString& file) {
                if (copied || step != QLatin1String("sync") || file != QLatin1String("FIXEDASSET.db")) return;
                copied = QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), t.settings().sqliteFolder, left}) == 0;
            });
            QVERIFY(writeSQLiteDatabase(QDir(t.settings().sqliteFolder).filePath(QStringLiteral("FIXEDASSET.db")),
                                        {QStringLiteral("INSERT INTO tbSchemaVersion VALUES (999, 'cut off', '2026-12-15 10:00:00')")}));
            QVERIFY(copied);
        }
        QVERIFY(QFileInfo(QDir(left).filePath(QStringLiteral("FIXEDASSET.db-journal"))).size() > 0);
        if (torn) {
            const QString failed = tearFirstSQLitePage(QDir(left).filePath(QStringLiteral("FIXEDASSET.db")));
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
        }
        ConnectionSettings settings;
        settings.sqliteFolder = left;
        Database opened;
        opened.open(settings);
        QCOMPARE(opened.schemaVersion(), Migrations::newestVersion());
        QVERIFY(!QFileInfo::exists(QDir(left).filePath(QStringLiteral("FIXEDASSET.db-journal"))));
    }

    void firstRunOpensTheGeneralSettingsBesideTheMainWindow() {
        TestDatabase t;
        prepare(t);
        t->exec(QStringLiteral("DELETE FROM tbFAAssigna"));
        UiScript script;
        script.onModal(signIn);
        QVERIFY(Main());
        QCOMPARE(script.messages().size(), 0);

        auto* settings = openWindowOf<mfrmMainProgSettings>();
        QVERIFY(settings);
        QCOMPARE(settings->strMode, QStringLiteral("1"));
        auto* main = qobject_cast<mdiFixedAsset*>(openWindow(QStringLiteral("mdiFixedAsset")));
        QVERIFY(main);
        QCOMPARE(main->windowTitle(), QStringLiteral("Fixed Asset and Management System -  ver.1.0.0"));
        QVERIFY(runtime().gCompanyName.isEmpty());
        QVERIFY(runtime().gHospAddress.isEmpty());
        QVERIFY(runtime().gRIVPrefix.isEmpty());
        QVERIFY(runtime().gPropertyCustodianName.isEmpty());
        QVERIFY(!runtime().gServerDate.isEmpty());   // start-up went on

        // Saving the settings loads them and ends the first run.
        QTest::keyClicks(settings->txtHospName, QStringLiteral("St. Brigid's Hospital"));
        settings->txtHospAdd->setPlainText(QStringLiteral("4 Quay Street"));
        QTest::keyClicks(settings->txtPropCusID, QStringLiteral("1003"));
        QTest::mouseClick(settings->cmdSave, Qt::LeftButton);
        QCOMPARE(script.lastMessage().text, QStringLiteral("Successfully Updated."));
        QCOMPARE(t.count(QStringLiteral("tbFAAssigna")), 1);
        QCOMPARE(runtime().gHospAddress, QStringLiteral("4 Quay Street"));
        QCOMPARE(runtime().gPropertyCustodianName, employeeName(t, "1003"));
        QCOMPARE(runtime().gCompanyName, QStringLiteral("Larkfield Valley Medical Center"));
        QCOMPARE(openWindows(), 0);
    }

    // ---- The demo register of a new database ----------------------------------

    // The first start on a new demo database stops at the first-administrator
    // dialog (cancelled): the database is made, without its register. The
    // next start that gets past sign-in builds it, once.
    void aNewDemoDatabaseGetsItsRegisterOnce() {
        CreatedDatabase t(true, false);
        t.writeConfig();
        {
            UiScript script;
            bool askedForAdministrator = false;
            script.onModal([&](QDialog& d) {
                askedForAdministrator = qobject_cast<frmFirstAdministrator*>(&d) != nullptr;
                d.reject();
            });
            QVERIFY(!Main());
            QVERIFY(askedForAdministrator);
            QVERIFY(script.messages().isEmpty());
            EndProgram();
        }
        t->open(t.settings());
        QCOMPARE(registerAssets(t.db()), 0);
        QVERIFY(demoRegisterDue(t.db()));
        // A copy of a database in use never has it due.
        QVERIFY(!demo_register::buildIfDue(TestDatabase().db()));

        QVERIFY(startAsFirstAdministrator());
        EndProgram();
        QVERIFY(!demoRegisterDue(t.db()));
        RuntimeState& rt = runtime();
        rt.gConnection = &t.db();
        rt.gEmployeeCode = QStringLiteral("1003");
        QVERIFY(HospitalInfo());
        QVERIFY(!demo_register::buildIfDue(t.db()));   // built once, never added to

        const QDate today = datetext::fromStored(t->serverNow()).date();
        auto number = [&](const QString& sql, const Params& params = {}) { return t->scalar(sql, params).toLongLong(); };
        const qint64 assets = demo_register::kAssets;
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager WHERE Posted = 1 AND FAStat = '0' "
                                       "AND COALESCE(Cancelled, 0) = 0")),
                 assets);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(DISTINCT PropNum) FROM tbFAAssetManager WHERE PropNum <> ''")),
                 assets);
        QVERIFY(number(QStringLiteral("SELECT COUNT(DISTINCT DeptID) FROM tbFAAssetManager")) >= 10);
        QVERIFY(number(QStringLiteral("SELECT COUNT(DISTINCT AccountCode) FROM tbFAAssetManager")) >= 3);
        const QDate earliest = datetext::fromStored(
            t->scalar(QStringLiteral("SELECT MIN(DateAcquired) FROM tbFAAssetManager")).toString()).date();
        QVERIFY2(earliest < today.addYears(-4), qPrintable(earliest.toString(Qt::ISODate)));
        // The item master counts every unit posted.
        QCOMPARE(number(QStringLiteral("SELECT CAST(SUM(Quantity) AS INTEGER) FROM tbFAMaster WHERE ItemType = '1'")), assets);

        // Transferred assets stand in the department they went to; some are under repair.
        const qint64 transfers = number(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetTransfer WHERE Posted = 1"));
        QVERIFY(transfers >= 10);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetTransfer t JOIN tbFAAssetManager a "
                                       "ON a.PropNum = t.PropNum WHERE a.DeptID = t.DeptTo AND t.DeptTo <> t.DeptFrom")),
                 transfers);
        QVERIFY(number(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager WHERE isRepair = 1")) >= 5);
        // Every asset stands in a department the pickers and reports know, in
        // a section of that department, held by one of its employees; a
        // transfer moves all three together, and a repair in house goes to a
        // department.
        const QString consistent = QStringLiteral(
            "EXISTS (SELECT 1 FROM vw_department d WHERE d.Code = %1) "
            "AND EXISTS (SELECT 1 FROM tbFADepartment s WHERE s.DeptID = %2 AND s.PDeptID = %1) "
            "AND EXISTS (SELECT 1 FROM tbEmployee e WHERE e.EmpNum = %3 AND e.DepartmentCode = %1)");
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager a WHERE ") +
                        consistent.arg(QStringLiteral("a.DeptID"), QStringLiteral("a.SectionID"), QStringLiteral("a.EmpID"))),
                 assets);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetTransfer t WHERE ") +
                        consistent.arg(QStringLiteral("t.DeptTo"), QStringLiteral("t.SectionID"), QStringLiteral("t.EmpTo"))),
                 transfers);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetRepair r "
                                       "WHERE NOT EXISTS (SELECT 1 FROM vw_department d WHERE d.Code = r.DeptTo) "
                                       "OR NOT EXISTS (SELECT 1 FROM tbEmployee e WHERE e.EmpNum = r.EmpFrom "
                                       "AND e.DepartmentCode = r.DeptFrom)")),
                 0);
        QVERIFY(number(QStringLiteral("SELECT COUNT(DISTINCT SectionID) FROM tbFAAssetManager")) >= 20);

        QVERIFY(number(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetRepair")) >= 5);

        // The warranty alert fires at the first start.
        QVERIFY(anyWarrantyEnds(t.db(), today));

        // Every spare part has stock on hand, counted on the stock card.
        const qint64 parts = number(QStringLiteral("SELECT COUNT(*) FROM tbFAMaster WHERE ItemType = '2'"));
        QVERIFY(parts > 0);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tbFAMaster WHERE ItemType = '2' AND OnHand > 0")), parts);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tbFAStockCard WHERE TransType = 'ADJ'")), parts);

        // The depreciation of every month from the first acquisition's
        // through the current one is generated.
        const QDate firstMonth(earliest.year(), earliest.month(), 1);
        for (QDate month = firstMonth; month <= today; month = month.addMonths(1))
            QVERIFY2(number(QStringLiteral("SELECT COUNT(*) FROM tbFADepreciationLogs WHERE period = :p"),
                            {{QStringLiteral(":p"), month.toString(QStringLiteral("yyyyMM"))}}) > 0,
                     qPrintable(month.toString(QStringLiteral("yyyyMM"))));
        QVERIFY(number(QStringLiteral("SELECT COUNT(*) FROM tbFADepreciationLogs WHERE period = :p"),
                       {{QStringLiteral(":p"), today.toString(QStringLiteral("yyyyMM"))}}) > 100);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tbFADepreciationLogs WHERE period < :p OR period > :q"),
                        {{QStringLiteral(":p"), firstMonth.toString(QStringLiteral("yyyyMM"))},
                         {QStringLiteral(":q"), today.toString(QStringLiteral("yyyyMM"))}}),
                 0);

        // The counters stand past every number used: the next tag of every
        // account, and the next transfer serial, are new.
        const RowSet used = t->query(QStringLiteral("SELECT DISTINCT AccountCode, DeptID, ItemID FROM tbFAAssetManager"));
        for (int i = 0; i < used.size(); ++i) {
            Transaction draw(t.db());
            const QString tag = tags::nextTag(t.db(),
                                              {used.text(i, 0), used.text(i, 1), today.toString(QStringLiteral("MM/dd/yyyy")),
                                               used.text(i, 2), QString()},
                                              demo_register::tagSettings(), today);
            QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager WHERE PropNum = :p"),
                            {{QStringLiteral(":p"), tag}}),
                     0);
        }
        QVERIFY(AssetTransfers::proposedSerial(t.db(), AssetTransfers::kTable) > transfers);

        rt.gConnection = nullptr;

        // A later start adds nothing.
        {
            UiScript script;
            script.onModal(signIn);
            QVERIFY(Main());
            EndProgram();
        }
        QCOMPARE(registerAssets(t.db()), assets);
    }

    // A start that was ended while it built the register (its transaction
    // rolled back, as a killed program's is) leaves it due, and the next
    // start builds it; a new database without demo data never gets one.
    void aRegisterLeftDueIsBuiltAtTheNextStart_data() {
        QTest::addColumn<bool>("demoData");
        QTest::newRow("killed while building") << true;
        QTest::newRow("no demo data") << false;
    }
    void aRegisterLeftDueIsBuiltAtTheNextStart() {
        QFETCH(bool, demoData);
        CreatedDatabase t(demoData);
        QCOMPARE(demoRegisterDue(t.db()), demoData);
        if (demoData) {
            // What the killed start did under the mark's hold goes with it.
            auto killed = std::make_unique<Database>();
            killed->open(t.settings());
            killed->begin();
            killed->lockForUpdate(QStringLiteral("tbFADemoRegister"), QStringLiteral("DemoRow = 1"));
            killed->exec(QStringLiteral("UPDATE tbFADemoRegister SET Due = 0 WHERE DemoRow = 1"));
            killed->close();
            QVERIFY(demoRegisterDue(t.db()));
        }
        t.writeConfig();
        QVERIFY(startAsFirstAdministrator());
        EndProgram();
        QCOMPARE(registerAssets(t.db()), demoData ? demo_register::kAssets : 0);
        QVERIFY(!demoRegisterDue(t.db()));
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM tbFADemoRegister")).toInt(), demoData ? 1 : 0);
    }

    // Two workstations starting at once on a new demo database: the one
    // that comes second waits while the first holds the mark (building the
    // register), then finds it built and builds nothing.
    void twoStartsAtOnceBuildTheRegisterOnce() {
        CreatedDatabase t(true);
        Database& first = t.db();
        std::atomic<bool> opened{false}, go{false};
        std::atomic<int> built{-1};
        std::atomic<qint64> session{0};
        std::thread second([&] {
            Database db;
            db.open(t.settings());
            if (db.backend() == Backend::PostgreSQL) session = db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
            opened = true;
            while (!go) QThread::msleep(5);
            try {
                built = demo_register::buildIfDue(db) ? 1 : 0;
            } catch (const DbError& e) {
                qWarning("%s", qPrintable(e.message()));
                built = 2;
            }
        });
        const auto joined = qScopeGuard([&] {
            go = true;
            if (second.joinable()) second.join();
        });
        while (!opened) QThread::msleep(5);
        {
            // The first start builds (here: only holds the mark and clears it).
            Transaction building(first);
            first.lockForUpdate(QStringLiteral("tbFADemoRegister"), QStringLiteral("DemoRow = 1"));
            go = true;
            if (first.backend() == Backend::PostgreSQL) {
                auto watcher = std::make_unique<Database>();
                watcher->open(t.settings());
                QVERIFY(TestDatabase::waitsForALock(*watcher, session));
            } else {
                QThread::msleep(500);
            }
            QCOMPARE(built.load(), -1);
            first.exec(QStringLiteral("UPDATE tbFADemoRegister SET Due = 0 WHERE DemoRow = 1"));
            building.commit();
        }
        second.join();
        QCOMPARE(built.load(), 0);
        QCOMPARE(registerAssets(first), 0);
    }

    // ---- Site settings alone ------------------------------------------------

    void anUnknownSignatoryLeavesTheNameAsItWas() {
        TestDatabase t;
        runtime().gConnection = &t.db();
        t->exec(QStringLiteral("UPDATE tbFAAssigna SET NotedByID = '9999'"));
        UiScript script;
        HospitalInfo();
        QCOMPARE(script.messages().size(), 0);
        QCOMPARE(runtime().gNotedByName, QString());
        QCOMPARE(runtime().gApprovedByName, employeeName(t, "1001"));

        // Loaded again after a settings save: the earlier name stays.
        runtime().gNotedByName = QStringLiteral("Bernardo, Cecilia Ramos");
        HospitalInfo();
        QCOMPARE(runtime().gNotedByName, QStringLiteral("Bernardo, Cecilia Ramos"));
    }

    void aYearLengthThatIsNoNumberStopsTheLoading() {
        TestDatabase t;
        runtime().gConnection = &t.db();
        // The column takes only numbers on the server; let it hold a word here.
        if (TestDatabase::backend() == Backend::PostgreSQL)
            t->exec(QStringLiteral("ALTER TABLE tbFAAssigna ALTER COLUMN YearLength TYPE TEXT"));
        t->exec(QStringLiteral("UPDATE tbFAAssigna SET YearLength = 'two'"));
        RuntimeState& rt = runtime();
        rt.gYearLength = 4;
        rt.gAssetSeriesLength = 3;
        rt.gNotedByName = QStringLiteral("earlier");
        UiScript script;
        HospitalInfo();
        QCOMPARE(script.messages().size(), 1);
        QCOMPARE(script.lastMessage().text, QStringLiteral("Type mismatchin Sub HospitalInfo Loading"));
        QCOMPARE(script.lastMessage().title, QString());
        QCOMPARE(script.lastMessage().icon, ui::Icon::Critical);
        // Read before it: set.
        QCOMPARE(rt.gHospAddress, QStringLiteral("1200 Orchard Ridge Road, Larkfield Valley"));
        QCOMPARE(rt.gHospContact, QStringLiteral("Tel. (02) 555-0100"));
        QCOMPARE(rt.gRIVPrefix, QStringLiteral("PRS"));
        QCOMPARE(rt.gCAPrefix, QStringLiteral("RR"));
        QCOMPARE(rt.gAssetTagSeparator, QStringLiteral("-"));
        // From it on: as they were.
        QCOMPARE(rt.gYearLength, qint16(4));
        QCOMPARE(rt.gAssetSeriesLength, qint16(3));
        QCOMPARE(rt.gNotedByName, QStringLiteral("earlier"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
