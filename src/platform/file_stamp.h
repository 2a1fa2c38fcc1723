#pragma once
// What a file looks like from outside, enough to tell that something wrote or replaced it since:
// a write in place changes its time of change and usually its size, a replacing save its inode.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file the path names (following links); nullopt when there is none.
std::optional<FileStamp> ReadFileStamp(const std::string& path);

} // namespace platform
