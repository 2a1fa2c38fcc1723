/*
 * Tests how the configuration directory is chosen from the program folder. A location file beside
 * the program, ConfigDir.ini or otherwise ConfigDir_Default.ini, can mark portable use or give a
 * CONFIGDIR value, which may contain tokens. Without one, a subfolder of Documents is used. The
 * fixture builds a throwaway home and program folder, points HOME at it, and clears the XDG
 * variables and QM_UNSET; ScopedEnv undoes these changes afterwards. The tests check the returned
 * folder, the writable result and the portable flag, and which folders exist afterwards.
 */
#include "support/config_directory.h"

#include "support/app_directory.h"
#include "unit/current_dir.h"
#include "unit/folder_tree.h"
#include "unit/scoped_env.h"
#include "unit/temp_folder.h"
#include "unit/without_home.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using testing_env::ScopedEnv;

namespace {

struct Resolved {
    // The return value of ZB_GetConfigDirectory, i.e. whether the write probe in the chosen folder
    // succeeded.
    bool writable;
    std::string directory;
    bool portable;
};

class ConfigDirectory : public ::testing::Test
{
protected:
    ConfigDirectory()
    {
        fs::create_directories(home);
        fs::create_directories(app);
        // With the XDG variables unset, %APPDATA% resolves under HOME/.config. QM_UNSET is cleared
        // so the tests can rely on it being an unset variable.
        env.set("HOME", home).unset("XDG_CONFIG_HOME").unset("XDG_DATA_HOME").unset("QM_UNSET");
    }

    Resolved Resolve(bool createIfMissing = true, const std::string& base = "") const
    {
        // The prefill includes portable set to true, so tests that expect false prove that the
        // flag is cleared.
        Resolved r{false, "unset", true};
        r.writable = ZB_GetConfigDirectory(base.empty() ? app : base, r.directory, createIfMissing,
                                           "Quillmix", "Corvalen/Quillmix", r.portable);
        return r;
    }

    // Each call overwrites the location file, so each loop case replaces the previous case's
    // contents.
    void Locate(const std::string& contents, const char* name = "ConfigDir.ini") const
    {
        WriteFileAt(app + name, contents);
    }

    TempFolder temp;
    const std::string home = temp / "home";
    // The program folder ends in a slash, and every expected directory is compared with its
    // trailing slash.
    const std::string app = temp / "app/";
    const std::string documentsDefault = temp / "home/Documents/Corvalen/Quillmix/";
    ScopedEnv env;
};

} // namespace

TEST_F(ConfigDirectory, WithoutALocationFileUsesAndCreatesTheDocumentsSubfolder)
{
    Resolved r = Resolve();
    EXPECT_TRUE(r.writable);
    EXPECT_EQ(r.directory, documentsDefault);
    EXPECT_FALSE(r.portable);
    EXPECT_TRUE(fs::is_directory(documentsDefault));
    // The write probe left no file behind.
    EXPECT_EQ(ListTree(documentsDefault), std::set<std::string>{}) << "the probe is gone";
}

// Only the exact texts "false" and "FALSE" turn portable use off. "False", 0, no, an empty value
// and a bare key all mean portable. A lower-case key or a "//" line is not read at all, which also
// gives non-portable.
TEST_F(ConfigDirectory, PortableUnlessTheValueIsExactlyFalse)
{
    struct Case {
        const char* contents;
        bool portable;
    } cases[] = {
        {"PORTABLE=false\n", false}, {"PORTABLE=FALSE\n", false}, {"PORTABLE=False\n", true},
        {"PORTABLE=0\n", true},      {"PORTABLE=no\n", true},     {"PORTABLE=\n", true},
        {"PORTABLE\n", true},        {"portable=1\n", false},     {"// PORTABLE=1\n", false},
    };
    for (const Case& c : cases) {
        Locate(c.contents);
        Resolved r = Resolve();
        EXPECT_EQ(r.portable, c.portable) << c.contents;
        // Portable use keeps the configuration in the program folder itself.
        EXPECT_EQ(r.directory, c.portable ? app : documentsDefault) << c.contents;
        EXPECT_TRUE(r.writable) << c.contents;
    }
}

