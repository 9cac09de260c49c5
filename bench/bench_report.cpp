// A 10,000-row report to PDF, against the raw work on the same rows: the same
// query and QPdfWriter drawing each cell at a fixed place. Target: under 2 s
// and under 3 times the raw work.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchData.h"
#include "platform/reporting/Report.h"

using fa::reporting::Report;

namespace {

// The report path is joined at compile time from FA_REPORTS_DIR.
const QString kReport = QStringLiteral(FA_REPORTS_DIR "/ReportMasterFile.rpt");

// Draws every cell of every row as plain text at a fixed grid position on A4 at 300 dpi, with no
// layout, as the floor for the report.
void rawQueryAndDraw(fa::Database& db, const QString& sql, const QString& pdf) {
    const fa::RowSet rows = db.query(sql);
    QPdfWriter writer(pdf);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    QFont font(fa::reporting::kDefaultFont);
    font.setPointSizeF(8);
    painter.setFont(font);
    // Converts points to device pixels: 300 / 72 is about 4.17, so a 12 pt row is 50 pixels tall.
    const double k = 300.0 / 72.0;
    const int perPage = 60;
    for (int r = 0; r < rows.size(); ++r) {
        // A new page starts at every 60th row: rows 0 to 59 fill page one and row 60 opens page
        // two, so 10,000 rows take 167 pages.
        if (r > 0 && r % perPage == 0) writer.newPage();
        // The last row on a page, row 59, sits at 40 + 59 × 12 = 748 pt, inside the 842 pt height
        // of A4.
        const double y = (40 + (r % perPage) * 12) * k;
        double x = 30 * k;
        for (int c = 0; c < rows.columnCount(); ++c) {
            painter.drawText(QRectF(x, y, 60 * k, 12 * k), Qt::AlignLeft | Qt::AlignVCenter, rows.text(r, c));
            // Cells are 60 pt wide on a 62 pt pitch, and there is no wrapping, so wide rows run
            // past the page edge.
            x += 62 * k;
        }
    }
}

void ReportToPdf(benchmark::State& state) {
    const int rows = int(state.range(0));
    BenchDatabase data;
    data.addItems(rows);
    // Both paths take their SQL from the report file, so the raw drawing reads the same rows as
    // the report.
    const QString sql = fa::reporting::readReportFile(kReport).query;
    QTemporaryDir out;
    double rawTotal = 0, reportTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        rawQueryAndDraw(data.db(), sql, out.filePath(QStringLiteral("raw.pdf")));
        const double raw = timer.nsecsElapsed() / 1e9;
        timer.restart();
        auto report = Report::open(data.db(), kReport, {QStringLiteral("HOSPITAL"), QStringLiteral("ADDRESS")}, {});
        report->writePdf(out.filePath(QStringLiteral("report.pdf")));
        const double made = timer.nsecsElapsed() / 1e9;
        // Only the report time is reported; the raw time serves for the ratio.
        state.SetIterationTime(made);
        rawTotal += raw;
        reportTotal += made;
        ++runs;
    }
    const double ratio = reportTotal / rawTotal;
    state.counters["raw_s"] = rawTotal / runs;
    state.counters["report_s"] = reportTotal / runs;
    state.counters["ratio_vs_raw"] = ratio;
    // Both limits are strict: the mean report time must be under 2 s and the ratio under 3.
    const bool ok = reportTotal / runs < 2.0 && ratio < 3.0;
    std::fprintf(stderr, "ReportToPdf/%d: report %.3f s, raw query and drawing %.3f s, ratio %.2f "
                         "(target under 2 s and 3x): %s\n",
                 rows, reportTotal / runs, rawTotal / runs, ratio, ok ? "met" : "MISSED");
    recordBenchResult(QStringLiteral("ReportToPdf/%1").arg(rows), fa::Backend::SQLite, ratio,
                      QStringLiteral("under 2 s and 3x"), ok);
}

}  // namespace

BENCHMARK(ReportToPdf)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
