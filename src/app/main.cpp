#include <QApplication>

#include "app/Startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("FixedAsset"));
    QApplication::setApplicationVersion(QStringLiteral(FA_VERSION));
    int result = 0;
    if (fa::Main()) result = QApplication::exec();
    // Windows, the login component and its connection go before the application does.
    fa::EndProgram();
    return result;
}
