/*
 * Tests the asset status window and its save and print routines against a prepared test database.
 * Each test starts from the data that prepare() loads and ends with the audit, register and master
 * tables emptied and the runtime reset, so no test sees another test's changes. The window is
 * opened over one fixed filter. Statuses are chosen through the grid's pick list, and results are
 * read back from the grid, the register's status column and the audit log. The save routines are
 * also called directly, to check how quotes are carried in stored values and in the audit remark.
 */
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "GridDriver.h"
#include "PickListDriver.h"
#include "RegisterFixture.h"
#include "../reporting/ReportTestKit.h"
#include "core/mod_Report.h"
#include "platform/reporting/Report.h"
#include "platform/ui/Ui.h"
#include "register/frmAssetStatus.h"
#include "services/ctlGrid.h"

using namespace fa;
using namespace register_fixture;
using ui::Answer;
using ui::Icon;
using ui::UiScript;

namespace {

// Reads one column of the asset grid from row 1 down, because row 0 holds the column titles (the
// header checks in listsTheFilteredAssets read them at row 0).
QStringList gridColumn(const frmAssetStatus& w, int column) {
    QStringList out;
    for (int r = 1; r < w.gridAsset->Rows(); ++r) out << w.gridAsset->GetText(r, column);
    return out;
}

// Picks a status in the last column of a row through its "..." button; an
// empty status closes the pick list without a choice.
void chooseStatus(UiScript& ui, frmAssetStatus& w, int row, const QString& status) {
    // The new-status cell must be current, with its entry open, before the browse button can show
    // the pick list.
    GridDriver grid(w.gridAsset);
    grid.moveTo(row, frmAssetStatus::ColNewStatus);
    QVERIFY(grid.entryOpen());
    // The handler is queued before the click because the pick list opens as a modal dialog during
    // the click.
    ui.onModal(status.isEmpty() ? pick_driver::cancel() : pick_driver::choose(status));
    grid.clickBrowse();
    // Escape leaves the cell without undoing the pick: the chosen status ids stay in the grid, as
    // saveSetsEveryChosenStatusOrNone checks right after its picks.
    grid.escape();
}

}  // namespace

class TestAssetStatus : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    QTemporaryDir m_home;
    QTemporaryDir m_dir;

    Database& db() { return m_db->db(); }
    // Reads the stored status id of one asset, with the property number bound as a parameter.
    QString statusOf(const QString& prop) {
        return db().scalar(QStringLiteral("SELECT FAStat FROM tbFAAssetManager WHERE PropNum = :p"),
                           {{QStringLiteral(":p"), prop}})
            .toString();
    }
    // Returns the audit remarks in the order they were logged, so a test can compare the whole
    // sequence of lines written.
    QStringList auditRemarks() {
        return column(db().query(QStringLiteral("SELECT Remarks FROM tbFaUserLogs ORDER BY LogID")),
                      QStringLiteral("Remarks"));
    }
    // The window over the assets whose number or name holds "P-00", every status.
    std::unique_ptr<frmAssetStatus> openStatus() {
        auto w = std::make_unique<frmAssetStatus>();
        // The spaces around the code do not stop the match: listsTheFilteredAssets still finds
        // P-001 to P-006.
        w->setProperty("itemCode", QStringLiteral(" P-00 "));
        w->setProperty("condition", QString());
        w->show();
        return w;
    }

