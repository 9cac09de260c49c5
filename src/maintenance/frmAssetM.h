#pragma once
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace fa {

class MaintenanceGrid;

// "ASSET LOOKUP": the received items; a double click copies the chosen unit
// into the asset detail boxes of the maintenance entry window and closes.
class frmAssetM : public QWidget {
    Q_OBJECT
public:
    explicit frmAssetM(QWidget* parent = nullptr);

    QLabel* lblBanner = nullptr;
    MaintenanceGrid* gridAsset = nullptr;
    QLabel* lblHint = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void buildLayout();
    void Form_Load();
    void gridAsset_DblClick();

    // The register record number of each listed row, in grid order.
    QStringList m_recordNumbers;
};

}  // namespace fa
