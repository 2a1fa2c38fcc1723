/*
 * Tests reading tagged values from a downloaded version file and following its redirect overrides.
 * ReadTaggedValue finds the first line holding a <key>value</key> pair, and the
 * ReadProgramVersion, ReadWhatsNewFile and override readers each pass their own key.
 * DownloadVersionFile downloads the start address. While the copy names a different
 * Override_VersionFileRemote, it downloads that address instead, up to ten redirects. It returns 1
 * with the final address and the local copy, or -1 with a message.
 */
#include "update/version_file.h"

#include "unit/update/fake_downloader.h"
#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a version file whose only content is a redirect to address.
std::string Override(const std::string& address)
{
    return "<Override_VersionFileRemote>" + address + "</Override_VersionFileRemote>\n";
}

TEST(ReadTaggedValue, FirstMatchingLineWins)
{
    const struct {
        const char* name;
        std::string bytes;
        bool found;
        std::string value;
    } cases[] = {
        {"plain", "<Program_Version>2.1</Program_Version>\n", true, "2.1"},
        {"first of two lines", "<Program_Version>1</Program_Version>\n<Program_Version>2</Program_Version>\n", true,
         "1"},
        {"closing tag first, later line matches",
         "</Program_Version><Program_Version>x</Program_Version>\n<Program_Version>3</Program_Version>", true, "3"},
        {"empty value", "<Program_Version></Program_Version>\n", true, ""},
        {"last line without LF", "a\nb <!-- <Program_Version>4</Program_Version> -->", true, "4"},
        {"other key", "<Program_Versions>5</Program_Versions>\n", false, ""},
        {"case as written", "<program_version>6</program_version>\n", false, ""},
        {"blanks kept", "<Program_Version> 7 </Program_Version>\r\n", true, " 7 "},
    };
    TempFolder dir;
    // Unlike the .pqupdate parser, the first line holding a pair wins. The value starts as "stale"
    // so that a miss shows it being cleared. The same v.txt is rewritten for every case.
    for (const auto& c : cases) {
        const std::string path = dir.Write("v.txt", c.bytes);
        std::string value = "stale";
        EXPECT_EQ(ReadProgramVersion(path, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    std::string value = "stale";
    // A missing file also returns false and empties the value.
    EXPECT_FALSE(ReadTaggedValue(dir / "missing", value, "Program_Version"));
    EXPECT_EQ(value, "");
}

TEST(ReadVersionFileKey, EachMemberReadsItsKey)
{
    TempFolder dir;
    const std::string path = dir.Write(
        "v.txt", "<Program_Version>1</Program_Version><WhatsNewFile>w</WhatsNewFile>\n"
                 "<Override_VersionFileRemote>o</Override_VersionFileRemote><Override_WebPage>p</Override_WebPage>\n");
    // One file carries all four keys, two to a line, so each reader must pick its own pair out of
    // a shared line.
    std::string a, b, c, d;
    ReadProgramVersion(path, a);
    ReadWhatsNewFile(path, b);
    ReadOverrideVersionFileRemote(path, c);
    ReadOverrideWebPage(path, d);
    EXPECT_EQ(a + b + c + d, "1wop");
}

struct DownloadOutcome {
    int result;
    std::string finalAddress;
    std::string message;
    std::string localFile;
};

// Presets the message so tests can see when a success leaves it unwritten.
DownloadOutcome Download(FakeDownloader& downloader, const std::string& start)
{
    DownloadOutcome o{};
    o.message = "untouched";
    o.result = DownloadVersionFile(downloader, "Quillmix", start, o.finalAddress, o.message, o.localFile);
    return o;
}

TEST(DownloadVersionFile, WithoutOverrideOneDownload)
{
    FakeDownloader downloader;
    downloader.files["http://a/v.txt"] = "<Program_Version>2</Program_Version>\n";
    const DownloadOutcome o = Download(downloader, "http://a/v.txt");
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.finalAddress, "http://a/v.txt");
    EXPECT_EQ(o.message, "untouched");
    // The local copy must match what the downloader served, byte for byte.
    EXPECT_EQ(TempFolder::Read(o.localFile), downloader.files["http://a/v.txt"]);
    EXPECT_EQ(downloader.requested.size(), 1u);
}

TEST(DownloadVersionFile, AnOverrideNamingItselfIsNoRedirect)
{
    FakeDownloader downloader;
    // An override equal to the address just read is not followed, so only one download happens.
    downloader.files["http://a/v.txt"] = Override("http://a/v.txt");
    const DownloadOutcome o = Download(downloader, "http://a/v.txt");
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(downloader.requested.size(), 1u);
}

TEST(DownloadVersionFile, FollowsTenRedirectsAndRefusesTheEleventh)
{
    FakeDownloader downloader;
    // h/0 to h/9 each point to the next and h/10 holds the version: ten redirects, eleven
    // downloads.
    for (int i = 0; i < 10; ++i)
        downloader.files["http://h/" + std::to_string(i)] = Override("http://h/" + std::to_string(i + 1));
    downloader.files["http://h/10"] = "<Program_Version>2</Program_Version>\n";
    DownloadOutcome o = Download(downloader, "http://h/0");
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.finalAddress, "http://h/10");
    EXPECT_EQ(downloader.requested.size(), 11u);

    // Now h/10 points on to h/11. That eleventh override is refused before it is downloaded, and
    // the message names h/11 together with the start address.
    downloader.files["http://h/10"] = Override("http://h/11");
    downloader.requested.clear();
    o = Download(downloader, "http://h/0");
    EXPECT_EQ(o.result, -1);
    EXPECT_EQ(o.message,
              "Too many redirect Overrides for Quillmix found in http://h/11 (originally http://h/0 before redirect)");
    EXPECT_EQ(downloader.requested.size(), 11u); // the eleventh override is not downloaded
}

TEST(DownloadVersionFile, ALoopEndsAtTheRedirectLimit)
{
    FakeDownloader downloader;
    // Two files naming each other would loop. The limit stops after eleven downloads (a, b, ...
    // a). The message names b, the override read from that last copy of a.
    downloader.files["http://a"] = Override("http://b");
    downloader.files["http://b"] = Override("http://a");
    const DownloadOutcome o = Download(downloader, "http://a");
    EXPECT_EQ(o.result, -1);
    EXPECT_EQ(o.message, "Too many redirect Overrides for Quillmix found in http://b (originally http://a before redirect)");
    EXPECT_EQ(downloader.requested.size(), 11u);
}

TEST(DownloadVersionFile, TheSuffixIsLeftOutWhenTheLastOverrideNamesTheStart)
{
    FakeDownloader downloader;
    // Eleven addresses form a ring, so the refused override read from h/10 names h/0, the start,
    // and the "originally" part is left out.
    for (int i = 0; i < 11; ++i)
        downloader.files["http://h/" + std::to_string(i)] = Override("http://h/" + std::to_string((i + 1) % 11));
    const DownloadOutcome o = Download(downloader, "http://h/0");
    EXPECT_EQ(o.message, "Too many redirect Overrides for Quillmix found in http://h/0");
}

TEST(DownloadVersionFile, FailuresNameTheAddressTried)
{
    FakeDownloader downloader;
    DownloadOutcome o = Download(downloader, "http://gone");
    EXPECT_EQ(o.result, -1);
    EXPECT_EQ(o.message, "Could not download internet version file for Quillmix at http://gone");
    EXPECT_EQ(o.localFile, "");

    downloader.files["http://a"] = Override(" http://b ");
    o = Download(downloader, "http://a");
    EXPECT_EQ(o.result, -1);
    EXPECT_EQ(downloader.requested.back(), " http://b "); // used exactly as written
    EXPECT_EQ(o.message,
              "Could not download internet version file for Quillmix at  http://b  (originally http://a before redirect)");
}

// Reports success but leaves no file behind.
class VanishingDownloader : public Downloader {
public:
    // Returns a cache path with no file behind it.
    std::optional<std::string> DownloadToCacheFile(const std::string&) override { return "/nonexistent/copy"; }
};

TEST(DownloadVersionFile, ASuccessWithoutACopyIsAFailure)
{
    VanishingDownloader downloader;
    std::string finalAddress, message, localFile;
    // The copy must exist: a path with nothing behind it gives -1 with the usual download failure
    // message.
    EXPECT_EQ(DownloadVersionFile(downloader, "Q", "http://a", finalAddress, message, localFile), -1);
    EXPECT_EQ(message, "Could not download internet version file for Q at http://a");
}

} // namespace
