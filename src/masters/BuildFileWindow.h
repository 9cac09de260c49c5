#pragma once
#include "masters/MasterFileWindow.h"
#include "masters/MasterFileParts.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace fa {

namespace ui { class EntryGrid; }

// The frame the build-file windows share (caption "BUILD FILE"): a heading,
// a hint line, the tab control `tab3` with a "List" page and an "Add/Edit"
// page, and the exit button below. Only the page in use can be chosen: the
// windows' buttons change pages, never the tabs.
class BuildFileWindow : public MasterFileWindow {
    Q_OBJECT
public:
    static const QString kCaption;  // "BUILD FILE"

    QLabel* lblHeading = nullptr;
    QLabel* lblHint = nullptr;
    QTabWidget* tab3 = nullptr;
    QWidget* pageList = nullptr;
    QWidget* pageEntry = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    BuildFileWindow(const char* objectName, const QString& heading, const QString& hint, const QString& exitCaption,
                    QWidget* parent);

    // "List" enabled and current, "Add/Edit" disabled; and the reverse.
    void showListPage();
    void showEntryPage();

    // A read-only flex grid for a list: every column locked.
    static ui::EntryGrid* listGrid(const char* objectName);
    // Typed letters arrive in upper case.
    static void upperCaseTyping(QLineEdit* box);
};

}  // namespace fa
