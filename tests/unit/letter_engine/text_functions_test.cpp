/*
 * Checks ApplyTextFunctions, which replaces each call written as "$Name|Name(\"argument\")" in a
 * text with the argument run through the named functions from left to right, using the given
 * PerlRegEx. A parameterised table covers the functions, unknown and empty names, how far an
 * argument reaches, line breaks, what is searched again after a replacement, and raw bytes. A
 * second test checks that inputs of hundreds of thousands of openers or calls still finish with
 * the right text.
 */
#include "letter_engine/text_functions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace std::string_literals;

namespace {

// An unknown name becomes this text followed by the name and ".".
const std::string kUnknown = "ERROR:TextReplacementFunctionNotKnown:";

struct CallCase {
    const char* name;
    std::string text;
    std::string expected;
};

// gtest prints only the case's name, not its bytes, in test names and failure messages.
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }

class TextFunctionCalls : public testing::TestWithParam<CallCase> {};

TEST_P(TextFunctionCalls, Evaluate)
{
    PerlRegEx regex;
    std::string text = GetParam().text;
    ApplyTextFunctions(text, regex);
    EXPECT_EQ(text, GetParam().expected);
}

// An argument ends at the first `")`, and the replaced text is searched again: in
// ResultIsSearchedAgain the argument is `$lowercase("q`, which becomes `$LOWERCASE("Q`, so the
// text reads `<$LOWERCASE("Q")>` and that unknown call gives the error. In EmptyNameFirst the
// empty name first gives the error text, which UpperCase then capitalises.
INSTANTIATE_TEST_SUITE_P(
    TextFunctions, TextFunctionCalls,
    testing::Values(
        CallCase{"Upper", R"re($UpperCase("abc"))re", "ABC"},
        CallCase{"UpperEmpty", R"re(<$UpperCase("")>)re", "<>"},
        CallCase{"ListLeftToRight", R"re($LowerCase|SentenceCase("HELLO WORLD. BYE"))re", "Hello world. Bye"},
        CallCase{"ListOtherOrder", R"re($SentenceCase|LowerCase("HELLO WORLD. BYE"))re", "hello world. bye"},
        CallCase{"RemoveAfterAt", R"re($RemoveAfterAt("ab@cd@ef"))re", "ab"},
        CallCase{"RemoveAfterAtFirst", R"re([$RemoveAfterAt("@x")])re", "[]"},
        CallCase{"RemoveAfterAtNone", R"re($RemoveAfterAt("abc"))re", "abc"},
        CallCase{"Title", R"re($TitleCase("o'neil-smith went"))re", "O'neil-smith Went"},
        CallCase{"UnknownName", R"re($Shout("hi"))re", kUnknown + "Shout."},
        CallCase{"NamesAreCaseSensitive", R"re($uppercase("x"))re", kUnknown + "uppercase."},
        CallCase{"EmptyNameFirst", R"re($|UpperCase("a"))re", "ERROR:TEXTREPLACEMENTFUNCTIONNOTKNOWN:."},
        CallCase{"EmptyNameLast", R"re($UpperCase|("a"))re", "A"},
        CallCase{"TwoCallsOnALine", R"re($UpperCase("a") and $UpperCase("b"))re", "A and B"},
        CallCase{"CallsDoNotNest", R"re($UpperCase("$LowerCase("AB")"))re", kUnknown + "LOWERCASE."},
        CallCase{"NoCallAcrossLineBreak", "$UpperCase(\"a\nb\")", "$UpperCase(\"a\nb\")"},
        CallCase{"CallsOnSeveralLines", "$UpperCase(\"a\")\r\n$LowerCase(\"B\")\n", "A\r\nb\n"},
        CallCase{"ArgumentEndsAtFirstClose", R"re($UpperCase("a")b")c)re", R"re(Ab")c)re"},
        CallCase{"FirstOpenerTakesTheClose", R"re($UpperCase("abc $LowerCase("X"))re", R"re(ABC $LOWERCASE("X)re"},
        CallCase{"UnclosedStaysAsWritten", R"re($UpperCase("abc)re", R"re($UpperCase("abc)re"},
        CallCase{"ResultIsSearchedAgain", R"re(<$UpperCase("$lowercase("q")")>)re", "<" + kUnknown + "LOWERCASE.>"},
        CallCase{"JoinedCallStartIsSearchedAgain", R"re(a$Up$RemoveAfterAt("@")perCase("x"))re", "aX"},
        CallCase{"JoinedCallStartBeforeOpener", R"re($A($UpperCase("")"x"))re", kUnknown + "A."},
        CallCase{"ResultJoinsTheNextParenthesis", R"re($UpperCase("$A("q"")) x)re", kUnknown + "A. x"},
        CallCase{"EightBitAndNul", "$UpperCase(\"\xE9\0a\")"s, "\xE9\0A"s},
        CallCase{"NoDollar", "plain (\"text\")", "plain (\"text\")"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFunctions, UnbalancedAndManyCallsStayLinear)
{
    PerlRegEx regex;
    std::string openers;
    // Two hundred thousand openers share one close, which only the first opener can take.
    for (int i = 0; i < 200000; ++i)
        openers += "$A(\"";
    std::string text = openers + "\")";
    ApplyTextFunctions(text, regex); // the first opener takes the only close
    EXPECT_EQ(text, kUnknown + "A.");

    std::string many;
    std::string expected;
    // One hundred thousand calls in a row; each argument's "$x" is upper-cased and its "$X" forms
    // no call.
    for (int i = 0; i < 100000; ++i) {
        many += "$UpperCase(\"$x\")";
        expected += "$X";
    }
    ApplyTextFunctions(many, regex);
    EXPECT_TRUE(many == expected); // no dump of a megabyte on failure

    std::string unclosed;
    // The long first line holds only unclosed openers; calls do not cross line breaks, so the call
    // on the next line is still found and evaluated.
    for (int i = 0; i < 200000; ++i)
        unclosed += "$A(\"x";
    std::string before = unclosed + "\n$UpperCase(\"y\")";
    ApplyTextFunctions(before, regex);
    EXPECT_TRUE(before == unclosed + "\nY");
}

} // namespace
