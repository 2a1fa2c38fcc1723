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
};
