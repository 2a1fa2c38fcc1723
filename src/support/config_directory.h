#pragma once
// Where the settings file and the user-data folders live: beside the program (portable use), in a
// subfolder of the user's documents, or where "ConfigDir.ini" in the program folder says.

#include <string>

// Resolves the configuration directory. `baseFolder` "" means the program folder. The location file
// is base + "ConfigDir.ini", or base + "ConfigDir_Default.ini" when the first is missing. Its
// "PORTABLE" key (any value but "false"/"FALSE") sets `portableMode` and makes the base the default;
// otherwise the default is documents + "/" + `defaultSubfolder` + "/". Its "CONFIGDIR" key, expanded
// with ZB_ExpandEnvironmentAndMacros, "\" read as "/", and the forms ".", "./rest", "%EXEDIR%" and
// "%APPDIR%", replaces the default when not empty; a value ending with "%" also gets the default
// subfolder unless it already names `appName`. A missing directory is created when
// `createIfMissing`; one that cannot be made falls back to the default. A directory that fails the
// write probe falls back to the documents subfolder (not created). `directory` ends with "/" unless
// empty. True when the directory finally chosen is writable.
bool ZB_GetConfigDirectory(const std::string& baseFolder, std::string& directory, bool createIfMissing,
                           const std::string& appName, const std::string& defaultSubfolder,
                           bool& portableMode);

// The folder that holds "trees" and "vars" unless the options name another: "userdata" in the
// configuration directory (which ends with "/").
std::string DefaultUserDataFolder(const std::string& configDirectory);
