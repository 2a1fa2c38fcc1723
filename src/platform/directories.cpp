/*
 * Implements folder creation, filtered enumeration and non-replacing copies with POSIX calls.
 * MatchesFilePattern runs the backtracking matcher MatchFrom and adds the rule for a final ".*",
 * and ForEachDirectoryEntry passes each name it reads through it. CopyFileNoOverwrite fills a
 * temporary file through CopyContents and hands it to MoveIntoPlaceNoReplace, which checks the
 * name again as it moves the file.
 */
#include "platform/directories.h"

#include "platform/ascii_case.h"
#include "platform/file_handles.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool MatchFrom(std::string_view name, std::string_view pattern)
{
    // Iterative wildcard match with one backtrack point: linear in practice, never exponential.
    std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
    // A '*' records its place and the name position it was tried at. On a later mismatch the star
    // takes one more character and matching restarts after it. Example: for "abc" against "a*c",
    // 'a' matches, 'b' fails against 'c', so the star takes 'b' and 'c' then matches.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || AsciiUpper(pattern[p]) == AsciiUpper(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool CopyContents(int from, int to)
{
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(got))))
            return false;
    }
}

// Moves the finished temporary file to its name, failing when that name exists by now.
bool MoveIntoPlaceNoReplace(const std::string& temp, const std::string& destination)
{
    // With RENAME_NOREPLACE the check and the move are one step, so a file made since the earlier
    // lstat is not replaced.
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // The link fallback is tried only when this rename is unsupported; EEXIST and every other
    // error fail here.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace rename still refuse a hard link onto an existing name.
    if (::link(temp.c_str(), destination.c_str()) != 0)
        return false;
    ::unlink(temp.c_str());
    return true;
}

} // namespace

bool CreateDirectory(const std::string& path)
{
    return IsUsablePath(path) && ::mkdir(path.c_str(), 0777) == 0;
}

bool MatchesFilePattern(std::string_view name, std::string_view pattern)
{
    if (MatchFrom(name, pattern))
        return true;
    // Example: "README" fails "*.*" directly, has no dot, and then matches the stem "*".
    bool endsWithAnyExtension = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
    return endsWithAnyExtension && name.find('.') == std::string_view::npos &&
           MatchFrom(name, pattern.substr(0, pattern.size() - 2));
}

bool ForEachDirectoryEntry(const std::string& folder, std::string_view pattern,
                           const std::function<void(const DirectoryEntry&)>& visit)
{
    struct DirCloser {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    if (folder.find('\0') != std::string::npos)
        return false;
    // An empty folder reads the current one; the NUL check above matters because c_str would end
    // the path at that byte.
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.empty() ? "." : folder.c_str()));
    if (!dir)
        return false;
    while (dirent* entry = ::readdir(dir.get())) {
        std::string_view name(entry->d_name);
        if (name == "." || name == ".." || !MatchesFilePattern(name, pattern))
            continue;
        bool directory = entry->d_type == DT_DIR;
        // Some file systems report no type from readdir; the entry is then looked up without
        // following a link, so a link to a folder still counts as no folder.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info;
            directory = ::fstatat(::dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                        S_ISDIR(info.st_mode);
        }
        visit(DirectoryEntry{std::string(name), directory});
    }
    return true;
}

bool CopyFileNoOverwrite(const std::string& source, const std::string& destination)
{
    if (!IsUsablePath(source) || !IsUsablePath(destination))
        return false;
    FileDescriptor from = OpenRegularFileForReading(source);
    struct stat info;
    if (!from.valid() || ::fstat(from.get(), &info) != 0)
        return false;
    struct stat existing;
    // lstat, not stat: a link at the destination, even a dangling one, counts as existing.
    if (::lstat(destination.c_str(), &existing) == 0)
        return false;

    // mkostemp replaces the six X and creates a new file beside the destination, so the later
    // rename or link stays on one file system.
    std::string temp = destination + ".XXXXXX";
    FileDescriptor to(::mkostemp(temp.data(), O_CLOEXEC));
    if (to.get() < 0)
        return false;
    // The source's permission bits are kept, and fsync puts the data on disk before the name can
    // appear.
    bool written = CopyContents(from.get(), to.get()) && ::fchmod(to.get(), info.st_mode & 07777) == 0 &&
                   ::fsync(to.get()) == 0;
    // Close is checked because it can report a failed write; on any failure the temporary file is
    // removed.
    if (!to.Close() || !written || !MoveIntoPlaceNoReplace(temp, destination)) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace platform
