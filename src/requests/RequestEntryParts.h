#pragma once
#include <QDate>
#include <QString>

#include "core/Decimal.h"

class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace fa::request_entry {

// What the request entry windows (purchase requisition, department request,
// stock transfer request) build and check alike.

// The window's title line "lblTitle": bold, 1.3 times the window's text.
QLabel* banner(const QString& text);
// The "..." button beside a code box that opens its pick list.
QPushButton* pickButton(const char* name);
// The box beside a code that shows the code's name: read-only, disabled.
QLineEdit* nameBox(const char* name);
// Upper-cases what is typed into `box`, keeping the cursor where it was.
void keepUpperCase(QLineEdit* box);

bool isBlank(const QString& text);
// A warning box titled "Message".
void exclaim(const QString& text);
// A number as typed ("1234.5") or as a list shows it ("1,234.50"); 0 for an
// empty or unreadable text.
Decimal typedNumber(const QString& text);
// The server's date of the run, else the workstation's.
QDate serverToday();

// Lets the user pick the requisitioner from the employees, the list starting
// at `search`: fills `id` and `name` (empties both when none is chosen), then
// `deptId` and `dept` with that employee's department (left as they were,
// the error shown, when it cannot be read). True when one was chosen.
bool pickRequisitioner(const QString& search, QLineEdit* id, QLineEdit* name, QLineEdit* deptId, QLineEdit* dept);
// Lets the user pick the department, the list starting at `search`: fills
// `id` and `name`, or empties both. True when one was chosen.
bool pickDepartment(const QString& search, QLineEdit* id, QLineEdit* name);

// "Do you want to remove item <item>?"; on No the focus goes to `stayAt`.
bool confirmRemoval(const QString& item, QWidget* stayAt);
// "Do you want to save the request now?"; on No says the request is not yet
// saved and puts the focus on `saveButton`. True on Yes.
bool confirmSave(QWidget* saveButton);
// Closing with lines or an item entered asks first; on No the focus goes to
// `stayAt`. True when the window may close.
bool mayClosePending(bool pending, QWidget* stayAt);

}  // namespace fa::request_entry
