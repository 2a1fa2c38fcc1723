#pragma once
// The data shipped with the program (the sample "userdata" folder, a settings file, the update
// information file, dictionaries): where it lies, and what a first start copies from it.

#include <string>

// The folder holding the shipped data, ending with "/": the program folder itself when it holds a
// "userdata" folder (a build folder, a portable folder), else the installed share folder found by
// `dataFromProgramFolder` from the program folder (bin/../share/quillmix) when that exists, else
// the program folder.
std::string ShippedDataFolder(const std::string& programFolder);
std::string ShippedDataFolder(const std::string& programFolder, const std::string& dataFromProgramFolder);

// The first-run seeding of the start-up: the settings file shipped in `shippedDataFolder` goes into
// the configuration directory when none is there; unless the two are one folder, the "userdata"
// folder and its "trees" and "vars" follow, copying only what is missing.
void SeedConfigDirectory(const std::string& shippedDataFolder, const std::string& configDirectory);
