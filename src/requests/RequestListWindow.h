#pragma once
#include <QDate>
#include <QWidget>

class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QToolBar;

namespace fa {

namespace ui { class EntryGrid; }

// What the two request lists (purchase requisitions and stock transfer
// requests) have in common: the toolbar, the grid with its row marker and
// status colours, the posted and cancelled searches over a date range, the
// legend, and the refusals, print, post and cancel that differ only by the
// kind of request behind them. Each list answers its own query, entry window
// and status changes.
class RequestListWindow : public QWidget {
    Q_OBJECT
public:
    QToolBar* Toolbar1 = nullptr;
    ui::EntryGrid* gridRIV = nullptr;
    QCheckBox* chkShowPostedRIV = nullptr;
    QGroupBox* fraPostedRIV = nullptr;
    QDateEdit* dtRIVDate1 = nullptr;
    QDateEdit* dtRIVDate2 = nullptr;
    QPushButton* cmdSearch = nullptr;
    QCheckBox* chkShowCancelledRIV = nullptr;
    QGroupBox* fraCancelledRIV = nullptr;
    QDateEdit* dtRIVCDate1 = nullptr;
    QDateEdit* dtRIVCDate2 = nullptr;
    QPushButton* cmdCancelledSearch = nullptr;

    // A toolbar button by its key ("NEW", "EDIT", "PRINT", "CANCEL",
    // "REFRESH", "POST", "CLOSE").
    QAction* button(const QString& key) const;

    virtual void Initialize_Grid() = 0;
    // Mode "1" the open requests; "3" posted and "2" cancelled ones dated
    // from `from` to `to`, both days included.
    virtual void Load_RIVHeader(const QString& mode, const QDate& from = {}, const QDate& to = {}) = 0;

protected:
    // The grid columns every request list has at the same place.
    enum SharedColumn { MarkerColumn = 0, NumberColumn = 1, StatusColumn = 10 };

    // Where a request stands before it is edited, posted or cancelled.
    enum class Standing { Open, Posted, Cancelled, Failed };
    // What a post or cancel found stored.
    enum class Change { Done, AlreadyPosted, AlreadyCancelled };

    struct Captions {
        QString list;            // the grid's frame
        QString showPosted;      // the two search check boxes
        QString showCancelled;
        bool separatedButtons;   // a separator between toolbar buttons
    };

    explicit RequestListWindow(QWidget* parent);
    void buildLayout(const Captions& captions);
    // Sets the four date boxes to today.
    void setSearchDatesToday();

    // The list's rows: shown with the status colour in the marker column, the
    // last row current.
    void showRows(const QVector<QStringList>& cells);
    // A stored date as the workstation shows a short date.
    static QString workstationDate(const QString& stored);

    void ClearRowMarker();
    bool IsCancelled() const;
    QString currentNumber() const;
    bool hasMarker() const;
    QDate today() const;
    // A refusal of an action: warning box titled "Message", then the row
    // marker goes.
    void refuse(const QString& text);
    // Refuses `verb` ("edit", "post", "cancel") for a cancelled or posted
    // request, or after a failed check; true when it did.
    bool refusedFor(const QString& verb);

    // The current request's posted state, once it is not cancelled.
    virtual Standing postedStanding() = 0;
    virtual void newRequest() = 0;
    virtual void editRequest() = 0;
    virtual void printDocument(const QString& number) = 0;
    // Posts or cancels `number` dated `day`; a database error throws.
    virtual Change applyStatus(bool posting, const QString& number, const QDate& day) = 0;
    // A row was marked (true) or the list was refreshed (false).
    virtual void selectionChanged(bool rowMarked) { Q_UNUSED(rowMarked); }

private:
    void toolbarClicked(const QString& key);
    void gridClicked();
    void showPostedOrCancelled(QCheckBox* box, bool checked);
    void printRequest();
    void changeStatus(bool posting);
    void refresh();
};

}  // namespace fa
