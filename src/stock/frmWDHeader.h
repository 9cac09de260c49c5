#pragma once
#include <QDialog>

class QAction;
class QCheckBox;
class QLineEdit;
class QToolBar;

namespace fa {

namespace ui { class EntryGrid; }

// "Stock Withdrawals" / "Return Issued Items to Stocks": the modal list of
// the stock-issue documents of one class, opened by the main window with its
// TransClass set. New and Edit open the entry window; Cancel and Post set the
// selected document's flags.
class frmWDHeader : public QDialog {
    Q_OBJECT
    // "WD" withdrawals; any other class returns of issued items. Kept upper-cased.
    Q_PROPERTY(QString TransClass READ TransClass WRITE setTransClass)
public:
    explicit frmWDHeader(QWidget* parent = nullptr);

    QString TransClass() const { return m_transClass; }
    void setTransClass(const QString& value);

    enum Column { ColMarker = 0, ColNumber, ColTransferDate, ColTransDate, ColPropNum, ColEmpID, ColEmployee,
                  ColDeptID, ColDepartment, ColSupplierID, ColSupplier, ColPurpose, ColTotalCost, ColumnCount };

    QToolBar* Toolbar1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    ui::EntryGrid* gridRIV = nullptr;
    QCheckBox* chkShowCancelled = nullptr;
    QCheckBox* chkShowPosted = nullptr;

    // A toolbar button by its key.
    QAction* button(const QString& key) const;
    void Toolbar1_ButtonClick(const QString& key);

    void Initialize_Grid();
    void Load_TransList();

private:
    void buildLayout();
    void reload();
    void openEntry(const QString& mode, const QString& number);
    void editSelected();
    void changeFlag(bool posting);
    QString selectedNumber() const;
    QString caption() const;

    QString m_transClass = QStringLiteral("WD");
};

}  // namespace fa
