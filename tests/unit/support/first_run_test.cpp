// The start-up sequence of the main window, run against a fresh home folder and a fake program
// folder: where the configuration directory lands, where the shipped data is found and what is
// seeded from it.

#include "support/config_directory.h"
#include "support/directory_helpers.h"
#include "support/shipped_data.h"

#include "quillmix_install_dirs.h"
#include "unit/current_dir.h"
#include "unit/folder_tree.h"
#include "unit/scoped_env.h"
#include "unit/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using testing_env::ScopedEnv;

namespace {

// Each test gets a fresh home and a program folder holding a program file and the shipped data:
// one settings file, two trees and one variable set.
class FirstRun : public ::testing::Test
{
protected:
    FirstRun()
    {
        fs::create_directories(home);
        // The XDG variables are unset so %APPDATA% lands under HOME/.config, and QM_UNSET is
        // cleared so it stays an unset variable.
        env.set("HOME", home).unset("XDG_CONFIG_HOME").unset("XDG_DATA_HOME").unset("QM_UNSET");
        WriteShippedData(app);
        WriteFileAt(app + "Quillmix", "program");
    }

    // Static so the same data can also be written into a share folder for an installed layout.
    static void WriteShippedData(const std::string& folder)
    {
        WriteFileAt(folder + "Quillmix.ini", "[Options]\r\n");
        WriteFileAt(folder + "userdata/trees/Letters.qmt", "letters");
        WriteFileAt(folder + "userdata/trees/Replies.qmt", "replies");
        WriteFileAt(folder + "userdata/vars/Default.qmv", "vars");
    }

    // What the main window does at start-up, for a program in `programFolder`.
    static std::string Start(const std::string& programFolder)
    {
        std::string configDirectory;
        bool portableMode = false;
        // The portable flag is not passed on. Seeding runs in every case, and in portable use the
        // source and target are the same folder.
        ZB_GetConfigDirectory(programFolder, configDirectory, true, "Quillmix", "Corvalen/Quillmix", portableMode);
        // ShippedDataFolder chooses where the data to copy lives, beside the program or in the
        // installed share folder.
        SeedConfigDirectory(ShippedDataFolder(programFolder), configDirectory);
        return configDirectory;
    }
    std::string Start() const { return Start(app); }

    // A configuration directory after the first start, as the shipped data above fills it.
    const std::set<std::string> kSeeded{"Quillmix.ini",        "userdata/",
                                        "userdata/trees/",     "userdata/trees/Letters.qmt",
                                        "userdata/trees/Replies.qmt", "userdata/vars/",
                                        "userdata/vars/Default.qmv"};

    TempFolder temp;
    const std::string home = temp / "home";
    const std::string app = temp / "app/";
    ScopedEnv env;
};

} // namespace

// The first start creates the Documents subfolder and copies everything. On the second start, the
// edited settings file is kept and the deleted tree stays deleted because its folder exists, while
// the removed variable-set folder is copied again.
TEST_F(FirstRun, SeedsTheDocumentsFolderOnceAndNeverOverwrites)
{
    const std::set<std::string> seeded{
        "Documents/",
        "Documents/Corvalen/",
        "Documents/Corvalen/Quillmix/",
        "Documents/Corvalen/Quillmix/Quillmix.ini",
        "Documents/Corvalen/Quillmix/userdata/",
        "Documents/Corvalen/Quillmix/userdata/trees/",
        "Documents/Corvalen/Quillmix/userdata/trees/Letters.qmt",
        "Documents/Corvalen/Quillmix/userdata/trees/Replies.qmt",
        "Documents/Corvalen/Quillmix/userdata/vars/",
        "Documents/Corvalen/Quillmix/userdata/vars/Default.qmv",
    };
    const std::string config = Start();
    EXPECT_EQ(config, home + "/Documents/Corvalen/Quillmix/");
    EXPECT_EQ(ListTree(home), seeded);
    EXPECT_EQ(TempFolder::Read(config + "userdata/trees/Letters.qmt"), "letters");

    // The user edits the settings, deletes a tree and removes the variable sets.
    WriteFileAt(config + "Quillmix.ini", "[Options]\r\nWrapPos=60\r\n");
    fs::remove(config + "userdata/trees/Replies.qmt");
    fs::remove_all(config + "userdata/vars");

    EXPECT_EQ(Start(), config);
    EXPECT_EQ(TempFolder::Read(config + "Quillmix.ini"), "[Options]\r\nWrapPos=60\r\n");
    EXPECT_FALSE(fs::exists(config + "userdata/trees/Replies.qmt")) << "an existing folder stays as it is";
    EXPECT_EQ(TempFolder::Read(config + "userdata/vars/Default.qmv"), "vars")
        << "a missing folder comes back";
}

// The configuration stays in the program folder, whose tree is unchanged, and home stays empty.
TEST_F(FirstRun, PortableUseSeedsNothing)
{
    WriteFileAt(app + "ConfigDir.ini", "PORTABLE=1\r\n");
    const std::set<std::string> shipped = ListTree(app);
    EXPECT_EQ(Start(), app);
    EXPECT_EQ(ListTree(app), shipped);
    EXPECT_EQ(ListTree(home), std::set<std::string>{});
}

