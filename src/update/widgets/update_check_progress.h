#pragma once
// The clock and the waiting of one update check. Work that waits on the network runs on a thread of
// its own while the event loop keeps running, so every window is painted and answers meanwhile.
// Once the check has run for the progress delay, a progress window shows what is being fetched,
// with Cancel. Cancel, the deadline and the application leaving its event loops all end the check:
// its transfers are told to stop, and every later one fails at once, as a failed download does.
//
// Nothing here keeps the program from ending: a wait is an ordinary QEventLoop, which the forced
// close (QCoreApplication::exit()) and quitting after the last window closed end like any other;
// after a forced close has begun nothing more is fetched. The progress window has the owner as its
// transient parent and accepts the program's close request. A thread whose waiter has gone
// finishes within moments, since its transfer sees the cancel flag; a wait ended from outside
// gives it up to a second to do so before it returns. The threads belong to the program's
// DownloadThreads, which stops and joins any still running when the program ends.

#include "update/curl_downloader.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

class DownloadThreads;
class QEventLoop;
class QWidget;
class TUpdateProgressWindow;

struct UpdateCheckTiming {
    std::chrono::milliseconds deadline{30'000};
    std::chrono::milliseconds progressDelay{1'000};
};

class TUpdateCheckProgress : public QObject {
    Q_OBJECT
public:
    // The clock starts now. The work runs on `threads`, which must outlive this check. `owner` is
    // the progress window's transient parent (may be null).
    TUpdateCheckProgress(DownloadThreads& threads, QWidget* owner, QString title, UpdateCheckTiming timing = {});
    ~TUpdateCheckProgress() override;
    TUpdateCheckProgress(const TUpdateCheckProgress&) = delete;
    TUpdateCheckProgress& operator=(const TUpdateCheckProgress&) = delete;

    // The flag that this check's transfers watch.
    CancelFlag Cancel() const { return cancel_; }
    // Cancelled, out of time, or abandoned: nothing more is fetched.
    bool Ended() const { return cancel_->load(); }
    // A wait was ended from outside, or a forced close began: the check shows nothing more.
    bool Abandoned() const { return abandoned_; }

    // Runs `work` on a thread of its own and runs the event loop until it has finished; `what` is
    // what the progress window names. False, with `work` left to finish unread, when the check
    // ended first.
    bool RunInBackground(const std::string& what, std::function<void()> work);

    // The check has nothing more to fetch: the progress window goes and the clock stops.
    void Finish();

    // The check ends as if the program were quitting: nothing more is fetched or shown.
    void Abandon();

    // A wait runs and is the innermost event loop: no other window's loop runs above it.
    bool WaitIsInnermost() const;

    // The progress window while it is shown; null otherwise.
    TUpdateProgressWindow* Window() const;

private:
    void End();
    void ShowWindow();

    DownloadThreads& threads_;
    QPointer<QWidget> owner_;
    QString title_;
    UpdateCheckTiming timing_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    bool abandoned_ = false;
    bool windowDue_ = false;
    std::string fetching_;
    QElapsedTimer clock_;
    QTimer deadlineTimer_;
    QTimer progressTimer_;
    QEventLoop* waiting_ = nullptr;
    int waitLoopLevel_ = 0;
    QPointer<TUpdateProgressWindow> window_;
};
