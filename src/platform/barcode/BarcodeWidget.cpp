/*
 * Shows the barcode of a text in a widget. Setting the text or the symbology re-encodes through
 * encodeText, which keeps either a Symbol or the error message and then repaints.
 */
#include "platform/barcode/BarcodeWidget.h"

#include <QPaintEvent>
#include <QPainter>

namespace fa::barcode {

namespace {
// Height of the picture in pixels (module widths).
constexpr int kPictureHeight = 50;
}  // namespace

BarcodeWidget::BarcodeWidget(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
}

void BarcodeWidget::setBarcode(const QString& text) {
    m_text = text;
    encodeText();
}

void BarcodeWidget::setSymbology(Symbology symbology) {
    m_symbology = symbology;
    encodeText();
}

void BarcodeWidget::encodeText() {
    // Both are cleared first, so a failed or empty text leaves no bars; an empty text is not an
    // error.
    m_symbol = Symbol{};
    m_error.clear();
    if (!m_text.isEmpty()) {
        try {
            m_symbol = encode(m_symbology, m_text);
        } catch (const BarcodeError& e) {
            m_error = e.message();
        }
    }
    update();
}

// One pixel per module, quiet zones included.
QImage BarcodeWidget::Picture() const { return picture(m_symbol, 1, kPictureHeight); }

// Widget height in twips, 1440 per inch: 48 pixels at 96 dpi give 720.
int BarcodeWidget::Height() const {
    const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    return height() * 1440 / dpi;
}

void BarcodeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_symbol.isEmpty()) paint(painter, QRectF(rect()), m_symbol);
}

}  // namespace fa::barcode
