#pragma once
// libcurl's global state and the threads that download, for the program's run: main makes one
// before any window and it goes after the last one.
//
// A download thread may outlive the code that waited for it (the wait ended from outside, the
// program quitting): it stays here until it has finished and is joined. When the owner goes, every
// thread still running is told to stop through its cancel flag, which a transfer looks at every
// 50 ms, and joined; only then is libcurl's global state cleaned up. One thread (the GUI thread)
// starts the downloads and ends the owner.

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <thread>

class DownloadThreads {
public:
    // Initialises libcurl's global state; throws std::runtime_error when that fails.
    DownloadThreads();
    ~DownloadThreads();
    DownloadThreads(const DownloadThreads&) = delete;
    DownloadThreads& operator=(const DownloadThreads&) = delete;

    // Runs `work` on a thread of its own, which is told to stop through `cancel`. Throws
    // std::system_error when no thread can be started.
    void Start(std::shared_ptr<std::atomic<bool>> cancel, std::function<void()> work);

private:
    struct Entry {
        std::shared_ptr<std::atomic<bool>> cancel;
        std::shared_ptr<std::atomic<bool>> finished;
        std::thread thread;
    };

    void JoinFinished();

    std::list<Entry> threads_;
};
