/*
 * Tests splitting a command line into folder, base name, extension and arguments. The path part is
 * taken as the longest leading text that names an existing file. A second test covers stripping
 * the folder and extension from a command line. Split fills every output with "stale" first, so an
 * output the function fails to assign shows up in the comparison.
 */
#include "support/command_line_split.h"

#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct SplitResult {
    std::string folder;
    std::string name;
    std::string extension;
    std::string arguments;
    bool operator==(const SplitResult&) const = default;
};

// Lets gtest print both sides of a failed comparison in readable form.
std::ostream& operator<<(std::ostream& out, const SplitResult& r)
{
    return out << "{" << r.folder << " | " << r.name << " | " << r.extension << " | " << r.arguments << "}";
}

SplitResult Split(const std::string& commandLine)
{
    SplitResult r{"stale", "stale", "stale", "stale"};
    // The outputs are passed by reference. The prefill shows that each one is overwritten, even
    // when the result is empty.
    ZB_SplitCommandLine(commandLine, r.folder, r.name, r.extension, r.arguments);
    return r;
}

TEST(SplitCommandLine, FindsTheLongestExistingPathBeforeTheArguments)
{
    TempFolder dir;
    std::filesystem::create_directory(dir / "My Files");
    dir.Write("My Files/Letter one.dat", "x");
    dir.Write("My Files/Letter", "x");
    dir.Write("My Files/.profile", "x");
    // The folder and file names contain blanks, so the split cannot simply stop at the first
    // blank.
    const std::string folder = dir / "My Files";

    const struct {
        std::string commandLine;
        SplitResult expected;
    } cases[] = {
        {folder + "/Letter one.dat -x", {folder, "Letter one", "dat", "-x"}},
        {folder + "/Letter one.dat", {folder, "Letter one", "dat", ""}},
        {folder + "/Letter one.dat  two blanks", {folder, "Letter one", "dat", " two blanks"}},
        {folder + "/Letter two.dat -x", {folder, "Letter", "", "two.dat -x"}},
        {folder + "/.profile", {folder, "", "profile", ""}},
        // Nothing exists: the whole line is the path.
        {folder + "/missing.txt -x", {folder, "missing", "txt -x", ""}},
        {"/", {"", "", "", ""}},
        {"", {"", "", "", ""}},
        // Relative and network paths count as existing: taken whole.
        {"notes.v2.txt -q", {"", "notes.v2", "txt -q", ""}},
        {"//server/share/a b.txt", {"//server/share", "a b", "txt", ""}},
    };
    // "Letter two.dat" does not exist but "Letter" does, so the path stops there. With nothing
    // existing, the extension is everything after the last dot, giving "txt -x". Only one
    // separating blank is dropped, so " two blanks" keeps its leading blank. ".profile" has an
    // empty name.
    for (const auto& c : cases)
        EXPECT_EQ(Split(c.commandLine), c.expected) << c.commandLine;
}

TEST(BaseNameFromCommandLine, IsTheNameWithoutFolderAndExtension)
{
    EXPECT_EQ(ZB_BaseNameFromCommandLine("trees/Standard letters.dat"), "Standard letters");
    // Only the last extension is removed.
    EXPECT_EQ(ZB_BaseNameFromCommandLine("archive.tar.gz"), "archive.tar");
    EXPECT_EQ(ZB_BaseNameFromCommandLine(""), "");
}

} // namespace
