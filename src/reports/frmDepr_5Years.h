#pragma once
#include <QDialog>
#include <QWidget>

#include "reports/AssetFigures.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fa::ui {
class EntryGrid;
}

namespace fa {

class RowSet;

// What the two depreciation and book-value windows share: the kind, the
// opener's values, the dates, the RR number and the search and print of an
// account's figures.
class AssetFiguresWindow {
public:
    QString AccountCode() const { return m_accountCode; }
    void setAccountCode(const QString& v) { m_accountCode = v; }
    QString Account() const { return m_account; }
    virtual void setAccount(const QString& v) { m_account = v; }
    QString AssetFigureTitle() const { return m_title; }
    void setAssetFigureTitle(const QString& v) { m_title = v; }
    QString strType() const { return m_strType; }
    void setStrType(const QString& v) { m_strType = v; }

    // True when the to date is on or after the from date; otherwise says so.
    bool ValidateDates();

protected:
    virtual ~AssetFiguresWindow() = default;
    assetfigures::Kind kind() const { return assetfigures::kindOf(m_strType); }
    // The procedure's rows for the mode; errors are told and give none.
    bool runSearch(const QString& mode, const QString& accountCode, const QString& rrNumber, RowSet* rows);
    // Prints the account's report for the date range; the account code goes to
    // the report as given.
    void PrintDepreciationReport(const QString& lifeCode, const QString& accountCode);
    // Enter in the RR number box: dates to today, the number normalised; true
    // when the search should run.
    bool normaliseRRNumber();
    void resetDates();

    QWidget* m_self = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLineEdit* m_rr = nullptr;

private:
    QString m_accountCode, m_account, m_title, m_strType;
};

// "Depreciation Values": the depreciation or book values of one account's
// items, by receiving report or acquisition dates, shown as the search
// procedure answers, and the account's report for its life. A free window.
class frmDepr_5Years : public QWidget, public AssetFiguresWindow {
    Q_OBJECT
    Q_PROPERTY(QString AccountCode READ AccountCode WRITE setAccountCode)
    Q_PROPERTY(QString Account READ Account WRITE setAccount)
    Q_PROPERTY(QString AssetFigureTitle READ AssetFigureTitle WRITE setAssetFigureTitle)
    Q_PROPERTY(QString strType READ strType WRITE setStrType)
    // The main window's menu items set the kind and the caption together.
    Q_PROPERTY(QString menuStrType READ strType WRITE setMenuStrType)
public:
    explicit frmDepr_5Years(QWidget* parent = nullptr);

    void setMenuStrType(const QString& v);

    QGroupBox* fraSearchOptions = nullptr;
    QDateEdit* dtAcqDate1 = nullptr;
    QDateEdit* dtAcqDate2 = nullptr;
    QLineEdit* txtCANum = nullptr;
    QLineEdit* txtAccountCode = nullptr;
    QPushButton* cmdAccount = nullptr;
    QLineEdit* txtAccount = nullptr;
    QCheckBox* chkMonthly = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    ui::EntryGrid* gridDepr = nullptr;

    void InitGrid();
    void LoadDepreciationGrid(const QString& mode, const QString& accountCode, const QString& rrNumber);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void lookUpAccount();
    void generate();
    void print();
};

// The per-account twin: one account fixed by its opener, the figures in
// named columns (eleven years). A fixed dialog shown without waiting.
class frmDepr_10Years : public QDialog, public AssetFiguresWindow {
    Q_OBJECT
    Q_PROPERTY(QString AccountCode READ AccountCode WRITE setAccountCode)
    Q_PROPERTY(QString Account READ Account WRITE setAccount)
    Q_PROPERTY(QString AssetFigureTitle READ AssetFigureTitle WRITE setAssetFigureTitle)
    Q_PROPERTY(QString strType READ strType WRITE setStrType)
public:
    explicit frmDepr_10Years(QWidget* parent = nullptr);

    void setAccount(const QString& v) override;

    QLabel* lblTitle = nullptr;
    QLabel* lblAccount = nullptr;
    QDateEdit* dtAcqDate1 = nullptr;
    QDateEdit* dtAcqDate2 = nullptr;
    QLineEdit* txtCANum = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    ui::EntryGrid* gridDepr = nullptr;

    void InitGrid();
    void LoadDepreciationGrid(const QString& mode, const QString& rrNumber);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void search();
    bool m_placed = false;
};

}  // namespace fa
