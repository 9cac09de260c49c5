/*
 * Backs the data manager. tableChoices lists each master table with its text file and a query
 * whose columns are aliased a to d, so loadTable reads every table the same way. readTextFile
 * reads text files line by line and cuts each line into four columns with splitLine, which takes
 * fields off the front with GetWord. saveTestRows replaces the contents of tbTestInsert with such
 * rows inside one transaction.
 */
#include "masters/DataManager.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

#include "platform/db/Database.h"

namespace fa::data_manager {

namespace {

QString titles(std::initializer_list<const char*> names) {
    QString text;
    // Each name is led by a tab, so {"ID", "Name"} gives tab, ID, tab, Name.
    for (const char* name : names) text += u'\t' + QString::fromLatin1(name);
    return text;
}

}  // namespace

const QVector<TableChoice>& tableChoices() {
    // Shared by the Sections and the Master Items entries.
    static const QString sections = QStringLiteral(
        "SELECT DeptID AS a, Department AS b, DeptHeadID AS c, Status AS d FROM tbFADepartment ORDER BY a");
    // Built once, on the first call, and kept for the program's life; every caller gets a
    // reference to the same vector.
    static const QVector<TableChoice> choices{
        {QStringLiteral("Departments"), QStringLiteral("Department.txt"),
         QStringLiteral("SELECT PDeptID AS a, PDept AS b, COALESCE(PDeptHeadID, '') AS c, Status AS d "
                        "FROM tbFAParentDepartment ORDER BY a"),
         QStringLiteral("4"), titles({"ID", "Name", "Head", "status"})},
        {QStringLiteral("Sections"), QStringLiteral("Section.txt"), sections, QStringLiteral("4"),
         titles({"ID", "Name", "Head", "status"})},
        {QStringLiteral("Suppliers"), QStringLiteral("Suppliers.txt"),
         QStringLiteral("SELECT SupplierID AS a, SupplierName AS b, Address1 AS c, Status AS d "
                        "FROM tbFASupplier ORDER BY a"),
         QStringLiteral("4"), titles({"ID", "Name", "Address", "status"})},
        {QStringLiteral("Asset Types"), QStringLiteral("AssetTypes.txt"),
         QStringLiteral("SELECT MajorCode AS a, Major AS b, Active AS c, Account AS d "
                        "FROM tbFAMajorCategory ORDER BY a"),
         QStringLiteral("4"), titles({"ID", "Name", "Status", "Account Code"})},
        {QStringLiteral("Account Codes"), QStringLiteral("AccountCode.txt"),
         QStringLiteral("SELECT CategoryID AS a, Category AS b, Active AS c, Life AS d FROM tbFACategory ORDER BY a"),
         QStringLiteral("4"), titles({"ID", "Name", "Status", "life", "Mode"})},
        // The master items have no list of their own: they show the sections.
        {QStringLiteral("Master Items"), QStringLiteral("MasterItems.txt"), sections, QStringLiteral("4"),
         titles({"ID", "Name", "Head", "status"})},
    };
    return choices;
}

QString importFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/import");
}

QString GetWord(QString& line, const QString& separator) {
    const qsizetype at = line.indexOf(separator);
    if (at < 0) {
        const QString rest = line;
        line.clear();
        return rest;
    }
    // For line "10,Admin" and ",", at is 2: "10" is answered and line becomes "Admin". A separator
    // at the front gives an empty word.
    const QString word = line.left(at);
    line.remove(0, at + separator.size());
    return word;
}

QStringList splitLine(const QString& text) {
    QString rest = text;
    QStringList fields;
    // Always four untrimmed fields. "10,Admin" gives 10, Admin and two empty texts, while
    // "1,2,3,4,5" gives 1, 2, 3 and 4 and drops 5.
    for (int i = 0; i < 4; ++i) fields << GetWord(rest, QStringLiteral(","));
    return fields;
}

bool readTextFile(const QString& path, QVector<QStringList>* rows, QString* error) {
    QFile file(path);
    if (!file.exists()) {
        *error = QStringLiteral("The file %1 was not found.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("The file %1 cannot be read: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    QTextStream in(&file);
    QVector<QStringList> read;
    // readLineInto drops each line ending; an empty line still gives four empty fields.
    QString line;
    while (in.readLineInto(&line)) read.append(splitLine(line));
    // A stream error after the loop fails the whole read. `rows` is set only on success, so a
    // failed read leaves it unchanged.
    if (in.status() != QTextStream::Ok) {
        *error = QStringLiteral("The file %1 cannot be read.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    *rows = std::move(read);
    return true;
}

QVector<QStringList> loadTable(Database& db, const TableChoice& choice) {
    const RowSet found = db.query(choice.query);
    QVector<QStringList> rows;
    rows.reserve(found.size());
    for (int i = 0; i < found.size(); ++i)
        rows.append({found.text(i, QStringLiteral("a")), found.text(i, QStringLiteral("b")),
                     found.text(i, QStringLiteral("c")), found.text(i, QStringLiteral("d"))});
    return rows;
}

void saveTestRows(Database& db, const QVector<QStringList>& rows) {
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM tbTestInsert"));
    for (const QStringList& row : rows) {
        // Missing fields of a short row are stored as empty text; fields past the fourth are not
        // written.
        auto cell = [&row](int i) { return i < row.size() ? row[i] : QString(); };
        db.exec(QStringLiteral("INSERT INTO tbTestInsert (PDeptID, PDept, PdeptHeadID, Status) "
                               "VALUES (:a, :b, :c, :d)"),
                {{QStringLiteral(":a"), cell(0)},
                 {QStringLiteral(":b"), cell(1)},
                 {QStringLiteral(":c"), cell(2)},
                 {QStringLiteral(":d"), cell(3)}});
    }
    // The commit comes after the last insert, so the delete and every insert are stored together.
    tx.commit();
}

}  // namespace fa::data_manager
