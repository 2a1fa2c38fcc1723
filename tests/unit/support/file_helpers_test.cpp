/*
 * Tests the file helpers. ZB_RemoveFile deletes regular files only. ZB_RenameToBackup renames a
 * file to the first free name from ".bak1" to ".bak98" and reports Renamed with that path, NoFile,
 * or NoFreeName, which BackupFailureText turns into a message. ZB_SaveTextFile turns every line
 * break into CR LF, replaces the target in place while keeping its permissions, writes through a
 * symlink, and leaves no other file behind.
 */
#include "support/file_helpers.h"

#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

TEST(RemoveFile, DeletesFilesOnly)
{
    TempFolder dir;
    const std::string file = dir.Write("a.txt", "x");
    fs::create_directory(dir / "sub");
    EXPECT_TRUE(ZB_RemoveFile(file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(ZB_RemoveFile(file));
    // A folder is refused and left in place.
    EXPECT_FALSE(ZB_RemoveFile(dir / "sub"));
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
    EXPECT_FALSE(ZB_RemoveFile(""));
}

TEST(RenameToBackup, TakesTheFirstFreeNumber)
{
    TempFolder dir;
    const std::string file = dir.Write("x.dat", "current");
    dir.Write("x.dat.bak1", "one");
    dir.Write("x.dat.bak2", "two");
    // bak1 and bak2 are taken, so the file becomes bak3, and the older backups keep their
    // contents.
    const TBackupResult renamed = ZB_RenameToBackup(file);
    EXPECT_EQ(renamed.outcome, TBackupResult::Outcome::Renamed);
    EXPECT_EQ(renamed.backupPath, file + ".bak3");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(TempFolder::Read(file + ".bak3"), "current");
    EXPECT_EQ(TempFolder::Read(file + ".bak1"), "one");
    EXPECT_EQ(TempFolder::Read(file + ".bak2"), "two");

    // With the file gone, the result is NoFile and no further backup name is used.
    EXPECT_EQ(ZB_RenameToBackup(file).outcome, TBackupResult::Outcome::NoFile); // missing now
    EXPECT_FALSE(fs::exists(file + ".bak4"));
}

TEST(RenameToBackup, StopsAfterNinetyEightNames)
{
    TempFolder dir;
    const std::string file = dir.Write("x.dat", "current");
    for (int n = 1; n <= 97; ++n)
        dir.Write("x.dat.bak" + std::to_string(n), "old");
    // bak1 to bak97 exist, so the file becomes bak98, the last allowed name.
    ZB_RenameToBackup(file);
    EXPECT_EQ(TempFolder::Read(file + ".bak98"), "current");

    dir.Write("x.dat", "newer");
    // All 98 names are now taken, so the file stays where it is and bak99 is never used.
    const TBackupResult none = ZB_RenameToBackup(file);
    EXPECT_EQ(none.outcome, TBackupResult::Outcome::NoFreeName);
    EXPECT_EQ(BackupFailureText(file, none),
              "All backup names from \"" + file + ".bak1\" to \"" + file + ".bak98\" are taken.");
    EXPECT_EQ(TempFolder::Read(file), "newer");
    EXPECT_FALSE(fs::exists(file + ".bak99"));
    EXPECT_EQ(TempFolder::Read(file + ".bak98"), "current");
}

// A name held by anything is taken: a folder or a link, even one that points nowhere, is skipped
// and kept as it is.
TEST(RenameToBackup, SkipsNamesTakenByAnything)
{
    TempFolder dir;
    const std::string file = dir.Write("x.dat", "current");
    fs::create_directory(dir / "x.dat.bak1");
    fs::create_symlink(dir / "nowhere", dir / "x.dat.bak2");
    fs::create_symlink(dir / "x.dat.bak1", dir / "x.dat.bak3");
    // bak1 is a folder, bak2 a dangling link and bak3 a link to a folder, so bak4 is the first
    // free name.
    const TBackupResult renamed = ZB_RenameToBackup(file);
    EXPECT_EQ(renamed.outcome, TBackupResult::Outcome::Renamed);
    EXPECT_EQ(renamed.backupPath, file + ".bak4");
    EXPECT_EQ(TempFolder::Read(file + ".bak4"), "current");
    EXPECT_TRUE(fs::is_directory(dir / "x.dat.bak1"));
    EXPECT_EQ(fs::read_symlink(dir / "x.dat.bak2"), dir / "nowhere");
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST(SaveTextFile, WritesEveryLineBreakAsCrLf)
{
    TempFolder dir;
    const std::string file = dir / "out.xml";
    // A lone CR, a lone LF and a CR LF each become exactly one CR LF, so "\r\n" is not doubled.
    ASSERT_TRUE(ZB_SaveTextFile("a\rb\nc\r\n", file));
    EXPECT_EQ(TempFolder::Read(file), "a\r\nb\r\nc\r\n");

    // Bytes other than line breaks, including NUL and non-ASCII, are written unchanged.
    ASSERT_TRUE(ZB_SaveTextFile(std::string("\xE9\0x", 3), file)); // replaces, bytes unchanged
    EXPECT_EQ(TempFolder::Read(file), std::string("\xE9\0x", 3));

    ASSERT_TRUE(ZB_SaveTextFile("", file));
    EXPECT_EQ(TempFolder::Read(file), "");
    // The target is the only entry in the folder, so no temporary file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.str()), fs::directory_iterator()), 1);
}

TEST(SaveTextFile, KeepsThePermissionsOfTheFileItReplaces)
{
    TempFolder dir;
    const std::string file = dir.Write("out.txt", "old");
    // Mode 0640 must survive the replacement.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(ZB_SaveTextFile("new", file));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A folder as target, a missing parent folder, an empty path and a path with a NUL all fail.
// Afterwards the folder holds only "sub".
TEST(SaveTextFile, FailsWithoutTouchingAnything)
{
    TempFolder dir;
    fs::create_directory(dir / "sub");
    EXPECT_FALSE(ZB_SaveTextFile("x", dir / "sub"));          // a folder is in the way
    EXPECT_FALSE(ZB_SaveTextFile("x", dir / "missing/out.txt"));
    EXPECT_FALSE(ZB_SaveTextFile("x", ""));
    EXPECT_FALSE(ZB_SaveTextFile("x", (dir / "a") + std::string(1, '\0') + "b"));
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.str()), fs::directory_iterator()), 1);
}

TEST(SaveTextFile, WritesTheFileALinkNamesAndLeavesAReadOnlyFile)
{
    TempFolder dir;
    const std::string real = dir.Write("real.txt", "old");
    fs::create_symlink("real.txt", dir / "link.txt");
    // The save goes to the link's target, and the link stays a link.
    ASSERT_TRUE(ZB_SaveTextFile("new", dir / "link.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(TempFolder::Read(real), "new");

    ::chmod(real.c_str(), 0444);
    // A read-only target is refused and keeps its old contents.
    EXPECT_FALSE(ZB_SaveTextFile("newer", real));
    EXPECT_EQ(TempFolder::Read(real), "new");
}

} // namespace
