#pragma once
// What a file looks like, enough to tell that something wrote or replaced it since: a write in
// place changes its time of change and usually its size, a replacing save its inode, and a rewrite
// that keeps the size and puts the time back still changes its contents.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t contents = 0; // a hash of the bytes

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file the path names (following links), read whole; nullopt when there is
// none or it cannot be read.
std::optional<FileStamp> ReadFileStamp(const std::string& path);

} // namespace platform
