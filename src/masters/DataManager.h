#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace fa {
class Database;

// The data manager's tables and text files of default master data.
namespace data_manager {

// One entry of the table list.
struct TableChoice {
    QString entry;          // as listed
    QString fileName;       // the text file Default reads, in the import folder
    QString query;          // lists the table as a, b, c and d
    QString columnCount;    // "4" for every entry
    QString headers;        // each title led by a tab
};

// The entries in the order of the list.
const QVector<TableChoice>& tableChoices();

// The folder the text files are read from: "import" in the program's data
// folder.
QString importFolder();

// Takes the text before the first `separator` off the front of `line` and
// answers it; without a separator the whole rest is answered and `line` is
// left empty.
QString GetWord(QString& line, const QString& separator);

// A line of a text file cut into the four grid columns: the first three
// commas separate them, text after a fourth comma is dropped.
QStringList splitLine(const QString& line);

// Reads every line of the file as grid columns. False, with the reason in
// `error`, when the file is missing or cannot be read.
bool readTextFile(const QString& path, QVector<QStringList>* rows, QString* error);

// The rows of a table choice: columns a, b, c and d as text.
QVector<QStringList> loadTable(Database& db, const TableChoice& choice);

// Empties tbTestInsert and writes the rows (columns 1 to 4 of each) in one
// transaction, the texts as they are.
void saveTestRows(Database& db, const QVector<QStringList>& rows);

}  // namespace data_manager
}  // namespace fa
