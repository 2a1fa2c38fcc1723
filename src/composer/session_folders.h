#pragma once
// The folders one run of the program works in. The process set-up resolves them once, before any
// window exists; the session keeps them and moves only the user-data folder later.

#include <string>

struct TSessionFolders {
    // The working directory the program was started from, ending with "/": relative paths on the
    // command line name files there. "" when it could not be read (it was removed meanwhile).
    std::string CallerFolder;
    std::string ProgramFolder;   // the program's own folder, ending with "/"
    std::string DataFolder;      // where the shipped data lies (support/shipped_data.h)
    std::string ConfigDirectory; // holds the settings file; ends with "/"
    std::string UserDataFolder;  // holds "trees" and "vars"; no trailing "/"
    std::string TreesFolder;     // ends with "/"
    std::string VarsFolder;      // ends with "/"
    bool PortableMode = false;

    // Makes `folder` the user-data folder, with its "trees" and "vars".
    void SetUserDataFolder(const std::string& folder);

    // The folder the program was started from: the caller's, or the program folder when that was
    // gone before the start.
    std::string StartFolder() const { return CallerFolder.empty() ? ProgramFolder : CallerFolder; }
    // A folder as the user typed it, made whole: a relative one is taken against StartFolder, "."
    // and ".." are resolved as written, and no separator trails. "" stays "".
    std::string AbsoluteFolder(const std::string& folder) const;
};

// The process set-up of a start: remembers the caller's working directory, then makes the program
// folder the current directory (a relative configuration directory and the help file are found
// there), resolves and seeds the configuration directory and removes what interrupted saves left in
// it and in the data folders. `programFolder` "" means the folder of the program's own file.
TSessionFolders SetUpSessionFolders(const std::string& programFolder = "");

// Removes the temporary files that interrupted saves left in the trees and vars folders.
void RemoveInterruptedDataSaves(const TSessionFolders& folders);
