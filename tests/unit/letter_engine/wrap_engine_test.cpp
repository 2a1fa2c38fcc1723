/*
 * Tests the wrap engine's WrapResultText, BreakLine and JustifyLine two ways: against fixed
 * expected bytes, and against the rule-by-rule forms in the reference namespace. The parameterized
 * cases each pin down one rule. They cover where a line is cut, how blanks are spread when
 * justifying, how tabs, CR, LF and the indent blank are treated, and the extreme widths 0 and
 * 4294967295. The remaining tests cover a line-length bound on long text, the two lower-level
 * calls on their own, very large or odd input, and twenty thousand random inputs compared with the
 * reference.
 */
#include "letter_engine/wrap_engine.h"

#include "unit/letter_engine/wrap_reference.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

using namespace std::string_literals;

namespace {

// One example: input text, width, the two flags, and the exact bytes WrapResultText must return.
// The name also becomes the test-name suffix.
struct WrapCase {
    const char* name;
    std::string text;
    std::uint32_t width;
    bool justify;
    bool indent;
    std::string expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints only its
// name instead of the whole struct.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

const std::string kFox = "The quick brown fox jumps over the lazy dog.";

class WrapExamples : public testing::TestWithParam<WrapCase> {};

// Compares the whole output, so a stray blank or a lost CR fails. For example, CrDroppedLfKept
// expects "a\r\nb\rc\n" to become "a\nbc\n": every CR is dropped, each LF is kept bare, and only
// breaks made by a cut are written as CR LF.
TEST_P(WrapExamples, GivesExactBytes)
{
    const WrapCase& c = GetParam();
    EXPECT_EQ(WrapResultText(c.text, c.width, c.justify, c.indent), c.expected);
}

// With no blank or mark to break at, the buffer is cut after position width, so
// HardCutIsWidthPlusOne's first line holds 11 characters at width 10. A justified line grows to
// width+1. "The quick brown fox" ends at index 18, so at width 20 it gets 20 - 18 = 2 blanks, one
// in each of the first two gaps. The blank at index width itself is never a break point, which is
// why "bbbb" in WordEndingAtWidthMoves moves down.
INSTANTIATE_TEST_SUITE_P(
    Wrap, WrapExamples,
    testing::Values(
        WrapCase{"LeftPlain", kFox, 20, false, false,
                 "The quick brown fox\r\njumps over the lazy\r\ndog."},
        WrapCase{"Justified", kFox, 20, true, false,
                 "The  quick  brown fox\r\njumps  over  the lazy\r\ndog."},
        WrapCase{"Indented", kFox, 20, false, true,
                 "The quick brown fox\r\n jumps over the\r\n lazy dog."},
        WrapCase{"SentenceMarksGetBlanks", "Yes, we can. Go now, please wait here ok", 20, true, false,
                 "Yes,    we  can.   Go\r\nnow,    please   wait\r\nhere ok"},
        WrapCase{"HardCutIsWidthPlusOne", "abcdefghijklmnop", 10, false, false,
                 "abcdefghijk\r\nlmnop"},
        WrapCase{"BreakAfterMarkKeepsOneMore", "abc-defghijklmnop", 10, false, false,
                 "abc-d\r\nefghijklmno\r\np"},
        WrapCase{"MarkAtLastPositionEndsLine", "abcdefghi-klmnop", 10, false, false,
                 "abcdefghi-\r\nklmnop"},
        WrapCase{"TabToNextStop", "a\tb", 10, false, false, "a   b"},
        WrapCase{"OverLimitStaysUnjustified", "ab cd efghijklmnopqrstu", 20, true, false,
                 "ab cd\r\nefghijklmnopqrstu"},
        WrapCase{"AtLimitIsJustified", "ab cde fghijklmnopqrstu", 20, true, false,
                 "ab" + std::string(16, ' ') + "cde\r\nfghijklmnopqrstu"},
        WrapCase{"CrDroppedLfKept", "a\r\nb\rc\n", 20, false, false, "a\nbc\n"},
        WrapCase{"CrDroppedJustified", "one two\r\nthree", 20, true, false, "one two\nthree"},
        WrapCase{"OwnLineMayHoldWidth", "12345678901234567890\nx", 20, false, false,
                 "12345678901234567890\nx"},
        WrapCase{"WordEndingAtWidthMoves", "aaaa bbbb c", 9, false, false, "aaaa\r\nbbbb c"},
        WrapCase{"WidthZeroEveryCharOwnLine", "ab c", 0, false, false, "a\r\nb\r\n \r\nc\r\n"},
        WrapCase{"HugeWidthNeverBreaks", kFox, 4294967295u, true, true, kFox},
        WrapCase{"LeadingBlanksStay", "   abc def ghi", 8, false, false, "   abc\r\ndef ghi"},
        WrapCase{"EmptyText", "", 20, true, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Words of 1 to 11 letters always leave a blank to break at. A cut at a blank keeps at most
// width-1 characters, and the final uncut part holds at most width, so no piece between CR LFs may
// exceed 30.
TEST(WrapEngine, EveryLineBrokenAtBlankStaysBelowWidth)
{
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += std::string(static_cast<std::size_t>(i % 11 + 1), 'w') + (i % 7 ? " " : "  ");
    const std::string wrapped = WrapResultText(text, 30, false, false);
    std::size_t start = 0;
    while (start < wrapped.size()) {
        std::size_t end = wrapped.find("\r\n", start);
        if (end == std::string::npos)
            end = wrapped.size();
        EXPECT_LE(end - start, 30u) << wrapped.substr(start, end - start);
        start = end + 2;
    }
}

// The 21-character buffer is cut at the blank at index 19. The blank is dropped from the returned
// line, and only "j" is left. A buffer no longer than the width comes back whole, even with
// justify set, and is emptied.
TEST(WrapEngine, BreakLineKeepsRestAndReturnsShortLineWhole)
{
    std::string buffer = "The quick brown fox j";
    EXPECT_EQ(BreakLine(buffer, 20, false), "The quick brown fox");
    EXPECT_EQ(buffer, "j");
    std::string shortLine = "short";
    EXPECT_EQ(BreakLine(shortLine, 20, true), "short");
    EXPECT_EQ(shortLine, "");
}

TEST(WrapEngine, JustifyLineRefusesWhatItCannotWiden)
{
    struct Case {
        std::string line;
        std::int64_t blanks;
        bool widened;
        std::string after;
    };
    // On false, the line must be exactly as it was; the other expectations follow the four passes
    // of reference::JustifyLine.
    const Case cases[] = {
        {"", 3, false, ""},
        {"a b", 0, false, "a b"},
        {"   abc", 2, false, "   abc"},                  // leading blanks are no gap
        {"a b", 16, false, "a b"},                       // 16 div 1 is over the limit
        {"a b", 15, true, "a" + std::string(16, ' ') + "b"},
        {"a ", 2, true, "a   "},                         // a trailing run is a gap too
        {"  a b c", 1, true, "  a b  c"},                 // pass 3, step 2: the second gap
        {"x. y z w", 2, true, "x.  y z  w"},             // pass 2, then pass 3 at step 2
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(JustifyLine(line, c.blanks, kJustifyLimit), c.widened) << c.line;
        EXPECT_EQ(line, c.after) << c.line;
    }
}

// Megabyte inputs with a NUL, a high byte, no blanks, or one huge run of blanks are run at widths
// from 0 to past the signed 32-bit range. The only check is non-empty output, so a failure shows
// as a crash, a hang or an empty result.
TEST(WrapEngine, BadInputStaysLinear)
{
    std::string big(1 << 20, 'x');
    for (std::size_t i = 0; i < big.size(); i += 97)
        big[i] = ' ';
    big[5] = '\0';
    big[6] = '\xE9';
    std::string noBlanks(1 << 20, '\xFF');
    std::string blanks = "a" + std::string(1 << 20, ' ') + "b";
    for (const std::string* text : {&big, &noBlanks, &blanks})
        for (std::uint32_t width : {0u, 1u, 2u, 78u, 100000u, 2147483648u})
            for (bool indent : {false, true}) {
                const std::string out = WrapResultText(*text, width, true, indent);
                EXPECT_FALSE(out.empty());
            }
}

// Short widths and an alphabet of blanks, tabs, marks and line ends make every rule meet the
// others: cuts right after a cut, tabs across the width, blanks skipped after a break.
TEST(WrapEngine, EqualsTheRuleByRuleFormOnRandomText)
{
    // A fixed seed makes every round repeat, so the text, width and flags in a failure message
    // reproduce it.
    std::mt19937 random(7);
    const std::string alphabet = "aaaab    \t\n\r.,-!:;?/\\";
    const auto randomText = [&](int longest, const std::string& letters) {
        std::string text;
        const int length = std::uniform_int_distribution<int>(0, longest)(random);
        for (int i = 0; i < length; ++i)
            text += letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string text = randomText(60, alphabet);
        // Widths of 0 to 24 against texts of up to 60 characters force several cuts per text. The
        // rounds cycle through all four justify/indent combinations every four rounds.
        const auto width = static_cast<std::uint32_t>(std::uniform_int_distribution<int>(0, 24)(random));
        const bool justify = round % 2 == 0;
        const bool indent = round % 4 < 2;
        ASSERT_EQ(WrapResultText(text, width, justify, indent), reference::WrapResultText(text, width, justify, indent))
            << "width " << width << " justify " << justify << " indent " << indent << " text " << text;

        const std::string whole = randomText(30, "ab   .,:?-");
        std::string line = whole;
        std::string expectedRest = whole;
        // Each side works on its own copy, and both the returned line and the part left behind
        // must agree.
        ASSERT_EQ(BreakLine(line, width, justify), reference::BreakLine(expectedRest, width, justify))
            << "width " << width << " line " << whole;
        ASSERT_EQ(line, expectedRest);

        // Lines and counts the wrap never produces: leading blanks, runs of blanks at the end,
        // any number of blanks and any limit.
        const std::string before = randomText(30, "ab   .,:?");
        line = before;
        std::string expected = before;
        const auto blanks = std::uniform_int_distribution<std::int64_t>(0, 40)(random);
        // Limits of 0 to 16 straddle the reference's kLimit of 15.
        const int limit = std::uniform_int_distribution<int>(0, 16)(random);
        ASSERT_EQ(JustifyLine(line, blanks, limit), reference::JustifyLine(expected, blanks, limit))
            << "'" << before << "' " << blanks << " " << limit;
        ASSERT_EQ(line, expected);
    }
}

TEST(WrapEngine, WidthZeroWithIndentEmitsEveryCharacter)
{
    // Each break moves only the indent blank out; the characters gather and end the text.
    EXPECT_EQ(WrapResultText("abc", 0, false, true), "a\r\n \r\n \r\n bc");
}

} // namespace
