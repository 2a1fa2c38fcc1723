/*
 * Tests ZB_ReadConfigValue on KEY=VALUE lines. Keys and values are trimmed, the key must match
 * exactly and case-sensitively, and the first match wins. Section headers are ignored, a bare key
 * gives an empty value, and quotes and non-ASCII bytes are kept as they are. Check writes each
 * case to one file and starts the value at "stale", so both the result and the value are verified.
 */
#include "support/config_value.h"

#include "unit/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct Lookup {
    std::string contents;
    std::string key;
    bool found;
    std::string value;
};

void Check(const std::vector<Lookup>& cases)
{
    TempFolder temp;
    for (const Lookup& c : cases) {
        const std::string file = temp.Write("ConfigDir.ini", c.contents);
        std::string value = "stale";
        // A key that is not found also clears the value, since those cases expect an empty string.
        EXPECT_EQ(ZB_ReadConfigValue(file, c.key, value), c.found) << c.contents;
        EXPECT_EQ(value, c.value) << c.contents;
    }
}

} // namespace

TEST(ReadConfigValue, ReadsKeysAndValuesAsTheLocationFileWritesThem)
{
    Check({
        {"PORTABLE=false\r\n", "PORTABLE", true, "false"},
        {"  CONFIGDIR = /data \t\r\n", "CONFIGDIR", true, "/data"},
        {"PORTABLE\n", "PORTABLE", true, ""},
        {"PORTABLE=\n", "PORTABLE", true, ""},
        {"CONFIGDIR=/a\nCONFIGDIR=/b\n", "CONFIGDIR", true, "/a"},
        {"configdir=/a\n", "CONFIGDIR", false, ""},
        {"[Paths]\nCONFIGDIR=/a\n", "CONFIGDIR", true, "/a"},
        {"\"A=B\"=c\n", "\"A=B\"", true, "c"},
        {"CONFIGDIR=\"/a=b\"\n", "CONFIGDIR", true, "\"/a=b\""},
        {"CONFIGDIR=/M\xfc\n", "CONFIGDIR", true, "/M\xfc"},
        {"CONFIGDIR=/last", "CONFIGDIR", true, "/last"},
        {"", "CONFIGDIR", false, ""},
    });
}

// "//" is a comment only at the very start of a line: after blanks, "//CONFIGDIR" is read as a
// key. "#" starts no comment; it merely makes a different key. "A" does not match a line whose key
// is "AB", and an empty key is never found.
TEST(ReadConfigValue, SkipsCommentsAndShortLines)
{
    Check({
        {"//CONFIGDIR=/a\nCONFIGDIR=/b\n", "CONFIGDIR", true, "/b"},
        {"// anything\n", "// anything", false, ""},
        {"  //CONFIGDIR=/a\n", "//CONFIGDIR", true, "/a"},
        {"#CONFIGDIR=/a\n", "CONFIGDIR", false, ""},
        {"A=\nAB=\n", "A", false, ""},
        {"A=\nAB=\n", "AB", true, ""},
        {"=x\n", "", false, ""},
    });
}

TEST(ReadConfigValue, SurvivesBadInput)
{
    // "CONFIGDIR=" takes 10 bytes, so only 2012 value bytes fit in the first 2022-byte piece.
    const std::string longLine = "CONFIGDIR=" + std::string(2990, 'v') + "\n";
    // A NUL ends the line's text there. A leading NUL, or a quote inside a key, keeps that line
    // from matching. Many blank lines before the key do not end the search.
    Check({
        // A 3,000-byte line is read as two lines; the second begins with its 2,023rd byte.
        {std::string(2022, 'x') + "CONFIGDIR=/tail\n", "CONFIGDIR", true, "/tail"},
        {longLine, "CONFIGDIR", true, std::string(2012, 'v')},
        {std::string("CONFIGDIR=/a\0/b\n", 16), "CONFIGDIR", true, "/a"},
        {std::string("\0CONFIGDIR=/a\nCONFIGDIR=/b\n", 27), "CONFIGDIR", true, "/b"},
        {"CONFIGDIR\"=/a\nCONFIGDIR=/b\n", "CONFIGDIR", true, "/b"},
        {"CONFIGDIR=\"/unclosed=x\n", "CONFIGDIR", true, "\"/unclosed=x"},
        {"\"CONFIGDIR=/a\n", "CONFIGDIR", false, ""},
        {std::string(100000, '\n') + "CONFIGDIR=/far\n", "CONFIGDIR", true, "/far"},
    });
}

// A missing file clears the value. A folder, an empty path, a FIFO with no writer and an endless
// device all return false.
TEST(ReadConfigValue, FailsForFilesThatCannotBeRead)
{
    TempFolder temp;
    std::string value = "stale";
    EXPECT_FALSE(ZB_ReadConfigValue(temp / "missing.ini", "CONFIGDIR", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(ZB_ReadConfigValue(temp.str(), "CONFIGDIR", value)) << "a folder";
    EXPECT_FALSE(ZB_ReadConfigValue("", "CONFIGDIR", value));

    // Neither may stall the start-up: a pipe without a writer, a device that never ends.
    ASSERT_EQ(::mkfifo((temp / "pipe.ini").c_str(), 0600), 0);
    EXPECT_FALSE(ZB_ReadConfigValue(temp / "pipe.ini", "CONFIGDIR", value));
    EXPECT_FALSE(ZB_ReadConfigValue("/dev/zero", "CONFIGDIR", value));
}
