#include "update/download_threads.h"

#include <curl/curl.h>

#include <stdexcept>
#include <string>

DownloadThreads::DownloadThreads()
{
    const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK)
        throw std::runtime_error(std::string("Cannot initialise the download library: ") + curl_easy_strerror(result));
}

DownloadThreads::~DownloadThreads()
{
    for (Entry& entry : threads_)
        entry.cancel->store(true);
    for (Entry& entry : threads_)
        entry.thread.join();
    threads_.clear();
    // No transfer runs any more.
    curl_global_cleanup();
}

void DownloadThreads::Start(std::shared_ptr<std::atomic<bool>> cancel, std::function<void()> work)
{
    JoinFinished();
    Entry& entry = threads_.emplace_back(Entry{std::move(cancel), std::make_shared<std::atomic<bool>>(false), {}});
    try {
        entry.thread = std::thread([work = std::move(work), finished = entry.finished]() mutable {
            work();
            work = nullptr; // what it holds goes before the thread counts as finished
            finished->store(true);
        });
    } catch (...) {
        threads_.pop_back();
        throw;
    }
}

void DownloadThreads::JoinFinished()
{
    // A finished thread has left its work already; the join only collects it.
    threads_.remove_if([](Entry& entry) {
        if (!entry.finished->load())
            return false;
        entry.thread.join();
        return true;
    });
}
