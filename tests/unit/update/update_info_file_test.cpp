/*
 * Tests reading the .pqupdate info file that names a product's web page, version and remote
 * version file. ParseUpdateInfoFile scans every line for <WebPage>, <Version> and
 * <VersionFileRemote> pairs and returns true only when a WebPage pair was found.
 * FindUpdateInfoFile picks a regular .pqupdate file in a folder, and ReadUpdateInfo parses what it
 * finds.
 */
#include "update/update_info_file.h"

#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace {

struct InfoValues {
    bool found;
    std::string webPage;
    std::string version;
    std::string versionFile;
};

// Writes the bytes to a fresh file and returns all outputs with the result, so every case starts
// from empty strings.
InfoValues Parse(const std::string& bytes)
{
    TempFolder dir;
    const std::string path = dir.Write("program.pqupdate", bytes);
    InfoValues v{};
    v.found = ParseUpdateInfoFile(path, v.webPage, v.version, v.versionFile);
    return v;
}

TEST(ParseUpdateInfoFile, ReadsTagPairsLineByLine)
{
    // Lines are read in pieces of 1023 characters. The first pair starts at offset 1023, wholly
    // inside the second piece, and is found. The second spans offsets 1015 to 1034 across the
    // boundary and is missed.
    const std::string longLine = std::string(1023, 'x') + "<Version>9</Version>" + std::string(457, 'y');
    const std::string straddling = std::string(1015, 'x') + "<Version>8</Version>\n";
    const struct {
        const char* name;
        std::string bytes;
        InfoValues expected;
    } cases[] = {
        {"empty web page", "<WebPage></WebPage>\n", {true, "", "", ""}},
        {"last line without LF", "x\n<WebPage>http://a/</WebPage>", {true, "http://a/", "", ""}},
        {"blanks kept", "<Version> 2.0 </Version>\r\n", {false, "", " 2.0 ", ""}},
        {"closing tag first", "</WebPage><WebPage>a</WebPage>\n", {false, "", "", ""}},
        {"same tag twice on a line", "<Version>1</Version><Version>2</Version>\n", {false, "", "1", ""}},
        {"all three on one line",
         "# c <WebPage>w</WebPage><VersionFileRemote>r</VersionFileRemote><Version>3</Version>\n",
         {true, "w", "3", "r"}},
        {"lower-case tag", "<webpage>w</webpage>\n", {false, "", "", ""}},
        {"later line wins", "<WebPage>a</WebPage>\n<WebPage>b</WebPage>\n", {true, "b", "", ""}},
        {"CR stays out of the value", "<Version>1.2</Version>\r\n", {false, "", "1.2", ""}},
        {"pair in the second piece of a long line", longLine + "\n", {false, "", "9", ""}},
        {"pair across the piece boundary", straddling, {false, "", "", ""}},
        {"lone tags and free text", "<WebPage>a\nfree text\n</WebPage>\n", {false, "", "", ""}},
    };
    // Tags match case-sensitively, and a line whose closing tag comes before its opening tag
    // yields nothing. On one line the first pair of a tag wins, while a later line overrides an
    // earlier one. The CR before LF never enters the value.
    for (const auto& c : cases) {
        const InfoValues v = Parse(c.bytes);
        EXPECT_EQ(v.found, c.expected.found) << c.name;
        EXPECT_EQ(v.webPage, c.expected.webPage) << c.name;
        EXPECT_EQ(v.version, c.expected.version) << c.name;
        EXPECT_EQ(v.versionFile, c.expected.versionFile) << c.name;
    }
}

TEST(ParseUpdateInfoFile, MissingFileEmptiesTheOutputs)
{
    std::string webPage = "w", version = "v", versionFile = "f";
    // A file that cannot be opened clears all three outputs instead of leaving them as they were.
    EXPECT_FALSE(ParseUpdateInfoFile("/nonexistent/x.pqupdate", webPage, version, versionFile));
    EXPECT_EQ(webPage + version + versionFile, "");
}

TEST(ReadUpdateInfo, SkipsFoldersAndLeavesOutputsWithoutAFile)
{
    TempFolder dir;
    std::string webPage = "keep", version, versionFile;
    // A folder without a .pqupdate file, or a missing folder, leaves the outputs untouched, unlike
    // ParseUpdateInfoFile on a missing file.
    EXPECT_FALSE(ReadUpdateInfo(dir.str(), webPage, version, versionFile));
    EXPECT_EQ(webPage, "keep");
    EXPECT_FALSE(ReadUpdateInfo(dir / "missing", webPage, version, versionFile));
    EXPECT_EQ(webPage, "keep");

    // A folder named like an info file is skipped, so FindUpdateInfoFile returns empty until a
    // real file exists.
    std::filesystem::create_directory(dir / "folder.pqupdate");
    EXPECT_EQ(FindUpdateInfoFile(dir.str()), "");
    dir.Write("Quillmix.pqupdate", "<WebPage>http://w/</WebPage><Version>1.2</Version>\n");
    EXPECT_EQ(FindUpdateInfoFile(dir.str()), dir / "Quillmix.pqupdate");
    EXPECT_TRUE(ReadUpdateInfo(dir.str(), webPage, version, versionFile));
    EXPECT_EQ(webPage, "http://w/");
    EXPECT_EQ(version, "1.2");
    EXPECT_EQ(versionFile, "");
}

TEST(ReadUpdateInfo, APipeIsNotWaitedFor)
{
    TempFolder dir;
    // A FIFO with no writer would block an ordinary open, so this test hangs rather than fails if
    // the reader waits on it.
    ASSERT_EQ(::mkfifo((dir / "x.pqupdate").c_str(), 0600), 0);
    std::string webPage, version, versionFile;
    EXPECT_FALSE(ReadUpdateInfo(dir.str(), webPage, version, versionFile));
}

} // namespace
