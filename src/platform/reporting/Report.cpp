#include "platform/reporting/Report.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLoggingCategory>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>
#include <QSet>
#include <bitset>
#include <cmath>
#include <functional>

#include "platform/barcode/Barcode.h"
#include "platform/db/DateText.h"
#include "platform/db/DbError.h"
#include "platform/db/ReportQuery.h"
#include "platform/db/ReportRole.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Ui.h"

Q_LOGGING_CATEGORY(lcReport, "fa.report")

namespace fa::reporting {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kCellPadding = 1.5;       // points each side of a cell's text
constexpr double kGroupIndent = 3 * kPointsPerMm;
constexpr double kSameLineGap = 6;         // points kept clear between texts on one line
// A caption word too wide for its column is drawn smaller, down to this part
// of the report's size, rather than broken; a wider word is broken.
constexpr double kCaptionShrink = 0.8;
// Wrapping and fitting keep a hair clear of the cell's edge, so no measuring
// difference between layout and drawing can push a glyph out of it.
constexpr double kHair = 0.5;

const QRegularExpression& placeholderRx() {
    static const QRegularExpression rx(QStringLiteral("(?<![:A-Za-z0-9_]):([A-Za-z_][A-Za-z0-9_]*)"));
    return rx;
}
// {NAME}, or {NAME else OTHER}: OTHER where NAME comes out empty.
const QRegularExpression& fieldRx() {
    static const QRegularExpression rx(
        QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)(?:\\s+else\\s+([A-Za-z_][A-Za-z0-9_]*))?\\}"));
    return rx;
}

// The names a field of a text names: its own and the one it falls back to.
QStringList namesOf(const QRegularExpressionMatch& m) {
    QStringList names{m.captured(1)};
    if (m.hasCaptured(2)) names << m.captured(2);
    return names;
}

// Text is measured and drawn in fonts of kTextUnits pixels to the point,
// through a painter scaled to the device. Every paint device rounds a font's
// size to whole pixels of its own (8 points are 11 pixels on a screen of 96
// dots per inch, 3% more than 8 points): a font sized in pixels of this
// finer unit keeps a size in tenths of a point exactly, and every device (the
// viewer's screen, the PDF, a printer) draws a text as wide as the layout
// measured it.
constexpr double kTextUnits = 10;

QFont unitFont(const QFont& font) {
    QFont f(font);
    f.setPixelSize(std::max(1, qRound(font.pointSizeF() * kTextUnits)));
    return f;
}

// The device text is measured on; a font sized in pixels measures the same
// on any.
const QPaintDevice* measuringDevice() {
    static QImage image(1, 1, QImage::Format_ARGB32);
    return &image;
}

int alignFlags(Align a) {
    switch (a) {
        case Align::Center: return Qt::AlignHCenter;
        case Align::Right: return Qt::AlignRight;
        case Align::Left: break;
    }
    return Qt::AlignLeft;
}

bool isBuiltIn(const QString& name) {
    return name == QLatin1String("TITLE") || name == QLatin1String("RUNDATE") || name == QLatin1String("PAGE") ||
           name == QLatin1String("PAGES");
}

QStringList codeMembers(const QString& text) {
    QStringList members;
    for (QString m : text.split(u',')) {
        m.remove(u'\'');
        m = m.trimmed();
        if (!m.isEmpty()) members << m;
    }
    return members;
}

}  // namespace

// ---- Opening -------------------------------------------------------------------

namespace {

bool namesTitle(const ReportDefinition& def) {
    static const QRegularExpression title(QStringLiteral("\\{TITLE\\}"), QRegularExpression::CaseInsensitiveOption);
    for (const auto* lines : {&def.reportHeader, &def.pageHeader, &def.signatories})
        for (const TextLine& l : *lines)
            if (title.match(l.text).hasMatch()) return true;
    for (const GroupDecl& g : def.groups)
        if (title.match(g.header.text).hasMatch() || title.match(g.footer.label).hasMatch()) return true;
    return title.match(def.totals.label).hasMatch();
}

}  // namespace

std::shared_ptr<Report> Report::open(Database& db, const QString& path, const QVariantList& values,
                                     const QString& title) {
    std::shared_ptr<Report> report(new Report);
    report->m_def = readReportFile(path);
    report->m_path = path;
    // A file that prints a fixed heading keeps its own title whatever the
    // caller hands over: a title left from an earlier print never names it.
    report->m_title = title.isEmpty() || !namesTitle(report->m_def) ? report->m_def.title : title;
    report->m_runDate = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    QString sql;
    Params params;
    report->bind(values, sql, params);
    // Whoever wrote the file, its query can only read, and only for so long.
    try {
        if (report->m_def.procedure.isEmpty()) {
            report->m_rows = readReportQuery(db, sql, params);
        } else {
            QVariantList args;
            for (const auto& p : params) args << p.second;
            report->m_rows = readReportProcedure(db, [&] { return db.call(report->m_def.procedure, args); });
        }
    } catch (const ReportTimeLimitError& e) {
        throw ReportError(QStringLiteral("%1: the report's query did not finish within %2 seconds and was stopped")
                              .arg(report->m_def.fileName)
                              .arg(e.seconds()));
    } catch (const DbError& e) {
        throw ReportError(QStringLiteral("%1: %2").arg(report->m_def.fileName, e.message()));
    }
    // Where reports still run with all the user's rights, the program says
    // once which set-up step is missing.
    if (const QString notice = takeReportRoleNotice(db); !notice.isEmpty()) ui::information(notice);
    report->resolveColumns();
    report->checkFonts();
    report->layout();
    return report;
}

