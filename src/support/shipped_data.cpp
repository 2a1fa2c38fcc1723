/*
 * Finds where the shipped data lies and copies it into a configuration directory on first start.
 * ShippedDataFolder prefers the program folder when it holds "userdata". Otherwise it tries a
 * folder reached by a relative path from the program folder. SeedConfigDirectory then copies the
 * settings file from the folder found, and the userdata tree too when that folder is not the
 * configuration directory.
 */
#include "support/shipped_data.h"

#include "platform/file_system.h"
#include "support/config_directory.h"
#include "support/path_helpers.h"
#include "support/seeding.h"
#include "quillmix_install_dirs.h"

#include <filesystem>

std::string ShippedDataFolder(const std::string& programFolder)
{
    return ShippedDataFolder(programFolder, QUILLMIX_DATA_FROM_BINDIR);
}

std::string ShippedDataFolder(const std::string& programFolder, const std::string& dataFromProgramFolder)
{
    std::string folder = programFolder;
    ZB_IncludeTrailingBackslash(folder);
    // An empty folder is returned as it is, without probing any relative path from it.
    if (folder.empty() || platform::IsDirectory(folder + "userdata"))
        return folder;
    // lexically_normal folds steps such as "bin/../share" without touching the disk; whether the
    // result exists is checked only afterwards.
    std::string installed = std::filesystem::path(folder + dataFromProgramFolder).lexically_normal().string();
    ZB_IncludeTrailingBackslash(installed);
    return platform::IsDirectory(installed) ? installed : folder;
}

void SeedConfigDirectory(const std::string& shippedDataFolder, const std::string& configDirectory)
{
    ZB_SeedFileIntoDirectory(shippedDataFolder, "Quillmix.ini", configDirectory, true);
    if (shippedDataFolder == configDirectory)
        return;
    const std::string userData = DefaultUserDataFolder(configDirectory);
    ZB_SeedSubdirectory("userdata", configDirectory, shippedDataFolder);
    ZB_SeedSubdirectory("trees", userData, shippedDataFolder + "userdata");
    ZB_SeedSubdirectory("vars", userData, shippedDataFolder + "userdata");
}
