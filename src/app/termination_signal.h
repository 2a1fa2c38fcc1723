#pragma once
// Turns SIGTERM into a call on the GUI thread: the signal handler only writes a byte to a pipe,
// and a socket notifier on the pipe's other end runs the callback from the event loop.
//
// The signal also wakes a watchdog thread: when the program is still running
// kTerminationGraceMs after the signal (the GUI thread busy in a long call, or stuck in the
// unwinding), the watchdog ends the process by the signal's default action. So SIGTERM always ends
// the program within that time; normally the callback's forced close ends it long before.
//
// main makes the one instance first, before the application object, so the watchdog guards the
// whole way out; the main window is connected to it once it exists. A signal that comes before
// that waits in the pipe and is delivered as soon as the event loop runs.

#include <functional>
#include <thread>

class QObject;

inline constexpr int kTerminationGraceMs = 1500;

class TTerminationSignal {
public:
    // Installs the handler and starts the watchdog; only one instance may exist at a time. Throws
    // std::system_error naming what failed when the pipe, the watchdog's semaphore or the handler
    // cannot be set up.
    TTerminationSignal();
    // The previous handler returns. The pipe and the semaphore stay for the process's life, as a
    // handler that began before may still be running on another thread.
    ~TTerminationSignal();
    TTerminationSignal(const TTerminationSignal&) = delete;
    TTerminationSignal& operator=(const TTerminationSignal&) = delete;

    // Runs `onTerminate` on the GUI thread for every signal, also one that came before; the
    // notifier is a child of `receiver` and goes with it. Needs the application object.
    void Connect(QObject& receiver, std::function<void()> onTerminate);

private:
    std::thread watchdog_;
};