void Report::bind(const QVariantList& values, QString& sql, Params& params) {
    // The list whose length matches the values; else the shortest longer one
    // (the missing values take their defaults); else the longest (extra
    // values are left over).
    const auto& lists = m_def.parameterLists;
    const int n = int(values.size());
    int chosen = -1;
    for (int i = 0; i < lists.size() && chosen < 0; ++i)
        if (lists[i].size() == n) chosen = i;
    for (int i = 0; i < lists.size() && chosen < 0; ++i)
        if (lists[i].size() > n && (chosen < 0 || lists[i].size() < lists[chosen].size())) chosen = i;
    if (chosen < 0)
        for (int i = 0; i < lists.size(); ++i)
            if (chosen < 0 || lists[i].size() > lists[chosen].size()) chosen = i;
    const QVector<ParameterDecl> list = chosen >= 0 ? lists[chosen] : QVector<ParameterDecl>{};
    m_listSize = std::min(n, int(list.size()));

    QHash<QString, QVariantList> bound;   // upper-case name -> values (a code list has several)
    // A date or a year: NAME its first day as stored, NAME_NEXT the stored
    // end of its last day (so a period reads ">= :NAME AND < :NAME_NEXT",
    // also one that ends on 9999-12-31); no day matches nothing.
    const auto bindPeriod = [&bound](const QString& key, const QDate& first, const QDate& last) {
        const QVariant none{QMetaType(QMetaType::QString)};
        bound[key] = {first.isValid() ? QVariant(datetext::toStored(first)) : none};
        bound[key + QStringLiteral("_NEXT")] = {first.isValid() ? QVariant(datetext::nextDayStored(last)) : none};
    };
    for (const ParameterDecl& decl : m_def.allParameters()) {
        int position = -1;
        for (int i = 0; i < list.size(); ++i)
            if (list[i].name.compare(decl.name, Qt::CaseInsensitive) == 0) position = i;
        const bool given = position >= 0 && position < n;
        const QVariant value = given ? values[position] : QVariant(decl.defaultValue);
        QString text = value.typeId() == QMetaType::QDate ? value.toDate().toString(QStringLiteral("MM/dd/yyyy"))
                                                           : value.toString();
        const QString key = decl.name.toUpper();
        const auto bad = [&](const QString& what) {
            return ReportError(QStringLiteral("%1: the value \"%2\" of %3 is not %4")
                                   .arg(m_def.fileName, text, decl.name, what));
        };
        switch (decl.type) {
            case ParamType::Text:
                bound[key] = {text};
                break;
            case ParamType::Number: {
                const QString t = text.trimmed().isEmpty() ? decl.defaultValue : text.trimmed();
                bool ok = false;
                if (t.contains(u'.')) {
                    const double d = QLocale::c().toDouble(t, &ok);
                    bound[key] = {d};
                } else {
                    const qlonglong v = QLocale::c().toLongLong(t, &ok);
                    bound[key] = {v};
                }
                if (!ok) throw bad(QStringLiteral("a number"));
                break;
            }
            case ParamType::Date: {
                QDate d;
                if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) d = value.toDate();
                else if (!text.trimmed().isEmpty()) {
                    d = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
                    if (!d.isValid()) d = datetext::parseDate(text.trimmed());
                    if (!d.isValid()) throw bad(QStringLiteral("a date"));
                }
                bindPeriod(key, d, d);
                break;
            }
            case ParamType::Year: {
                // "yyyy": its first day and its last. A year sent empty or
                // blank is refused as any other text that is no year; one
                // left out takes its default.
                static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
                QDate first;
                if (given || !text.trimmed().isEmpty()) {
                    if (fourDigits.match(text.trimmed()).hasMatch()) first = QDate(text.trimmed().toInt(), 1, 1);
                    if (!first.isValid()) throw bad(QStringLiteral("a year"));
                }
                bindPeriod(key, first, QDate(first.year(), 12, 31));
                break;
            }
            case ParamType::Codes: {
                QVariantList members;
                for (const QString& m : codeMembers(text)) members << m;
                // No member matches nothing: "IN (NULL)".
                if (members.isEmpty()) members << QVariant(QMetaType(QMetaType::QString));
                bound[key] = members;
                break;
            }
        }
        m_parameters.append({decl, text});
    }

    // Every placeholder becomes its own bound value (a code list one per
    // member), so no driver has to cope with a name used twice.
    sql.clear();
    int last = 0, counter = 0;
    auto it = placeholderRx().globalMatch(m_def.query);
    while (it.hasNext()) {
        const auto match = it.next();
        sql += m_def.query.mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        const QVariantList& members = bound.value(match.captured(1).toUpper());
        QStringList names;
        for (const QVariant& v : members) {
            const QString name = QStringLiteral(":p%1").arg(counter++);
            names << name;
            params.append({name, v});
        }
        sql += names.join(QStringLiteral(", "));
    }
    sql += m_def.query.mid(last);
}

