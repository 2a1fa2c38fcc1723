#include "support/file_helpers.h"

#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "support/line_ends.h"
#include "support/path_helpers.h"

namespace {
constexpr int kBackupNames = 98;
}

bool ZB_RemoveFile(const std::string& path)
{
    return platform::DeleteFile(path);
}

void ZB_RenameToBackup(const std::string& path)
{
    ZB_RenameToFreeBackupName(path);
}

std::optional<std::string> ZB_RenameToFreeBackupName(const std::string& path)
{
    if (!ZB_FileExists(path))
        return std::nullopt;
    for (int n = 1; n <= kBackupNames; ++n) {
        const std::string candidate = path + ".bak" + std::to_string(n);
        if (!ZB_FileExists(candidate)) {
            if (!platform::RenameFile(path, candidate))
                return std::nullopt;
            return candidate;
        }
    }
    return std::nullopt;
}

bool ZB_SaveTextFile(const std::string& text, const std::string& path)
{
    return static_cast<bool>(platform::WriteFileContents(path, NormalizeLineEndsToCrlf(text)));
}
