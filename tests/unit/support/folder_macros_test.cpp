/*
 * Checks how percent-delimited tokens in paths are expanded. The fixture tests run under an
 * environment set per test: HOME is a fresh temporary folder, the XDG variables and WinDir are
 * unset, and SystemRoot is /sysroot. The whole token table is run through ZB_ExpandFolderMacros,
 * and the single steps ZB_ReplaceEnvToken and ZB_ReplaceFolderToken are checked against their size
 * limits. The program-folder scan ZB_ExpandAppDirMacrosFor is tested on its own, and so is
 * ZB_ExpandEnvironmentAndMacros, which expands environment references before that scan.
 */
#include "support/folder_macros.h"

#include "platform/special_folders.h"
#include "support/app_directory.h"
#include "unit/scoped_env.h"
#include "unit/temp_folder.h"
#include "unit/without_home.h"

#include <gtest/gtest.h>

using testing_env::ScopedEnv;

namespace {

class FolderMacros : public ::testing::Test
{
protected:
    FolderMacros()
    {
        env.set("HOME", home.str()).unset("XDG_CONFIG_HOME").unset("XDG_DATA_HOME");
        env.set("SystemRoot", "/sysroot").unset("WinDir");
    }

    static std::string Expanded(std::string text)
    {
        ZB_ExpandFolderMacros(text);
        return text;
    }

    // ZB_GetAppDirectory ends the folder with one separator, while %APPDIR% expands to the folder
    // without it.
    static std::string ProgramFolderWithoutSeparator()
    {
        std::string folder;
        ZB_GetAppDirectory(folder);
        folder.pop_back();
        return folder;
    }

    TempFolder home;
    ScopedEnv env;
};

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

} // namespace

