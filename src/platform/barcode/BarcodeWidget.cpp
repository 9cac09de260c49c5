#include "platform/barcode/BarcodeWidget.h"

#include <QPaintEvent>
#include <QPainter>

namespace fa::barcode {

namespace {
// Height of the recorded picture, in module widths; only its proportion
// matters, as the picture is stretched wherever it is drawn.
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

QPicture BarcodeWidget::Picture() const {
    QPicture pic;
    if (m_symbol.isEmpty()) return pic;
    const int width = int(m_symbol.modules.size()) + 2 * kQuietZoneModules;
    QPainter painter(&pic);
    paint(painter, QRectF(0, 0, width, kPictureHeight), m_symbol);
    painter.end();
    pic.setBoundingRect(QRect(0, 0, width, kPictureHeight));
    return pic;
}

int BarcodeWidget::Height() const {
    const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    return height() * 1440 / dpi;
}

void BarcodeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_symbol.isEmpty()) paint(painter, QRectF(rect()), m_symbol);
}

void drawStretched(QPainter& painter, const QRectF& target, const QPicture& picture) {
    const QRect box = picture.boundingRect();
    if (picture.isNull() || box.isEmpty()) return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / box.width(), target.height() / box.height());
    painter.translate(-box.topLeft());
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

}  // namespace fa::barcode