void Report::resolveColumns() {
    const auto need = [&](const QString& field, int line) {
        const int index = m_rows.columnIndex(field);
        if (index < 0)
            throw ReportError(QStringLiteral("%1, line %2: the query returns no column %3")
                                  .arg(m_def.fileName).arg(line).arg(field));
        return index;
    };
    for (const Column& c : m_def.columns) m_columnIndex << need(c.field, c.line);
    for (const GroupDecl& g : m_def.groups) m_groupIndex << need(g.field, g.line);

    // Every {NAME} of a text must be known; group texts may also name fields.
    const auto check = [&](const QString& text, int line, bool fields) {
        auto it = fieldRx().globalMatch(text);
        while (it.hasNext())
            for (const QString& name : namesOf(it.next())) {
                bool known = isBuiltIn(name.toUpper()) || (fields && m_rows.columnIndex(name) >= 0);
                for (const BoundParameter& p : m_parameters)
                    known = known || p.decl.name.compare(name, Qt::CaseInsensitive) == 0;
                if (!known)
                    throw ReportError(QStringLiteral("%1, line %2: {%3} is no parameter%4")
                                          .arg(m_def.fileName).arg(line).arg(name,
                                               fields ? QStringLiteral(" or column") : QString()));
            }
    };
    for (const auto* lines : {&m_def.reportHeader, &m_def.signatories})
        for (const TextLine& l : *lines) check(l.text, l.line, true);
    for (const TextLine& l : m_def.pageHeader) check(l.text, l.line, false);
    for (const GroupDecl& g : m_def.groups) {
        check(g.header.text, g.line, true);
        check(g.treeText, g.line, true);
        check(g.footer.label, g.line, true);
    }
    check(m_def.totals.label, 0, false);
    check(m_def.document, m_def.documentLine, true);
}

// Each font named must be installed and show every character of the report;
// one that cannot falls back to the default, with a warning in the log. When
// the default itself is missing, the report does not open: it would print as
// boxes.
void Report::checkFonts() {
    std::bitset<65536> used;
    const auto note = [&](const QString& text) {
        for (const QChar c : text) used.set(c.unicode());
    };
    for (const auto* lines : {&m_def.reportHeader, &m_def.signatories})
        for (const TextLine& l : *lines) note(expandHeader(l.text));
    for (const TextLine& l : m_def.pageHeader) note(expand(l.text));
    for (const Column& c : m_def.columns) note(c.caption);
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < m_columnIndex.size(); ++c) note(cellText(r, c));
    note(QStringLiteral("0123456789,.-"));

    QStringList named{m_def.fontFamily};
    for (const auto* lines : {&m_def.reportHeader, &m_def.pageHeader, &m_def.signatories})
        for (const TextLine& l : *lines)
            if (!l.font.isEmpty()) named << l.font;
    for (const GroupDecl& g : m_def.groups)
        if (!g.header.font.isEmpty()) named << g.header.font;
    named.removeDuplicates();

    const bool defaultInstalled = !ui::drawingFamily(kDefaultFont).isEmpty();
    for (const QString& family : named) {
        // A face that is not installed is drawn by its stand-in of the same
        // widths, where there is one (Arial by Liberation Sans).
        const QString drawn = ui::drawingFamily(family);
        QString why;
        if (drawn.isEmpty()) {
            why = QStringLiteral("is not installed");
        } else {
            const QRawFont raw = QRawFont::fromFont(QFont(drawn));
            for (size_t c = 0x20; c < used.size() && why.isEmpty(); ++c)
                if (used.test(c) && !QChar(char16_t(c)).isSpace() && !QChar::isSurrogate(char16_t(c)) &&
                    !raw.supportsCharacter(QChar(char16_t(c))))
                    why = QStringLiteral("has no glyph for \"%1\"").arg(QChar(char16_t(c)));
        }
        if (why.isEmpty() || family.compare(kDefaultFont, Qt::CaseInsensitive) == 0) {
            if (drawn.isEmpty()) {
                throw ReportError(QStringLiteral("%1: no usable font: \"%2\" is not installed")
                                      .arg(m_def.fileName, family));
            }
            m_families.insert(family, drawn);
            continue;
        }
        if (!defaultInstalled)
            throw ReportError(QStringLiteral("%1: no usable font: \"%2\" %3 and \"%4\" is not installed")
                                  .arg(m_def.fileName, family, why, kDefaultFont));
        const QString warning =
            QStringLiteral("%1: font \"%2\" %3; using \"%4\"").arg(m_def.fileName, family, why, kDefaultFont);
        qCWarning(lcReport).noquote() << warning;
        m_fontWarnings << warning;
        m_families.insert(family, kDefaultFont);
    }
}

// ---- Cells and texts -----------------------------------------------------------

QString Report::cellText(int row, int column) const {
    const Column& c = m_def.columns[column];
    const QVariant v = m_rows.value(row, m_columnIndex[column]);
    if (v.isNull()) return {};
    switch (c.format) {
        case ColumnFormat::Text: return v.toString();
        case ColumnFormat::Date: {
            const QDateTime dt = readDateTime(v);
            return dt.isValid() ? dt.toString(c.datePattern) : v.toString();
        }
        case ColumnFormat::Amount:
        case ColumnFormat::Whole: {
            bool ok = false;
            const ExactAmount a = ExactAmount::fromValue(v, &ok);
            if (!ok) return v.toString();
            return a.toText(c.format == ColumnFormat::Whole ? 0 : c.scale, &reportLocale());
        }
    }
    return v.toString();
}

