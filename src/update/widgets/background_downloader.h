#pragma once
// Downloads for an update check that run off the GUI thread: each one runs CurlDownloader on a
// thread of its own while the check's progress keeps the event loop running.

#include "update/curl_downloader.h"

class TUpdateCheckProgress;

class TBackgroundDownloader : public Downloader {
public:
    explicit TBackgroundDownloader(TUpdateCheckProgress& progress,
                                   std::string cacheFolder = CurlDownloader::DefaultCacheFolder(),
                                   DownloadLimits limits = {});

    // Fails at once once the check has ended (Cancel, the deadline, the program quitting), and when
    // it ends while this download runs.
    std::optional<std::string> DownloadToCacheFile(const std::string& address) override;
    std::string CacheFolderFailure() const override { return cacheFolderFailure_; }

private:
    TUpdateCheckProgress& progress_;
    std::string cacheFolder_;
    DownloadLimits limits_;
    std::string cacheFolderFailure_;
};
