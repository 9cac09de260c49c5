#pragma once
// What the transfer and repair window tests share: the fixture's register in
// a database of their own, a home and a reports folder of their own, and the
// reads of what the windows stored.
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "../reporting/ReportTestKit.h"
#include "RegisterFixture.h"
#include "platform/ui/EntryGrid.h"

namespace register_fixture {

inline QStringList gridColumn(const fa::ui::EntryGrid* grid, int column) {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) out << grid->CellText(r, column);
    return out;
}

class WindowTestBed : public QObject {
protected:
    std::unique_ptr<TestDatabase> m_db;
    QTemporaryDir m_home;
    QTemporaryDir m_dir;

    fa::Database& db() { return m_db->db(); }
    QString registerValue(const QString& prop, const QString& column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM tbFAAssetManager WHERE PropNum = :p").arg(column),
                           {{QStringLiteral(":p"), prop}})
            .toString();
    }
    qint64 auditLines(const QString& remark) {
        return m_db->count(QStringLiteral("tbFaUserLogs"), {{QStringLiteral("Remarks"), remark}});
    }

    // Once the backend is known to be there.
    void openDatabase() {
        reporttest::useTemporaryHome(m_home);
        m_db = std::make_unique<TestDatabase>();
    }
    void prepareTest() {
        prepare(*m_db);
        reporttest::makeReportsFolder(m_dir);
    }
    // Empties `table` and the tables the fixture fills, and resets the run-time state.
    void emptyTables(const char* table) {
        for (const char* t : {table, "tbFaUserLogs", "tbFAAssetManager", "tbFAMaster"})
            db().exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        fa::resetRuntime();
    }
    // The columns of a table of changes another workstation makes to P-004
    // after a transfer or repair window opened, and its first rows: the asset
    // put under repair (which a transfer, showing no repair, does not
    // compare), and moved to another department. `message` is the refusal of
    // the first Save (empty: it stores), `source` the department and officer
    // the window shows after the refusal (shownSource), `from` the DeptFrom
    // and EmpFrom the Save that stores stores.
    static void changedMeanwhileRows(bool comparesRepairs) {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("from");
        QTest::newRow("put under repair")
            << "repair"
            << (comparesRepairs ? QStringLiteral("Asset P-004 went under repair on another workstation after this "
                                                 "window opened. Nothing was saved.")
                                : QString())
            << kSourceAsOpened << "3 1003";
        QTest::newRow("moved to another department")
            << "transfer" << movedMeanwhile(comparesRepairs) << "1 ADMINISTRATION / 1001 Alvarez, Marissa Torres"
            << "1 1001";
    }
    static inline const QString kSourceAsOpened = QStringLiteral("3 NURSING SERVICE / 1003 Castillo, Ramon Dizon");
    // The refusal of a window whose asset moved: a repair window compares
    // the asset's repairs too, a transfer window its place alone.
    static QString movedMeanwhile(bool comparesRepairs) {
        return QStringLiteral("Asset P-004 was %1 after it was listed: this window now shows it as it stands. "
                              "Nothing was saved.")
            .arg(comparesRepairs ? QStringLiteral("moved or repaired") : QStringLiteral("moved"));
    }
    template <class Window>
    static QString shownSource(const Window& w) {
        return w.txtSourceDepartmentID->text() + ' ' + w.txtSourceDepartment->text() + " / " +
               w.txtSourceEmpID->text() + ' ' + w.txtSourceEmp->text();
    }
    // Stored serials and the next one each must give.
    static void serialRows() {
        QTest::addColumn<QList<qint64>>("stored");
        QTest::addColumn<qint64>("next");
        QTest::newRow("empty table") << QList<qint64>{} << qint64(1);
        QTest::newRow("1 to 10: numeric order") << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << qint64(11);
        QTest::newRow("past 16 bits") << QList<qint64>{3, 32767} << qint64(32768);
    }
};

}  // namespace register_fixture
