/*
 * Installs a SIGTERM handler that writes one byte into a non-blocking pipe. A socket notifier on
 * the read end drains the pipe from the event loop and runs the stored callback. The pipe ends
 * live in globals because the handler can reach nothing else, and that is why only one instance
 * may exist.
 */
#include "composer/widgets/termination_signal.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
struct sigaction g_previous {};

void OnSignal(int)
{
    // write may change errno, and the interrupted code may be relying on its value.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a pending request; losing this byte changes nothing.
    [[maybe_unused]] ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

TTerminationSignal::TTerminationSignal(std::function<void()> onTerminate, QObject* parent)
    : QObject(parent)
    , onTerminate_(std::move(onTerminate))
{
    if (g_pipe[0] >= 0)
        throw std::logic_error("TTerminationSignal installed twice");
    // Non-blocking, so the handler never stalls and Drain's loop ends once the pipe is empty;
    // close-on-exec keeps both ends out of child processes.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("Cannot create the termination signal pipe");
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TTerminationSignal::Drain);

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &g_previous);
}

TTerminationSignal::~TTerminationSignal()
{
    ::sigaction(SIGTERM, &g_previous, nullptr);
    delete notifier_;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TTerminationSignal::Drain()
{
    char buffer[64];
    // Several signals that arrive before the loop runs give a single callback.
    while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
    }
    if (onTerminate_)
        onTerminate_();
}
