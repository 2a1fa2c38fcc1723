/*
 * Checks that ConvertLineBreaksToCrLf adds a CR before every LF, even one already preceded by CR,
 * and leaves a lone CR untouched.
 */
#include "update/line_breaks.h"

#include <gtest/gtest.h>

TEST(ConvertLineBreaksToCrLf, PutsACrBeforeEveryLf)
{
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"a\nb", "a\r\nb"},
        {"a\r\nb", "a\r\r\nb"},
        {"a\rb", "a\rb"},
        {"\n\n", "\r\n\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertLineBreaksToCrLf(c.in), c.out);
}
