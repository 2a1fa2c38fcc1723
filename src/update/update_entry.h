#pragma once
// The update check's one entry point: start the external updater when it is installed, else run
// the built-in check.

#include "update/update_check_messages.h"

#include <string>

struct UpdateCheckServices;

struct UpdateCheckRequest {
    std::string ProductTitle;         // the program's name in captions and messages
    WindowHandle OwnerWindow = nullptr;
    std::string ScanDirectory;        // folder holding the update information file
    std::string UpdaterHintDirectory; // a file or folder tried first for the updater; "" for none
    std::string Switches;             // for the updater; the built-in check reads them too
    std::string DialogCaption;        // "a" asks for the automatic caption
    bool ForceBuiltInCheck = false;   // skip the updater
};

// Looks for the updater ("DuDuzododi.exe", then "viredudoz.exe"); when found (and not skipped)
// starts it with the switches, "-check", "-closexits" and "-scandir=<folder>" in the scan folder
// and returns true at once, whether or not the start succeeded. Otherwise runs the built-in check
// and returns false when it has ended.
bool ZB_RunUpdateCheck(UpdateCheckRequest request, UpdateCheckServices& services);

// The updater's path, or "" when neither file name is found.
std::string FindUpdaterExecutable(const std::string& scanDirectory, const std::string& hintDirectory);

// The first candidate that passes ZB_FileExists: the hint itself, hint + "/" + name, the
// registered install location + name, scan folder + "/" + name; "" when none does.
std::string LocateUpdaterFile(const std::string& scanDirectory, const std::string& hintDirectory,
                              const std::string& fileName);

// The scan folder as the updater and the built-in check get it: one trailing separator removed;
// "" and "." become the program folder (with its trailing separator), ".." its parent.
std::string NormalizeScanDirectory(std::string scanDirectory);

// The switches followed by "-check -closexits " and the quoted "-scandir=" argument, as one text.
std::string UpdaterParameterText(const std::string& switches, const std::string& scanDirectory);