QString Report::documentNumber() const {
    if (m_rows.size() == 0)
        for (auto it = fieldRx().globalMatch(m_def.document); it.hasNext();) {
            bool parameter = false;
            for (const QString& name : namesOf(it.next())) {
                parameter = parameter || isBuiltIn(name.toUpper());
                for (const BoundParameter& p : m_parameters)
                    parameter = parameter || p.decl.name.compare(name, Qt::CaseInsensitive) == 0;
            }
            if (!parameter) return {};
        }
    return fill(m_def.document, headerRow(), false).trimmed();
}

QString Report::expand(const QString& text, int row) const { return fill(text, row, true); }

QString Report::expandHeader(const QString& text) const { return fill(text, headerRow(), false); }

QString Report::fill(const QString& text, int row, bool rowFirst) const {
    if (!text.contains(u'{')) return text;
    QString out;
    int last = 0;
    auto it = fieldRx().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        QString value = fieldValue(m.captured(1), row, rowFirst);
        if (m.hasCaptured(2) && value.trimmed().isEmpty()) value = fieldValue(m.captured(2), row, rowFirst);
        out += value;
    }
    return out + text.mid(last);
}

QString Report::fieldValue(const QString& name, int row, bool rowFirst) const {
    const QString upper = name.toUpper();
    if (upper == QLatin1String("TITLE")) return m_title;
    if (upper == QLatin1String("RUNDATE")) return m_runDate;
    // The page numbers are put in as each page is drawn; an unknown name
    // stays as written.
    QString value = u'{' + name + u'}';
    if (upper == QLatin1String("PAGE") || upper == QLatin1String("PAGES")) return value;
    const auto parameter = [&] {
        for (const BoundParameter& p : m_parameters)
            if (p.decl.name.compare(name, Qt::CaseInsensitive) == 0) {
                value = p.text;
                return true;
            }
        return false;
    };
    // A column of the report shows as its cell does, any other
    // field of the query as its text, and with no row as nothing.
    const auto field = [&] {
        const int index = m_rows.columnIndex(name);
        if (index < 0) return false;
        value = row < 0 ? QString() : m_rows.text(row, index);
        for (int c = 0; row >= 0 && c < m_def.columns.size(); ++c)
            if (m_def.columns[c].field.compare(name, Qt::CaseInsensitive) == 0) {
                value = cellText(row, c);
                break;
            }
        return true;
    };
    if (rowFirst && row >= 0) {
        if (!field()) parameter();
    } else if (!parameter()) {
        field();
    }
    return value;
}

// ---- Walking the rows ------------------------------------------------------------

void Report::walk(Walker& walker) const {
    const int levels = int(m_def.groups.size());
    const auto emptySums = [](const Aggregates& a) {
        Sums s;
        s.counts.fill(0, a.counts.size());
        s.sums.fill(ExactAmount(), a.sums.size());
        return s;
    };
    const auto add = [&](const Aggregates& a, Sums& s, int row) {
        for (int i = 0; i < a.counts.size(); ++i)
            if (!m_rows.text(row, a.counts[i]).isEmpty()) ++s.counts[i];
        for (int i = 0; i < a.sums.size(); ++i) s.sums[i] += ExactAmount::fromValue(m_rows.value(row, a.sums[i]));
    };
    QVector<Sums> groupSums;
    QVector<int> firstRows(levels, 0);
    for (const GroupDecl& g : m_def.groups) groupSums << emptySums(g.footer);
    Sums total = emptySums(m_def.totals);

    const int rows = m_rows.size();
    for (int r = 0; r < rows; ++r) {
        int changed = r == 0 ? 0 : levels;
        for (int l = 0; l < levels && changed == levels && r > 0; ++l)
            if (m_rows.value(r, m_groupIndex[l]) != m_rows.value(r - 1, m_groupIndex[l])) changed = l;
        if (r > 0)
            for (int l = levels - 1; l >= changed; --l) {
                walker.groupFooter(l, firstRows[l], groupSums[l]);
                groupSums[l] = emptySums(m_def.groups[l].footer);
            }
        for (int l = changed; l < levels; ++l) {
            firstRows[l] = r;
            walker.groupHeader(l, r);
        }
        // A row whose cells all come out empty (one that only carries what
        // its group heads, as an account without items) takes no line.
        if (!blankRow(r)) walker.detail(r);
        for (int l = 0; l < levels; ++l) add(m_def.groups[l].footer, groupSums[l], r);
        add(m_def.totals, total, r);
    }
    if (rows > 0)
        for (int l = levels - 1; l >= 0; --l) walker.groupFooter(l, firstRows[l], groupSums[l]);
    walker.totals(total);
}

bool Report::blankRow(int row) const {
    for (int c = 0; c < m_def.columns.size(); ++c)
        if (!cellText(row, c).isEmpty()) return false;
    return true;
}

