#pragma once
#include <QAbstractTableModel>
#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace fa {

class Database;

// The rows of the property barcode list: texts with a check box in column 0,
// sorted by a column's text.
class PropertyLabelModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PropertyLabelModel(QStringList headers, QObject* parent = nullptr);

    // New rows, all unticked.
    void setRows(QVector<QStringList> rows);
    const QStringList& row(int row) const { return m_rows[row]; }
    bool isChecked(int row) const { return m_checked[row]; }
    void setChecked(int row, bool on);
    void setAllChecked(bool on);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // By the column's text, ignoring case; equal texts keep their order and
    // each row keeps its tick.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QStringList m_headers;
    QVector<QStringList> m_rows;
    QVector<bool> m_checked;
};

// The property barcode window: lists the assets of the register acquired in
// a date range (optionally of one item), and prints one barcode label
// (PrintPropertyNumber.rpt) for every ticked asset, in the list's order.
// Each opening is a window of its own.
class frmPropertyBarcodePrint : public QWidget {
    Q_OBJECT
public:
    explicit frmPropertyBarcodePrint(QWidget* parent = nullptr);
    ~frmPropertyBarcodePrint() override;

    // ---- Controls (objectName = member name) ----
    QGroupBox* fraDate = nullptr;
    QDateEdit* dtStartDate = nullptr;
    QDateEdit* dtEndDate = nullptr;
    QLineEdit* txtItemCode = nullptr;
    QLineEdit* txtItem = nullptr;
    QPushButton* cmdItem = nullptr;
    QGroupBox* fraList = nullptr;
    QTableView* lvwProperty = nullptr;
    QCheckBox* chkAllAsset = nullptr;
    QPushButton* cmdDisplay = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

    PropertyLabelModel* model() const { return m_model; }

    // The list's columns: 0 the tick, then these texts.
    enum Column {
        colTick = 0,
        colDateAcquired,
        colPropNum,
        colItemId,
        colDescription,
        colDeptDesc,
        colMajor,
        colVendor,
        colDeptId,
        colPropSerial,
        colLocation,
        kColumnCount
    };

    // The texts of the assets acquired from the first day to the end of the
    // last (only of `itemCode` when it is not empty), one list of
    // kColumnCount texts per asset, column 0 empty.
    static QVector<QStringList> listRows(Database& db, const QDate& from, const QDate& to, const QString& itemCode);
    // The label code of client site DWJ for a listed asset; empty elsewhere.
    static QString labelCode(const QStringList& row);
    // The 13 values of the label report for a listed asset.
    static QVariantList labelParameters(const QStringList& row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillList();
    void pickItem();
    void sortByColumn(int column);
    void printTicked();
    bool printLabel(const QVariantList& parameters);

    PropertyLabelModel* m_model = nullptr;
    bool m_placed = false;
    bool m_descending = false;   // the direction of the last sort
};

}  // namespace fa
