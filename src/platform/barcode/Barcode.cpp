/*
 * Turns a text into the bar pattern of a chosen symbology and draws it. encode rejects empty or
 * non-ASCII text. It then sends Code 39, extended Code 39, Code 128 B and automatic Code 128 to
 * libzint, and Code 128 started in set A or C to the code128 encoder. Either way the result is a
 * Symbol, whose modules paint draws as black bars, and picture renders that drawing onto an image.
 */
#include "platform/barcode/Barcode.h"

#include <QPainter>
#include <memory>
#include <zint.h>

#include "platform/barcode/Code128.h"

namespace fa::barcode {

namespace {

// Lets unique_ptr free the libzint symbol on every path, the throws below included.
struct ZintDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// Any code point above 127 fails, so toLatin1 later passes every character through unchanged.
bool isAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 127) return false;
    return true;
}

// Encodes with libzint and reads its one row of modules back.
Symbol encodeWithZint(Symbology symbology, int zintSymbology, const QString& text) {
    std::unique_ptr<zint_symbol, ZintDeleter> s(ZBarcode_Create());
    if (!s) throw BarcodeError(QStringLiteral("The barcode could not be made."));
    s->symbology = zintSymbology;
    // DATA_MODE has libzint take the bytes as they are.
    s->input_mode = DATA_MODE;
    const QByteArray data = text.toLatin1();
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                   int(data.size()));
    // Codes below ZINT_ERROR are warnings, and the symbol is kept. Errors, or a symbol with no row
    // or width, throw with libzint's own message.
    if (rc >= ZINT_ERROR || s->rows < 1 || s->width < 1)
        throw BarcodeError(QString::fromLatin1(s->errtxt).trimmed());

    Symbol out;
    out.symbology = symbology;
    // Code 39 carries capitals only; libzint upper-cases the text.
    out.text = symbology == Symbology::Code39 ? text.toUpper() : text;
    out.modules.reserve(size_t(s->width));
    // libzint keeps each row as bits, the lowest bit of a byte first.
    for (int x = 0; x < s->width; ++x)
        out.modules.push_back(((s->encoded_data[0][x >> 3] >> (x & 7)) & 1) != 0);
    return out;
}

Symbol encodeCode128(Symbology symbology, code128::CodeSet start, const QString& text) {
    const std::vector<int> values = code128::symbolValues(text.toLatin1(), start);
    // An empty value list is taken as a character the start set cannot carry.
    if (values.empty())
        throw BarcodeError(QStringLiteral("Invalid character in data for Code 128: \"%1\".").arg(text));
    Symbol out;
    out.symbology = symbology;
    out.text = text;
    out.modules = code128::modules(values);
    return out;
}

}  // namespace

QStringList symbologyNames() {
    return {QStringLiteral("0 - Code_39"),    QStringLiteral("1 - Code_39_extended"),
            QStringLiteral("2 - Code_128_A"), QStringLiteral("3 - Code_128_B"),
            QStringLiteral("4 - Code_128_C"), QStringLiteral("5 - Code_128_Auto")};
}

bool symbologyFromIndex(int index, Symbology* symbology) {
    if (index < 0 || index > int(Symbology::Code128Auto)) return false;
    // A null pointer only checks the index.
    if (symbology) *symbology = Symbology(index);
    return true;
}

Symbol encode(Symbology symbology, const QString& text) {
    if (text.isEmpty()) throw BarcodeError(QStringLiteral("There is no text for the barcode."));
    if (!isAscii(text))
        throw BarcodeError(QStringLiteral("The barcode cannot carry the text \"%1\".").arg(text));
    switch (symbology) {
    case Symbology::Code39: return encodeWithZint(symbology, BARCODE_CODE39, text);
    case Symbology::Code39Extended: return encodeWithZint(symbology, BARCODE_EXCODE39, text);
    case Symbology::Code128B: return encodeWithZint(symbology, BARCODE_CODE128B, text);
    case Symbology::Code128Auto: return encodeWithZint(symbology, BARCODE_CODE128, text);
    case Symbology::Code128A: return encodeCode128(symbology, code128::CodeSet::A, text);
    case Symbology::Code128C: return encodeCode128(symbology, code128::CodeSet::C, text);
    }
    // Reached for a value outside the enum, such as an out-of-range integer cast to Symbology.
    throw BarcodeError(QStringLiteral("Unknown barcode symbology."));
}

void paint(QPainter& painter, const QRectF& target, const Symbol& symbol) {
    // save and restore leave the caller's pen and other painter state as they were.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillRect(target, Qt::white);
    // Each side gets kQuietZoneModules. For example, 80 modules make 100 module widths, so in a
    // target 200 wide a module is 2 wide and the first module starts 20 from the left.
    const int total = int(symbol.modules.size()) + 2 * kQuietZoneModules;
    if (!symbol.modules.empty() && target.width() > 0) {
        const qreal module = target.width() / total;
        const size_t n = symbol.modules.size();
        // One rectangle per bar, however many modules wide.
        for (size_t i = 0; i < n;) {
            if (!symbol.modules[i]) {
                ++i;
                continue;
            }
            // end stops at the first space module or at the symbol's end, and i then jumps there,
            // so each module is visited once.
            size_t end = i;
            while (end < n && symbol.modules[end]) ++end;
            painter.fillRect(QRectF(target.left() + (kQuietZoneModules + qreal(i)) * module, target.top(),
                                    qreal(end - i) * module, target.height()),
                             Qt::black);
            i = end;
        }
    }
    painter.restore();
}

QImage picture(const Symbol& symbol, int moduleWidth, int height) {
    // A null image when there is nothing to draw or a size is below one pixel.
    if (symbol.isEmpty() || moduleWidth < 1 || height < 1) return {};
    // 80 modules at moduleWidth 2 give (80 + 20) * 2 = 200 pixels.
    const int width = (int(symbol.modules.size()) + 2 * kQuietZoneModules) * moduleWidth;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, QRectF(0, 0, width, height), symbol);
    // The painter must finish before the image is returned.
    painter.end();
    return image;
}

}  // namespace fa::barcode
