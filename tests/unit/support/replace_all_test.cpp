#include "support/replace_all.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace
{

struct ReplaceCase {
    std::string text;
    std::string search;
    std::string replacement;
    bool skipEscaped;
    std::string result;
    int count;
};

TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanningInsertedText)
{
    const ReplaceCase cases[] = {
        {"aaa", "a", "aa", false, "aaaaaa", 3},
        {"aaa", "aa", "a", false, "aa", 1},
        {"%X% and %X%", "%X%", "%X%", false, "%X% and %X%", 2},
        {"Dear %NAME%,", "%NAME%", "Ann", false, "Dear Ann,", 1},
        {"abc", "x", "y", false, "abc", 0},
        {"abc", "", "y", false, "abc", 0}, // empty search: nothing, and no endless loop
        {"", "a", "b", false, "", 0},
        {"a-b-c", "-", "", false, "abc", 2},
        {"Abc abc", "abc", "x", false, "Abc x", 1}, // case-sensitive
        // A replacement that forms a match with the following text is not searched again.
        {"ab", "b", "a", false, "aa", 1},
        {"%A%B%", "%A%", "%", false, "%B%", 1},
        {"x\0y\0"s, "\0"s, "-", false, "x-y-", 2},
        {"\xE9t\xE9", "\xE9", "e", false, "ete", 2},
        // Escapes: "\n" becomes a line break, "\\n" stays.
        {"a\\nb\\\\nc", "\\n", "\n", true, "a\nb\\\\nc", 1},
        {"\\n", "\\n", "\n", true, "\n", 1},        // at position 0 nothing precedes it
        {"a\\\\n", "\\n", "\n", false, "a\\\n", 1}, // flag off: no escapes
        {"x\\n", "n", "N", true, "x\\N", 1},        // search not starting with "\"
        // The character before a match can be the end of the previous replacement.
        {"\\n\\n", "\\n", "\\", true, "\\\\n", 1},
        {"\\n\\n", "\\n", "", true, "", 2},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ZB_ReplaceAll(text, c.search, c.replacement, c.skipEscaped), c.count) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
        if (!c.skipEscaped) {
            text = c.text;
            EXPECT_EQ(ZB_ReplaceAllCounted(text, c.search, c.replacement), c.count) << c.text;
            EXPECT_EQ(text, c.result) << c.text;
        }
    }
}

TEST(ReplaceAll, HandlesManyMatchesInALargeText)
{
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "%V% ";
    EXPECT_EQ(ZB_ReplaceAllCounted(text, "%V%", "value"), 100000);
    EXPECT_EQ(text.size(), 100000u * 6);
    EXPECT_EQ(text.substr(0, 12), "value value ");
}

} // namespace
