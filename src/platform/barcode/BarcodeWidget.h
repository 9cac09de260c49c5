#pragma once
#include <QImage>
#include <QString>
#include <QWidget>

#include "platform/barcode/Barcode.h"

namespace fa::barcode {

// The barcode control a window carries (the tag window names it BarCodeWiz):
// it shows the barcode of its text in the chosen symbology and hands the tag
// printer the barcode's text, its picture and its own height.
class BarcodeWidget : public QWidget {
    Q_OBJECT
public:
    explicit BarcodeWidget(QWidget* parent = nullptr);

    // The text to encode; an empty text clears the barcode.
    void setBarcode(const QString& text);
    // The text the barcode carries, as a scanner reads it; empty when there
    // is no barcode (no text, or one the symbology cannot carry).
    QString Barcode() const { return m_symbol.text; }

    void setSymbology(Symbology symbology);
    Symbology symbology() const { return m_symbology; }

    // A picture of the barcode, one pixel a module, quiet zones included;
    // null when there is no barcode. Printers draw symbol() instead, as
    // sharp bars at any size.
    QImage Picture() const;
    // The control's height in twips.
    int Height() const;

    // Why there is no barcode: the encoder's message, empty when all is well.
    QString errorText() const { return m_error; }
    const Symbol& symbol() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void encodeText();

    QString m_text;
    Symbology m_symbology = Symbology::Code128A;
    Symbol m_symbol;
    QString m_error;
};

}  // namespace fa::barcode
