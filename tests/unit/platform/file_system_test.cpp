/*
 * Checks the platform file helpers on real files, folders, links and pipes made in a TempFolder:
 * telling files from folders, renaming without replacing, reading a whole file under a size limit,
 * deleting, changing the working folder and finding the running program's path.
 */
#include "platform/file_system.h"
#include "platform/program_path.h"

#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

TEST(FileSystem, TellsFilesFromFoldersAndMissingPaths)
{
    TempFolder dir;
    const std::string file = dir.Write("f", "x");
    fs::create_directory(dir / "d");
    fs::create_symlink(dir / "d", dir / "link-to-d");
    EXPECT_EQ(platform::GetFileKind(file), platform::FileKind::File);
    EXPECT_EQ(platform::GetFileKind(dir / "d"), platform::FileKind::Directory);
    // A link is judged by what it names, so a link to a folder counts as a folder.
    EXPECT_EQ(platform::GetFileKind(dir / "link-to-d"), platform::FileKind::Directory);
    EXPECT_EQ(platform::GetFileKind(dir / "none"), platform::FileKind::Missing);
    EXPECT_EQ(platform::GetFileKind(""), platform::FileKind::Missing);
    // A path with a trailing NUL byte is Missing rather than cut short to the real file.
    EXPECT_EQ(platform::GetFileKind(file + "\0"s), platform::FileKind::Missing);
    EXPECT_TRUE(platform::IsDirectory(dir / "d"));
    EXPECT_FALSE(platform::IsDirectory(file));
}

TEST(FileSystem, RenameNeverReplacesATarget)
{
    TempFolder dir;
    const std::string a = dir.Write("a", "A");
    const std::string b = dir.Write("b", "B");
    // b exists, so the rename fails and b keeps its contents.
    EXPECT_FALSE(platform::RenameFile(a, b));
    EXPECT_EQ(TempFolder::Read(b), "B");
    EXPECT_TRUE(platform::RenameFile(a, dir / "c"));
    EXPECT_EQ(TempFolder::Read(dir / "c"), "A");
    EXPECT_FALSE(fs::exists(a));
    // a has already moved to c, so renaming it again fails.
    EXPECT_FALSE(platform::RenameFile(a, dir / "d"));
}

TEST(FileSystem, ReadsWholeFilesWithinALimit)
{
    TempFolder dir;
    const std::string bytes = "a\0\xFF\r\n"s;
    const std::string file = dir.Write("f", bytes);
    std::string contents = "stale";
    // The limit is inclusive: 5 bytes pass a limit of 5, and the NUL, 0xFF and CR bytes come back
    // unchanged; a limit of 4 gives TooLarge and leaves the output empty rather than stale.
    EXPECT_EQ(platform::ReadWholeFile(file, contents, 5), platform::ReadStatus::Ok);
    EXPECT_EQ(contents, bytes);
    EXPECT_EQ(platform::ReadWholeFile(file, contents, 4), platform::ReadStatus::TooLarge);
    EXPECT_EQ(contents, "");
    EXPECT_EQ(platform::ReadWholeFile(dir / "none", contents, 100), platform::ReadStatus::CannotOpen);
    // A folder cannot be opened for reading as a file.
    EXPECT_EQ(platform::ReadWholeFile(dir.str(), contents, 100), platform::ReadStatus::CannotOpen);
    // A device without a size is still bounded.
    EXPECT_EQ(platform::ReadWholeFile("/dev/zero", contents, 1 << 20), platform::ReadStatus::TooLarge);
    // A pipe with no writer would block the reader for good.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(platform::ReadWholeFile(dir / "pipe", contents, 100), platform::ReadStatus::CannotOpen);
}

TEST(FileSystem, DeleteAndChangeDirectoryReportFailure)
{
    TempFolder dir;
    const std::string file = dir.Write("f", "x");
    EXPECT_TRUE(platform::DeleteFile(file));
    EXPECT_FALSE(platform::DeleteFile(file));
    // DeleteFile refuses a folder.
    EXPECT_FALSE(platform::DeleteFile(dir.str()));

    const fs::path saved = fs::current_path();
    EXPECT_FALSE(platform::SetCurrentDirectory(dir / "none"));
    // A failed change leaves the working folder as it was.
    EXPECT_EQ(fs::current_path(), saved);
    EXPECT_TRUE(platform::SetCurrentDirectory(dir.str()));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), dir.str()));
    // Put back so later tests do not run inside the temporary folder.
    fs::current_path(saved);
}

TEST(ProgramPath, NamesTheRunningProgram)
{
    const std::string path = platform::ProgramPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    // The path ends with the name of this test program, unit_platform.
    EXPECT_EQ(fs::path(path).filename(), "unit_platform");
}

} // namespace
