#include "update/widgets/update_check_progress.h"

#include "update/widgets/update_progress_window.h"

#include <QEventLoop>
#include <QMetaObject>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// What a background thread shares with its waiter. Both hold it, so either may go first.
struct BackgroundJob {
    std::mutex mutex;
    bool finished = false;
    std::function<void()> wake; // set while someone waits
};

// Background threads still running. It is never destroyed, so a thread may leave at any time.
class RunningThreads {
public:
    void Add()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++count_;
    }
    void Remove()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (--count_ == 0)
            gone_.notify_all();
    }
    void WaitForAll(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        gone_.wait_for(lock, limit, [this] { return count_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable gone_;
    int count_ = 0;
};

// When the program ends, static objects are destroyed. This one goes before libcurl's and the TLS
// library's clean-up (it is made after them, with the first download) and gives the threads, which
// see their cancel flag, a moment to leave them first.
struct WaitAtExit {
    RunningThreads& threads;
    ~WaitAtExit() { threads.WaitForAll(std::chrono::seconds(1)); }
};

RunningThreads& Threads()
{
    static auto* threads = new RunningThreads;
    static WaitAtExit wait{*threads};
    return *threads;
}

} // namespace

TUpdateCheckProgress::TUpdateCheckProgress(QWidget* owner, QString title, UpdateCheckTiming timing)
    : owner_(owner), title_(std::move(title)), timing_(timing), cancel_(std::make_shared<std::atomic<bool>>(false))
{
    clock_.start();
    deadlineTimer_.setSingleShot(true);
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
    if (!Ended() && clock_.hasExpired(timing_.deadline.count()))
        End();
    if (Ended())
        return false;
    auto job = std::make_shared<BackgroundJob>();
    Threads().Add();
    try {
        std::thread([job, work = std::move(work)]() mutable {
            work();
            work = nullptr; // what it holds goes before the thread counts as gone
            {
                std::lock_guard<std::mutex> lock(job->mutex);
                job->finished = true;
                if (job->wake)
                    job->wake();
            }
            job.reset();
            Threads().Remove();
        }).detach();
    } catch (const std::system_error&) {
        Threads().Remove();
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
        loop.exec();
        waiting_ = nullptr;
        std::lock_guard<std::mutex> lock(job->mutex);
        job->wake = nullptr;
        finished = job->finished;
    }
    if (!finished && !Ended()) {
        // Neither the work nor this check ended the wait: the application is leaving its event loops.
        abandoned_ = true;
        End();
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