QString Report::aggregateText(const Aggregates& a, const Sums& sums, int column, double* value) const {
    const Column& c = m_def.columns[column];
    for (int i = 0; i < a.counts.size(); ++i)
        if (a.counts[i].compare(c.field, Qt::CaseInsensitive) == 0) {
            if (value) *value = double(sums.counts[i]);
            return reportLocale().toString(sums.counts[i]);
        }
    for (int i = 0; i < a.sums.size(); ++i)
        if (a.sums[i].compare(c.field, Qt::CaseInsensitive) == 0) {
            const int scale = c.format == ColumnFormat::Whole ? 0 : c.format == ColumnFormat::Amount ? c.scale : 2;
            if (value) *value = sums.sums[i].toDouble(scale);
            return sums.sums[i].toText(scale, &reportLocale());
        }
    return {};
}

// ---- Layout ------------------------------------------------------------------------

int Report::fontFor(const QString& family, double size, bool bold, bool italic) {
    const QString drawn = m_families.value(family, kDefaultFont);
    for (int i = 0; i < m_fonts.size(); ++i) {
        const QFont& f = m_fonts[i];
        if (f.family() == drawn && qFuzzyCompare(f.pointSizeF(), size) && f.bold() == bold && f.italic() == italic)
            return i;
    }
    QFont font(drawn);
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    m_fonts << ui::printFont(font);
    return int(m_fonts.size()) - 1;
}

int Report::fontFor(const TextLine& line) {
    return fontFor(line.font.isEmpty() ? m_def.fontFamily : line.font, line.size > 0 ? line.size : m_def.fontSize,
                   line.bold, line.italic);
}

class Layouter final : public Report::Walker {
public:
    explicit Layouter(Report& r) : m_r(r), m_def(r.m_def) {
        QSizeF paper = QPageSize(m_def.pageSize == QLatin1String("Letter")  ? QPageSize::Letter
                                 : m_def.pageSize == QLatin1String("Legal") ? QPageSize::Legal
                                                                            : QPageSize::A4)
                           .size(QPageSize::Point);
        if (m_def.landscape) paper.transpose();
        r.m_pageSize = paper;
        const double margin = m_def.margin * kPointsPerMm;
        m_left = margin;
        m_top = margin;
        m_right = paper.width() - margin;
        m_bottom = paper.height() - margin;
        double x = m_left;
        for (const Column& c : m_def.columns) {
            m_columnX << x;
            x += c.width * kPointsPerMm;
            m_columnX << x;   // pairs: left, right
        }
        m_body = r.fontFor(m_def.fontFamily, m_def.fontSize, false, false);
        m_bodyBold = r.fontFor(m_def.fontFamily, m_def.fontSize, true, false);
        m_rowHeight = lineHeight(m_body);
    }

    void run() {
        newPage(true);
        m_r.walk(*this);
        if (!m_def.signatories.isEmpty()) {
            m_y += m_rowHeight * 2;
            textLines(m_def.signatories, m_r.headerRow(), true);
        }
    }

    // A header that comes out blank (a group that names nothing for these
    // rows) takes no room, and a blank entry goes into no group tree.
    void groupHeader(int level, int row) override {
        const GroupDecl& g = m_def.groups[level];
        const int font = m_r.fontFor(g.header);
        const double lh = lineHeight(font);
        const double indent = m_left + level * kGroupIndent;
        const QString text = m_r.expand(g.header.text, row);
        const QStringList lines = text.trimmed().isEmpty() ? QStringList() : wrap(font, text, m_right - indent);
        const double h = lines.isEmpty() ? 0 : 2 + double(lines.size()) * lh;
        if (h > 0) needWhole(h + m_rowHeight);
        for (int i = 0; i < lines.size(); ++i)
            add(QRectF(indent, m_y + 2 + i * lh, m_right - indent, lh), lines[i], font, alignFlags(g.header.align));
        const QString tree = g.treeText.isEmpty() ? text : m_r.expand(g.treeText, row);
        if (!tree.trimmed().isEmpty()) m_r.m_tree.append({tree, level, int(m_r.m_pages.size()) - 1, m_y});
        m_y += h;
    }

    void detail(int row) override {
        QVector<Cell> cells(m_def.columns.size());
        for (int c = 0; c < m_def.columns.size(); ++c) {
            const QString text = m_r.cellText(row, c);
            const ColumnFormat format = m_def.columns[c].format;
            cells[c] = format == ColumnFormat::Amount || format == ColumnFormat::Whole ? number(m_body, text, cellWidth(c))
                                                                                      : Cell{wrap(m_body, text, cellWidth(c)), m_body};
        }
        cellRows(cells);
    }

    void groupFooter(int level, int firstRow, const Report::Sums& sums) override {
        const Aggregates& a = m_def.groups[level].footer;
        if (!a.present) return;
        aggregates(a, sums, m_r.expand(a.label, firstRow), m_left + level * kGroupIndent, false);
    }

    void totals(const Report::Sums& sums) override {
        if (!m_def.totals.present) return;
        aggregates(m_def.totals, sums, m_r.expand(m_def.totals.label), m_left, true);
    }

private:
    // The lines of one cell and the font they are drawn in.
    struct Cell {
        QStringList lines;
        int font = 0;
    };

