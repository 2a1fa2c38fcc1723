/*
 * Tests the result-output helpers by the bytes they leave behind. ResultFilePath turns a target
 * name and the caller's folder into a path. WriteResultText sends the letter either to the given
 * stream (target "stdout") or to that path, and reports failures on the error stream.
 * RemoveUnusedResultFile deletes a leftover result file. Stream results are read back from a
 * std::tmpfile and file results through TempFolder. The expectations show that the stream gets LF
 * line ends plus one closing LF, a file gets CRLF with nothing added, and both get UTF-8.
 */
#include "composer/result_output.h"

#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

namespace fs = std::filesystem;

// Deleter for std::unique_ptr, so each temporary stream is closed when the test returns, also
// after a failing ASSERT ends it early.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Rewinds first because the writer leaves the position at the end. It then reads 256-byte blocks
// until fread returns 0, appending by count so embedded zero bytes survive.
std::string ReadBack(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    char buffer[256];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file))
        text.append(buffer, n);
    return text;
}

TEST(ResultFilePath, ResolvesTargets)
{
    // Relative names belong to the caller's folder, whatever the current directory is now.
    EXPECT_EQ(ResultFilePath("", "/home/ann/"), "");
    // Only the exact lower-case name selects the stream; like an empty name, it yields an empty
    // path, meaning no file.
    EXPECT_EQ(ResultFilePath("stdout", "/home/ann/"), "");
    // The comparison is case-sensitive, so this is an ordinary file name in the caller's folder.
    EXPECT_EQ(ResultFilePath("STDOUT", "/home/ann/"), "/home/ann/STDOUT");
    EXPECT_EQ(ResultFilePath("letter.txt", "/home/ann/"), "/home/ann/letter.txt");
    EXPECT_EQ(ResultFilePath("out/letter.txt", "/home/ann/"), "/home/ann/out/letter.txt");
    // Dot segments are kept as written: the path is joined, never normalised.
    EXPECT_EQ(ResultFilePath("./notes.txt", "/home/ann/"), "/home/ann/./notes.txt");
    // The folder lacks its trailing slash here and one is inserted between folder and name.
    EXPECT_EQ(ResultFilePath("../notes.txt", "/home/ann"), "/home/ann/../notes.txt");
    // An absolute name ignores the caller's folder.
    EXPECT_EQ(ResultFilePath("/tmp/letter.txt", "/home/ann/"), "/tmp/letter.txt");
    EXPECT_EQ(ResultFilePath("letter.txt", ""), "letter.txt"); // the caller's folder was gone
}

TEST(WriteResultText, StandardOutputGetsLfLinesAndOneMoreLf)
{
    const std::unique_ptr<std::FILE, FileCloser> out(std::tmpfile());
    ASSERT_TRUE(out);
    // Each CRLF pair becomes one LF, and an LF is added after the last line. The folder argument
    // is never touched for this target.
    WriteResultText("Dear Ann,\r\nthanks.\r\n\r\nBob", "stdout", "/nowhere/", out.get(), stderr);
    EXPECT_EQ(ReadBack(out.get()), "Dear Ann,\nthanks.\n\nBob\n");
}

TEST(WriteResultText, FileWithoutFolderGoesToTheCallersFolderWithCrlf)
{
    TempFolder caller;
    // The old file is longer than the new text, so exact equality below proves the file was
    // truncated, not overwritten in place.
    caller.Write("letter.txt", "an old and much longer result that must vanish");
    // A lone LF is widened to CRLF while an existing CRLF stays a single pair.
    WriteResultText("Dear Ann,\r\nline two\nend", "letter.txt", caller.str() + "/", stdout, stderr);
    EXPECT_EQ(TempFolder::Read(caller / "letter.txt"), "Dear Ann,\r\nline two\r\nend");
}

