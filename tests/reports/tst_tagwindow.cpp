// The property-tag window: its list of the Fixed Asset List's search, Print
// All and Print Selected on the tag printer (each tag read back from its PDF),
// the settings, Exit, and the two ways the Fixed Asset List opens it.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include "PrintQueue.h"
#include "ReportTestKit.h"
#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "database/procedures/AssetList.h"
#include "platform/barcode/Barcode.h"
#include "platform/ui/GridBase.h"
#include "platform/ui/Ui.h"
#include "register/frmAssetManager.h"
#include "reports/frmPrintPN.h"
#include "services/TagPrinting.h"

using namespace fa;
using fa::ui::Answer;
using fa::ui::UiScript;

namespace {

const QString kHospital = QStringLiteral("LAKEVIEW MEDICAL CENTER");

// Acknowledged assets of the demo hospital's items and departments. Record 2
// carries a number plain Code 39 cannot carry; a search for "0501-" leaves it
// out.
const struct {
    int record;
    const char* number;
    const char* item;
    const char* itemName;
    const char* dept;
    const char* deptName;
} kAssets[] = {
    {1, "0501-2024-00041", "1", "PATIENT MONITOR", "3", "NURSING SERVICE"},
    {2, "0501#2024#00099", "3", "ELECTROCARDIOGRAPH MACHINE", "6", "PHARMACY"},
    {3, "0501-2024-00042", "4", "INFUSION PUMP", "4", "LABORATORY"},
    {4, "0501-2024-00043", "2", "PULSE OXIMETER", "5", "RADIOLOGY"},
};

QVariantList search(const QString& text) {
    AssetListFilter f;
    f.text = text;
    return f.toArgs();
}

// One tag as printed: its text and what its barcode scans back to.
struct PrintedTag {
    QString text;
    QString scanned;
};

}  // namespace

