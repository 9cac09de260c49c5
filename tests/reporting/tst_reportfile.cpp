/*
 * Tests that report files are read strictly and that report values print exactly. Malformed texts
 * go through parseReport, and each must throw a ReportError whose message names the file and the
 * line at fault. A well-formed file is then checked field by field, and a missing file must be
 * refused. ExactAmount is checked for rounding, grouping and exact sums, and fa::pdfFileName for
 * keeping names inside the PDF folder. Each _data slot feeds rows, by column name through QFETCH,
 * to the slot of the same name.
 */
#include <QTest>

#include "core/PdfPrinting.h"
#include "platform/reporting/ReportDefinition.h"
#include "platform/reporting/ReportValues.h"

using namespace fa::reporting;

namespace {
// A minimal valid report: the text parameter NAME is used as :NAME in a one-statement SELECT, and
// there is one column. wellFormedFileIsRead appends further sections to it.
const QString kGood = QStringLiteral(
    "[report]\n"
    "title: Items\n"
    "[parameters]\n"
    "NAME: text\n"
    "[query]\n"
    "SELECT ItemCode FROM tbFAMaster WHERE Item = :NAME\n"
    "[columns]\n"
    "column: ItemCode | Code | 20\n");
}

class TestReportFile : public QObject {
    Q_OBJECT
private slots:
    // A malformed file is refused with its name and the line at fault.
    void malformedFileNamesFileAndLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown section") << "[report]\ntitle: x\n[colums]\n" << "Bad.rpt, line 3: unknown section [colums]";
        QTest::newRow("key before a section") << "title: x\n" << "Bad.rpt, line 1: \"title\" stands before any section";
        QTest::newRow("no colon") << "[report]\ntitle x\n" << "Bad.rpt, line 2: expected \"key: value\"";
        QTest::newRow("parameter type")
            << "[parameters]\nA: text\nB: money\n" << "Bad.rpt, line 3: parameter type \"money\"";
        // "A" and "a" clash, so parameter names within one section are compared regardless of
        // case.
        QTest::newRow("parameter twice") << "[parameters]\nA: text\na: text\n" << "Bad.rpt, line 3: parameter a declared twice";
        QTest::newRow("undeclared placeholder")
            << "[parameters]\nA: text\n[query]\nSELECT 1 AS x\nFROM tbFAMaster\nWHERE Item = :B\n[columns]\ncolumn: x\n"
            << "Bad.rpt, line 6: the query uses :B";
        QTest::newRow("two statements")
            << "[query]\nSELECT 1 AS x; DELETE FROM tbFAMaster\n[columns]\ncolumn: x\n" << "Bad.rpt, line 2: the query must be one statement";
        QTest::newRow("not a select")
            << "[query]\n\nDELETE FROM tbFAMaster\n[columns]\ncolumn: x\n" << "Bad.rpt, line 3: the query must be one SELECT";
        // This message carries no file name or line prefix in the expected text; the test only
        // needs the message to contain it.
        QTest::newRow("no query") << "[columns]\ncolumn: x\n" << "the file has no [query]";
        QTest::newRow("column width") << "[query]\nSELECT 1 AS x\n[columns]\ncolumn: x | X | wide\n"
                                      << "Bad.rpt, line 4: width \"wide\" is not a number from 1 to 400";
        // Layout numbers must be finite and within what a page can use.
        QTest::newRow("width nan") << "[query]\nSELECT 1 AS x\n[columns]\ncolumn: x | X | nan\n"
                                   << "Bad.rpt, line 4: width \"nan\" is not a number from 1 to 400";
        // 1e308 parses as a finite double yet is still refused; only the start of the message is
        // checked.
        QTest::newRow("width 1e308") << "[query]\nSELECT 1 AS x\n[columns]\ncolumn: x | X | 1e308\n"
                                     << "Bad.rpt, line 4: width \"1e308\" is not a number";
        QTest::newRow("font size inf") << "[report]\nfont: DejaVu Sans | inf\n"
                                       << "Bad.rpt, line 2: font size \"inf\" is not a number from 4 to 72";
        QTest::newRow("font size 0.01") << "[report]\nfont: DejaVu Sans | 0.01\n" << "Bad.rpt, line 2: font size";
        QTest::newRow("text size -inf") << "[report header]\nline: x | size=-inf\n" << "Bad.rpt, line 2: size \"-inf\"";
        QTest::newRow("margin 1e308") << "[report]\nmargin: 1e308\n" << "Bad.rpt, line 2: margin \"1e308\" is not a number from 1 to 50";
        QTest::newRow("barcode height nan") << "[report header]\nbarcode: {x} | height=NaN\n"
                                            << "Bad.rpt, line 2: height \"NaN\" is not a number from 2 to 100";
        // A report takes its rows from a procedure that only reads.
        QTest::newRow("writing procedure") << "[query]\nCALL spFA_SaveCAHeader()\n[columns]\ncolumn: x\n"
                                           << "Bad.rpt, line 2: spFA_SaveCAHeader is not a procedure a report may call";
        QTest::newRow("column format") << "[query]\nSELECT 1 AS x\n[columns]\ncolumn: x | X | 10 | left | money\n"
                                       << "Bad.rpt, line 4: column format \"money\"";
        QTest::newRow("group without by") << "[query]\nSELECT 1 AS x\n[columns]\ncolumn: x\n[group]\nheader: {x}\n"
                                          << "Bad.rpt, line 5: a [group] without \"by\"";
        QTest::newRow("sum of no column") << "[query]\nSELECT 1 AS x\n[columns]\ncolumn: x\n[totals]\nsum: y\n"
                                          << "Bad.rpt, line 6: y is counted or summed but is no column";
        QTest::newRow("text option") << "[report header]\nline: x | blue\n" << "Bad.rpt, line 2: unknown text option \"blue\"";
    }
    // contains() is used, so a row may give just the leading part of the message, as the "font
    // size 0.01" row does.
    void malformedFileNamesFileAndLine() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        try {
            parseReport(text, QStringLiteral("Bad.rpt"));
            QFAIL("the file was accepted");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        }
    }

    void missingFileIsAnError() {
        try {
            readReportFile(QStringLiteral("/nonexistent/Nothing.rpt"));
            QFAIL("opened");
        } catch (const ReportError& e) {
            QVERIFY(e.message().startsWith(QStringLiteral("Nothing.rpt: the file cannot be read")));
        }
    }

    void wellFormedFileIsRead() {
        // A second [parameters] section gives a second list. NAME is declared in both, yet
        // allParameters still reports two, so a name repeated across sections counts once. The
        // default ''1'' is kept exactly as written, quotes included.
        const ReportDefinition d = parseReport(kGood + QStringLiteral("[parameters]\nNAME: text\nCODES: codes | default=''1''\n"
                                                                      "[group]\nby: ItemCode\nfooter: n\ncount: ItemCode\n"),
                                               QStringLiteral("Good.rpt"));
        QCOMPARE(d.parameterLists.size(), 2);
        QCOMPARE(d.allParameters().size(), 2);
        QCOMPARE(d.allParameters()[1].defaultValue, QStringLiteral("''1''"));
        QCOMPARE(d.query, QStringLiteral("SELECT ItemCode FROM tbFAMaster WHERE Item = :NAME"));
        QCOMPARE(d.groups.size(), 1);
        QCOMPARE(d.groups[0].footer.counts, QStringList{QStringLiteral("ItemCode")});
        // No font line is given, so DejaVu Sans comes from the parser's default.
        QCOMPARE(d.fontFamily, QStringLiteral("DejaVu Sans"));
    }

    // Amounts are rounded from their exact value, half away from zero, and
    // grouped; a REAL from SQLite first goes back to the digits typed.
    void amountsRoundExactly_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("numeric text") << QVariant(QStringLiteral("185000.0000")) << 2 << "185,000.00";
        QTest::newRow("half up in text") << QVariant(QStringLiteral("1234567.125")) << 2 << "1,234,567.13";
        // As a double, 2.675 lies just below 2.675. Expecting 2.68 shows the REAL is first turned
        // back to its typed digits and only then rounded half away from zero.
        QTest::newRow("REAL 2.675") << QVariant(2.675) << 2 << "2.68";
        QTest::newRow("REAL 0.1 + 0.2") << QVariant(0.1 + 0.2) << 2 << "0.30";
        QTest::newRow("negative half") << QVariant(QStringLiteral("-0.005")) << 2 << "-0.01";
        // -0.001 rounds to zero and is printed without a minus sign.
        QTest::newRow("tiny negative to zero") << QVariant(QStringLiteral("-0.001")) << 2 << "0.00";
        QTest::newRow("whole") << QVariant(qlonglong(1234567)) << 0 << "1,234,567";
        // A null value prints as zero at the requested scale.
        QTest::newRow("null") << QVariant() << 2 << "0.00";
        QTest::newRow("four places") << QVariant(QStringLiteral("12.34565")) << 4 << "12.3457";
    }
    void amountsRoundExactly() {
        QFETCH(QVariant, value);
        QFETCH(int, scale);
        QFETCH(QString, expected);
        // reportLocale supplies the thousands grouping seen in the expected texts.
        QCOMPARE(ExactAmount::fromValue(value).toText(scale, &reportLocale()), expected);
    }

    void sumsStayExact() {
        ExactAmount total;
        // In doubles, adding 0.1 a thousand times drifts away from 100. The exact sum must print
        // 100.00 to the cent.
        for (int i = 0; i < 1000; ++i) total += ExactAmount::fromValue(0.1);
        QCOMPARE(total.toText(2), QStringLiteral("100.00"));
        bool ok = true;
        // A trailing non-digit makes the whole text invalid and clears ok, rather than parsing the
        // leading 12.
        ExactAmount::fromText(QStringLiteral("12a"), &ok);
        QVERIFY(!ok);
    }

    // A PDF name never leaves the PDF folder.
    void pdfNamesStayInTheFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "PO_24-000123" << "PO_24-000123";
        QTest::newRow("slash") << "PO_24/000123" << "PO_24_000123";
        // Separators become underscores, giving ".._.._etc_x", and the leading dot also becomes an
        // underscore, giving "_._.._etc_x".
        QTest::newRow("parent folder") << "../../etc/x" << "_._.._etc_x";
        QTest::newRow("backslash and colon") << "PO_A\\B:C" << "PO_A_B_C";
        // An empty name yields "_", so the file name is never empty.
        QTest::newRow("empty") << "" << "_";
    }
    void pdfNamesStayInTheFolder() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(fa::pdfFileName(name), expected);
    }
};

QTEST_MAIN(TestReportFile)
#include "tst_reportfile.moc"
