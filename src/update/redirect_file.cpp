/*
 * Builds the redirect files' folder from the expanded data-folder token and writes the program
 * folder into a file named by a stem there. ZB_WriteUpdaterRedirectFile chains the two and gives
 * up when the folder is empty.
 */
#include "update/redirect_file.h"

#include "platform/file_writer.h"
#include "support/directory_helpers.h"
#include "support/folder_macros.h"
#include "support/path_helpers.h"

std::string UpdaterRedirectFolder()
{
    std::string base = "%COMMONAPPDATA%";
    ZB_ExpandFolderMacros(base);
    // Without a home folder the token names nothing, and the folder would hang off the root.
    if (base.empty())
        return "";
    return base + "/Corvalen/ViRedudoz/RedirectFiles/";
}

bool WriteUpdaterRedirectFileIn(const std::string& redirectFolder, const std::string& fileStem,
                                std::string programFolder)
{
    // The stem must name one file inside the folder, so a slash or a zero byte is refused before
    // any folder is made.
    if (fileStem.find('/') != std::string::npos || fileStem.find('\0') != std::string::npos)
        return false;
    ZB_ExcludeTrailingSlash(programFolder);
    const std::string path = redirectFolder + fileStem + ".pqupdateredirect";
    // The folder is made before the write, so a first run on a fresh account still succeeds.
    if (!ZB_ForceDirectories(redirectFolder))
        return false;
    return static_cast<bool>(platform::WriteFileContents(path, programFolder));
}

bool ZB_WriteUpdaterRedirectFile(const std::string& fileStem, const std::string& programFolder)
{
    const std::string folder = UpdaterRedirectFolder();
    return !folder.empty() && WriteUpdaterRedirectFileIn(folder, fileStem, programFolder);
}