    // A font's measures in points, as it is drawn.
    struct Metrics {
        QFontMetricsF units;
        double horizontalAdvance(const QString& text) const { return units.horizontalAdvance(text) / kTextUnits; }
        double lineSpacing() const { return units.lineSpacing() / kTextUnits; }
    };
    const Metrics& metrics(int font) {
        while (m_metrics.size() <= font)
            m_metrics.append({QFontMetricsF(unitFont(m_r.m_fonts[m_metrics.size()]), measuringDevice())});
        return m_metrics[font];
    }
    double lineHeight(int font) { return metrics(font).lineSpacing() * 1.15; }
    // Where a column's text starts. A text right after a column of figures
    // keeps a word's gap from them: with the bare padding between,
    // "795,000.00 Posted" reads as one text.
    double cellLeft(int c) const {
        const bool afterFigures =
            c > 0 && m_def.columns[c - 1].align == Align::Right && m_def.columns[c].align != Align::Right;
        return m_columnX[2 * c] + (afterFigures ? kSameLineGap - kCellPadding : kCellPadding);
    }
    double cellWidth(int c) const { return m_columnX[2 * c + 1] - kCellPadding - cellLeft(c); }

    // The lines `text` takes in `width` points: broken between words, and
    // inside a word only when the word alone is wider. Nothing is cut.
    QStringList wrap(int font, const QString& text, double width) {
        if (text.isEmpty()) return {};
        if (!text.contains(u'\n') && metrics(font).horizontalAdvance(text) <= width) return {text};
        QStringList lines;
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        for (const QString& paragraph : text.split(u'\n')) {
            QTextLayout layout(paragraph, unitFont(m_r.m_fonts[font]), measuringDevice());
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(std::max(1.0, width - kHair) * kTextUnits);
                const QString part = paragraph.mid(line.textStart(), line.textLength()).trimmed();
                if (!part.isEmpty()) lines << part;
            }
            layout.endLayout();
        }
        return lines;
    }

    // `font`, or a smaller size of it when `text` is wider than `width`:
    // the largest size, in tenths of a point, that holds it on one line.
    int fitting(int font, const QString& text, double width) {
        const double room = std::max(1.0, width - kHair);
        const double wide = metrics(font).horizontalAdvance(text);
        if (wide <= room) return font;
        const QFont f = m_r.m_fonts[font];   // a copy: fontFor may add fonts
        int smaller = font;
        for (double size = std::floor(f.pointSizeF() * room / wide * 10) / 10; size >= 0.1; size -= 0.1) {
            smaller = m_r.fontFor(f.family(), size, f.bold(), f.italic());
            if (metrics(smaller).horizontalAdvance(text) <= room) break;
        }
        return smaller;
    }

    // A number stays whole on one line: broken, "181,476,271." over "56"
    // reads as two amounts. One wider than its cell is drawn smaller, as
    // small as the cell needs; the columns are made wide enough for the
    // amounts a report usually shows, so this is for the rare large one.
    Cell number(int font, const QString& text, double width) {
        if (text.isEmpty()) return {{}, font};
        return {{text}, fitting(font, text, width)};
    }

    // A column caption, wrapped between words. A word wider than the column
    // is drawn a little smaller where that keeps it whole ("Quantity", not
    // "Quantit" over "y"); a much wider one is broken as any text.
    Cell caption(const QString& text, double width) {
        QString widest;
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
            if (metrics(m_bodyBold).horizontalAdvance(word) > metrics(m_bodyBold).horizontalAdvance(widest)) widest = word;
        int font = fitting(m_bodyBold, widest, width);
        if (m_r.m_fonts[font].pointSizeF() < kCaptionShrink * m_r.m_fonts[m_bodyBold].pointSizeF()) font = m_bodyBold;
        return {wrap(font, text, width), font};
    }

    Report::Page& page() { return m_r.m_pages.last(); }

    // A text on the current page, or on page `onPage` when given.
    void add(const QRectF& rect, const QString& text, int font, int flags, int onPage = -1) {
        Report::TextItem item;
        item.rect = rect;
        item.text = text;
        item.font = font;
        item.flags = flags | Qt::AlignVCenter | Qt::TextSingleLine;
        item.pageNumbers = text.contains(QLatin1String("{PAGE"));
        (onPage < 0 ? page() : m_r.m_pages[onPage]).texts.append(std::move(item));
    }

    // A row of cells, each wrapped to its lines, drawn line by line. The row
    // stays on one page when it fits on one; a taller one goes on over the
    // page break.
    void cellRows(const QVector<Cell>& cells) {
        qsizetype lines = 1;
        for (const Cell& cell : cells) lines = std::max(lines, cell.lines.size());
        needWhole(double(lines) * m_rowHeight);
        // Where each line goes first; then the cells, each drawn whole in turn.
        QVector<QPair<int, double>> places;
        for (int i = 0; i < lines; ++i) {
            need(m_rowHeight);
            places.append({int(m_r.m_pages.size()) - 1, m_y});
            m_y += m_rowHeight;
        }
        for (int c = 0; c < cells.size(); ++c)
            for (int i = 0; i < cells[c].lines.size(); ++i)
                add(QRectF(cellLeft(c), places[i].second, cellWidth(c), m_rowHeight),
                    cells[c].lines[i], cells[c].font, alignFlags(m_def.columns[c].align), places[i].first);
    }

    // Header and signatory lines, each wrapped to the width between the
    // margins. A "same line" text goes on the line before it only where it
    // leaves every text already there clear; else it takes a line of its own.
    // With `draw` false only the height is measured.
    double placeTextLines(const QVector<TextLine>& lines, int row, bool draw) {
        const double width = m_right - m_left;
        double y = m_y;
        double lastTop = y;                      // the top of the last text line placed
        bool onTextLine = false;                 // that line is the last thing placed
        QVector<QPair<double, double>> taken;    // spans used on that line
        const auto span = [&](int font, const QString& text, Align align) {
            const double w = metrics(font).horizontalAdvance(text);
            const double x = align == Align::Left    ? m_left
                             : align == Align::Right ? m_right - w
                                                     : (m_left + m_right - w) / 2;
            return qMakePair(x, x + w);
        };
        for (const TextLine& l : lines) {
            if (l.barcode) {
                if (draw) barcodeLine(l, row, y);
                y += l.barcodeHeight * kPointsPerMm;
                onTextLine = false;
                taken.clear();
                continue;
            }
            const int font = m_r.fontFor(l);
            const double h = lineHeight(font);
            const QStringList parts = wrap(font, m_r.fill(l.text, row, false), width);
            if (l.sameLine) {
                if (parts.isEmpty()) continue;
                if (onTextLine && parts.size() == 1) {
                    const auto s = span(font, parts[0], l.align);
                    bool clear = true;
                    for (const auto& t : std::as_const(taken))
                        clear = clear && (s.second + kSameLineGap <= t.first || t.second + kSameLineGap <= s.first);
                    if (clear) {
                        if (draw) add(QRectF(m_left, lastTop, width, h), parts[0], font, alignFlags(l.align));
                        taken << s;
                        continue;
                    }
                }
            }
            taken.clear();
            onTextLine = true;
            if (parts.isEmpty()) {   // an empty line keeps its place
                lastTop = y;
                y += h;
                continue;
            }
            for (const QString& part : parts) {
                if (draw) add(QRectF(m_left, y, width, h), part, font, alignFlags(l.align));
                lastTop = y;
                y += h;
            }
            taken << span(font, parts.last(), l.align);
        }
        return y - m_y;
    }

    void textLines(const QVector<TextLine>& lines, int row, bool keepTogether) {
        if (keepTogether) needWhole(placeTextLines(lines, row, false));
        m_y += placeTextLines(lines, row, true);
    }

    // A barcode line: the symbol at a module width a hand scanner reads,
    // placed as the line's alignment asks, on a line of its own at `y`.
    void barcodeLine(const TextLine& l, int row, double y) {
        const double height = l.barcodeHeight * kPointsPerMm;
        QString text = m_r.fill(l.text, row, false);
        if (text.isEmpty() && !l.fallback.isEmpty()) text = m_r.fill(l.fallback, row, false);
        if (text.isEmpty()) return;
        barcode::Symbol symbol;
        try {
            symbol = barcode::encode(barcode::Symbology::Code128Auto, text);
        } catch (const barcode::BarcodeError& e) {
            throw ReportError(QStringLiteral("%1, line %2: %3").arg(m_def.fileName).arg(l.line).arg(e.message()));
        }
        const double module = 1.2;   // points
        const double width = (double(symbol.modules.size()) + 2 * barcode::kQuietZoneModules) * module;
        double x = m_left;
        if (l.align == Align::Center) x = (m_left + m_right - width) / 2;
        else if (l.align == Align::Right) x = m_right - width;
        page().barcodes.append({QRectF(x, y, width, height), symbol.modules});
    }

    double rightEdge() const { return m_columnX.isEmpty() ? m_right : std::max(m_right, m_columnX.last()); }

    void newPage(bool first) {
        m_r.m_pages.append(Report::Page());
        m_y = m_top;
        if (first) textLines(m_def.reportHeader, m_r.headerRow(), false);
        textLines(m_def.pageHeader, -1, false);
        m_y += 2;
        m_pageTop = m_y;
        // A report of header lines only (a tag) has no column captions.
        if (m_def.columns.isEmpty()) return;
        QVector<Cell> captions(m_def.columns.size());
        qsizetype lines = 1;
        for (int c = 0; c < m_def.columns.size(); ++c) {
            captions[c] = caption(m_def.columns[c].caption, cellWidth(c));
            lines = std::max(lines, captions[c].lines.size());
        }
        for (int c = 0; c < captions.size(); ++c)
            for (int i = 0; i < captions[c].lines.size(); ++i)
                add(QRectF(cellLeft(c), m_y + i * m_rowHeight, cellWidth(c), m_rowHeight),
                    captions[c].lines[i], captions[c].font, alignFlags(m_def.columns[c].align));
        m_y += double(lines) * m_rowHeight;
        page().rules.append(QLineF(m_left, m_y, rightEdge(), m_y));
        m_y += 2;
        m_pageTop = m_y;
    }

    void need(double height) {
        if (m_y + height > m_bottom && m_y > m_pageTop) newPage(false);
    }
    // Keeps a block of `height` on one page when a page can hold it.
    void needWhole(double height) {
        if (height <= m_bottom - m_pageTop) need(height);
    }

    // Counts and sums under their columns. The label stands before the first
    // figure when it fits there; else it takes a line of its own above the
    // figures, so a label and a figure never share a place.
    void aggregates(const Aggregates& a, const Report::Sums& sums, const QString& label, double x, bool rule) {
        QVector<Cell> figures(m_def.columns.size(), Cell{{}, m_bodyBold});
        double labelEnd = m_right;
        for (int c = 0; c < m_def.columns.size(); ++c) {
            const QString text = m_r.aggregateText(a, sums, c);
            if (text.isNull()) continue;
            labelEnd = std::min(labelEnd, m_columnX[2 * c]);
            figures[c] = number(m_bodyBold, text, cellWidth(c));
        }
        const bool ownLine =
            !label.isEmpty() && metrics(m_bodyBold).horizontalAdvance(label) > labelEnd - x - 2 * kCellPadding;
        const QStringList labelLines = ownLine ? wrap(m_bodyBold, label, m_right - x - 2 * kCellPadding) : QStringList();
        qsizetype lines = 1;
        for (const Cell& f : std::as_const(figures)) lines = std::max(lines, f.lines.size());
        needWhole((rule ? 4 : 1) + double(labelLines.size() + lines) * m_rowHeight);
        if (rule) page().rules.append(QLineF(m_left, m_y + 1, rightEdge(), m_y + 1));
        m_y += rule ? 3 : 1;
        for (const QString& part : labelLines) {
            need(m_rowHeight);
            add(QRectF(x + kCellPadding, m_y, m_right - x - 2 * kCellPadding, m_rowHeight), part, m_bodyBold,
                Qt::AlignLeft);
            m_y += m_rowHeight;
        }
        if (!ownLine && !label.isEmpty()) {
            need(m_rowHeight);
            add(QRectF(x + kCellPadding, m_y, labelEnd - x - 2 * kCellPadding, m_rowHeight), label, m_bodyBold,
                Qt::AlignLeft);
        }
        cellRows(figures);
        if (rule) m_y += 1;
    }

    Report& m_r;
    const ReportDefinition& m_def;
    QVector<Metrics> m_metrics;
    QVector<double> m_columnX;
    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0, m_y = 0, m_rowHeight = 0;
    double m_pageTop = 0;   // where the rows of the current page start
    int m_body = 0, m_bodyBold = 0;
};

