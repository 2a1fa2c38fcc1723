#pragma once
// Downloads over libcurl into the program's download cache.
//
// Only http and https are spoken, also when a server redirects; a transfer that cannot connect
// within the connect time-out, runs past the total time-out or grows past the size cap fails, so
// a check never blocks the window for long. HTTP error statuses count as failures. Each address
// has one copy in the cache, replaced by every new download of it (written to a temporary file and
// renamed into place), so the cache does not grow with the number of checks.
//
// A transfer may run on a thread of its own: it looks at its cancel flag at least every 50 ms and
// then fails at once, leaving nothing in the cache. libcurl's global state is set up by the
// program's DownloadThreads, which outlives every download.

#include "update/downloader.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

struct DownloadLimits {
    long connectTimeoutMs = 15'000;
    long totalTimeoutMs = 60'000;
    std::int64_t maxBytes = 4 * 1024 * 1024;
    long maxServerRedirects = 10;
};

// Set from any thread to end the transfers that watch it.
using CancelFlag = std::shared_ptr<const std::atomic<bool>>;

class CurlDownloader : public Downloader {
public:
    // `cacheFolder` is created when missing; "" makes every download fail. While `cancel` is set,
    // every download fails.
    explicit CurlDownloader(std::string cacheFolder = DefaultCacheFolder(), DownloadLimits limits = {},
                            CancelFlag cancel = nullptr);

    std::optional<std::string> DownloadToCacheFile(const std::string& address) override;
    std::string CacheFolderFailure() const override { return cacheFolderFailure_; }

    // "$XDG_CACHE_HOME/Quillmix", else "$HOME/.cache/Quillmix" (only absolute values count); "" when
    // neither is set.
    static std::string DefaultCacheFolder();

private:
    bool Cancelled() const { return cancel_ && cancel_->load(); }

    std::string cacheFolder_;
    DownloadLimits limits_;
    CancelFlag cancel_;
    std::string cacheFolderFailure_;
};

// Makes the download cache folder (owner only) when it is missing. "" when it is there, else the
// text that says which folder could not be made and why.
std::string MakeCacheFolder(const std::string& folder);
