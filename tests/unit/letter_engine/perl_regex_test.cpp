/*
 * Checks PerlRegEx: the leftmost match with its numbered groups, offset and length, searching on
 * from a start position, the UnGreedy option, which bytes a dot matches, and that a bad pattern or
 * a start past the end counts as no match. Each test keeps one object and calls SetRegEx,
 * SetOptions and Match on it in turn.
 */
#include "letter_engine/perl_regex.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

TEST(PerlRegEx, LeftmostMatchWithGroupsAndPosition)
{
    PerlRegEx regex;
    // A "$", a name of letters or "|", then a quoted argument in parentheses; group 1 is the name
    // and group 2 the argument.
    regex.SetRegEx(R"re(\$([a-zA-Z\|]+)\("(.*)"\))re");
    regex.SetOptions(PerlRegEx::UnGreedy);
    const std::string subject = R"re(x $A("1") $B("2"))re";
    ASSERT_TRUE(regex.Match(subject));
    EXPECT_EQ(regex.SubExpression(1), "A");
    EXPECT_EQ(regex.SubExpression(2), "1");
    // The pattern has only two groups, so group 3 is empty.
    EXPECT_EQ(regex.SubExpression(3), "");
    // In `x $A("1") $B("2")` the first call starts at byte 2 and `$A("1")` is 7 bytes long.
    EXPECT_EQ(regex.MatchOffset(), 2u);
    EXPECT_EQ(regex.MatchLength(), 7u);
    // Starting at 3 skips the first call, so the next "$" at byte 10 is found.
    ASSERT_TRUE(regex.Match(subject, 3));
    EXPECT_EQ(regex.SubExpression(1), "B");
    EXPECT_EQ(regex.MatchOffset(), 10u);
}

TEST(PerlRegEx, UngreedyOptionTakesShortestArgument)
{
    PerlRegEx regex;
    regex.SetRegEx(R"re(\("(.*)"\))re");
    const std::string subject = R"re(("a") ("b"))re";
    ASSERT_TRUE(regex.Match(subject));
    // Greedy `.*` runs to the last `")`, taking both arguments and what lies between them.
    EXPECT_EQ(regex.SubExpression(1), R"re(a") ("b)re");
    regex.SetOptions(PerlRegEx::UnGreedy);
    ASSERT_TRUE(regex.Match(subject));
    EXPECT_EQ(regex.SubExpression(1), "a");
}

TEST(PerlRegEx, DotStopsAtLineFeedOnly)
{
    PerlRegEx regex;
    regex.SetRegEx("a.b");
    EXPECT_FALSE(regex.Match("a\nb"));
    EXPECT_TRUE(regex.Match("a\rb"));
    // The `s` suffix keeps the leading NUL byte; both the NUL and the byte 0xE9 are matched by the
    // dot or skipped before "a".
    EXPECT_TRUE(regex.Match("\0a\xE9" "b"s));
}

TEST(PerlRegEx, ErrorsCountAsNoMatch)
{
    PerlRegEx regex;
    regex.SetRegEx("(unclosed");
    EXPECT_FALSE(regex.Match("(unclosed"));
    EXPECT_TRUE(regex.MatchError());
    regex.SetRegEx("x");
    EXPECT_FALSE(regex.Match("x", 5)); // start past the end
    EXPECT_TRUE(regex.Match("x"));
    EXPECT_FALSE(regex.Match("y"));
    EXPECT_FALSE(regex.MatchError());
    // After a failed match even group 0 reads as empty.
    EXPECT_EQ(regex.SubExpression(0), ""); // a failed match leaves no groups behind
    EXPECT_EQ(regex.SubExpression(7), "");
}

} // namespace