// Tokens whose folder yields no path, such as the unset WinDir, Favorites and Drives, are cut out,
// and the call still returns true.
TEST_F(FolderMacros, ReplacesEveryTokenOfTheTable)
{
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {"%SystemRoot%/x", "/sysroot/x"},
        {"%WinDir%/x", "/x"}, // unset: the token goes
        {"%SystemDirectory%", "/usr/bin"},
        {"%MyDocuments%/a", home / "Documents/a"},
        {"%MYDOCUMENTS%/a", home / "Documents/a"},
        {"%MyPictures%", home / "Pictures"},
        {"%MYPICTURES%", home / "Pictures"},
        {"%ProgramFiles%/", "/usr/local/bin/"},
        {"%ProgramFilesX86%", "/usr/local/bin"},
        {"%StartMenu%", home / ".local/share/applications"},
        {"%Favorites%/x", "/x"},
        {"%APPDATA%/Corvalen", home / ".config/Corvalen"},
        {"%PROFILE%|%PROFILE%", home.str() + "|" + home.str()},
        {"%COMMONAPPDATA%/Corvalen", home / ".local/share/Corvalen"},
        {"[%Drives%]", "[]"},
        {"%APPDIR%/data", ProgramFolderWithoutSeparator() + "/data"},
    };
    for (Case& c : cases) {
        EXPECT_TRUE(ZB_ExpandFolderMacros(c.text)) << c.expected;
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST_F(FolderMacros, LeavesTextsWithoutKnownTokensAlone)
{
    // None of these holds a table token in its exact spelling, so the call returns false and the
    // text is unchanged.
    const char* texts[] = {
        "/plain/path",
        "",
        "100%",
        "%mydocuments%/a", // tokens are case-sensitive
        "%SYSTEMROOT%/a",
        "%MyDocuments",
    };
    for (const char* original : texts) {
        std::string text = original;
        EXPECT_FALSE(ZB_ExpandFolderMacros(text)) << original;
        EXPECT_EQ(text, original);
    }
}

TEST_F(FolderMacros, LaterStepsScanWhatEarlierStepsInserted)
{
    // Both tokens inside the SystemRoot value are expanded, so the SystemRoot step runs before the
    // %MYDOCUMENTS% and %APPDIR% steps.
    env.set("SystemRoot", "%MYDOCUMENTS%/%APPDIR%");
    EXPECT_EQ(Expanded("%SystemRoot%"), (home / "Documents/") + ProgramFolderWithoutSeparator());
}

TEST_F(FolderMacros, EnvironmentTokensHaveLengthAndValueLimits)
{
    std::string text = "a%SystemRoot%b";
    EXPECT_TRUE(ZB_ReplaceEnvToken(text, "%SystemRoot%"));
    EXPECT_EQ(text, "a/sysrootb");

    EXPECT_FALSE(ZB_ReplaceEnvToken(text, "%NotThere%"));

    env.set("Q", "x");
    text = "%Q%";
    EXPECT_TRUE(ZB_ReplaceEnvToken(text, "%Q%")) << "three characters are enough";
    EXPECT_EQ(text, "x");
    text = "%%";
    EXPECT_FALSE(ZB_ReplaceEnvToken(text, "%%"));
    EXPECT_EQ(text, "%%");

    // A 2021-character name makes a 2023-character token, which is accepted; one more N gives
    // 2,024 and is refused. A value of 2022 characters fits, while one of 2023 replaces the token
    // with nothing.
    std::string longName(2021, 'N');
    env.set(longName, "v");
    text = "%" + longName + "%";
    EXPECT_TRUE(ZB_ReplaceEnvToken(text, text));
    EXPECT_EQ(text, "v");
    text = "%" + longName + "N%";
    EXPECT_FALSE(ZB_ReplaceEnvToken(text, text)) << "2,024 characters";

    env.set("QM_LONG", std::string(2022, 'v'));
    text = "%QM_LONG%";
    EXPECT_TRUE(ZB_ReplaceEnvToken(text, "%QM_LONG%"));
    EXPECT_EQ(text, std::string(2022, 'v'));
    env.set("QM_LONG", std::string(2023, 'v'));
    text = "<%QM_LONG%>";
    EXPECT_TRUE(ZB_ReplaceEnvToken(text, "%QM_LONG%"));
    EXPECT_EQ(text, "<>") << "a value that does not fit counts as empty";
}

TEST_F(FolderMacros, FolderTokensFallBackAndUnresolvedOnesAreRemoved)
{
    std::string text = "%X%/a";
    // Drives yields no path, so the fallback is used, which is the Documents folder under HOME.
    EXPECT_TRUE(ZB_ReplaceFolderToken(text, "%X%", platform::CSIDL_DRIVES, platform::CSIDL_PERSONAL));
    EXPECT_EQ(text, home / "Documents/a");

    {
        // Without HOME, both APPDATA and its fallback fail, so the token is cut out and only
        // /Corvalen remains.
        WithoutHome none;
        text = "%APPDATA%/Corvalen";
        EXPECT_TRUE(ZB_ExpandFolderMacros(text));
        EXPECT_EQ(text, "/Corvalen") << "neither the folder nor its fallback resolves";
    }

    std::string path;
    EXPECT_EQ(ZB_GetSpecialFolder(path, platform::CSIDL_SYSTEM, "/suffix"), "/usr/bin/suffix");
    EXPECT_EQ(path, "/usr/bin/suffix");
    // A slash and 259 h's make 260 bytes, one too many, so an empty path comes back.
    env.set("HOME", "/" + std::string(259, 'h'));
    EXPECT_EQ(ZB_GetSpecialFolder(path, platform::CSIDL_PROFILE, ""), "") << "longer than 259 bytes";
}

TEST(ProgramTokens, ScanFromTheStartUntilATokenWithoutValue)
{
    const std::string app = "/opt/Quillmix/";
    // The scan stops at the first percent pair that is not a program token; in "50% %APPDIR%" that
    // pair encloses a space. The 27-copy case shows that at most 26 replacements are made.
    struct Case {
        std::string text;
        std::string expected;
        bool replaced;
    } cases[] = {
        {"%APPDIR%/data", "/opt/Quillmix/data", true},
        {"%APPDIR%|%APPDIR%", "/opt/Quillmix|/opt/Quillmix", true},
        {"%APPDRIVE%data", "/data", true},
        {Repeat("%APPDIR%", 27), Repeat("/opt/Quillmix", 26) + "%APPDIR%", true},
        {"50% %APPDIR%", "50% %APPDIR%", false},
        {"%TEMP%/%APPDIR%", "%TEMP%/%APPDIR%", false},
        {"%APPDIR%/%Unknown%/%APPDIR%", "/opt/Quillmix/%Unknown%/%APPDIR%", true},
        {"%appdir%", "%appdir%", false},
        {"%APPDIR", "%APPDIR", false},
        {"", "", false},
    };
    for (Case& c : cases) {
        EXPECT_EQ(ZB_ExpandAppDirMacrosFor(c.text, app), c.replaced) << c.expected;
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(ProgramTokens, DependOnTheKindOfProgramFolder)
{
    // An empty folder value counts as no value, so with program folder "/" the token stays. A
    // network path still gives %APPDIR% a value but not %APPDRIVE%.
    struct Case {
        std::string programFolder;
        std::string text;
        std::string expected;
    } cases[] = {
        {"/", "%APPDIR%", "%APPDIR%"}, // the root without its separator is empty
        {"/", "%APPDRIVE%", "%APPDRIVE%"},
        {"//server/share/app/", "%APPDIR%", "//server/share/app"},
        {"//server/share/app/", "%APPDRIVE%", "%APPDRIVE%"},
        {"", "%APPDIR%", "%APPDIR%"},
    };
    for (Case& c : cases) {
        ZB_ExpandAppDirMacrosFor(c.text, c.programFolder);
        EXPECT_EQ(c.text, c.expected) << c.programFolder;
    }
}

TEST(ProgramTokens, StopAfterTwentySixReplacementsWhenAValueHoldsAToken)
{
    // Each replacement inserts another %APPDIR%, so only the cap of 26 rounds ends the loop,
    // leaving one token behind.
    std::string text = "%APPDIR%";
    EXPECT_TRUE(ZB_ExpandAppDirMacrosFor(text, "/odd%APPDIR%/"));
    EXPECT_EQ(text, Repeat("/odd", 26) + "%APPDIR%");
}

TEST_F(FolderMacros, EnvironmentReferencesExpandBeforeTheProgramTokenScan)
{
    env.set("TEMP", "/var/tmp").unset("QM_UNSET");

    // The plain expansion stops its scan at the unexpanded %TEMP%. ZB_ExpandEnvironmentAndMacros
    // puts /var/tmp there first, so the scan goes on to reach %APPDIR%.
    EXPECT_EQ(Expanded("%TEMP%/%APPDIR%"), "%TEMP%/%APPDIR%");
    std::string out;
    EXPECT_EQ(ZB_ExpandEnvironmentAndMacros(out, "%TEMP%/%APPDIR%"),
              "/var/tmp/" + ProgramFolderWithoutSeparator());
    EXPECT_EQ(out, "/var/tmp/" + ProgramFolderWithoutSeparator());

    // The unset reference survives and halts the program-token scan, yet %MYDOCUMENTS% still
    // expands in the table step.
    EXPECT_EQ(ZB_ExpandEnvironmentAndMacros(out, "%qm_unset%/%MYDOCUMENTS%/%APPDIR%"),
              "%qm_unset%/" + (home / "Documents/%APPDIR%"))
        << "the unset reference stays and hides %APPDIR%";
    EXPECT_EQ(ZB_ExpandEnvironmentAndMacros(out, "%systemroot%/x"), "/sysroot/x")
        << "names as Windows compares them";
}

TEST_F(FolderMacros, ATextThatDoesNotFitExpandsToNothing)
{
    env.set("QM_HUGE", std::string(4000, 'x'));
    std::string out = "previous";
    // Two 4000-byte values do not fit, so both the return value and the output become empty and
    // "previous" is gone; a single value fits.
    EXPECT_EQ(ZB_ExpandEnvironmentAndMacros(out, "%QM_HUGE%%QM_HUGE%"), "");
    EXPECT_EQ(out, "");
    EXPECT_EQ(ZB_ExpandEnvironmentAndMacros(out, "%QM_HUGE%"), std::string(4000, 'x'));
}
