// Property tag printing: the layout and the printer.
#include "services/TagPrinting.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/reporting/Report.h"
#include "platform/reporting/ReportDefinition.h"
#include "platform/ui/Fonts.h"

namespace fa {

namespace tagprint {

namespace {

// The factory is a function-local static, so the chosen factory lives for the whole run; an empty
// function means the default printer.
PrinterFactory& factory() {
    static PrinterFactory f;
    return f;
}

// Positions on the printer are 16-bit, so a value outside -32768..32767 is refused before anything
// is drawn.
void check16Bit(qint64 value) {
    if (value < -32768 || value > 32767) throw TagPrintError(QStringLiteral("Overflow"));
}

}  // namespace

TagLayout layoutTag(int fontSize, int marginLeft, int barcodeHeight) {
    const qint64 step = fontSize >= 8 ? (qint64(fontSize) - 7) * 20 : 0;
    const qint64 margin = marginLeft;
    auto top = [step](int line) { return line * step + line * 200; };

    TagLayout l;
    // top(9), the barcode row, is the largest position because step is never negative, so checking
    // it also covers all eight text lines.
    check16Bit(top(9));
    check16Bit(2 * margin);
    check16Bit(qint64(barcodeHeight) + 2000);
    // The first line, the company name, stands a fixed 5 twips from the left rather than at the
    // margin.
    l.lines[0] = QPoint(5, int(top(1)));
    for (int i = 1; i < 8; ++i) l.lines[i] = QPoint(int(margin), int(top(i + 1)));
    l.barcode = QRect(int(2 * margin), int(top(9)), 1500, 700);
    l.printedAt = QPoint(int(margin), barcodeHeight + 2000);
    return l;
}

void printTag(QPrinter& printer, const TagContent& c, const TagFont& f, int marginLeft) {
    // Everything that can fail is settled before the printer starts.
    const TagLayout layout = layoutTag(f.pointSize, marginLeft, c.barcodeHeight);
    const QString texts[8] = {c.companyName, c.propName,  c.category, c.datePurchased, c.supplier,
                              c.deptName,    c.location, QStringLiteral("Code : ") + c.barcodeText};

    QFont lineFont = ui::printFont(QFont(f.family));
    lineFont.setPointSize(qMax(1, f.pointSize));
    lineFont.setBold(f.bold);
    QFont dateFont = lineFont;
    if (f.bold) {
        dateFont.setPointSize(qMax(1, f.pointSize - 1));
        dateFont.setItalic(true);
    }

    QPainter painter;
    if (!painter.begin(&printer))
        throw TagPrintError(QStringLiteral("The printer %1 could not be started.").arg(printer.printerName()));

    // Device pixels per twip: at 600 dpi this is 600 / 1440 ≈ 0.417, so a line at 2520 twips lands
    // about 1050 pixels down.
    const qreal perTwip = printer.resolution() / 1440.0;
    auto device = [perTwip](const QPoint& twips) { return QPointF(twips) * perTwip; };
    const qreal wide = 32767 * perTwip;  // room enough for any line; nothing is clipped
    auto drawLine = [&](const QPoint& at, const QString& text) {
        painter.drawText(QRectF(device(at), QSizeF(wide, wide)),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    };

    painter.setPen(Qt::black);
    painter.setFont(lineFont);
    for (int i = 0; i < 8; ++i) drawLine(layout.lines[i], texts[i]);
    if (!c.barcode.isEmpty()) {
        // The barcode's picture stretched to its box, drawn as bars so that
        // it stays sharp at the printer's resolution.
        const QRectF box(device(layout.barcode.topLeft()),
                         QSizeF(layout.barcode.width() * perTwip, layout.barcode.height() * perTwip));
        barcode::paint(painter, box, c.barcode);
    }
    painter.setFont(dateFont);
    drawLine(layout.printedAt, c.printedAt);

    // Ending the painter ends the page and hands the document to the printer.
    if (!painter.end()) {
        // Aborting ends the print job, so a page that failed is not left in the printer.
        printer.abort();
        throw TagPrintError(QStringLiteral("The tag could not be printed on %1.").arg(printer.printerName()));
    }
}

void setPrinterFactory(PrinterFactory f) { factory() = std::move(f); }

std::unique_ptr<QPrinter> makePrinter() {
    if (factory()) {
        std::unique_ptr<QPrinter> printer = factory()();
        // A factory that is set but yields no printer is an error; it does not fall back to the
        // default printer.
        if (!printer) throw TagPrintError(QStringLiteral("There is no printer to print the tag on."));
        return printer;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw TagPrintError(QStringLiteral("There is no default printer to print the tag on."));
    // HighResolution prints at the device's own resolution, which perTwip in printTag scales to.
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

void printLabel(const reporting::Report& report) {
    std::unique_ptr<QPrinter> printer = makePrinter();
    printer->setDocName(report.title());
    printer->setCopyCount(1);
    try {
        report.print(*printer);
    } catch (const reporting::ReportError& e) {
        // Report failures become TagPrintError, so callers catch one error type and the report's
        // message still reaches the user.
        throw TagPrintError(e.message());
    }
}

}  // namespace tagprint

}  // namespace fa
