/*
 * Tests CheckWebVersion, which downloads the version file, reads the remote version and any web
 * page override, and compares the remote version with the local one. It fetches a what's-new
 * excerpt only when the remote version is newer. Results follow CompareVersions: 1 newer, 0 equal,
 * -1 failure.
 */
#include "update/web_version_check.h"

#include "unit/update/fake_downloader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Outputs are preset so each test can see which ones the check leaves alone.
struct CheckOutcome {
    int result;
    std::string webPage = "http://w/";
    std::string message = "untouched";
    std::string remoteVersion = "unset";
    std::string whatsNewText = "unset";
    std::string excerpt = "unset";
};

CheckOutcome Check(FakeDownloader& downloader, const std::string& localVersion)
{
    CheckOutcome o;
    o.result = CheckWebVersion(downloader, "Q", "http://h/v.txt", localVersion, o.webPage, o.message, o.remoteVersion,
                               o.whatsNewText, o.excerpt);
    return o;
}

TEST(CheckWebVersion, NewerPublishedFetchesTheExcerpt)
{
    FakeDownloader downloader;
    downloader.files["http://h/v.txt"] = "<Program_Version>1.3</Program_Version>\n";
    // With no WhatsNewFile key, whatsnew.txt beside the version file is fetched and cut to the
    // section between the remote and local markers.
    downloader.files["http://h/whatsnew.txt"] = "@1.3\n- a\n@1.2\n- b\n";
    const CheckOutcome o = Check(downloader, "1.2");
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.message, "A new version of Q is available (v1.3).");
    EXPECT_EQ(o.remoteVersion, "1.3");
    EXPECT_EQ(o.excerpt, "@1.3\n- a\n");
    EXPECT_EQ(o.webPage, "http://w/");
}

TEST(CheckWebVersion, AMissingWhatsNewFileChangesNothing)
{
    FakeDownloader downloader;
    downloader.files["http://h/v.txt"] = "<Program_Version>1.3</Program_Version><WhatsNewFile>gone.txt</WhatsNewFile>\n";
    const CheckOutcome o = Check(downloader, "1.2");
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.message, "A new version of Q is available (v1.3).");
    EXPECT_EQ(o.excerpt, "unset");
    // The missing file was requested, yet its failure changes neither the result nor the message,
    // and writes no excerpt.
    EXPECT_EQ(downloader.requested.back(), "http://h/gone.txt");
}

TEST(CheckWebVersion, UpToDateStillTakesTheWebPageOverride)
{
    FakeDownloader downloader;
    downloader.files["http://h/v.txt"] =
        "<Program_Version>1.2</Program_Version>\n<Override_WebPage>http://new/</Override_WebPage>\n";
    const CheckOutcome o = Check(downloader, "1.2");
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.message, "untouched");
    // The web page override is applied even when the versions match.
    EXPECT_EQ(o.webPage, "http://new/");
    EXPECT_EQ(downloader.requested.size(), 1u); // no what's-new text without a newer version
}

TEST(CheckWebVersion, FailuresInTheirOrder)
{
    FakeDownloader downloader;
    // An empty downloader fails at the first step, so remoteVersion stays unset.
    CheckOutcome o = Check(downloader, "");
    EXPECT_EQ(o.result, -1);
    EXPECT_EQ(o.message, "Could not download internet version file for Q at http://h/v.txt");
    EXPECT_EQ(o.remoteVersion, "unset");

    downloader.files["http://h/v.txt"] =
        "<Override_VersionFileRemote>http://h2/v.txt</Override_VersionFileRemote>\n";
    downloader.files["http://h2/v.txt"] = "<Override_WebPage>http://new/</Override_WebPage>\n";
    // The redirected file lacks Program_Version, so the check fails before the web page override
    // is taken.
    o = Check(downloader, "");
    EXPECT_EQ(o.result, -1);
    EXPECT_EQ(o.message, "Remote version information for Q not found in http://h2/v.txt (originally http://h/v.txt "
                         "before redirect)");
    EXPECT_EQ(o.webPage, "http://w/");

    downloader.files["http://h2/v.txt"] = "<Program_Version>1</Program_Version><Override_WebPage>x</Override_WebPage>\n";
    // With a remote version present, the override is taken before the empty local version makes
    // the comparison fail.
    o = Check(downloader, "");
    EXPECT_EQ(o.result, -1);
    EXPECT_EQ(o.message, "Local version information for Q not found.");
    EXPECT_EQ(o.webPage, "x");
}

} // namespace