class TestTagWindow : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;
    QStringList m_pdfs;   // one file per tag, in the order printed

    PrintedTag readTag(const QString& pdf) {
        PrintedTag tag;
        tag.text = reporttest::pdfText(pdf);
        // The barcode's corner of the page, as a scanner sees it.
        const QString png = pdf + QStringLiteral("-scan");
        reporttest::run(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-W"), QStringLiteral("1800"),
                         QStringLiteral("-H"), QStringLiteral("2400"), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), pdf, png});
        tag.scanned = reporttest::run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                                                  QStringLiteral("--nodbus"), png + QStringLiteral(".png")})
                          .trimmed();
        return tag;
    }

    // A bulk-mode window over a search, shown (and so loaded).
    std::unique_ptr<frmPrintPN> openBulk(const QString& text) {
        auto w = std::make_unique<frmPrintPN>();
        w->setIsPrintBulk(true);
        w->setSearchArguments(search(text));
        w->show();
        return w;
    }

    static void doubleClickRow(frmPrintPN& w, int row) {
        QTableView* grid = w.gridDepartment;
        const QModelIndex index = grid->model()->index(row - 1, 1);
        const QPoint at = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase() {
        REQUIRE_TEST_BACKEND();
        for (const char* tool : {"pdftotext", "pdftoppm", "zbarimg"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1 is needed to read the printed tags back").arg(tool)));
        m_db = std::make_unique<TestDatabase>();
        for (const auto& a : kAssets)
            m_db->db().exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, DeptID, "
                                           "AccountCode, MajorCategory, DateAcquired, Posted, FAStat) "
                                           "VALUES (:r, :p, :i, :d, '01', '00001', '2024-03-07 00:00:00', 1, '0')"),
                            {{QStringLiteral(":r"), a.record},
                             {QStringLiteral(":p"), QString::fromLatin1(a.number)},
                             {QStringLiteral(":i"), QString::fromLatin1(a.item)},
                             {QStringLiteral(":d"), QString::fromLatin1(a.dept)}});
    }
    void init() {
        resetRuntime();
        RuntimeState& rt = runtime();
        rt.gConnection = &m_db->db();
        rt.gCompanyName = kHospital;
        rt.gServerDate = QStringLiteral("03/15/24");
        rt.gServerDateTime = QStringLiteral("03/15/2024 09:30:00");
        // The window's values start as at start-up.
        frmPrintPN values;
        values.setIsPrintBulk(false);
        values.setSearchArguments({});
        // Every tag goes to a PDF file of its own.
        m_pdfs.clear();
        const QString folder = m_dir.path();
        QStringList* pdfs = &m_pdfs;
        tagprint::setPrinterFactory([folder, pdfs] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            const QString file = folder + QStringLiteral("/tag%1.pdf").arg(pdfs->size() + 1);
            QFile::remove(file);
            printer->setOutputFileName(file);
            pdfs->append(file);
            return printer;
        });
    }
    void cleanup() {
        tagprint::setPrinterFactory({});
        resetRuntime();
    }
    void cleanupTestCase() { m_db.reset(); }

    // Print All prints one tag per listed asset with the chosen symbology:
    // each tag carries the hospital, the item and the department, and its
    // barcode scans back to the asset's property number. A number the
    // symbology cannot carry is refused by the tag printer with the
    // encoder's reason, and the other tags still print.
    void printAllPrintsEveryListedAsset_data() {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<QString>("refused");   // the property number refused, if any
        const QStringList names = barcode::symbologyNames();
        for (int s = 0; s < names.size(); ++s)
            QTest::newRow(qPrintable(names[s])) << s << "0501-" << "";
        QTest::newRow("Code 39 cannot carry '#'") << 0 << "0501" << "0501#2024#00099";
    }
    void printAllPrintsEveryListedAsset() {
        QFETCH(int, symbology);
        QFETCH(QString, searchText);
        QFETCH(QString, refused);
        auto w = openBulk(searchText);
        w->cmbSymbology->setCurrentIndex(symbology);
        UiScript ui;
        w->cmdStartBulkPrinting->click();

        QStringList expected;   // property numbers printed, in list order
        for (const auto& a : kAssets)
            if (QString::fromLatin1(a.number).contains(searchText) && QLatin1String(a.number) != refused)
                expected << QString::fromLatin1(a.number);
        QCOMPARE(m_pdfs.size(), expected.size());
        for (int i = 0; i < m_pdfs.size(); ++i) {
            const auto* asset = std::find_if(std::begin(kAssets), std::end(kAssets),
                                             [&](const auto& a) { return QLatin1String(a.number) == expected[i]; });
            const PrintedTag tag = readTag(m_pdfs[i]);
            for (const QString& line : {kHospital, QString::fromLatin1(asset->itemName),
                                        QString::fromLatin1(asset->deptName), QStringLiteral("Code : ") + expected[i]})
                QVERIFY2(tag.text.contains(line), qPrintable(line + QLatin1Char('\n') + tag.text));
            QCOMPARE(tag.scanned, expected[i]);
        }

        QCOMPARE(ui.lastMessage().text, QStringLiteral("Asset Tags Printed."));
        if (refused.isEmpty()) {
            QCOMPARE(ui.messages().size(), 1);
        } else {
            // The tag printer's box, then the window's with the same reason.
            QCOMPARE(ui.messages().size(), 3);
            const QString reason = ui.messages()[0].text;
            QVERIFY(!reason.isEmpty());
            barcode::Symbology code39 = barcode::Symbology::Code39;
            try {
                barcode::encode(code39, refused);
                QFAIL("the number was carried");
            } catch (const barcode::BarcodeError& e) {
                QCOMPARE(reason, e.message());
            }
            QCOMPARE(ui.messages()[0].title, QStringLiteral("Fixed Asset"));
            QCOMPARE(ui.messages()[1].text, QStringLiteral("An error has occured. ") + reason);
            QCOMPARE(ui.messages()[1].icon, ui::Icon::Critical);
        }
        QVERIFY(w->isVisible());   // Print All leaves the window open
    }

    // A search without assets lists nothing, headers included; Print All
    // prints nothing and still says it is done.
    void aSearchWithoutAssets() {
        auto w = openBulk(QStringLiteral("NO SUCH ASSET"));
        QCOMPARE(w->lblTagCount->text(), QStringLiteral("Total tags to be print: 0"));
        QCOMPARE(w->gridModel()->gridRows(), 2);
        for (int c = 0; c < w->gridModel()->gridCols(); ++c) QVERIFY(w->gridModel()->cell(0, c).isEmpty());
        UiScript ui;
        w->cmdStartBulkPrinting->click();
        QVERIFY(m_pdfs.isEmpty());
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Asset Tags Printed.")});
    }

    // Each opening lists its own search: after a larger one, Print All
    // prints exactly the rows of the latest.
    void aSecondBulkOpeningPrintsTheNewList() {
        {
            auto larger = openBulk(QStringLiteral("0501"));
            QCOMPARE(larger->lblTagCount->text(), QStringLiteral("Total tags to be print: 4"));
        }
        auto w = openBulk(QStringLiteral("0501-2024-0004"));
        QCOMPARE(w->lblTagCount->text(), QStringLiteral("Total tags to be print: 3"));
        QCOMPARE(w->gridModel()->gridRows(), 4);
        QCOMPARE(w->gridModel()->cell(0, 1), QStringLiteral("Prop. Num."));
        UiScript ui;
        w->cmdStartBulkPrinting->click();
        QCOMPARE(m_pdfs.size(), 3);
        QCOMPARE(readTag(m_pdfs.last()).scanned, QStringLiteral("0501-2024-00043"));
    }

    // Print Selected prints the double-clicked row and ends the window.
    void printSelectedPrintsTheDoubleClickedRowAndCloses() {
        auto w = openBulk(QStringLiteral("0501-"));
        doubleClickRow(*w, 2);
        QCOMPARE(w->txtPropName->text(), QStringLiteral("INFUSION PUMP"));
        QCOMPARE(w->txtDeptName->text(), QStringLiteral("LABORATORY"));
        UiScript ui;
        w->cmdPrint->click();
        QCOMPARE(m_pdfs.size(), 1);
        const PrintedTag tag = readTag(m_pdfs[0]);
        QVERIFY2(tag.text.contains(QLatin1String("INFUSION PUMP")) && tag.text.contains(QLatin1String("LABORATORY")),
                 qPrintable(tag.text));
        QCOMPARE(tag.scanned, QStringLiteral("0501-2024-00042"));
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Property tag printed.")});
        QVERIFY(!w->isVisible());
    }

    // On a real printer, the workstation's default: the tag that comes out
    // carries its texts and a barcode that scans.
    void printSelectedOnThePrinter() {
        REQUIRE_PRINT_QUEUE();
        tagprint::setPrinterFactory({});
        // The hospital's name tells this run's job from the others on the queue.
        const QString hospital = QStringLiteral("TAG RUN %1 HOSPITAL").arg(QCoreApplication::applicationPid());
        runtime().gCompanyName = hospital;
        const QStringList before = printqueue::jobs();
        auto w = openBulk(QStringLiteral("0501-"));
        doubleClickRow(*w, 2);
        UiScript ui;
        w->cmdPrint->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Property tag printed.")});
        const QString job = printqueue::waitForJob(before, hospital);
        QVERIFY2(!job.isEmpty(), "the tag did not come out of the printer within 30 seconds");
        const QString printed = m_dir.filePath(QStringLiteral("printed-tag.pdf"));   // read where we may write
        QFile::remove(printed);
        QVERIFY(QFile::copy(job, printed));
        const PrintedTag tag = readTag(printed);
        QVERIFY2(tag.text.contains(QLatin1String("INFUSION PUMP")) && tag.text.contains(QLatin1String("LABORATORY")),
                 qPrintable(tag.text));
        QCOMPARE(tag.scanned, QStringLiteral("0501-2024-00042"));
    }

    // Without a chosen row the tag has the hospital name, empty texts and no
    // barcode picture; it prints, and the window ends.
    void printSelectedWithoutARowPrintsAnEmptyTag() {
        frmPrintPN w;
        w.show();
        QVERIFY(!w.cmdStartBulkPrinting->isVisible());
        QVERIFY(!w.Frame3->isVisible());
        QCOMPARE(w.txtHospName->text(), kHospital);
        UiScript ui;
        w.cmdPrint->click();
        QCOMPARE(m_pdfs.size(), 1);
        const PrintedTag tag = readTag(m_pdfs[0]);
        QVERIFY2(tag.text.contains(kHospital) && tag.text.contains(QLatin1String("Code :")), qPrintable(tag.text));
        QVERIFY2(tag.scanned.startsWith(QLatin1String("<zbarimg failed")), qPrintable(tag.scanned));   // nothing to scan
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Property tag printed.")});
        QVERIFY(!w.isVisible());
    }

    // Exit asks only once Print All has run; No keeps the window open.
    void exitAsksOnlyAfterPrintAll_data() {
        QTest::addColumn<bool>("printAll");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("open");
        QTest::newRow("no Print All: no question") << false << false << false;
        QTest::newRow("after Print All, No") << true << false << true;
        QTest::newRow("after Print All, Yes") << true << true << false;
    }
    void exitAsksOnlyAfterPrintAll() {
        QFETCH(bool, printAll);
        QFETCH(bool, yes);
        QFETCH(bool, open);
        auto w = openBulk(QStringLiteral("NO SUCH ASSET"));
        if (printAll) {
            UiScript done;
            w->cmdStartBulkPrinting->click();
        }
        UiScript ui;
        if (printAll) ui.answer(yes ? Answer::Yes : Answer::No);
        w->Command1->click();
        QCOMPARE(ui.texts(), printAll ? QStringList{QStringLiteral("Are you sure you cancel printing?")} : QStringList{});
        QCOMPARE(w->isVisible(), open);
    }

    // Leaving the font size: "0" and "1" become "3", anything else stays.
    void smallFontSizesBecomeThree_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("0") << "0" << "3";
        QTest::newRow("1") << "1" << "3";
        QTest::newRow("2") << "2" << "2";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("10") << "10" << "10";
    }
    void smallFontSizesBecomeThree() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        frmPrintPN w;
        w.show();
        w.mnuSettings->trigger();
        QVERIFY(w.FraSetting->isVisible());
        QApplication::setActiveWindow(&w);
        w.txtFntSize->setFocus();
        w.txtFntSize->setText(typed);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w.txtFntSize, &out);
        QCOMPARE(w.txtFntSize->text(), kept);
    }

    // A font size or margin that is not a 16-bit whole number is refused,
    // naming the field, before any tag prints; the window stays open.
    void settingsThatAreNoWholeNumberAreRefused_data() {
        QTest::addColumn<QString>("fontSize");
        QTest::addColumn<QString>("margin");
        QTest::addColumn<bool>("printAll");
        QTest::addColumn<QString>("message");
        const QString margin = QStringLiteral("Margin Left must be a whole number from -32768 to 32767.");
        const QString font = QStringLiteral("Font Size must be a whole number from -32768 to 32767.");
        QTest::newRow("margin abc, Print All") << "11" << "abc" << true << margin;
        QTest::newRow("margin abc, Print Selected") << "11" << "abc" << false << margin;
        QTest::newRow("margin 40000") << "11" << "40000" << true << margin;
        QTest::newRow("font size 12.5") << "12.5" << "800" << true << font;
        QTest::newRow("font size empty") << "" << "800" << false << font;
    }
    void settingsThatAreNoWholeNumberAreRefused() {
        QFETCH(QString, fontSize);
        QFETCH(QString, margin);
        QFETCH(bool, printAll);
        QFETCH(QString, message);
        auto w = openBulk(QStringLiteral("0501-"));
        doubleClickRow(*w, 1);
        w->txtFntSize->setText(fontSize);
        w->txtMarginLeft->setText(margin);
        UiScript ui;
        (printAll ? w->cmdStartBulkPrinting : w->cmdPrint)->click();
        QVERIFY(m_pdfs.isEmpty());
        QCOMPARE(ui.texts(), QStringList{message});
        QVERIFY(w->isVisible());
        QVERIFY(w->FraSetting->isVisible());
        // Nothing ran: Exit asks nothing.
        UiScript exit;
        w->Command1->click();
        QVERIFY(exit.texts().isEmpty());
    }

    // The Fixed Asset List opens the window: "Print Property Tags" in bulk
    // mode over its current search (closing the list), the tag button with
    // the last search in whatever mode the window last had.
    void theFixedAssetListOpensTheWindow() {
        runtime().gClientName = QStringLiteral("LVMC");
        runtime().gEmployeeCode = QStringLiteral("1001");
        m_db->grantRights(QStringLiteral("1001"), {QStringLiteral("4")});   // the list's right
        frmAssetManager list;
        list.show();
        list.txtItemCode->setText(QStringLiteral("0501-2024-0004"));
        list.LoadGrid();
        list.txtItemCode->setText(QStringLiteral("0501"));   // typed, not searched

        struct Seen {
            bool bulk = false;
            int listed = -1;
            bool printAllShown = false;
        };
        const auto look = [](Seen* seen) {
            return [seen](QDialog& d) {
                auto& w = dynamic_cast<frmPrintPN&>(d);
                seen->bulk = w.isPrintBulk();
                seen->listed = w.gridModel()->gridRows() - 1;
                seen->printAllShown = w.cmdStartBulkPrinting->isVisible();
                w.Command1->click();
            };
        };

        // The list never shows its tag button; here it is pressed directly.
        list.button(7)->setEnabled(true);
        // The tag button before any bulk opening: single mode, nothing listed.
        Seen single;
        {
            UiScript ui;
            ui.onModal(look(&single));
            list.button(7)->trigger();
            QCOMPARE(ui.pending(), 0);
        }
        QVERIFY(!single.bulk);
        QVERIFY(!single.printAllShown);
        QCOMPARE(single.listed, 0);

        // The menu item: the current search, in bulk mode; the list closes.
        Seen menu;
        {
            UiScript ui;
            ui.onModal(look(&menu));
            list.mnupropTag->trigger();
            QCOMPARE(ui.pending(), 0);
        }
        QVERIFY(!list.isVisible());
        QVERIFY(menu.bulk);
        QVERIFY(menu.printAllShown);
        QCOMPARE(menu.listed, 4);   // "0501"

        // The tag button again: the last search ran, in the mode kept.
        Seen button;
        {
            UiScript ui;
            ui.onModal(look(&button));
            list.button(7)->trigger();
        }
        QVERIFY(button.bulk);
        QCOMPARE(button.listed, 3);   // "0501-2024-0004"
    }
};

QTEST_MAIN(TestTagWindow)
#include "tst_tagwindow.moc"
