/*
 * Runs report files against a test database, writes each to PDF (and once to a spreadsheet) and
 * reads the output back through the reporttest helpers to check text, order, wrapping, overlap,
 * font embedding and glyph sizes. initTestCase must run first: it sets a temporary home, opens the
 * database, points the runtime at it, builds the reports folder and inserts the log and CA rows
 * the tests look for. render goes the launcher's way (OpenMainReport, then runtime().gReport),
 * while openReport and openWritten call Report::open directly and turn a ReportError into a null
 * pointer plus its message. Several tests take a shipped file and swap its query with withQuery so
 * that one or two crafted rows drive the layout.
 */
#include <QDir>
#include <QRegularExpression>

#include "ReportTestKit.h"
#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "core/mod_Report.h"
#include "platform/reporting/Report.h"
#include "platform/ui/Ui.h"

using namespace fa;
using fa::ui::UiScript;

namespace {

// A report file with its query replaced by `select`.
QString withQuery(const QString& source, const QString& select) {
    // Matches from a line that starts with [query] up to, not including, the next line that starts
    // with '['; the lazy .*? with DotMatchesEverything spans the query's lines, and the lookahead
    // keeps the next section header. If nothing starting with '[' follows the query, there is no
    // match and the text comes back unchanged.
    static const QRegularExpression query(QStringLiteral("^\\[query\\]\\s*\\n.*?(?=^\\[)"),
                                          QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    // replace() changes the string in place, so the const source is copied first.
    QString text = source;
    // For example "[query]\nSELECT a FROM t\n[columns]..." becomes "[query]\nSELECT 'x' AS
    // F\n[columns]..." when select is "SELECT 'x' AS F".
    return text.replace(query, QStringLiteral("[query]\n") + select + u'\n');
}

// {NAME} or {NAME else OTHER}.
const QRegularExpression& fieldNames() {
    // Capture 1 is the name and capture 2 the name after "else", empty when there is none:
    // "{ADDRESS else CITY}" gives ADDRESS and CITY, while "{PAGE}" gives PAGE and an empty second
    // capture.
    static const QRegularExpression named(
        QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)(?:\\s+else\\s+([A-Za-z_][A-Za-z0-9_]*))?\\}"));
    return named;
}

// Only Amount and Whole count as numbers; Date and Text columns do not.
bool isNumber(const reporting::Column& c) {
    return c.format == reporting::ColumnFormat::Amount || c.format == reporting::ColumnFormat::Whole;
}

}  // namespace

// The shipped reports drawn from the demo data to PDF and read back.
class TestReportOutput : public QObject {
    Q_OBJECT
private:
    // Handed to reporttest::useTemporaryHome so the run keeps its settings out of the real home
    // folder.
    QTemporaryDir m_home;
    // Holds the reports folder copy, the rewritten report files and every PDF and spreadsheet the
    // tests write.
    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;
    // Path of the folder made by makeReportsFolder; render and noNameIsBothParameterAndColumn open
    // files from here.
    QString m_reports;

    // The user, remark and time are bound as query values, so a user ID with an apostrophe needs
    // no quoting; Module is always 'FA'.
    void addLog(const QString& user, const QString& remark, const QString& when) {
        m_db->db().exec(QStringLiteral("INSERT INTO tbFaUserLogs (userid, Module, Remarks, Transdate) VALUES (:u, 'FA', :r, :t)"),
                        {{QStringLiteral(":u"), user}, {QStringLiteral(":r"), remark}, {QStringLiteral(":t"), when}});
    }

    // Opens a report through the launcher and writes it as a PDF; answers its text.
    QString render(const QString& file, const QVariantList& values, const QString& title, QString* fonts = nullptr) {
        // Its texts() are what the answer shows when the launcher does not open the report.
        UiScript ui;
        // The title reaches the launcher through runtime state rather than as an argument, so it
        // is set before OpenMainReport.
        runtime().gReportTitle = title;
        OpenMainReport(m_reports + u'/' + file, values);
        // Gives back a marker string instead of failing here, so the caller's contains() checks
        // fail and print it.
        if (!runtime().gReportOpened) return QStringLiteral("<not opened: %1>").arg(ui.texts().join(u'\n'));
        // Named after the report file, so rendering the same file again overwrites the earlier
        // PDF.
        const QString pdf = m_dir.filePath(file + QStringLiteral(".pdf"));
        runtime().gReport->writePdf(pdf);
        // The font list is read only when the caller asks for it.
        if (fonts) *fonts = reporttest::pdfFonts(pdf);
        return reporttest::pdfText(pdf);
    }

