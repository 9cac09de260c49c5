// The code look-up list and the code-field routine on the demo data, driven
// as the user drives them.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "services/CodeField.h"
#include "services/frmCodeLookUp.h"

using namespace fa;
using fa::ui::UiScript;

namespace {

// The cast is valid only because the dialog each onModal handler here receives is the look-up list
// itself; the handlers read its public members directly.
frmCodeLookUp& asList(QDialog& d) { return static_cast<frmCodeLookUp&>(d); }

// The codes the list shows, row 1 on.
QStringList listedCodes(const frmCodeLookUp& list) {
    // Row 0 holds the column titles (the modes test reads them from row 0), so data starts at row
    // 1; column 2 is the code column, titled "Code" or "... ID" in every mode.
    QStringList codes;
    for (int r = 1; r < list.grid1->Rows(); ++r) codes << list.grid1->CellText(r, 2);
    return codes;
}

// Request and order lines to list: an order line whose item is not in the
// item master lists with an empty name.
void addDocumentLines(TestDatabase& t) {
    // The request line feeds mode 9, where the list shows "SCALPEL SET" under "RV-77".
    t->exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum, item) VALUES ('S1', 'RV-77', 'SCALPEL SET')"));
    // ItemID '1' is expected to be in the item master, so mode 10 lists this line as "PATIENT
    // MONITOR"; inserted first, it lands on row 1.
    t->exec(QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID) VALUES ('P1', 'PO-88', '1')"));
    // 'GONE' has no item-master record, so this second line of PO-88 lists on row 2 with an empty
    // name.
    t->exec(QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID) VALUES ('P2', 'PO-88', 'GONE')"));
}

}  // namespace

// Each test slot calls open() for a fresh database, and cleanup() drops it after every slot, so no
// slot sees rows or renamed tables left by another.
class TestCodeLookUp : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

    // Must run before any pick, since the look-up code queries whatever the runtime's global
    // connection points at; a second call in one slot would replace the earlier database.
    TestDatabase& open() {
        m_db = std::make_unique<TestDatabase>();
        runtime().gConnection = &m_db->db();
        addDocumentLines(*m_db);
        return *m_db;
    }

