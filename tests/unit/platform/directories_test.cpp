/*
 * Tests the platform layer's file-system helpers: matching names against Windows-style wildcard
 * patterns, creating one folder, listing a folder's entries through a callback, and copying a file
 * without replacing an existing one. Each test builds its files inside its own temporary folder.
 */
#include "platform/directories.h"

#include "unit/folder_tree.h"
#include "unit/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

using namespace platform;

// "*.*" matches names with no dot or a leading dot. Letters compare without case, '?' stands for
// exactly one character, and an empty pattern matches nothing. The last case has many stars and
// ends in a letter the name lacks.
TEST(FilePattern, MatchesAsWindowsDoes)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"Quillmix.ini", "*.*", true},
        {"README", "*.*", true},
        {".hidden", "*.*", true},
        {"a.b.c", "*.*", true},
        {"Notes.DAT", "*.dat", true},
        {"notes.dat", "*.DAT", true},
        {"notes.data", "*.dat", false},
        {"notes", "*.dat", false},
        {"tree1.qmt", "tree?.qmt", true},
        {"tree12.qmt", "tree?.qmt", false},
        {"README", "read*.*", true},
        {"x", "", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(Directories, CreatesOneLevelOnly)
{
    TempFolder temp;
    WriteFileAt(temp / "file", "x");

    EXPECT_TRUE(CreateDirectory(temp / "new"));
    EXPECT_TRUE(std::filesystem::is_directory(temp / "new"));
    // Only the last path component is created. An existing folder, a missing parent, a parent that
    // is a file, an empty path and an embedded NUL each give false.
    EXPECT_FALSE(CreateDirectory(temp / "new")) << "exists already";
    EXPECT_FALSE(CreateDirectory(temp / "a/b")) << "parent missing";
    EXPECT_FALSE(CreateDirectory(temp / "file/sub")) << "parent is a file";
    // The failed call must not have turned the file into a folder.
    EXPECT_FALSE(std::filesystem::is_directory(temp / "file"));
    EXPECT_FALSE(CreateDirectory(""));
    // The length argument keeps the NUL inside the three-byte string.
    EXPECT_FALSE(CreateDirectory(std::string("x\0y", 3)));
}

TEST(Directories, EnumeratesMatchingEntriesAndDoesNotCountLinkedFoldersAsFolders)
{
    TempFolder temp;
    WriteFileAt(temp / "src/one.ini", "1");
    WriteFileAt(temp / "src/Two.INI", "2");
    WriteFileAt(temp / "src/three.txt", "3");
    std::filesystem::create_directories(temp / "src/sub.ini");
    // loop.ini links back to src itself. It is listed by name but with isDirectory false, while
    // the real folder sub.ini is true and three.txt does not match.
    std::filesystem::create_directory_symlink(temp / "src", temp / "src/loop.ini");

    std::map<std::string, bool> seen;
    auto record = [&](const DirectoryEntry& e) { seen[e.name] = e.isDirectory; };
    EXPECT_TRUE(ForEachDirectoryEntry(temp / "src", "*.ini", record));
    EXPECT_EQ(seen, (std::map<std::string, bool>{
                        {"one.ini", false}, {"Two.INI", false}, {"sub.ini", true}, {"loop.ini", false}}));

    // A missing path and a regular file both return false.
    EXPECT_FALSE(ForEachDirectoryEntry(temp / "missing", "*.*", [](const DirectoryEntry&) {}));
    EXPECT_FALSE(ForEachDirectoryEntry(temp / "src/one.ini", "*.*", [](const DirectoryEntry&) {}));
}

TEST(CopyFileNoOverwrite, CopiesContentsAndModeIntoANewFile)
{
    TempFolder temp;
    // The content holds a NUL and a CR LF, so only a byte-for-byte copy passes. Mode 0640 must
    // carry over to the new file.
    std::string source = WriteFileAt(temp / "source.ini", std::string("a\0b\r\n", 5));
    ::chmod(source.c_str(), 0640);

    EXPECT_TRUE(CopyFileNoOverwrite(source, temp / "copy.ini"));
    EXPECT_EQ(TempFolder::Read(temp / "copy.ini"), std::string("a\0b\r\n", 5));
    struct stat info;
    ASSERT_EQ(::stat((temp / "copy.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(CopyFileNoOverwrite, FailsWithoutLeavingAnythingBehind)
{
    TempFolder temp;
    std::string source = WriteFileAt(temp / "source.ini", "new");
    WriteFileAt(temp / "dest/existing.ini", "mine");
    std::filesystem::create_directories(temp / "folder");
    ASSERT_EQ(::mkfifo((temp / "pipe").c_str(), 0600), 0);

    EXPECT_FALSE(CopyFileNoOverwrite(source, temp / "dest/existing.ini"));
    // A FIFO source must be refused at once instead of blocking until a writer opens it.
    EXPECT_FALSE(CopyFileNoOverwrite(temp / "pipe", temp / "dest/e.ini")) << "without waiting for a writer";
    EXPECT_FALSE(CopyFileNoOverwrite(temp / "missing.ini", temp / "dest/a.ini"));
    EXPECT_FALSE(CopyFileNoOverwrite(temp / "folder", temp / "dest/b.ini"));
    EXPECT_FALSE(CopyFileNoOverwrite(source, temp / "nowhere/c.ini"));
    EXPECT_FALSE(CopyFileNoOverwrite(source, temp / "source.ini/d.ini"));

    EXPECT_EQ(TempFolder::Read(temp / "dest/existing.ini"), "mine");
    // After six failures, dest must hold only the file it started with, and no partly written
    // copies.
    EXPECT_EQ(ListTree(temp / "dest"), std::set<std::string>{"existing.ini"});
}
