#pragma once
// The update information file ("*.pqupdate" in the scanned folder): the program's web page, the
// address of the remote version file and the installed version. Only read, never written.

#include <string>

// The first entry of `folder` matching "*.pqupdate" that is not a folder, as folder + "/" + name;
// "" when there is none or the folder cannot be read.
std::string FindUpdateInfoFile(const std::string& folder);

// Fills the three values from the file; each is "" unless a line carries its tag pair, and a later
// line replaces an earlier one. True when a line carried a WebPage pair (even an empty one).
bool ParseUpdateInfoFile(const std::string& path, std::string& webPage, std::string& localVersion,
                         std::string& versionFileRemote);

// ParseUpdateInfoFile on FindUpdateInfoFile(folder); false with the outputs untouched when there is
// no such file.
bool ReadUpdateInfo(const std::string& folder, std::string& webPage, std::string& localVersion,
                    std::string& versionFileRemote);
