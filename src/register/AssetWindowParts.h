#pragma once
#include <QDate>
#include <QString>
#include <initializer_list>
#include <optional>

#include "register/AssetRepairs.h"

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace fa {
class RowSet;
namespace ui {
class EntryGrid;
}
}  // namespace fa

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

// What a transfer or repair window posts from: its asset's department and
// officer as the window's own values (set by its opener) and the boxes that
// show them, and, for a window that compares them (the repair window), what
// it saw of the asset's repairs when it opened (null for none).
struct WindowSource {
    QString& deptId;
    QString& dept;
    QString& empId;
    QString& emp;
    SourceBoxes boxes;
    std::optional<AssetSeen>* seen = nullptr;
};
// At opening: the boxes show the values, and what the window sees of the
// asset's repairs is read (none when it cannot be read: the window's next
// read tells).
void openSource(const WindowSource& source, const QString& propNum);
// After a save refused because the asset changed since it was listed: the
// window's values and what it saw become the asset as it stands, and the
// boxes show it, so that a second Save posts from there.
void takeStanding(const WindowSource& source, const AssetStanding& now);

// Shows in `box` the serial the next save of `window` stores in `table` as it
// stands now (the save draws its own); a failed read is told under the
// window's title and leaves the box empty.
void proposeSerial(QWidget* window, QLineEdit* box, const QString& table);

// Moves `window` to the middle of the screen it stands on.
void centreOnScreen(QWidget* window);

// A grid column: its heading and width in twips (-1 keeps the grid's default).
struct GridColumn {
    const char* header;
    int width;
};
// Clears `grid` to its heading row and one empty row under `columns`.
void setGridColumns(ui::EntryGrid* grid, const GridColumn* columns, int count);

// A grid column filled from a field of the rows; `date` shows a stored date
// as "mm/dd/yyyy".
struct GridField {
    int column;
    const char* field;
    bool date = false;
};
// One grid row under the heading for each of `rows`.
void fillGridRows(ui::EntryGrid* grid, const RowSet& rows, std::initializer_list<GridField> fields);

// Rows of `grid` from `row` on: a label, the code box, and the name box
// stretched beside the button. Answers the row after the last.
struct LookupRow {
    const char* label;
    QLineEdit* id;
    QLineEdit* name;
    QPushButton* pick;
};
int addLookupRows(QGridLayout* grid, int row, std::initializer_list<LookupRow> rows);

// A free-text box `name`, 70 high, under `label` across the rest of row `row`.
QPlainTextEdit* addTextRow(QGridLayout* grid, int row, const char* name, const QString& label);

// The list of active requests ("fraList" titled `title`, holding "gridHist").
void addRequestList(QVBoxLayout* root, const QString& title, ui::EntryGrid*& grid);

// The request windows' button row: New, the save button (`saveText`), Reset,
// Cancel Request and Refresh on the left, Exit on the right.
struct RequestButtons {
    QPushButton*& create;
    QPushButton*& save;
    QPushButton*& reset;
    QPushButton*& cancel;
    QPushButton*& refresh;
    QPushButton*& close;
};
void addRequestButtons(QVBoxLayout* root, const QString& saveText, const RequestButtons& buttons);

// A request's boxes as a request window shows them.
struct RequestBoxes {
    QLineEdit* propNum;
    QLabel* headingPropNum;
    QLineEdit* serial;
    QLineEdit* itemId;
    QLineEdit* item;
    QLineEdit* empId;
    QLineEdit* emp;
    QLineEdit* deptId;
    QLineEdit* dept;
    QPlainTextEdit* remarks;
};
// Fills the boxes from the first of `rows`, a loaded request.
void showRequest(const RowSet& rows, const RequestBoxes& boxes);

// The serial of the request on the selected row of `grid` once the user
// confirms `question` (followed by the row's property number and item) under
// `caption`; empty when no request is selected or the user declines.
struct RequestColumns {
    int serial;
    int propNum;
    int item;
};
QString requestToCancel(QWidget* parent, ui::EntryGrid* grid, const RequestColumns& columns, const QString& question,
                        const QString& caption);

// Prints the history report `report` of `propNum` under `caption` and, once
// printed, writes `logText` and the property number to the audit trail.
// Failures are told under `parent`'s title.
void printHistory(QWidget* parent, const QString& report, const QString& caption, const QString& logText,
                  const QString& propNum);

}  // namespace fa::asset_window
