#include "update/widgets/update_check_progress.h"

#include "support/widgets/forced_close.h"
#include "update/widgets/update_progress_window.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <condition_variable>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// What a background thread shares with its waiter. Both hold it, so either may go first.
struct BackgroundJob {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::function<void()> wake; // set while someone waits
};

// Background threads still running, with the cancel flags they watch. It is never destroyed, so a
// thread may leave at any time.
class RunningThreads {
public:
    using Entry = std::list<std::shared_ptr<std::atomic<bool>>>::iterator;

    Entry Add(std::shared_ptr<std::atomic<bool>> cancel)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return running_.insert(running_.end(), std::move(cancel));
    }
    void Remove(Entry entry)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_.erase(entry);
        if (running_.empty())
            gone_.notify_all();
    }
    // Tells every thread to stop and waits at most `limit` for them to leave.
    void CancelAll(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (const auto& cancel : running_)
            cancel->store(true);
        gone_.wait_for(lock, limit, [this] { return running_.empty(); });
    }

private:
    std::mutex mutex_;
    std::condition_variable gone_;
    std::list<std::shared_ptr<std::atomic<bool>>> running_;
};

// When the program ends, static objects are destroyed. This one goes before libcurl's and the TLS
// library's clean-up (it is made after them, with the first download): it stops the threads that
// still run, also those of a check whose waiter never returned (the program was ended from inside
// the wait), and gives them a moment to leave libcurl first.
struct CancelAtExit {
    RunningThreads& threads;
    ~CancelAtExit() { threads.CancelAll(std::chrono::seconds(1)); }
};

RunningThreads& Threads()
{
    static auto* threads = new RunningThreads;
    static CancelAtExit cancel{*threads};
    return *threads;
}

} // namespace

TUpdateCheckProgress::TUpdateCheckProgress(QWidget* owner, QString title, UpdateCheckTiming timing)
    : owner_(owner), title_(std::move(title)), timing_(timing), cancel_(std::make_shared<std::atomic<bool>>(false))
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
    const RunningThreads::Entry entry = Threads().Add(cancel_);
    try {
        std::thread([job, entry, work = std::move(work)]() mutable {
            work();
            work = nullptr; // what it holds goes before the thread counts as gone
            {
                std::lock_guard<std::mutex> lock(job->mutex);
                job->finished = true;
                if (job->wake)
                    job->wake();
                job->done.notify_all();
            }
            job.reset();
            Threads().Remove(entry);
        }).detach();
    } catch (const std::system_error&) {
        Threads().Remove(entry);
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