void Report::layout() {
    m_pages.clear();
    m_tree.clear();
    Layouter(*this).run();
}

// ---- Drawing -------------------------------------------------------------------------

void Report::drawPage(QPainter& painter, int index, double k) const {
    if (index < 0 || index >= m_pages.size()) return;
    const Page& page = m_pages[index];
    painter.save();
    painter.setPen(QPen(Qt::black, 0.6 * k));
    for (const QLineF& l : page.rules) painter.drawLine(QLineF(l.p1() * k, l.p2() * k));
    for (const BarcodeItem& b : page.barcodes) {
        barcode::Symbol symbol;
        symbol.symbology = barcode::Symbology::Code128Auto;
        symbol.modules = b.modules;
        barcode::paint(painter, QRectF(b.rect.x() * k, b.rect.y() * k, b.rect.width() * k, b.rect.height() * k), symbol);
    }
    // Texts in the unit the layout measured them in.
    painter.scale(k / kTextUnits, k / kTextUnits);
    int currentFont = -1;
    for (const TextItem& item : page.texts) {
        if (item.font != currentFont) {
            painter.setFont(unitFont(m_fonts[item.font]));
            currentFont = item.font;
        }
        const QRectF r(item.rect.topLeft() * kTextUnits, item.rect.size() * kTextUnits);
        if (item.pageNumbers) {
            QString text = item.text;
            text.replace(QLatin1String("{PAGES}"), QString::number(m_pages.size()), Qt::CaseInsensitive);
            text.replace(QLatin1String("{PAGE}"), QString::number(index + 1), Qt::CaseInsensitive);
            painter.drawText(r, item.flags, text);
        } else {
            painter.drawText(r, item.flags, item.text);
        }
    }
    painter.restore();
}

