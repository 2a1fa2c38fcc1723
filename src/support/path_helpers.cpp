/*
 * Path tests and separator edits on plain strings. Through ZB_IsUncOrRelativePath, ZB_FileExists
 * looks at the disk only for absolute local paths.
 */
#include "support/path_helpers.h"

#include "platform/file_system.h"
#include "platform/path_rules.h"

bool ZB_IsUncOrRelativePath(const std::string& path)
{
    return platform::IsNetworkPath(path) || (!path.empty() && !platform::IsAbsoluteLocalPath(path));
}

bool ZB_FileExists(const std::string& path)
{
    if (ZB_IsUncOrRelativePath(path))
        return true;
    return platform::GetFileKind(path) == platform::FileKind::File;
}

void ZB_ExcludeTrailingSlash(std::string& text)
{
    // The length limit keeps a lone root "/" intact.
    if (text.size() >= 2 && platform::IsPathSeparator(text.back()))
        text.pop_back();
}

void ZB_IncludeTrailingBackslash(std::string& text)
{
    if (!text.empty() && !platform::IsPathSeparator(text.back()))
        text += platform::kPathSeparator;
}

std::string ZB_ParentDirectory(const std::string& path)
{
    // From the next-to-last character down to the second: the last and the first never cut.
    for (std::size_t i = path.size() < 2 ? 0 : path.size() - 2; i >= 1; --i) {
        if (platform::IsPathSeparator(path[i]))
            return path.substr(0, i);
    }
    return path;
}
