#pragma once
#include <QDialog>
#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace fa {

namespace ui {
class EntryGrid;
}

// "Asset Repair Request Entry": a user picks an asset, types the reason for
// its repair and posts the request; the window lists the active requests and
// cancels a selected one.
//
// `Trans` "NEW", or no `Trans` at all (the requests-only window's way), opens
// the new-request mode. Any other `Trans` opens the request of `Serial`; when
// there is none the window cannot enter a request.
class frmAssetRepairRequest : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Trans MEMBER Trans)
    Q_PROPERTY(QString Serial MEMBER Serial)
public:
    explicit frmAssetRepairRequest(QWidget* parent = nullptr);

    enum Column { ColMargin = 0, ColPropNum, ColItemId, ColItem, ColSourceDept, ColOfficer, ColSerial, ColumnCount };

    QString Trans;
    QString Serial;

    QLabel* Label4 = nullptr;
    QLabel* lblPropNum = nullptr;
    QLineEdit* txtSerial = nullptr;
    QLineEdit* txtPropNum = nullptr;
    QPushButton* cmdBrowsePropNum = nullptr;
    QLineEdit* txtItemID = nullptr;
    QLineEdit* txtItemIDDesc = nullptr;
    QLineEdit* txtEmpID = nullptr;
    QLineEdit* txtEmpIDDesc = nullptr;
    QLineEdit* txtDeptID = nullptr;
    QLineEdit* txtDeptIDDesc = nullptr;
    QDateEdit* dtTransferDate = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    ui::EntryGrid* gridHist = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdClose = nullptr;

    bool isNewRequestMode() const;

    void Initialize_Grid();
    void ResetEntry();
    void Load_ActiveRequests();
    bool Load_Request(const QString& serial);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void pickAsset();
    void postRequest();
    void cancelRequest();
    QString proposedSerial();

    bool m_loaded = false;
    bool m_newMode = false;
    qint64 m_requestSerial = 0;   // the stored request the entry edits; 0 for a new one
    QString m_userDepartment;     // the signed-in user's department code
};

}  // namespace fa
