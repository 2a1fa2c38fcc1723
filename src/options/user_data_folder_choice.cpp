/*
 * Accepts `chosen` only if it is a folder. The confirmation is asked at most once, even when both
 * subfolders are missing, and a subfolder that already exists is left untouched.
 */
#include "options/user_data_folder_choice.h"

#include "platform/directories.h"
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
