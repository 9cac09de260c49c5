#pragma once
#include <QDialog>
#include <array>

#include "services/PickStatement.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace fa {

class RowSetModel;

// "Search Listing": the one generic pick list. The opener sets where the rows
// come from, how typed text narrows them, the title, the column widths and,
// optionally, which master-file window "Build File" opens; shows it modally
// (ui::execModal); and reads the chosen row's cells from it afterwards.
// Select copies the row's cells into the results; Cancel, Escape and the
// close box empty them.
class frmSearch_One : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxColumns = 20;

    explicit frmSearch_One(QWidget* parent = nullptr);
    ~frmSearch_One() override;

    // ---- Settings ---------------------------------------------------------
    PickSource source;                            // where the rows come from
    QString Criteria;                             // the search text; the typed text replaces it
    SearchStyle SearchType = SearchStyle::KeyOrAll;
    QString Condition2;                           // second column of the "or" styles
    QString SearchOrder;                          // ORDER BY list; empty takes the source's own
    QString SearchCaption;                        // the title; "&&" shows as "&"
    QString ShowMain;                             // "1" offers Build File
    QString MainType;                             // which master-file window Build File opens
    bool IsRIVItemSearch = false;                 // result 3 = the item's detail text in column 2

    // Width in twips of list column 1 ... 20; 0 takes the default. Only
    // columns 1 to 9 are applied.
    void setCol(int column, int twips);
    int col(int column) const;

    // ---- Results ----------------------------------------------------------
    // The cell of the chosen row in column 1 ... 20; empty when the list has
    // fewer columns, after Cancel, or when nothing was listed.
    QString ResultCodeAt(int column) const;
    QString ResultCode() const { return m_resultAddress; }       // column 2
    QString ResultAddress() const { return m_resultAddress; }    // column 2
    QString ResultCodeDesc() const { return m_resultCodeDesc; }  // column 1
    bool Valid() const { return m_valid; }

    // The default width in twips of list column 1 ... 9; 0 beyond.
    static int defaultWidth(int column);
    static int twipsToPixels(int twips) { return (twips + 7) / 15; }

    // Fills the list from the source for `Criteria`. A failure is shown and
    // the list keeps what it showed.
    void RunSearch();
    // Sorts by list column `column` (1 = the first).
    void SortByColumn(int column);

    // Controls, under their names.
    QLabel* lblHospital = nullptr;
    QLabel* lblSTitle = nullptr;
    QLineEdit* txtSearchStr = nullptr;
    QTableView* grdDispWindow = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdMaintenance = nullptr;

    RowSetModel* model() const { return m_model; }

public slots:
    void cmdSelect_Click();
    void cmdCancel_Click();
    void cmdMaintenance_Click();
    // Escape, the close box and Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyWidths();
    void searchTextEdited(const QString& text);
    void showRowInSearchBox(const QModelIndex& current);
    void clearResults();

    RowSetModel* m_model = nullptr;
    std::array<int, kMaxColumns + 1> m_widths{};
    std::array<QString, kMaxColumns + 1> m_results;
    QString m_resultAddress;
    QString m_resultCodeDesc;
    bool m_valid = false;
};

// The master-file window Build File opens for a MainType ("1" to "6"); empty
// for any other value.
QString buildFileWindow(const QString& mainType);

// The one pick list that several pickers share; it keeps what an opener set
// until the next opener overwrites it.
frmSearch_One& sharedPickList();

}  // namespace fa
