#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

// A report file (NAME.rpt) read into memory: its parameter lists, its query and
// its layout. reports/README.md describes the text format.
namespace fa::reporting {

// Anything that keeps a report from opening: a malformed file (the message
// names the file and line), a bad parameter value, a failing query, no font.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

enum class ParamType { Text, Number, Date, Year, Codes };

struct ParameterDecl {
    QString name;
    ParamType type = ParamType::Text;
    QString defaultValue;   // what a value left out becomes
    int line = 0;
};

enum class Align { Left, Center, Right };

// One line of a header or a signatory block. Its text may name parameters
// ({COMPANY}), {TITLE}, {RUNDATE}, {PAGE}, {PAGES}, and in a group header or
// footer the group's fields ({AcctCode}); {NAME else OTHER} shows OTHER where
// NAME comes out empty.
struct TextLine {
    QString text;
    Align align = Align::Left;
    bool bold = false;
    bool italic = false;
    double size = 0;          // points; 0 = the report's size
    QString font;             // empty = the report's font
    bool sameLine = false;    // drawn on the line of the previous text
    int line = 0;
    // A barcode line (key "barcode"): the text is drawn as a Code 128
    // symbol `barcodeHeight` millimetres high; when it comes out empty, the
    // `fallback` text is encoded instead.
    bool barcode = false;
    QString fallback;
    double barcodeHeight = 12;
};

enum class ColumnFormat { Text, Date, Amount, Whole };

struct Column {
    QString field;
    QString caption;
    double width = 20;        // millimetres
    Align align = Align::Left;
    ColumnFormat format = ColumnFormat::Text;
    int scale = 2;            // decimals of an amount
    QString datePattern = QStringLiteral("MM/dd/yyyy");
    int line = 0;
};

// Counts and sums shown in a group footer or the report's totals, each under
// the column of its field.
struct Aggregates {
    QString label;            // drawn from the first column on
    QStringList counts;       // fields counted (rows whose field is not empty)
    QStringList sums;         // fields summed
    bool present = false;
};

struct GroupDecl {
    QString field;            // rows are grouped while this field keeps its value
    TextLine header;
    QString treeText;         // the group-tree entry; empty = the header's text
    Aggregates footer;
    int line = 0;
};

struct ReportDefinition {
    QString fileName;         // as opened, for messages
    QString title;            // used when the caller gives no title
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;
    QString pageSize = QStringLiteral("A4");
    bool landscape = false;
    double margin = 12;       // millimetres, all four sides
    // The number of the one document a print shows ({RRNUM}, {DocNum}); it
    // goes into the name of the PDF file a print without a printer proposes.
    QString document;
    int documentLine = 0;

    QVector<QVector<ParameterDecl>> parameterLists;
    QString query;
    int queryLine = 0;
    // Set when the query is "CALL name(:A, ...)": the rows come from that
    // registered stored procedure, called with the parameters in that order.
    QString procedure;

    QVector<TextLine> reportHeader;
    QVector<TextLine> pageHeader;
    QVector<Column> columns;
    QVector<GroupDecl> groups;
    Aggregates totals;
    QVector<TextLine> signatories;

    // Every declared name, once, with the first declaration of it.
    QVector<ParameterDecl> allParameters() const;
};

// The ranges a file's layout numbers must keep to: sizes in points, lengths
// in millimetres.
inline constexpr double kMinFontSize = 4, kMaxFontSize = 72;
inline constexpr double kMinColumnWidth = 1, kMaxColumnWidth = 400;
inline constexpr double kMinMargin = 1, kMaxMargin = 50;
inline constexpr double kMinBarcodeHeight = 2, kMaxBarcodeHeight = 100;

// The stored procedures a report file may take its rows from (CALL): the
// ones that only read.
const QStringList& reportProcedures();

// Reads and checks a report file. Throws ReportError naming file and line.
ReportDefinition readReportFile(const QString& path);
ReportDefinition parseReport(const QString& text, const QString& fileName);

}  // namespace fa::reporting
