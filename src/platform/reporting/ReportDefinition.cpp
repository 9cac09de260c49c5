/*
 * Turns the text of a report file into a ReportDefinition. A one-pass parser tracks the current
 * section and sends each "key: value" line to that section's handling. It keeps the [query] lines
 * as they stand, and once all lines are read it checks the query, its placeholders, the groups and
 * the counted or summed fields against one another. Every error throws ReportError naming the file
 * and a line. readReportFile reads a file as UTF-8 for parseReport, and reportProcedures lists the
 * stored procedures a CALL query may name.
 */
#include "platform/reporting/ReportDefinition.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace fa::reporting {

const QStringList& reportProcedures() {
    // Built once on first use; finish compares a CALL's procedure name against these
    // case-insensitively, so the case of a name in a file does not matter.
    static const QStringList names = {
        QStringLiteral("spFA_Load_AssetManagerList"),    QStringLiteral("spFA_Load_AssetCountSheet"),
        QStringLiteral("spFA_Load_AssetRepairHistory"),  QStringLiteral("spFA_Load_AssetTransferHistory"),
        QStringLiteral("spFA_LoadCA_Print"),             QStringLiteral("spFA_SearchBookValues"),
        QStringLiteral("spFA_SearchDepreciationValues"),
    };
    return names;
}

namespace {

const QRegularExpression& nameRx() {
    // A plain identifier: a letter or underscore, then letters, digits or underscores. Parameter
    // names, column fields and group fields must match it whole.
    static const QRegularExpression rx(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return rx;
}

// Named placeholders of a statement: ":NAME", not the "::" of a cast.
const QRegularExpression& placeholderRx() {
    // The lookbehind refuses a colon that follows another colon or a word character, so "x::int"
    // and "a:b" yield nothing, while "WHERE d >= :FROM" yields FROM.
    static const QRegularExpression rx(QStringLiteral("(?<![:A-Za-z0-9_]):([A-Za-z_][A-Za-z0-9_]*)"));
    return rx;
}

// Holds the state of one file's parse, which run accumulates line by line, so each Parser serves a
// single call of run.
class Parser {
public:
    Parser(const QString& fileName) : m_file(fileName) { m_def.fileName = fileName; }

    ReportDefinition run(const QString& text) {
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            // Line numbers count from 1 and stay current for fail; a trailing CR is dropped so
            // files with CRLF endings parse alike.
            m_line = i + 1;
            QString line = lines[i];
            if (line.endsWith(u'\r')) line.chop(1);
            const QString trimmed = line.trimmed();
            // Any line wholly in brackets starts a section, even inside [query], and its name is
            // lowercased, so "[Report Header]" matches "report header".
            if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
                startSection(trimmed.mid(1, trimmed.size() - 2).trimmed().toLower());
                continue;
            }
            if (m_section == QLatin1String("query")) {
                // Comment lines before the query starts are skipped, but once it has started each
                // becomes an empty line, so m_queryLines[i] stays on file line queryLine + i,
                // which finish relies on when it reports a placeholder.
                if (trimmed.startsWith(u'#')) {
                    if (m_def.queryLine != 0) m_queryLines << QString();   // keeps line numbers
                    continue;
                }
                // Blank lines ahead of the query are dropped; the first non-blank line fixes
                // queryLine. Query lines are kept untrimmed.
                if (m_def.queryLine == 0 && !trimmed.isEmpty()) m_def.queryLine = m_line;
                if (m_def.queryLine != 0) m_queryLines << line;
                continue;
            }
            if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
            // Only the first colon splits, so "title: Assets: list" gives key "title" and value
            // "Assets: list"; a line with no colon, or one starting with a colon, fails.
            const int colon = trimmed.indexOf(u':');
            if (colon <= 0) fail(QStringLiteral("expected \"key: value\""));
            if (m_section.isEmpty()) fail(QStringLiteral("\"%1\" stands before any section").arg(trimmed.left(colon)));
            // The key is matched lowercased, while the raw key is passed on for parameter names,
            // which keep their case, and for messages.
            entry(trimmed.left(colon).trimmed().toLower(), trimmed.mid(colon + 1).trimmed(),
                  trimmed.left(colon).trimmed());
        }
        finish();
        return m_def;
    }

private:
    // The line defaults to the current one; finish sets m_line to 0, so its checks pass the line
    // they mean.
    [[noreturn]] void fail(const QString& what, int line = -1) const {
        throw ReportError(QStringLiteral("%1, line %2: %3").arg(m_file).arg(line < 0 ? m_line : line).arg(what));
    }

