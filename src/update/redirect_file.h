#pragma once
// The redirect file that tells the external updater in which folder the program lives.

#include <string>

// "%COMMONAPPDATA%/Corvalen/ViRedudoz/RedirectFiles/" expanded: the machine-wide folder of the
// redirect files, ending with a separator.
std::string UpdaterRedirectFolder();

// Writes `programFolder` less one trailing separator, and nothing else, to
// `redirectFolder` + `fileStem` + ".pqupdateredirect", creating the folder when needed and
// replacing the file atomically. False when the folder cannot be made, the file is
// write-protected or cannot be written, or the stem holds a separator (it names a file, not a path).
bool WriteUpdaterRedirectFileIn(const std::string& redirectFolder, const std::string& fileStem,
                                std::string programFolder);

// WriteUpdaterRedirectFileIn(UpdaterRedirectFolder(), ...).
bool ZB_WriteUpdaterRedirectFile(const std::string& fileStem, const std::string& programFolder);
