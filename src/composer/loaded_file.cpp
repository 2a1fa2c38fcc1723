/*
 * Keeps the path and stamp of the file last read or written, so that a later save or delete can
 * check whether the file on disk still matches. The two question texts share one opening sentence
 * and differ only in the choice they offer.
 */
#include "composer/loaded_file.h"

#include "platform/file_system.h"

void TLoadedFile::Remember(const std::string& path)
{
    path_ = path;
    stamp_ = platform::ReadFileStamp(path);
}

void TLoadedFile::Forget()
{
    path_.clear();
    stamp_.reset();
}

bool TLoadedFile::Is(const std::string& path) const
{
    // An empty path means nothing is remembered, so no path matches it.
    return !path_.empty() && platform::SameFile(path, path_);
}

bool TLoadedFile::ChangedSince(const std::string& path) const
{
    if (!Is(path))
        return false;
    const std::optional<platform::FileStamp> now = platform::ReadFileStamp(path);
    if (!now) // gone: nothing to keep; there but unreadable: not as it was
        return platform::PathTaken(path);
    // A file that had no stamp when it was remembered counts as changed once it has one.
    return now != stamp_;
}

namespace {

std::string ChangedOnDisk(const std::string& path)
{
    return "The file \"" + path + "\" has been changed by another program since it was opened here.\n\n";
}

} // namespace

std::string ChangedOnDiskQuestion(const std::string& path)
{
    return ChangedOnDisk(path) + "Do you want to replace it with your version? No keeps the other version.";
}

std::string ChangedOnDiskDeleteQuestion(const std::string& path)
{
    return ChangedOnDisk(path) + "Do you want to delete it all the same? No keeps the other version.";
}
