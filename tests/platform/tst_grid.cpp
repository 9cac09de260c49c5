// The grid base and the entry grid: layout in twips, titles from a format
// string, hidden columns, figures and dates shown whole, the rows a grid
// shows, and the entry grid's editing and events.
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "GridDriver.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/EntryGrid.h"

using fa::ui::EntryGrid;
using fa::ui::GridBase;

namespace {
// The gate-pass set-up: five columns, the item name locked, the rest not.
void setUp(EntryGrid& g) {
    g.ClearGrid();
    g.setRows(3);
    g.setFormatString(QStringLiteral("|<Item Code|<Description|^Qty|<Remarks"));
    g.setCols(5);
    for (int c : {1, 3, 4}) g.SetColumnLock(c, false);
    for (int c = 0; c < 5; ++c) g.setColWidth(c, c == 0 ? 150 : 1500);
}

// A model that counts the cells read for display.
class CountingModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole) ++reads;
        return QStandardItemModel::data(index, role);
    }
    mutable int reads = 0;
};

// The cells read while a view's viewport is resized and the view is given a
// new font: the events on which the column keeper measures.
int readsOnResizeAndFont(QObject* viewport, const CountingModel& model) {
    const int before = model.reads;
    QResizeEvent resize(QSize(300, 200), QSize(300, 200));
    QCoreApplication::sendEvent(viewport, &resize);
    QEvent font(QEvent::FontChange);
    QCoreApplication::sendEvent(viewport->parent(), &font);
    return model.reads - before;
}

// A child that runs `onDelete` as it is deleted with its parent.
class DeletionProbe : public QObject {
public:
    DeletionProbe(QObject* parent, std::function<void()> onDelete) : QObject(parent), m_onDelete(std::move(onDelete)) {}
    ~DeletionProbe() override { m_onDelete(); }

private:
    std::function<void()> m_onDelete;
};
}  // namespace

