/*
 * Checks the path helpers against the local disk. It covers telling network or relative paths from
 * absolute local ones, testing files for existence, adding and removing a trailing slash, cutting
 * a path to its parent folder, and finding the program folder and moving the working directory
 * there. Disk tests build their files in a TempFolder.
 */
#include "support/app_directory.h"
#include "support/path_helpers.h"

#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace std::string_literals;

namespace
{

TEST(IsUncOrRelativePath, OnlyAbsoluteLocalPathsGoToTheDisk)
{
    // A leading double slash counts, and so does any first character other than a slash; the empty
    // string counts as neither.
    const struct {
        std::string path;
        bool uncOrRelative;
    } cases[] = {
        {"//server/share/file", true},
        {"//", true},
        {"name.txt", true},
        {"./name.txt", true},
        {"../x", true},
        {"x", true},
        {"\\\\server\\share", true}, // backslashes are ordinary name characters here
        {"", false},
        {"/", false},
        {"/etc/passwd", false},
        {"/nonexistent/file", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZB_IsUncOrRelativePath(c.path), c.uncOrRelative) << c.path;
}

// Absolute paths are checked on disk and must lead to a regular file through any symlink, so a
// folder or a dangling link gives false. Network and relative paths are reported present without a
// look.
TEST(FileExists, TestsAbsolutePathsOnDiskAndTrustsTheRest)
{
    TempFolder dir;
    const std::string file = dir.Write("letter.txt", "x");
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_symlink(dir / "gone", dir / "dangling");

    EXPECT_TRUE(ZB_FileExists(file));
    EXPECT_FALSE(ZB_FileExists(dir / "sub")); // a folder is no file
    EXPECT_FALSE(ZB_FileExists(dir / "missing"));
    EXPECT_FALSE(ZB_FileExists(dir / "dangling"));
    EXPECT_FALSE(ZB_FileExists(""));
    EXPECT_FALSE(ZB_FileExists(file + "\0junk"s)); // never tests a shorter name
    EXPECT_TRUE(ZB_FileExists("//nowhere/at/all"));
    EXPECT_TRUE(ZB_FileExists("no such relative file"));
    EXPECT_FALSE(ZB_FileExists("/" + std::string(100000, 'x')));
}

TEST(FileExists, FileInAFolderThatCannotBeSearchedIsNotFound)
{
    // Without search permission on locked, the file inside it cannot be reached.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root passes every permission check";
    TempFolder dir;
    std::filesystem::create_directory(dir / "locked");
    const std::string file = dir.Write("locked/inside.txt", "x");
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::none);
    EXPECT_FALSE(ZB_FileExists(file));
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
}

TEST(TrailingSeparator, ExcludeAndIncludeFollowTheirRules)
{
    // Exclude drops one trailing slash but keeps a lone root. Include adds a slash unless the text
    // is empty or already ends in one. A backslash is an ordinary character to both.
    const struct {
        std::string text;
        std::string excluded;
        std::string included;
    } cases[] = {
        {"", "", ""},
        {"/", "/", "/"},
        {"//", "/", "//"},
        {"/home/ann/", "/home/ann", "/home/ann/"},
        {"/home/ann//", "/home/ann/", "/home/ann//"},
        {"/home/ann", "/home/ann", "/home/ann/"},
        {"a", "a", "a/"},
        {"dir\\", "dir\\", "dir\\/"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ZB_ExcludeTrailingSlash(text);
        EXPECT_EQ(text, c.excluded) << c.text;
        text = c.text;
        ZB_IncludeTrailingBackslash(text);
        EXPECT_EQ(text, c.included) << c.text;
    }
}

TEST(ParentDirectory, CutsAtTheLastInnerSeparator)
{
    const struct {
        std::string path;
        std::string parent;
    } cases[] = {
        {"/a/b/", "/a"},
        {"/a/b", "/a"},
        {"/a", "/a"}, // the first character never cuts
        {"/", "/"},
        {"name", "name"},
        {"", ""},
        {"a/", "a/"},
        {"a//", "a"},
        {"http://host/dir/file.txt", "http://host/dir"},
        {"http://host", "http:/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZB_ParentDirectory(c.path), c.parent) << c.path;
}

TEST(GetAppDirectory, GivesTheProgramFolderWithOneTrailingSeparator)
{
    // The stale text is overwritten. The folder must hold this test binary, unit_support, which is
    // compared through /proc/self/exe. A subfolder name gets exactly one separator added.
    std::string folder = "stale";
    const std::string returned = ZB_GetAppDirectory(folder);
    EXPECT_EQ(returned, folder);
    ASSERT_GE(folder.size(), 2u);
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(folder.back(), '/');
    EXPECT_NE(folder[folder.size() - 2], '/');
    EXPECT_TRUE(std::filesystem::equivalent(folder + "unit_support", "/proc/self/exe"));

    std::string withSub;
    EXPECT_EQ(ZB_GetAppDirectory(withSub, "data"), folder + "data/");
    EXPECT_EQ(ZB_GetAppDirectory(withSub, "data/"), folder + "data/");
    EXPECT_EQ(ZB_GetAppDirectory(withSub, ""), folder);
}

class SetCurrentDirToApp : public ::testing::Test
{
protected:
    // Restores the working directory saved in SetUp, so the moves made by the test do not carry
    // into later tests.
    void SetUp() override { saved_ = std::filesystem::current_path(); }
    void TearDown() override { std::filesystem::current_path(saved_); }
    std::filesystem::path saved_;
};

TEST_F(SetCurrentDirToApp, MovesToTheProgramFolderOrStaysOnFailure)
{
    TempFolder dir;
    std::filesystem::current_path(dir.str());
    std::string folder;
    ZB_GetAppDirectory(folder);

    ZB_SetCurrentDirToApp("no such subfolder");
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), dir.str()));

    ZB_SetCurrentDirToApp();
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folder));
}

} // namespace
