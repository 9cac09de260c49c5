#include "core/mdiFixedAsset.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QVersionNumber>

#include "core/RuntimeState.h"
#include "core/mod_Global.h"
#include "platform/login/clsCurrentUser.h"

namespace fa {

mdiFixedAsset::mdiFixedAsset(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mdiFixedAsset"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1024, 700);

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(Qt::white);
    setCentralWidget(mdiArea);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    Panel1 = new QLabel(StatusBar1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel2 = new QLabel(StatusBar1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The first panel takes all but 2000 twips of the bar; the server panel the rest.
    Panel2->setMinimumWidth(int(2000 / twipsPerPixel(this)));
    StatusBar1->addWidget(Panel1, 1);
    StatusBar1->addPermanentWidget(Panel2);
    setStatusBar(StatusBar1);

    Form_Load();
}

QString mdiFixedAsset::caption(const QString& companyTitle) {
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    const QString numbers = QStringLiteral("%1.%2.%3")
                                .arg(version.majorVersion())
                                .arg(version.minorVersion())
                                .arg(version.microVersion());
    return QStringLiteral("Fixed Asset and Management System - ") + companyTitle + QStringLiteral(" ver.") + numbers;
}

void mdiFixedAsset::Form_Load() {
    const RuntimeState& rt = runtime();
    const clsCurrentUser* user = rt.gCurrentUser;
    const QString name = user ? user->employeename : QString();
    const QString server = user ? user->ServerName : QString();
    Panel1->setText(rt.gEmployeeCode + QStringLiteral(" - ") + ProperCase(name));
    Panel2->setText((QStringLiteral("Server : ") + server).toUpper());
    setWindowTitle(caption(rt.gCompanyTitle));
}

// Filled in with the menus: until then the main window has nothing to apply.
mdiFixedAsset* mdiFixedAsset::instance() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<mdiFixedAsset*>(w)) return main;
    return nullptr;
}
void mdiFixedAsset::SetUserAccess() {}
void mdiFixedAsset::ProgramSetting() {}

}  // namespace fa
