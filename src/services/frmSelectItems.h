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

// "Search Listing" with a check box on each row. The opener gives the rows'
// source (columns Col0, true for a row shown ticked, and Col1 ... Col6), how
// the typed text narrows them (the start of the key column, or with OrLike of
// either column), the column titles and widths. Save replaces the signed-in
// user's rows of tbFAAssetForList with the second column of each ticked row.
class frmSelectItems : public QDialog {
    Q_OBJECT
public:
    static constexpr int kColumns = 6;

    explicit frmSelectItems(QWidget* parent = nullptr);
    ~frmSelectItems() override;

    // ---- Settings ---------------------------------------------------------
    PickSource source;
    SearchStyle SearchType = SearchStyle::KeyOrAll;
    QString Condition2;
    QString SearchOrder;
    QString Criteria;
    int ListCols = 0;   // columns shown, 2 to 6; any other value shows Col1 only
    QString SearchCaption;
    QString ShowMain;
    QString MainType;
    void setCol(int column, int twips);          // 1 ... 6
    void setHeadCol(int column, const QString& title);

    bool Valid() const { return m_valid; }

    void RunSearch();

    QLabel* lblHospital = nullptr;
    QLabel* lblSTitle = nullptr;
    QLineEdit* txtSearchStr = nullptr;
    QTableView* lvwList = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* cmdMaintenance = nullptr;
    QPushButton* cmdSelect = nullptr;   // "&Save"
    QPushButton* cmdCancel = nullptr;

    RowSetModel* model() const { return m_model; }

public slots:
    void cmdSelect_Click();
    void cmdCancel_Click();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int shownColumns() const;
    void makeColumns();

    RowSetModel* m_model = nullptr;
    std::array<int, kColumns + 1> m_widths{};
    std::array<QString, kColumns + 1> m_heads;
    bool m_loaded = false;
    bool m_valid = false;
};

}  // namespace fa
