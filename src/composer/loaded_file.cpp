#include "composer/loaded_file.h"

#include <filesystem>
#include <system_error>

namespace {

// The dialog and the data-file list may spell one file differently ("a//b", a linked folder).
bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code failed;
    const std::filesystem::path first = std::filesystem::weakly_canonical(a, failed);
    if (failed)
        return a == b;
    const std::filesystem::path second = std::filesystem::weakly_canonical(b, failed);
    return failed ? a == b : first == second;
}

} // namespace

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

bool TLoadedFile::ChangedSince(const std::string& path) const
{
    if (path_.empty() || !SameFile(path, path_))
        return false;
    const std::optional<platform::FileStamp> now = platform::ReadFileStamp(path);
    return now && now != stamp_;
}

std::string ChangedOnDiskQuestion(const std::string& path)
{
    return "The file \"" + path +
           "\" has been changed by another program since it was opened here.\n\n"
           "Do you want to replace it with your version? No keeps the other version.";
}
