/*
 * Tests barcode encoding by drawing each symbol, saving it as a PNG and reading it back with the
 * external zbarimg scanner, so that every check matches what a hand scanner would read. The
 * data-driven rows feed a symbology, the text to encode and the text expected back. encode gives a
 * Symbol whose modules and text are checked, and picture turns it into an image for scan. Further
 * tests check the Code 128 table against the libzint-backed encoder, the start character, bar
 * widths, refused texts and the symbology list. A final test does the same round trip through
 * BarcodeWidget. initTestCase stops the whole run first if zbarimg is not on the path.
 */
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <set>
#include <string>

#include "platform/barcode/Barcode.h"
#include "platform/barcode/BarcodeWidget.h"
#include "platform/barcode/Code128.h"

using namespace fa::barcode;

// Registers Symbology with Qt's meta-type system so addColumn and QFETCH can carry it in data
// rows.
Q_DECLARE_METATYPE(fa::barcode::Symbology)

namespace {

// Extended Code 39 writes each character outside plain Code 39 as a pair
// ("+A" for "a", "/C" for "#"); a scanner set to full ASCII reads the pairs
// back as one character. zbarimg reads plain Code 39 only, so the test does
// that step.
QString fullAscii(const QString& raw) {
    // Examples traced through the switch: "+A" gives k = 0 and 'a'; "/C" gives k = 2 and '!' + 2 =
    // '#'; "/Z" is the one '/' pair that maps to ':'. Any other character is copied unchanged.
    QString out;
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        // A shift character at the very end, with no letter after it, is copied as it stands
        // rather than read past the end.
        if (i + 1 >= raw.size() || !QStringLiteral("$%/+").contains(c)) {
            out += c;
            continue;
        }
        // The pre-increment consumes the letter, so the loop's own increment moves to the
        // character after the pair.
        const int k = raw.at(++i).unicode() - 'A';
        switch (c.unicode()) {
        case '+': out += QChar('a' + k); break;
        case '$': out += QChar(1 + k); break;
        case '/': out += k == 25 ? QChar(':') : QChar('!' + k); break;
        case '%':
            if (k <= 4) out += QChar(27 + k);
            else if (k <= 9) out += QChar(';' + k - 5);
            else if (k <= 14) out += QChar('[' + k - 10);
            else if (k <= 19) out += QChar('{' + k - 15);
            else out += QChar(k == 20 ? 0 : k == 21 ? '@' : '`');
            break;
        }
    }
    return out;
}

// Reads an image back with zbarimg, as a hand scanner would read the label.
QString scan(const QImage& image, bool fullAsciiCode39) {
    // The directory and the PNG in it are removed when dir goes out of scope, after zbarimg has
    // finished.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("symbol.png"));
    // Failures come back as marker text rather than as an error, so that the QCOMPARE in the
    // caller prints what went wrong next to the expected text.
    if (!image.save(file)) return QStringLiteral("<not saved>");
    QStringList args{QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("--nodbus")};
    args << file;
    QProcess p;
    p.start(QStringLiteral("zbarimg"), args);
    // Waits up to 20 seconds, so a hung scanner fails this one row instead of blocking the run.
    if (!p.waitForFinished(20000)) return QStringLiteral("<zbarimg did not finish>");
    QString out = QString::fromLatin1(p.readAllStandardOutput());
    // zbarimg ends its output with a newline, which would otherwise make every comparison fail.
    if (out.endsWith(QLatin1Char('\n'))) out.chop(1);
    return fullAsciiCode39 ? fullAscii(out) : out;
}

}  // namespace

