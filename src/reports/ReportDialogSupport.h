#pragma once
#include <QDate>
#include <QString>

class QDateEdit;
class QWidget;

// What the report dialogs share: how they read the date texts their openers
// hand them, and the picker's limits.
namespace fa::reportdialogs {

// The date of a text an opener set ("MM/dd/yyyy", "mm/dd/yy", the stored
// form, each with or without a time); invalid when it is not a date.
QDate dateOf(const QString& text);
// The workstation's current date and time as text.
QString nowText();
// The server date read at start-up (gCurrentDate); invalid when not known.
QDate startupServerDate();
// Puts a picker at a position given in twips.
void placeTwips(QWidget* widget, int left, int top, int width = -1, int height = -1);

}  // namespace fa::reportdialogs
