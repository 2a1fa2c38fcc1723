#pragma once
// A downloader that serves canned files from memory: each known address is written to a fresh
// file in a temporary folder; unknown addresses fail. It records every address asked for.

#include "update/downloader.h"

#include "unit/temp_folder.h"

#include <map>
#include <string>
#include <vector>

class FakeDownloader : public Downloader {
public:
    std::map<std::string, std::string> files; // address -> contents
    std::vector<std::string> requested;

    std::optional<std::string> DownloadToCacheFile(const std::string& address) override
    {
        requested.push_back(address);
        auto it = files.find(address);
        if (it == files.end())
            return std::nullopt;
        return folder_.Write("copy" + std::to_string(requested.size()), it->second);
    }

    const TempFolder& Folder() const { return folder_; }

private:
    TempFolder folder_;
};
