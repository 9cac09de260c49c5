#pragma once
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

class QPainter;

// Barcode text and picture for the symbologies the tag printer offers.
// Code 39, extended Code 39, Code 128 set B and automatic Code 128 are encoded
// by libzint; Code 128 started in set A or set C, which libzint cannot force,
// by our own encoder (Code128.h).
namespace fa::barcode {

// In the order of the tag window's symbology list: the index chosen there is
// the value here.
enum class Symbology {
    Code39 = 0,
    Code39Extended = 1,
    Code128A = 2,
    Code128B = 3,
    Code128C = 4,
    Code128Auto = 5,
};

// The symbology list's items, index 0 to 5: "0 - Code_39" ... "5 - Code_128_Auto".
QStringList symbologyNames();
// The symbology at a list index; false when the index is out of range.
bool symbologyFromIndex(int index, Symbology* symbology);

// A text the chosen symbology cannot carry (empty, a character outside its set).
class BarcodeError : public std::runtime_error {
public:
    explicit BarcodeError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// One encoded linear symbol.
struct Symbol {
    Symbology symbology = Symbology::Code39;
    // The data the symbol carries, as a scanner reads it back (Code 39 carries
    // capitals only, so a lower-case letter comes back upper-cased).
    QString text;
    // The modules from left to right, quiet zones not included; true is a bar.
    std::vector<bool> modules;

    bool isEmpty() const { return modules.empty(); }
};

// Encodes a text. Throws BarcodeError when the symbology cannot carry it.
Symbol encode(Symbology symbology, const QString& text);

// Modules of clear space kept on each side of the bars (at least ten
// narrow modules, as every linear symbology asks).
inline constexpr int kQuietZoneModules = 10;

// Draws the symbol as black bars on white filling `target`, quiet zones
// included, so that the drawing can be stretched to any box and stays sharp
// on a printer or in a PDF.
void paint(QPainter& painter, const QRectF& target, const Symbol& symbol);

// A picture of the symbol: `moduleWidth` pixels a module, `height` pixels
// high, quiet zones included. Null for an empty symbol.
QImage picture(const Symbol& symbol, int moduleWidth = 2, int height = 60);

}  // namespace fa::barcode
