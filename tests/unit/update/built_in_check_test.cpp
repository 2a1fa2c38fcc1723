#include "update/built_in_check.h"

#include "update/update_check_services.h"
#include "unit/temp_folder.h"
#include "unit/update/fake_downloader.h"
#include "unit/update/recording_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A start-up style switch set: with it the up-to-date box stays hidden and the updater page is not
// offered, yet a newer version or a missing information file still produces a result dialog.
const std::string kStartupSwitches = "-shownew -nothingexit -dontofferpqupdaterpage -silenterror";
// Used when no what's-new excerpt is available; the product name takes the place of Q, as the run
// with an empty product shows through its double space.
const std::string kFallback = "Please visit the Q program web page for more information and to learn about the "
                              "latest features.";

class BuiltInCheck : public ::testing::Test {
protected:
    // An update information file naming the web page, the installed version and the version file.
    void Install(const std::string& webPage, const std::string& version)
    {
        // The version file address written here must match the key Publish fills, or the download
        // fails.
        scan_.Write("Q.pqupdate", "<WebPage>" + webPage + "</WebPage>\n<Version>" + version +
                                      "</Version>\n<VersionFileRemote>http://h/v.txt</VersionFileRemote>\n");
    }
    void Publish(const std::string& version)
    {
        // The published version, served at the address named in the information file.
        downloader_.files["http://h/v.txt"] = "<Program_Version>" + version + "</Program_Version>\n";
        // Holds entries for two versions; only the block for the newer version, up to the next @
        // line, is expected in the result, with its line breaks turned into CRLF.
        downloader_.files["http://h/whatsnew.txt"] = "@1.3\n- a\n@1.2\n- b\n";
    }
    void Run(const std::string& caption, const std::string& switches, const std::string& product = "Q")
    {
        // The services are rebuilt on each run, so a change to settings_ made before Run takes
        // effect.
        UpdateCheckServices services{downloader_, messages_, settings_};
        RunBuiltInUpdateCheck(services, product, &owner_, scan_.str(), caption, switches);
    }
    // Expects exactly one result dialog and no information box, and returns that dialog.
    const UpdateResultTexts& OnlyResult() const
    {
        EXPECT_TRUE(messages_.informations.empty());
        EXPECT_EQ(messages_.results.size(), 1u);
        return messages_.results.front();
    }

    TempFolder scan_;
    FakeDownloader downloader_;
    RecordingMessages messages_;
    UpdateCheckSettings settings_;
    // Its address serves as the owner handle, which the information box must receive unchanged.
    int owner_ = 0;
};

TEST_F(BuiltInCheck, WithoutInformationFileTheDialogSaysSoUnlessTheCaptionIsEmpty)
{
    Run("Update Check for: Q", kStartupSwitches);
    const UpdateResultTexts& r = OnlyResult();
    EXPECT_EQ(r.caption, "Update Check for: Q");
    EXPECT_EQ(r.message, "Could not determine web page to check.");
    EXPECT_EQ(r.whatsNew, kFallback);
    EXPECT_EQ(r.programPage + r.updaterPage + r.alternativePage, "");
    EXPECT_TRUE(downloader_.requested.empty());

    // Recorded messages build up across runs, so they are cleared before the next Run.
    messages_.results.clear();
    Run(".", "");
    EXPECT_EQ(OnlyResult().caption, "."); // no web check, so no automatic caption

    messages_.results.clear();
    // An empty caption shows nothing, even with -show.
    Run("", "-show");
    EXPECT_TRUE(messages_.ShowedNothing());
}

TEST_F(BuiltInCheck, UpToDateShowsTheBoxOnlyFromTheMenu)
{
    Install("http://w/", "1.2");
    Publish("1.2");
    Run("Update Check for: Q", "-show -check -closexits \"-scandir=/p\"");
    ASSERT_EQ(messages_.informations.size(), 1u);
    EXPECT_TRUE(messages_.results.empty());
    EXPECT_EQ(messages_.informations[0].owner, &owner_);
    EXPECT_EQ(messages_.informations[0].caption, "Update Check for: Q");
    EXPECT_EQ(messages_.informations[0].text, "Q is up to date (v1.2).\r\n\r\n Update check complete.");

    messages_.informations.clear();
    // With an empty product name the text says "The program" in place of the name.
    Run("c", "", "");
    EXPECT_EQ(messages_.informations.at(0).text, "The program is up to date (v1.2).\r\n\r\n Update check complete.");

    // "x-nothingexit" silences the box as well, so the switch is recognised even when it is only
    // part of a longer word.
    for (const std::string& quiet : {std::string("-shownewer"), std::string("x-nothingexit"), kStartupSwitches}) {
        messages_.informations.clear();
        Run("c", quiet);
        EXPECT_TRUE(messages_.ShowedNothing()) << quiet;
    }
    // An empty or "." caption keeps the box hidden, even with -show.
    for (const std::string& caption : {std::string(""), std::string(".")}) {
        Run(caption, "-show");
        EXPECT_TRUE(messages_.ShowedNothing()) << caption;
    }
}

