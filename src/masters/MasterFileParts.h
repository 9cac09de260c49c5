#pragma once
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "services/WindowParts.h"
#include "services/clsAssetManager.h"

class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLayout;
class QPushButton;
class QTabWidget;
class QWidget;

namespace fa {

namespace ui { class EntryGrid; }

// The pieces the master-file windows are built of: named controls, the
// list and entry pages, the "List"/"Add/Edit" tabs, the list grids' columns
// and the small key rules several windows follow.

using parts::named;

// A push button that Enter in a field of the window does not press.
QPushButton* plainButton(const QString& caption, const char* name);
// The narrow "..." button beside a code that opens its pick list.
QPushButton* browseButton(const char* name);
// A box that shows a name and takes no typing.
QLineEdit* readOnlyBox(const char* name);

// A bold heading, its font enlarged by `scale`.
QLabel* headingLabel(const QString& text, qreal scale);

// A caption and the box beside it, the box taking the room.
QHBoxLayout* searchRow(const QString& caption, QWidget* box);
// A row of buttons pushed to the right; with `lead`, that widget takes the
// room on the left instead.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons, QWidget* lead = nullptr);

// A list page: the search row (may be null), the list taking the room, the
// button row.
void layOutListPage(QWidget* page, QLayout* search, QWidget* list, QLayout* buttons);
// An entry page: the frame of fields at the top, the button row at the bottom.
void layOutEntryPage(QWidget* page, QWidget* fields, QLayout* buttons);

// A form row of a code picked from a list: the caption in column 0, then
// the code, its "..." button and the name in columns 1 to 3.
void addPickRow(QGridLayout* form, int row, const QString& caption, QWidget* code, QWidget* button, QWidget* name);

// The two pages of a build file as the tabs "List" (index 0) and "Add/Edit"
// (index 1).
QTabWidget* listAndEntryTabs(const char* name, QWidget* list, QWidget* entry);
// Only the page in use can be chosen: `page` enabled and current, the other
// one disabled. The focus goes to the page: where it last was on it, or its
// first field.
void showOnlyPage(QTabWidget* tabs, int page);

// A list grid's columns: an empty grid of one title row (300 twips high) and
// one empty row, the columns titled and sized in twips.
void titledColumns(ui::EntryGrid* grid, const QStringList& titles, std::initializer_list<int> widths);
// The same from a format string, with every column's alignment; the title
// row and the empty row both 300 twips high.
void formattedColumns(ui::EntryGrid* grid, const QString& format, std::initializer_list<int> widths,
                      std::initializer_list<int> alignments);

// A typed letter arrives in upper case (pasted text keeps its case). True
// when the key was taken.
bool typeUpperCase(QLineEdit* box, const QKeyEvent* key);

// Runs a picker of the asset-manager service with the code box's trimmed
// text as its search text: the chosen code and name go to the two boxes, or
// both are emptied. True when one was chosen.
template <typename Browse>
bool pickInto(QLineEdit* code, QLineEdit* name, Browse browse) {
    clsAssetManager picker;
    if (browse(picker, code->text().trimmed())) {
        code->setText(picker.Code);
        name->setText(picker.Description);
        return true;
    }
    code->clear();
    name->clear();
    return false;
}

}  // namespace fa
