/*
 * Tests property-tag printing at two levels: the pure layout function, for its twip positions and
 * 16-bit overflow, and full prints through clsAssetManager::PrintPropertyTag, whose output is read
 * back from a PDF. Before each test, init resets the runtime, sets the company name and server
 * time the tag prints, and points the tag printer factory at a margin-less PDF in a temporary
 * directory. After each test, cleanup clears both. A printed tag is checked in three ways: its
 * words and positions come from pdftotext's bounding boxes, and its barcode is rasterised with
 * pdftoppm and decoded with zbarimg. A failed print must show exactly one critical message, copy
 * it into the runtime's tag-print error and leave no PDF behind.
 */
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "core/RuntimeState.h"
#include "platform/barcode/BarcodeWidget.h"
#include "platform/ui/Ui.h"
#include "services/TagPrinting.h"
#include "services/clsAssetManager.h"

using namespace fa;
using barcode::Symbology;

// Registers Symbology so it can be a QTest data column.
Q_DECLARE_METATYPE(fa::barcode::Symbology)

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // A tool running longer than 30 seconds yields a marker string instead of blocking the test;
    // no expected text or word matches that marker.
    if (!p.waitForFinished(30000)) return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A word of the page and the top-left corner of its box, in points.
struct Word {
    QString text;
    // -1 marks a word that was not found; find() returns a default Word, so callers test x >= 0.
    double x = -1;
    double y = -1;
};

QVector<Word> wordsOf(const QString& pdf) {
    // With -bbox, pdftotext writes one <word> element per word; the pattern captures xMin, yMin
    // and the text and ignores xMax and yMax.
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    QVector<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

// The first word with exactly this text wins; later duplicates are ignored.
Word find(const QVector<Word>& words, const QString& text) {
    for (const Word& w : words)
        if (w.text == text) return w;
    return {};
}

// The tag window: a window carrying the barcode control BarCodeWiz.
struct TagWindow {
    QWidget window;
    // The window is declared first, so it exists when the control is created as its child, and the
    // control is destroyed with it.
    barcode::BarcodeWidget* wiz = new barcode::BarcodeWidget(&window);
    TagWindow(Symbology symbology, const QString& text) {
        wiz->setObjectName(QStringLiteral("BarCodeWiz"));
        wiz->resize(144, 79);  // 2160 x 1185 twips on a 96 dpi screen
        wiz->setSymbology(symbology);
        wiz->setBarcode(text);
    }
};

}  // namespace

class TestTagPrint : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_pdf;

