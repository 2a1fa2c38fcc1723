// The one file writer, case by case as its table lists them. Cases that need permissions to stop
// the writer run as an ordinary user (see unit/unprivileged.h).
#include "platform/file_writer.h"

#include "unit/temp_folder.h"
#include "unit/unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace std::string_literals;
namespace fs = std::filesystem;
using platform::FileWriteResult;
using platform::WriteFileContents;
using Failure = FileWriteResult::Failure;

namespace {

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct stat Stat(const std::string& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

void ExpectFailure(const FileWriteResult& result, Failure failure, int error, const std::string& what)
{
    EXPECT_EQ(result.failure, failure) << what;
    EXPECT_EQ(result.error, error) << what << ": " << platform::FileWriteErrorText(result);
}

TEST(FileWriter, CreatesFilesAndReplacesThemKeepingTheirPermissions)
{
    TempFolder dir;
    const mode_t umask = ::umask(027);
    const bool created = static_cast<bool>(WriteFileContents(dir / "new.txt", "one"));
    ::umask(umask);
    ASSERT_TRUE(created);
    EXPECT_EQ(TempFolder::Read(dir / "new.txt"), "one");
    EXPECT_EQ(Stat(dir / "new.txt").st_mode & 07777, 0640u); // as any new file: 0666 less the umask

    const std::string file = dir.Write("old.txt", "old contents");
    ::chmod(file.c_str(), 0604);
    const ino_t before = Stat(file).st_ino;
    ASSERT_TRUE(WriteFileContents(file, "new\0bytes"s));
    EXPECT_EQ(TempFolder::Read(file), "new\0bytes"s);
    EXPECT_EQ(Stat(file).st_mode & 07777, 0604u);
    EXPECT_NE(Stat(file).st_ino, before); // replaced by a complete new file, not rewritten
    EXPECT_EQ(NamesIn(dir.str()), (std::vector<std::string>{"new.txt", "old.txt"}));
}

TEST(FileWriter, FollowsSymbolicLinksToTheFileTheyName)
{
    TempFolder dir;
    const std::string real = dir.Write("real.txt", "old");
    fs::create_directory(dir / "sub");
    fs::create_symlink("../real.txt", dir / "sub/inner");   // relative to its own folder
    fs::create_symlink("sub/inner", dir / "outer");         // a chain of two links
    fs::create_symlink(dir / "made.txt", dir / "dangling"); // names a file that does not exist yet
    fs::create_symlink("loop", dir / "loop");

    ASSERT_TRUE(WriteFileContents(dir / "outer", "through the chain"));
    EXPECT_EQ(TempFolder::Read(real), "through the chain");
    EXPECT_TRUE(fs::is_symlink(dir / "outer"));
    EXPECT_TRUE(fs::is_symlink(dir / "sub/inner"));

    ASSERT_TRUE(WriteFileContents(dir / "dangling", "created"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    EXPECT_EQ(TempFolder::Read(dir / "made.txt"), "created");

    ExpectFailure(WriteFileContents(dir / "loop", "x"), Failure::Create, ELOOP, "a link to itself");
    EXPECT_TRUE(fs::is_symlink(dir / "loop"));
    EXPECT_EQ(NamesIn(dir.str()), (std::vector<std::string>{"dangling", "loop", "made.txt", "outer", "real.txt", "sub"}));
}

TEST(FileWriter, RefusesWhatItMayNotReplaceAndLeavesNothingBehind)
{
    TempFolder dir;
    const std::string readOnly = dir.Write("read-only.txt", "kept");
    ::chmod(readOnly.c_str(), 0444); // read-only even for root, as a write-protected file is
    fs::create_directory(dir / "folder");
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {readOnly, EACCES},
        {dir / "folder", EISDIR},
        {dir / "missing/x.txt", ENOENT},
        {"", ENOENT},
        {(dir / "a") + '\0' + "b", ENOENT},
    };
    for (const auto& c : cases)
        ExpectFailure(WriteFileContents(c.path, "new"), Failure::Create, c.error, c.path);
    EXPECT_EQ(TempFolder::Read(readOnly), "kept");
    EXPECT_EQ(Stat(readOnly).st_mode & 07777, 0444u);
    EXPECT_EQ(NamesIn(dir.str()), (std::vector<std::string>{"folder", "read-only.txt"}));
}

TEST(FileWriter, ReplacesFilesWhoseNamesReachTheLengthLimit)
{
    TempFolder dir;
    const std::string name = std::string(251, 'n') + ".dat"; // 255 bytes, the most a name may have
    ASSERT_TRUE(WriteFileContents(dir / name, "first"));
    ASSERT_TRUE(WriteFileContents(dir / name, "second"));
    EXPECT_EQ(TempFolder::Read(dir / name), "second");
    EXPECT_EQ(NamesIn(dir.str()), std::vector<std::string>{name});
}

// A folder an ordinary user may not write in, holding a file anyone may write and a read-only one;
// beside it a shared folder (sticky, as /tmp) holding a file that belongs to someone else.
struct LockedFolders {
    TempFolder dir;
    std::string locked = dir / "locked";
    std::string writable = dir / "locked/writable.txt";
    std::string readOnly = dir / "locked/read-only.txt";
    std::string shared = dir / "shared";
    std::string othersFile = dir / "shared/others.txt";

    LockedFolders()
    {
        OpenToAll(dir.str());
        fs::create_directory(locked);
        fs::create_directory(shared);
        dir.Write("locked/writable.txt", "old contents of the writable file");
        dir.Write("locked/read-only.txt", "read-only");
        dir.Write("shared/others.txt", "old");
        ::chmod(writable.c_str(), 0666);
        ::chmod(readOnly.c_str(), 0444);
        ::chmod(othersFile.c_str(), 0666);
        ::chmod(locked.c_str(), 0555);
        OpenToAll(shared, true);
    }
    ~LockedFolders() { ::chmod(locked.c_str(), 0755); }
};

// Written in place, a file would be neither version after a crash part-way: it is refused, and
// the reason says why.
TEST(FileWriter, RefusesAWritableFileWhoseFolderIsLocked)
{
    LockedFolders folders;
    const auto results = RunUnprivileged<std::array<FileWriteResult, 3>>([&] {
        return std::array<FileWriteResult, 3>{
            WriteFileContents(folders.writable, "new"),
            WriteFileContents(folders.readOnly, "new"),
            WriteFileContents(folders.locked + "/new.txt", "new"),
        };
    });
    ASSERT_TRUE(results.has_value());
    ExpectFailure((*results)[0], Failure::Create, EACCES, "writable file in the locked folder");
    EXPECT_TRUE((*results)[0].folderLocked);
    EXPECT_NE(platform::FileWriteErrorText((*results)[0]).find("folder"), std::string::npos);
    EXPECT_EQ(TempFolder::Read(folders.writable), "old contents of the writable file");
    ExpectFailure((*results)[1], Failure::Create, EACCES, "read-only file");
    EXPECT_FALSE((*results)[1].folderLocked);
    EXPECT_EQ(TempFolder::Read(folders.readOnly), "read-only");
    ExpectFailure((*results)[2], Failure::Create, EACCES, "new file in the locked folder");
    EXPECT_FALSE(fs::exists(folders.locked + "/new.txt"));
}

// In a shared folder (sticky, as /tmp) a file that anyone may write but that belongs to someone
// else cannot be replaced: it is refused, and the reason names the folder.
TEST(FileWriter, RefusesAnotherUsersFileInASharedFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a file that belongs to another user, and only root can make one";
    LockedFolders folders;
    const auto result = RunUnprivileged<FileWriteResult>(
        [&] { return WriteFileContents(folders.othersFile, "replaced by another user"); });
    ASSERT_TRUE(result.has_value());
    ExpectFailure(*result, Failure::Create, EPERM, "someone else's file in a sticky folder");
    EXPECT_TRUE(result->folderLocked);
    EXPECT_EQ(TempFolder::Read(folders.othersFile), "old");
    EXPECT_EQ(NamesIn(folders.shared), std::vector<std::string>{"others.txt"});
}

TEST(FileWriter, AWriteThatFailsLeavesTheOldFile)
{
    LockedFolders folders;
    const std::string open = folders.dir.Write("open.txt", "old");
    ::chmod(open.c_str(), 0666);
    const std::string big(4096, 'x');
    const auto result = RunUnprivileged<FileWriteResult>([&] {
        // Files may grow to 1 KiB only: the write fails part-way.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return WriteFileContents(open, big);
    });
    ASSERT_TRUE(result.has_value());
    ExpectFailure(*result, Failure::Write, EFBIG, "beside the file");
    EXPECT_EQ(TempFolder::Read(open), "old");
    EXPECT_EQ(NamesIn(folders.dir.str()), (std::vector<std::string>{"locked", "open.txt", "shared"}));
}

TEST(FileWriter, WritesPipesAndDevicesAsStreamsWithoutWaitingForAReader)
{
    TempFolder dir;
    const std::string pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ExpectFailure(WriteFileContents(pipe, "nobody reads"), Failure::Create, ENXIO, "pipe without a reader");

    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(WriteFileContents(pipe, "through the pipe"));
    char buffer[64] = {};
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(::read(reader, buffer, sizeof buffer))), "through the pipe");
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(pipe));

