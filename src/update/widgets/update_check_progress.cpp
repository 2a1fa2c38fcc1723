#include "update/widgets/update_check_progress.h"

#include "support/widgets/forced_close.h"
#include "update/download_threads.h"
#include "update/widgets/update_progress_window.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <system_error>

namespace {

// What a background thread shares with its waiter. Both hold it, so either may go first.
struct BackgroundJob {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::function<void()> wake; // set while someone waits
};

} // namespace

TUpdateCheckProgress::TUpdateCheckProgress(DownloadThreads& threads, QWidget* owner, QString title,
                                           UpdateCheckTiming timing)
    : threads_(threads)
    , owner_(owner)
    , title_(std::move(title))
    , timing_(timing)
    , cancel_(std::make_shared<std::atomic<bool>>(false))
{
    clock_.start();
    deadlineTimer_.setSingleShot(true);
    deadlineTimer_.setTimerType(Qt::PreciseTimer); // a coarse one may fire 5 % early or late
    connect(&deadlineTimer_, &QTimer::timeout, this, &TUpdateCheckProgress::End);
    deadlineTimer_.start(timing_.deadline);
    progressTimer_.setSingleShot(true);
    connect(&progressTimer_, &QTimer::timeout, this, [this] {
        windowDue_ = true;
        if (waiting_)
            ShowWindow();
    });
    progressTimer_.start(timing_.progressDelay);
}

TUpdateCheckProgress::~TUpdateCheckProgress()
{
    Finish();
    // Whatever still runs for this check stops.
    cancel_->store(true);
}

bool TUpdateCheckProgress::RunInBackground(const std::string& what, std::function<void()> work)
{
    if (ForcedCloseRequested())
        Abandon();
    if (!Ended() && clock_.hasExpired(timing_.deadline.count()))
        End();
    if (Ended())
        return false;
    auto job = std::make_shared<BackgroundJob>();
    try {
        threads_.Start(cancel_, [job, work = std::move(work)]() mutable {
            work();
            work = nullptr; // what it holds goes before the waiter learns that it has finished
            std::lock_guard<std::mutex> lock(job->mutex);
            job->finished = true;
            if (job->wake)
                job->wake();
            job->done.notify_all();
        });
    } catch (const std::system_error&) {
        return false;
    }

    QEventLoop loop;
    bool finished = false;
    {
        std::lock_guard<std::mutex> lock(job->mutex);
        finished = job->finished;
        if (!finished)
            job->wake = [&loop] { QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection); };
    }
    if (!finished) {
        fetching_ = what;
        if (windowDue_)
            ShowWindow();
        waiting_ = &loop;
        waitLoopLevel_ = QThread::currentThread()->loopLevel() + 1;
        loop.exec();
        waiting_ = nullptr;
        std::lock_guard<std::mutex> lock(job->mutex);
        job->wake = nullptr;
        finished = job->finished;
    }
    // Neither the work nor this check ended the wait: the application is leaving its event loops.
    if (!finished && !Ended())
        Abandon();
    if (!finished && abandoned_) {
        // The program is ending. The transfer now sees its cancel flag; it is given a moment to
        // leave, so that no thread outlives the program.
        std::unique_lock<std::mutex> lock(job->mutex);
        job->done.wait_for(lock, std::chrono::seconds(1), [&job] { return job->finished; });
    }
    return finished && !Ended();
}

void TUpdateCheckProgress::Finish()
{
    deadlineTimer_.stop();
    progressTimer_.stop();
    windowDue_ = false;
    if (window_) {
        // Finish may run from the window's own Cancel.
        window_->hide();
        window_->deleteLater();
        window_ = nullptr;
    }
}

TUpdateProgressWindow* TUpdateCheckProgress::Window() const
{
    return window_.data();
}

void TUpdateCheckProgress::Abandon()
{
    abandoned_ = true;
    End();
}

bool TUpdateCheckProgress::WaitIsInnermost() const
{
    return waiting_ && QThread::currentThread()->loopLevel() == waitLoopLevel_;
}

void TUpdateCheckProgress::End()
{
    cancel_->store(true);
    Finish();
    if (waiting_)
        waiting_->quit();
}

void TUpdateCheckProgress::ShowWindow()
{
    if (!window_) {
        window_ = new TUpdateProgressWindow(owner_, title_);
        window_->OnCancel = [this] { End(); };
    }
    window_->ShowFetching(fetching_);
    window_->show();
}
