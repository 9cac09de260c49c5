#pragma once
#include <QDate>
#include <QPointer>
#include <QWidget>

#include "orders/PurchaseOrders.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QMdiSubWindow;
class QPushButton;
class QToolBar;

namespace fa {

namespace ui { class EntryGrid; }

// "PURCHASE ORDER": the register of purchase and job orders. Lists the open
// orders (again each time the window becomes active), or the posted or
// cancelled ones of a date range; New and Edit (or a double-click) open the
// entry window, and the toolbar prints, posts, cancels and (through Edit,
// Post and Cancel) unposts. Each status change is one transaction that
// re-reads the order's stored status.
class frmPOHeader : public QWidget {
    Q_OBJECT
public:
    explicit frmPOHeader(QWidget* parent = nullptr);

    // Grid columns.
    enum Column {
        ColMarker = 0, ColNumber, ColDate, ColSupplierID, ColSupplier, ColTermID, ColTerms, ColTotal, ColDiscount,
        ColNet, ColBudgetClassID, ColBudgetSource, ColRemarks, ColFooter, ColIsVAT, ColIsAccredited,
        ColProcurementID, ColProcurement, ColCurrencyID, ColCurrency, ColStatus, ColWarranty, ColDeliveryTerms,
        ColIsManual, ColETA, ColumnCount
    };

    QToolBar* Toolbar1 = nullptr;
    ui::EntryGrid* gridPO = nullptr;
    QCheckBox* chkShowPostedPO = nullptr;
    QGroupBox* fraPostedPO = nullptr;
    QDateEdit* dtPODate1 = nullptr;
    QDateEdit* dtPODate2 = nullptr;
    QPushButton* cmdSearch = nullptr;
    QCheckBox* chkShowCancelledPO = nullptr;
    QGroupBox* fraCancelledPO = nullptr;
    QDateEdit* dtPOCDate1 = nullptr;
    QDateEdit* dtPOCDate2 = nullptr;
    QPushButton* cmdCancelledSearch = nullptr;

    // A toolbar button by its key ("NEW", "EDIT", "PRINT", "CANCEL",
    // "REFRESH", "POST", "CLOSE").
    QAction* button(const QString& key) const;

    void Initialize_Grid();
    // Mode "1" the open orders; "3" posted and "2" cancelled ones dated
    // from `from` to `to`, both days included.
    void Load_POHeader(const QString& mode, const QDate& from = {}, const QDate& to = {});
    // Action codes: 0 New, 1 Edit, 2 Print, 3 Post, 4 Cancel, 5 Refresh, 6 Close.
    void DoToolbarAction(int action);
    // Prints the order; true when the report opened.
    bool PrintPO(const QString& number);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class PostedTest { Open, Posted, Cancelled, Failed };

    void buildLayout();
    void DisableToolbar();
    void EnableToolbar();
    void ClearRowMarker();
    bool IsCancelled() const;
    PostedTest CheckPostedOrUnpost();
    void gridClicked();
    void showPostedOrCancelled(QCheckBox* box, bool checked);
    void newOrder();
    void editOrder();
    void printOrder();
    void changeStatus(bool posting);
    void refresh();
    void activated();
    // Opens the entry window; one already open is only brought forward.
    void openEntry(orders::Mode mode, const QString& number);
    void refuse(const QString& text);
    QString currentNumber() const;
    bool hasMarker() const;
    QDate today() const;

    QPointer<QMdiSubWindow> m_lastActive;
    bool m_watching = false;
};

}  // namespace fa
