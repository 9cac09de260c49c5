#pragma once
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "core/RuntimeState.h"
#include "platform/db/Database.h"

// What the report tests share: a home folder of their own (documents folder,
// per-user settings), a reports folder holding the shipped files, and the
// command-line readers of the files the reports write.
namespace reporttest {

// Call before anything reads the home folder: documents and settings then
// land in a temporary home.
inline void useTemporaryHome(const QTemporaryDir& home) {
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
}

inline QString documentsFolder(const QTemporaryDir& home) { return home.path() + QStringLiteral("/Documents"); }

// A reports folder with the shipped files, and gReportsPath pointing at it.
inline QString makeReportsFolder(const QTemporaryDir& dir) {
    const QString folder = dir.path() + QStringLiteral("/Reports");
    QDir().mkpath(folder + QStringLiteral("/customised"));
    for (const QString& name : QDir(QStringLiteral(FA_REPORTS_DIR)).entryList({QStringLiteral("*.rpt")}))
        QFile::copy(QStringLiteral(FA_REPORTS_DIR "/") + name, folder + u'/' + name);
    fa::runtime().gReportsPath = folder;
    return folder;
}

inline void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

inline QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString pdfText(const QString& pdf) { return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}); }
inline QString pdfFonts(const QString& pdf) { return run(QStringLiteral("pdffonts"), {pdf}); }

// A word of a PDF as pdftotext places it, in points.
struct PdfWord {
    int page = 0;
    QRectF box;
    QString text;
};

inline QVector<PdfWord> pdfWords(const QString& pdf) {
    const QString boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QVector<PdfWord> words;
    int page = -1;
    for (const QString& text : boxes.split(QStringLiteral("<page "))) {
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            QString w = m.captured(5);
            w.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            words.append({page, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                          w});
        }
        ++page;
    }
    return words;
}

// Every cell of the first sheet, one line per row, cells separated by " | ",
// each written as n:<number>, d:<ISO date-time>, s:<text> or empty.
inline QString sheetCells(const QString& xlsx) {
    static const char* script =
        "import sys, datetime, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "for row in ws.iter_rows(values_only=True):\n"
        "    out = []\n"
        "    for v in row:\n"
        "        if v is None: out.append('')\n"
        "        elif isinstance(v, datetime.datetime): out.append('d:' + v.isoformat())\n"
        "        elif isinstance(v, (int, float)): out.append('n:%.15g' % v)\n"
        "        else: out.append('s:' + str(v))\n"
        "    print(' | '.join(out))\n";
    return run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), xlsx});
}

}  // namespace reporttest
