#pragma once
// Downloads over libcurl into the program's download cache.
//
// Only http and https are spoken, also when a server redirects; a transfer that cannot connect
// within the connect time-out, runs past the total time-out or grows past the size cap fails, so
// a check never blocks the window for long. HTTP error statuses count as failures. Each address
// has one copy in the cache, replaced by every new download of it (written to a temporary file and
// renamed into place), so the cache does not grow with the number of checks.

#include "update/downloader.h"

#include <cstdint>
#include <string>

struct DownloadLimits {
    long connectTimeoutMs = 15'000;
    long totalTimeoutMs = 60'000;
    std::int64_t maxBytes = 4 * 1024 * 1024;
    long maxServerRedirects = 10;
};

class CurlDownloader : public Downloader {
public:
    // `cacheFolder` is created when missing; "" makes every download fail.
    explicit CurlDownloader(std::string cacheFolder = DefaultCacheFolder(), DownloadLimits limits = {});

    std::optional<std::string> DownloadToCacheFile(const std::string& address) override;

    // "$XDG_CACHE_HOME/Quillmix", else "$HOME/.cache/Quillmix" (only absolute values count); "" when
    // neither is set.
    static std::string DefaultCacheFolder();

private:
    std::string cacheFolder_;
    DownloadLimits limits_;
};
