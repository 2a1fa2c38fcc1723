/*
 * Checks how shipped defaults in a program folder are seeded into a configuration folder. A single
 * file is copied only when it is missing, a whole subfolder only when its target is missing, and a
 * recursive copy adds missing files without replacing any. Each test gets a fresh TempFolder
 * holding app/ with the shipped files. config/ is named but not created, so tests can see whether
 * a call made it. ListTree lists the entries of a folder by relative path, with folders ending in
 * a slash.
 */
#include "support/seeding.h"

#include "unit/current_dir.h"
#include "unit/folder_tree.h"
#include "unit/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{

// A program folder with the shipped defaults, and an empty place for a configuration directory.
class Seeding : public ::testing::Test
{
protected:
    Seeding()
    {
        WriteFileAt(app + "Quillmix.ini", "[shipped]\r\n");
        WriteFileAt(app + "userdata/readme.txt", "shipped readme");
        WriteFileAt(app + "userdata/.hidden", "h");
        WriteFileAt(app + "userdata/trees/letters.qmt", "tree");
        WriteFileAt(app + "userdata/trees/more/deep.qmt", "deep");
        WriteFileAt(app + "userdata/vars/people.qmv", "vars");
    }

    // Lists the tree of app/userdata in ListTree form; a full copy must reproduce it exactly, the
    // hidden file included.
    const std::set<std::string> shippedUserData{
        ".hidden",     "readme.txt",          "trees/", "trees/letters.qmt",
        "trees/more/", "trees/more/deep.qmt", "vars/",  "vars/people.qmv",
    };

    TempFolder temp;
    const std::string app = temp / "app/";
    const std::string config = temp / "config/";
};

} // namespace

TEST_F(Seeding, CopiesTheSettingsFileOnlyWhereItIsMissing)
{
    EXPECT_TRUE(ZB_SeedFileIntoDirectory(app, "Quillmix.ini", config, true));
    EXPECT_EQ(TempFolder::Read(config + "Quillmix.ini"), "[shipped]\r\n");

    WriteFileAt(config + "Quillmix.ini", "[mine]");
    EXPECT_TRUE(ZB_SeedFileIntoDirectory(app, "Quillmix.ini", config, true));
    EXPECT_EQ(TempFolder::Read(config + "Quillmix.ini"), "[mine]");
}

TEST_F(Seeding, SeedingAFileHasNothingToDoInTheseCases)
{
    // With no shipped file there is nothing to copy, and that counts as success. The same holds
    // when source and destination are one folder, even when the source is written without its
    // trailing slash.
    fs::remove(app + "Quillmix.ini");
    EXPECT_TRUE(ZB_SeedFileIntoDirectory(app, "Quillmix.ini", config, true)) << "nothing shipped";
    EXPECT_FALSE(fs::exists(config)) << "and no folder made for it";

    WriteFileAt(app + "Quillmix.ini", "[shipped]");
    EXPECT_TRUE(ZB_SeedFileIntoDirectory(app, "Quillmix.ini", app, true)) << "portable use";
    EXPECT_TRUE(ZB_SeedFileIntoDirectory(temp / "app", "Quillmix.ini", app, true));
    EXPECT_EQ(ListTree(temp.str()).count("config/"), 0u);
}

TEST_F(Seeding, SeedingAFileNeedsItsDestinationFolder)
{
    // With folder creation off, a missing destination makes the seed fail. With it on, nested
    // folders are made as needed.
    EXPECT_FALSE(ZB_SeedFileIntoDirectory(app, "Quillmix.ini", config, false));
    EXPECT_FALSE(fs::exists(config));

    EXPECT_TRUE(ZB_SeedFileIntoDirectory(app, "Quillmix.ini", config + "a/b", true));
    EXPECT_TRUE(fs::exists(config + "a/b/Quillmix.ini"));

    // Root ignores write rights; a regular file where a folder should be makes the folder unmakeable.
    WriteFileAt(temp / "file", "x");
    EXPECT_FALSE(ZB_SeedFileIntoDirectory(app, "Quillmix.ini", temp / "file/config", true));
}

TEST_F(Seeding, PathsThatAreNotAbsoluteCountAsPresent)
{
    // A shipped file on a network share is taken as present without a look; when it is not, the
    // copy fails.
    EXPECT_FALSE(
        ZB_SeedFileIntoDirectory("//quillmix-no-such-server/share/app/", "Quillmix.ini", config, true));

    // Under a relative destination every file counts as present: folders are made, nothing copied.
    CurrentDirectory here(temp.str());
    // The folders land under temp/rel, because here makes temp the working directory.
    EXPECT_TRUE(ZB_SeedFileIntoDirectory(app, "Quillmix.ini", "rel/config", true));
    EXPECT_TRUE(ZB_SeedSubdirectory("userdata", "rel/config", app));
    EXPECT_EQ(ListTree(temp / "rel"),
              (std::set<std::string>{"config/", "config/userdata/", "config/userdata/trees/",
                                     "config/userdata/trees/more/", "config/userdata/vars/"}));
}

