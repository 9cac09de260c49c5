#pragma once
#include <QFont>
#include <QHash>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/RowSet.h"
#include "platform/reporting/ReportDefinition.h"
#include "platform/reporting/ReportValues.h"

class QPainter;
class QPrinter;

namespace fa::reporting {

// The default report font; the Makefile installs it.
inline const QString kDefaultFont = QStringLiteral("DejaVu Sans");

// One entry of the viewer's group tree: where a group starts.
struct GroupTreeEntry {
    QString text;
    int level = 0;
    int page = 0;
    double y = 0;   // points from the top of the page
};

// A value as the report holds it after binding: its text for headers and the
// value bound to the query.
struct BoundParameter {
    ParameterDecl decl;
    QString text;
};

// An open report: the file read, its query run on the program's connection
// with every value bound, and the pages laid out once. Drawn on the viewer,
// a printer and a PDF; exported to a spreadsheet from the same rows.
class Report {
public:
    // Reads the file, binds `values` to the parameter list their number
    // chooses, runs the query and checks the fonts. `title` is the report
    // title; empty takes the file's own. Throws ReportError.
    static std::shared_ptr<Report> open(Database& db, const QString& path, const QVariantList& values,
                                        const QString& title);

    const ReportDefinition& definition() const { return m_def; }
    QString path() const { return m_path; }
    QString title() const { return m_title; }
    const RowSet& rows() const { return m_rows; }
    const QVector<BoundParameter>& parameters() const { return m_parameters; }
    // How many of the values the caller sent were used.
    int parameterListSize() const { return m_listSize; }
    // Fonts that were not installed or lacked glyphs and were replaced.
    const QStringList& fontWarnings() const { return m_fontWarnings; }

    // Page size in points (1/72 inch).
    QSizeF pageSize() const { return m_pageSize; }
    int pageCount() const { return int(m_pages.size()); }
    const QVector<GroupTreeEntry>& groupTree() const { return m_tree; }

    // Draws one page with the painter's origin at the paper's top left
    // corner; `unitsPerPoint` is the device's resolution over 72.
    void drawPage(QPainter& painter, int page, double unitsPerPoint) const;

    // Throw ReportError.
    void writePdf(const QString& path) const;
    void print(QPrinter& printer) const;
    // The rows as a spreadsheet: typed numbers and dates, group rows, totals
    // as values. Written beside the target first, so a failure leaves no file.
    void exportSpreadsheet(const QString& path) const;

    // The text a cell shows, and for the spreadsheet the value behind it.
    QString cellText(int row, int column) const;

    // The number of the document the report prints, as its file's
    // "document" names it from the parameters and the first row; empty when
    // the file names none or it takes a field and there is no row.
    QString documentNumber() const;

    // Replaces {NAME} placeholders: parameters, TITLE, RUNDATE, and the
    // fields of `row` when given (-1: none). A group's lines name what the
    // group holds, so there a field of the row wins over a parameter of the
    // same name. Page numbers stay for drawing.
    QString expand(const QString& text, int row = -1) const;
    // A line of the report header: its parameters, and the fields of the
    // first row (a parameter wins over a field of the same name).
    QString expandHeader(const QString& text) const;

private:
    struct TextItem {
        QRectF rect;
        QString text;
        int font = 0;
        int flags = 0;
        bool pageNumbers = false;
    };
    struct BarcodeItem {
        QRectF rect;
        std::vector<bool> modules;
    };
    struct Page {
        QVector<TextItem> texts;
        QVector<QLineF> rules;
        QVector<BarcodeItem> barcodes;
    };
    // Counts and sums of one group or of the whole report, in the order of
    // the Aggregates' fields.
    struct Sums {
        QVector<qint64> counts;
        QVector<ExactAmount> sums;
    };
    // What walking the rows meets, in order. The layout and the spreadsheet
    // both follow it, so both show the same groups and totals.
    struct Walker {
        virtual ~Walker() = default;
        virtual void groupHeader(int level, int row) = 0;
        virtual void detail(int row) = 0;
        virtual void groupFooter(int level, int firstRow, const Sums& sums) = 0;
        virtual void totals(const Sums& sums) = 0;
    };
    void walk(Walker& walker) const;
    // Whether every column of `row` comes out empty.
    bool blankRow(int row) const;
    // The text of the aggregate shown under report column `column`, or a null
    // text when the aggregates show nothing there; `value` gets the number.
    QString aggregateText(const Aggregates& a, const Sums& sums, int column, double* value = nullptr) const;

    Report() = default;
    void bind(const QVariantList& values, QString& sql, Params& params);
    void resolveColumns();
    void checkFonts();
    void layout();
    int fontFor(const TextLine& line);
    int fontFor(const QString& family, double size, bool bold, bool italic);
    QString fieldText(int row, int columnIndex) const;
    // expand() with the order of look-up chosen: the row's fields before the
    // parameters or after them.
    QString fill(const QString& text, int row, bool rowFirst) const;
    // The value of one name of a text, in that order of look-up.
    QString fieldValue(const QString& name, int row, bool rowFirst) const;
    // The row whose fields the report header names: the first, or -1.
    int headerRow() const { return m_rows.size() > 0 ? 0 : -1; }

    ReportDefinition m_def;
    QString m_path;
    QString m_title;
    QString m_runDate;
    RowSet m_rows;
    QVector<BoundParameter> m_parameters;
    int m_listSize = 0;
    QVector<int> m_columnIndex;   // query column of each report column
    QVector<int> m_groupIndex;    // query column of each group
    QStringList m_fontWarnings;
    QHash<QString, QString> m_families;   // family named -> family drawn with

    QSizeF m_pageSize;
    QVector<QFont> m_fonts;
    QVector<Page> m_pages;
    QVector<GroupTreeEntry> m_tree;

    friend class Layouter;
    friend class SheetWriter;
};

}  // namespace fa::reporting