    // Repeating a section other than [query] just continues it, except that each [parameters]
    // opens a new list and each [group] a new group, whose line is kept so a missing "by" can be
    // reported there.
    void startSection(const QString& name) {
        static const QSet<QString> known = {
            QStringLiteral("report"), QStringLiteral("parameters"), QStringLiteral("query"),
            QStringLiteral("report header"), QStringLiteral("page header"), QStringLiteral("columns"),
            QStringLiteral("group"), QStringLiteral("totals"), QStringLiteral("signatories")};
        if (!known.contains(name)) fail(QStringLiteral("unknown section [%1]").arg(name));
        if (name == QLatin1String("query") && m_seenQuery) fail(QStringLiteral("a second [query]"));
        if (name == QLatin1String("query")) m_seenQuery = true;
        if (name == QLatin1String("parameters")) m_def.parameterLists.append(QVector<ParameterDecl>());
        if (name == QLatin1String("group")) {
            m_def.groups.append(GroupDecl());
            m_def.groups.last().line = m_line;
        }
        m_section = name;
    }

    static QStringList fields(const QString& value) {
        // An empty value gives one empty field, which callers treat as missing.
        QStringList parts = value.split(u'|');
        for (QString& p : parts) p = p.trimmed();
        return parts;
    }

    // A number of the layout, refused unless finite and within the range a
    // page can use.
    double number(const QString& text, const QString& what, double lowest, double highest) const {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < lowest || v > highest)
            fail(QStringLiteral("%1 \"%2\" is not a number from %3 to %4").arg(what, text).arg(lowest).arg(highest));
        return v;
    }

    Align align(const QString& text) const {
        // Case-insensitive; fail never returns, so no value is needed after it.
        const QString t = text.toLower();
        if (t == QLatin1String("left")) return Align::Left;
        if (t == QLatin1String("center")) return Align::Center;
        if (t == QLatin1String("right")) return Align::Right;
        fail(QStringLiteral("alignment \"%1\" is not left, center or right").arg(text));
    }

    TextLine textLine(const QString& value, bool barcode = false) const {
        // The first field is the text, and each further field is an option, matched lowercased,
        // while font names and fallbacks keep their case. "else=" and "height=" count only on
        // barcode lines, so on a text line they fail as unknown, and a repeated option overrides
        // the earlier one.
        const QStringList parts = fields(value);
        TextLine line;
        line.line = m_line;
        line.text = parts.value(0);
        line.barcode = barcode;
        for (int i = 1; i < parts.size(); ++i) {
            const QString opt = parts[i].toLower();
            if (barcode && opt.startsWith(QLatin1String("else="))) line.fallback = parts[i].mid(5).trimmed();
            else if (barcode && opt.startsWith(QLatin1String("height=")))
                line.barcodeHeight = number(parts[i].mid(7), QStringLiteral("height"), kMinBarcodeHeight, kMaxBarcodeHeight);
            else if (opt == QLatin1String("left") || opt == QLatin1String("center") || opt == QLatin1String("right"))
                line.align = align(opt);
            else if (opt == QLatin1String("bold")) line.bold = true;
            else if (opt == QLatin1String("italic")) line.italic = true;
            else if (opt == QLatin1String("same line")) line.sameLine = true;
            else if (opt.startsWith(QLatin1String("size="))) line.size = number(parts[i].mid(5), QStringLiteral("size"), kMinFontSize, kMaxFontSize);
            else if (opt.startsWith(QLatin1String("font="))) line.font = parts[i].mid(5).trimmed();
            else fail(QStringLiteral("unknown text option \"%1\"").arg(parts[i]));
        }
        return line;
    }

    void aggregate(Aggregates& a, const QString& key, const QString& value) {
        // Any key sets present, so a footer with only a label still yields a footer.
        a.present = true;
        if (key == QLatin1String("count") || key == QLatin1String("sum")) {
            // "sum: COST | NBV" adds two sums, each noted with its line so finish can check it is
            // a column; an empty field such as "sum: COST |" fails.
            for (const QString& f : fields(value)) {
                if (f.isEmpty()) fail(QStringLiteral("%1 names no field").arg(key));
                (key == QLatin1String("count") ? a.counts : a.sums) << f;
                m_aggregateLines.append({f, m_line});
            }
        } else {
            // Any other key sets the label, and the last one wins.
            a.label = value;
        }
    }

    void entry(const QString& key, const QString& value, const QString& rawKey) {
        const QStringList parts = fields(value);
        if (m_section == QLatin1String("report")) {
            if (key == QLatin1String("title")) m_def.title = value;
            else if (key == QLatin1String("font")) {
                if (parts.value(0).isEmpty()) fail(QStringLiteral("font names no family"));
                m_def.fontFamily = parts[0];
                // The family is required and the size optional.
                if (parts.size() > 1) m_def.fontSize = number(parts[1], QStringLiteral("font size"), kMinFontSize, kMaxFontSize);
            } else if (key == QLatin1String("page")) {
                static const QSet<QString> sizes = {QStringLiteral("A4"), QStringLiteral("Letter"),
                                                   QStringLiteral("Legal")};
                // The size is checked before any lowercasing, so "a4" fails while the orientation,
                // which defaults to portrait, is case-insensitive.
                if (!sizes.contains(parts.value(0))) fail(QStringLiteral("page size \"%1\" is not A4, Letter or Legal").arg(parts.value(0)));
                m_def.pageSize = parts[0];
                const QString orientation = parts.value(1, QStringLiteral("portrait")).toLower();
                if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
                    fail(QStringLiteral("orientation \"%1\" is not portrait or landscape").arg(parts.value(1)));
                m_def.landscape = orientation == QLatin1String("landscape");
            } else if (key == QLatin1String("margin")) m_def.margin = number(value, QStringLiteral("margin"), kMinMargin, kMaxMargin);
            else if (key == QLatin1String("document")) {
                // Kept unparsed with its line.
                m_def.document = value;
                m_def.documentLine = m_line;
            }
            else fail(QStringLiteral("unknown key \"%1\" in [report]").arg(rawKey));
        } else if (m_section == QLatin1String("parameters")) {
            // The name is the raw key, case preserved; its first field is the type.
            if (!nameRx().match(rawKey).hasMatch()) fail(QStringLiteral("\"%1\" is not a parameter name").arg(rawKey));
            ParameterDecl p;
            p.name = rawKey;
            p.line = m_line;
            const QString type = parts.value(0).toLower();
            if (type == QLatin1String("text")) p.type = ParamType::Text;
            else if (type == QLatin1String("number")) p.type = ParamType::Number;
            else if (type == QLatin1String("date")) p.type = ParamType::Date;
            else if (type == QLatin1String("year")) p.type = ParamType::Year;
            else if (type == QLatin1String("codes")) p.type = ParamType::Codes;
            else fail(QStringLiteral("parameter type \"%1\" is not text, number, date, year or codes").arg(parts.value(0)));
            // Every further field must be "default=", and the last one wins.
            for (int i = 1; i < parts.size(); ++i) {
                if (!parts[i].startsWith(QLatin1String("default="))) fail(QStringLiteral("unknown parameter option \"%1\"").arg(parts[i]));
                p.defaultValue = parts[i].mid(8);
            }
            // A number parameter with no default gets "0".
            if (p.type == ParamType::Number && p.defaultValue.isEmpty()) p.defaultValue = QStringLiteral("0");
            // The [parameters] section always has a list here, since startSection appended one
            // when the section opened.
            auto& list = m_def.parameterLists.last();
            // Within one list a name may appear only once, case-insensitively; across lists it may
            // recur, but only with the same type.
            for (const ParameterDecl& other : list)
                if (other.name.compare(p.name, Qt::CaseInsensitive) == 0) fail(QStringLiteral("parameter %1 declared twice").arg(p.name));
            for (const auto& other : m_def.allParameters())
                if (other.name.compare(p.name, Qt::CaseInsensitive) == 0 && other.type != p.type)
                    fail(QStringLiteral("parameter %1 has another type in an earlier list").arg(p.name));
            list.append(p);
        } else if (m_section == QLatin1String("report header") || m_section == QLatin1String("page header") ||
                   m_section == QLatin1String("signatories")) {
            // These three sections take only "line" and "barcode" entries.
            if (key != QLatin1String("line") && key != QLatin1String("barcode"))
                fail(QStringLiteral("unknown key \"%1\" in [%2]").arg(rawKey, m_section));
            auto& lines = m_section == QLatin1String("report header") ? m_def.reportHeader
                        : m_section == QLatin1String("page header")   ? m_def.pageHeader
                                                                      : m_def.signatories;
            lines.append(textLine(value, key == QLatin1String("barcode")));
        } else if (m_section == QLatin1String("columns")) {
            if (key != QLatin1String("column")) fail(QStringLiteral("unknown key \"%1\" in [columns]").arg(rawKey));
            // A column is "field | caption | width | align | format"; the fields after the first
            // two are optional and read in order.
            Column c;
            c.line = m_line;
            c.field = parts.value(0);
            if (!nameRx().match(c.field).hasMatch()) fail(QStringLiteral("\"%1\" is not a field name").arg(c.field));
            c.caption = parts.value(1);
            if (parts.size() > 2) c.width = number(parts[2], QStringLiteral("width"), kMinColumnWidth, kMaxColumnWidth);
            if (parts.size() > 3) c.align = align(parts[3]);
            if (parts.size() > 4) {
                const QString format = parts[4];
                // The format's first word is its kind and the rest its detail: "amount 2" gives
                // Amount with scale 2, "date yyyy-MM-dd" gives Date with that pattern, and a bare
                // kind keeps the Column's default detail.
                const QString kind = format.section(u' ', 0, 0).toLower();
                const QString rest = format.section(u' ', 1).trimmed();
                if (kind == QLatin1String("text")) c.format = ColumnFormat::Text;
                else if (kind == QLatin1String("whole")) c.format = ColumnFormat::Whole;
                else if (kind == QLatin1String("date")) {
                    c.format = ColumnFormat::Date;
                    if (!rest.isEmpty()) c.datePattern = rest;
                } else if (kind == QLatin1String("amount")) {
                    c.format = ColumnFormat::Amount;
                    if (!rest.isEmpty()) {
                        bool ok = false;
                        c.scale = rest.toInt(&ok);
                        if (!ok || c.scale < 0 || c.scale > 6) fail(QStringLiteral("amount scale \"%1\" is not 0 to 6").arg(rest));
                    }
                } else fail(QStringLiteral("column format \"%1\" is not text, date, amount or whole").arg(format));
            }
            // Checked after the first five fields are parsed, so a bad width or format there is
            // reported first.
            if (parts.size() > 5) fail(QStringLiteral("a column has at most five fields"));
            m_def.columns.append(c);
        } else if (m_section == QLatin1String("group")) {
            // The [group] section always has a group here, since startSection appended one.
            GroupDecl& g = m_def.groups.last();
            if (key == QLatin1String("by")) {
                if (!nameRx().match(value).hasMatch()) fail(QStringLiteral("\"%1\" is not a field name").arg(value));
                g.field = value;
            } else if (key == QLatin1String("header")) g.header = textLine(value);
            else if (key == QLatin1String("tree")) g.treeText = value;
            else if (key == QLatin1String("footer")) aggregate(g.footer, QStringLiteral("label"), value);
            else if (key == QLatin1String("count") || key == QLatin1String("sum")) aggregate(g.footer, key, value);
            else fail(QStringLiteral("unknown key \"%1\" in [group]").arg(rawKey));
        } else if (m_section == QLatin1String("totals")) {
            if (key == QLatin1String("label") || key == QLatin1String("count") || key == QLatin1String("sum"))
                aggregate(m_def.totals, key, value);
            else fail(QStringLiteral("unknown key \"%1\" in [totals]").arg(rawKey));
        }
    }

    void finish() {
        m_line = 0;
        // Trailing semicolons go one by one, so "SELECT 1;;" becomes "SELECT 1"; an empty query is
        // reported at queryLine, which is 0 when no query line was seen.
        QString sql = m_queryLines.join(u'\n').trimmed();
        while (sql.endsWith(u';')) sql = sql.chopped(1).trimmed();
        if (sql.isEmpty()) fail(QStringLiteral("the file has no [query]"), m_def.queryLine);
        const QString first = sql.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
        // A CALL must be a name and only colon placeholders in parentheses, possibly none, e.g.
        // "CALL p(:A, :B)", so it cannot pass literals.
        if (first == QLatin1String("CALL")) {
            // The rows of a registered stored procedure, its arguments the
            // parameters named, in order.
            static const QRegularExpression call(
                QStringLiteral("^CALL\\s+(\\w+)\\s*\\(\\s*(:\\w+(\\s*,\\s*:\\w+)*)?\\s*\\)$"),
                QRegularExpression::CaseInsensitiveOption);
            const auto match = call.match(sql);
            if (!match.hasMatch())
                fail(QStringLiteral("a CALL names a procedure and its parameters: CALL name(:A, :B)"),
                     m_def.queryLine);
            m_def.procedure = match.captured(1);
            if (!reportProcedures().contains(m_def.procedure, Qt::CaseInsensitive))
                fail(QStringLiteral("%1 is not a procedure a report may call: a report calls only procedures that read")
                         .arg(m_def.procedure),
                     m_def.queryLine);
        } else if (first != QLatin1String("SELECT") && first != QLatin1String("WITH")) {
            fail(QStringLiteral("the query must be one SELECT"), m_def.queryLine);
        }
        // Any semicolon left fails, wherever it stands in the statement.
        if (sql.contains(u';')) fail(QStringLiteral("the query must be one statement"), m_def.queryLine);
        m_def.query = sql;

        // Every placeholder is a declared parameter (a date or a year also
        // offers NAME_NEXT).
        QSet<QString> names;
        // Names compare uppercased; a date or year parameter also allows NAME_NEXT, so :FROM_NEXT
        // passes when FROM is a date.
        for (const ParameterDecl& p : m_def.allParameters()) {
            names << p.name.toUpper();
            if (p.type == ParamType::Date || p.type == ParamType::Year) names << p.name.toUpper() + QStringLiteral("_NEXT");
        }
        const QStringList queryLines = m_queryLines;
        // Scans the kept lines, with comment lines blanked, so a placeholder in a "#" line is
        // ignored but one anywhere else in the SQL text is checked.
        for (int i = 0; i < queryLines.size(); ++i) {
            auto it = placeholderRx().globalMatch(queryLines[i]);
            while (it.hasNext()) {
                const QString name = it.next().captured(1);
                if (!names.contains(name.toUpper()))
                    fail(QStringLiteral("the query uses :%1, which no parameter list declares").arg(name), m_def.queryLine + i);
            }
        }
        // A file without [columns] prints its header lines only (a tag); its
        // query still decides whether it has anything to print.
        if (m_def.columns.isEmpty() && (!m_def.groups.isEmpty() || m_def.totals.present))
            fail(QStringLiteral("the file has no [columns]"), 1);
        for (const GroupDecl& g : m_def.groups)
            if (g.field.isEmpty()) fail(QStringLiteral("a [group] without \"by\""), g.line);
        // Every counted or summed field must be a column, compared case-insensitively, reported at
        // the line that named it.
        for (const auto& [field, line] : m_aggregateLines) {
            bool shown = false;
            for (const Column& c : m_def.columns) shown = shown || c.field.compare(field, Qt::CaseInsensitive) == 0;
            if (!shown) fail(QStringLiteral("%1 is counted or summed but is no column").arg(field), line);
        }
    }

    QString m_file;
    ReportDefinition m_def;
    QString m_section;
    int m_line = 0;
    bool m_seenQuery = false;
    QStringList m_queryLines;
    QVector<QPair<QString, int>> m_aggregateLines;
};

}  // namespace

// Merges the lists in order, keeping the first declaration of each name, case-insensitively; the
// parser refuses a later one of another type, so the dropped ones differ at most in default and
// line.
QVector<ParameterDecl> ReportDefinition::allParameters() const {
    QVector<ParameterDecl> all;
    QSet<QString> seen;
    for (const auto& list : parameterLists)
        for (const ParameterDecl& p : list)
            if (!seen.contains(p.name.toUpper())) {
                seen << p.name.toUpper();
                all << p;
            }
    return all;
}

ReportDefinition parseReport(const QString& text, const QString& fileName) {
    // Each call gets its own Parser, so nothing carries over between files.
    return Parser(fileName).run(text);
}

ReportDefinition readReportFile(const QString& path) {
    // Errors name the file by its base name only, not the full path; the contents are decoded as
    // UTF-8.
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("%1: the file cannot be read (%2)").arg(name, file.errorString()));
    return parseReport(QString::fromUtf8(file.readAll()), name);
}

}  // namespace fa::reporting
