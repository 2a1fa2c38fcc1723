/*
 * Tests path shapes against the single separator '/'; a network path also counts as absolute.
 */
#include "platform/path_rules.h"

namespace platform {

bool IsPathSeparator(char c)
{
    return c == kPathSeparator;
}

bool IsAbsoluteLocalPath(std::string_view path)
{
    return !path.empty() && path.front() == kPathSeparator;
}

bool IsNetworkPath(std::string_view path)
{
    return path.size() >= 2 && path[0] == kPathSeparator && path[1] == kPathSeparator;
}

} // namespace platform
