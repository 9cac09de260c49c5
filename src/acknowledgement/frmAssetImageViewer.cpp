/*
 * Writes one asset's photos into a temporary folder on first show, then pages through them one at
 * a time. Label2 holds the current 1-based page and Label1 the count. Back, Next and a click on
 * the photo move Label2 and call ShowImage, which loads the file at that place from m_files.
 * Form_Load fills m_dir and m_files. removeFiles empties them and is called from both done and the
 * destructor, so closing or deleting the dialog drops the folder.
 */
#include "acknowledgement/frmAssetImageViewer.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "acknowledgement/Attachments.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

namespace fa {

frmAssetImageViewer::frmAssetImageViewer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAssetImageViewer"));
    // Label2 starts at "1", so the ShowImage call at the end of loading shows the first photo.
    Label2 = new QLabel(QStringLiteral("1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    Command1 = new QPushButton(QStringLiteral("<<Back"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Next>>"));
    Command2->setObjectName(QStringLiteral("Command2"));
    // The button is parented to the dialog but placed in no layout and hidden. Its click rejects
    // the dialog.
    Command3 = new QPushButton(QStringLiteral("close"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setVisible(false);
    imgPhoto = new QLabel;
    imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
    imgPhoto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The dialog filters the photo label's events so that a mouse release on the photo acts as
    // Next.
    imgPhoto->installEventFilter(this);
    // With auto-default off, neither paging button becomes the dialog's default button when
    // focused, so Enter does not page.
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);

    auto* paging = new QHBoxLayout;
    paging->addWidget(Label2);
    paging->addWidget(new QLabel(QStringLiteral("of")));
    paging->addWidget(Label1);
    paging->addWidget(Command1);
    paging->addWidget(Command2);
    paging->addStretch(1);
    // The photo at its own size from the top left; what does not fit is cut off.
    auto* area = new QScrollArea;
    area->setWidget(imgPhoto);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(paging);
    layout->addWidget(area, 1);
    resize(738, 610);
    setWindowState(windowState() | Qt::WindowMaximized);

    connect(Command1, &QPushButton::clicked, this, &frmAssetImageViewer::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAssetImageViewer::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
}

frmAssetImageViewer::~frmAssetImageViewer() { removeFiles(); }

QString frmAssetImageViewer::folder() const { return m_dir ? m_dir->path() : QString(); }

void frmAssetImageViewer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loads only once. A dialog hidden and shown again keeps its files and its current page.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void frmAssetImageViewer::Form_Load() {
    QVector<QByteArray> photos;
    try {
        // A thrown error is shown as a message and leaves the viewer empty: no title, no count and
        // no folder.
        photos = attachments::photos(connection(), m_propertyNumber);
    } catch (const std::exception& e) {
        ui::message(errorText(e));
        return;
    }
    // With no photos, nothing further is set and the photo area stays blank.
    if (photos.isEmpty()) return;
    setWindowTitle(m_propertyNumber + QStringLiteral(" images"));
    Label1->setText(QString::number(photos.size()));
    // A fresh temporary folder is made for this load. Its path is what folder() returns.
    m_dir = std::make_unique<QTemporaryDir>();
    for (int n = 0; n < photos.size(); ++n) {
        // Named by their place only; the property number is never part of a path.
        const QString path = QDir(m_dir->path()).filePath(QStringLiteral("photo-%1.jpg").arg(n + 1));
        QFile file(path);
        // A failed open or a short write shows the file's error and ends the load before ShowImage
        // runs. Paths written before it stay in m_files.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(photos[n]) != photos[n].size()) {
            ui::message(file.errorString());
            return;
        }
        m_files << path;
    }
    // Shows the page Label2 holds, which is 1 on a first load.
    ShowImage(Label2->text().toInt());
}

void frmAssetImageViewer::ShowImage(int n) {
    // Pages outside 1..count are ignored, including every page while m_files is empty. Page n is
    // entry n-1, so page 1 is photo-1.jpg.
    if (n < 1 || n > m_files.size()) return;
    imgPhoto->setPixmap(QPixmap(m_files[n - 1]));
}

void frmAssetImageViewer::Command1_Click() {
    const int current = Label2->text().toInt();
    // Back stops at page 1. From page 3 it moves to 2 and shows photo-2.jpg.
    if (current <= 1) return;
    Label2->setText(QString::number(current - 1));
    ShowImage(current - 1);
}

void frmAssetImageViewer::Command2_Click() {
    const int current = Label2->text().toInt();
    // Next stops at the count in Label1. With 3 photos on page 3, nothing changes.
    if (current >= Label1->text().toInt()) return;
    Label2->setText(QString::number(current + 1));
    ShowImage(current + 1);
}

bool frmAssetImageViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgPhoto && event->type() == QEvent::MouseButtonRelease) Command2_Click();
    // The base result is returned, so the release still reaches the label after paging.
    return QDialog::eventFilter(watched, event);
}

void frmAssetImageViewer::done(int result) {
    // The files go before the dialog closes, whether it was accepted or rejected.
    removeFiles();
    QDialog::done(result);
}

void frmAssetImageViewer::removeFiles() {
    // Failures to delete are of no consequence to the user.
    m_files.clear();
    m_dir.reset();
}


}  // namespace fa
