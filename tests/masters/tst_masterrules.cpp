/*
 * Checks the master-data rules without opening any window: numeric code allocation, department and
 * section saves by code, refusal of over-long codes, concurrent adds from several connections, the
 * order of supplier checks, audit-trail paging and time text, and the data manager's line
 * splitting. Each test builds its own TestDatabase. Constructed with true, it holds the seeded
 * masters that the counts of 10 departments and 25 sections assume. Constructed with false, the
 * test stores every row it reads. Runtime state is reset before and after each test, so no global
 * carries over. Each data-driven test has a _data slot that fills named columns, and a test slot
 * of the same name fetches them row by row.
 */
#include <QMutex>
#include <QSet>
#include <QTest>
#include <memory>
#include <thread>
#include <tuple>

#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "core/CodeCheck.h"
#include "masters/AccountCodes.h"
#include "masters/AuditTrail.h"
#include "masters/DataManager.h"
#include "masters/Departments.h"
#include "masters/NumericCodes.h"
#include "masters/Suppliers.h"
#include "platform/db/DbError.h"

using namespace fa;

// The save and numbering rules of the departments, sections and suppliers,
// and the data manager's text files, without their windows.
class TestMasterRules : public QObject {
    Q_OBJECT

    static void put(Database& db, const QString& table, const QString& codeColumn, const QStringList& codes) {
        // Clearing the table first makes the stored codes exactly the listed ones, so an empty
        // list leaves the table empty, as the "none gives 1" row needs.
        db.exec(QStringLiteral("DELETE FROM ") + table);
        for (const QString& code : codes) {
            // A supplier row also needs a name, so for that table the same code is bound into
            // SupplierName as well; the other tables get only the code column.
            const QString extra = table == QLatin1String("tbFASupplier") ? QStringLiteral(", SupplierName")
                                                                         : QString();
            // For suppliers this builds INSERT INTO tbFASupplier (SupplierID, SupplierName) VALUES
            // (:c, :c), binding the one placeholder twice; for the others it is (column) VALUES
            // (:c).
            db.exec(QStringLiteral("INSERT INTO %1 (%2%3) VALUES (:c%4)")
                        .arg(table, codeColumn, extra, extra.isEmpty() ? QString() : QStringLiteral(", :c")),
                    {{QStringLiteral(":c"), code}});
        }
    }

    // Returns the single value the query yields for the code, as text; the checks below expect a
    // present row to give non-empty text.
    static QString stored(Database& db, const QString& sql, const QString& code) {
        return db.scalar(sql, {{QStringLiteral(":c"), code}}).toString();
    }

private slots:
    void init() {
        REQUIRE_TEST_BACKEND();
        resetRuntime();
    }
    void cleanup() { resetRuntime(); }

