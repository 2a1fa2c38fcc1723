/*
 * Looks up environment variables with Windows-style case rules and expands %NAME% references;
 * EnvironmentVariable supplies each value that ExpandEnvironmentStrings inserts.
 */
#include "platform/environment.h"

#include "platform/ascii_case.h"

extern char** environ;

namespace platform {

std::optional<std::string> EnvironmentVariable(std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::optional<std::string> folded;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text(*entry);
        std::size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view entryName = text.substr(0, equals);
        if (entryName == name)
            return std::string(text.substr(equals + 1));
        // An exact match wins at once; otherwise the first entry equal apart from case is used.
        // With Path=/a and PATH=/b, asking for PATH gives /b, while asking for path gives /a.
        if (!folded && EqualsIgnoringAsciiCase(entryName, name))
            folded = std::string(text.substr(equals + 1));
    }
    return folded;
}

std::optional<std::string> ExpandEnvironmentStrings(std::string_view source, std::size_t capacity)
{
    source = source.substr(0, source.find('\0'));
    std::string out;
    std::size_t pos = 0;
    while (pos < source.size()) {
        std::size_t open = source.find('%', pos);
        std::size_t close = open == std::string_view::npos ? open : source.find('%', open + 1);
        if (close == std::string_view::npos) {
            out.append(source.substr(pos));
            break;
        }
        out.append(source.substr(pos, open - pos));
        std::optional<std::string> value = EnvironmentVariable(source.substr(open + 1, close - open - 1));
        if (value)
            out.append(*value);
        else
            out.append(source.substr(open, close - open + 1));
        pos = close + 1;
        if (out.size() >= capacity)
            return std::nullopt;
    }
    // The result plus a terminating NUL must fit in capacity: with capacity 5, "abcd" fits and
    // "abcde" does not.
    if (out.size() + 1 > capacity)
        return std::nullopt;
    return out;
}

} // namespace platform