// The "//" line is skipped, %APPDATA% picks the .config folder, and no Documents folder is made.
TEST_F(FirstRun, AConfiguredFolderIsSeededLikeTheDefault)
{
    WriteFileAt(app + "ConfigDir.ini", "// where the letters live\r\nCONFIGDIR=%APPDATA%\r\n");
    const std::string config = Start();
    EXPECT_EQ(config, home + "/.config/Corvalen/Quillmix/");
    EXPECT_EQ(ListTree(config), kSeeded);
    EXPECT_FALSE(fs::exists(home + "/Documents"));
}

TEST_F(FirstRun, AnInstalledProgramFindsItsDataInTheShareFolder)
{
    const std::string bin = temp / "usr/local/bin/";
    // Built from the bin folder and the installed relative path, with ".." steps removed, plus a
    // trailing slash.
    const std::string share = fs::path(bin + QUILLMIX_DATA_FROM_BINDIR).lexically_normal().string() + "/";
    WriteFileAt(bin + "quillmix", "program");
    WriteShippedData(share);
    const std::set<std::string> installed = ListTree(temp / "usr");

    // The data is read from the share folder, while the configuration still goes to Documents.
    const std::string config = Start(bin);
    EXPECT_EQ(config, home + "/Documents/Corvalen/Quillmix/");
    EXPECT_EQ(ListTree(config), kSeeded);
    EXPECT_EQ(ListTree(temp / "usr"), installed) << "nothing is written into the installation";
}

// With no data anywhere, the bin folder is returned. A share folder that exists wins, with or
// without a trailing slash on bin, until bin itself holds userdata. An empty folder gives an empty
// result.
TEST_F(FirstRun, ShippedDataLiesBesideTheProgramOrInTheInstalledShareFolder)
{
    const std::string bin = temp / "prefix/bin/";
    const std::string share = temp / "prefix/share/quillmix/";
    fs::create_directories(bin);
    EXPECT_EQ(ShippedDataFolder(bin, "../share/quillmix"), bin) << "nothing shipped anywhere";
    fs::create_directories(share);
    EXPECT_EQ(ShippedDataFolder(bin, "../share/quillmix"), share);
    EXPECT_EQ(ShippedDataFolder(temp / "prefix/bin", "../share/quillmix"), share);
    fs::create_directories(bin + "userdata");
    EXPECT_EQ(ShippedDataFolder(bin, "../share/quillmix"), bin) << "a build or portable folder comes first";
    EXPECT_EQ(ShippedDataFolder("", "../share/quillmix"), "");
}

// Backslashes become slashes, and %PROFILE% maps to home. Relative values, including ones starting
// with "./", resolve against the program folder. Unset or unclosed tokens are kept as text, and a
// path through a regular file falls back to Documents.
TEST_F(FirstRun, OddLocationFilesStillGiveAWorkingFolder)
{
    CurrentDirectory here(app);
    WriteFileAt(temp / "file", "x");
    const std::string documents = home + "/Documents/Corvalen/Quillmix/";
    // Relative folders resolve against the program folder and are filled like any other.
    struct Case {
        std::string contents;
        std::string expected;
        bool seeded;
    } cases[] = {
        {"CONFIGDIR=%APPDATA%\\Quillmix\r\n", home + "/.config/Quillmix/", true},
        {"CONFIGDIR=%PROFILE%/letters\\2024\\\r\n", home + "/letters/2024/", true},
        {"CONFIGDIR=.\\data\\letters\r\n", app + "/data/letters/", true},
        {"CONFIGDIR=relative\\letters\r\n", app + "relative/letters/", true},
        {"CONFIGDIR=%QM_UNSET%\\letters\r\n", app + "%QM_UNSET%/letters/", true},
        {"CONFIGDIR=%APPDATA\\letters\r\n", app + "%APPDATA/letters/", true},
        {"CONFIGDIR=" + (temp / "file") + "\r\n", documents, true},
        {"CONFIGDIR=" + (temp / "file") + "\\config\r\n", documents, true},
    };
    for (const Case& c : cases) {
        // Home is reset so each case, including the Documents fallback, starts unseeded.
        fs::remove_all(home);
        fs::create_directories(home);
        WriteFileAt(app + "ConfigDir.ini", c.contents);
        const std::string config = Start();
        EXPECT_EQ(config, c.expected) << c.contents;
        // The folder a start hands out must accept files in its trees folder.
        EXPECT_TRUE(ZB_IsDirectoryWritable(config + "userdata/trees")) << c.contents;
        if (c.seeded) {
            EXPECT_EQ(ListTree(config), kSeeded) << c.contents;
        }
        // No case writes into or replaces the regular file that blocks a path.
        EXPECT_EQ(TempFolder::Read(temp / "file"), "x") << c.contents;
    }
}
