#include "support/config_directory.h"

#include "platform/path_rules.h"
#include "support/app_directory.h"
#include "support/config_value.h"
#include "support/directory_helpers.h"
#include "support/folder_macros.h"
#include "support/path_helpers.h"
#include "support/replace_all.h"

#include <algorithm>

namespace {

// documents + "/" + subfolder + "/"; a documents folder that cannot be resolved leaves the relative
// path subfolder + "/".
std::string DocumentsSubfolder(const std::string& defaultSubfolder)
{
    std::string directory = "%MYDOCUMENTS%";
    ZB_ExpandFolderMacros(directory);
    ZB_IncludeTrailingBackslash(directory);
    return directory + defaultSubfolder + platform::kPathSeparator;
}

bool StartsWithDotSeparator(const std::string& value)
{
    return value.size() >= 2 && value[0] == '.' && platform::IsPathSeparator(value[1]);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

bool ZB_GetConfigDirectory(const std::string& baseFolder, std::string& directory, bool createIfMissing,
                           const std::string& appName, const std::string& defaultSubfolder,
                           bool& portableMode)
{
    std::string base = baseFolder;
    if (base.empty())
        ZB_GetAppDirectory(base);
    ZB_IncludeTrailingBackslash(base);

    portableMode = false;
    std::string locationFile = base + "ConfigDir.ini";
    if (!ZB_FileExists(locationFile))
        locationFile = base + "ConfigDir_Default.ini";

    std::string portable;
    if (ZB_ReadConfigValue(locationFile, "PORTABLE", portable) && portable != "false" && portable != "FALSE")
        portableMode = true;

    const std::string defaultDirectory =
        (!portableMode && ZB_IsVistaOrLater()) ? DocumentsSubfolder(defaultSubfolder) : base;
    directory = defaultDirectory;

    std::string asRead;
    if (ZB_ReadConfigValue(locationFile, "CONFIGDIR", asRead)) {
        std::string value;
        ZB_ExpandEnvironmentAndMacros(value, asRead);
        // Location files written for Windows separate folders with "\"; no folder name here holds one.
        std::replace(value.begin(), value.end(), '\\', platform::kPathSeparator);
        if (value == ".")
            value = base;
        else if (StartsWithDotSeparator(value))
            value = base + platform::kPathSeparator + value.substr(2);
        ZB_ReplaceAll(value, "%EXEDIR%", base, false);
        ZB_ReplaceAll(value, "%APPDIR%", base, false);
        if (!value.empty()) {
            directory = value;
            ZB_IncludeTrailingBackslash(directory);
            // "%APPDATA%" and the like name a shared folder: the program gets its own subfolder there.
            if (!asRead.empty() && asRead.back() == '%' && !Contains(asRead, "%EXEDIR%") &&
                !Contains(asRead, "%APPDIR%") && !appName.empty() && !Contains(directory, appName))
                directory += defaultSubfolder + platform::kPathSeparator;
            // The same folder the current directory (the program folder) would give, spelled
            // in full: the first-run seeding takes a relative path's files as present.
            if (!platform::IsAbsoluteLocalPath(directory))
                directory = base + directory;
        }
    }

    if (!ZB_DirectoryExists(directory) && createIfMissing) {
        ZB_ForceDirectories(directory);
        if (!ZB_DirectoryExists(directory))
            directory = defaultDirectory;
    }
    ZB_IncludeTrailingBackslash(directory);
    if (ZB_IsDirectoryWritable(directory))
        return true;

    directory = DocumentsSubfolder(defaultSubfolder);
    return ZB_IsDirectoryWritable(directory);
}

std::string DefaultUserDataFolder(const std::string& configDirectory)
{
    return configDirectory + "userdata";
}
