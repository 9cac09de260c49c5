// The editable grid of the document-line windows, driven as the user drives
// it: filters, validation, Enter's advance, browse, rows.
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "GridDriver.h"
#include "services/ctlGrid.h"

using fa::ctlGrid;

namespace {
// A grid of three data rows and four columns, the fixed column numbered.
void setUp(ctlGrid& g) {
    g.setRows(4);
    g.setCols(4);
    g.setFormatString(QStringLiteral("#|^Item|^Qty|^Cost"));
    for (int c = 0; c < 4; ++c) g.SetColWidth(c, 1200);
}
}  // namespace

class TestCtlGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Each filter: the keys typed, what the entry shows, what is stored.
    void filters_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("0 everything") << 0 << QStringLiteral("a b'1") << QStringLiteral("a b'1") << QStringLiteral("a b'1");
        QTest::newRow("1 upper case") << 1 << QStringLiteral("abc d") << QStringLiteral("ABC D") << QStringLiteral("ABC D");
        QTest::newRow("2 one point") << 2 << QStringLiteral("12.3.4") << QStringLiteral("12.34") << QStringLiteral("12.34");
        QTest::newRow("2 grouped") << 2 << QStringLiteral("1234.5") << QStringLiteral("1234.5") << QStringLiteral("1,234.50");
        QTest::newRow("2 negative") << 2 << QStringLiteral("-7x") << QStringLiteral("-7") << QStringLiteral("-7.00");
        QTest::newRow("2 not a number") << 2 << QStringLiteral("1-2") << QStringLiteral("1-2") << QStringLiteral("1-2");
        QTest::newRow("3 no minus") << 3 << QStringLiteral("-5.5") << QStringLiteral("5.5") << QStringLiteral("5.50");
        QTest::newRow("4 date") << 4 << QStringLiteral("3/4/2024") << QStringLiteral("3/4/2024") << QStringLiteral("03/04/2024");
        QTest::newRow("4 letters dropped") << 4 << QStringLiteral("12a/1/99") << QStringLiteral("12/1/99") << QStringLiteral("12/01/1999");
        QTest::newRow("4 no date") << 4 << QStringLiteral("13/45/2024") << QStringLiteral("13/45/2024") << QStringLiteral("13/45/2024");
        QTest::newRow("5 first digit") << 5 << QStringLiteral("5a7") << QStringLiteral("57") << QStringLiteral("5");
        QTest::newRow("space passes") << 5 << QStringLiteral(" 3") << QStringLiteral(" 3") << QStringLiteral(" ");
    }
    void filters() {
        QFETCH(int, filter);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        ctlGrid g;
        setUp(g);
        g.SetColumnFilter(2, filter);
        GridDriver d(&g);
        d.moveTo(1, 2);
        QVERIFY(d.entryOpen());
        d.type(typed);
        QCOMPARE(d.entryText(), shown);
        d.tab();
        QVERIFY(!d.entryOpen());
        QCOMPARE(d.text(1, 2), stored);
    }

    // Pasted text is not filtered and, not being a number, is stored as it is.
    void pastedLettersStay() {
        ctlGrid g;
        setUp(g);
        g.SetColumnFilter(2, 2);
        GridDriver d(&g);
        d.moveTo(1, 2);
        g.entryBox()->insert(QStringLiteral("twelve"));
        d.tab();
        QCOMPARE(d.text(1, 2), QStringLiteral("twelve"));
    }

    // ValidateEntry sees the text; Cancel keeps the entry open and stores
    // nothing; a rewritten text is what gets stored; an empty entry is stored
    // without asking unless the column validates blanks.
    void validation() {
        ctlGrid g;
        setUp(g);
        g.SetColumnFilter(2, 2);
        QStringList asked;
        bool refuse = true;
        int after = 0;
        connect(&g, &ctlGrid::ValidateEntry, &g, [&](bool& cancel) {
            asked << g.TextEntry();
            cancel = refuse;
            if (!refuse) g.setTextEntry(g.TextEntry() + QStringLiteral("0"));
        });
        connect(&g, &ctlGrid::AfterValidate, &g, [&] { ++after; });
        GridDriver d(&g);
        d.moveTo(1, 2);
        d.type(QStringLiteral("5"));
        d.enter();
        QVERIFY(d.entryOpen());
        QCOMPARE(d.entryText(), QStringLiteral("5"));
        QCOMPARE(d.text(1, 2), QString());
        QCOMPARE(after, 0);

        refuse = false;
        d.enter();
        QCOMPARE(asked, (QStringList{QStringLiteral("5"), QStringLiteral("5")}));
        QCOMPARE(d.text(1, 2), QStringLiteral("50.00"));
        QCOMPARE(after, 1);

        // Emptied: stored without ValidateEntry. (Clicking leaves the empty
        // entry Enter opened on column 3: stored, also without asking.)
        d.moveTo(1, 2);
        QCOMPARE(after, 2);
        d.type(QString());
        g.setTextEntry(QString());
        d.tab();
        QCOMPARE(d.text(1, 2), QString());
        QCOMPARE(asked.size(), 2);
        QCOMPARE(after, 3);
        // With ValidateBlank the empty entry is offered too.
        g.ValidateBlank(2, true);
        d.moveTo(1, 2);
        d.tab();
        QCOMPARE(asked.size(), 3);
    }

    // Escape in an open cell puts the cell back: nothing is stored and the
    // window hears nothing (no ValidateEntry, no AfterValidate), the entry's
    // text is dropped, the grid keeps the focus, and the next Tab leaves the
    // grid storing nothing. With no cell open Escape is the window's (its
    // Close shortcut, or a dialog's own Escape) and opens no cell.
    void escapePutsTheCellBack_data() {
        QTest::addColumn<bool>("shortcut");
        QTest::newRow("Close shortcut") << true;
        QTest::newRow("dialog's Escape") << false;
    }
    void escapePutsTheCellBack() {
        QFETCH(bool, shortcut);
        QDialog window;
        auto* g = new ctlGrid;
        auto* next = new QLineEdit;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(g);
        layout->addWidget(next);
        setUp(*g);
        g->SetColumnFilter(2, 2);
        g->SetText(1, 2, QStringLiteral("17.00"));
        int closes = 0, heard = 0;
        countWindowEscapes(window, shortcut, closes);
        GridDriver d(g);
        d.moveTo(1, 2);
        d.type(QStringLiteral("5"));
        QCOMPARE(d.entryText(), QStringLiteral("5"));
        connect(g, &ctlGrid::ValidateEntry, g, [&](bool&) { ++heard; });
        connect(g, &ctlGrid::AfterValidate, g, [&] { ++heard; });
        d.escape();
        QVERIFY(!d.entryOpen());
        QCOMPARE(d.text(1, 2), QStringLiteral("17.00"));
        QCOMPARE(g->TextEntry(), QString());
        QVERIFY(g->hasFocus());
        QCOMPARE(closes, 0);
        QTest::keyClick(g, Qt::Key_Tab);
        QVERIFY(next->hasFocus());
        QCOMPARE(d.text(1, 2), QStringLiteral("17.00"));
        QCOMPARE(heard, 0);

        g->setFocus(Qt::BacktabFocusReason);
        QVERIFY(!d.entryOpen());
        d.escape();
        QCOMPARE(closes, 1);
        QVERIFY(!d.entryOpen());
        QCOMPARE(heard, 0);
    }

    // Enter moves to the next editable cell; after the last one a row is
    // added and its first editable cell opened. Locked and refused
    // (EnterCell) columns are skipped.
    void enterAdvances() {
        ctlGrid g;
        setUp(g);
        g.SetColumnLock(1, true);
        int refusedCol = 3;
        connect(&g, &ctlGrid::EnterCell, &g, [&](bool& cancel) { cancel = g.Col() == refusedCol; });
        GridDriver d(&g);
        d.moveTo(3, 2);
        d.type(QStringLiteral("x"));
        d.enter();
        QCOMPARE(g.Rows(), 5);
        QCOMPARE(d.row(), 4);
        QCOMPARE(d.col(), 2);
        QVERIFY(d.entryOpen());
        QCOMPARE(g.GetText(4, 0), QString());  // an added row is not numbered

        refusedCol = -1;
        d.enter();
        QCOMPARE(d.col(), 3);
        QVERIFY(d.entryOpen());

        // SetNextColumn: the next advance goes to that column.
        g.SetNextColumn(2);
        d.enter();
        QCOMPARE(d.row(), 4);
        QCOMPARE(d.col(), 2);
    }

    // A refused EnterCell on opening leaves the entry closed.
    void refusedEntryStaysClosed() {
        ctlGrid g;
        setUp(g);
        connect(&g, &ctlGrid::EnterCell, &g, [](bool& cancel) { cancel = true; });
        GridDriver d(&g);
        d.moveTo(1, 2);
        QVERIFY(!d.entryOpen());
    }

    // With every column after the fixed one locked, or every cell refused,
    // Enter stores the entry and ends with the entry closed, adding no rows
    // for ever.
    void nothingToAdvanceTo_data() {
        QTest::addColumn<bool>("refuseAll");
        QTest::newRow("all locked") << false;
        QTest::newRow("every cell refused") << true;
    }
    void nothingToAdvanceTo() {
        QFETCH(bool, refuseAll);
        ctlGrid g;
        setUp(g);
        if (!refuseAll)
            for (int c = 1; c < 4; ++c) g.SetColumnLock(c, true);
        g.setRow(3);
        g.setCol(refuseAll ? 3 : 0);
        g.ShowEntry();
        QVERIFY(g.entryOpen());
        if (refuseAll) connect(&g, &ctlGrid::EnterCell, &g, [](bool& cancel) { cancel = true; });
        GridDriver d(&g);
        d.type(QStringLiteral("9"));
        d.enter();
        QVERIFY(!d.entryOpen());
        QVERIFY(g.Rows() <= 5);
    }

    // "..." raises Browse; the entry then opens again on the cell's new text.
    void browse() {
        ctlGrid g;
        setUp(g);
        g.SetColumnBrowse(1, true);
        connect(&g, &ctlGrid::Browse, &g, [&] { g.SetText(g.Row(), 1, QStringLiteral("PICKED ") + g.TextEntry()); });
        GridDriver d(&g);
        d.moveTo(2, 1);
        QVERIFY(g.entryButton()->isVisible());
        d.type(QStringLiteral("ch"));
        d.clickBrowse();
        QVERIFY(d.entryOpen());
        QCOMPARE(d.entryText(), QStringLiteral("PICKED ch"));
        QCOMPARE(g.GetText(2, 0), QStringLiteral("2"));
    }

    // "#" numbering, InsertRow and RemoveRow.
    void rows() {
        ctlGrid g;
        setUp(g);
        for (int r = 1; r < 4; ++r) g.SetText(r, 1, QStringLiteral("item %1").arg(r));
        QCOMPARE(g.GetText(3, 0), QStringLiteral("3"));
        g.SetText(9, 1, QStringLiteral("outside"));  // ignored

        g.InsertRow(2);
        QCOMPARE(g.Rows(), 5);
        const QStringList afterInsert{g.GetText(1, 1), g.GetText(2, 1), g.GetText(3, 1), g.GetText(4, 1)};
        QCOMPARE(afterInsert, (QStringList{QStringLiteral("item 1"), QString(), QStringLiteral("item 2"),
                                           QStringLiteral("item 3")}));
        QCOMPARE(g.GetText(4, 0), QString());  // column 0 is not moved

        g.RemoveRow(1);
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.GetText(2, 1), QStringLiteral("item 2"));
        QCOMPARE(g.GetText(3, 0), QStringLiteral("3"));

        // The last row is emptied, not removed.
        g.RemoveRow(3);
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.GetText(3, 1), QString());

        ctlGrid two;
        setUp(two);
        two.setRows(2);
        two.SetText(1, 1, QStringLiteral("only"));
        two.RemoveRow(1);
        QCOMPARE(two.Rows(), 2);
        QCOMPARE(two.GetText(1, 1), QString());
    }

    // SetCellColor paints columns 1 to the last and leaves the current cell
    // on the row's last column; the widths go in and out in twips.
    void colourAndWidths() {
        ctlGrid g;
        setUp(g);
        g.SetCellColor(QColor(Qt::red), 2);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.Col(), 3);
        const QModelIndex cell = g.model()->index(1, 1);
        QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(g.model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>() != QColor(Qt::red));
        g.SetColWidth(2, 0);
        QCOMPARE(g.GetColWidth(2), 0);
        g.SetText(1, 2, QStringLiteral("hidden"));
        QCOMPARE(g.GetText(1, 2), QStringLiteral("hidden"));
        g.SetColWidth(2, 1500);
        QCOMPARE(g.GetColWidth(2), 1500);
    }

    // The B and C keys are reported as well as typed.
    // A key going down on the grid acts as a click: an arrow, page or
    // home/end key moves, and the entry opens where it lands.
    void navigationKeysActAsAClick_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("down") << int(Qt::Key_Down) << 2 << 2;
        QTest::newRow("right") << int(Qt::Key_Right) << 1 << 3;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 3 << 2;
        QTest::newRow("end") << int(Qt::Key_End) << 1 << 3;
    }
    void navigationKeysActAsAClick() {
        QFETCH(int, key);
        ctlGrid g;
        setUp(g);
        g.resize(600, 300);
        g.show();
        g.setRow(1);
        g.setCol(2);
        GridDriver d(&g);
        QVERIFY(!d.entryOpen());
        QTest::keyClick(&g, Qt::Key(key));
        QTEST(d.row(), "row");
        QTEST(d.col(), "col");
        QVERIFY(d.entryOpen());
    }

    void letterKeysReported() {
        ctlGrid g;
        setUp(g);
        int b = 0, c = 0;
        connect(&g, &ctlGrid::KeyDownCtrl1, &g, [&] { ++b; });
        connect(&g, &ctlGrid::KeyDownCtrl2, &g, [&] { ++c; });
        GridDriver d(&g);
        d.moveTo(1, 1);
        d.type(QStringLiteral("bcc"));
        QCOMPARE(d.entryText(), QStringLiteral("bcc"));
        QCOMPARE(b, 1);
        QCOMPARE(c, 2);
    }
};

QTEST_MAIN(TestCtlGrid)
#include "tst_ctlgrid.moc"
