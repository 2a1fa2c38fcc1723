#pragma once
// The program's options as one value: the options dialog edits it, the letter engine and the
// result view read it, and the settings file keeps it. The defaults are those of a first start.

#include "letter_engine/letter_options.h"
#include "settings_file/colors.h"
#include "settings_file/font_value.h"

#include <string>

// The font name the result view starts with; where no such family is installed the system's
// fixed-width font is shown in its place.
inline constexpr const char* kDefaultResultFontName = "Fixedsys";

// The engine's part (wrap column, indent, custom date format) is the base, so the engine is handed
// this value as it stands.
struct TOptions : TLetterOptions {
    TFont ResultFont{.Height = -11, .Name = kDefaultResultFontName};
    TColor ResultBackground = clInfoBk;
    // Folder holding "trees" and "vars"; "" is the one in the configuration folder.
    std::string CustomUserDataDirectory;
    bool CheckUpdatesAtStartup = false;

    bool operator==(const TOptions&) const = default;
};
