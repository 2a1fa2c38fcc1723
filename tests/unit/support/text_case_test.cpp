/*
 * Checks the ASCII character classes and the case changer against expected results. The class test
 * walks all 256 byte values and compares each class function with rules written out inline. The
 * case test copies each row's text, changes it in place with ZB_ChangeCase using the row's mode
 * number and line-break flag, and compares the outcome with the expected string.
 */
#include "support/case_change.h"
#include "support/char_classes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CharClasses, FollowTheDefaultAsciiClasses)
{
    // Codes 128 to 255 are cast to char too, so bytes that are negative when char is signed are
    // also checked, and none of them may count as a letter, space or punctuation.
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const bool letter = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
        const bool space = code == 32 || (code >= 9 && code <= 13);
        // Apostrophe and hyphen count as part of a word, so they are not punctuation; digits,
        // space, control bytes and bytes from 127 up are not punctuation either.
        const bool punct = code > 32 && code < 127 && !letter && !(code >= '0' && code <= '9') &&
                           code != '\'' && code != '-';
        EXPECT_EQ(ZB_IsLetter(c), letter) << code;
        EXPECT_EQ(ZB_IsWhiteSpace(c), space) << code;
        EXPECT_EQ(ZB_IsWordPunctuation(c), punct) << code;
    }
}

// One table row: the input text, the mode number, whether a line break starts a new sentence, and
// the text expected afterwards.
struct CaseChange {
    std::string text;
    int mode;
    bool lineBreakStartsSentence;
    std::string result;
};

TEST(ChangeCase, AppliesEachModeToAsciiLettersOnly)
{
    // Rows with modes 0 to 4 follow the group comments' order of sentence, lower, upper, title and
    // swap case; modes 5 and -1 must leave the text as it was.
    const CaseChange cases[] = {
        // Sentence case.
        {"hello. world", 0, false, "Hello. World"},
        {"hi there", 0, false, "Hi there"},
        {"so i said", 0, false, "So I said"},
        {"SO I SAID", 0, false, "So I said"},
        {"what? yes", 0, false, "What? yes"},
        {"yes i'm here", 0, false, "Yes i'm here"},
        {"ask i, then i", 0, false, "Ask I, then i"}, // the text end is no word end
        {"in it", 0, false, "In it"},
        {"one\r\ntwo", 0, false, "One\r\ntwo"},
        {"one\r\ntwo", 0, true, "One\r\nTwo"},
        {"one\ntwo", 0, true, "One\nTwo"},
        {"3 apples. 4 PEARS", 0, false, "3 Apples. 4 Pears"}, // digits leave the states alone
        {"\xE9t\xC9 ok", 0, false, "\xE9T\xC9 ok"}, // 8-bit bytes neither change nor end a word
        // Lower, upper, title, swap case.
        {"MiXeD \xC9", 1, false, "mixed \xC9"},
        {"MiXeD \xE9", 2, false, "MIXED \xE9"},
        {"o'neil-smith", 3, false, "O'neil-smith"},
        {"3rd place", 3, false, "3Rd Place"},
        {"THE (BIG) cat", 3, false, "The (Big) Cat"},
        {"MiXeD", 4, false, "mIxEd"},
        {"MiXeD", 5, false, "MiXeD"},
        {"MiXeD", -1, false, "MiXeD"},
        {"", 0, true, ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        // The text is changed in place; the streamed mode and input name the row that failed.
        ZB_ChangeCase(text, c.mode, c.lineBreakStartsSentence);
        EXPECT_EQ(text, c.result) << "mode " << c.mode << ": " << c.text;
    }
}

} // namespace
