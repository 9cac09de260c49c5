#pragma once
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/barcode/Barcode.h"

class QPrinter;

namespace fa {

namespace reporting {
class Report;
}

// Printing of one property tag: the hospital's name, the asset's texts, the
// barcode's text and picture and the date and time of printing, each at a
// fixed place on the page given in twips (1/1440 inch) from the top-left
// corner of the printable area.
namespace tagprint {

// Why a tag could not be printed; the message is shown to the user.
class TagPrintError : public std::runtime_error {
public:
    explicit TagPrintError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Where each element of a tag stands, in twips.
struct TagLayout {
    // The company name, then the asset's name, category, date purchased,
    // supplier, department and location, then "Code : " and the barcode text.
    QPoint lines[8];
    QRect barcode;    // the barcode picture, stretched to 1500 x 700
    QPoint printedAt;  // the date and time of printing
};

// The places of a tag's elements for a font size (points), a left margin and
// the height of the barcode control (both in twips). Lines stand apart by 200
// twips plus 20 for each point above 7. Positions are 16-bit on the printer:
// one beyond -32768 to 32767 throws TagPrintError "Overflow".
TagLayout layoutTag(int fontSize, int marginLeft, int barcodeHeight);

struct TagContent {
    QString companyName;
    QString propName;
    QString category;
    QString datePurchased;
    QString supplier;
    QString deptName;
    QString location;
    QString barcodeText;
    barcode::Symbol barcode;  // empty: the tag is printed without a barcode
    int barcodeHeight = 0;    // height of the barcode control, twips
    QString printedAt;
};

struct TagFont {
    QString family;
    int pointSize = 11;
    bool bold = false;
};

// Prints one tag as one page. The whole tag is laid out before the printer is
// started, so a tag that cannot be printed leaves nothing in the printer.
// Throws TagPrintError.
void printTag(QPrinter& printer, const TagContent& content, const TagFont& font, int marginLeft);

// The printer tags go to: the workstation's default printer, unless another
// is chosen here (a PDF file, for instance). An empty factory restores the
// default printer.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void setPrinterFactory(PrinterFactory factory);
// A printer from the factory. Throws TagPrintError when there is none.
std::unique_ptr<QPrinter> makePrinter();

// Prints an open report (a property label) at once on the printer tags go
// to: one copy, no print dialog. Returns only when the report went to the
// printer. Throws TagPrintError.
void printLabel(const reporting::Report& report);

}  // namespace tagprint
}  // namespace fa