    // Each row gives a table, its code column, the codes stored and the code nextNumericCode must
    // return. The next code is the highest code made only of digits, plus one. For example, {"4",
    // "ICU", "12A"} leaves only 4 to count and gives 5, and {"007", "6"} reads 007 as 7 and gives
    // 8.
    void nextCodesCountOnlyNumbers_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("next");
        const QString dept = QStringLiteral("tbFAParentDepartment"), sec = QStringLiteral("tbFADepartment"),
                      sup = QStringLiteral("tbFASupplier");
        QTest::newRow("9 and 10 give 11") << dept << "PDeptID" << QStringList{"9", "10"} << "11";
        QTest::newRow("none gives 1") << dept << "PDeptID" << QStringList{} << "1";
        QTest::newRow("a section code ICU is left out") << sec << "DeptID" << QStringList{"4", "ICU", "12A"} << "5";
        QTest::newRow("only codes that are no number") << sec << "DeptID" << QStringList{"ICU"} << "1";
        QTest::newRow("leading zeros") << sec << "DeptID" << QStringList{"007", "6"} << "8";
        QTest::newRow("supplier 40000 gives 40001") << sup << "SupplierID" << QStringList{"40000", "9"} << "40001";
        // 99999999999999999999 is beyond 2^64 - 1 (about 1.8e19), yet the expected next code is
        // exactly one more, which a 64-bit integer could not hold.
        QTest::newRow("past 64 bits") << sup << "SupplierID" << QStringList{"99999999999999999999"}
                                      << "100000000000000000000";
    }
    void nextCodesCountOnlyNumbers() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QStringList, codes);
        QFETCH(QString, next);
        // Without the seeded rows, put alone decides what the numbering sees.
        TestDatabase t(false);
        put(t.db(), table, column, codes);
        QCOMPARE(nextNumericCode(t.db(), table, column), next);
    }

    // The write of an edit fails: the stored department stays as it was.
    void failedDepartmentWriteLeavesTheStoredRow() {
        TestDatabase t(true);
        // An update-refusing trigger is written per backend: SQLite raises inside the trigger
        // body, while PostgreSQL needs a plpgsql function for the trigger to call.
        if (TestDatabase::backend() == Backend::SQLite) {
            t->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tbFAParentDepartment "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        } else {
            t->exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
                                   "END $$ LANGUAGE plpgsql"));
            t->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tbFAParentDepartment "
                                   "FOR EACH ROW EXECUTE FUNCTION refuse()"));
        }
        const DepartmentRecord changed{QStringLiteral("5"), QStringLiteral("IMAGING"), QString(), false, QString()};
        // The opened code "5" makes this an edit, so the write is an UPDATE, which the trigger
        // aborts; the failure must come out as DbError, not as an unsaved result.
        QVERIFY_THROWS_EXCEPTION(DbError, departments::saveDepartment(t.db(), changed, QStringLiteral("5")));
        // The name is still RADIOLOGY and the count still 10, so the aborted edit neither changed
        // nor added a row.
        QCOMPARE(stored(t.db(), QStringLiteral("SELECT PDept FROM tbFAParentDepartment WHERE PDeptID = :c"),
                        QStringLiteral("5")),
                 QStringLiteral("RADIOLOGY"));
        QCOMPARE(t.count(QStringLiteral("tbFAParentDepartment")), 10);
    }

    // Which saves write and which are refused, for departments and sections.
    void saveByCode_data() {
        // A saveByCode row gives whether a section is saved, the typed code, the code the record
        // was opened with (empty for an add), the replace-by-code switch, and the expected saved
        // flag, offered code and row count.
        QTest::addColumn<bool>("section");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("replaceByCode");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<int>("rows");   // of the table afterwards
        // The seeded departments run to 10, so an add under taken code 3 is refused and 11 is
        // offered as the next free code.
        QTest::newRow("department added under a taken code") << false << "3" << "" << false << false << "11" << 10;
        QTest::newRow("department added under a free code") << false << "11" << "" << false << true << "" << 11;
        QTest::newRow("department edited in place") << false << "3" << "3" << false << true << "" << 10;
        // Moving department 3 onto the taken code 4 is refused, and no code is offered, because
        // only adds get an offered code.
        QTest::newRow("department moved onto a taken code") << false << "4" << "3" << false << false << "" << 10;
        // A move to a free code writes a new row (11 in all) and leaves the row under the old
        // code, which the test checks afterwards.
        QTest::newRow("department moved to a free code") << false << "30" << "3" << false << true << "" << 11;
        QTest::newRow("section added under a taken code") << true << "7" << "" << false << false << "26" << 25;
        QTest::newRow("section edited in place") << true << "7" << "7" << false << true << "" << 25;
        // With replaceByCode set, an add under taken section code 7 overwrites that section
        // instead of being refused, so the count stays 25.
        QTest::newRow("section at the site that replaces by code") << true << "7" << "" << true << true << "" << 25;
    }
    void saveByCode() {
        QFETCH(bool, section);
        QFETCH(QString, code);
        QFETCH(QString, opened);
        QFETCH(bool, replaceByCode);
        QFETCH(bool, saved);
        QFETCH(QString, offered);
        QFETCH(int, rows);
        TestDatabase t(true);
        const QString table = section ? QStringLiteral("tbFADepartment") : QStringLiteral("tbFAParentDepartment");
        const QString nameSql = section ? QStringLiteral("SELECT Department FROM tbFADepartment WHERE DeptID = :c")
                                        : QStringLiteral("SELECT PDept FROM tbFAParentDepartment WHERE PDeptID = :c");
        const QString before = stored(t.db(), nameSql, code);
        // The name is passed with spaces around it, and the check expects "NEW NAME", so saves
        // trim the name before storing it.
        const MasterSaveResult result =
            section ? departments::saveSection(t.db(),
                                               {code, QStringLiteral(" NEW NAME "), QStringLiteral("1001"),
                                                QStringLiteral("2"), true, QString()},
                                               opened, replaceByCode)
                    : departments::saveDepartment(t.db(), {code, QStringLiteral(" NEW NAME "), QString(), true, QString()},
                                                  opened);
        QCOMPARE(result.saved, saved);
        // In every row here a refusal is for a taken code, so codeTaken is always the opposite of
        // saved.
        QCOMPARE(result.codeTaken, !saved);
        QCOMPARE(result.offeredCode, offered);
        QCOMPARE(t.count(table), rows);
        // A refused save must leave the earlier name, which is empty text when the code had no row
        // before.
        QCOMPARE(stored(t.db(), nameSql, code), saved ? QStringLiteral("NEW NAME") : before);
        if (!opened.isEmpty() && opened != code)   // a changed code leaves the old row
            QVERIFY(!stored(t.db(), nameSql, opened).isEmpty());
    }

    // A typed code longer than a code column takes (as a pasted text may
    // be) is refused with the column check's text before anything is
    // written, alike on both backends; one of the longest length is stored.
    void aCodeLongerThanItsColumnIsRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("refusal");   // "" for stored
        // The expected refusal shows the code cut to 20 characters followed by an ellipsis
        // (U+2026), so a 3000-character paste does not fill the message.
        const QString cut = QString(20, QLatin1Char('7')) + QChar(0x2026);
        // Each kind gets the same two rows: 3000 characters, refused with its own label, and
        // exactly kCodeLength characters, stored.
        for (const auto& [kind, table, what] :
             {std::tuple{"department", "tbFAParentDepartment", "Department code"},
              std::tuple{"section", "tbFADepartment", "Section code"},
              std::tuple{"account code", "tbFACategory", "Account code"}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 of 3000 characters").arg(QLatin1String(kind))))
                << QString::fromLatin1(kind) << 3000 << QString::fromLatin1(table)
                << QStringLiteral("%1 %2 is out of range.").arg(QLatin1String(what), cut);
            QTest::newRow(qPrintable(QStringLiteral("%1 of %2 characters").arg(QLatin1String(kind)).arg(kCodeLength)))
                << QString::fromLatin1(kind) << kCodeLength << QString::fromLatin1(table) << QString();
        }
    }
    void aCodeLongerThanItsColumnIsRefused() {
        QFETCH(QString, kind);
        QFETCH(int, length);
        QFETCH(QString, table);
        QFETCH(QString, refusal);
        TestDatabase t(true);
        const int before = t.count(table);
        // The code is all sevens, so it is numeric; only its length decides the outcome.
        const QString code(length, QLatin1Char('7'));
        QString refused;
        try {
            if (kind == QLatin1String("department"))
                departments::saveDepartment(t.db(), {code, QStringLiteral("LONG"), QString(), true, QString()}, QString());
            else if (kind == QLatin1String("section"))
                departments::saveSection(t.db(), {code, QStringLiteral("LONG"), QString(), QStringLiteral("2"), true, QString()},
                                         QString(), false);
            else
                account_codes::insert(t.db(), {.code = code, .name = QStringLiteral("LONG"), .life = QStringLiteral("5"),
                                               .salvageValue = QStringLiteral("0")});
        } catch (const DbError& e) {
            // Only DbError is caught, and its whole message is compared with the expected refusal.
            refused = e.message();
        }
        QCOMPARE(refused, refusal);
        // A refusal must write nothing; a stored code adds exactly one row.
        QCOMPARE(t.count(table), refusal.isEmpty() ? before + 1 : before);
    }

    // Several workstations add at once, each taking the offered code after
    // a refusal: every department and supplier is kept, none replaced.
    void workstationsAddingAtOnce() {
        // Starting empty makes the final counts equal to what the workstations add.
        TestDatabase t(false);
        // Four workstations run on PostgreSQL and two on SQLite.
        const int workstations = TestDatabase::backend() == Backend::PostgreSQL ? 4 : 2;
        const int adds = 25;
        QMutex mutex;
        QStringList errors;
        QStringList supplierIds;
        std::vector<std::thread> threads;
        for (int w = 0; w < workstations; ++w) {
            threads.emplace_back([&, w] {
                try {
                    // Each thread opens its own connection through openAnother; the test's own
                    // Database is never used from a thread.
                    std::unique_ptr<Database> db = t.openAnother();
                    for (int i = 0; i < adds; ++i) {
                        const QString name = QStringLiteral("W%1-%2").arg(w).arg(i);
                        // Another thread can store the proposed code before this save, so the loop
                        // retries with the code each refusal offers until a save succeeds.
                        QString code = departments::nextDepartmentCode(*db);
                        for (int tries = 0;; ++tries) {
                            const MasterSaveResult r =
                                departments::saveDepartment(*db, {code, name, QString(), true, QString()}, QString());
                            if (r.saved) break;
                            // Each refusal means another workstation stored a department.
                            if (tries > workstations * adds) throw DbError(QStringLiteral("never a free code"));
                            code = r.offeredCode;
                        }
                        SupplierRecord s;
                        s.name = name;
                        // insert returns the id it assigned; the ids are gathered to prove that no
                        // two adds got the same one.
                        const QString id = suppliers::insert(*db, s);
                        // The mutex guards the lists that all threads append to.
                        QMutexLocker lock(&mutex);
                        supplierIds << id;
                    }
                } catch (const DbError& e) {
                    QMutexLocker lock(&mutex);
                    errors << QStringLiteral("workstation %1: %2").arg(w).arg(e.message());
                }
            });
        }
        // All threads are joined before any check, so the counts see every add.
        for (auto& th : threads) th.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        const int total = workstations * adds;
        QCOMPARE(t.count(QStringLiteral("tbFAParentDepartment")), total);
        // The names are unique per workstation and iteration, so as many distinct names as rows
        // means no add overwrote another's department.
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(DISTINCT PDept) FROM tbFAParentDepartment")).toInt(), total);
        QCOMPARE(t.count(QStringLiteral("tbFASupplier")), total);
        // If any two workstations had been given the same supplier id, removing duplicates would
        // shrink the list below the total.
        supplierIds.removeDuplicates();
        QCOMPARE(supplierIds.size(), total);
    }

    void supplierChecksInOrder_data() {
        QTest::addColumn<QStringList>("fields");   // id, name, address 1, contact, telephone
        QTest::addColumn<QString>("message");
        // Every field is blank here, yet only the name is reported, so the checks stop at the
        // first failure. The id "AUTO" is accepted as present while adding.
        QTest::newRow("all blank while adding") << QStringList{"AUTO", "", "", "", ""} << "Supplier is left blank.";
        // A blank id is reported before the name, and text of spaces only counts as blank.
        QTest::newRow("no id") << QStringList{" ", "X", "A", "C", "T"} << "Supplier ID is left blank.";
        QTest::newRow("name of blanks") << QStringList{"AUTO", "   ", "A", "C", "T"} << "Supplier is left blank.";
        // Contact and telephone are also blank, but only the address, which is checked earlier, is
        // named.
        QTest::newRow("no address") << QStringList{"AUTO", "X", "", "", ""} << "Address 1 is left blank.";
        QTest::newRow("contact person before telephone")
            << QStringList{"AUTO", "X", "A", "", ""} << "Contact Person is left blank.";
        QTest::newRow("no telephone") << QStringList{"AUTO", "X", "A", "C", " "} << "Telephone number is left blank.";
        QTest::newRow("complete") << QStringList{"AUTO", "X", "A", "C", "T"} << "";
    }
    void supplierChecksInOrder() {
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        SupplierRecord r;
        r.id = fields[0];
        r.name = fields[1];
        r.address1 = fields[2];
        r.contactPerson = fields[3];
        r.telephone = fields[4];
        // The message names the first field that fails, in the order id, name, address 1, contact,
        // telephone; it is empty when all pass.
        QCOMPARE(suppliers::validate(r).message, message);
    }

    // The lines hold the stored times, which the list writes as the
    // workstation does, noon and midnight included; a text that is no time
    // stays as it is.
    void auditLinesShowTimesAsTheWorkstation() {
        TestDatabase t(false);
        // Three parseable times, a date that does not exist, and a plain word. Each goes in as
        // both the remark and the time, so every line can be compared with itself.
        const QStringList stored{"2024-03-02 16:40:00", "2024-03-02 00:05:09", "2024-03-01 12:00:00",
                                 "2024-02-30 10:00:00", "yesterday"};
        for (const QString& when : stored)
            t->exec(QStringLiteral("INSERT INTO tbFaUserLogs (userid, Module, Remarks, Transdate) "
                                   "VALUES ('1003', 'FA', :r, :t)"),
                    {{QStringLiteral(":r"), when}, {QStringLiteral(":t"), when}});
        // next(0) reads every remaining line at once.
        const QVector<QStringList> lines = audit_trail::UserLines(t.db(), QStringLiteral("1003")).next(0);
        QCOMPARE(lines.size(), stored.size());
        // Column 1 is the remark and column 2 the time, so their equality means the lines carry
        // the stored text unchanged.
        for (const QStringList& line : lines) QCOMPARE(line[2], line[1]);
        // Lines are ordered by the time text descending, and "y" sorts after any digit, so the
        // word comes first.
        QCOMPARE(lines[0][1], QStringLiteral("yesterday"));   // newest first, as text
        // In 12-hour form, hour 00 is shown as 12 AM and hour 12 as 12 PM.
        QVERIFY(audit_trail::workstationDateTime(QStringLiteral("2024-03-02 00:05:09")).endsWith(QStringLiteral("12:05:09 AM")));
        QVERIFY(audit_trail::workstationDateTime(QStringLiteral("2024-03-01 12:00:00")).endsWith(QStringLiteral("12:00:00 PM")));
    }

    // Read a page at a time, the lines come newest first, each once, also
    // where many share one time and were logged out of time order, whatever
    // the page sizes; lines another workstation logs meanwhile (newer, or of
    // the last line's time) neither shift nor repeat the lines still to come.
    void auditLinesComeAPageAtATime() {
        TestDatabase t(false);
        const QDateTime start(QDate(2024, 3, 1), QTime(8, 0));
        for (int i = 0; i < 60; ++i) {
            // Because 37 and 60 share no factor, (i * 37) % 60 takes each value 0 to 59 once.
            // Dividing by 7 then gives minutes 0 to 7 with seven lines each and minute 8 with
            // four. For example, i = 1 gives 37 and minute 5, and i = 2 gives 14 and minute 2.
            const int when = (i * 37) % 60 / 7;   // groups of up to 7 lines of one time, logged out of order
            t->exec(QStringLiteral("INSERT INTO tbFaUserLogs (userid, Module, Remarks, Transdate) VALUES (:u, 'FA', :r, :t)"),
                    {{QStringLiteral(":u"), i % 5 == 4 ? QStringLiteral("OTHER") : QStringLiteral("1003")},
                     {QStringLiteral(":r"), QStringLiteral("line %1").arg(i)},
                     {QStringLiteral(":t"), start.addSecs(when * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
        }
        const auto remarks = [](const QVector<QStringList>& lines) {
            QStringList out;
            for (const QStringList& line : lines) out << line.value(1);
            return out;
        };
        const QStringList all = remarks(audit_trail::UserLines(t.db(), QStringLiteral("1003")).next(0));
        QCOMPARE(all.size(), 48);
        // 48 distinct remarks among 48 lines means no line was read twice.
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 48);

        // Each list holds the sizes of successive next calls, and a 0 reads the rest. The pagings
        // end with a 0, read past the end (eight 7s ask for 56), end exactly and then ask once
        // more, or read everything in one call; every concatenation must equal the one-call order.
        const QVector<QVector<int>> pagings{{1, 1, 1, 0}, {7, 7, 7, 7, 7, 7, 7, 7}, {5, 43, 1}, {48, 1}, {100}};
        for (const QVector<int>& sizes : pagings) {
            audit_trail::UserLines lines(t.db(), QStringLiteral("1003"));
            QStringList read;
            for (int size : sizes) {
                const QVector<QStringList> page = lines.next(size);
                for (const QStringList& line : page) QCOMPARE(line.size(), 3);
                read += remarks(page);
            }
            QCOMPARE(read, all);
            // Once every line has been read, atEnd holds and any further page is empty.
            QVERIFY(lines.atEnd());
            QVERIFY(lines.next(10).isEmpty());
        }

        // Another workstation logs lines after the first page was read.
        audit_trail::UserLines lines(t.db(), QStringLiteral("1003"));
        const QVector<QStringList> first = lines.next(10);
        const std::unique_ptr<Database> other = t.openAnother();
        // Column 2 of the last line read is its stored time. One line is logged with that same
        // time and one far newer, through a second connection.
        for (const QString& when : {first.last().value(2), QStringLiteral("2030-01-01 00:00:00")})
            other->exec(QStringLiteral("INSERT INTO tbFaUserLogs (userid, Module, Remarks, Transdate) "
                                       "VALUES ('1003', 'FA', 'logged meanwhile', :t)"),
                        {{QStringLiteral(":t"), when}});
        // The rest must equal exactly the lines not yet read, so neither line logged meanwhile
        // appears.
        QCOMPARE(remarks(first) + remarks(lines.next(0)), all);
    }

    void getWordTakesOneFieldAtATime_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("columns");
        // splitLine always yields four columns. Missing fields come back empty, fields after the
        // fourth are dropped, and spaces and apostrophes stay in place.
        QTest::newRow("no comma") << "ALONE" << QStringList{"ALONE", "", "", ""};
        QTest::newRow("two commas") << "1,NAME,HEAD" << QStringList{"1", "NAME", "HEAD", ""};
        QTest::newRow("four commas") << "1,NAME,HEAD,1,DROPPED" << QStringList{"1", "NAME", "HEAD", "1"};
        QTest::newRow("kept as they stand") << " 2 , O'NEIL ,," << QStringList{" 2 ", " O'NEIL ", "", ""};
    }
    void getWordTakesOneFieldAtATime() {
        QFETCH(QString, line);
        QFETCH(QStringList, columns);
        QCOMPARE(data_manager::splitLine(line), columns);
    }
};

// QTEST_MAIN supplies main, which runs every private slot. The moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestMasterRules)
#include "tst_masterrules.moc"
