#pragma once
#include <QDate>
#include <QString>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fa::asset_window {

// The server's date as the session holds it; the workstation's date when the
// session holds none.
QDate today();

// A stored date as "mm/dd/yyyy"; any other text as it stands.
QString shownDate(const QString& stored);

// A box the window fills itself: disabled for typing.
QLineEdit* filledBox(const char* name);

// A narrow "..." button that opens a pick list.
QPushButton* browseButton(const char* name, bool enabled);

// The window's heading row: `title` ("Label4") on the left, the property
// number ("lblPropNum", empty until an asset is picked) on the right.
void fillHeading(QHBoxLayout* row, const QString& title, QLabel*& heading, QLabel*& propNum);

// The " Source " group ("fraSource"): the asset's department and officer as
// the register holds them, in filled boxes beside disabled browse buttons.
struct SourceBoxes {
    QLineEdit*& departmentId;
    QLineEdit*& department;
    QLineEdit*& empId;
    QLineEdit*& emp;
};
QGroupBox* sourceGroup(const QString& departmentLabel, const QString& officerLabel, const SourceBoxes& boxes);

}  // namespace fa::asset_window
