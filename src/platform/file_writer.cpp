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
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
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

constexpr char kTemporaryPrefix[] = ".qm";
constexpr char kTemporarySuffix[] = ".tmp";

// ".qm" + 8 lower-case hexadecimal digits + ".tmp", as TemporaryFile names its files.
bool IsTemporaryName(const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length != 15 || std::strncmp(name, kTemporaryPrefix, 3) != 0 || std::strcmp(name + 11, kTemporarySuffix) != 0)
        return false;
    return std::all_of(name + 3, name + 11, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A fresh, empty file in `folder` under a short name of its own, locked for as long as it is
// open; the umask applies as for any new file. Removed again unless Keep() was called.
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
            std::snprintf(name, sizeof name, "%s%08x%s", kTemporaryPrefix, number, kTemporarySuffix);
            path_ = (folder == "/" ? "" : folder) + "/" + name;
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno == EEXIST)
                continue;
            if (fd_ < 0 || LockedWhileLinked())
                break;
            // Another start's clean-up took the file between its creation and the lock: a new one.
            ::close(fd_);
            fd_ = -1;
        }
        error_ = fd_ < 0 ? errno : 0;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        // Removed while still locked, so no clean-up elsewhere takes it for a leftover.
        if (!kept_ && error_ == 0)
            ::unlink(path_.c_str());
        if (fd_ >= 0)
            ::close(fd_);
    }

    int fd() const { return fd_; }
    int error() const { return error_; }
    const std::string& path() const { return path_; }
    void Keep() { kept_ = true; }

private:
    // The lock tells the clean-up of other starts that this file is being written; it goes with
    // the descriptor. A file that is no longer linked was removed by such a clean-up meanwhile.
    bool LockedWhileLinked()
    {
        struct stat info {};
        if (::flock(fd_, LOCK_EX) != 0 || ::fstat(fd_, &info) != 0)
            return true; // no locks here (some network file systems): written unguarded, as before
        if (info.st_nlink > 0)
            return true;
        errno = EEXIST;
        return false;
    }

    std::string path_;
    int fd_ = -1;
    int error_ = 0;
    bool kept_ = false;
};

// The file could be written, but only in place, where a crash part-way would leave neither the
// old nor the new version; the user is told why instead.
FileWriteResult FolderLocked(int error)
{
    FileWriteResult result = Failed(Failure::Create, error);
    result.folderLocked = true;
    return result;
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
            return FolderLocked(temporary.error());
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
    // Renamed while still open and locked: the bytes are on disk (fsync), and the file must not
    // look like a leftover to another start's clean-up before it has its final name.
    if (::rename(temporary.path().c_str(), target.c_str()) != 0) {
        const int error = errno;
        if (exists && MayNotReplace(error)) // a sticky folder keeps others' files from being replaced
            return FolderLocked(error);
        return Failed(Failure::Create, error);
    }
    temporary.Keep();
    SyncFolder(folder);
    return {};
}

std::string FileWriteErrorText(const FileWriteResult& result)
{
    std::string text = std::strerror(result.error);
    if (result.folderLocked)
        text += ". The folder of the file may not be written, and a file is only saved by replacing it whole";
    return text;
}

void RemoveLeftoverTemporaryFiles(const std::string& folder)
{
    FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.valid())
        return;
    DIR* listing = ::fdopendir(::dup(folderFd.get()));
    if (!listing)
        return;
    const std::unique_ptr<DIR, int (*)(DIR*)> closer(listing, ::closedir);
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        // A write-only leftover (it had the mode of the file it was to replace) opens for writing.
        constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
        int fd = ::openat(folderFd.get(), entry->d_name, O_RDONLY | kFlags);
        if (fd < 0 && errno == EACCES)
            fd = ::openat(folderFd.get(), entry->d_name, O_WRONLY | kFlags);
        FileDescriptor file(fd);
        struct stat opened {};
        if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
            continue;
        // A writer holds the lock until its file has its final name.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // Still the file that was locked: not renamed away and replaced meanwhile.
        struct stat named {};
        if (::fstatat(folderFd.get(), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlinkat(folderFd.get(), entry->d_name, 0);
    }
}

} // namespace platform
