#pragma once
#include <QDialog>
#include <QStringList>
#include <memory>

class QLabel;
class QPushButton;
class QTemporaryDir;

namespace fa {

// Shows the photos attached to one asset, one at a time, with back and next
// paging. The photos are written into a folder of the viewer's own, shown
// from there, and removed with the folder when the viewer closes.
class frmAssetImageViewer : public QDialog {
    Q_OBJECT
public:
    explicit frmAssetImageViewer(QWidget* parent = nullptr);
    ~frmAssetImageViewer() override;

    // The asset whose photos are shown; set before the viewer is shown.
    void setPropertyNumber(const QString& value) { m_propertyNumber = value; }

    void ShowImage(int n);
    void Command1_Click();   // "<<Back"
    void Command2_Click();   // "Next>>"

    // The folder the photos were written into; empty before the load.
    QString folder() const;
    // The files written, in order.
    const QStringList& files() const { return m_files; }

    QLabel* Label1 = nullptr;    // number of images
    QLabel* Label2 = nullptr;    // current image
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;   // invisible, the Escape key
    QLabel* imgPhoto = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void removeFiles();

    QString m_propertyNumber;
    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_files;
    bool m_loaded = false;
};

}  // namespace fa
