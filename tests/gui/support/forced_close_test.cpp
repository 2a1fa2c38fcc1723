// The forced close leaves every event loop, whatever is open: dialogs inside dialogs, a window's
// own loop, and loops that start after it; the application's loop ends, and does not start again
// until a test starts again from a fresh program.

#include "support/widgets/forced_close.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>

class ForcedCloseTest : public QObject {
    Q_OBJECT

private slots:
    void leavesEveryLoopAndEndsTheApplication()
    {
        QVERIFY(!NestedEventLoopRunning());
        bool nestedInMainLoop = true;
        bool nestedInDialog = false;
        int outerResult = -2;
        int innerLoopResult = -2;
        int laterDialogResult = -2;
        QElapsedTimer laterDialogTime;
        qint64 laterDialogMs = -1;

        QTimer::singleShot(0, [&] {
            nestedInMainLoop = NestedEventLoopRunning();
            QDialog outer;
            QTimer::singleShot(0, &outer, [&] {
                nestedInDialog = NestedEventLoopRunning();
                QEventLoop own; // a window shown without an owner waits in a loop like this
                QTimer::singleShot(0, [] { BeginForcedClose(); });
                innerLoopResult = own.exec();
            });
            outerResult = outer.exec();
            // Code that goes on afterwards opens nothing that waits.
            QDialog later;
            laterDialogTime.start();
            laterDialogResult = later.exec();
            laterDialogMs = laterDialogTime.elapsed();
        });
        // A safety net only: the test fails if the forced close did not end the loop.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });

        QCOMPARE(ExecApplicationLoop(), 0);
        QVERIFY(!nestedInMainLoop);
        QVERIFY(nestedInDialog);
        QVERIFY(ForcedCloseRequested());
        QCOMPARE(innerLoopResult, 0);
        QCOMPARE(outerResult, int(QDialog::Rejected));
        QCOMPARE(laterDialogResult, int(QDialog::Rejected));
        QVERIFY(laterDialogMs < 1000);
        QCOMPARE(ExecApplicationLoop(), 0); // not started again
    }

    void afterAResetTheLoopsRunAgain()
    {
        ProgramForcedClose().Reset();
        QVERIFY(!ForcedCloseRequested());
        int dialogResult = -2;
        bool nestedInDialog = false;
        QTimer::singleShot(0, [&] {
            QDialog dialog;
            QTimer::singleShot(0, &dialog, [&] {
                nestedInDialog = NestedEventLoopRunning();
                dialog.accept();
            });
            dialogResult = dialog.exec();
            EndApplicationLoop();
        });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // a safety net only
        QCOMPARE(ExecApplicationLoop(), 0);
        QCOMPARE(dialogResult, int(QDialog::Accepted));
        QVERIFY(nestedInDialog);
    }
};

QTEST_MAIN(ForcedCloseTest)
#include "forced_close_test.moc"