class TestGrid : public QObject {
    Q_OBJECT
private slots:
    // Titles, alignments, widths and heights as the windows set them.
    void layout() {
        EntryGrid g;
        setUp(g);
        QCOMPARE(g.Cols(), 5);
        QCOMPARE(g.CellText(0, 1), QStringLiteral("Item Code"));
        QCOMPARE(g.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Qty"));
        QCOMPARE(g.colAlignmentCode(3), 4);
        g.setColAlignment(3, 7);
        QCOMPARE(g.model()->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(g.colWidthTwips(2), 1500);
        QCOMPARE(g.columnWidth(2), int(1500 / g.twipsPerPixel()));
        g.setRowHeight(1, 300);
        QCOMPARE(g.rowHeightTwips(1), 300);
        // Width 0 hides the column; its cells stay readable and writable.
        g.setColWidth(4, 0);
        QVERIFY(g.isColumnHidden(4));
        g.setCellText(2, 4, QStringLiteral("kept"));
        QCOMPARE(g.CellText(2, 4), QStringLiteral("kept"));
        // Cells return exactly what was written.
        g.setCellText(1, 3, QStringLiteral(" 1,234.5 "));
        QCOMPARE(g.CellText(1, 3), QStringLiteral(" 1,234.5 "));
    }

    // Typing opens the entry on an unlocked cell only; Enter stores the text
    // before GridKeyDown arrives, then moves to the next unlocked visible
    // column of the row.
    void typingAndEnter() {
        EntryGrid g;
        setUp(g);
        g.setColWidth(3, 0);  // hidden: never entered
        QStringList seen;
        connect(&g, &EntryGrid::GridKeyDown, &g, [&](int key, int) {
            seen << QStringLiteral("%1:%2").arg(key).arg(g.CellText(g.Row(), g.Col()));
        });
        GridDriver d(&g);
        d.moveTo(1, 2);  // locked
        d.type(QStringLiteral("x"));
        QVERIFY(!d.entryOpen());
        QCOMPARE(g.CellText(1, 2), QString());

        d.moveTo(1, 1);
        d.type(QStringLiteral("PC-01"));
        d.enter();
        QCOMPARE(seen.last(), QStringLiteral("%1:PC-01").arg(int(Qt::Key_Return)));
        QCOMPARE(d.col(), 4);  // 2 locked, 3 hidden

        // Escape leaves the cell as it was.
        d.type(QStringLiteral("note"));
        d.escape();
        QCOMPARE(g.CellText(1, 4), QString());
        // Down stores too, and moves down when the handler did not move.
        d.type(QStringLiteral("ok"));
        d.press(Qt::Key_Down);
        QCOMPARE(g.CellText(1, 4), QStringLiteral("ok"));
        QCOMPARE(seen.last(), QStringLiteral("%1:ok").arg(int(Qt::Key_Down)));
        QCOMPARE(d.row(), 2);
    }

    // A handler that moves the current cell itself is not overridden.
    void handlerMovesTheCell() {
        EntryGrid g;
        setUp(g);
        connect(&g, &EntryGrid::GridKeyDown, &g, [&](int key, int) {
            if (key == Qt::Key_Return && g.Col() == 1) g.setCol(3);
        });
        GridDriver d(&g);
        d.moveTo(2, 1);
        d.type(QStringLiteral("A"));
        d.enter();
        QCOMPARE(d.col(), 3);
        d.enter();  // the handler left it: on to column 4
        QCOMPARE(d.col(), 4);
        d.enter();  // nothing further to the right
        QCOMPARE(d.col(), 4);
    }

    // Escape in an open cell is the cell's, also in a window whose Escape is
    // its Close (a shortcut, or a dialog's own key): the cell is put back as
    // it was, the entry's text dropped, and the window hears nothing. With no
    // cell open, Escape is the window's again and opens no cell.
    void escapeInAnOpenCellIsNotTheWindows_data() {
        QTest::addColumn<bool>("shortcut");
        QTest::newRow("Close shortcut") << true;
        QTest::newRow("dialog's Escape") << false;
    }
    void escapeInAnOpenCellIsNotTheWindows() {
        QFETCH(bool, shortcut);
        QDialog window;
        auto* g = new EntryGrid;
        (new QVBoxLayout(&window))->addWidget(g);
        setUp(*g);
        g->setCellText(1, 3, QStringLiteral("2"));
        int closes = 0;
        countWindowEscapes(window, shortcut, closes);
        GridDriver d(g);
        int keys = 0;
        connect(g, &EntryGrid::GridKeyDown, g, [&](int key) { keys += key == Qt::Key_Escape; });
        d.moveTo(1, 3);
        d.type(QStringLiteral("7"));
        d.escape();
        QVERIFY(!d.entryOpen());
        QCOMPARE(g->CellText(1, 3), QStringLiteral("2"));
        QCOMPARE(g->entryBox()->text(), QString());
        QCOMPARE(closes, 0);
        QCOMPARE(keys, 0);
        QVERIFY(g->hasFocus());
        d.escape();
        QCOMPARE(closes, 1);
        QCOMPARE(keys, 0);
        QVERIFY(!d.entryOpen());
        QCOMPARE(g->CellText(1, 3), QStringLiteral("2"));
    }

    // Right click raises GridMouseButton with button 2; a double click on a
    // data row asks for the row's edit.
    void mouse() {
        EntryGrid g;
        setUp(g);
        QList<int> buttons;
        int editRequests = 0;
        connect(&g, &EntryGrid::GridMouseButton, &g, [&](int button, int, float, float) { buttons << button; });
        connect(&g, &EntryGrid::RowEditRequest, &g, [&] { ++editRequests; });
        GridDriver d(&g);
        d.rightClick(2, 2);
        QCOMPARE(buttons, QList<int>{2});
        d.doubleClick(1, 2);
        QCOMPARE(editRequests, 1);
        QVERIFY(buttons.contains(1));
    }

    // RemoveRow: the rows below move up and Rows falls by one.
    void removeRow() {
        EntryGrid g;
        setUp(g);
        g.setRows(4);
        for (int r = 1; r < 4; ++r) g.setCellText(r, 1, QStringLiteral("r%1").arg(r));
        g.setRow(3);
        g.RemoveRow(2);
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.CellText(1, 1), QStringLiteral("r1"));
        QCOMPARE(g.CellText(2, 1), QStringLiteral("r3"));
        QCOMPARE(g.Row(), 2);
        g.RemoveRow(2);
        QCOMPARE(g.Rows(), 2);
        g.setRows(3);
        QCOMPARE(g.CellText(2, 1), QString());  // a new row is empty
    }

    // A shown column is never narrower than its title in the grid's font: a
    // narrower width grows to the title, again when the title or the font
    // changes; a wide enough width, a blank title and width 0 stay as set.
    void titlesShowWhole() {
        EntryGrid g;
        g.setFormatString(QStringLiteral(" |^Total Amt. (Php) |^Qty|^RequestedItem| "));
        const int twips = 600;   // 40 pixels at 96 dots per inch
        for (int c = 0; c < 5; ++c) g.setColWidth(c, c == 3 ? 0 : twips);
        g.show();
        const int given = g.columnWidth(2);
        auto needed = [&g](int col) {
            QHeaderView* h = g.horizontalHeader();
            return h->fontMetrics().horizontalAdvance(g.CellText(0, col)) +
                   2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        };
        QVERIFY(needed(1) > given);
        QVERIFY(g.columnWidth(1) >= needed(1));
        QVERIFY(needed(2) <= given);
        QCOMPARE(g.columnWidth(2), given);
        QCOMPARE(g.columnWidth(0), given);   // a blank title
        QCOMPARE(g.columnWidth(4), given);
        QVERIFY(g.isColumnHidden(3));        // a hidden key column stays hidden
        // A longer title, then a larger font.
        g.setCellText(0, 2, QStringLiteral("Quantity Ordered"));
        QVERIFY(g.columnWidth(2) >= needed(2));
        QFont larger = g.font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        g.setFont(larger);
        QVERIFY(g.columnWidth(1) >= needed(1));
        QVERIFY(g.columnWidth(2) >= needed(2));
        // Shown again with a width, the key column takes its title's width too.
        g.setColWidth(3, twips);
        QVERIFY(g.columnWidth(3) >= needed(3));
    }

    // A shown column is never narrower than its widest figure (an amount, a
    // quantity, a date): it grows when one is written, and a column shown
    // later takes it too; other texts keep the width the window gave.
    void figuresShowWhole_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("grows");
        QTest::newRow("an amount") << QStringLiteral("2,369,500.00") << true;
        QTest::newRow("a negative amount") << QStringLiteral("-987,654,321.99") << true;
        QTest::newRow("a quantity") << QStringLiteral("10") << true;
        QTest::newRow("a date") << QStringLiteral("12/14/2021") << true;
        QTest::newRow("a date with its month named") << QStringLiteral("14 Dec 2021") << true;
        QTest::newRow("a stored date-time") << QStringLiteral("2021-12-28 14:30:05") << true;
        QTest::newRow("a time") << QStringLiteral("3:15:00 PM") << true;
        QTest::newRow("a name") << QStringLiteral("ANESTHESIA MACHINE") << false;
        QTest::newRow("a name with a month") << QStringLiteral("MAY FLOWER 12") << false;
        QTest::newRow("a long text of digits") << QString(60, QLatin1Char('9')) << false;
    }
    void figuresShowWhole() {
        QFETCH(QString, cell);
        QFETCH(bool, grows);
        EntryGrid g;
        g.setFormatString(QStringLiteral("||"));   // blank titles, which take no width
        g.setRows(3);
        g.setColWidth(0, 150);
        g.setColWidth(1, 150);   // 10 pixels: narrower than any figure
        g.setColWidth(2, 0);
        g.show();
        const int given = g.columnWidth(1);
        g.setCellText(2, 1, cell);
        g.setCellText(2, 2, cell);
        const int needed = fa::ui::cellWidth(g, g.model()->index(1, 1));
        QVERIFY(needed > given);
        QCOMPARE(g.columnWidth(1), grows ? needed : given);
        QVERIFY(g.isColumnHidden(2));   // a hidden column stays hidden
        g.setColWidth(2, 150);
        QCOMPARE(g.columnWidth(2), grows ? needed : given);
        // A new list without the figure keeps the column as wide.
        g.gridModel()->replaceDataRows({{QString(), QStringLiteral("-")}});
        QCOMPARE(g.columnWidth(1), grows ? needed : given);
    }

