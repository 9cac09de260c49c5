#pragma once
#include <QDeadlineTimer>
#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>

#include "Require.h"

// The print queue of the printing tests (tools/print-test-queue.sh): a CUPS
// queue, named by FA_PRINT_QUEUE, that writes every job as a PDF file
// job-<id>.pdf into the folder FA_PRINT_OUTPUT. The tests print on it as on
// any printer and read what came out.
namespace printqueue {

inline QString name() { return qEnvironmentVariable("FA_PRINT_QUEUE"); }
inline QString folder() { return qEnvironmentVariable("FA_PRINT_OUTPUT"); }

// Empty when the queue can be printed on, as the workstation's default
// printer; otherwise why not. The queue is made this process's default
// printer (CUPS reads PRINTER), whatever the machine's default is.
inline QString unavailableReason() {
    if (name().isEmpty() || folder().isEmpty())
        return QStringLiteral("No print queue for the tests (FA_PRINT_QUEUE and FA_PRINT_OUTPUT are not set; "
                              "see tools/print-test-queue.sh).");
    qputenv("PRINTER", name().toUtf8());
    if (QPrinterInfo::printerInfo(name()).isNull())
        return QStringLiteral("The print queue %1 is not installed.").arg(name());
    if (QPrinterInfo::defaultPrinterName() != name())
        return QStringLiteral("The print queue %1 is not the default printer.").arg(name());
    return {};
}

// The job files in the folder now: what a print adds comes after these.
inline QStringList jobs() {
    return QDir(folder()).entryList({QStringLiteral("job-*.pdf")}, QDir::Files, QDir::Name);
}

inline QString textOf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    return p.waitForFinished(60000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// Printing is asynchronous: waits, at most 30 seconds, for a job that was
// not there `before` and whose text holds `expected` (other tests may print
// at the same time). Answers its file, or empty.
inline QString waitForJob(const QStringList& before, const QString& expected) {
    QDeadlineTimer deadline(30000);
    QStringList seen = before;
    do {
        for (const QString& job : jobs()) {
            if (seen.contains(job)) continue;
            const QString file = QDir(folder()).filePath(job);
            if (textOf(file).contains(expected)) return file;
            seen << job;
        }
        QTest::qWait(200);
    } while (!deadline.hasExpired());
    return {};
}

}  // namespace printqueue

// Skips the test when there is no print queue; in CI (CI=true) fails instead.
#define REQUIRE_PRINT_QUEUE() REQUIRE_AVAILABLE(printqueue::unavailableReason())
