// SIGTERM as the program meets it: delivered on the GUI thread to whatever main connected, also
// when it came before the connection; the previous handler back once the instance has gone; and,
// when the GUI thread never gets back to its event loop, the watchdog ending the process by the
// signal's default action about 1.5 s after the signal.

#include "app/termination_signal.h"

#include <QtTest>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_previousCalls = 0;

void CountCall(int)
{
    g_previousCalls = g_previousCalls + 1;
}

} // namespace

class TerminationSignalTest : public QObject {
    Q_OBJECT

private slots:
    // First: the pipe is made once per process, and this child must be the one to make it.
    void noPipeIsReportedWithItsCause()
    {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Room for no more descriptors than are open now.
            const int lowestFree = ::open("/dev/null", O_RDONLY);
            ::close(lowestFree);
            const rlimit limit{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
            ::setrlimit(RLIMIT_NOFILE, &limit);
            try {
                TTerminationSignal signal;
            } catch (const std::system_error& error) {
                ::_exit(error.code() == std::errc::too_many_files_open ? 0 : 2);
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(4);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    void signalReachesTheConnectedWindowOnTheGuiThread()
    {
        struct sigaction counting {};
        counting.sa_handler = CountCall;
        sigemptyset(&counting.sa_mask);
        struct sigaction original {};
        QCOMPARE(::sigaction(SIGTERM, &counting, &original), 0);
        for (int run = 0; run < 2; ++run) { // a second instance after the first has gone
            TTerminationSignal signal;
            ::raise(SIGTERM); // before anything is connected: it waits
            QObject window;
            int calls = 0;
            bool onGuiThread = false;
            signal.Connect(window, [&] {
                ++calls;
                onGuiThread = QThread::currentThread() == qApp->thread();
            });
            QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 1000); // the watchdog ends the process at 1.5 s
            QVERIFY(onGuiThread);
        }
        QCOMPARE(int(g_previousCalls), 0);
        ::raise(SIGTERM);
        QCOMPARE(int(g_previousCalls), 1); // the previous handler is back
        ::sigaction(SIGTERM, &original, nullptr);
    }

    void watchdogEndsABlockedProgram()
    {
        const auto begin = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            TTerminationSignal signal;
            ::raise(SIGTERM);
            std::this_thread::sleep_for(std::chrono::seconds(10)); // the GUI thread, blocked
            ::_exit(3); // reached only when the watchdog did nothing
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