// The default file alone makes portable use. Once ConfigDir.ini exists, only it is read, and its
// CONFIGDIR wins.
TEST_F(ConfigDirectory, ReadsTheDefaultLocationFileOnlyWhenTheFirstIsMissing)
{
    Locate("PORTABLE=1\n", "ConfigDir_Default.ini");
    EXPECT_TRUE(Resolve().portable);

    Locate("CONFIGDIR=" + (temp / "elsewhere") + "\n");
    Resolved r = Resolve();
    EXPECT_FALSE(r.portable) << "ConfigDir.ini exists, so its sibling is never read";
    EXPECT_EQ(r.directory, temp / "elsewhere/");
}

// A "./" value is appended after the program folder's own slash, giving a doubled slash, and
// backslashes become slashes. %EXEDIR% brings its trailing slash, and a trailing "%" is kept as
// text. %APPDATA% alone gets the product subfolder added, while %APPDATA% followed by a path does
// not. Empty values and unknown tokens fall back to Documents.
TEST_F(ConfigDirectory, UnderstandsEveryConfigDirForm)
{
    std::string programFolder;
    ZB_GetAppDirectory(programFolder);
    struct Case {
        std::string value;
        std::string expected;
    } cases[] = {
        {".", app},
        {"./data", app + "/data/"},
        {".\\data", app + "/data/"},
        {"%EXEDIR%data", app + "data/"},
        {"%EXEDIR%", app},
        {"%APPDIR%", programFolder},
        {"%APPDATA%", home + "/.config/Corvalen/Quillmix/"},
        {"%APPDATA%/Quillmix", home + "/.config/Quillmix/"},
        {"%PROFILE%/Quillmix%", home + "/Quillmix%/"},
        {"%MYDOCUMENTS%", home + "/Documents/Corvalen/Quillmix/"},
        {temp / "custom", temp / "custom/"},
        {temp / "deep/er/", temp / "deep/er/"},
        {"", documentsDefault},
        {"%WinDir%", documentsDefault},
        {"%Drives%", documentsDefault},
    };
    // Unset here so that %WinDir% cannot pick up a value from the environment the tests run in.
    env.unset("WinDir");
    for (const Case& c : cases) {
        Locate("CONFIGDIR=" + c.value + "\n");
        Resolved r = Resolve();
        EXPECT_EQ(r.directory, c.expected) << c.value;
        EXPECT_TRUE(r.writable) << c.value;
        EXPECT_TRUE(fs::is_directory(r.directory)) << c.value;
        EXPECT_FALSE(r.portable);
    }
}

TEST_F(ConfigDirectory, RelativeValuesResolveAgainstTheProgramFolder)
{
    // The current directory is the program folder while these cases run.
    CurrentDirectory here(app);
    struct Case {
        std::string value;
        std::string expected;
    } cases[] = {
        {"data", app + "data/"},
        {"../beside", app + "../beside/"},
        // An unset variable is no token: it stays, and the value then ends with "%".
        {"%QM_UNSET%", app + "%QM_UNSET%/Corvalen/Quillmix/"},
    };
    for (const Case& c : cases) {
        Locate("CONFIGDIR=" + c.value + "\n");
        Resolved r = Resolve();
        EXPECT_EQ(r.directory, c.expected) << c.value;
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.value;
    }
}

