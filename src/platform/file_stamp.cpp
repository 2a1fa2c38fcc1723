/*
 * Builds a file's stamp from fstat of the opened regular file, then reads the file whole and folds
 * a hash of its bytes into the stamp.
 */
#include "platform/file_stamp.h"

#include "platform/file_handles.h"

#include <cerrno>
#include <functional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

std::optional<FileStamp> ReadFileStamp(const std::string& path)
{
    const FileDescriptor fd = OpenRegularFileForReading(path);
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0)
        return std::nullopt;
    constexpr std::int64_t kNanosecondsPerSecond = 1000000000;
    // The modification time becomes one nanosecond count: 3 s and 5 ns give 3000000005. The
    // contents field starts at zero.
    FileStamp stamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                    static_cast<std::int64_t>(info.st_size),
                    static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNanosecondsPerSecond + info.st_mtim.tv_nsec, 0};
    // The file is hashed a block at a time, so a large one costs no memory.
    std::vector<char> block(std::size_t(1) << 20);
    const std::hash<std::string_view> hash;
    for (;;) {
        const ssize_t got = ::read(fd.get(), block.data(), block.size());
        // An interrupted read is retried; any other read error gives no stamp.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return stamp;
        // Each block's hash is combined with the running value in read order, so the result
        // depends on the order of the blocks.
        stamp.contents = stamp.contents * 0x100000001B3u ^ hash(std::string_view(block.data(), static_cast<std::size_t>(got)));
    }
}

} // namespace platform
