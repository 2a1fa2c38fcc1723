/*
 * Checks three line-break conversions on one case table. ZB_LfToCrlf and ZB_CrlfToLf edit a copy
 * in place, while NormalizeLineEndsToCrlf returns a new string.
 */
#include "support/line_ends.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

struct LineEndCase {
    std::string text;
    std::string lfToCrlf;
    std::string crlfToLf;
    std::string normalized;
};

TEST(LineEnds, ConvertEachKindOfBreak)
{
    // Only the normalizer touches a lone CR, and a CR followed by CRLF becomes two breaks;
    // embedded NULs pass through all three unchanged.
    const LineEndCase cases[] = {
        {"", "", "", ""},
        {"a\nb\r\nc", "a\r\nb\r\nc", "a\nb\nc", "a\r\nb\r\nc"},
        {"\n", "\r\n", "\n", "\r\n"},
        {"a\rb", "a\rb", "a\rb", "a\r\nb"},
        {"a\r\r\nb", "a\r\r\nb", "a\r\nb", "a\r\n\r\nb"},
        {"a\n\n", "a\r\n\r\n", "a\n\n", "a\r\n\r\n"},
        {"a\r\n\nb", "a\r\n\r\nb", "a\n\nb", "a\r\n\r\nb"},
        {"a\rb\nc\r\n", "a\rb\r\nc\r\n", "a\rb\nc\n", "a\r\nb\r\nc\r\n"},
        {"\0\n\0"s, "\0\r\n\0"s, "\0\n\0"s, "\0\r\n\0"s},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ZB_LfToCrlf(text);
        EXPECT_EQ(text, c.lfToCrlf) << c.text;
        text = c.text;
        ZB_CrlfToLf(text);
        EXPECT_EQ(text, c.crlfToLf) << c.text;
        EXPECT_EQ(NormalizeLineEndsToCrlf(c.text), c.normalized) << c.text;
    }
}

} // namespace
