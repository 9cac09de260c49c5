/*
 * Derives twips per pixel from the logical horizontal DPI of the widget's screen.
 */
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace fa::ui {

double twipsPerPixel(const QWidget* widget) {
    const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // 96 DPI gives 1440 / 96 = 15, which is also used when the DPI is zero.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

}  // namespace fa::ui
