#include <QTest>
class TestGatePassWindows : public QObject {
    Q_OBJECT
};
QTEST_MAIN(TestGatePassWindows)
#include "tst_gatepasswindows.moc"
