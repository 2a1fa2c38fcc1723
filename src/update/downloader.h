#pragma once
// Fetching an address into a local file: the one network service the update check uses.

#include <optional>
#include <string>

class Downloader {
public:
    virtual ~Downloader() = default;

    // Fetches `address` anew (never from an earlier copy) into a local file and returns the file's
    // path; nullopt when the transfer failed. Returns when the transfer has ended.
    virtual std::optional<std::string> DownloadToCacheFile(const std::string& address) = 0;

    // Why the last download failed before any request was sent: the folder for the local copies
    // could not be made ("" when it could, or no such folder is needed).
    virtual std::string CacheFolderFailure() const { return ""; }
};
