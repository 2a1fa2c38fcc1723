#include "app/termination_signal.h"

#include <QObject>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <semaphore.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace {

// The pipe and the semaphore are made once and kept for the process's life: a handler running on
// another thread may still write or post after the handler has been replaced, and a descriptor
// closed under it could by then belong to a file.
int g_pipe[2] = {-1, -1};
bool g_semaphoreMade = false;
// Posted by the signal handler (sem_post is safe there) and by the destructor.
sem_t g_wake;
std::atomic<bool> g_signalled{false};
std::atomic<bool> g_stopWatchdog{false};
bool g_installed = false;
struct sigaction g_previous {};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler sets g_signalled");

void OnSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a pending request; losing this byte changes nothing.
    [[maybe_unused]] ssize_t written = ::write(g_pipe[1], &byte, 1);
    g_signalled = true;
    ::sem_post(&g_wake);
    errno = saved;
}

void EndBySignal()
{
    static const char message[] = "quillmix: still running after SIGTERM; ending now\n";
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::signal(SIGTERM, SIG_DFL);
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ::pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
    ::raise(SIGTERM);
    ::_exit(128 + SIGTERM);
}

void Watch()
{
    while (!g_stopWatchdog && !g_signalled) {
        while (::sem_wait(&g_wake) != 0) {
            // interrupted by a signal: wait again
        }
    }
    if (g_stopWatchdog)
        return;
    timespec deadline {};
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += kTerminationGraceMs / 1000;
    deadline.tv_nsec += (kTerminationGraceMs % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    // Further signals only post again; the deadline stays.
    while (!g_stopWatchdog) {
        if (::sem_clockwait(&g_wake, CLOCK_MONOTONIC, &deadline) != 0 && errno == ETIMEDOUT)
            EndBySignal();
    }
}

std::system_error LastError(const char* what)
{
    return std::system_error(errno, std::generic_category(), what);
}

void DrainPipe()
{
    char buffer[64];
    while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
    }
}

void MakeChannel()
{
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        throw LastError("Cannot create the pipe for SIGTERM");
    }
    if (!g_semaphoreMade) {
        if (::sem_init(&g_wake, 0, 0) != 0)
            throw LastError("Cannot create the semaphore for SIGTERM");
        g_semaphoreMade = true;
    }
    // What an earlier instance left behind.
    DrainPipe();
    while (::sem_trywait(&g_wake) == 0) {
    }
}

void StopWatchdog(std::thread& watchdog)
{
    g_stopWatchdog = true;
    ::sem_post(&g_wake);
    watchdog.join();
}

} // namespace

TTerminationSignal::TTerminationSignal()
{
    if (g_installed)
        throw std::logic_error("TTerminationSignal installed twice");
    MakeChannel();
    g_signalled = false;
    g_stopWatchdog = false;
    watchdog_ = std::thread(Watch);

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, &g_previous) != 0) {
        const std::system_error error = LastError("Cannot install the handler for SIGTERM");
        StopWatchdog(watchdog_);
        throw error;
    }
    g_installed = true;
}

TTerminationSignal::~TTerminationSignal()
{
    ::sigaction(SIGTERM, &g_previous, nullptr);
    // The watchdog has guarded the whole run, also the way out after a signal; what follows main()
    // is the run-time's own clean-up.
    StopWatchdog(watchdog_);
    g_installed = false;
}

void TTerminationSignal::Connect(QObject& receiver, std::function<void()> onTerminate)
{
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, &receiver);
    QObject::connect(notifier, &QSocketNotifier::activated, &receiver, [onTerminate = std::move(onTerminate)] {
        DrainPipe();
        onTerminate();
    });
}