TEST_F(BuiltInCheck, NewerPublishedShowsTheExcerptEvenAtStartup)
{
    Install("http://w/", "1.2");
    Publish("1.3");
    Run("Update Check for: Q", kStartupSwitches);
    const UpdateResultTexts& r = OnlyResult();
    EXPECT_EQ(r.message, "A new version of Q is available (v1.3).\r\n\r\nYou can now visit the web page and download "
                         "the latest update.");
    EXPECT_EQ(r.whatsNew, "@1.3\r\n- a\r\n");
    EXPECT_EQ(r.programPage, "http://w/");
    EXPECT_EQ(r.updaterPage, "");
}

TEST_F(BuiltInCheck, NewerPublishedWithoutWebPageOrExcerpt)
{
    Install("", "1.2");
    Publish("1.3");
    // Without the what's-new file, the fallback text takes the place of the excerpt.
    downloader_.files.erase("http://h/whatsnew.txt");
    Run(".", "");
    const UpdateResultTexts& r = OnlyResult();
    // Once the web check runs, the "." caption gives way to the automatic one.
    EXPECT_EQ(r.caption, "Update Check for: Q");
    EXPECT_EQ(r.message, "A new version of Q is available (v1.3).\r\n\r\nCould not determine web page to check.");
    EXPECT_EQ(r.whatsNew, kFallback);
}

TEST_F(BuiltInCheck, FailuresAndNewerInstalledAreSilencedOnRequest)
{
    Install("http://w/", "1.4");
    Run("", "-silenterror"); // nothing published: the download fails
    Publish("1.3");
    // An installed version newer than the published one is silenced by -silenterror as well.
    Run("", "-silenterror");
    EXPECT_TRUE(messages_.ShowedNothing());

    // With no switches and an empty caption and product, the result still appears, under the
    // caption "Update Check" and with an empty name in its texts.
    Run("", "", "");
    const UpdateResultTexts& r = OnlyResult();
    EXPECT_EQ(r.caption, "Update Check");
    EXPECT_EQ(r.message, "You have a newer version of  (v1.4) than what's on the web (v1.3).\r\n\r\nYou can visit "
                         "the web page and check for updates manually.");
    EXPECT_EQ(r.whatsNew, "Please visit the  program web page for more information and to learn about the latest "
                          "features.");
}

TEST_F(BuiltInCheck, NoHelperWebSkipsTheWebCheck)
{
    Install("http://w/", "1.2");
    Publish("1.3");
    Run("c", "-nohelperweb");
    // With -nohelperweb no download is even requested.
    EXPECT_TRUE(downloader_.requested.empty());
    EXPECT_EQ(OnlyResult().message, "You can visit the web page and check for updates manually.");
}

TEST_F(BuiltInCheck, TheUpdaterPageIsOfferedOnlyWhenSetAndNotRefused)
{
    // Settings holding true and an updater page address; with them a run from the menu offers that
    // page and adds the matching sentence.
    settings_ = {true, "http://updater/"};
    Install("http://w/", "1.2");
    Publish("1.3");
    Run("c", "-show");
    EXPECT_EQ(OnlyResult().updaterPage, "http://updater/");
    EXPECT_EQ(OnlyResult().message, "A new version of Q is available (v1.3).\r\n\r\nYou may want to install the full "
                                    "ViRedudoz application to support more powerful update checking (see link below).");

    messages_.results.clear();
    // The start-up switches include -dontofferpqupdaterpage, which withholds the page.
    Run("c", kStartupSwitches);
    EXPECT_EQ(OnlyResult().updaterPage, "");
}

} // namespace