// The configured folder would lie inside a regular file, so it cannot be made. The Documents
// default is returned uncreated and reported as not writable. Once it exists, the same call
// reports it as writable.
TEST_F(ConfigDirectory, AFolderThatCannotBeMadeGivesWayToTheDefault)
{
    // Tests run as root, for whom no folder is write-protected: a regular file in the way stands in
    // for a folder without write rights.
    WriteFileAt(temp / "file", "x");
    Locate("CONFIGDIR=" + (temp / "file/config") + "\n");

    Resolved r = Resolve();
    EXPECT_EQ(r.directory, documentsDefault);
    EXPECT_FALSE(r.writable) << "the default is not created when it stands in";
    EXPECT_FALSE(fs::exists(home + "/Documents"));

    fs::create_directories(documentsDefault);
    r = Resolve();
    EXPECT_EQ(r.directory, documentsDefault);
    EXPECT_TRUE(r.writable);
}

// The portable flag stays true even though the returned folder is the Documents fallback.
TEST_F(ConfigDirectory, AnUnwritablePortableFolderFallsBackToDocumentsAndStaysPortable)
{
    // A folder named like the probe file makes the program folder fail the write probe, even as root.
    fs::create_directories(app + "testing_configdir_writability.dat");
    Locate("PORTABLE=1\n");

    Resolved r = Resolve();
    EXPECT_TRUE(r.portable);
    EXPECT_EQ(r.directory, documentsDefault);
    EXPECT_FALSE(r.writable);
    EXPECT_FALSE(fs::exists(home + "/Documents")) << "the fallback is not created";

    fs::create_directories(documentsDefault);
    r = Resolve();
    EXPECT_TRUE(r.portable);
    EXPECT_TRUE(r.writable);
}

// With creation off, the missing folder is not made and fails the probe. The fallback is not made
// either, so the tree holds only the program folder, its location file and home.
TEST_F(ConfigDirectory, WithoutCreationAMissingFolderFailsTheProbe)
{
    Locate("CONFIGDIR=" + (temp / "missing") + "\n");
    Resolved r = Resolve(false);
    EXPECT_EQ(r.directory, documentsDefault);
    EXPECT_FALSE(r.writable);
    EXPECT_EQ(ListTree(temp.str()), (std::set<std::string>{"app/", "app/ConfigDir.ini", "home/"}));
}

// With no home folder, the default is the relative product path, created under the current
// directory.
TEST_F(ConfigDirectory, WithoutDocumentsTheDefaultIsRelative)
{
    CurrentDirectory here(app);
    WithoutHome none;
    Resolved r = Resolve();
    EXPECT_EQ(r.directory, "Corvalen/Quillmix/");
    EXPECT_TRUE(r.writable);
    EXPECT_TRUE(fs::is_directory(app + "Corvalen/Quillmix"));
}

// The bad files are: an over-long line before PORTABLE=false, an over-long CONFIGDIR value, a NUL
// right after "=", an unclosed quote, a quoted path, and unset or unknown tokens with parent
// steps. After each one, nothing exists outside app/ and home/, and the path after the NUL is
// never created.
TEST_F(ConfigDirectory, BadLocationFilesChangeNothingOutsideTheIntendedFolders)
{
    CurrentDirectory here(app);
    const std::string quoted = temp / "\"quoted";
    const std::string files[] = {
        std::string(3000, 'x') + "\nPORTABLE=false\n",          "CONFIGDIR=" + std::string(3000, 'a') + "\n",
        std::string("CONFIGDIR=\0", 11) + (temp / "hidden") + "\n", "CONFIGDIR=\"" + quoted + "\n",
        "CONFIGDIR=\"" + (temp / "in quotes") + "\"\n",         "CONFIGDIR=%QM_UNSET%%WinDir%/../..//..\n",
    };
    for (const std::string& contents : files) {
        Locate(contents);
        Resolved r = Resolve();
        EXPECT_FALSE(r.portable);
        for (const std::string& entry : ListTree(temp.str()))
            EXPECT_TRUE(entry.rfind("app/", 0) == 0 || entry.rfind("home/", 0) == 0) << entry;
    }
    EXPECT_FALSE(fs::exists(temp / "hidden"));
}
