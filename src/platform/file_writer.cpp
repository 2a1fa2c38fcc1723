#include "platform/file_writer.h"

#include "platform/file_handles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

using Failure = FileWriteResult::Failure;

constexpr int kMaxLinks = 40;

FileWriteResult Failed(Failure failure, int error)
{
    return {failure, error};
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsLink(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A fresh, empty file in `folder` under a short name of its own; the umask applies as for any
// new file. Removed again unless Keep() was called.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& folder)
    {
        static std::atomic<std::uint32_t> counter{0};
        const auto clock = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::uint32_t number =
                static_cast<std::uint32_t>(::getpid()) * 2654435761u ^ (counter++ * 40503u) ^ clock;
            char name[16];
            std::snprintf(name, sizeof name, ".qm%08x.tmp", number);
            path_ = (folder == "/" ? "" : folder) + "/" + name;
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST)
                break;
        }
        error_ = fd_ < 0 ? errno : 0;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!kept_ && error_ == 0)
            ::unlink(path_.c_str());
    }

    int fd() const { return fd_; }
    int error() const { return error_; }
    const std::string& path() const { return path_; }
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void Keep() { kept_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    int error_ = 0;
    bool kept_ = false;
};

bool WriteAllAt(int fd, std::string_view bytes)
{
    off_t offset = 0;
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

bool ReadAllAt(int fd, std::string& bytes, std::size_t size)
{
    bytes.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, bytes.data() + done, size - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO; // the file shrank meanwhile
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool Replace(int fd, std::string_view bytes)
{
    return WriteAllAt(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// The folder cannot take a temporary file, but the file itself may be written: overwrite it.
// Space for the longer of the old and the new contents is reserved first, so that a full disk
// stops the write before it starts; should a write fail all the same, the old bytes go back.
FileWriteResult WriteInPlace(const std::string& target, std::string_view contents)
{
    FileDescriptor fd(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    struct stat info {};
    if (!fd.valid())
        return Failed(Failure::Create, errno);
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return Failed(Failure::Create, S_ISREG(info.st_mode) ? errno : EINVAL);
    std::string old;
    if (!ReadAllAt(fd.get(), old, static_cast<std::size_t>(info.st_size)))
        return Failed(Failure::Write, errno);

    const auto reserve = static_cast<off_t>(std::max(old.size(), contents.size()));
    if (reserve > info.st_size && ::fallocate(fd.get(), 0, 0, reserve) != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
        const int error = errno;
        if (::ftruncate(fd.get(), info.st_size) != 0) {
            // Only a size the reservation may have left; the bytes are untouched.
        }
        return Failed(Failure::Write, error);
    }
    if (!Replace(fd.get(), contents)) {
        const int error = errno;
        Replace(fd.get(), old);
        return Failed(Failure::Write, error);
    }
    return {};
}

// A pipe or a device takes the bytes as they come; opening does not wait for a reader.
FileWriteResult WriteToStream(const std::string& target, std::string_view contents)
{
    FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid())
        return Failed(Failure::Create, errno);
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    if (!WriteAll(fd.get(), contents))
        return Failed(Failure::Write, errno == 0 ? EIO : errno);
    if (!fd.Close())
        return Failed(Failure::Write, errno);
    return {};
}

void SyncFolder(const std::string& folder)
{
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get()); // best effort: the rename is done already
}

bool MayNotReplace(int error)
{
    return error == EACCES || error == EPERM;
}

} // namespace

std::string ResolveFileLinks(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), buffer, sizeof buffer);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer)
            return current;
        const std::string target(buffer, static_cast<std::size_t>(length));
        if (target.front() == '/') {
            current = target;
        } else {
            const std::string folder = FolderOf(current);
            current = current.find('/') == std::string::npos ? target : (folder == "/" ? "" : folder) + "/" + target;
        }
    }
    return current;
}

FileWriteResult WriteFileContents(const std::string& path, std::string_view contents)
{
    if (!IsUsablePath(path))
        return Failed(Failure::Create, ENOENT);
    const std::string target = ResolveFileLinks(path);
    if (IsLink(target))
        return Failed(Failure::Create, ELOOP);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            return Failed(Failure::Create, EISDIR);
        if (!S_ISREG(existing.st_mode))
            return WriteToStream(target, contents);
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return Failed(Failure::Create, errno);
        if ((existing.st_mode & 0222) == 0)
            return Failed(Failure::Create, EACCES);
    }

    const std::string folder = FolderOf(target);
    TemporaryFile temporary(folder);
    if (temporary.fd() < 0) {
        if (exists && MayNotReplace(temporary.error()))
            return WriteInPlace(target, contents);
        return Failed(Failure::Create, temporary.error());
    }
    if (exists) {
        // The owner first: changing it may clear the set-id bits that the mode then restores.
        if (::fchown(temporary.fd(), existing.st_uid, existing.st_gid) != 0 &&
            ::fchown(temporary.fd(), static_cast<uid_t>(-1), existing.st_gid) != 0) {
            // Neither may be given away: the new file belongs to the user, as a new file would.
        }
        if (::fchmod(temporary.fd(), existing.st_mode & 07777) != 0)
            return Failed(Failure::Write, errno);
    }
    if (!WriteAll(temporary.fd(), contents) || ::fsync(temporary.fd()) != 0)
        return Failed(Failure::Write, errno == 0 ? EIO : errno);
    if (!temporary.Close())
        return Failed(Failure::Write, errno);
    if (::rename(temporary.path().c_str(), target.c_str()) != 0) {
        const int error = errno;
        if (exists && MayNotReplace(error)) // a sticky folder keeps others' files from being replaced
            return WriteInPlace(target, contents);
        return Failed(Failure::Create, error);
    }
    temporary.Keep();
    SyncFolder(folder);
    return {};
}

std::string FileWriteErrorText(const FileWriteResult& result)
{
    return std::strerror(result.error);
}

} // namespace platform
