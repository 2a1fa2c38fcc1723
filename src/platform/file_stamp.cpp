#include "platform/file_stamp.h"

#include "platform/file_handles.h"

#include <sys/stat.h>

namespace platform {

std::optional<FileStamp> ReadFileStamp(const std::string& path)
{
    struct stat info {};
    if (!IsUsablePath(path) || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    constexpr std::int64_t kNanosecondsPerSecond = 1000000000;
    return FileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                     static_cast<std::int64_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNanosecondsPerSecond + info.st_mtim.tv_nsec};
}

} // namespace platform
