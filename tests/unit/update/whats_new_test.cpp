/*
 * Tests fetching the what's-new text and cutting out the part written since the local version.
 * DownloadWhatsNewText resolves the file name against the version file's folder.
 * DownloadFileToString loads a download into a string. ExtractWhatsNewExcerpt cuts between the
 * @remote and @local marker lines, and FetchWhatsNew chains the download and the cut.
 */
#include "update/whats_new.h"
#include "update/whats_new_excerpt.h"

#include "unit/update/fake_downloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace std::string_literals;

namespace {

TEST(ExtractWhatsNewExcerpt, CutsBetweenTheVersionMarkers)
{
    const struct {
        const char* name;
        std::string text;
        std::string local;
        std::string remote;
        std::string excerpt;
    } cases[] = {
        {"newest first", "@1.3\n- a\n@1.2\n- b\n", "1.2", "1.3", "@1.3\n- a\n"},
        {"oldest first", "@1.2\n- b\n@1.3\n- a\n", "1.2", "1.3", "@1.3\n- a\n"},
        {"markers with v", "intro\n@v1.3\n- a\n@v1.2\n- b\n", "1.2", "1.3", "intro\n@v1.3\n- a\n"},
        {"oldest first with v", "@v1.2\n- b\n@v1.3\n- a\n", "1.2", "1.3", "@v1.3\n- a\n"},
        {"a marker missing", "@1.3\n- a\n", "1.2", "1.3", "@1.3\n- a\n"},
        {"empty text", "", "1.2", "1.3", ""},
        {"prefix match at one place", "@1.2.1\n- c\n@1.2\n", "1.2", "1.2.1", ""},
        {"no marker line after the local one", "@1.2 then @1.3 inline\n", "1.2", "1.3", "@1.2 then @1.3 inline\n"},
        {"section ends at CR LF", "@1.2\r\n- b\r\n@1.3\r\n- a", "1.2", "1.3", "@1.3\r\n- a"},
        {"section ends at a lone CR", "@1.2\r- b\r@1.3\r- a", "1.2", "1.3", "@1.3\r- a"},
    };
    // The result is 1 with an excerpt and -1 with an empty one. When the remote marker comes
    // first, the excerpt runs from the start of the text up to the local marker, keeping text like
    // "intro". When the local marker comes first, the excerpt runs from the remote marker to the
    // end. Without a usable marker line the whole text is returned.
    for (const auto& c : cases) {
        std::string excerpt = "stale";
        EXPECT_EQ(ExtractWhatsNewExcerpt(c.text, c.local, c.remote, excerpt), c.excerpt.empty() ? -1 : 1) << c.name;
        EXPECT_EQ(excerpt, c.excerpt) << c.name;
    }
}

TEST(DownloadWhatsNewText, TheSettingNamesTheAddress)
{
    const struct {
        std::string setting;
        std::string address;
    } cases[] = {
        {"", "http://h/dir/whatsnew.txt"},
        {"notes/new.txt", "http://h/dir/notes/new.txt"},
        {"None", "http://h/dir/None"},
        {"https://other/w.txt", "https://other/w.txt"},
    };
    // An empty setting means whatsnew.txt, a relative name is joined to the version file's folder,
    // and a full address is used as it is. Only lower-case "none" turns the download off and
    // leaves message and text unchanged.
    for (const auto& c : cases) {
        FakeDownloader downloader;
        downloader.files[c.address] = "text";
        std::string message, text;
        EXPECT_EQ(DownloadWhatsNewText(downloader, "Q", "http://h/dir/version.txt", c.setting, message, text), 1)
            << c.setting;
        EXPECT_EQ(text, "text") << c.setting;
    }

    FakeDownloader downloader;
    std::string message = "m", text = "t";
    EXPECT_EQ(DownloadWhatsNewText(downloader, "Q", "http://h/dir/version.txt", "none", message, text), -1);
    EXPECT_TRUE(downloader.requested.empty());
    EXPECT_EQ(message + text, "mt");
}

TEST(DownloadFileToString, LoadsUpToTheCapAndTheFirstZeroAndDeletesTheCopy)
{
    FakeDownloader downloader;
    // The served bytes hold a zero byte, and loading stops there.
    downloader.files["http://h/w"] = "line one\n\0line two\n"s;
    downloader.files["http://h/big"] = std::string(20, 'x');
    std::string finalAddress, message = "untouched", contents;
    // The last argument decides whether the local copy is deleted: true removes copy1, false keeps
    // copy2. The cap of 7 cuts the 20 x's to 7.
    EXPECT_EQ(DownloadFileToString(downloader, "Q", "http://h/w", finalAddress, message, contents, 999999, true), 1);
    EXPECT_EQ(contents, "line one\n");
    EXPECT_EQ(message, "untouched");
    EXPECT_FALSE(std::filesystem::exists(downloader.Folder() / "copy1"));

    EXPECT_EQ(DownloadFileToString(downloader, "Q", "http://h/big", finalAddress, message, contents, 7, false), 1);
    EXPECT_EQ(contents, "xxxxxxx");
    EXPECT_TRUE(std::filesystem::exists(downloader.Folder() / "copy2"));

    // A failed download keeps the contents from the earlier call and uses the version-file
    // wording.
    EXPECT_EQ(DownloadFileToString(downloader, "Q", "http://h/gone", finalAddress, message, contents, 9, true), -1);
    EXPECT_EQ(message, "Could not download internet version file for Q at http://h/gone");
    EXPECT_EQ(contents, "xxxxxxx");
}

TEST(FetchWhatsNew, ExcerptOnlyWhenSomethingWasFetched)
{
    FakeDownloader downloader;
    downloader.files["http://h/whatsnew.txt"] = "@1.3\n- a\n@1.2\n- b\n";
    std::string message, text, excerpt = "stale";
    EXPECT_EQ(FetchWhatsNew(downloader, "Q", "http://h/v.txt", "", message, text, excerpt, "1.2", "1.3"), 1);
    EXPECT_EQ(excerpt, "@1.3\n- a\n");
    EXPECT_EQ(text, downloader.files["http://h/whatsnew.txt"]);

    excerpt = "stale";
    // A failed fetch returns -1 and leaves the excerpt untouched.
    EXPECT_EQ(FetchWhatsNew(downloader, "Q", "http://h/v.txt", "missing.txt", message, text, excerpt, "1.2", "1.3"),
              -1);
    EXPECT_EQ(excerpt, "stale");
}

} // namespace
