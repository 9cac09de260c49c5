#include <QApplication>

#include "core/Startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("FixedAsset"));
    QApplication::setApplicationVersion(QStringLiteral(FA_VERSION));
    if (!fa::Main()) return 0;
    return QApplication::exec();
}
