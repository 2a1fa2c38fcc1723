#pragma once
// What the letter engine reads of the program's options at each refresh: the wrap column, the
// indent after a wrap and the custom date format. The program's options value holds these; the
// engine knows nothing of the rest (font, colours, folders).

#include <cstdint>
#include <string>

struct TLetterOptions {
    // Column of the two wrap modes; 0 is allowed and left to the wrap engine.
    std::uint32_t WrapPos = 78;
    bool IndentWrap = false;
    // strftime format of the custom date field.
    std::string CustomDateFormat = "%A, %B %d, %Y (%I:%M%p)";

    bool operator==(const TLetterOptions&) const = default;
};
