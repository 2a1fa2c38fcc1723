#include "platform/directories.h"

#include "fixtures/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

using namespace platform;
using testing_fixtures::TempFolder;

TEST(FilePattern, MatchesAsWindowsDoes)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"Quillmix.ini", "*.*", true},  {"README", "*.*", true},       {".hidden", "*.*", true},
        {"a.b.c", "*.*", true},         {"Notes.DAT", "*.dat", true},  {"notes.dat", "*.DAT", true},
        {"notes.data", "*.dat", false}, {"notes", "*.dat", false},     {"tree1.qmt", "tree?.qmt", true},
        {"tree12.qmt", "tree?.qmt", false}, {"README", "read*.*", true}, {"x", "", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(Directories, CreatesOneLevelAndTellsFoldersFromFiles)
{
    TempFolder temp;
    temp.write("file", "x");

    EXPECT_TRUE(CreateDirectory(temp.path("new")));
    EXPECT_TRUE(IsDirectory(temp.path("new")));
    EXPECT_FALSE(CreateDirectory(temp.path("new"))) << "exists already";
    EXPECT_FALSE(CreateDirectory(temp.path("a/b"))) << "parent missing";
    EXPECT_FALSE(CreateDirectory(temp.path("file/sub"))) << "parent is a file";
    EXPECT_FALSE(IsDirectory(temp.path("file")));
    EXPECT_FALSE(IsDirectory(""));
    EXPECT_FALSE(CreateDirectory(""));
}

TEST(Directories, EnumeratesMatchingEntriesAndDoesNotCountLinkedFoldersAsFolders)
{
    TempFolder temp;
    temp.write("src/one.ini", "1");
    temp.write("src/Two.INI", "2");
    temp.write("src/three.txt", "3");
    temp.mkdir("src/sub.ini");
    std::filesystem::create_directory_symlink(temp.path("src"), temp.path("src/loop.ini"));

    std::map<std::string, bool> seen;
    EXPECT_TRUE(ForEachDirectoryEntry(temp.path("src"), "*.ini",
                                         [&](const DirectoryEntry& e) { seen[e.name] = e.isDirectory; }));
    EXPECT_EQ(seen, (std::map<std::string, bool>{
                        {"one.ini", false}, {"Two.INI", false}, {"sub.ini", true}, {"loop.ini", false}}));

    EXPECT_FALSE(ForEachDirectoryEntry(temp.path("missing"), "*.*", [](const DirectoryEntry&) {}));
    EXPECT_FALSE(ForEachDirectoryEntry(temp.path("src/one.ini"), "*.*", [](const DirectoryEntry&) {}));
}

TEST(CopyFileNoOverwrite, CopiesContentsAndModeIntoANewFile)
{
    TempFolder temp;
    std::string source = temp.write("source.ini", std::string("a\0b\r\n", 5));
    ::chmod(source.c_str(), 0640);

    EXPECT_TRUE(CopyFileNoOverwrite(source, temp.path("copy.ini")));
    EXPECT_EQ(temp.read("copy.ini"), std::string("a\0b\r\n", 5));
    struct stat info;
    ASSERT_EQ(::stat(temp.path("copy.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(CopyFileNoOverwrite, FailsWithoutLeavingAnythingBehind)
{
    TempFolder temp;
    std::string source = temp.write("source.ini", "new");
    temp.write("dest/existing.ini", "mine");
    temp.mkdir("folder");

    EXPECT_FALSE(CopyFileNoOverwrite(source, temp.path("dest/existing.ini")));
    EXPECT_FALSE(CopyFileNoOverwrite(temp.path("missing.ini"), temp.path("dest/a.ini")));
    EXPECT_FALSE(CopyFileNoOverwrite(temp.path("folder"), temp.path("dest/b.ini")));
    EXPECT_FALSE(CopyFileNoOverwrite(source, temp.path("nowhere/c.ini")));
    EXPECT_FALSE(CopyFileNoOverwrite(source, temp.path("source.ini/d.ini")));

    EXPECT_EQ(temp.read("dest/existing.ini"), "mine");
    EXPECT_EQ(temp.tree("dest"), std::set<std::string>{"existing.ini"});
}

TEST(DeleteFile, RemovesFilesOnly)
{
    TempFolder temp;
    temp.write("file", "x");
    temp.mkdir("folder");

    EXPECT_TRUE(DeleteFile(temp.path("file")));
    EXPECT_FALSE(DeleteFile(temp.path("file")));
    EXPECT_FALSE(DeleteFile(temp.path("folder")));
    EXPECT_TRUE(IsDirectory(temp.path("folder")));
}
