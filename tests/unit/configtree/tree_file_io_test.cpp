/*
 * Tests the file wrappers around the tree's stream reader and writer in a real temporary folder. A
 * saved file must hold exactly the stream bytes. Failures must surface as EFilerError messages
 * naming the absolute path and the system's reason. A failed load must leave the tree in memory
 * untouched, and a failed save must leave the file already on disk untouched. The helpers turn a
 * thrown EFilerError into its message, build a small sample tree, and count folder entries so a
 * leftover temporary file shows up.
 */
#include "configtree/custom_config_tree_view.h"
#include "configtree/filer_error.h"
#include "unit/temp_folder.h"
#include "tree_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Returns the EFilerError message, or "" when the action returns normally; any other exception
// escapes and fails the test, so "" always means success.
std::string Failure(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EFilerError& error) {
        return error.what();
    }
    return "";
}

// Returns the tree it filled so a call can chain, as in Sample(tree).SaveToFile(file); the
// non-empty comments give the loader a trailer to restore.
TCustomCPCConfigTreeView& Sample(TCustomCPCConfigTreeView& tree)
{
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "Greeting");
    tree.AddRadioNode(group, "Dear");
    tree.AddRadioNode(group, "Hello");
    tree.Comments = "pick one";
    return tree;
}

// Counts every entry, files and folders alike, so a count of 1 after a save means no side file was
// left.
int FilesIn(const TempFolder& folder)
{
    return static_cast<int>(std::distance(fs::directory_iterator(folder.str()), fs::directory_iterator()));
}

} // namespace

TEST(TreeFileOnDisk, SavesAndLoadsTheSameBytesAsTheStreams)
{
    TempFolder folder;
    TCustomCPCConfigTreeView tree;
    Sample(tree);
    const std::string file = folder / "letters.dat";
    tree.SaveToFile(file);
    // Comparing with the TMemoryStream bytes pins the file to the stream format, with nothing
    // added before or after.
    EXPECT_EQ(TempFolder::Read(file), tree_bytes::Save(tree));

    TCustomCPCConfigTreeView loaded;
    loaded.LoadFromFile(file);
    EXPECT_EQ(tree_bytes::Save(loaded), tree_bytes::Save(tree));
    EXPECT_EQ(loaded.Comments, "pick one");
    EXPECT_EQ(FilesIn(folder), 1) << "no temporary file is left behind";
}

TEST(TreeFileOnDisk, OpenAndCreateFailuresNameTheFullPathAndTheReason)
{
    TempFolder folder;
    TCustomCPCConfigTreeView tree;
    const std::string missing = folder / "missing.dat";
    // Each message is "Cannot open file", the quoted path, a period, then the system's text for
    // the error.
    EXPECT_EQ(Failure([&] { tree.LoadFromFile(missing); }),
              "Cannot open file \"" + missing + "\". No such file or directory");
    EXPECT_EQ(Failure([&] { tree.LoadFromFile(folder.str()); }),
              "Cannot open file \"" + folder.str() + "\". Is a directory");
    // A pipe would block the load until some other program writes to it.
    const std::string pipe = folder / "pipe.dat";
    // ASSERT stops here if the pipe cannot be made, since the next check would otherwise meet a
    // missing file instead of a FIFO.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(Failure([&] { tree.LoadFromFile(pipe); }), "Cannot open file \"" + pipe + "\". Invalid argument");

    const std::string noFolder = folder / "nowhere/tree.dat";
    // The folder "nowhere" never exists, so creating the file fails before anything is written.
    EXPECT_EQ(Failure([&] { tree.SaveToFile(noFolder); }),
              "Cannot create file \"" + noFolder + "\". No such file or directory");
    EXPECT_EQ(Failure([&] { tree.SaveToFile(folder.str()); }),
              "Cannot create file \"" + folder.str() + "\". Is a directory");
    // Opened but not written, as on a full disk: the user is told why.
    EXPECT_EQ(Failure([&] { tree.SaveToFile("/dev/full"); }),
              "Cannot write file \"/dev/full\". No space left on device");

    // A relative name is reported with its full path.
    const fs::path before = fs::current_path();
    // The working directory is process-wide; EXPECT_EQ never returns early, so the restore below
    // always runs.
    fs::current_path(folder.str());
    // The relative name is expected in absolute form with "sub/.." folded away, even though "sub"
    // does not exist.
    EXPECT_EQ(Failure([&] { tree.LoadFromFile("sub/../none.dat"); }),
              "Cannot open file \"" + (folder / "none.dat") + "\". No such file or directory");
    fs::current_path(before);
}