private slots:
    // Fails the whole test case up front if any of the three tools is missing from the executable
    // search path.
    void initTestCase() {
        for (const char* tool : {"pdftotext", "pdftoppm", "zbarimg"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1 is needed to read the printed tag back").arg(tool)));
    }

    void init() {
        resetRuntime();
        runtime().gCompanyName = QStringLiteral("ST. ANNE'S GENERAL HOSPITAL");
        runtime().gServerDateTime = QStringLiteral("06/01/2024 09:30:15");
        m_pdf = m_dir.filePath(QStringLiteral("tag.pdf"));
        // Removing the old file means any PDF found later was written by this test's own print,
        // which failedTagLeavesNothingInThePrinter relies on.
        QFile::remove(m_pdf);
        // The tags go to a PDF file with no page margins, so that positions
        // on the page are positions on the printable area.
        const QString pdf = m_pdf;
        // The lambda captures a copy of the path rather than this, so it holds no reference into
        // the test object.
        tagprint::setPrinterFactory([pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
            return printer;
        });
    }
    void cleanup() {
        // An empty factory leaves no printer pointing at this test's file after the test ends.
        tagprint::setPrinterFactory({});
        resetRuntime();
    }

    void layoutOfTheTag_data() {
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("firstTop");
        QTest::addColumn<int>("step");
        QTest::addColumn<QRect>("barcode");
        // For size 11 each step is 280 twips, so the barcode top is 9 × 280 = 2520 and its left
        // edge is 2 × 800 = 1600; the barcode is 1500 × 700 in every row.
        QTest::newRow("size 11, margin 800") << 11 << 800 << 280 << 280 << QRect(1600, 2520, 1500, 700);
        // Sizes 7 and 3 share the same 200-twip step, so a font of 7 or smaller gains no extra
        // spacing.
        QTest::newRow("size 7: no extra step") << 7 << 800 << 200 << 200 << QRect(1600, 1800, 1500, 700);
        QTest::newRow("size 3") << 3 << 300 << 200 << 200 << QRect(600, 1800, 1500, 700);
        QTest::newRow("size 8") << 8 << 0 << 220 << 220 << QRect(0, 1980, 1500, 700);
    }
    void layoutOfTheTag() {
        QFETCH(int, fontSize);
        QFETCH(int, margin);
        QFETCH(int, firstTop);
        QFETCH(int, step);
        QFETCH(QRect, barcode);
        // 1185 is the control's height in twips, as set in TagWindow, and printedAt sits 2000
        // twips below it.
        const tagprint::TagLayout l = tagprint::layoutTag(fontSize, margin, 1185);
        QCOMPARE(l.lines[0], QPoint(5, firstTop));  // the company name ignores the margin
        for (int i = 1; i < 8; ++i) QCOMPARE(l.lines[i], QPoint(margin, firstTop + i * step));
        QCOMPARE(l.barcode, barcode);
        QCOMPARE(l.printedAt, QPoint(margin, 1185 + 2000));
    }

    void positionsBeyond16BitsOverflow_data() {
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("fits");
        QTest::newRow("size 179 fits") << 179 << 800 << true;
        QTest::newRow("size 180 overflows") << 180 << 800 << false;
        QTest::newRow("margin 16383 fits") << 11 << 16383 << true;
        // In every layout row the barcode's left edge is twice the margin; 2 × 16384 = 32768 is
        // one past the largest qint16 value, while 2 × 16383 = 32766 still fits.
        QTest::newRow("margin 16384 overflows") << 11 << 16384 << false;
    }
    void positionsBeyond16BitsOverflow() {
        QFETCH(int, fontSize);
        QFETCH(int, margin);
        QFETCH(bool, fits);
        if (fits) {
            // Rows that fit pass as long as layoutTag throws nothing.
            tagprint::layoutTag(fontSize, margin, 1185);
        } else {
            try {
                tagprint::layoutTag(fontSize, margin, 1185);
                // Reached only when layoutTag returns instead of throwing.
                QFAIL("laid out");
            } catch (const tagprint::TagPrintError& e) {
                QCOMPARE(e.message(), QStringLiteral("Overflow"));
            }
        }
    }

    // A printed tag shows its lines where the layout puts them, and its
    // barcode scans back to the property number, whatever the symbology.
    void printedTagReadsBack_data() {
        QTest::addColumn<Symbology>("symbology");
        QTest::newRow("Code 39 (Print All)") << Symbology::Code39;
        QTest::newRow("Code 128 A (preselected)") << Symbology::Code128A;
        QTest::newRow("Code 128 C") << Symbology::Code128C;
        QTest::newRow("Code 128 auto") << Symbology::Code128Auto;
    }
    void printedTagReadsBack() {
        QFETCH(Symbology, symbology);
        const QString propNum = QStringLiteral("0501-2024-00042");
        TagWindow w(symbology, propNum);
        ui::UiScript ui;
        clsAssetManager am;
        // The arguments are font size 11, margin 800, the symbology as a qint16, the face, and
        // true for bold.
        QVERIFY(am.PrintPropertyTag(QStringLiteral("Infusion Pump"), QStringLiteral("Intensive Care Unit"), &w.window,
                                    QStringLiteral("Medical Equipment"), QStringLiteral("03/07/2024"),
                                    QStringLiteral("MedSupply Co."), QStringLiteral("Ward 3"), 11, 800,
                                    qint16(symbology), QStringLiteral("Verdana"), true));
        QVERIFY(ui.messages().isEmpty());
        QVERIFY(QFile::exists(m_pdf));

        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), m_pdf, QStringLiteral("-")});
        for (const char* line : {"ST. ANNE'S GENERAL HOSPITAL", "Infusion Pump", "Medical Equipment", "03/07/2024",
                                 "MedSupply Co.", "Intensive Care Unit", "Ward 3", "Code : 0501-2024-00042",
                                 "06/01/2024 09:30:15"})
            QVERIFY2(text.contains(QString::fromLatin1(line)), line);
        // pdftotext ends each page with a form feed, so one form feed means one page.
        QCOMPARE(text.count(QLatin1Char('\f')), 1);  // one page

        // Positions: twips / 20 = points; text boxes start a little below
        // the top of the line.
        const QVector<Word> words = wordsOf(m_pdf);
        // Built from the control's own Height() so printedAt matches the height the print itself
        // used.
        const tagprint::TagLayout l = tagprint::layoutTag(11, 800, w.wiz->Height());
        const struct {
            const char* word;
            QPoint at;
        } expected[] = {{"ST.", l.lines[0]},   {"Infusion", l.lines[1]},   {"Medical", l.lines[2]},
                        {"03/07/2024", l.lines[3]}, {"MedSupply", l.lines[4]}, {"Intensive", l.lines[5]},
                        {"Ward", l.lines[6]}, {"Code", l.lines[7]},      {"06/01/2024", l.printedAt}};
        for (const auto& e : expected) {
            const Word word = find(words, QString::fromLatin1(e.word));
            QVERIFY2(word.x >= 0, e.word);
            // Twips divided by 20 give points: a margin of 800 twips puts the word at 40 pt,
            // within 2 pt either way. The y check allows 1 pt above and up to 5 pt below the
            // line's top.
            QVERIFY2(qAbs(word.x - e.at.x() / 20.0) < 2.0, qPrintable(QStringLiteral("%1 x %2").arg(e.word).arg(word.x)));
            QVERIFY2(word.y - e.at.y() / 20.0 > -1.0 && word.y - e.at.y() / 20.0 < 5.0,
                     qPrintable(QStringLiteral("%1 y %2").arg(e.word).arg(word.y)));
        }

        // The barcode, rendered as a scanner would see the label.
        const QString png = m_dir.filePath(QStringLiteral("tag"));
        // At 600 dpi with -singlefile, pdftoppm writes exactly the given name plus ".png", with no
        // page number, which the zbarimg call depends on.
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), m_pdf, png});
        // --raw prints only the decoded data without a symbology prefix, so the trimmed output can
        // equal the property number.
        const QString scanned = run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                                                QStringLiteral("--nodbus"), png + QStringLiteral(".png")});
        QCOMPARE(scanned.trimmed(), propNum);
    }

    // The words of a tag read back as typed in either of its fonts: letters
    // a face would join into one glyph ("fi", "fl", "ff", "ffi", "ffl") stay
    // letters, so a search of the PDF finds them.
    void tagWordsReadAsTyped_data() {
        QTest::addColumn<bool>("bold");
        QTest::newRow("regular") << false;
        QTest::newRow("bold") << true;
    }
    void tagWordsReadAsTyped() {
        QFETCH(bool, bold);
        TagWindow w(Symbology::Code128Auto, QStringLiteral("0501-2024-00042"));
        ui::UiScript ui;
        clsAssetManager am;
        // The words cover every joined pair named above: "Staff" has ff, "Larkfield" fi, "flow"
        // fl, and "Office" and "Affiliated" ffi. "Waffle" has ffl.
        QVERIFY(am.PrintPropertyTag(QStringLiteral("Waffle Iron"), QStringLiteral("Staff Clinic"), &w.window,
                                    QStringLiteral("Office Equipment"), QStringLiteral("03/07/2024"),
                                    QStringLiteral("Larkfield Affiliated Supply"), QStringLiteral("Fluoroscopy flow room"),
                                    11, 800, qint16(Symbology::Code128Auto), QStringLiteral("DejaVu Sans"), bold));
        QVERIFY(ui.messages().isEmpty());
        const QVector<Word> words = wordsOf(m_pdf);
        for (const char* word : {"Waffle", "Staff", "Office", "Larkfield", "Affiliated", "flow"})
            QVERIFY2(find(words, QString::fromLatin1(word)).x >= 0,
                     qPrintable(QStringLiteral("%1 missing from: %2").arg(QLatin1String(word), run(QStringLiteral("pdftotext"), {m_pdf, QStringLiteral("-")}))));
    }

    // A tag that cannot be printed shows why, keeps it for the batch message,
    // and nothing at all reaches the printer.
    void failedTagLeavesNothingInThePrinter_data() {
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<bool>("withControl");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Size 180 is the first size layoutTag rejects, so printing stops with its "Overflow"
        // message.
        QTest::newRow("font too large") << 180 << true << "0501-2024-00042" << "Overflow";
        QTest::newRow("no barcode control") << 11 << false << "0501-2024-00042"
                                            << "The window has no barcode control BarCodeWiz.";
        // Code 39 cannot encode '!'. The expected message is left empty because the row checks
        // only that some message was shown.
        QTest::newRow("text the symbology cannot carry") << 11 << true << "0501!2024" << "";
    }
    void failedTagLeavesNothingInThePrinter() {
        QFETCH(int, fontSize);
        QFETCH(bool, withControl);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TagWindow w(Symbology::Code39, text);
        // A widget with no children has no control named BarCodeWiz; the no-control row prints
        // from it.
        QWidget bare;
        ui::UiScript ui;
        clsAssetManager am;
        QVERIFY(!am.PrintPropertyTag(QStringLiteral("Infusion Pump"), QStringLiteral("ICU"), withControl ? &w.window : &bare,
                                     {}, {}, {}, {}, qint16(fontSize), 800, 0, QStringLiteral("Verdana"), true));
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Fixed Asset"));
        QCOMPARE(ui.lastMessage().icon, ui::Icon::Critical);
        if (!message.isEmpty()) QCOMPARE(ui.lastMessage().text, message);
        QVERIFY(!ui.lastMessage().text.isEmpty());
        // The shown text is kept in the runtime, where a batch print can report it afterwards.
        QCOMPARE(runtime().gTagPrintError, ui.lastMessage().text);
        // The file was removed in init, so its absence shows the failed print wrote nothing at
        // all.
        QVERIFY(!QFile::exists(m_pdf));
    }
};

QTEST_MAIN(TestTagPrint)
#include "tst_tagprint.moc"
