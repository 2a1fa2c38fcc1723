#include "platform/environment.h"

#include <cstring>

extern char** environ;

namespace platform
{
namespace
{

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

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
        if (!folded && SameIgnoringCase(entryName, name))
            folded = std::string(text.substr(equals + 1));
    }
    return folded;
}

std::optional<std::string> ExpandEnvironmentStrings(std::string_view source, std::size_t capacity)
{
    source = source.substr(0, std::min(source.size(), source.find('\0')));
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
    if (out.size() + 1 > capacity)
        return std::nullopt;
    return out;
}

} // namespace platform