    // The report file `text` written as `name` in the test's folder and
    // opened with `values`; null, with why in `why`, when it does not open.
    std::shared_ptr<reporting::Report> openWritten(const QString& name, const QString& text, const QVariantList& values,
                                                   QString& why) {
        // The file is written under m_dir, then opened from the same path.
        reporttest::writeFile(m_dir.filePath(name), text);
        return openReport(m_dir.filePath(name), values, why);
    }
    // The report at `path` opened with `values`; null, with why in `why`,
    // when it does not open.
    std::shared_ptr<reporting::Report> openReport(const QString& path, const QVariantList& values, QString& why,
                                                  const QString& title = {}) {
        // Only ReportError is turned into a null pointer; any other exception passes on to the
        // caller.
        try {
            return reporting::Report::open(m_db->db(), path, values, title);
        } catch (const reporting::ReportError& e) {
            why = e.message();
            return {};
        }
    }

private slots:
    void initTestCase() {
        // Comes before any setup, so nothing is created when the backend is not there.
        REQUIRE_TEST_BACKEND();
        // The temporary home is set before the database is created.
        reporttest::useTemporaryHome(m_home);
        m_db = std::make_unique<TestDatabase>();
        // The runtime is reset first, then given the test database that reports opened through the
        // launcher use.
        resetRuntime();
        runtime().gConnection = &m_db->db();
        // Fills m_dir with the reports folder; its path is kept for render and the tests that
        // write next to the shipped files.
        m_reports = reporttest::makeReportsFolder(m_dir);
        // Two lines for O'Brien, a day apart, so auditTrailOfOneUser can check they print newest
        // first.
        addLog(QStringLiteral("O'Brien"), QStringLiteral("Printed Report : Audit Trail Logs"), QStringLiteral("2024-03-01 08:15:00"));
        addLog(QStringLiteral("O'Brien"), QStringLiteral("Deleted Build Assets : 7-STRETCHER"), QStringLiteral("2024-03-02 16:40:00"));
        // A line of another user, which the one-user report must leave out.
        addLog(QStringLiteral("1003"), QStringLiteral("Someone else's line"), QStringLiteral("2024-03-03 09:00:00"));
        // Header and one detail line of RR-1, the number noNameIsBothParameterAndColumn_data gives
        // CA.rpt so its query has a row.
        m_db->db().exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, CADate) VALUES ('RR-1', '2024-03-04 00:00:00')"));
        m_db->db().exec(QStringLiteral("INSERT INTO tbFACADetail (CANum, CASequence, ItemID, Quantity, UnitCost) "
                                       "VALUES ('RR-1', '1', '1', 1, 100)"));
    }
    // The runtime is reset before the database goes, because gConnection points into m_db.
    void cleanupTestCase() {
        resetRuntime();
        m_db.reset();
    }

    // Values go in as the name and address lines; "Page 1 of " is checked without its count, and
    // the 60 items are the demo data's.
    void masterFileReport() {
        QString fonts;
        const QString text = render(QStringLiteral("ReportMasterFile.rpt"),
                                    {QStringLiteral("LAKEVIEW MEDICAL CENTER"), QStringLiteral("12 Main Street")},
                                    QStringLiteral("Built Asset Report"), &fonts);
        for (const QString& expected : {QStringLiteral("LAKEVIEW MEDICAL CENTER"), QStringLiteral("12 Main Street"),
                                        QStringLiteral("Built Asset Report"), QStringLiteral("Page 1 of "),
                                        QStringLiteral("01 - MEDICAL EQUIPMENT"), QStringLiteral("PATIENT MONITOR"),
                                        QStringLiteral("185,000.00")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from:\n") + text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Items under MEDICAL EQUIPMENT:\\s+\\d+"))), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Total number of items:\\s+60"))), qPrintable(text));
        // The regex wants a DejaVuSans line whose fourth field, after a one- or two-word type and
        // an encoding, reads yes.
        QVERIFY2(fonts.contains(QStringLiteral("DejaVuSans")) &&
                     fonts.contains(QRegularExpression(QStringLiteral("DejaVuSans\\S*\\s+\\S+( \\S+)?\\s+\\S+\\s+yes"))),
                 qPrintable(fonts));
    }

    // The user ID goes to the query as a value, apostrophe and all.
    void auditTrailOfOneUser() {
        // The third value is the user ID the report is limited to.
        const QString text = render(QStringLiteral("AuditTrailLogs.rpt"),
                                    {QStringLiteral("LAKEVIEW"), QStringLiteral("12 Main Street"), QStringLiteral("O'Brien")},
                                    QStringLiteral("Audit Trail Logs Report"));
        QVERIFY2(text.contains(QStringLiteral("Audit Trail Logs Report")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("User ID: O'Brien")));
        // The 2 March line must come before the 1 March line, so the log prints newest first.
        const int newer = int(text.indexOf(QStringLiteral("Deleted Build Assets : 7-STRETCHER")));
        const int older = int(text.indexOf(QStringLiteral("Printed Report : Audit Trail Logs")));
        QVERIFY2(newer >= 0 && older > newer, qPrintable(text));
        // The stored 16:40 prints as month/day/year with a 12-hour clock.
        QVERIFY(text.contains(QStringLiteral("03/02/2024 04:40:00 PM")));
        QVERIFY(!text.contains(QStringLiteral("Someone else")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Number of lines:\\s+2"))));
    }

    // A font that is not installed gives way to the default: the report
    // still reads as text.
    void missingFontFallsBack() {
        // The shipped Audit Trail file is copied with its report font and the address line's font
        // swapped for names that are not installed.
        QFile shipped(m_reports + QStringLiteral("/AuditTrailLogs.rpt"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(shipped.readAll());
        // If the shipped text ever differs from these strings, replace() does nothing and the
        // warning count below no longer matches.
        text.replace(QStringLiteral("font: DejaVu Sans | 9"), QStringLiteral("font: Nonexistent Typeface | 9"));
        text.replace(QStringLiteral("line: {ADDRESS} | center"), QStringLiteral("line: {ADDRESS} | center | font=Another Missing"));
        // Written into the reports folder so render can open it by name.
        reporttest::writeFile(m_reports + QStringLiteral("/NoFont.rpt"), text);
        QString fonts;
        const QString out = render(QStringLiteral("NoFont.rpt"),
                                   {QStringLiteral("LAKEVIEW"), QStringLiteral("12 Main Street"), QStringLiteral("O'Brien")},
                                   QStringLiteral("Audit Trail Logs Report"), &fonts);
        QVERIFY2(out.contains(QStringLiteral("12 Main Street")) && out.contains(QStringLiteral("7-STRETCHER")), qPrintable(out));
        // The default face that stands in for both missing names.
        QVERIFY2(fonts.contains(QStringLiteral("DejaVuSans")), qPrintable(fonts));
        // Drops the report the launcher holds before the file is opened again directly.
        runtime().gReport.reset();
        auto report = reporting::Report::open(m_db->db(), m_reports + QStringLiteral("/NoFont.rpt"), {}, {});
        // One warning for each name that was swapped in, the report font's first.
        QCOMPARE(report->fontWarnings().size(), 2);
        QVERIFY(report->fontWarnings()[0].contains(QStringLiteral("\"Nonexistent Typeface\" is not installed")));
    }

    // Every shipped file with the longest values a field may hold: each
    // field's text prints whole (wrapped, never cut), and no two words are
    // drawn over each other (a total's label and its figure included).
    void longValuesPrintWhole_data() {
        // One data row for each .rpt in the source reports folder.
        QTest::addColumn<QString>("file");
        for (const QString& name : QDir(QStringLiteral(FA_REPORTS_DIR)).entryList({QStringLiteral("*.rpt")}))
            QTest::newRow(qPrintable(name)) << name;
    }
    // Builds one row of longest values for every field the file shows, writes the file with a
    // query giving that row, prints it and reads the PDF back three ways: squeezed text, word
    // boxes and whole words.
    void longValuesPrintWhole() {
        QFETCH(QString, file);
        using namespace reporting;
        QFile shipped(QStringLiteral(FA_REPORTS_DIR "/") + file);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QString source = QString::fromUtf8(shipped.readAll());
        // Parses the file's sections without running its query.
        const ReportDefinition def = parseReport(source, file);

        // The fields the file shows, each with a value as long as it may get.
        QStringList fields;
        // Column formats keyed by the upper-cased field, so a lookup ignores case.
        QHash<QString, ColumnFormat> formats;
        const auto addField = [&](const QString& f) {
            // Fields are compared without case; the first spelling seen is the one kept.
            if (!fields.contains(f, Qt::CaseInsensitive)) fields << f;
        };
        for (const Column& c : def.columns) {
            addField(c.field);
            formats.insert(c.field.toUpper(), c.format);
        }
        QStringList parameterNames;
        // Upper-cased, so a placeholder naming a parameter is not taken for a query column.
        for (const ParameterDecl& p : def.allParameters()) parameterNames << p.name.toUpper();
        const QRegularExpression& named = fieldNames();
        QStringList namingTexts;   // the texts that may name fields of a row
        for (const GroupDecl& g : def.groups) {
            addField(g.field);
            // def.document is added once for each group, so a file without groups never scans it;
            // repeats do no harm because addField skips names it has.
            namingTexts << g.header.text << g.treeText << g.footer.label << def.document;
        }
        for (const auto* lines : {&def.reportHeader, &def.signatories})
            for (const TextLine& l : *lines) namingTexts << l.text;
        for (const QString& text : std::as_const(namingTexts))
            for (auto it = named.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                // Both the name and its else-name may be query columns; the else-name is empty
                // when absent and skipped by isEmpty.
                for (const QString& field : {m.captured(1), m.captured(2)}) {
                    const QString name = field.toUpper();
                    // Names the report fills by itself, never columns of the query.
                    static const QStringList builtIn{QStringLiteral("TITLE"), QStringLiteral("RUNDATE"),
                                                     QStringLiteral("PAGE"), QStringLiteral("PAGES")};
                    if (!name.isEmpty() && !parameterNames.contains(name) && !builtIn.contains(name)) addField(field);
                }
            }
        // The text holds the field's name, a 36-character run with no space, and a mark from n:
        // the field at index 3 ends "end mark 3Z".
        const auto longText = [](const QString& what, int n) {
            return QStringLiteral("The longest %1 a user may type for this entry, with its unbroken code "
                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 and end mark %2Z")
                .arg(what)
                .arg(n);
        };
        QStringList selected;
        for (int i = 0; i < fields.size(); ++i) {
            // A name that is not a column, such as one only a group text uses, is treated as Text.
            const ColumnFormat format = formats.value(fields[i].toUpper(), ColumnFormat::Text);
            // Amount gets 16 integer digits and two decimals, Whole 16 digits, Date a fixed day,
            // and anything else the long text.
            const QString value = format == ColumnFormat::Amount  ? QStringLiteral("9999999999999999.99")
                                  : format == ColumnFormat::Whole ? QStringLiteral("9999999999999999")
                                  : format == ColumnFormat::Date  ? QStringLiteral("2024-12-31 00:00:00")
                                                                  : longText(fields[i], i);
            // Every value goes in as a quoted literal aliased to the field, for example
            // "'9999999999999999' AS Qty".
            selected << QStringLiteral("'%1' AS %2").arg(value, fields[i]);
        }
        // A SELECT needs at least one column, so a file that names no fields still gets one.
        if (selected.isEmpty()) selected << QStringLiteral("'' AS Blank");
        // The file with its query giving one such row.
        const QString path = m_dir.filePath(QStringLiteral("long_") + file);
        reporttest::writeFile(path, withQuery(source, QStringLiteral("SELECT ") + selected.join(QStringLiteral(", "))));

        // A barcode carries a code the symbol can hold (60 characters at most).
        QStringList coded;
        for (const auto* lines : {&def.reportHeader, &def.pageHeader, &def.signatories})
            for (const TextLine& l : *lines)
                if (l.barcode)
                    for (const QString& text : {l.text, l.fallback})
                        for (auto it = named.globalMatch(text); it.hasNext();) coded << it.next().captured(1).toUpper();
        QVariantList values;
        // Values are positional, so the longest parameter list is filled; on equal sizes the first
        // list is kept.
        const QVector<ParameterDecl>* longest = nullptr;
        for (const auto& list : def.parameterLists)
            if (!longest || list.size() > longest->size()) longest = &list;
        for (int i = 0; longest && i < longest->size(); ++i) {
            switch ((*longest)[i].type) {
                case ParamType::Text:
                    // A barcode value is the name, a dash and 36 characters, so a name of up to 23
                    // characters keeps it within 60.
                    values << (coded.contains((*longest)[i].name.toUpper())
                                   ? (*longest)[i].name + QStringLiteral("-ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")
                                   : longText(QStringLiteral("value of ") + (*longest)[i].name, 100 + i));
                    break;
                case ParamType::Date: values << QStringLiteral("12/31/2024"); break;
                case ParamType::Year: values << QStringLiteral("2024"); break;
                case ParamType::Number: values << QStringLiteral("1"); break;
                case ParamType::Codes: values << QStringLiteral("''1''"); break;
            }
        }
        // Set only when openReport fails.
        QString why;
        const std::shared_ptr<Report> report = openReport(
            path, values, why, QStringLiteral("A report title as long as a user may type it into the title box before printing"));
        QVERIFY2(report, qPrintable(why));
        // The crafted query gives exactly one row, so row 0 below is that row.
        QCOMPARE(report->rows().size(), 1);
        const QString pdf = m_dir.filePath(QStringLiteral("long_") + file + QStringLiteral(".pdf"));
        report->writePdf(pdf);

        // Every text whole, in the order drawn, spaces aside.
        const auto squeeze = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s+"))); };
        // Read with -raw, so text comes in the order it was drawn rather than by page position.
        const QString printed = squeeze(reporttest::run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}));
        QStringList expected;
        for (int c = 0; c < def.columns.size(); ++c) expected << def.columns[c].caption << report->cellText(0, c);
        for (const auto* lines : {&def.reportHeader, &def.signatories})
            for (const TextLine& l : *lines)
                if (!l.barcode && !l.text.contains(QLatin1String("{PAGE"), Qt::CaseInsensitive))
                    expected << report->expandHeader(l.text);
        for (const TextLine& l : def.pageHeader)
            if (!l.barcode && !l.text.contains(QLatin1String("{PAGE"), Qt::CaseInsensitive)) expected << report->expand(l.text);
        // Group texts are expanded for row 0, the only row.
        for (const GroupDecl& g : def.groups) expected << report->expand(g.header.text, 0) << report->expand(g.footer.label, 0);
        expected << report->expand(def.totals.label);
        for (const QString& e : std::as_const(expected))
            QVERIFY2(printed.contains(squeeze(e)), qPrintable(e + QStringLiteral(" is not printed whole")));

        // No two words overlap on a page.
        const QVector<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
        // Each pair is tested once; both boxes shrink by half a point per side, so words that only
        // touch do not count as overlapping.
        for (int i = 0; i < words.size(); ++i)
            for (int j = 0; j < i; ++j)
                QVERIFY2(words[i].page != words[j].page ||
                             !words[i].box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(words[j].box.adjusted(0.5, 0.5, -0.5, -0.5)),
                         qPrintable(QStringLiteral("\"%1\" is drawn over \"%2\"").arg(words[i].text, words[j].text)));

        // A number is never broken: the largest a column holds prints whole on
        // one line in the details and in each footer and total adding it up.
        // Nor is a word of a column caption.
        QHash<QString, int> places;   // a number as printed -> how often
        // Counts how often each number column's figure must appear as a whole word: once in the
        // row, once more if the grand total sums it, once for each group footer that sums it. With
        // one row every sum equals the cell; a column summed in the totals and one footer needs 3.
        for (int c = 0; c < def.columns.size(); ++c) {
            const Column& column = def.columns[c];
            if (!isNumber(column)) continue;
            int n = 1 + (def.totals.sums.contains(column.field, Qt::CaseInsensitive) ? 1 : 0);
            for (const GroupDecl& g : def.groups) n += g.footer.sums.contains(column.field, Qt::CaseInsensitive) ? 1 : 0;
            // Columns that print the same figure add to the same entry.
            places[report->cellText(0, c)] += n;
        }
        QStringList printedWords;
        for (const reporttest::PdfWord& w : words) printedWords << w.text;
        // At least, not exactly, since the same figure may also print elsewhere.
        for (auto it = places.cbegin(); it != places.cend(); ++it)
            QVERIFY2(printedWords.count(it.key()) >= it.value(),
                     qPrintable(QStringLiteral("%1 is printed whole %2 times of %3")
                                    .arg(it.key()).arg(printedWords.count(it.key())).arg(it.value())));
        // Each space-separated caption word must be read back as one whole word.
        for (const Column& column : def.columns)
            for (const QString& w : column.caption.split(u' ', Qt::SkipEmptyParts))
                QVERIFY2(printedWords.contains(w), qPrintable(QStringLiteral("the caption word %1 is broken").arg(w)));
    }

    // The words of a print read back from the PDF as typed: letters a face
    // would join into one glyph ("fi", "fl", "ff", "ffi", "ffl") stay
    // letters, so a search or a copy of a name finds it. In every style of
    // the default face, the faces a file may name, captions and cells.
    void wordsReadAsTyped() {
        // Each word holds a letter pair or triple the comment names: fi, ffi, ff, ffl and fl.
        const QString words = QStringLiteral("Larkfield Affiliated Staff Waffles flow");
        // One row from a literal query, a fixed report font, and a report header that the loop
        // fills.
        QString file = QStringLiteral("[report]\ntitle: Words\nfont: DejaVu Sans | 9\n"
                                      "[query]\nSELECT '%1' AS Supplier\n[report header]\n")
                           .arg(words);
        int lines = 0;
        // Eight option sets, one header line each: left aligned, bold, italic, both, and faces
        // named in the file with a style or size.
        for (const char* options : {"left", "bold", "italic", "bold | italic", "font=Arial", "font=Times New Roman | bold",
                                    "font=Courier New", "font=Tahoma | size=14"}) {
            file += QStringLiteral("line: %1 | %2\n").arg(words, QLatin1String(options));
            ++lines;
        }
        // The caption word "Office" adds an ffi outside the header lines and the cell.
        file += QStringLiteral("[columns]\ncolumn: Supplier | Office of the Supplier | 40 | left | text\n");
        QString why;
        const std::shared_ptr<reporting::Report> report = openWritten(QStringLiteral("Words.rpt"), file, {}, why);
        QVERIFY2(report, qPrintable(why));
        // Every face named above must resolve without a font warning.
        QVERIFY2(report->fontWarnings().isEmpty(), qPrintable(report->fontWarnings().join(u'\n')));
        const QString pdf = m_dir.filePath(QStringLiteral("Words.pdf"));
        report->writePdf(pdf);

        QStringList printed;
        for (const reporttest::PdfWord& w : reporttest::pdfWords(pdf)) printed << w.text;
        // Each word on every header line and in the cell; "Office" in the caption.
        for (const QString& word : words.split(u' '))
            QVERIFY2(printed.count(word) == lines + 1,
                     qPrintable(QStringLiteral("%1 is printed %2 times in: %3").arg(word).arg(printed.count(word)).arg(printed.join(u' '))));
        QVERIFY2(printed.count(QStringLiteral("Office")) == 1, qPrintable(printed.join(u' ')));
    }

    // A group's lines name what the group holds: there a column of the row
    // wins over a parameter of the same name. The report header keeps the
    // parameter and may name the first row's columns too. A group header
    // that comes out blank prints nothing and makes no tree entry.
    void groupLinesNameTheRow() {
        QString why;
        // ACCOUNT is a parameter, and the query also has an Account column; the Blank group's
        // header can only come out empty.
        const std::shared_ptr<reporting::Report> report = openWritten(
            QStringLiteral("Names.rpt"),
            QStringLiteral("[parameters]\nACCOUNT: text\n"
                           "[query]\nSELECT CategoryID AS Code, Category AS Account, '' AS Blank FROM tbFACategory "
                           "WHERE CategoryID IN ('01', '02') ORDER BY CategoryID\n"
                           "[report header]\nline: Asked for {ACCOUNT} from {Code}\n"
                           "[columns]\ncolumn: Code | Code | 20\n"
                           "[group]\nby: Code\nheader: Group {Code} {Account}\nfooter: End of {Account}\ncount: Code\n"
                           "[group]\nby: Blank\nheader: {Blank}\n"),
            {QStringLiteral("CHOSEN")}, why);
        QVERIFY2(report, qPrintable(why));
        const QString path = m_dir.filePath(QStringLiteral("Names.rpt"));
        QStringList tree;
        for (const reporting::GroupTreeEntry& e : report->groupTree()) tree << e.text;
        // Only the Code groups appear; the Blank group's empty header adds nothing to the tree.
        QCOMPARE(tree, (QStringList{QStringLiteral("Group 01 MEDICAL EQUIPMENT"), QStringLiteral("Group 02 LABORATORY EQUIPMENT")}));
        const QString pdf = path + QStringLiteral(".pdf");
        report->writePdf(pdf);
        const QString text = reporttest::pdfText(pdf);
        for (const QString& expected :
             {QStringLiteral("Asked for CHOSEN from 01"), QStringLiteral("Group 01 MEDICAL EQUIPMENT"),
              QStringLiteral("End of MEDICAL EQUIPMENT"), QStringLiteral("End of LABORATORY EQUIPMENT")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from:\n") + text));
        // No blank line between a group's header and its row.
        const QVector<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
        // Top of the nth occurrence (from 0) of a word, or -1 when there are fewer; the
        // post-decrement compares first, then counts down.
        const auto top = [&](const QString& word, int nth) {
            for (const reporttest::PdfWord& w : words)
                if (w.text == word && nth-- == 0) return w.box.top();
            return -1.0;
        };
        // The third "01" is the row's cell: the first is in "Asked for CHOSEN from 01", the second
        // in "Group 01".
        const double header = top(QStringLiteral("Group"), 0), row = top(QStringLiteral("01"), 2);
        // Tops grow down the page; the header-to-row gap must stay under twice the row-to-footer
        // gap, which a blank line between them would break.
        QVERIFY2(row > header && row - header < 2 * (top(QStringLiteral("End"), 0) - row), qPrintable(text));
    }

    // A row whose cells all come out empty (an account without items, whose
    // row carries only what its group heads) takes no line on paper nor a
    // row of the export; its group's header and footer print.
    void blankRowTakesNoLine() {
        QString why;
        // The LEFT JOIN keeps category 10 with a null Item, so its row's only column is empty;
        // category 01 has item 1 and a full row.
        const std::shared_ptr<reporting::Report> report = openWritten(
            QStringLiteral("Blank.rpt"),
            QStringLiteral("[query]\nSELECT c.CategoryID AS Code, c.Category AS Account, i.Item FROM tbFACategory c "
                           "LEFT JOIN (SELECT AcctCode, Item FROM tbFAMaster WHERE ItemCode = '1') i "
                           "ON i.AcctCode = c.CategoryID WHERE c.CategoryID IN ('01', '10') ORDER BY c.CategoryID\n"
                           "[columns]\ncolumn: Item | Item | 40\n"
                           "[group]\nby: Code\nheader: Account {Code} {Account}\nfooter: Items of {Code}:\ncount: Item\n"),
            {}, why);
        QVERIFY2(report, qPrintable(why));
        const QString path = m_dir.filePath(QStringLiteral("Blank.rpt"));
        const QString pdf = path + QStringLiteral(".pdf");
        report->writePdf(pdf);
        const QVector<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
        // Top of the first occurrence only, or -1 when the word is absent.
        const auto top = [&](const QString& word) {
            for (const reporttest::PdfWord& w : words)
                if (w.text == word) return w.box.top();
            return -1.0;
        };
        // The land's header is followed by its footer as the monitor's header
        // by its row.
        const double monitorHeader = top(QStringLiteral("MEDICAL")), monitor = top(QStringLiteral("PATIENT"));
        const double landHeader = top(QStringLiteral("LAND")), landFooter = top(QStringLiteral("10:"));
        QVERIFY2(monitorHeader > 0 && landHeader > monitor && landFooter > landHeader,
                 qPrintable(reporttest::pdfText(pdf)));
        // The LAND header-to-footer gap is held to 1.5 times the monitor header-to-row gap, less
        // than an empty row's line would add.
        QVERIFY2(landFooter - landHeader < 1.5 * (monitor - monitorHeader), qPrintable(reporttest::pdfText(pdf)));

        const QString xlsx = path + QStringLiteral(".xlsx");
        report->exportSpreadsheet(xlsx);
        // One line per sheet row, blank lines dropped.
        const QStringList rows = reporttest::sheetCells(xlsx).split(u'\n', Qt::SkipEmptyParts);
        const int land = int(rows.indexOf(QRegularExpression(QStringLiteral("^s:Account 10 LAND"))));
        // The LAND footer row must come right after its header row, with no row for the empty line
        // between them.
        QVERIFY2(land >= 0 && land + 1 < rows.size() && rows[land + 1].startsWith(QStringLiteral("s:Items of 10:")),
                 qPrintable(rows.join(u'\n')));
    }

    // A name in a group's lines is never both a parameter and a column of
    // the query: the column would print, and no shipped file leaves it to
    // the reader to guess which one was meant. Each file's query runs (with
    // its values left out, a receiving report's with one that exists) for
    // its column names.
    void noNameIsBothParameterAndColumn_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        // CA.rpt gets RR-1, the number inserted in initTestCase; every other file gets no values.
        for (const QString& name : QDir(QStringLiteral(FA_REPORTS_DIR)).entryList({QStringLiteral("*.rpt")}))
            QTest::newRow(qPrintable(name)) << name
                                            << (name == QLatin1String("CA.rpt") ? QVariantList{QStringLiteral("RR-1")} : QVariantList());
    }
    void noNameIsBothParameterAndColumn() {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        using namespace reporting;
        QString why;
        // Opened from the reports folder copy, so the query runs and the rows' column names can be
        // checked.
        const std::shared_ptr<Report> report = openReport(m_reports + u'/' + file, values, why);
        QVERIFY2(report, qPrintable(why));
        const ReportDefinition& def = report->definition();
        QStringList parameters;
        for (const ParameterDecl& p : def.allParameters()) parameters << p.name;
        QVector<QPair<QString, int>> texts;
        for (const GroupDecl& g : def.groups)
            for (const QString& text : {g.header.text, g.treeText, g.footer.label}) texts.append({text, g.line});
        for (const auto& [text, line] : std::as_const(texts))
            for (auto it = fieldNames().globalMatch(text); it.hasNext();) {
                // Only the main name is checked; an else-name is not.
                const QString name = it.next().captured(1);
                // Fails only when the name is a parameter, ignoring case, and the rows also have a
                // column of that name.
                QVERIFY2(!parameters.contains(name, Qt::CaseInsensitive) || !report->rows().hasColumn(name),
                         qPrintable(QStringLiteral("%1, line %2: {%3} is a parameter and a column").arg(file).arg(line).arg(name)));
            }
    }

    // A caption word a little wider than its column is drawn smaller, whole;
    // one far wider is broken as any text.
    void captionWordsShrinkALittle() {
        const QString path = m_dir.filePath(QStringLiteral("Captions.rpt"));
        // Qty has width 15 and caption "Quantity", Notes width 12 and "Acknowledgement"; the page
        // header's "Run" gives a word at the report's full size.
        reporttest::writeFile(path, QStringLiteral("[report]\ntitle: Captions\nfont: DejaVu Sans | 9\n"
                                                   "[query]\nSELECT 1250 AS Qty, 'x' AS Notes\n"
                                                   "[page header]\nline: Run date: {RUNDATE}\n"
                                                   "[columns]\n"
                                                   "column: Qty | Quantity | 15 | right | whole\n"
                                                   "column: Notes | Acknowledgement | 12 | left | text\n"));
        // Not wrapped in try, so a ReportError here ends the test as an uncaught exception.
        auto report = reporting::Report::open(m_db->db(), path, {}, QString());
        const QString pdf = path + QStringLiteral(".pdf");
        report->writePdf(pdf);
        const QVector<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
        const auto find = [&](const QString& text) {
            return std::find_if(words.begin(), words.end(), [&](const reporttest::PdfWord& w) { return w.text == text; });
        };
        QVERIFY(find(QStringLiteral("Run")) != words.end());
        const auto quantity = find(QStringLiteral("Quantity"));
        QVERIFY(quantity != words.end());
        // "Quantity" must be smaller than "Run" yet above 80 percent of its height, less 0.05 of
        // slack.
        QVERIFY2(quantity->box.height() < find(QStringLiteral("Run"))->box.height() &&
                     quantity->box.height() > 0.8 * find(QStringLiteral("Run"))->box.height() - 0.05,
                 qPrintable(QString::number(quantity->box.height())));
        // "Acknowledgement" is never read back as one word, because it was broken.
        QVERIFY(find(QStringLiteral("Acknowledgement")) == words.end());
    }

    // The amounts a register usually holds print at the report's own size,
    // details and totals alike: `detail` in each summed column of a first
    // row, and a second row bringing the sums to `total` (empty: a centavo,
    // where the page cannot hold a larger total at full size and it is
    // drawn smaller).
    void usualAmountsPrintAtFullSize_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("total");
        // Each file gets a detail amount for its summed columns and a total the two rows add up
        // to.
        for (const char* file : {"AssetMonthlyDepreciation.rpt", "AssetMonthlyDepreciation_ByYear.rpt",
                                 "AssetReportByDepartment.rpt", "AssetReportByDetailedCategory.rpt"})
            QTest::newRow(file) << file << "99999999.99" << "999999999.99";
        for (const char* file : {"BV_5Years.rpt", "Depr_5Years.rpt"})
            QTest::newRow(file) << file << "9999999.99" << "999999999.99";
        // An empty total leaves the second row at one centavo; the sum is then not checked for
        // size.
        for (const char* file : {"BV_10Years.rpt", "Depr_10Years.rpt"}) QTest::newRow(file) << file << "9999999.99" << "";
        for (const char* file : {"BV_15Years.rpt", "Depr_15Years.rpt"})
            QTest::newRow(file) << file << "9999999.99" << "9999999.99";
        for (const char* file : {"BV_25Years.rpt", "Depr_25Years.rpt"}) QTest::newRow(file) << file << "999999.99" << "";
    }
    void usualAmountsPrintAtFullSize() {
        QFETCH(QString, file);
        QFETCH(QString, detail);
        QFETCH(QString, total);
        using namespace reporting;
        QFile shipped(QStringLiteral(FA_REPORTS_DIR "/") + file);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QString source = QString::fromUtf8(shipped.readAll());
        const ReportDefinition def = parseReport(source, file);
        // Every field the grand total or any group footer adds up.
        QStringList summed = def.totals.sums;
        for (const GroupDecl& g : def.groups) summed << g.footer.sums;
        // The second row's amount is total minus detail: 999999999.99 - 99999999.99 gives
        // 900000000.00, so each sum comes to the total.
        const QString rest = QString::number((total.isEmpty() ? 0.01 : total.toDouble() - detail.toDouble()), 'f', 2);
        QStringList first, second;
        // TITLE stands with the parameters, so "{TITLE}" in a group text is not made a query
        // column.
        QStringList parameters{QStringLiteral("TITLE")};
        for (const ParameterDecl& p : def.allParameters()) parameters << p.name;
        QStringList fields;
        for (const Column& c : def.columns) fields << c.field;
        for (const GroupDecl& g : def.groups) {
            fields << g.field;
            for (const QString& text : {g.header.text, g.treeText, g.footer.label})
                for (auto it = fieldNames().globalMatch(text); it.hasNext();)
                    if (const QString name = it.next().captured(1); !parameters.contains(name, Qt::CaseInsensitive)) fields << name;
        }
        // Duplicates are removed with case kept, so names differing only in case both stay.
        fields.removeDuplicates();
        int amounts = 0;
        for (const QString& field : fields) {
            // The column is found by exact, case-sensitive field name.
            const auto column = std::find_if(def.columns.begin(), def.columns.end(),
                                             [&](const Column& c) { return c.field == field; });
            const bool date = column != def.columns.end() && column->format == ColumnFormat::Date;
            // Only Amount columns that some total or footer sums get the test amounts.
            const bool sum = column != def.columns.end() && column->format == ColumnFormat::Amount &&
                             summed.contains(field, Qt::CaseInsensitive);
            const bool number = column != def.columns.end() && isNumber(*column);
            amounts += sum ? 1 : 0;
            // First row: summed amounts get detail, other numbers 1, dates a fixed day and every
            // other field "A".
            first << QStringLiteral("'%1' AS %2").arg(sum ? detail : number ? QStringLiteral("1") : date ? QStringLiteral("2024-12-31 00:00:00") : QStringLiteral("A"), field);
            // The second row has the same shape, its summed amounts set to rest, so group keys
            // match those of the first row.
            second << QStringLiteral("'%1'").arg(sum ? rest : number ? QStringLiteral("1") : date ? QStringLiteral("2024-12-31 00:00:00") : QStringLiteral("A"));
        }
        // A file with no summed amount column would check nothing.
        QVERIFY(amounts > 0);
        const QString path = m_dir.filePath(QStringLiteral("usual_") + file);
        // UNION ALL keeps both rows even when they are the same.
        reporttest::writeFile(path, withQuery(source, QStringLiteral("SELECT ") + first.join(QStringLiteral(", ")) +
                                                          QStringLiteral(" UNION ALL SELECT ") + second.join(QStringLiteral(", "))));
        std::shared_ptr<Report> report;
        try {
            report = Report::open(m_db->db(), path, {}, QString());
        } catch (const ReportError& e) {
            // QFAIL leaves the test function, so report is set below.
            QFAIL(qPrintable(e.message()));
        }
        const QString pdf = path + QStringLiteral(".pdf");
        report->writePdf(pdf);

        // pdftotext gives a word the height of its font: "Run" of the page
        // header is at the report's size.
        const QVector<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
        const auto run = std::find_if(words.begin(), words.end(), [](const reporttest::PdfWord& w) { return w.text == QLatin1String("Run"); });
        // The page header must hold "Run" for the size comparison.
        QVERIFY(run != words.end());
        for (const QString& value : {detail, total}) {
            // An empty total stands for a value not checked.
            if (value.isEmpty()) continue;
            // Formatted as the report prints it, with two decimals in the report's locale, as in
            // the 185,000.00 above.
            const QString printed = ExactAmount::fromValue(value).toText(2, &reportLocale());
            int found = 0;
            for (const reporttest::PdfWord& w : words) {
                if (w.text != printed) continue;
                ++found;
                // Every copy of the figure must be within 0.05 of Run's height.
                QVERIFY2(qAbs(w.box.height() - run->box.height()) < 0.05,
                         qPrintable(QStringLiteral("%1 is drawn %2 high, the report's size %3")
                                        .arg(printed).arg(w.box.height()).arg(run->box.height())));
            }
            // At least one copy for each summed column: the detail cells, and the grand totals for
            // the total.
            QVERIFY2(found >= amounts, qPrintable(QStringLiteral("%1 printed %2 times").arg(printed).arg(found)));
        }
    }
};

// Creates the application object and runs every private slot, each _data function feeding the slot
// of the same name.
QTEST_MAIN(TestReportOutput)
#include "tst_reportoutput.moc"