    // A device of its own (a second null device), never the system's: a writer that replaced it
    // by a file would break the machine the tests run on. Only root may make one.
    const std::string device = dir / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
        ASSERT_TRUE(WriteFileContents(device, "gone"));
        EXPECT_TRUE(fs::is_character_file(device));
    }
}

// Only the writer's own leftovers go: regular files of its exact name pattern that no writer holds
// locked. Anything else of a similar name, a link (and what it names) and a pipe stay.
TEST(RemoveLeftoverTemporaryFiles, RemovesOnlyUnlockedLeftoversOfTheWriter)
{
    TempFolder dir;
    for (const char* name : {".qm0123abcd.tmp", ".qmffffffff.tmp", ".qm89abcdef.tmp", ".qmABCDEF01.tmp",
                             ".qm0123abc.tmp", "x.qm01234567.tmp", ".qm01234567.tmp.dat", "tree.dat"})
        dir.Write(name, "bytes");
    ::chmod((dir / ".qmffffffff.tmp").c_str(), 0200); // had the mode of a write-only file
    fs::create_directory(dir / ".qm11111111.tmp");
    fs::create_symlink(dir / "tree.dat", dir / ".qm22222222.tmp");
    ASSERT_EQ(::mkfifo((dir / ".qm33333333.tmp").c_str(), 0600), 0);

    // Another copy of the program writing this one (a lock of another open file description).
    const int writing = ::open((dir / ".qm89abcdef.tmp").c_str(), O_WRONLY);
    ASSERT_GE(writing, 0);
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);
    platform::RemoveLeftoverTemporaryFiles(dir.str());
    ::close(writing);

    EXPECT_EQ(NamesIn(dir.str()),
              (std::vector<std::string>{".qm01234567.tmp.dat", ".qm0123abc.tmp", ".qm11111111.tmp",
                                        ".qm22222222.tmp", ".qm33333333.tmp", ".qm89abcdef.tmp",
                                        ".qmABCDEF01.tmp", "tree.dat", "x.qm01234567.tmp"}));
    EXPECT_EQ(TempFolder::Read(dir / "tree.dat"), "bytes");

    platform::RemoveLeftoverTemporaryFiles(dir.str());
    EXPECT_FALSE(fs::exists(dir / ".qm89abcdef.tmp")) << "its writer has gone";
}

} // namespace
