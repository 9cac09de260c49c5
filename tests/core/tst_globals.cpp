/*
 * Tests the shared global routines: transaction-number text, numeric and truth conversions, window
 * placement, and lookups and checks that read a test database. Data-driven slots take their rows
 * from a _data twin through QFETCH, so one body covers many cases. Database slots first pass
 * REQUIRE_TEST_BACKEND, open a TestDatabase and point runtime().gConnection at it, because the
 * routines under test read that connection rather than taking one as an argument. The code checks
 * also compare, in order, the messages that UiScript reports as shown.
 */
#include <QTest>

#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "core/ValueConversion.h"
#include "core/mod_Global.h"
#include "platform/ui/Ui.h"

using namespace fa;
using fa::ui::UiScript;

class TestGlobals : public QObject {
    Q_OBJECT
private slots:
    // Resetting on both sides keeps values a test writes into runtime(), such as the server date
    // or a connection to a TestDatabase that dies with the test body, from reaching the next test.
    void init() { resetRuntime(); }
    void cleanup() { resetRuntime(); }

    // ---- Text routines --------------------------------------------------------

    void formatTransactionNumber_data() {
        // Traced with year 24: '123' gets the year and a serial padded to six digits, '245' starts
        // with 24 so it is read as the year alone with a zero serial, and '23 000005' does not
        // start with 24 so the whole text is kept behind the current year.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one digit") << "5" << "5 000000";
        QTest::newRow("bare serial") << "123" << "24 000123";
        QTest::newRow("this year and serial") << "24 5" << "24 000005";
        QTest::newRow("this year, no serial") << "245" << "24 000000";
        QTest::newRow("other year kept whole") << "23 000005" << "24 23 000005";
        QTest::newRow("long serial not cut") << "1234567" << "24 1234567";
        QTest::newRow("already formed") << "24 000123" << "24 000123";
    }
    void formatTransactionNumber() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // The year is taken from the server date, so the rows only hold while it is a 24 date.
        runtime().gServerDate = QStringLiteral("06/15/24");
        QCOMPARE(FormatTransactionNumber(typed), expected);
    }

    void isTransactionNumber_data() {
        // A match needs the year, one blank and a six-character serial after trimming; the serial
        // is judged by a numeric test, which is why '0001.5' passes and '00A123' does not.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("blanks around") << " 24 000123 " << true;
        QTest::newRow("dash") << "24-000123" << false;
        QTest::newRow("short serial") << "24 00012" << false;
        QTest::newRow("letters") << "24 00A123" << false;
        QTest::newRow("decimal point passes the numeric test") << "24 0001.5" << true;
    }
    void isTransactionNumber() {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(IsTransactionNumber(text), expected);
    }

    void trimTrailingNewlines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Only CR and LF at the end are removed, in any mix; blanks and inner breaks stay, and
        // text made only of breaks becomes empty.
        QTest::newRow("CR LF CR LF") << "abc\r\n\r\n" << "abc";
        QTest::newRow("only line breaks") << "\n\r\n" << "";
        QTest::newRow("trailing blank stays") << "abc " << "abc ";
        QTest::newRow("inner break stays") << "a\r\nb\n" << "a\r\nb";
    }
    void trimTrailingNewlines() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TrimTrailingNewlines(text), expected);
    }

    void properCase() {
        // Each word is capitalised and the rest lowered; the apostrophe in d'souza does not start
        // a new word, so the s stays lower case.
        QCOMPARE(ProperCase(QStringLiteral("DELA CRUZ, ANA mARIA")), QStringLiteral("Dela Cruz, Ana Maria"));
        QCOMPARE(ProperCase(QStringLiteral("d'souza")), QStringLiteral("D'souza"));
    }

    void conversions_data() {
        QTest::addColumn<QVariant>("value");
        // Each result column holds either the converted value or the ConversionError message
        // expected instead.
        QTest::addColumn<QString>("int16");   // the number, or the error
        QTest::addColumn<QString>("truth");
        QTest::newRow("null") << QVariant() << "0" << "false";
        QTest::newRow("number") << QVariant(2) << "2" << "true";
        QTest::newRow("numeric text") << QVariant(QStringLiteral(" 2.00 ")) << "2" << "true";
        // 2.5 rounds to the even 2, not up to 3.
        QTest::newRow("half to even") << QVariant(2.5) << "2" << "true";
        QTest::newRow("zero text") << QVariant(QStringLiteral("0")) << "0" << "false";
        // 'True' counts as a truth value but not as a number, while empty and blank text fail both
        // conversions.
        QTest::newRow("True text") << QVariant(QStringLiteral("True")) << "Type mismatch" << "true";
        QTest::newRow("word") << QVariant(QStringLiteral("two")) << "Type mismatch" << "Type mismatch";
        QTest::newRow("empty text") << QVariant(QString()) << "Type mismatch" << "Type mismatch";
        QTest::newRow("blank text") << QVariant(QStringLiteral(" ")) << "Type mismatch" << "Type mismatch";
        // 40000 is above the 16-bit limit of 32767, so only the number overflows; as a truth value
        // it is nonzero and so true.
        QTest::newRow("too big") << QVariant(40000) << "Overflow" << "true";
    }
    void conversions() {
        QFETCH(QVariant, value);
        QFETCH(QString, int16);
        QFETCH(QString, truth);
        // A thrown ConversionError is compared against the same column, so one row can expect a
        // value from one conversion and an error from the other.
        try {
            QCOMPARE(QString::number(convert::toInt16(value)), int16);
        } catch (const ConversionError& e) {
            QCOMPARE(e.message(), int16);
        }
        try {
            QCOMPARE(QString::fromLatin1(convert::toBool(value) ? "true" : "false"), truth);
        } catch (const ConversionError& e) {
            QCOMPARE(e.message(), truth);
        }
    }

    void centerFormTop_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("expected");
        // 15 twips a pixel: 9000 twips are 600 pixels, 1500 twips 100.
        QTest::newRow("800x600 counts as 12000 twips wide") << QSize(800, 600) << QSize(600, 400) << QPoint(100, 100);
        QTest::newRow("1280x700 is below 768 high") << QSize(1280, 700) << QSize(600, 400) << QPoint(100, 100);
        // Centred: (1280 - 600) / 2 gives 340 across, while the top stays at 100.
        QTest::newRow("1280x1024 centred") << QSize(1280, 1024) << QSize(600, 400) << QPoint(340, 100);
    }
    void centerFormTop() {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        QFETCH(QPoint, expected);
        // 15 is passed as the twips per pixel, matching the sizes in the rows.
        QCOMPARE(centerFormTopPosition(screen, window, 15.0), expected);
    }

    // ---- Database routines ------------------------------------------------------

    void searches_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstName");
        // A code is found alone, even where other codes contain it ('10').
        QTest::newRow("department by code") << "spFA_SearchDepartment" << "1" << 1 << "ADMINISTRATION";
        QTest::newRow("department by part of name") << "spFA_SearchDepartment" << "nursing" << 1 << "NURSING SERVICE";
        QTest::newRow("departments sharing a word") << "spFA_SearchDepartment" << "ING" << 2 << "ENGINEERING AND MAINTENANCE";
        QTest::newRow("no department") << "spFA_SearchDepartment" << "ZZZ" << 0 << "";
        QTest::newRow("employee by number") << "spFA_SearchEmployee" << "1001" << 1 << "Alvarez, Marissa Torres";
        QTest::newRow("employee with apostrophe") << "spFA_SearchEmployee" << "d'souza" << 1 << "D'Souza, Antonio Salonga";
        QTest::newRow("employees by part of number") << "spFA_SearchEmployee" << "100" << 9 << "";
        QTest::newRow("no employee") << "spFA_SearchEmployee" << "nobody" << 0 << "";
    }
    void searches() {
        REQUIRE_TEST_BACKEND();
        QFETCH(QString, procedure);
        QFETCH(QString, text);
        QFETCH(int, rows);
        QFETCH(QString, firstName);
        TestDatabase t;
        // Each procedure takes the typed text as its only argument.
        const RowSet found = t->call(procedure, {text});
        QCOMPARE(found.size(), rows);
        // Departments answer with Description and Code columns, employees with Employee Name and
        // Employee ID.
        const QString nameColumn =
            procedure == QLatin1String("spFA_SearchDepartment") ? QStringLiteral("Description") : QStringLiteral("Employee Name");
        QVERIFY(found.hasColumn(nameColumn));
        QVERIFY(found.hasColumn(procedure == QLatin1String("spFA_SearchDepartment") ? QStringLiteral("Code")
                                                                                    : QStringLiteral("Employee ID")));
        // An empty expected name skips the first-row check, used where no row comes back or where
        // several match in no fixed order.
        if (!firstName.isEmpty()) QCOMPARE(found.text(0, nameColumn), firstName);
    }

    void nameLookUps() {
        REQUIRE_TEST_BACKEND();
        TestDatabase t;
        // The name lookups read runtime().gConnection, so it must point at the test database
        // first.
        runtime().gConnection = &t.db();
        QCOMPARE(GetDepartmentName(QStringLiteral("3")), QStringLiteral("NURSING SERVICE"));
        QCOMPARE(GetDepartmentName(QStringLiteral("99")), QString());
        QCOMPARE(GetEmployeeName(QStringLiteral("1034")), QStringLiteral("D'Souza, Antonio Salonga"));
        QCOMPARE(GetEmployeeName(QStringLiteral("9999")), QString());
        // A part of a code names nobody, though the search lists records containing it.
        QCOMPARE(GetEmployeeName(QStringLiteral("103")), QString());
        // Code 0 and an empty code both give an empty name, as an unknown code does.
        QCOMPARE(GetDepartmentName(QStringLiteral("0")), QString());
        QCOMPARE(GetDepartmentName(QString()), QString());
        // A blank number asks nothing of the database.
        runtime().gConnection = nullptr;
        QCOMPARE(GetEmployeeName(QStringLiteral("   ")), QString());
    }

    void codeChecks() {
        REQUIRE_TEST_BACKEND();
        TestDatabase t;
        runtime().gConnection = &t.db();
        UiScript ui;
        // Only the failing outcome of each check shows a message, so the checks that pass add
        // nothing to the list compared below.
        QVERIFY(AccountCodeExists(QStringLiteral("03")));
        QVERIFY(!AccountCodeIsNew(QStringLiteral("03")));
        QVERIFY(AccountCodeIsNew(QStringLiteral("99")));
        QVERIFY(!AccountCodeExists(QStringLiteral("99")));
        QVERIFY(UnitOfMeasureExists(QStringLiteral("2")));
        QVERIFY(!UnitOfMeasureExists(QStringLiteral("XX")));
        QVERIFY(MajorCodeExists(QStringLiteral("007")));   // stored as '00007'
        // '007' and '7' both find '00007', so the code is compared as a number; 'A7' cannot be one
        // and throws instead of showing a message.
        QVERIFY(MajorCodeExists(QStringLiteral("7")));
        QVERIFY(!MajorCodeExists(QStringLiteral("300")));
        QVERIFY_THROWS_EXCEPTION(ConversionError, MajorCodeExists(QStringLiteral("A7")));

        const QVector<ui::Message>& shown = ui.messages();
        // Four messages: from AccountCodeIsNew('03'), AccountCodeExists('99'),
        // UnitOfMeasureExists('XX') and MajorCodeExists('300'), in call order; each routine uses
        // its own title and icon.
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown[0].text, QStringLiteral("Account code 03 already exist."));
        QCOMPARE(shown[0].title, QStringLiteral("Message"));
        QCOMPARE(shown[0].icon, ui::Icon::Warning);
        QCOMPARE(shown[1].text, QStringLiteral("Account code 99 does not exist."));
        QCOMPARE(shown[1].title, QStringLiteral("FixedAsset"));
        QCOMPARE(shown[1].icon, ui::Icon::Critical);
        QCOMPARE(shown[2].text, QStringLiteral("Unit of Measure ID XX does not exist."));
        QCOMPARE(shown[2].title, QStringLiteral("Message"));
        QCOMPARE(shown[3].text, QStringLiteral("Major code 300 does not exist."));
        QCOMPARE(shown[3].icon, ui::Icon::Warning);
    }

    void categoryLife() {
        REQUIRE_TEST_BACKEND();
        TestDatabase t;
        runtime().gConnection = &t.db();
        // Category 04 gets a fractional life and 05 none, to test both beside the seeded whole
        // life of 03.
        t->exec(QStringLiteral("UPDATE tbFACategory SET Life = 2.5 WHERE CategoryID = '04'"));
        t->exec(QStringLiteral("UPDATE tbFACategory SET Life = NULL WHERE CategoryID = '05'"));
        // A whole life comes back without decimals, a fraction as written, and a NULL life or
        // unknown category as empty text.
        QCOMPARE(GetCategoryLife(QStringLiteral("03")), QStringLiteral("5"));
        QCOMPARE(GetCategoryLife(QStringLiteral("04")), QStringLiteral("2.5"));
        QCOMPARE(GetCategoryLife(QStringLiteral("05")), QString());
        QCOMPARE(GetCategoryLife(QStringLiteral("99")), QString());
    }

    void stockCardNumbers() {
        REQUIRE_TEST_BACKEND();
        TestDatabase t;
        runtime().gConnection = &t.db();
        // Emptying the table fixes the starting point: with no cards the next number is 1.
        t->exec(QStringLiteral("DELETE FROM tbFAStockCard"));
        Transaction save(t.db());  // drawn only inside the stock card's save
        QCOMPARE(GetLastStockCardNumber(), QStringLiteral("1"));
        // The gap at 8 is not reused; the result is one past the largest record number.
        for (int n : {7, 9, 10})
            t->exec(QStringLiteral("INSERT INTO tbFAStockCard (RecordNumber, TransClass) VALUES (:n, 'ADJ')"),
                    {{QStringLiteral(":n"), n}});
        QCOMPARE(GetLastStockCardNumber(), QStringLiteral("11"));   // 10 is above 9
    }

    void lastSequenceKey() {
        REQUIRE_TEST_BACKEND();
        TestDatabase t;
        runtime().gConnection = &t.db();
        runtime().gServerDate = QStringLiteral("06/15/24");
        t->exec(QStringLiteral("UPDATE tbFALastSequence SET KeyNum = 41"));
        // The four-digit year from the server date is joined to KeyNum.
        QCOMPARE(GetLastSequenceKey(), QStringLiteral("202441"));
        QCOMPARE(GetLastSequenceKey(), QStringLiteral("202441"));   // read, not advanced
        t->exec(QStringLiteral("DELETE FROM tbFALastSequence"));
        // With no sequence row the key is empty.
        QCOMPARE(GetLastSequenceKey(), QString());
    }

    void auditLineKeepsTheRemarkAsWritten() {
        REQUIRE_TEST_BACKEND();
        TestDatabase t;
        runtime().gConnection = &t.db();
        runtime().gEmployeeCode = QStringLiteral("ADM1");
        // The remark holds apostrophes, a colon and parentheses, so an exact read-back shows the
        // text is stored unaltered.
        const QString remark = QStringLiteral("Saved/Edited Build Department : children's ward ('B')");
        SaveUserLog(remark);
        const RowSet rows = t->query(QStringLiteral("SELECT userid, Module, Remarks, Transdate FROM tbFaUserLogs"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.text(0, "Remarks"), remark);
        QCOMPARE(rows.text(0, "userid"), QStringLiteral("ADM1"));
        // The module name is fixed and the user is taken from runtime().gEmployeeCode; only the
        // presence of the date is checked, since its value varies.
        QCOMPARE(rows.text(0, "Module"), QStringLiteral("Fixed Asset"));
        QVERIFY(!rows.text(0, "Transdate").isEmpty());
    }
};

// QTEST_MAIN creates the application and runs every private slot, with init and cleanup around
// each one.
QTEST_MAIN(TestGlobals)
#include "tst_globals.moc"
