/*
 * Wraps POSIX descriptors so each is closed exactly once: FileDescriptor owns one, Release hands
 * it to a FILE stream, and WriteAll loops until every byte is out. The open helpers check the type
 * of the file actually opened.
 */
#include "platform/file_handles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool IsUsablePath(const std::string& path)
{
    return !path.empty() && path.find('\0') == std::string::npos;
}

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int FileDescriptor::Release()
{
    const int fd = fd_;
    // Cleared first, so the destructor will not close a descriptor that is now owned elsewhere.
    fd_ = -1;
    return fd;
}

bool FileDescriptor::Close()
{
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

FileDescriptor OpenRegularFileForReading(const std::string& path)
{
    if (!IsUsablePath(path))
        return FileDescriptor(-1);
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    // Checked on the opened descriptor, so a name swapped after the open cannot pass.
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return FileDescriptor(-1);
    return fd; // O_NONBLOCK changes nothing for a regular file
}

FileStream OpenRegularFileStream(const std::string& path)
{
    FileDescriptor fd = OpenRegularFileForReading(path);
    if (!fd.valid())
        return nullptr;
    FileStream stream(::fdopen(fd.get(), "rb"));
    // Ownership passes only on success; if fdopen fails, fd still closes the descriptor.
    if (stream)
        fd.Release();
    return stream;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, so the loop cannot spin.
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace platform
