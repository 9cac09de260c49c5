// Two workstations on screen: the receiving entry window holds a line of a
// posted job order while another workstation corrects the order's labour
// (unposts it, saves it, posts it again). The window's Save shows the text
// naming the job order, in a message box as the clerk sees it, and stores
// nothing.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "PickListDriver.h"
#include "RaceFixture.h"
#include "TestDatabase.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "receiving/frmcadetail.h"

using namespace fa;
using namespace racefixture;

class TestReceivingRaceWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }
    void cleanup() { resetRuntime(); }

    void aLabourCorrectionMeanwhileRefusesTheSave() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        const Orders o = build(t.db());

        auto* w = new frmcadetail;
        QPointer<frmcadetail> guard(w);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->open(QStringLiteral("ADD"), {});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->comboTrans->setCurrentIndex(receiving::JobOrder);
        QTest::mouseClick(w->cmdPostedRR, Qt::LeftButton);
        w->txtSupplierID->setText(kVendor);
        w->txtIVNum[0]->setText(QStringLiteral("INV-1"));
        w->cboDeliveryStatus->setCurrentIndex(0);
        {
            ui::UiScript ui;
            ui.onModal(pick_driver::choose(o.job));
            QTest::mouseClick(w->cmdPO, Qt::LeftButton);
            QCOMPARE(w->txtPONum->text(), o.job);
            QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
            w->ComputeAll();
            QVERIFY(ui.messages().isEmpty());
        }
        QCOMPARE(w->gridCA->CellText(1, frmcadetail::colPONum), o.job);

        // Another workstation, meanwhile.
        std::unique_ptr<Database> other = t.openAnother();
        QVERIFY(act(*other, o, Taken::Job, Act::LineCorrected));

        // The clerk saves: a message box, read and closed as the clerk does.
        QString shown;
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            poll.stop();
            shown = box->text();
            QTest::qWait(300);
            const QString shot = qEnvironmentVariable("FA_TEST_SCREENSHOT");
            if (!shot.isEmpty() && QGuiApplication::primaryScreen())
                QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
            box->buttons().first()->click();
        });
        poll.start();
        const qint64 lines = t.count("tbFACADetail");
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QTRY_VERIFY(!shown.isEmpty());
        QCOMPARE(shown, QStringLiteral("Job order %1 was saved again on another workstation after this report took its "
                                       "lines; load its lines again. Nothing was saved.")
                            .arg(o.job));
        QCOMPARE(t.count("tbFACAHeader"), 0);
        QCOMPARE(t.count("tbFACADetail"), lines);
        QVERIFY(w->isVisible());
        QVERIFY2(breaches(t.db()).isEmpty(), qPrintable(breaches(t.db()).join('\n')));
        delete guard;
    }
};

QTEST_MAIN(TestReceivingRaceWindow)
#include "tst_receivingracewindow.moc"
