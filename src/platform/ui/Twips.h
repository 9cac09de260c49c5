#pragma once

class QWidget;

namespace fa::ui {

// Twips (1/1440 inch) per pixel on the widget's screen (the primary screen
// for none): sizes and positions kept in twips become pixels through it.
double twipsPerPixel(const QWidget* widget = nullptr);

}  // namespace fa::ui