private slots:
    void initTestCase() { REQUIRE_TEST_BACKEND(); }
    void cleanup() {
        // The global pointer is cleared before the database is destroyed, so it never refers to a
        // freed connection.
        runtime().gConnection = nullptr;
        m_db.reset();
    }

    // One row per mode the windows open: the list's layout, and what SELECT
    // on the record typed returns.
    void modes_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("accountCode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("titles");  // columns 1 and 2
        QTest::addColumn<int>("cols");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        // Expected titles keep their trailing spaces, since the comparison with the grid's row-0
        // text is exact.
        const auto t = [](const char* a, const char* b) { return QStringList{QString::fromLatin1(a), QString::fromLatin1(b)}; };
        // cols counts the hidden fixed column 0; majors and orders carry a fourth, suppliers ten.
        QTest::newRow("1 accounts") << "1" << "Account Codes Listing" << "" << "01" << t("Account Name ", "Code ") << 3
                                    << "01" << "MEDICAL EQUIPMENT";
        QTest::newRow("2 majors of an account") << "2" << "Major Categories Listing" << "01" << "00003"
                                                << t("Major Category ", "Code ") << 4 << "00003" << "SURGICAL EQUIPMENT";
        QTest::newRow("2 every major") << "2" << "Major Categories Listing" << "" << "ANALYZ"
                                       << t("Major Category ", "Code ") << 4 << "00005" << "ANALYZERS";
        QTest::newRow("3 suppliers") << "3" << "Suppliers Listing" << "" << "2" << t("Supplier ", "Code ") << 10 << "2"
                                     << "Northgate Laboratory Systems";
        QTest::newRow("4 units") << "4" << "Unit of Measurement" << "" << "1" << t("Unit of Measure ", "Code") << 3
                                 << "1" << "";
        QTest::newRow("5 employees") << "5" << "Requisitioners Listing " << "" << "1002" << t("Employee ", "Employee ID")
                                     << 3 << "1002" << "Bernardo, Cecilia Ramos";
        QTest::newRow("6 departments") << "6" << "Departments Listing" << "" << "1" << t("Department ", "Department ID")
                                       << 3 << "1" << "";
        QTest::newRow("9 requests") << "9" << "RIV Listing" << "" << "RV-77" << t("Item Name", "PRS # ") << 3 << "RV-77"
                                    << "SCALPEL SET";
        QTest::newRow("10 orders") << "10" << "PO Listing" << "" << "PO-88" << t("Item Name", "PO # ") << 4 << "PO-88"
                                   << "PATIENT MONITOR";
    }
    void modes() {
        QFETCH(QString, mode);
        QFETCH(QString, title);
        QFETCH(QString, accountCode);
        QFETCH(QString, text);
        QFETCH(QStringList, titles);
        QFETCH(int, cols);
        QFETCH(QString, code);
        QFETCH(QString, description);
        TestDatabase& t = open();
        // Rows with an empty expected description (modes 4 and 6) take the name from the demo
        // tables; mode 4 reads the unit table, any other mode the department view.
        if (description.isEmpty()) {
            // Names that belong to the demo data: read them from their table.
            const QString sql = mode == QLatin1String("4")
                                    ? QStringLiteral("SELECT UnitOfMeasure FROM tbFAUnitOfMeasure WHERE UnitOfMeasureID = :c")
                                    : QStringLiteral("SELECT Description FROM vw_department WHERE Code = :c");
            description = t->scalar(sql, {{QStringLiteral(":c"), code}}).toString();
        }
        UiScript ui;
        QStringList shownTitles, rowZero;
        QString searched;
        int shownCols = 0;
        bool fixedHidden = false;
        // The handler captures the list's state while it is open, then clicks cmdCancel; the
        // checks below expect that to end with the typed record chosen, unlike cmdClose in later
        // slots.
        ui.onModal([&](QDialog& d) {
            frmCodeLookUp& list = asList(d);
            shownTitles = QStringList{list.grid1->CellText(0, 1), list.grid1->CellText(0, 2)};
            shownCols = list.grid1->Cols();
            // The fixed column counts as hidden when its width is 0 or 1 pixel.
            fixedHidden = list.grid1->columnWidth(0) <= 1;
            rowZero = QStringList{list.grid1->CellText(1, 1), list.grid1->CellText(1, 2)};
            searched = list.txtSearch->text();
            QCOMPARE(list.lblFormName->text(), title);
            QTest::mouseClick(list.cmdCancel, Qt::LeftButton);
        });
        // Argument order is mode, title, search text, account code; the account code narrows only
        // mode 2.
        const CodeFieldChoice choice = pickFromCodeList({mode, title, text, accountCode});
        QCOMPARE(ui.unanswered(), 0);
        QCOMPARE(shownTitles, titles);
        QCOMPARE(shownCols, cols);
        QCOMPARE(searched, text);   // the list shows what it is narrowed by
        QVERIFY(fixedHidden);
        QVERIFY(choice.chosen);
        QCOMPARE(choice.code, code);
        QCOMPARE(choice.description, description);
        if (mode == QLatin1String("3")) {
            const QStringList supplier{choice.address1, choice.address2, choice.address3, choice.tel,
                                       choice.fax, choice.supplierType, choice.supplierStatus};
            QCOMPARE(supplier, (QStringList{QStringLiteral("220 Northgate Avenue"), QStringLiteral("Unit 5, Tamarind Building"),
                                            QStringLiteral("Eastport"), QStringLiteral("(02) 555-0111"), QString(),
                                            QStringLiteral("R"), QStringLiteral("1")}));
        }
        // instance() is the same list the pick used, so its grid still holds the order rows after
        // the dialog has closed.
        if (mode == QLatin1String("10")) {
            // The line whose item is gone lists with an empty name; the item
            // code travels in the hidden column and is not returned.
            QCOMPARE(frmCodeLookUp::instance().grid1->CellText(2, 1), QString());
            // Row 1's hidden column 3 holds the item code "1" of the first order line.
            QCOMPARE(frmCodeLookUp::instance().grid1->CellText(1, 3), QStringLiteral("1"));
            QVERIFY(frmCodeLookUp::instance().grid1->isColumnHidden(3));
        }
    }

    // The code field: an exact code needs no list; a text that finds nothing
    // shows the list of the empty text, with an empty search box and row 1
    // current, and CLOSE answers nothing chosen.
    void codeField() {
        // " 01 " is found with its spaces trimmed, and no modal handler is queued, since an exact
        // code must not open the list.
        open();
        {
            UiScript ui;
            const CodeFieldChoice found = lookUpCodeField({QStringLiteral("1"), QStringLiteral("Account Codes Listing"),
                                                           QStringLiteral(" 01 ")});
            QVERIFY(found.chosen);
            QCOMPARE(found.code, QStringLiteral("01"));
            QCOMPARE(found.description, QStringLiteral("MEDICAL EQUIPMENT"));
            QCOMPARE(ui.unanswered(), 0);
            QCOMPARE(ui.pending(), 0);
        }
        UiScript ui;
        QStringList listed;
        // Starts non-empty so the later empty-text check fails if the handler never ran.
        QString searched = QStringLiteral("unread");
        int current = 0;
        ui.onModal([&](QDialog& d) {
            frmCodeLookUp& list = asList(d);
            listed = listedCodes(list);
            searched = list.txtSearch->text();
            current = list.grid1->Row();
            QTest::mouseClick(list.cmdClose, Qt::LeftButton);
        });
        // A text that matches nothing makes lookUpCodeField open the list, and the handler closes
        // it with cmdClose.
        const CodeFieldChoice none = lookUpCodeField({QStringLiteral("1"), QStringLiteral("Account Codes Listing"),
                                                      QStringLiteral("NO SUCH ACCOUNT")});
        QVERIFY(!none.chosen);
        // The listed count must equal every category row, proving the list opened unfiltered
        // rather than on the typed text.
        const RowSet all = connection().query(QStringLiteral("SELECT CategoryID FROM tbFACategory ORDER BY CategoryID"));
        QCOMPARE(listed.size(), all.size());
        QCOMPARE(listed.first(), QStringLiteral("01"));
        QCOMPARE(searched, QString());
        QCOMPARE(current, 1);
        // After Close the singleton reports no valid choice.
        QVERIFY(!frmCodeLookUp::instance().pv_IsValid);
    }

    // Typing: letters in upper case, an apostrophe as a backquote; a text
    // that matches nothing, or a failing reload, keeps the list (the failure
    // is shown); Down takes the focus to row 1.
    void typing() {
        TestDatabase& t = open();
        UiScript ui;
        QStringList before, afterMiss, afterFailure;
        QString shown;
        int rowAfterDown = 0;
        bool gridFocused = false;
        ui.onModal([&](QDialog& d) {
            frmCodeLookUp& list = asList(d);
            before = listedCodes(list);
            // No unit code matches "ZQ`X", so the list must keep the rows it opened with.
            QTest::keyClicks(list.txtSearch, QStringLiteral("zq'x"));
            shown = list.txtSearch->text();
            afterMiss = listedCodes(list);
            // Renaming the unit table makes the reload triggered by Backspace fail; the single
            // Critical message counted later comes from that failure.
            t->exec(QStringLiteral("ALTER TABLE tbFAUnitOfMeasure RENAME TO tbFAUnitOfMeasureGone"));
            QTest::keyClick(list.txtSearch, Qt::Key_Backspace);
            afterFailure = listedCodes(list);
            // The table is restored before the Down key so later steps query normally.
            t->exec(QStringLiteral("ALTER TABLE tbFAUnitOfMeasureGone RENAME TO tbFAUnitOfMeasure"));
            // Putting the current row on the last row makes Down's move back to row 1 observable.
            list.grid1->setRow(list.grid1->Rows() - 1);
            QTest::keyClick(list.txtSearch, Qt::Key_Down);
            rowAfterDown = list.grid1->Row();
            gridFocused = list.focusWidget() == list.grid1;
            QTest::mouseClick(list.cmdClose, Qt::LeftButton);
        });
        // Mode 4 opened with an empty text lists every unit, which is why before holds more than
        // one row.
        pickFromCodeList({QStringLiteral("4"), QStringLiteral("Unit of Measurement"), QString()});
        QCOMPARE(shown, QStringLiteral("ZQ`X"));
        QVERIFY(before.size() > 1);
        QCOMPARE(afterMiss, before);
        QCOMPARE(afterFailure, before);
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().icon, ui::Icon::Critical);
        QCOMPARE(ui.lastMessage().title, ui::kAppTitle);
        QCOMPARE(rowAfterDown, 1);
        QVERIFY(gridFocused);
    }

    // The close box after an earlier choice: nothing chosen and no code.
    void closeBoxAfterAChoice() {
        open();
        // The reference is taken before both picks, so the checks after the second pick see the
        // state the close box left on the same singleton.
        frmCodeLookUp& list = frmCodeLookUp::instance();
        UiScript ui;
        // Handlers are used in the order queued: the first pick is ended with cmdCancel (a
        // choice), the second with the window's close box.
        ui.onModal([](QDialog& d) { QTest::mouseClick(asList(d).cmdCancel, Qt::LeftButton); });
        ui.onModal([](QDialog& d) { d.close(); });
        QVERIFY(pickFromCodeList({QStringLiteral("6"), QStringLiteral("Departments Listing"), QStringLiteral("1")}).chosen);
        QCOMPARE(list.pv_Code, QStringLiteral("1"));
        // The same request as the first pick, so only the way the dialog ended differs.
        QVERIFY(!pickFromCodeList({QStringLiteral("6"), QStringLiteral("Departments Listing"), QStringLiteral("1")}).chosen);
        QVERIFY(!list.pv_IsValid);
        QCOMPARE(list.pv_Code, QString());
        QCOMPARE(list.Object(), QString());
    }

    // Typing in the major categories of one account lists that account's
    // categories only, as the opener's own list did.
    void majorReloadKeepsTheAccount() {
        open();
        UiScript ui;
        QStringList opened, reloaded;
        ui.onModal([&](QDialog& d) {
            frmCodeLookUp& list = asList(d);
            opened = listedCodes(list);
            QTest::keyClicks(list.txtSearch, QStringLiteral("0"));
            reloaded = listedCodes(list);
            QTest::mouseClick(list.cmdClose, Qt::LeftButton);
        });
        // The search text is empty and the account is "01"; typing "0" reloads, and that reload
        // must still keep only account 01's four categories.
        pickFromCodeList({QStringLiteral("2"), QStringLiteral("Major Categories Listing"), QString(), QStringLiteral("01")});
        QCOMPARE(opened, (QStringList{QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003"),
                                      QStringLiteral("00004")}));
        QCOMPARE(reloaded, opened);
        QCOMPARE(frmCodeLookUp::instance().AccountCode(), QStringLiteral("01"));
    }

    // Maintenance shows only where a built master-file window opens; the
    // major-category window's own use hides it.
    void maintenanceHidden() {
        open();
        UiScript ui;
        bool shown = true;
        ui.onModal([&](QDialog& d) {
            // Visibility is read while the dialog is open, before it is closed.
            shown = asList(d).cmdMaintenance->isVisible();
            d.close();
        });
        pickFromCodeList({QStringLiteral("1"), QStringLiteral("Account Codes Listing"), QString()});
        // The maintenance button is expected to be shown exactly when a frmBuildAccount window is
        // registered in this build.
        QCOMPARE(shown, WindowRegistry::has(QStringLiteral("frmBuildAccount")));
    }
};

// Runs the slots of TestCodeLookUp in declaration order, calling cleanup() after each.
QTEST_MAIN(TestCodeLookUp)
#include "tst_codelookup.moc"
