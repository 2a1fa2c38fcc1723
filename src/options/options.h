#pragma once
// The program's options as one value: the options dialog edits it, the letter engine and the
// result view read it, and the settings file keeps it. The defaults are those of a first start.

#include "settings_file/colors.h"
#include "settings_file/font_value.h"

#include <cstdint>
#include <string>

// The font name the result view starts with; where no such family is installed the system's
// fixed-width font is shown in its place.
inline constexpr const char* kDefaultResultFontName = "Fixedsys";

struct TOptions {
    // Column of the two wrap modes; 0 is allowed and left to the wrap engine.
    std::uint32_t WrapPos = 78;
    bool IndentWrap = false;
    TFont ResultFont{.Height = -11, .Name = kDefaultResultFontName};
    TColor ResultBackground = clInfoBk;
    // strftime format of the custom date field.
    std::string CustomDateFormat = "%A, %B %d, %Y (%I:%M%p)";
    // Folder holding "trees" and "vars"; "" is the one in the configuration folder.
    std::string CustomUserDataDirectory;
    bool CheckUpdatesAtStartup = false;

    bool operator==(const TOptions&) const = default;
};
