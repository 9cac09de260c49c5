#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace fa {

// "Transaction Status": side by side, the requisitions waiting for an order,
// the posted orders waiting for receiving and the orders with back orders,
// each with its count. It only reads.
class frmFlash : public QDialog {
    Q_OBJECT
public:
    explicit frmFlash(QWidget* parent = nullptr);

    QTableWidget* gridStatus = nullptr;   // data rows from 0 (the titles are its header)
    QLabel* lblforPO = nullptr;
    QLabel* lblforCA = nullptr;
    QLabel* lblwithBO = nullptr;
    QPushButton* cmdProceed = nullptr;

    // The grid's room: data rows it shows even when the lists are shorter.
    static constexpr int kRoom = 19;

    // Fills the three columns and their counts anew. Errors reach the caller.
    void LoadTransactionStatus();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initGrid();
};

}  // namespace fa
