#include "support/directory_helpers.h"

#include "platform/directories.h"
#include "platform/file_handles.h"
#include "platform/file_system.h"
#include "platform/path_rules.h"
#include "support/string_helpers.h"

#include <fcntl.h>

namespace {

const char kProbeFileName[] = "testing_configdir_writability.dat";

std::string Separator()
{
    return std::string(1, platform::kPathSeparator);
}

} // namespace

bool ZB_ForceDirectories(const std::string& path)
{
    std::string rest = path;
    std::string built;
    if (platform::IsNetworkPath(path)) {
        // Server and share cannot be created: they are taken as they are.
        rest = path.substr(2);
        std::string server, share;
        ZB_SplitFirstToken(rest, server, platform::kPathSeparator);
        ZB_SplitFirstToken(rest, share, platform::kPathSeparator);
        built = Separator() + Separator() + server + Separator() + share + Separator();
    } else if (platform::IsAbsoluteLocalPath(path)) {
        built = Separator();
    }
    std::string part;
    while (!rest.empty()) {
        ZB_SplitFirstToken(rest, part, platform::kPathSeparator);
        if (part.empty())
            continue;
        built += part + Separator();
        if (ZB_DirectoryExists(built))
            continue;
        // Quotes only protect separators; no folder is ever named with one.
        if (part.find('"') != std::string::npos || !platform::CreateDirectory(built))
            return false;
    }
    return true;
}

bool ZB_DirectoryExists(const std::string& path)
{
    return platform::IsDirectory(path);
}

bool ZB_IsDirectoryWritable(const std::string& directory)
{
    if (directory.empty() || directory.find('\0') != std::string::npos)
        return false;
    const std::string probe = directory + Separator() + kProbeFileName;
    // O_NOFOLLOW: a link planted under the probe's name must not truncate the file it points to.
    platform::FileDescriptor fd(
        ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.valid())
        return false;
    fd.Close();
    ZB_DeleteFile(probe);
    return true;
}

bool ZB_DeleteFile(const std::string& path)
{
    return platform::DeleteFile(path);
}

bool ZB_IsVistaOrLater()
{
    return true;
}