void Report::writePdf(const QString& path) const {
    {
        QPdfWriter writer(path);
        writer.setTitle(m_title);
        writer.setCreator(QStringLiteral("FixedAsset"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(m_pageSize, QPageSize::Point), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("The PDF file %1 cannot be written.").arg(path));
        const double k = writer.resolution() / 72.0;
        for (int i = 0; i < m_pages.size(); ++i) {
            if (i > 0) writer.newPage();
            drawPage(painter, i, k);
        }
        painter.end();
    }
    if (!QFileInfo::exists(path)) throw ReportError(QStringLiteral("The PDF file %1 cannot be written.").arg(path));
}

void Report::print(QPrinter& printer) const {
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(m_pageSize, QPageSize::Point), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    if (printer.docName().isEmpty()) printer.setDocName(m_title);
    QPainter painter;
    if (!painter.begin(&printer)) throw ReportError(QStringLiteral("The printer %1 cannot print.").arg(printer.printerName()));
    const double k = printer.resolution() / 72.0;
    int from = 0, to = int(m_pages.size()) - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        to = std::min(to, printer.toPage() - 1);
    }
    for (int i = from; i <= to; ++i) {
        if (i > from) printer.newPage();
        drawPage(painter, i, k);
    }
    painter.end();
}

}  // namespace fa::reporting