    // A long list is measured as it comes into view, not whole: a wide
    // figure far down widens its column when it is scrolled to.
    void aFigureComingIntoViewShowsWhole() {
        EntryGrid g;
        g.setFormatString(QStringLiteral("||"));
        QVector<QStringList> rows(5000, QStringList{QString(), QStringLiteral("1")});
        rows.last()[1] = QStringLiteral("987,654,321.99");
        g.gridModel()->replaceDataRows(rows);
        g.setColWidth(1, 600);
        g.resize(300, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const int needed = fa::ui::cellWidth(g, g.model()->index(4999, 1));
        QVERIFY(g.columnWidth(1) < needed);
        g.scrollToBottom();
        QCOMPARE(g.columnWidth(1), needed);
    }

    // A cell holding a date-time as it is stored shows the date in the
    // program's form, with its time only when it is not midnight; the cell
    // keeps what was written, and other texts show as they are.
    void storedDatesShowAsDates_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("shown");
        QTest::newRow("midnight") << QStringLiteral("2021-12-28 00:00:00") << QStringLiteral("12/28/2021");
        QTest::newRow("a time of day") << QStringLiteral("2021-12-28 14:30:05") << QStringLiteral("12/28/2021 14:30:05");
        QTest::newRow("a date alone") << QStringLiteral("2021-12-28") << QStringLiteral("2021-12-28");
        QTest::newRow("no date") << QStringLiteral("2021-13-45 00:00:00") << QStringLiteral("2021-13-45 00:00:00");
        QTest::newRow("a code") << QStringLiteral("PO-21-000101") << QStringLiteral("PO-21-000101");
    }
    void storedDatesShowAsDates() {
        QFETCH(QString, cell);
        QFETCH(QString, shown);
        EntryGrid g;
        g.setFormatString(QStringLiteral("|Transfer Date"));
        g.setRows(2);
        g.setCellText(1, 1, cell);
        QCOMPARE(g.model()->index(0, 1).data().toString(), shown);
        QCOMPARE(g.CellText(1, 1), cell);
    }

