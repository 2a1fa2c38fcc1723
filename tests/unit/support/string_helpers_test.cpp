/*
 * Checks string helpers on byte strings that contain embedded NULs and bytes above 127. The
 * helpers cover two trimming rules, splitting a token off at a separator outside quotes,
 * atol-style parsing that wraps in 32 bits, and splitting a text at its first delimiter or its
 * last delimiter character. The split functions write the piece to an output argument and leave
 * the remainder in the text. In the shown cases they return false only for empty input.
 */
#include "support/string_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace std::string_literals;

namespace
{

struct TrimCase {
    std::string input;
    std::string trimmed;     // ZB_Trim: space, tab, CR, LF only
    std::string wideTrimmed; // TrimBlanksAndControls and its view form: every byte 0-32
};

TEST(Trim, RemovesOnlyItsOwnWhiteSpaceAtBothEnds)
{
    // Byte 0xA0 is kept by both rules. Form feed, vertical tab, NUL and other control bytes are
    // removed only under the wide rule.
    const TrimCase cases[] = {
        {"", "", ""},
        {" \t\r\n", "", ""},
        {"  a b  ", "a b", "a b"},
        {"\r\nline\r\n", "line", "line"},
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"}, // non-breaking space is no white space
        {"\fx\v", "\fx\v", "x"},
        {"\0x\0"s, "\0x\0"s, "x"},
        {" \x01"
         "x",
         "\x01x", "x"},
    };
    for (const auto& c : cases) {
        std::string text = c.input;
        ZB_Trim(text);
        EXPECT_EQ(text, c.trimmed) << "input: " << c.input;
        text = c.input;
        TrimBlanksAndControls(text);
        EXPECT_EQ(text, c.wideTrimmed) << "input: " << c.input;
        EXPECT_EQ(TrimmedBlanksAndControls(c.input), c.wideTrimmed) << "input: " << c.input;
    }
}

struct SplitTokenCase {
    std::string text;
    char separator;
    bool result;
    std::string token;
    std::string rest;
};

TEST(SplitFirstToken, SplitsAtFirstSeparatorOutsideQuotes)
{
    // Token and rest are both trimmed. A quote pair protects any separators inside it, an unclosed
    // quote swallows the rest of the text, and a backslash does not escape a quote. Blank input
    // still succeeds, with two empty parts.
    const SplitTokenCase cases[] = {
        {"", '=', false, "", ""},
        {" key = value ", '=', true, "key", "value"},
        {"\"a=b\"=c", '=', true, "\"a=b\"", "c"},
        {"\"a=b=c", '=', true, "\"a=b=c", ""},        // unclosed quote
        {"\\\"a=b\"=c", '=', true, "\\\"a=b\"", "c"}, // no escape character
        {"   ", '=', true, "", ""},
        {"=rest ", '=', true, "", "rest"},
        {"key=", '=', true, "key", ""},
        {"a\"b\"c", '"', true, "a\"b\"c", ""}, // a quote never separates
        {"usr/local/bin", '/', true, "usr", "local/bin"},
        {"a\0b=c"s, '=', true, "a\0b"s, "c"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        std::string token = "stale";
        EXPECT_EQ(ZB_SplitFirstToken(text, token, c.separator), c.result) << c.text;
        EXPECT_EQ(token, c.token) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(SplitFirstToken, WalksAVersionNumber)
{
    std::string text = "1.10.2";
    std::string token;
    const char* expected[][2] = {{"1", "10.2"}, {"10", "2"}, {"2", ""}};
    for (const auto& step : expected) {
        EXPECT_TRUE(ZB_SplitFirstToken(text, token, '.'));
        EXPECT_EQ(token, step[0]);
        EXPECT_EQ(text, step[1]);
    }
    // Once the text is empty, the call fails and clears the token.
    EXPECT_FALSE(ZB_SplitFirstToken(text, token, '.'));
    EXPECT_EQ(token, "");
}

TEST(SafeAtol, ReadsLikeAtolAndWrapsIn32Bits)
{
    // Values wrap modulo 2^32. 2147483648 is 2^31 and becomes INT_MIN, 4294967297 is 2^32 + 1 and
    // becomes 1, and -4294967295 also becomes 1. Reading stops at the first non-digit, a NUL
    // included.
    const struct {
        std::string text;
        std::int32_t value;
    } cases[] = {
        {"12abc", 12},
        {"abc", 0},
        {" -7", -7},
        {"", 0},
        {"+42", 42},
        {"\t\n\v\f\r 5", 5},
        {"- 5", 0},
        {"--5", 0},
        {"\xA0"
         "5",
         0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MIN}, // wraps instead of saturating
        {"4294967297", 1},
        {"-4294967295", 1},
        {"99999999999999999999999999", -469762049},
        {"7\0"
         "8"s,
         7},
        {"0012", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZB_SafeAtol(c.text), c.value) << "text: " << c.text;
}

struct SplitOffCase {
    std::string text;
    bool trim;
    bool result;
    std::string piece;
    std::string rest;
};

TEST(SplitOffFirst, SplitsAtFirstDelimiterText)
{
    // Without the delimiter, the whole text becomes the piece and the rest is empty. Trimming
    // removes bytes 0 to 32 but keeps byte 0xA0.
    const SplitOffCase cases[] = {
        {"a=b=c", false, true, "a", "b=c"},
        {"=x", false, true, "", "x"},
        {"x=", false, true, "x", ""},
        {"plain", false, true, "plain", ""},
        {"", false, false, "", ""},
        {" a = b ", false, true, " a ", " b "},
        {" a = b ", true, true, "a", "b"},
        {"\x01 plain \x1F", true, true, "plain", ""},
        {"\xA0"
         "a=b\xA0",
         true, true,
         "\xA0"
         "a",
         "b\xA0"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        std::string piece = "stale";
        EXPECT_EQ(ZB_SplitOffFirst(text, piece, "=", c.trim), c.result) << c.text;
        EXPECT_EQ(piece, c.piece) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(SplitOffFirst, TakesAMultiCharacterDelimiterWhole)
{
    std::string text = "one\r\ntwo\rthree";
    std::string piece;
    EXPECT_TRUE(ZB_SplitOffFirst(text, piece, "\r\n", false));
    EXPECT_EQ(piece, "one");
    EXPECT_EQ(text, "two\rthree");

    text = "a-b";
    EXPECT_TRUE(ZB_SplitOffFirst(text, piece, "", false)); // an empty delimiter occurs nowhere
    EXPECT_EQ(piece, "a-b");
    EXPECT_EQ(text, "");
}

TEST(SplitOffLast, SplitsAtLastDelimiterCharacter)
{
    // The piece is what follows the last '|' and the rest is what precedes it; with no '|' the
    // whole text becomes the piece.
    const SplitOffCase cases[] = {
        {"A|B|C", false, true, "C", "A|B"}, {"A | B | C ", true, true, "C", "A | B"},
        {"|x", false, true, "x", ""},       {"x|", false, true, "", "x"},
        {"none", false, true, "none", ""},  {" none ", true, true, "none", ""},
        {"", true, false, "", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        std::string piece = "stale";
        EXPECT_EQ(ZB_SplitOffLast(text, piece, '|', c.trim), c.result) << c.text;
        EXPECT_EQ(piece, c.piece) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

} // namespace
