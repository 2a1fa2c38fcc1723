#pragma once
// Turns SIGTERM into a call on the GUI thread: the signal handler only writes a byte to a pipe,
// and a socket notifier on the pipe's other end runs the callback from the event loop.

#include <QObject>

#include <functional>

class QSocketNotifier;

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
};
