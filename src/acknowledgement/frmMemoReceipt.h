#pragma once
#include <QStringList>
#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace fa {

namespace ui {
class EntryGrid;
}

// Keeps the memorandum receipt of a receiving report for one department:
// the lines are found by receiving number, department or receipt number,
// opened for editing, and the receipt of the double-clicked report and
// department is entered, saved and printed.
class frmMemoReceipt : public QWidget {
    Q_OBJECT
public:
    explicit frmMemoReceipt(QWidget* parent = nullptr);

    QLineEdit* txtDepartmentID = nullptr;
    QPushButton* cmdDepartment = nullptr;
    QLineEdit* txtDepartment = nullptr;
    QLineEdit* txtCANum = nullptr;
    QLineEdit* txtMemoNum = nullptr;
    QGroupBox* fraEntry = nullptr;
    QLineEdit* txtMN = nullptr;
    QDateEdit* dtMemoDate = nullptr;
    QLineEdit* txtRecipientID = nullptr;
    QPushButton* cmdRecipient = nullptr;
    QLineEdit* txtRecipient = nullptr;
    QLineEdit* txtDesignation = nullptr;
    QTextEdit* txtRemarks = nullptr;
    ui::EntryGrid* gridMemo = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;

    // The mode and the three values the list's search sends for the boxes.
    QVariantList ListArguments() const;
    void Load_MemoReceipt();
    void LoadMemoEntry(const QString& receivingNumber);
    bool ValidateEntry();
    bool CheckMemoNumUnique();
    // Stores the entry; false, after telling why, when it could not.
    bool SaveMemoReceipt();
    void PrintMemoReceipt(const QString& receivingNumber, const QString& departmentId);

    void gridMemo_DblClick();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void cmdClose_Click();
    void cmdDepartment_Click();
    void cmdRecipient_Click();

    // The values confirmed for a search, and the number the entry was loaded with.
    QString caTag() const { return m_caTag; }
    QString deptTag() const { return m_deptTag; }
    QString memoTag() const { return m_mnTag; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void InitGrid();
    void lockEntry(bool locked);
    void resetEntryFields();
    void markLines(const QString& receivingNumber);
    void reset();
    void sendTab(QWidget* from);
    void warn(const QString& text, QWidget* focus);
    bool handleEnter(QWidget* field);

    QString m_caTag, m_deptTag, m_mnTag;
    bool m_memoLoaded = false;
    // The receipt rows of the report and department as the window read them
    // (with the list, or with the entry), and the report and department they
    // are of: the save replaces only those.
    QStringList m_rowsRead;
    QString m_rowsReadCa, m_rowsReadDept;
    bool m_loaded = false;
};

}  // namespace fa