TEST_F(Seeding, ASubfolderIsCreatedAndFilledOnlyWhenMissing)
{
    // The first call copies the whole shipped tree. The second call finds trees/ already present
    // and adds nothing, even though a file inside it was deleted. An empty source, or one with
    // nothing shipped, still yields an empty folder. A file standing where the parent folder
    // should be makes the call fail.
    EXPECT_TRUE(ZB_SeedSubdirectory("userdata", config, app));
    EXPECT_EQ(ListTree(config + "userdata"), shippedUserData);
    EXPECT_EQ(TempFolder::Read(config + "userdata/trees/more/deep.qmt"), "deep");

    fs::remove(config + "userdata/trees/letters.qmt");
    EXPECT_TRUE(ZB_SeedSubdirectory("trees", config + "userdata", app + "userdata"));
    EXPECT_FALSE(fs::exists(config + "userdata/trees/letters.qmt")) << "an existing folder is left alone";

    EXPECT_TRUE(ZB_SeedSubdirectory("empty", config, ""));
    EXPECT_EQ(ListTree(config + "empty"), std::set<std::string>{});
    EXPECT_TRUE(ZB_SeedSubdirectory("nothing-shipped", config, app));
    EXPECT_TRUE(fs::is_directory(config + "nothing-shipped"));

    WriteFileAt(temp / "file", "x");
    EXPECT_FALSE(ZB_SeedSubdirectory("userdata", temp / "file", app));
}

TEST_F(Seeding, CopyingMissingFilesNeverReplacesAndOnlyEntersMissingFolders)
{
    WriteFileAt(config + "readme.txt", "my readme");
    WriteFileAt(config + "trees/mine.qmt", "mine");

    // readme.txt keeps its own text. Because trees/ already exists, neither letters.qmt nor more/
    // is copied into it; only the absent vars/ is entered and filled.
    EXPECT_TRUE(ZB_CopyMissingFiles(app + "userdata", config));
    EXPECT_EQ(TempFolder::Read(config + "readme.txt"), "my readme");
    EXPECT_EQ(ListTree(config), (std::set<std::string>{".hidden", "readme.txt", "trees/", "trees/mine.qmt",
                                                       "vars/", "vars/people.qmv"}));

    EXPECT_TRUE(ZB_CopyMissingFiles(temp / "missing", config)) << "nothing to enumerate";
}

TEST_F(Seeding, AFolderIsNeverCopiedIntoItself)
{
    const std::set<std::string> before = ListTree(app);
    // The destination lies inside the source, yet the copy yields only the empty folder
    // trees/userdata rather than recursing into its own output. A destination that resolves to the
    // source adds nothing at all.
    EXPECT_TRUE(ZB_SeedSubdirectory("userdata", app + "userdata/trees", app));
    EXPECT_EQ(ListTree(app).size(), before.size() + 1) << "only the empty folder trees/userdata is new";
    EXPECT_TRUE(ZB_CopyMissingFiles(app, app + "/userdata/../"));
    EXPECT_EQ(ListTree(app).size(), before.size() + 1);
}

TEST_F(Seeding, ALinkToAFolderIsNotFollowed)
{
    // The link vars/loop points back at userdata. The copy matches the shipped tree exactly, so
    // the link is neither followed nor copied.
    fs::create_directory_symlink(app + "userdata", app + "userdata/vars/loop");
    EXPECT_TRUE(ZB_SeedSubdirectory("userdata", config, app));
    EXPECT_EQ(ListTree(config + "userdata"), shippedUserData);
}

TEST(CopyFile, CopiesOnlyToANewName)
{
    TempFolder temp;
    WriteFileAt(temp / "a", "a");
    WriteFileAt(temp / "b", "b");
    EXPECT_TRUE(ZB_CopyFile(temp / "a", temp / "c"));
    EXPECT_EQ(TempFolder::Read(temp / "c"), "a");
    EXPECT_FALSE(ZB_CopyFile(temp / "a", temp / "b"));
    EXPECT_EQ(TempFolder::Read(temp / "b"), "b");
    EXPECT_FALSE(ZB_CopyFile(temp / "missing", temp / "d"));
}

TEST(VirtualStore, ThereIsNoShadowCopyToRemove)
{
    EXPECT_FALSE(ZB_DeleteVirtualStoreCopy("/usr/local/bin/Quillmix/Quillmix.ini"));
}
