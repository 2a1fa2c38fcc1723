// The start-up sequence of the main window, run against a fresh home folder and a fake program
// folder: where the configuration directory lands and what is seeded into it.

#include "support/config_directory.h"
#include "support/seeding.h"

#include "unit/folder_tree.h"
#include "unit/scoped_env.h"
#include "unit/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using testing_env::ScopedEnv;

namespace
{

class FirstRun : public ::testing::Test
{
protected:
    FirstRun()
    {
        fs::create_directories(home);
        env.set("HOME", home).unset("XDG_CONFIG_HOME").unset("XDG_DATA_HOME");
        WriteFileAt(app + "Quillmix", "program");
        WriteFileAt(app + "Quillmix.ini", "[Options]\r\n");
        WriteFileAt(app + "userdata/trees/Letters.qmt", "letters");
        WriteFileAt(app + "userdata/trees/Replies.qmt", "replies");
        WriteFileAt(app + "userdata/vars/Default.qmv", "vars");
    }

    // What the main window does at start-up.
    std::string Start()
    {
        std::string configDirectory;
        bool portableMode = false;
        ZB_GetConfigDirectory(app, configDirectory, true, "Quillmix", "Corvalen/Quillmix", portableMode);
        ZB_SeedFileIntoDirectory(app, "Quillmix.ini", configDirectory, true);
        if (configDirectory != app) {
            ZB_SeedSubdirectory("userdata", configDirectory, app);
            const std::string userData = configDirectory + "userdata";
            ZB_SeedSubdirectory("trees", userData, app + "userdata");
            ZB_SeedSubdirectory("vars", userData, app + "userdata");
        }
        return configDirectory;
    }

    TempFolder temp;
    const std::string home = temp / "home";
    const std::string app = temp / "app/";
    ScopedEnv env;
};

} // namespace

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

TEST_F(FirstRun, PortableUseSeedsNothing)
{
    WriteFileAt(app + "ConfigDir.ini", "PORTABLE=1\r\n");
    const std::set<std::string> shipped = ListTree(app);
    EXPECT_EQ(Start(), app);
    EXPECT_EQ(ListTree(app), shipped);
    EXPECT_EQ(ListTree(home), std::set<std::string>{});
}

TEST_F(FirstRun, AConfiguredFolderIsSeededLikeTheDefault)
{
    WriteFileAt(app + "ConfigDir.ini", "// where the letters live\r\nCONFIGDIR=%APPDATA%\r\n");
    const std::string config = Start();
    EXPECT_EQ(config, home + "/.config/Corvalen/Quillmix/");
    EXPECT_EQ(
        ListTree(config),
        (std::set<std::string>{"Quillmix.ini", "userdata/", "userdata/trees/", "userdata/trees/Letters.qmt",
                               "userdata/trees/Replies.qmt", "userdata/vars/", "userdata/vars/Default.qmv"}));
    EXPECT_FALSE(fs::exists(home + "/Documents"));
}
