#pragma once
// The redirect file that tells the external updater in which folder the program lives.

#include <string>

// "%COMMONAPPDATA%/Corvalen/ViRedudoz/RedirectFiles/" expanded: the folder of the redirect files
// in the user's data folder, ending with a separator; "" when there is no such folder (no home).
std::string UpdaterRedirectFolder();

// Writes `programFolder` less one trailing separator, and nothing else, to
// `redirectFolder` + `fileStem` + ".pqupdateredirect", creating the folder when needed and
// replacing the file atomically. False when the folder cannot be made, the file is
// write-protected or cannot be written, or the stem holds a separator (it names a file, not a path).
bool WriteUpdaterRedirectFileIn(const std::string& redirectFolder, const std::string& fileStem,
                                std::string programFolder);

// WriteUpdaterRedirectFileIn(UpdaterRedirectFolder(), ...); false when that folder is "".
bool ZB_WriteUpdaterRedirectFile(const std::string& fileStem, const std::string& programFolder);
