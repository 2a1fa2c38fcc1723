#pragma once
// Turns SIGTERM into a call on the GUI thread: the signal handler only writes a byte to a pipe,
// and a socket notifier on the pipe's other end runs the callback from the event loop.
//
// The signal also wakes a watchdog thread: when the program is still running
// kTerminationGraceMs after the signal (the GUI thread busy in a long call, or stuck in the
// unwinding), the watchdog ends the process by the signal's default action. So SIGTERM always ends
// the program within that time; normally the callback's forced close ends it long before.

#include <QObject>

#include <functional>
#include <thread>

class QSocketNotifier;

inline constexpr int kTerminationGraceMs = 1500;

class TTerminationSignal : public QObject {
    Q_OBJECT
public:
    // Installs the handler; only one instance may exist at a time. The previous handler returns
    // when the instance goes away.
    TTerminationSignal(std::function<void()> onTerminate, QObject* parent = nullptr);
    ~TTerminationSignal() override;
    TTerminationSignal(const TTerminationSignal&) = delete;
    TTerminationSignal& operator=(const TTerminationSignal&) = delete;

private:
    void Drain();

    std::function<void()> onTerminate_;
    QSocketNotifier* notifier_ = nullptr;
    std::thread watchdog_;
};
