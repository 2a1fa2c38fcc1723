#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;
using platform::FileNameToUtf16;
using platform::Utf16ToFileName;
using platform::Utf16ToWindows1252;
using platform::Utf8ToWindows1252;
using platform::Windows1252ToUtf16;
using platform::Windows1252ToUtf8;

namespace {

TEST(Encoding, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int code = 0; code < 256; ++code)
        all += static_cast<char>(code);
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
    EXPECT_EQ(Utf16ToWindows1252(Windows1252ToUtf16(all)), all);
}

TEST(Encoding, MapsTheCodePageCharacters)
{
    const struct {
        std::string cp1252;
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {"", u"", ""},
        {"abc\0"s, u"abc\0"s, "abc\0"s},
        {"\x80", u"\u20AC", "\xE2\x82\xAC"},        // euro sign
        {"\x9F", u"\u0178", "\xC5\xB8"},            // Y with diaeresis
        {"\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"\xA0\xE9\xFF", u"\u00A0\u00E9\u00FF", "\xC2\xA0\xC3\xA9\xC3\xBF"},
        {"\x93quoted\x94", u"\u201Cquoted\u201D", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Windows1252ToUtf16(c.cp1252), c.utf16);
        EXPECT_EQ(Windows1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(Utf16ToWindows1252(c.utf16), c.cp1252);
        EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.cp1252);
    }
}

TEST(Encoding, UnmappableAndMalformedInputBecomesQuestionMarks)
{
    const struct {
        std::string utf8;
        std::string cp1252;
    } utf8Cases[] = {
        {"\xE2\x82\xAC\xE4\xB8\xAD", "\x80?"}, // CJK character
        {"\xF0\x9F\x98\x80!", "?!"},           // outside the BMP
        {"\xFF\xFE", "??"},                    // never valid
        {"\xC0\xAF", "??"},                    // overlong
        {"\xED\xA0\x80", "?"},                 // encoded surrogate: one sequence, one mark
        {"a\xE2\x82", "a?"},                   // truncated at the end
        {"\xE2(", "?("},                       // truncated before an ASCII byte
        {"\x80", "?"},                         // stray continuation byte
    };
    for (const auto& c : utf8Cases)
        EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.cp1252) << c.utf8;

    EXPECT_EQ(Utf16ToWindows1252(u"\u4E2D\U0001F600x"), "??x");
    EXPECT_EQ(Utf16ToWindows1252(std::u16string{char16_t(0xD800), u'a', char16_t(0xDC00)}), "?a?");
}

// A name listed from a folder must open the same file again, whatever its bytes.
TEST(Encoding, EveryFileNameSurvivesTheWidgets)
{
    const std::string names[] = {
        "plain name",
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", // UTF-8, one character outside the BMP
        "caf\xE9",                                   // Latin-1
        "\xFF\xFE\xC0\xAF\xED\xA0\x80\x80",          // never valid, overlong, encoded surrogate, stray
        "a\xE2\x82",                                 // truncated at the end
        "\xEF\xBF\xBD",                              // a real U+FFFD
    };
    for (const std::string& name : names)
        EXPECT_EQ(Utf16ToFileName(FileNameToUtf16(name)), name) << name;
    std::string every;
    for (int code = 1; code < 256; ++code)
        every += static_cast<char>(code);
    EXPECT_EQ(Utf16ToFileName(FileNameToUtf16(every)), every);

    // Valid UTF-8 is shown as its characters; what a user types is written as UTF-8.
    EXPECT_EQ(FileNameToUtf16("caf\xC3\xA9 \xF0\x9F\x98\x80"), u"caf\u00E9 \U0001F600");
    EXPECT_EQ(Utf16ToFileName(u"caf\u00E9 \U0001F600"), "caf\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16ToFileName(std::u16string{char16_t(0xD800), u'a'}), "\xEF\xBF\xBD" "a");
}

// A message joins the program's text with a file name; both must read right.
TEST(Encoding, MessageTextDecodesUtf8AndReadsOtherBytesAsWindows1252)
{
    EXPECT_EQ(platform::MessageTextToUtf16("Cannot open \"/home/caf\xC3\xA9/\xF0\x9F\x98\x80\" for J\xFCrgen \x80"),
              u"Cannot open \"/home/caf\u00E9/\U0001F600\" for J\u00FCrgen \u20AC");
    EXPECT_EQ(platform::MessageTextToUtf16("a\xE2\x82"), u"a\u00E2\u201A");
}

} // namespace
