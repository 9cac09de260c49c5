#pragma once

class QLabel;
class QWidget;

namespace fa {

// The dark green band across the top of the list windows: the hospital's
// name on the right (lblHospital) over the list's title (lblSTitle).
QWidget* listTitleBand(QLabel** hospital, QLabel** title);

}  // namespace fa
