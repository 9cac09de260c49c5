/*
 * Drives the master-data windows with simulated keys, clicks and modal answers: the department and
 * section builder, the supplier builder, the audit-trail viewer, the data manager and their
 * reports. After each action the tests check grids, message boxes, stored rows and audit lines.
 * open() creates a seeded TestDatabase for a test and points the runtime globals the windows read
 * at it: connection, signed-in user, company name and address. It also builds a reports folder.
 * UiScript records every message box and answers a modal dialog with whatever onModal set, so that
 * answer must be set before the click that opens the dialog. cleanup resets the runtime before
 * dropping the database.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "../reporting/ReportTestKit.h"
#include "GridDriver.h"
#include "PickListDriver.h"
#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "core/mod_Report.h"
#include "masters/DataManager.h"
#include "masters/AuditTrail.h"
#include "masters/frmAuditTrailLogs.h"
#include "masters/frmBuildDepartment.h"
#include "masters/frmBuildSupplier.h"
#include "masters/frmDBManager.h"
#include "platform/reporting/Report.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"

using namespace fa;
using ui::Icon;
using ui::UiScript;

namespace {

// The signed-in employee code; auditLines reads only the lines this user wrote.
const QString kUser = QStringLiteral("1003");

// keyClicks sends real key events, so the window's typing handlers run (typed "radio" reads back
// "RADIO"), which setText would bypass.
void retype(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
}

void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// Makes the data row whose column `col` reads `text` current.
void selectRow(ui::EntryGrid* grid, int col, const QString& text) {
    // Row 0 is the header, so the search starts at 1.
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->CellText(r, col) == text) {
            grid->setRow(r);
            return;
        }
    // QFAIL records the failure and returns from this helper.
    QFAIL(qPrintable(text + QStringLiteral(" is not listed")));
}

QStringList column(ui::EntryGrid* grid, int col) {
    QStringList out;
    // Collects the data rows of one column, skipping the header; a grid with nothing listed still
    // yields one empty row.
    for (int r = 1; r < grid->Rows(); ++r) out << grid->CellText(r, col);
    return out;
}

void showActive(QWidget& w) {
    // The focus checks need the window active; qWaitForWindowActive blocks until the window system
    // activates it or gives up.
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Closes the report viewer the print shows.
std::function<void(QDialog&)> closeViewer() {
    // Rejecting the viewer dialog closes it, so the modal print returns to the test.
    return [](QDialog& d) { d.reject(); };
}

}  // namespace

// Each test slot builds its windows against the database open() creates. m_home is a temporary
// home set once for the whole run.
class TestMasterWindows : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    // Holds the reports folder open() makes and the PDFs renderPdf writes.
    QTemporaryDir m_dir;
    // Owned here so that the connection runtime().gConnection points to lives until cleanup.
    std::unique_ptr<TestDatabase> m_db;

    TestDatabase& open() {
        // Default construction gives the seeded data: ten departments, 25 sections and ten
        // suppliers.
        m_db = std::make_unique<TestDatabase>();
        runtime().gConnection = &m_db->db();
        runtime().gEmployeeCode = kUser;
        runtime().gCompanyName = QStringLiteral("Lakeview Medical Center");
        runtime().gHospAddress = QStringLiteral("12 Main Street");
        reporttest::makeReportsFolder(m_dir);
        return *m_db;
    }

    // The audit lines the signed-in user wrote, oldest first.
    QStringList auditLines() {
        // Ordering by LogID gives insert order, so the last entry is the newest line.
        const RowSet rows = m_db->db().query(
            QStringLiteral("SELECT Remarks FROM tbFaUserLogs WHERE userid = :u ORDER BY LogID"), {{QStringLiteral(":u"), kUser}});
        QStringList out;
        for (int i = 0; i < rows.size(); ++i) out << rows.text(i, 0);
        return out;
    }

    QString value(const QString& sql, const QString& key) {
        return m_db->db().scalar(sql, {{QStringLiteral(":k"), key}}).toString();
    }

    // The title is set before the report is opened. If opening fails, the captured UI texts are
    // returned in place of the report text so that a failing check shows why. Otherwise the report
    // is written to a PDF in m_dir and released, and the PDF's text is returned.
    QString renderPdf(const QString& file, const QVariantList& values, const QString& title) {
        UiScript ui;
        runtime().gReportTitle = title;
        OpenMainReport(runtime().gReportsPath + u'/' + file, values);
        if (!runtime().gReportOpened) return QStringLiteral("<not opened: %1>").arg(ui.texts().join(u'\n'));
        const QString pdf = m_dir.filePath(file + QStringLiteral(".pdf"));
        runtime().gReport->writePdf(pdf);
        runtime().gReport.reset();
        return reporttest::pdfText(pdf);
    }

private slots:
    // The temporary home is set once, before any test runs.
    void initTestCase() { reporttest::useTemporaryHome(m_home); }
    void init() {
        REQUIRE_TEST_BACKEND();
        resetRuntime();
    }
    void cleanup() {
        // The runtime is reset before the database is dropped, so the global connection no longer
        // points at it when it goes.
        resetRuntime();
        m_db.reset();
    }

    // ---- Departments and sections ---------------------------------------------

    void departmentListAndOpening() {
        TestDatabase& t = open();
        UiScript ui;
        frmBuildDepartment w;
        QCOMPARE(w.windowTitle(), QStringLiteral("BUILD FILE"));
        QCOMPARE(w.tab0->currentIndex(), int(frmBuildDepartment::kDepartmentPage));
        // With ten seeded departments, the proposed code is 11.
        QCOMPARE(w.txtDeptID->text(), QStringLiteral("11"));
        // Rows by name, with the head's name and the status painted.
        QCOMPARE(column(w.gridPDepartment, 2).first(), QStringLiteral("ADMINISTRATION"));
        QCOMPARE(column(w.gridPDepartment, 2).last(), QStringLiteral("SURGERY"));
        QCOMPARE(w.gridPDepartment->CellText(1, 4), QStringLiteral("Alvarez, Marissa Torres"));
        // After loading, the last row is current.
        QCOMPARE(w.gridPDepartment->Row(), w.gridPDepartment->Rows() - 1);
        // The status cell of the first row is painted dark green (0x008000) for this seeded
        // department.
        QCOMPARE(w.gridPDepartment->gridModel()->data(w.gridPDepartment->gridModel()->index(1, 0), Qt::BackgroundRole)
                     .value<QColor>(),
                 QColor(0x00, 0x80, 0x00));
        // The entry page stays disabled until Add or Edit opens a record.
        QVERIFY(!w.tab1->isTabEnabled(frmBuildDepartment::kEntryPage));
        QCOMPARE(auditLines(), QStringList{QStringLiteral("Viewed Build Departments and Sections")});
        // The search finds codes and names; nothing found empties the box and
        // leaves the rows.
        retype(w.txtPDepartment1, QStringLiteral("radio"));
        QCOMPARE(w.txtPDepartment1->text(), QStringLiteral("RADIO"));
        QTest::keyClick(w.txtPDepartment1, Qt::Key_Return);
        QCOMPARE(column(w.gridPDepartment, 2), QStringList{QStringLiteral("RADIOLOGY")});
        retype(w.txtPDepartment1, QStringLiteral("NOTHING LIKE IT"));
        QTest::keyClick(w.txtPDepartment1, Qt::Key_Return);
        QVERIFY(w.txtPDepartment1->text().isEmpty());
        // A search that finds nothing clears the box but keeps the previous rows listed.
        QCOMPARE(column(w.gridPDepartment, 2), QStringList{QStringLiteral("RADIOLOGY")});
        // t is not used here; open() is called only for its setup.
        Q_UNUSED(t);
    }

    // Editing: leaving the code field with the record's own code says
    // nothing; a name of blanks is refused; a failed write keeps the entry.
    void departmentEdit() {
        TestDatabase& t = open();
        UiScript ui;
        frmBuildDepartment w;
        // The code field's leave check runs on focus change, which needs an active window.
        showActive(w);
        selectRow(w.gridPDepartment, 1, QStringLiteral("5"));
        click(w.cmdEdit);
        QCOMPARE(w.txtDept->text(), QStringLiteral("RADIOLOGY"));
        // Moving focus from the code field to the name fires the leave check, and processEvents
        // lets it run. An edit under its own code must raise no message and leave the focus on the
        // name.
        w.txtDeptID->setFocus();
        w.txtDept->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(ui.messages().isEmpty());
        QCOMPARE(QApplication::focusWidget(), w.txtDept);

        w.txtDept->setText(QStringLiteral("   "));
        click(w.cmdSave);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Department Name is Empty."));
        // The blank-name message has no icon, and nothing is written.
        QCOMPARE(ui.lastMessage().icon, Icon::None);
        QCOMPARE(value(QStringLiteral("SELECT PDept FROM tbFAParentDepartment WHERE PDeptID = :k"), "5"),
                 QStringLiteral("RADIOLOGY"));

        // The same update-refusing trigger as the rules test makes the window's save fail.
        if (TestDatabase::backend() == Backend::SQLite) {
            t->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tbFAParentDepartment "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        } else {
            t->exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
                                   "END $$ LANGUAGE plpgsql"));
            t->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tbFAParentDepartment "
                                   "FOR EACH ROW EXECUTE FUNCTION refuse()"));
        }
        w.txtDept->setText(QStringLiteral("IMAGING"));
        click(w.cmdSave);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("BUILD FILE"));
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QVERIFY(ui.lastMessage().text.contains(QStringLiteral("refused")));
        // After the failure the window stays on the entry page with the typed name, so the user
        // can try again.
        QCOMPARE(w.tab1->currentIndex(), int(frmBuildDepartment::kEntryPage));
        QCOMPARE(w.txtDept->text(), QStringLiteral("IMAGING"));
        QCOMPARE(value(QStringLiteral("SELECT PDept FROM tbFAParentDepartment WHERE PDeptID = :k"), "5"),
                 QStringLiteral("RADIOLOGY"));
        // The last audit line is still the view of department 5, so a failed save writes no save
        // line.
        QCOMPARE(auditLines().last(), QStringLiteral("Viewed Build Department : 5-RADIOLOGY"));
    }

    // The proposed code is taken by another workstation before the save:
    // the save is refused, the next free code offered, nothing replaced.
    void departmentAddWhoseCodeWasTaken() {
        TestDatabase& t = open();
        UiScript ui;
        frmBuildDepartment w;
        showActive(w);
        click(w.cmdAdd);
        QCOMPARE(w.txtDeptID->text(), QStringLiteral("11"));
        // Leaving the code field of an add with a code that exists is told.
        w.txtDeptID->setFocus();
        retype(w.txtDeptID, QStringLiteral("3"));
        w.txtDept->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Department Code Exist.."));
        QCOMPARE(QApplication::focusWidget(), w.txtDeptID);
        retype(w.txtDeptID, QStringLiteral("11"));

        // A second connection stores code 11 between the proposal and the save, as another
        // workstation would.
        std::unique_ptr<Database> other = t.openAnother();
        other->exec(QStringLiteral("INSERT INTO tbFAParentDepartment (PDeptID, PDept, Status) VALUES ('11', 'OTHER', 1)"));
        w.txtDept->setText(QStringLiteral("DIETARY"));
        click(w.cmdSave);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Department Code Exist.."));
        QCOMPARE(ui.lastMessage().title, QStringLiteral("BUILD FILE"));
        // The refused save replaces the code with the next free one, 12, and keeps the typed name;
        // a second Save then stores it.
        QCOMPARE(w.txtDeptID->text(), QStringLiteral("12"));
        QCOMPARE(value(QStringLiteral("SELECT PDept FROM tbFAParentDepartment WHERE PDeptID = :k"), "11"),
                 QStringLiteral("OTHER"));
        click(w.cmdSave);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Record updated successfully."));
        QCOMPARE(value(QStringLiteral("SELECT PDept FROM tbFAParentDepartment WHERE PDeptID = :k"), "12"),
                 QStringLiteral("DIETARY"));
        QCOMPARE(auditLines().last(), QStringLiteral("Saved/Edited Build Department : 12-DIETARY"));
        // A successful save goes back to the list page and reloads it with the new row.
        QCOMPARE(w.tab1->currentIndex(), int(frmBuildDepartment::kListPage));
        QVERIFY(column(w.gridPDepartment, 2).contains(QStringLiteral("DIETARY")));
    }

    // Choosing a section's department: at site DWJ the section takes the
    // department's code and the save replaces that section; elsewhere the
    // proposed code stays.
    void sectionCodeByDepartment_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("sections");
        // At site DWJ, the section takes department 4's code and replaces section 4, so the count
        // stays 25. Any other site keeps the proposed 26 and adds a row.
        QTest::newRow("DWJ") << "DWJ" << "4" << 25;
        QTest::newRow("other site") << "LVMC" << "26" << 26;
    }
    void sectionCodeByDepartment() {
        QFETCH(QString, site);
        QFETCH(QString, code);
        QFETCH(int, sections);
        TestDatabase& t = open();
        runtime().gClientName = site;
        UiScript ui;
        frmBuildDepartment w;
        // cmdAdd0 starts a section add, proposing 26 after the 25 seeded sections.
        click(w.cmdAdd0);
        QCOMPARE(w.txtSectNum->text(), QStringLiteral("26"));
        // The department pick list is modal, so its answer (choose 4) is set before the click that
        // opens it.
        ui.onModal(pick_driver::choose(QStringLiteral("4")));
        click(w.cmdSecDept);
        QCOMPARE(w.txtSecDept->text(), QStringLiteral("LABORATORY"));
        QCOMPARE(w.txtSectNum->text(), code);
        w.txtSec->setText(QStringLiteral("BLOOD BANK"));
        click(w.cmdSave0);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Record updated successfully."));
        QCOMPARE(t.count(QStringLiteral("tbFADepartment")), sections);
        QCOMPARE(value(QStringLiteral("SELECT Department FROM tbFADepartment WHERE DeptID = :k"), code),
                 QStringLiteral("BLOOD BANK"));
        // Either way, the section is linked to department 4.
        QCOMPARE(value(QStringLiteral("SELECT PDeptID FROM tbFADepartment WHERE DeptID = :k"), code), QStringLiteral("4"));
        QCOMPARE(auditLines().last(), QStringLiteral("Saved/Edited Build Section : 4 : ") + code + QStringLiteral("-BLOOD BANK"));
    }

    // ---- Suppliers -------------------------------------------------------------

    void supplierSearch() {
        open();
        UiScript ui;
        frmBuildSupplier w;
        // Header plus the ten seeded suppliers.
        QCOMPARE(w.gridSupplier->Rows(), 11);
        // The list filters as each key is typed, with no Return needed; the text is uppercased.
        QTest::keyClicks(w.txtSupplierID, QStringLiteral("med"));
        QCOMPARE(w.txtSupplierID->text(), QStringLiteral("MED"));
        QCOMPARE(column(w.gridSupplier, 2), (QStringList{QStringLiteral("Meridian Medical Supply Co."),
                                                        QStringLiteral("Pioneer Biomedical Trading")}));
        // Nothing found: an empty list, and Edit there opens nothing.
        QTest::keyClicks(w.txtSupplierID, QStringLiteral("X"));
        // "MEDX" matches nothing, which leaves the one blank row.
        QCOMPARE(column(w.gridSupplier, 1), QStringList{QString()});
        click(w.cmdEdit);
        // An empty mode means Edit opened no record.
        QVERIFY(w.mode.isEmpty());
        QCOMPARE(w.tab3->currentIndex(), int(frmBuildSupplier::kListPage));
    }

    // Apostrophes in every field are stored as typed; the audit lines of one
    // opening follow the add, the edit and the print.
    void supplierSavesAndAuditLines() {
        TestDatabase& t = open();
        UiScript ui;
        frmBuildSupplier w;
        click(w.cmdAdd);
        // AUTO stands in the id field of an add until the save assigns a number.
        QCOMPARE(w.txtSupplierID1->text(), QStringLiteral("AUTO"));
        click(w.cmdSave);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Supplier is left blank."));
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Message"));
        // The stored row shows the save uppercases the name, contact person and TIN but keeps the
        // case of the addresses, telephone and fax; apostrophes are stored as typed everywhere.
        QTest::keyClicks(w.txtSupplier1, QStringLiteral("o'hara's"));
        w.txtAddress1->setText(QStringLiteral("1 King's Road"));
        w.txtAddress2->setText(QStringLiteral("Bldg 'A'"));
        w.txtAddress3->setText(QStringLiteral("St. John's"));
        w.txtContactPerson->setText(QStringLiteral("d'souza"));
        w.txtTelNum->setText(QStringLiteral("555-0'1"));
        w.txtFaxNum->setText(QStringLiteral("fax'"));
        w.txtTIN->setText(QStringLiteral("t'in"));
        click(w.cmdSave);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Supplier has been successfully saved."));
        // The new supplier gets id 11, after the ten seeded, with type R and status 1.
        const RowSet row = t->query(QStringLiteral("SELECT * FROM tbFASupplier WHERE SupplierID = '11'"));
        QCOMPARE(row.size(), 1);
        QCOMPARE(row.text(0, QStringLiteral("SupplierName")), QStringLiteral("O'HARA'S"));
        QCOMPARE(row.text(0, QStringLiteral("Address1")), QStringLiteral("1 King's Road"));
        QCOMPARE(row.text(0, QStringLiteral("Address2")), QStringLiteral("Bldg 'A'"));
        QCOMPARE(row.text(0, QStringLiteral("Address3")), QStringLiteral("St. John's"));
        QCOMPARE(row.text(0, QStringLiteral("ContactPerson")), QStringLiteral("D'SOUZA"));
        QCOMPARE(row.text(0, QStringLiteral("TelNum")), QStringLiteral("555-0'1"));
        QCOMPARE(row.text(0, QStringLiteral("FaxNo")), QStringLiteral("fax'"));
        QCOMPARE(row.text(0, QStringLiteral("TIN")), QStringLiteral("T'IN"));
        QCOMPARE(row.text(0, QStringLiteral("SupplierType")), QStringLiteral("R"));
        QCOMPARE(row.text(0, QStringLiteral("Status")), QStringLiteral("1"));

        selectRow(w.gridSupplier, 1, QStringLiteral("10"));
        click(w.cmdEdit);
        // Mode "1" marks an edit; clearing Active stores status 0 and leaves the name as it was.
        QCOMPARE(w.mode, QStringLiteral("1"));
        w.chkActive->setChecked(false);
        click(w.cmdSave);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Supplier has been successfully updated."));
        QCOMPARE(value(QStringLiteral("SELECT Status FROM tbFASupplier WHERE SupplierID = :k"), "10"), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("SELECT SupplierName FROM tbFASupplier WHERE SupplierID = :k"), "10"),
                 QStringLiteral("Mason's Hardware and Construction Supply"));

        // An add that is cancelled writes no audit line, as the full list below shows.
        click(w.cmdAdd);
        click(w.cmdCancel);
        // ReportOpenLog records every report opened while it exists.
        ReportOpenLog opened;
        ui.onModal(closeViewer());
        click(w.cmdPrint);
        QCOMPARE(opened.openings().size(), 1);
        // The first value "4" selects suppliers in the build-files report, and the sixth is the
        // company name in upper case.
        QCOMPARE(opened.openings()[0].values.first().toString(), QStringLiteral("4"));
        QCOMPARE(opened.openings()[0].values[5].toString(), QStringLiteral("LAKEVIEW MEDICAL CENTER"));
        // The save line of the add shows AUTO rather than the assigned id 11.
        QCOMPARE(auditLines(), (QStringList{QStringLiteral("Viewed Build Supplier"),
                                            QStringLiteral("Saved/Edited Build Supplier : AUTO-O'HARA'S"),
                                            QStringLiteral("Viewed Build Supplier : 10 - Mason's Hardware and Construction Supply"),
                                            QStringLiteral("Saved/Edited Build Supplier : 10-Mason's Hardware and Construction Supply"),
                                            QStringLiteral("Printed Report : Build Suppliers")}));
    }

    // ---- Audit-trail viewer ------------------------------------------------------

    void auditViewer() {
        TestDatabase& t = open();
        // The viewer looks up users' names in the employee table of the PASSWORD schema.
        t->exec(QStringLiteral("INSERT INTO PASSWORD.TBPASSWORDMAIN (EmployeeID, DepartmentID, LastName, FirstName, "
                               "MiddleName) VALUES ('2001', 'FA', 'Quiambao', 'Lorna', 'Reyes')"));
        const QStringList when{QStringLiteral("2024-03-01 08:15:00"), QStringLiteral("2024-03-03 09:00:00"),
                               QStringLiteral("2024-03-02 16:40:00")};
        for (int i = 0; i < when.size(); ++i)
            t->exec(QStringLiteral("INSERT INTO tbFaUserLogs (userid, Module, Remarks, Transdate) VALUES ('2001', 'FA', :r, :t)"),
                    {{QStringLiteral(":r"), QStringLiteral("line %1").arg(i)}, {QStringLiteral(":t"), when[i]}});
        UiScript ui;
        frmAuditTrailLogs w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Audit Trail Logs"));
        // A partial name is typed, and the pick list then chooses employee 2001; the name shows as
        // upper-case LAST, FIRST MIDDLE.
        w.txtUserID->setText(QStringLiteral("quia"));
        ui.onModal(pick_driver::choose(QStringLiteral("2001")));
        click(w.cmdEmp);
        QCOMPARE(w.txtUserID->text(), QStringLiteral("2001"));
        QCOMPARE(w.txtUser->text(), QStringLiteral("QUIAMBAO, LORNA REYES"));
        QCOMPARE(column(w.gridLogs, 1), (QStringList{"line 1", "line 2", "line 0"}));
        // Each line shows its time as the workstation writes it.
        const QAbstractItemModel* shown = w.gridLogs->gridModel();
        // Each shown time is workstationDateTime of the stored time, in the same newest-first
        // order.
        for (int r = 0; r < 3; ++r)
            QCOMPARE(shown->data(shown->index(r, 2)).toString(),
                     audit_trail::workstationDateTime(QStringList{when[1], when[2], when[0]}[r]));
        QVERIFY(shown->data(shown->index(0, 2)).toString().endsWith(QStringLiteral("9:00:00 AM")));
        // A cancelled pick empties the user and the list.
        ui.onModal(pick_driver::cancel());
        click(w.cmdEmp);
        QVERIFY(w.txtUserID->text().isEmpty() && w.txtUser->text().isEmpty());
        QCOMPARE(column(w.gridLogs, 1), QStringList{QString()});
        // Print with an empty ID still prints and writes its line.
        ReportOpenLog opened;
        ui.onModal(closeViewer());
        // cmdAction[1] prints. values[2] carries the user id, here empty, and the only audit line
        // is the print, since the view lines belong to user 1003.
        click(w.cmdAction[1]);
        QCOMPARE(opened.openings().size(), 1);
        QVERIFY(opened.openings()[0].opened);
        QCOMPARE(opened.openings()[0].values[2].toString(), QString());
        QCOMPARE(auditLines(), QStringList{QStringLiteral("Printed Report : Audit Trail Logs")});
    }

    // A user with more lines than a screen: the list shows the newest at
    // once and reads the rest as it is scrolled to its end (the keyboard's
    // Ctrl+End); a page that cannot be read says why and keeps what is
    // listed.
    void auditViewerReadsLinesAsItIsScrolled() {
        TestDatabase& t = open();
        t->exec(QStringLiteral("INSERT INTO PASSWORD.TBPASSWORDMAIN (EmployeeID, DepartmentID, LastName, FirstName, "
                               "MiddleName) VALUES ('2001', 'FA', 'Quiambao', 'Lorna', 'Reyes')"));
        {
            Transaction tx(t.db());
            // All 250 lines are committed in one transaction before the window reads any.
            for (int i = 0; i < 250; ++i)
                t->exec(QStringLiteral("INSERT INTO tbFaUserLogs (userid, Module, Remarks, Transdate) VALUES ('2001', 'FA', :r, :t)"),
                        {{QStringLiteral(":r"), QStringLiteral("line %1").arg(i, 3, 10, QChar(u'0'))},
                         {QStringLiteral(":t"), QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addSecs(i / 3 * 60)
                                                    .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
            tx.commit();
        }
        QStringList newestFirst;
        for (int i = 249; i >= 0; --i) newestFirst << QStringLiteral("line %1").arg(i, 3, 10, QChar(u'0'));
        const auto chooseUser = [&](UiScript& ui, frmAuditTrailLogs& w) {
            w.txtUserID->setText(QStringLiteral("quia"));
            ui.onModal(pick_driver::choose(QStringLiteral("2001")));
            click(w.cmdEmp);
        };
        // The first pass scrolls normally; the second renames the table away so that reading the
        // next page fails.
        for (const bool failing : {false, true}) {
            UiScript ui;
            frmAuditTrailLogs w;
            showActive(w);
            chooseUser(ui, w);
            // Only the newest 100 lines are listed at first.
            QCOMPARE(column(w.gridLogs, 1), newestFirst.mid(0, 100));
            const std::unique_ptr<Database> other = t.openAnother();
            // Renaming the table from another connection makes the window's next page query fail.
            if (failing) other->exec(QStringLiteral("ALTER TABLE tbFaUserLogs RENAME TO tbFaUserLogsAway"));
            w.gridLogs->setFocus();
            // Ctrl+End scrolls to the end, which makes the grid read the remaining lines.
            QTest::keyClick(w.gridLogs, Qt::Key_End, Qt::ControlModifier);
            if (failing) {
                // The table is renamed back so that choosing the user again can read.
                other->exec(QStringLiteral("ALTER TABLE tbFaUserLogsAway RENAME TO tbFaUserLogs"));
                QCOMPARE(ui.messages().size(), 1);
                QCOMPARE(ui.lastMessage().title, QStringLiteral("Audit Trail Logs"));
                QCOMPARE(ui.lastMessage().icon, Icon::Critical);
                // The failed read shows one critical message titled with the window name and keeps
                // the 100 lines already listed.
                QCOMPARE(column(w.gridLogs, 1), newestFirst.mid(0, 100));
                // Choosing the user again lists the lines anew.
                chooseUser(ui, w);
                QCOMPARE(column(w.gridLogs, 1), newestFirst.mid(0, 100));
                continue;
            }
            QVERIFY(ui.messages().isEmpty());
            // All 250 lines are listed, and the last one, row 250 after the header, is current.
            QCOMPARE(column(w.gridLogs, 1), newestFirst);
            QCOMPARE(w.gridLogs->Row(), 250);
        }
    }

    // ---- Data manager --------------------------------------------------------------

    void dataManager() {
        TestDatabase& t = open();
        // Removing the import folder makes the first load find no file.
        QDir(data_manager::importFolder()).removeRecursively();
        UiScript ui;
        frmDBManager w;
        // Save stays disabled until a file has been loaded.
        QVERIFY(!w.cmdSave->isEnabled());
        // Default before any table is chosen does nothing.
        click(w.cmdLoad);
        QVERIFY(ui.messages().isEmpty());
        // Activating index 0 picks the department table, whose default rows fill the grid (header
        // plus ten).
        emit w.cmbTables->activated(0);
        QCOMPARE(w.dataGrid->Rows(), 11);
        QCOMPARE(w.dataGrid->CellText(0, 2), QStringLiteral("Name"));
        // No file: told, and the grid stays.
        click(w.cmdLoad);
        QCOMPARE(ui.messages().size(), 1);
        // The message names the file the load looked for.
        QVERIFY(ui.lastMessage().text.contains(QStringLiteral("Department.txt")));
        QCOMPARE(w.dataGrid->Rows(), 11);
        QVERIFY(!w.cmdSave->isEnabled());

        QDir().mkpath(data_manager::importFolder());
        reporttest::writeFile(data_manager::importFolder() + QStringLiteral("/Department.txt"),
                              QStringLiteral("1,O'NEIL WARD,1001,1\n2,PHARMACY\n3,LAST ROW,,0,EXTRA\n"));
        click(w.cmdLoad);
        // Header plus the three file lines; after a load only Save is enabled.
        QCOMPARE(w.dataGrid->Rows(), 4);
        QVERIFY(w.cmdSave->isEnabled() && !w.cmdLoad->isEnabled());
        click(w.cmdSave);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Default Data Saved."));
        // The loaded rows go to tbTestInsert. The missing head id is stored empty and the fifth
        // field is dropped.
        const RowSet rows = t->query(QStringLiteral("SELECT PDeptID, PDept, PdeptHeadID, Status FROM tbTestInsert ORDER BY PDeptID"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.text(0, 1), QStringLiteral("O'NEIL WARD"));
        QCOMPARE(rows.text(1, 2), QString());
        QCOMPARE(rows.text(2, 1), QStringLiteral("LAST ROW"));
        QCOMPARE(rows.text(2, 3), QStringLiteral("0"));
        // No master table changes.
        QCOMPARE(t.count(QStringLiteral("tbFAParentDepartment")), 10);
        QCOMPARE(value(QStringLiteral("SELECT PDept FROM tbFAParentDepartment WHERE PDeptID = :k"), "1"),
                 QStringLiteral("ADMINISTRATION"));
        // After the save, the buttons swap back so that another load can start.
        QVERIFY(!w.cmdSave->isEnabled() && w.cmdLoad->isEnabled());
    }

    // Enter on the grid opens the editor with the cell's text; Enter in the
    // editor stores the text and gives the focus back to the same cell.
    void dataManagerEnterEditsTheCell() {
        open();
        UiScript ui;
        frmDBManager w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        emit w.cmbTables->activated(0);
        // GridDriver reads cells, the cursor position and the state of the cell editor.
        GridDriver g(w.dataGrid);
        // Row 1, column 2 is the first data row's name cell.
        g.moveTo(1, 2);
        const QString before = g.text(1, 2);
        QVERIFY(!before.isEmpty());
        QTest::keyClick(w.dataGrid, Qt::Key_Return);
        QVERIFY(g.entryOpen());
        QCOMPARE(g.entryText(), before);
        // End moves the editor's cursor past the text, so X is appended.
        QTest::keyClick(w.Text1, Qt::Key_End);
        QTest::keyClicks(w.Text1, QStringLiteral("X"));
        QTest::keyClick(w.Text1, Qt::Key_Return);
        QVERIFY(!g.entryOpen());
        QCOMPARE(g.text(1, 2), before + QStringLiteral("X"));
        QCOMPARE(g.row(), 1);
        QCOMPARE(g.col(), 2);
        QVERIFY(w.dataGrid->hasFocus());
    }

    // ---- Reports -------------------------------------------------------------------

    void buildFilesAndAuditReports_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("expected");
        // Four empty values sit between the first value, which selects what is listed ("2"
        // departments, "4" suppliers), and the company name and address.
        const QVariantList blanks{QString(), QString(), QString(), QString()};
        QTest::newRow("departments") << "ReportBuildFiles.rpt"
                                     << (QVariantList{"2"} + blanks + QVariantList{"LAKEVIEW", "12 Main Street"})
                                     << "Built Departments Report"
                                     << QStringList{"LAKEVIEW", "Built Departments Report",
                                                    "Department 4 - LABORATORY", "HEMATOLOGY"};
        QTest::newRow("suppliers") << "ReportBuildFiles.rpt"
                                   << (QVariantList{"4"} + blanks + QVariantList{"LAKEVIEW", "12 Main Street"})
                                   << "Built Suppliers Report"
                                   << QStringList{"LAKEVIEW", "Built Suppliers Report", "Harborview Motors",
                                                  "RICARDO YUSON"};
        // The audit report takes company, address and user id.
        QTest::newRow("audit trail") << "AuditTrailLogs.rpt" << QVariantList{"LAKEVIEW", "12 Main Street", kUser}
                                     << "Audit Trail Logs Report"
                                     << QStringList{"LAKEVIEW", "Audit Trail Logs Report", "Viewed Build Supplier"};
    }
    void buildFilesAndAuditReports() {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, title);
        QFETCH(QStringList, expected);
        open();
        {
            UiScript ui;
            // Opening the supplier window writes the "Viewed Build Supplier" line the audit report
            // must show; the scope closes the window before rendering.
            frmBuildSupplier w;   // writes an audit line for the trail
        }
        const QString text = renderPdf(file, values, title);
        for (const QString& e : expected) QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" missing:\n") + text));
        // The supplier report must not list departments, and the department report must not list
        // suppliers.
        if (values.first() == QLatin1String("4")) QVERIFY(!text.contains(QStringLiteral("LABORATORY")));
        if (values.first() == QLatin1String("2")) QVERIFY(!text.contains(QStringLiteral("Harborview")));
    }
};

// QTEST_MAIN creates the application object the widgets need, then runs every private slot.
QTEST_MAIN(TestMasterWindows)
#include "tst_masterwindows.moc"
