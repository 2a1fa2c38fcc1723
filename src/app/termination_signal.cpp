#include "app/termination_signal.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <semaphore.h>
#include <stdexcept>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
struct sigaction g_previous {};
// Posted by the signal handler (sem_post is safe there) and by the destructor.
sem_t g_wake;
std::atomic<bool> g_signalled{false};
std::atomic<bool> g_stopWatchdog{false};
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
    while (::sem_wait(&g_wake) != 0) {
        // interrupted by a signal: wait again
    }
    if (g_stopWatchdog || !g_signalled)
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

} // namespace

TTerminationSignal::TTerminationSignal(std::function<void()> onTerminate, QObject* parent)
    : QObject(parent)
    , onTerminate_(std::move(onTerminate))
{
    if (g_pipe[0] >= 0)
        throw std::logic_error("TTerminationSignal installed twice");
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("Cannot create the termination signal pipe");
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TTerminationSignal::Drain);

    ::sem_init(&g_wake, 0, 0);
    g_signalled = false;
    g_stopWatchdog = false;
    watchdog_ = std::thread(Watch);

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &g_previous);
}

TTerminationSignal::~TTerminationSignal()
{
    ::sigaction(SIGTERM, &g_previous, nullptr);
    if (g_signalled) {
        // The program is ending on the signal: the watchdog keeps guarding the rest of the way out.
        watchdog_.detach();
    } else {
        g_stopWatchdog = true;
        ::sem_post(&g_wake);
        watchdog_.join();
        ::sem_destroy(&g_wake);
    }
    delete notifier_;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TTerminationSignal::Drain()
{
    char buffer[64];
    while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
    }
    if (onTerminate_)
        onTerminate_();
}
