#include "platform/file_system.h"

#include "platform/file_handles.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileKind GetFileKind(const std::string& path)
{
    struct stat info {};
    if (!IsUsablePath(path) || ::stat(path.c_str(), &info) != 0)
        return FileKind::Missing;
    return S_ISDIR(info.st_mode) ? FileKind::Directory : FileKind::File;
}

bool IsDirectory(const std::string& path)
{
    return GetFileKind(path) == FileKind::Directory;
}

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return IsUsablePath(path) && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PathTaken(const std::string& path)
{
    struct stat info {};
    return IsUsablePath(path) && ::lstat(path.c_str(), &info) == 0;
}

bool SameFile(const std::string& first, const std::string& second)
{
    struct stat a {};
    struct stat b {};
    if (IsUsablePath(first) && IsUsablePath(second) && ::stat(first.c_str(), &a) == 0 &&
        ::stat(second.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    const auto cleaned = [](const std::string& path) {
        std::error_code failed;
        std::filesystem::path result = std::filesystem::weakly_canonical(path, failed);
        if (failed)
            result = std::filesystem::path(path).lexically_normal();
        // "a/b/" names what "a/b" does.
        return result.has_filename() || !result.has_relative_path() ? result : result.parent_path();
    };
    return cleaned(first) == cleaned(second);
}

bool RenameFile(const std::string& from, const std::string& to)
{
    if (!IsUsablePath(from) || !IsUsablePath(to)) {
        errno = EINVAL;
        return false;
    }
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system cannot rename without replacing: check first, as well as it can be done.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool DeleteFile(const std::string& path)
{
    return IsUsablePath(path) && ::unlink(path.c_str()) == 0;
}

bool DeleteRegularFile(const std::string& path)
{
    // unlink never follows a link, so what is removed is what lstat saw unless the name is
    // replaced in between; then it is that new entry, never anything a link points to.
    struct stat info {};
    return IsUsablePath(path) && ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::unlink(path.c_str()) == 0;
}

bool SetCurrentDirectory(const std::string& path)
{
    return IsUsablePath(path) && ::chdir(path.c_str()) == 0;
}

ReadStatus ReadWholeFile(const std::string& path, std::string& contents, std::size_t maxBytes)
{
    contents.clear();
    if (!IsUsablePath(path))
        return ReadStatus::CannotOpen;
    // Non-blocking, so that opening a pipe cannot wait for a writer; pipes and sockets are refused.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid())
        return ReadStatus::CannotOpen;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return ReadStatus::CannotOpen;
    if (S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return ReadStatus::CannotOpen;
    }
    if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > maxBytes)
        return ReadStatus::TooLarge;

    std::string buffer;
    // Room for the size the file has now, so that a large file is not copied as the buffer grows.
    if (S_ISREG(info.st_mode))
        buffer.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return ReadStatus::ReadError;
        }
        if (got == 0)
            break;
        // The size may change after fstat (or be unknown for a pipe): keep the bound while reading.
        if (buffer.size() + static_cast<std::size_t>(got) > maxBytes)
            return ReadStatus::TooLarge;
        buffer.append(chunk, static_cast<std::size_t>(got));
    }
    contents = std::move(buffer);
    return ReadStatus::Ok;
}

} // namespace platform
