#include <QTest>
class TestRequestWindows : public QObject { Q_OBJECT };
QTEST_MAIN(TestRequestWindows)
#include "tst_requestwindows.moc"
