/*
 * Checks how paths are classed: a leading / makes a path absolute, and a leading // also makes it
 * a network path. Backslashes and drive letters mean nothing, as / is the only separator.
 */
#include "platform/path_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathRules, ClassifyPaths)
{
    const struct {
        std::string path;
        bool absolute;
        bool network;
    } cases[] = {
        {"", false, false},       {"/", true, false},        {"//", true, true},
        {"//host/x", true, true}, {"/home/a", true, false},  {"a/b", false, false},
        {"./a", false, false},    {"\\\\host", false, false}, {"C:/x", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::IsAbsoluteLocalPath(c.path), c.absolute) << c.path;
        EXPECT_EQ(platform::IsNetworkPath(c.path), c.network) << c.path;
    }
    EXPECT_TRUE(platform::IsPathSeparator('/'));
    EXPECT_FALSE(platform::IsPathSeparator('\\'));
}

} // namespace
