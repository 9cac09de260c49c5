#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/ui/GridBase.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace fa {

namespace receiving {
struct StatusOutcome;
}

// The receiving report list: a read-only grid of the base grid, its rows
// written at once from the list procedure's answer.
class ReceivingListGrid : public ui::GridBase {
    Q_OBJECT
public:
    using GridBase::GridBase;
    void requestEntry() override {}

protected:
    bool entryKeyPressed(QKeyEvent*) override { return false; }
    void entryFocusLost() override {}
    void browseClicked() override {}
};

// "RECEIVING REPORT": the list of receiving reports, a borderless window of
// its own. It lists the open reports, or the posted or cancelled ones of a
// date range and a supplier, marks the report the user clicks, and starts
// the actions on a report from its toolbar (by key) or the hidden "File"
// shortcuts.
class frmCAHeader : public QWidget {
    Q_OBJECT
public:
    explicit frmCAHeader(QWidget* parent = nullptr);

    // The search mode the Search button sends: "3" posted, "2" cancelled.
    QString strSearchMode;

    void Initialize_Grid();
    // Fills the list from spFA_LoadCAHeader(mode, CADAte1, CADate2,
    // RequestingDept); Listmode is not read.
    void Load_CAHeader(const QString& mode, const QString& CADAte1, const QString& CADate2,
                       const QString& Listmode, const QString& RequestingDept);

    // 0 New, 1 Edit, 2 Print, 3 Post, 4 Cancel, 5 Refresh.
    void ExecuteAction(int code);
    void ClearRowMarker();
    // The posted check of the current row's report, with the unpost offer:
    // true when the report counts as posted (the caller refuses its action).
    // A posted report whose spare parts are on the stock card is offered no
    // unpost and counts as posted without a message of its own;
    // `stockBooked`, when given, tells so. With `unpostAsked` given, a Yes
    // to the unpost offer is not carried out here: it is set true, the
    // report counts as not posted, and the caller unposts it with its own
    // action.
    bool IsPosted(bool* stockBooked = nullptr, bool* unpostAsked = nullptr);
    // Whether the current row shows a cancelled report.
    bool IsCancelled() const;
    // Prints the report through "CA.rpt"; true when the report opened.
    bool PrintCA(const QString& number);
    void DisableToolbar();
    void EnableToolbar();
    // A toolbar button by its key ("NEW", "EDIT", ... "CLOSE").
    QAction* toolbarButton(const QString& key) const;
    // Makes the list a window of its own without owner, so that it does not
    // stay above the window it was opened from (the main window and its
    // document windows come over it when clicked). That window still opens
    // the entry windows of the list. Nothing changes when it has no owner.
    void standFree();

    static const QString kMarker;

    QToolBar* Toolbar1 = nullptr;
    QGroupBox* fraPOList = nullptr;
    ReceivingListGrid* gridCA = nullptr;
    QCheckBox* chkSearchCA = nullptr;
    QWidget* fraPostedCA = nullptr;
    QRadioButton* optShowCA[2] = {nullptr, nullptr};
    QDateEdit* dtCADate1 = nullptr;
    QDateEdit* dtCADate2 = nullptr;
    QLineEdit* txtSearchSupplier = nullptr;
    QPushButton* cmdSupplierSearch = nullptr;
    QLineEdit* txtSearchsupplierID = nullptr;
    QPushButton* cmdSearch = nullptr;

    // The hidden "File" menu's items (their shortcuts work in every state).
    QAction* mnuNew = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuRefresh = nullptr;
    QAction* mnuPost = nullptr;
    QAction* mnuClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void Form_Load();
    void toolbarClicked(const QString& key);
    void gridCA_Click(int row);
    void chkSearchCA_Click();
    void cmdSupplierSearch_Click();
    void cmdSearch_Click();
    // Opens the entry window for a new report or for the report `number`.
    void openEntry(const QString& action, const QString& number);
    QString currentNumber() const;
    // Whether the current row carries the marker and a number.
    bool currentRowMarked() const;
    // The posted check of an action, refused with one message: the action's
    // own `refusal`, or for an action without one ("") the reason a report
    // with spare parts on the stock card cannot be unposted.
    bool refusedAsPosted(const QString& refusal, bool* unpostAsked = nullptr);
    // The answer of an unpost, as the posted check gives it: true when the
    // report still counts as posted (messages shown but the stock card's,
    // which `stockBooked` tells).
    bool unpostRefused(const receiving::StatusOutcome& out, bool* stockBooked);
    void editReport();
    void printReport();
    void postReport();
    void cancelReport();
    // The list's default content again, after an action.
    void reloadList();

    // The window the list was opened from.
    QPointer<QWidget> m_opener;
};

}  // namespace fa
