#include "options/user_data_folder_choice.h"

#include "platform/directories.h"
#include "platform/encoding.h"
#include "platform/file_system.h"

std::optional<std::string> AcceptUserDataFolder(const std::string& chosen,
                                                const std::function<bool()>& confirmCreate)
{
    if (!platform::IsDirectory(chosen))
        return std::nullopt;
    const std::string trees = chosen + "/trees";
    const std::string vars = chosen + "/vars";
    if (!platform::IsDirectory(trees) || !platform::IsDirectory(vars)) {
        if (!confirmCreate())
            return std::nullopt;
        for (const std::string& folder : {trees, vars})
            if (!platform::IsDirectory(folder))
                platform::CreateDirectory(folder);
    }
    return chosen;
}

bool SettingsFileCanHoldFolder(const std::string& folder)
{
    return platform::Windows1252ToUtf8(platform::Utf8ToWindows1252(folder)) == folder;
}

std::string UnstorableFolderMessage(const std::string& folder)
{
    return "The folder \"" + folder +
           "\" cannot be used: the settings file can hold only the characters of Windows-1252 "
           "(Western European) in a folder name.";
}