// The letter leaves in UTF-8: accented letters, the euro sign and an undefined byte (as the C1
// control of its number), in both targets.
TEST(WriteResultText, BothTargetsCarryUtf8)
{
    const std::string letter = "J\xFCrgen M\xFCller \x80\r\n\x81";
    const std::unique_ptr<std::FILE, FileCloser> out(std::tmpfile());
    ASSERT_TRUE(out);
    WriteResultText(letter, "stdout", "/nowhere/", out.get(), stderr);
    // The stream form also gains its closing LF, so the conversion is checked under both line-end
    // rules.
    EXPECT_EQ(ReadBack(out.get()), "J\xC3\xBCrgen M\xC3\xBCller \xE2\x82\xAC\n\xC2\x81\n");

    TempFolder caller;
    WriteResultText(letter, "letter.txt", caller.str() + "/", stdout, stderr);
    EXPECT_EQ(TempFolder::Read(caller / "letter.txt"), "J\xC3\xBCrgen M\xC3\xBCller \xE2\x82\xAC\r\n\xC2\x81");
}

TEST(WriteResultText, FileWithFolderIsTakenAsItStands)
{
    TempFolder caller;
    TempFolder elsewhere;
    WriteResultText("x", elsewhere / "out.txt", caller.str() + "/", stdout, stderr);
    EXPECT_EQ(TempFolder::Read(elsewhere / "out.txt"), "x");
    EXPECT_FALSE(fs::exists(caller / "out.txt"));
}

TEST(WriteResultText, AFileThatCannotBeWrittenIsNamedOnOneErrorLine)
{
    TempFolder caller;
    const std::unique_ptr<std::FILE, FileCloser> errors(std::tmpfile());
    ASSERT_TRUE(errors);
    // The folder "missing" does not exist, so creating the file must fail.
    const std::string missing = caller / "missing/out.txt";
    WriteResultText("x", missing, caller.str() + "/", stdout, errors.get());
    // One line: the full path in quotes, then the system's error text, ending in LF.
    EXPECT_EQ(ReadBack(errors.get()), "Cannot create file \"" + missing + "\". No such file or directory\n");

    const std::unique_ptr<std::FILE, FileCloser> none(std::tmpfile());
    ASSERT_TRUE(none);
    WriteResultText("x", "", caller.str() + "/", stdout, none.get());
    EXPECT_EQ(ReadBack(none.get()), "") << "no target is no failure";
    // The folder stays empty, so the empty target created no file.
    EXPECT_TRUE(fs::is_empty(caller.str()));
}

TEST(RemoveUnusedResultFile, RemovesOnlyTheNamedFile)
{
    TempFolder caller;
    caller.Write("letter.txt", "x");
    caller.Write("stdout", "x");
    // Neither "stdout" nor an empty name selects a file, so the existing file named stdout
    // survives.
    RemoveUnusedResultFile("stdout", caller.str() + "/");
    RemoveUnusedResultFile("", caller.str() + "/");
    EXPECT_TRUE(fs::exists(caller / "stdout"));
    RemoveUnusedResultFile("letter.txt", caller.str() + "/");
    EXPECT_FALSE(fs::exists(caller / "letter.txt"));
    // Removing a file that is already gone must neither fail nor throw.
    RemoveUnusedResultFile("letter.txt", caller.str() + "/"); // already gone: nothing happens
}

// A write-protected file is kept as the writer keeps it: the exit must not lose what saving may
// not replace.
TEST(RemoveUnusedResultFile, LeavesLinksPipesFoldersAndWriteProtectedFilesAlone)
{
    TempFolder caller;
    const std::string target = caller.Write("target.txt", "kept");
    fs::create_symlink(target, caller / "link.txt");
    ASSERT_EQ(::mkfifo((caller / "fifo").c_str(), 0600), 0);
    fs::create_directory(caller / "folder");
    const std::string readOnly = caller.Write("read-only.txt", "kept");
    // All write bits are removed, leaving the file read-only for everyone.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (const char* name : {"link.txt", "fifo", "folder", "read-only.txt"})
        RemoveUnusedResultFile(caller / name, "/unused/");
    // The target's content is intact, so the link was not followed.
    EXPECT_EQ(TempFolder::Read(target), "kept");
    EXPECT_EQ(TempFolder::Read(readOnly), "kept");
    EXPECT_TRUE(fs::is_symlink(caller / "link.txt"));
    EXPECT_TRUE(fs::is_fifo(caller / "fifo"));
    EXPECT_TRUE(fs::is_directory(caller / "folder"));
}

} // namespace
