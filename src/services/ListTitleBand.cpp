/*
 * Builds the list windows' title band: creates both labels, hands them back through the
 * out-pointers for the caller to fill, and returns a new parentless widget whose layout makes it
 * their parent.
 */
#include "services/ListTitleBand.h"

#include <QLabel>
#include <QVBoxLayout>

namespace fa {

QWidget* listTitleBand(QLabel** hospital, QLabel** title) {
    *hospital = new QLabel(QStringLiteral("#Hospital#"));
    (*hospital)->setObjectName(QStringLiteral("lblHospital"));
    (*hospital)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    *title = new QLabel(QStringLiteral("Products"));
    (*title)->setObjectName(QStringLiteral("lblSTitle"));
    (*title)->setTextFormat(Qt::PlainText);

    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("shpShape1"));
    // Without auto-fill the dark Window colour set below is never painted.
    band->setAutoFillBackground(true);
    QPalette dark = band->palette();
    dark.setColor(QPalette::Window, QColor(0x00, 0x40, 0x00));
    dark.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(dark);
    auto* layout = new QVBoxLayout(band);
    layout->addWidget(*hospital);
    layout->addWidget(*title);
    return band;
}

}  // namespace fa
