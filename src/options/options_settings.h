#pragma once
// Where the options live in the settings file: their entries of the options dialog's section,
// under the keys the dialog's controls have always had, in the order they are applied.

#include "options/options.h"
#include "settings_file/settings_prop_saver.h"

// The section of the options; its "FormPlacement" is the dialog's own.
inline constexpr const char* kOptionsSection = "OptionsForm.rsPropSaver";

// Adds the entries of `options`, which must outlive the saver. The custom user-data folder is
// stored as "" when it is `defaultUserDataFolder`, so that a copy of a portable folder uses its own
// data; a folder the file names is read as it stands.
void AddOptionsEntries(TrsPropSaver& saver, TOptions& options, const std::string& defaultUserDataFolder);
