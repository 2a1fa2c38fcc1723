/*
 * Tests the folder helpers. ZB_ForceDirectories makes every missing level of an absolute or
 * relative path, stops at the first level it cannot make while keeping those already made, and
 * creates nothing at or above the share of a "//server/share" path. ZB_DirectoryExists is covered,
 * as is ZB_IsDirectoryWritable, which probes with a fixed-name file and removes it afterwards.
 * ZB_DeleteFile is covered too. ListTree gives relative entries, with a trailing "/" on folders.
 */
#include "support/directory_helpers.h"

#include "unit/current_dir.h"
#include "unit/folder_tree.h"
#include "unit/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(ForceDirectories, CreatesEveryMissingLevel)
{
    TempFolder temp;
    fs::create_directories(temp / "a");

    EXPECT_TRUE(ZB_ForceDirectories(temp / "a/b/c/"));
    // Repeated slashes count as one separator.
    EXPECT_TRUE(ZB_ForceDirectories(temp / "x//y///z"));
    // A path that already exists still returns true.
    EXPECT_TRUE(ZB_ForceDirectories(temp / "a/b/c"));
    EXPECT_EQ(ListTree(temp.str()), (std::set<std::string>{"a/", "a/b/", "a/b/c/", "x/", "x/y/", "x/y/z/"}));
}

TEST(ForceDirectories, WalksARelativePathFromTheCurrentDirectory)
{
    TempFolder temp;
    CurrentDirectory here(temp.str());

    EXPECT_TRUE(ZB_ForceDirectories("rel/sub/"));
    // An empty path succeeds and creates nothing.
    EXPECT_TRUE(ZB_ForceDirectories(""));
    EXPECT_EQ(ListTree(temp.str()), (std::set<std::string>{"rel/", "rel/sub/"}));
}

TEST(ForceDirectories, StopsAtTheFirstFolderItCannotMake)
{
    TempFolder temp;
    WriteFileAt(temp / "file", "x");

    // As root no folder is write-protected; a regular file in the path blocks creation instead.
    EXPECT_FALSE(ZB_ForceDirectories(temp / "file/sub/deeper"));
    // A name containing a double quote is refused, after "kept" has been made.
    EXPECT_FALSE(ZB_ForceDirectories(temp / "kept/\"quoted\"/deeper"));
    EXPECT_FALSE(ZB_ForceDirectories(temp / "\"open/sub"));
    EXPECT_EQ(ListTree(temp.str()), (std::set<std::string>{"file", "kept/"})) << "kept/ was made before the stop";
}

// The server part of "//server/share" is never created as a folder at the root.
TEST(ForceDirectories, CreatesNothingAboveTheShareOfANetworkPath)
{
    const std::string server = "quillmix-no-such-server";
    ASSERT_FALSE(fs::exists("/" + server));
    EXPECT_FALSE(ZB_ForceDirectories("//" + server + "/share/folder/"));
    EXPECT_FALSE(fs::exists("/" + server));

    TempFolder temp;
    fs::create_directories(temp / "srv/share");
    // Prefixing "/" to an absolute path gives a "//" network form whose share already exists, so
    // only the levels below the share are made.
    EXPECT_TRUE(ZB_ForceDirectories("/" + (temp / "srv/share/new/")));
    EXPECT_TRUE(fs::is_directory(temp / "srv/share/new"));
}

TEST(DirectoryExists, IsTrueForFoldersOnly)
{
    TempFolder temp;
    WriteFileAt(temp / "file", "x");
    EXPECT_TRUE(ZB_DirectoryExists(temp.str()));
    EXPECT_TRUE(ZB_DirectoryExists(temp.str() + "/"));
    EXPECT_FALSE(ZB_DirectoryExists(temp / "file"));
    EXPECT_FALSE(ZB_DirectoryExists(temp / "missing"));
    EXPECT_FALSE(ZB_DirectoryExists(""));
}

// A leftover file with the probe's name is overwritten and then removed, so the folder still
// counts as writable and ends empty.
TEST(IsDirectoryWritable, ProbesWithATemporaryFileAndRemovesIt)
{
    TempFolder temp;
    EXPECT_TRUE(ZB_IsDirectoryWritable(temp.str()));
    EXPECT_TRUE(ZB_IsDirectoryWritable(temp.str() + "/"));
    WriteFileAt(temp / "testing_configdir_writability.dat", "left over");
    EXPECT_TRUE(ZB_IsDirectoryWritable(temp.str()));
    EXPECT_EQ(ListTree(temp.str()), std::set<std::string>{});
}

// A missing folder, a file, a folder occupying the probe name, and a symlink at the probe name all
// fail. The link's target keeps its contents.
TEST(IsDirectoryWritable, FailsWhereNoProbeCanBeCreated)
{
    TempFolder temp;
    WriteFileAt(temp / "file", "x");
    WriteFileAt(temp / "target", "keep");
    fs::create_directories(temp / "blocked/testing_configdir_writability.dat");
    fs::create_directories(temp / "linked");
    fs::create_symlink(temp / "target", temp / "linked/testing_configdir_writability.dat");

    EXPECT_FALSE(ZB_IsDirectoryWritable(temp / "missing"));
    EXPECT_FALSE(ZB_IsDirectoryWritable(temp / "file"));
    EXPECT_FALSE(ZB_IsDirectoryWritable(temp / "blocked"));
    EXPECT_FALSE(ZB_IsDirectoryWritable(temp / "linked"));
    EXPECT_EQ(TempFolder::Read(temp / "target"), "keep");
    EXPECT_FALSE(ZB_IsDirectoryWritable("")) << "would probe the root folder";
}

// The second call fails because the file is gone, and a folder is never deleted.
TEST(DeleteFile, ReportsWhetherAFileWasDeleted)
{
    TempFolder temp;
    WriteFileAt(temp / "file", "x");
    EXPECT_TRUE(ZB_DeleteFile(temp / "file"));
    EXPECT_FALSE(ZB_DeleteFile(temp / "file"));
    EXPECT_FALSE(ZB_DeleteFile(temp.str()));
}