// A file that holds no whole tree is refused with its name and the reason, and the tree keeps
// every node and its comments: nothing of a half-read file is shown.
TEST(TreeFileOnDisk, AFileThatHoldsNoWholeTreeChangesNothing)
{
    TempFolder folder;
    TCustomCPCConfigTreeView saved;
    // The whole sample serves only to cut a file that ends in the middle of a tree.
    const std::string whole = tree_bytes::Save(Sample(saved));
    TCustomCPCConfigTreeView tree;
    tree.AddGroupNode(nullptr, "Shown");
    tree.Comments = "shown comments";
    const std::string before = tree_bytes::Save(tree);
    // Three inputs that hold no whole tree: nothing at all, the first half of a valid file, and
    // plain text.
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"empty", ""},
                                      {"truncated", whole.substr(0, whole.size() / 2)},
                                      {"plain text", "Dear Sir,\r\nthis is no tree.\r\n"}}) {
        const std::string file = folder.Write(name + ".dat", bytes);
        const std::string failure = Failure([&] { tree.LoadFromFile(file); });
        // rfind(prefix, 0) == 0 is a starts-with test; the reason after the prefix varies with
        // where reading stopped, so only its presence is checked.
        EXPECT_EQ(failure.rfind("Cannot read file \"" + file + "\". ", 0), 0u) << name << ": " << failure;
        EXPECT_GT(failure.size(), ("Cannot read file \"" + file + "\". ").size()) << name << ": the reason";
        EXPECT_EQ(tree_bytes::Save(tree), before) << name;
        EXPECT_EQ(tree.Comments, "shown comments") << name;
    }
}

TEST(TreeFileOnDisk, AFailedSaveLeavesTheOldFileIntact)
{
    TempFolder folder;
    // The 0640 mode set below is checked after the successful save to show the replacement keeps
    // it.
    const std::string file = folder.Write("letters.dat", "the old tree");
    ::chmod(file.c_str(), 0640);

    // Deeper than any reader accepts: the writer refuses part-way through.
    TCustomCPCConfigTreeView deep;
    TTreeNode* parent = nullptr;
    // 1001 nested groups is one level more than the 1000 the reader accepts in
    // NestingIsBoundedOnBothSides.
    for (int i = 0; i < 1001; ++i)
        parent = deep.AddGroupNode(parent, "level");
    // This message names no file, unlike the open and create failures.
    EXPECT_EQ(Failure([&] { deep.SaveToFile(file); }), "Stream write error");
    EXPECT_EQ(TempFolder::Read(file), "the old tree");
    // Still one entry: the partial output was discarded, not left beside the old file.
    EXPECT_EQ(FilesIn(folder), 1);

    // A successful save replaces it and keeps its permissions.
    TCustomCPCConfigTreeView tree;
    Sample(tree).SaveToFile(file);
    EXPECT_EQ(TempFolder::Read(file), tree_bytes::Save(tree));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // Masking with 0777 keeps only the permission bits, dropping the file-type bits of st_mode.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(TreeFileOnDisk, SavingThroughASymbolicLinkReplacesTheFileItNames)
{
    TempFolder folder;
    const std::string target = folder.Write("real.dat", "old");
    const std::string link = folder / "link.dat";
    fs::create_symlink(target, link);
    TCustomCPCConfigTreeView tree;
    Sample(tree).SaveToFile(link);
    // The link stays a link and the new bytes land in its target, so the writer followed the link
    // rather than replacing it with a regular file.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempFolder::Read(target), tree_bytes::Save(tree));
}