    // A view still hears events while it is destroyed (its viewport and
    // headers go before the column keeper): the keeper measures a standing
    // view on a resize or a new font, and never one whose destruction has
    // begun.
    void aViewBeingDestroyedIsNotMeasured() {
        CountingModel model(3, 2);
        for (int r = 0; r < 3; ++r) model.setItem(r, 1, new QStandardItem(QStringLiteral("1,234,567.89")));
        auto* view = new QTableView;
        view->setModel(&model);
        fa::ui::keepColumnsWhole(view);
        view->resize(300, 200);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QVERIFY(readsOnResizeAndFont(view->viewport(), model) > 0);
        int readsWhileDestroyed = -1;
        QObject* viewport = view->viewport();
        new DeletionProbe(viewport, [&] { readsWhileDestroyed = readsOnResizeAndFont(viewport, model); });
        delete view;
        QCOMPARE(readsWhileDestroyed, 0);
    }

    // Rows are as high as the grid's text (and its entry box's) needs; a grid asked to show four
    // rows is never laid out shorter than its titles and four rows, and a
    // grid that appears shows its first column, wherever its current cell
    // was put while it was hidden.
    void aGridShowsItsRowsFromTheFirstColumn() {
        QWidget window;
        auto* g = new EntryGrid;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(g);
        g->setLeastRowsShown(fa::ui::kEntryGridRows);
        g->setFormatString(QStringLiteral("|A|B|C|D|E|F|G|H"));
        g->setRows(10);
        for (int c = 0; c < g->Cols(); ++c) g->setColWidth(c, 2000);
        QCOMPARE(g->verticalHeader()->defaultSectionSize(),
                 std::max(g->fontMetrics().height(), g->entryBox()->fontMetrics().height()) + 6);
        window.resize(300, 40);   // far too low for four rows
        g->setRow(1);
        g->setCol(g->Cols() - 1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(g->viewport()->height() >= fa::ui::kEntryGridRows * g->verticalHeader()->defaultSectionSize());
        QCOMPARE(g->horizontalScrollBar()->value(), g->horizontalScrollBar()->minimum());
        QCOMPARE(g->Col(), g->Cols() - 1);   // the current cell stays where it was
        // A row height the window sets is kept when the font changes.
        g->verticalHeader()->setDefaultSectionSize(40);
        QFont larger = g->font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        g->setFont(larger);
        QCOMPARE(g->verticalHeader()->defaultSectionSize(), 40);
    }
};

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