private slots:
    void initTestCase() {
        REQUIRE_TEST_BACKEND();
        reporttest::useTemporaryHome(m_home);
        m_db = std::make_unique<TestDatabase>();
    }
    void init() {
        // Each test reloads the fixture data and gets a new reports folder in m_dir.
        prepare(*m_db);
        reporttest::makeReportsFolder(m_dir);
    }
    void cleanup() {
        // Empties the three tables the tests read and change, so the next init starts from the
        // prepared data alone.
        for (const char* table : {"tbFaUserLogs", "tbFAAssetManager", "tbFAMaster"})
            db().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        resetRuntime();
    }
    // Members are destroyed in reverse order of declaration, so without this reset the database
    // would close only after both temporary folders were removed; resetting here closes it first.
    void cleanupTestCase() { m_db.reset(); }

    void listsTheFilteredAssets() {
        UiScript ui;
        auto w = openStatus();
        QCOMPARE(w->windowTitle(), QString());
        // The grid has eleven columns, and the two status titles tell the present status apart
        // from the one to set.
        QCOMPARE(w->gridAsset->cols(), 11);
        QCOMPARE(w->gridAsset->GetText(0, frmAssetStatus::ColOldStatus), QStringLiteral("OLD STATUS"));
        QCOMPARE(w->gridAsset->GetText(0, frmAssetStatus::ColNewStatus), QStringLiteral(">>NEW STATUS<<"));
        // The filter gives six assets in property-number order, each with its present status from
        // the register.
        QCOMPARE(gridColumn(*w, frmAssetStatus::ColPropNum), (QStringList{"P-001", "P-002", "P-003", "P-004", "P-005", "P-006"}));
        QCOMPARE(gridColumn(*w, frmAssetStatus::ColOldStatus),
                 (QStringList{"Active", "Active", "Inactive", "Active", "Active", "Disposed"}));
        QCOMPARE(w->gridAsset->GetText(4, frmAssetStatus::ColDepartment), QStringLiteral("NURSING SERVICE"));
        QCOMPARE(w->gridAsset->GetText(4, frmAssetStatus::ColItemName), QStringLiteral("DEFIBRILLATOR"));
        QVERIFY(ui.messages().isEmpty());

        // A filter that matches nothing still leaves the header and one blank row, so Rows() is 2
        // and not 1.
        frmAssetStatus none;
        none.setProperty("itemCode", QStringLiteral("NO SUCH ASSET"));
        none.show();
        QCOMPARE(none.gridAsset->Rows(), 2);   // the one empty row
        QVERIFY(none.gridAsset->GetText(1, frmAssetStatus::ColPropNum).isEmpty());
    }

    // Three statuses chosen, the second asset renumbered since the load:
    // nothing changes and the message names it. With all three there, one
    // save sets them all and writes one audit line; the list shows them as
    // the present statuses.
    void saveSetsEveryChosenStatusOrNone() {
        UiScript ui;
        auto w = openStatus();
        chooseStatus(ui, *w, 1, QStringLiteral("Disposed"));
        chooseStatus(ui, *w, 2, QStringLiteral("Inactive"));
        chooseStatus(ui, *w, 4, QStringLiteral("Active-No Ledger"));
        chooseStatus(ui, *w, 5, QStringLiteral("Disposed"));
        chooseStatus(ui, *w, 5, QString());   // changed their mind: no status for P-005
        // Each chosen name is kept as its status id: Disposed gives 2, Inactive 1 and Active-No
        // Ledger 5. Row 5 is empty again after the cancelled pick, and rows 3 and 6 were never
        // chosen.
        QCOMPARE(gridColumn(*w, frmAssetStatus::ColNewStatId), (QStringList{"2", "1", "", "5", "", ""}));
        QCOMPARE(w->gridAsset->GetText(2, frmAssetStatus::ColNewStatus), QStringLiteral("Inactive"));

        // Renaming P-002 behind the open window makes one chosen asset missing at save time.
        db().exec(QStringLiteral("UPDATE tbFAAssetManager SET PropNum = 'P-002B' WHERE PropNum = 'P-002'"));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Asset not Found.\nProperty #: P-002"));
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        // The save is all or nothing: P-001 and P-004 were both chosen and both still exist, yet
        // they keep status 0, and no audit line is written.
        QCOMPARE(statusOf(QStringLiteral("P-001")), QStringLiteral("0"));
        QCOMPARE(statusOf(QStringLiteral("P-004")), QStringLiteral("0"));
        QVERIFY(auditRemarks().isEmpty());
        QCOMPARE(w->gridAsset->GetText(1, frmAssetStatus::ColNewStatId), QStringLiteral("2"));   // choices kept

        db().exec(QStringLiteral("UPDATE tbFAAssetManager SET PropNum = 'P-002' WHERE PropNum = 'P-002B'"));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Masterfile status updated."));
        QCOMPARE(ui.lastMessage().icon, Icon::Information);
        QCOMPARE(ui.lastMessage().title, QString());
        // After a good save the grid reloads: the chosen statuses become the old ones and the
        // choice columns are cleared. P-003 and P-006 were never chosen and keep their statuses.
        QCOMPARE(gridColumn(*w, frmAssetStatus::ColOldStatus),
                 (QStringList{"Disposed", "Inactive", "Inactive", "Active-No Ledger", "Active", "Disposed"}));
        QCOMPARE(gridColumn(*w, frmAssetStatus::ColNewStatId), QStringList(6, QString()));
        QCOMPARE(gridColumn(*w, frmAssetStatus::ColNewStatus), QStringList(6, QString()));
        // P-005's choice was cleared before the save, so its status is untouched.
        QCOMPARE(statusOf(QStringLiteral("P-005")), QStringLiteral("0"));
        // Three assets changed, but a single audit line is written, and it quotes only the last
        // update, P-004 to 5.
        QCOMPARE(auditRemarks(),
                 QStringList{QStringLiteral("Updated Asset Status. (update tbFAAssetManager set FAStat = \"5\" "
                                            "where PropNum = \"P-004\")")});
    }

    void saveWithNothingChosen() {
        UiScript ui;
        auto w = openStatus();
        // Saving with no choice still reports success and writes an audit line with empty
        // brackets, while every status, such as P-003's 1, stays as it was.
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Masterfile status updated.")});
        QCOMPARE(auditRemarks(), QStringList{QStringLiteral("Updated Asset Status. ()")});
        QCOMPARE(statusOf(QStringLiteral("P-003")), QStringLiteral("1"));
    }

    // The remark carries the last update with double quotes for single ones;
    // the values themselves are bound and stored as they are.
    void quotesInTheRemarkAndTheValues() {
        // Two changes are given. The remark quotes only the second, and its single quote turns
        // into a double one.
        const QVector<AssetStatusChange> changes = {{QStringLiteral("P-001"), QStringLiteral("1")},
                                                    {QStringLiteral("P-O'BRIEN"), QStringLiteral("2")}};
        QCOMPARE(assetStatusRemark(changes), QStringLiteral("Updated Asset Status. (update tbFAAssetManager set "
                                                            "FAStat = \"2\" where PropNum = \"P-O\"BRIEN\")"));
        // A property number holding a single quote is matched and updated as written.
        QVERIFY(saveAssetStatuses(db(), changes, QStringLiteral("1003")).saved);
        QCOMPARE(statusOf(QStringLiteral("P-O'BRIEN")), QStringLiteral("2"));
        // A property number shaped like an SQL condition is matched as a plain value. No asset has
        // it, so the save is refused and names it as missing, and no asset gets status 5.
        const AssetStatusSave refused =
            saveAssetStatuses(db(), {{QStringLiteral("x' OR '1'='1"), QStringLiteral("5")}}, QStringLiteral("1003"));
        QVERIFY(!refused.saved);
        QCOMPARE(refused.missingPropNum, QStringLiteral("x' OR '1'='1"));
        QCOMPARE(m_db->count(QStringLiteral("tbFAAssetManager"), {{QStringLiteral("FAStat"), QStringLiteral("5")}}),
                 qint64(0));
    }

    // The count sheet: the same assets as the list, with the fourteen values.
    void printTheCountSheet() {
        UiScript ui;
        ReportOpenLog log;
        // The first question, whether to export, is answered No. The report preview then opens as
        // a modal dialog, which the handler below deals with.
        ui.answer(Answer::No);   // no export
        QString pdf;
        // The preview is written to a PDF and its text kept; the dialog is then rejected so that
        // the click returns.
        ui.onModal([&](QDialog& d) {
            const QString file = m_dir.filePath(QStringLiteral("count.pdf"));
            runtime().gReport->writePdf(file);
            pdf = reporttest::pdfText(file);
            d.reject();
        });
        frmAssetStatus w;
        // Department 2 with condition 0 limits the sheet: P-002 and P-005 appear, while P-001 and
        // P-004 do not.
        w.setProperty("DeptId", QStringLiteral("2"));
        w.setProperty("condition", QStringLiteral("0"));   // Active
        w.show();
        QTest::mouseClick(w.cpvButton1, Qt::LeftButton);
        QCOMPARE(log.openings().size(), 1);
        // The report opens once with fourteen values. The first is the hospital name, and the
        // sixth reads 2, the same as the DeptId given above.
        QCOMPARE(log.openings()[0].values.size(), 14);
        QCOMPARE(log.openings()[0].values.value(0).toString(), QStringLiteral("MERCY GENERAL HOSPITAL"));
        QCOMPARE(log.openings()[0].values.value(5).toString(), QStringLiteral("2"));
        QVERIFY2(pdf.contains(QStringLiteral("ASSET COUNT SHEET")), qPrintable(pdf));
        QVERIFY2(pdf.contains(QStringLiteral("P-002")) && pdf.contains(QStringLiteral("P-005")), qPrintable(pdf));
        QVERIFY2(!pdf.contains(QStringLiteral("P-001")) && !pdf.contains(QStringLiteral("P-004")), qPrintable(pdf));
        QVERIFY2(pdf.contains(QStringLiteral("Count")), qPrintable(pdf));
        // Every scripted answer was used, so the export question was really asked.
        QCOMPARE(ui.unanswered(), 0);
    }
};

QTEST_MAIN(TestAssetStatus)
#include "tst_assetstatus.moc"
