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

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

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
    EXPECT_EQ(ResultFilePath("", "/opt/qm/"), "");
    EXPECT_EQ(ResultFilePath("stdout", "/opt/qm/"), "");
    EXPECT_EQ(ResultFilePath("STDOUT", "/opt/qm/"), "/opt/qm/STDOUT");
    EXPECT_EQ(ResultFilePath("letter.txt", "/opt/qm/"), "/opt/qm/letter.txt");
    EXPECT_EQ(ResultFilePath("out/letter.txt", "/opt/qm/"), "out/letter.txt");
    EXPECT_EQ(ResultFilePath("/tmp/letter.txt", "/opt/qm/"), "/tmp/letter.txt");
}

TEST(WriteResultText, StandardOutputGetsLfLinesAndOneMoreLf)
{
    const std::unique_ptr<std::FILE, FileCloser> out(std::tmpfile());
    ASSERT_TRUE(out);
    WriteResultText("Dear Ann,\r\nthanks.\r\n\r\nBob", "stdout", "/nowhere/", out.get(), stderr);
    EXPECT_EQ(ReadBack(out.get()), "Dear Ann,\nthanks.\n\nBob\n");
}

TEST(WriteResultText, FileWithoutFolderGoesToTheProgramFolderWithCrlf)
{
    TempFolder program;
    program.Write("letter.txt", "an old and much longer result that must vanish");
    WriteResultText("Dear Ann,\r\nline two\nend", "letter.txt", program.str() + "/", stdout, stderr);
    EXPECT_EQ(TempFolder::Read(program / "letter.txt"), "Dear Ann,\r\nline two\r\nend");
}

TEST(WriteResultText, FileWithFolderIsTakenAsItStands)
{
    TempFolder program;
    TempFolder elsewhere;
    WriteResultText("x", elsewhere / "out.txt", program.str() + "/", stdout, stderr);
    EXPECT_EQ(TempFolder::Read(elsewhere / "out.txt"), "x");
    EXPECT_FALSE(fs::exists(program / "out.txt"));
}

TEST(WriteResultText, AFileThatCannotBeWrittenIsNamedOnOneErrorLine)
{
    TempFolder program;
    const std::unique_ptr<std::FILE, FileCloser> errors(std::tmpfile());
    ASSERT_TRUE(errors);
    const std::string missing = program / "missing/out.txt";
    WriteResultText("x", missing, program.str() + "/", stdout, errors.get());
    EXPECT_EQ(ReadBack(errors.get()), "Cannot create file \"" + missing + "\". No such file or directory\n");

    const std::unique_ptr<std::FILE, FileCloser> none(std::tmpfile());
    ASSERT_TRUE(none);
    WriteResultText("x", "", program.str() + "/", stdout, none.get());
    EXPECT_EQ(ReadBack(none.get()), "") << "no target is no failure";
    EXPECT_TRUE(fs::is_empty(program.str()));
}

TEST(RemoveUnusedResultFile, RemovesOnlyTheNamedFile)
{
    TempFolder program;
    program.Write("letter.txt", "x");
    program.Write("stdout", "x");
    RemoveUnusedResultFile("stdout", program.str() + "/");
    RemoveUnusedResultFile("", program.str() + "/");
    EXPECT_TRUE(fs::exists(program / "stdout"));
    RemoveUnusedResultFile("letter.txt", program.str() + "/");
    EXPECT_FALSE(fs::exists(program / "letter.txt"));
    RemoveUnusedResultFile("letter.txt", program.str() + "/"); // already gone: nothing happens
}

// A write-protected file is kept as the writer keeps it: the exit must not lose what saving may
// not replace.
TEST(RemoveUnusedResultFile, LeavesLinksPipesFoldersAndWriteProtectedFilesAlone)
{
    TempFolder program;
    const std::string target = program.Write("target.txt", "kept");
    fs::create_symlink(target, program / "link.txt");
    ASSERT_EQ(::mkfifo((program / "fifo").c_str(), 0600), 0);
    fs::create_directory(program / "folder");
    const std::string readOnly = program.Write("read-only.txt", "kept");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (const char* name : {"link.txt", "fifo", "folder", "read-only.txt"})
        RemoveUnusedResultFile(program / name, "/unused/");
    EXPECT_EQ(TempFolder::Read(target), "kept");
    EXPECT_EQ(TempFolder::Read(readOnly), "kept");
    EXPECT_TRUE(fs::is_symlink(program / "link.txt"));
    EXPECT_TRUE(fs::is_fifo(program / "fifo"));
    EXPECT_TRUE(fs::is_directory(program / "folder"));
}

} // namespace
