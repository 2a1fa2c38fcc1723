#include "update/widgets/background_downloader.h"

#include "update/widgets/update_check_progress.h"

#include <memory>

TBackgroundDownloader::TBackgroundDownloader(TUpdateCheckProgress& progress, std::string cacheFolder,
                                             DownloadLimits limits)
    : progress_(progress), cacheFolder_(std::move(cacheFolder)), limits_(limits)
{
}

std::optional<std::string> TBackgroundDownloader::DownloadToCacheFile(const std::string& address)
{
    // Made here, so that a folder that cannot be made is told apart from a failed transfer.
    cacheFolderFailure_ = MakeCacheFolder(cacheFolder_);
    if (!cacheFolderFailure_.empty())
        return std::nullopt;
    // The thread owns its downloader and the result, as it may outlive this call.
    auto result = std::make_shared<std::optional<std::string>>();
    CurlDownloader downloader(cacheFolder_, limits_, progress_.Cancel());
    const bool finished = progress_.RunInBackground(address, [downloader, address, result]() mutable {
        *result = downloader.DownloadToCacheFile(address);
    });
    if (!finished)
        return std::nullopt;
    return *result;
}
