// SIGTERM when the GUI thread never gets back to its event loop (blocked in a long call): the
// watchdog still ends the process, by the signal's default action, about 1.5 s after the signal.

#include "app/termination_signal.h"

#include <QtTest>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

class TerminationSignalTest : public QObject {
    Q_OBJECT

private slots:
    void watchdogEndsABlockedProgram()
    {
        const auto begin = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            bool called = false;
            TTerminationSignal signal([&called] { called = true; });
            ::raise(SIGTERM);
            std::this_thread::sleep_for(std::chrono::seconds(10)); // the GUI thread, blocked
            ::_exit(called ? 2 : 3); // reached only when the watchdog did nothing
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        const auto elapsed = std::chrono::steady_clock::now() - begin;
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM, qPrintable(QString::number(status)));
        QVERIFY(elapsed >= std::chrono::milliseconds(kTerminationGraceMs - 100));
        QVERIFY(elapsed < std::chrono::seconds(8));
    }
};

QTEST_MAIN(TerminationSignalTest)
#include "termination_signal_test.moc"
