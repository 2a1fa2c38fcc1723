#include "support/app_directory.h"

#include "platform/file_system.h"
#include "platform/path_rules.h"
#include "platform/program_path.h"
#include "support/path_helpers.h"

std::string ZB_GetAppDirectory(std::string& folder, const std::string& subfolder)
{
    folder = platform::ProgramPath();
    const std::size_t cut = folder.rfind(platform::kPathSeparator);
    // Without a separator the path is unusable; an empty folder keeps callers from building
    // paths on a wrong base.
    if (cut == std::string::npos) {
        folder.clear();
        return folder;
    }
    folder.erase(cut + 1); // keeps the separator, so a program in the root folder gives "/"
    folder += subfolder;
    ZB_IncludeTrailingBackslash(folder);
    return folder;
}

void ZB_SetCurrentDirToApp(const std::string& subfolder)
{
    std::string folder;
    ZB_GetAppDirectory(folder, subfolder);
    platform::SetCurrentDirectory(folder);
}