class TestBarcode : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test, so a missing zbarimg shows as one clear failure instead of a
    // failing scan in every row.
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QFAIL("zbarimg (package zbar-tools) is needed to read the symbols back");
    }

    // Every symbology draws a symbol that a scanner reads back as its text.
    void everySymbolScansBackToItsText_data() {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("scanned");
        const QString tag = QStringLiteral("0501-2024-00042");
        QTest::newRow("39 tag") << Symbology::Code39 << tag << tag;
        // Plain Code 39 has no lower case, so encode upper-cases the letters and symbol.text holds
        // the capitals. The row expects them both from encode and from the scanner.
        QTest::newRow("39 lower case reads as capitals") << Symbology::Code39 << QStringLiteral("cl-12 $/+%.")
                                                        << QStringLiteral("CL-12 $/+%.");
        QTest::newRow("39 extended tag") << Symbology::Code39Extended << tag << tag;
        QTest::newRow("39 extended mixed case") << Symbology::Code39Extended << QStringLiteral("Cl-0501#a")
                                                << QStringLiteral("Cl-0501#a");
        QTest::newRow("128 A tag") << Symbology::Code128A << tag << tag;
        QTest::newRow("128 A client prefix") << Symbology::Code128A << QStringLiteral("CL/0501/2024/00042")
                                             << QStringLiteral("CL/0501/2024/00042");
        QTest::newRow("128 A shifts lower case") << Symbology::Code128A << QStringLiteral("Ab-cD 7")
                                                 << QStringLiteral("Ab-cD 7");
        QTest::newRow("128 B") << Symbology::Code128B << QStringLiteral("Tag 0501-2024-00042")
                               << QStringLiteral("Tag 0501-2024-00042");
        QTest::newRow("128 C even digits") << Symbology::Code128C << QStringLiteral("2024000042")
                                           << QStringLiteral("2024000042");
        QTest::newRow("128 C odd digits") << Symbology::Code128C << QStringLiteral("12345") << QStringLiteral("12345");
        QTest::newRow("128 C with separators") << Symbology::Code128C << tag << tag;
        QTest::newRow("128 C leading letters") << Symbology::Code128C << QStringLiteral("CL-123456")
                                               << QStringLiteral("CL-123456");
        QTest::newRow("128 auto") << Symbology::Code128Auto << QStringLiteral("CL-0501-2024-00042")
                                  << QStringLiteral("CL-0501-2024-00042");
    }
    void everySymbolScansBackToItsText() {
        QFETCH(Symbology, symbology);
        QFETCH(QString, text);
        QFETCH(QString, scanned);
        // symbol.text is the text as the symbology carries it, which need not be the text given.
        // The Code 39 row above is the case where the two differ.
        const Symbol symbol = encode(symbology, text);
        QCOMPARE(symbol.text, scanned);
        // Only Code39Extended output goes through fullAscii, because zbarimg reports its shift
        // pairs literally.
        QCOMPARE(scan(picture(symbol, 3, 80), symbology == Symbology::Code39Extended), scanned);
    }

    // The forced sets really start in their set: the start character is the
    // first eleven modules.
    void forcedSetsStartInTheirSet_data() {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<int>("start");
        QTest::newRow("A") << Symbology::Code128A << code128::kStartA;
        QTest::newRow("B") << Symbology::Code128B << code128::kStartB;
        QTest::newRow("C") << Symbology::Code128C << code128::kStartC;
    }
    void forcedSetsStartInTheirSet() {
        QFETCH(Symbology, symbology);
        QFETCH(int, start);
        // All three sets take "123456", which is six digits and so valid text for set C as well as
        // for A and B.
        const Symbol symbol = encode(symbology, QStringLiteral("123456"));
        const std::vector<bool> expected = code128::modules({start});
        // Only the first expected.size() modules are compared, which is the 11-module start
        // character. The rest of the symbol is not checked here.
        QVERIFY(std::equal(expected.begin(), expected.end(), symbol.modules.begin()));
        // Set C carries the six digits in three characters: start, 3, check, stop.
        if (symbology == Symbology::Code128C) QCOMPARE(int(symbol.modules.size()), 11 * 5 + 13);
    }

    // Our Code 128 table and check character agree with libzint's set B for
    // every character set B carries.
    void ownCode128AgreesWithLibzintOnSetB() {
        QByteArray all;
        // Builds the 96 characters from 32 to 127, which are the ones set B carries.
        for (int c = 32; c < 128; ++c) all.append(char(c));
        // Encodes in 16-character pieces, so each comparison covers six short symbols rather than
        // one long one.
        for (int from = 0; from < all.size(); from += 16) {
            const QByteArray chunk = all.mid(from, 16);
            // The left side is built from this program's own table through symbolValues and
            // modules. The right side comes from encode, which the comment above says is libzint's
            // set B.
            const std::vector<bool> ours = code128::modules(code128::symbolValues(chunk, code128::CodeSet::B));
            const Symbol zint = encode(Symbology::Code128B, QString::fromLatin1(chunk));
            QCOMPARE(ours, zint.modules);
        }
    }

    void code128PatternsAreWellFormed() {
        std::set<std::string> seen;
        for (int v = 0; v <= code128::kStop; ++v) {
            // The pattern is a string of width digits that alternate bar and space, starting with
            // a bar. This is why even indices are summed into bars.
            const std::string p = code128::pattern(v);
            int width = 0;
            int bars = 0;
            for (size_t i = 0; i < p.size(); ++i) {
                width += p[i] - '0';
                if (i % 2 == 0) bars += p[i] - '0';
            }
            // Every character spans 11 modules except the stop, which spans 13.
            QCOMPARE(width, v == code128::kStop ? 13 : 11);
            QCOMPARE(bars % 2, 0);  // every character has an even number of bar modules
            // insert returns false for a pattern already seen; the failure message is then the
            // value v that repeats an earlier pattern.
            QVERIFY2(seen.insert(p).second, qPrintable(QString::number(v)));
        }
    }

    void textsASymbologyCannotCarryAreRefused_data() {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << Symbology::Code128A << QString();
        QTest::newRow("39 exclamation") << Symbology::Code39 << QStringLiteral("A!B");
        // Each of the three non-ASCII rows has a character with a code above 127, which none of
        // these symbologies carries.
        QTest::newRow("non-ASCII 128 A") << Symbology::Code128A << QStringLiteral("Peña");
        QTest::newRow("non-ASCII 128 C") << Symbology::Code128C << QStringLiteral("12é4");
        QTest::newRow("non-ASCII 39 ext") << Symbology::Code39Extended << QStringLiteral("Ärzte");
    }
    void textsASymbologyCannotCarryAreRefused() {
        QFETCH(Symbology, symbology);
        QFETCH(QString, text);
        try {
            encode(symbology, text);
            // Reaching this line means encode returned instead of throwing, which fails the row.
            QFAIL("encoded");
        } catch (const BarcodeError& e) {
            // The error must carry a message, not just be thrown.
            QVERIFY(!e.message().isEmpty());
        }
    }

    void symbologyListMatchesTheEnum() {
        const QStringList names = symbologyNames();
        // The list has six entries, and its position is the index symbologyFromIndex takes. Index
        // 2 is Code_128_A and index 4 is Code128C, while 6 and -1 are rejected and report false.
        QCOMPARE(names.size(), 6);
        QCOMPARE(names.at(2), QStringLiteral("2 - Code_128_A"));
        Symbology s{};
        QVERIFY(symbologyFromIndex(4, &s));
        QCOMPARE(s, Symbology::Code128C);
        QVERIFY(!symbologyFromIndex(6, &s));
        QVERIFY(!symbologyFromIndex(-1, &s));
    }

    // The control's picture scans; a text its symbology cannot carry leaves
    // it without a barcode and says why.
    void widgetPictureScans() {
        BarcodeWidget w;
        w.resize(144, 79);
        w.setSymbology(Symbology::Code128A);
        w.setBarcode(QStringLiteral("0501-2024-00042"));
        QCOMPARE(w.Barcode(), QStringLiteral("0501-2024-00042"));
        // Height reports the widget's pixel height in 1/1440 inch. For example, 79 pixels at 96
        // dpi gives 79 * 1440 / 96 = 1185.
        QCOMPARE(w.Height(), 79 * 1440 / w.logicalDpiY());
        // The picture is widened threefold and set to 150 pixels high before scanning, which gives
        // zbarimg more pixels per module than the 144 by 79 widget has.
        QCOMPARE(scan(w.Picture().scaled(w.Picture().width() * 3, 150), false), QStringLiteral("0501-2024-00042"));

        w.setSymbology(Symbology::Code39);
        w.setBarcode(QStringLiteral("A!B"));
        // A text the symbology refuses leaves no picture and no barcode text, and its reason goes
        // to errorText.
        QVERIFY(w.Picture().isNull());
        QVERIFY(w.Barcode().isEmpty());
        QVERIFY(!w.errorText().isEmpty());
        // Setting empty text clears the error left by the refused one.
        w.setBarcode(QString());
        QVERIFY(w.errorText().isEmpty());
    }
};

// QTEST_MAIN, not the GUI-less form, because BarcodeWidget needs an application object.
QTEST_MAIN(TestBarcode)
#include "tst_barcode.moc"
