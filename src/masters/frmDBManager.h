#pragma once
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace fa {
namespace ui { class EntryGrid; }

// A developer's tool for default master data: lists one master table, can
// replace the rows with the lines of the table's text file in the import
// folder, lets every cell be edited and writes the rows into the scratch
// table tbTestInsert. It changes no master table.
class frmDBManager : public QWidget {
    Q_OBJECT
public:
    explicit frmDBManager(QWidget* parent = nullptr);

    // The chosen table's text file (a full path) and column titles, each
    // title led by a tab.
    QString strfilename;
    QString strHeaders;

    QComboBox* cmbTables = nullptr;
    QPushButton* cmdLoad = nullptr;    // "Default"
    QPushButton* cmdSave = nullptr;    // "Save Data"
    ui::EntryGrid* dataGrid = nullptr;
    QPushButton* cmdReset = nullptr;   // "Reset Grid"
    QPushButton* cmdClose = nullptr;
    QLineEdit* Text1 = nullptr;        // the cell editor

    // Takes the text before the first separator off the front of `line`.
    static QString GetWord(QString& line, const QString& separator);
    void Initialize_Grid(const QString& columnCount);
    void ResetGrid();
    void dataLoad();

private slots:
    void cmbTables_Click(int index);
    void cmdLoad_Click();
    void cmdSave_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addRows(const QVector<QStringList>& rows);
    int m_choice = -1;
    bool m_placed = false;
};

}  // namespace fa
