#pragma once
// Reading a text buffer line by line.

#include <string_view>

namespace platform {

// Takes the next line off `rest`: up to the next LF (or the end), without the LF and without one
// CR before it. `rest` keeps what follows the LF.
inline std::string_view TakeLine(std::string_view& rest)
{
    const std::size_t lineEnd = rest.find('\n');
    std::string_view line = rest.substr(0, lineEnd);
    rest = lineEnd == std::string_view::npos ? std::string_view{} : rest.substr(lineEnd + 1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

} // namespace platform
