/*
 * Resolves the folders one run works in. SetUpSessionFolders reads the caller's working directory
 * before moving the current directory to the program folder. It then finds and seeds the
 * configuration directory, derives the user-data folders from it and clears what interrupted saves
 * left behind. SetUserDataFolder and AbsoluteFolder keep working on the result afterwards.
 */
#include "composer/session_folders.h"

#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "support/app_directory.h"
#include "support/config_directory.h"
#include "support/path_helpers.h"
#include "support/shipped_data.h"

#include <filesystem>
#include <system_error>

namespace {

std::string WorkingDirectory()
{
    // current_path reports failure through `error` instead of throwing. A removed working
    // directory gives "", so StartFolder falls back to the program folder.
    std::error_code error;
    std::string folder = std::filesystem::current_path(error).string();
    if (error || folder.empty())
        return "";
    ZB_IncludeTrailingBackslash(folder);
    return folder;
}

} // namespace

void TSessionFolders::SetUserDataFolder(const std::string& folder)
{
    UserDataFolder = folder;
    // `folder` has no trailing separator, so the added "/" joins the two parts.
    TreesFolder = folder + "/trees/";
    VarsFolder = folder + "/vars/";
}

std::string TSessionFolders::AbsoluteFolder(const std::string& folder) const
{
    if (folder.empty())
        return folder;
    std::filesystem::path path(folder);
    if (path.is_relative())
        path = std::filesystem::path(StartFolder()) / path;
    std::string whole = path.lexically_normal().string();
    // Trailing separators are stripped but a lone root stays, e.g. "/home/x/" becomes "/home/x"
    // and "/" stays "/".
    while (whole.size() > 1 && whole.back() == '/')
        whole.pop_back();
    return whole;
}

TSessionFolders SetUpSessionFolders(const std::string& programFolder)
{
    TSessionFolders folders;
    // Read before the current directory moves below; read afterwards it would name the program
    // folder.
    folders.CallerFolder = WorkingDirectory();
    if (programFolder.empty()) {
        ZB_GetAppDirectory(folders.ProgramFolder);
        ZB_SetCurrentDirToApp("");
    } else {
        folders.ProgramFolder = programFolder;
        platform::SetCurrentDirectory(folders.ProgramFolder);
    }
    ZB_GetConfigDirectory(folders.ProgramFolder, folders.ConfigDirectory, true, "Quillmix", "Corvalen/Quillmix",
                          folders.PortableMode);
    folders.DataFolder = ShippedDataFolder(folders.ProgramFolder);
    SeedConfigDirectory(folders.DataFolder, folders.ConfigDirectory);
    folders.SetUserDataFolder(DefaultUserDataFolder(folders.ConfigDirectory));
    // A save that a kill, a crash or a power cut interrupted leaves its temporary file behind, as
    // large as the file it was to replace; nothing else would ever remove it.
    platform::RemoveLeftoverTemporaryFiles(folders.ConfigDirectory);
    RemoveInterruptedDataSaves(folders);
    return folders;
}

void RemoveInterruptedDataSaves(const TSessionFolders& folders)
{
    platform::RemoveLeftoverTemporaryFiles(folders.TreesFolder);
    platform::RemoveLeftoverTemporaryFiles(folders.VarsFolder);
}
