#pragma once
#include <QString>

class QWidget;

namespace fa {

// The main window's ways into the property acknowledgement window, by the
// name of the menu item, toolbar button or drop-down item: "addManual"
// (manual posting), "PAR" (posting, the manual flag kept), "MANUALPOST",
// "POST", "PRINT", "PTRANS" and "mnu_propAcceptance" (the last mode of the
// run). Each sets the mode and shows the window modally.
bool isAcknowledgementOpener(const QString& item);
void openAcknowledgement(const QString& item, QWidget* owner);

}  // namespace fa
