/*
 * Checks the data-file helpers: making the .dat path for a name in a folder, listing and ordering
 * the names found there, reading and writing variable sets as rows of text, and deleting a file by
 * moving it to a numbered backup. Each test builds its own files in a fresh TempFolder. The path
 * and listing tests share one rule: the extension matches in any letter case, while the name part
 * keeps its case. The delete tests check that when no backup can be made, the original file stays
 * with its contents unchanged.
 */
#include "composer/data_files.h"

#include "unit/temp_folder.h"
#include "unit/unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// DataFilePath joins the folder directly to the name, as the "/u/trees/" case shows, so the folder
// needs a trailing slash.
std::string Folder(const TempFolder& dir)
{
    return dir.str() + "/";
}

TEST(DataFilePath, JoinsFolderNameAndExtension)
{
    EXPECT_EQ(DataFilePath("/u/trees/", "Letter"), "/u/trees/Letter.dat");
    // A dot inside the name is kept, and ".dat" is added after it, giving "v1.2.dat".
    EXPECT_EQ(DataFilePath("/u/trees/", "v1.2"), "/u/trees/v1.2.dat");
}

// A listed name opens its file whatever the letter case of the extension; the name itself is
// never folded.
TEST(DataFilePath, FindsTheFileOfAListedName)
{
    TempFolder dir;
    dir.Write("Up.DAT", "");
    dir.Write("Both.dat", "");
    dir.Write("Both.DAT", "");
    dir.Write("abc.Dat", "");
    dir.Write("abc.DAT", "");
    const std::string folder = Folder(dir);
    EXPECT_EQ(DataFilePath(folder, "Up"), folder + "Up.DAT");
    // Both.dat and Both.DAT exist, and the lowercase extension is the one returned.
    EXPECT_EQ(DataFilePath(folder, "Both"), folder + "Both.dat");
    // Only abc.Dat and abc.DAT exist here, and DAT is chosen over Dat.
    EXPECT_EQ(DataFilePath(folder, "abc"), folder + "abc.DAT");
    // "up" matches no file because the name part is compared with its case, so the default ".dat"
    // spelling comes back, just as it does for Missing.
    EXPECT_EQ(DataFilePath(folder, "up"), folder + "up.dat");
    EXPECT_EQ(DataFilePath(folder, "Missing"), folder + "Missing.dat");
}

TEST(DataFileName, MatchesDatInAnyCase)
{
    // A bare ".dat" and a name with an earlier dot both still count.
    for (const char* name : {"a.dat", "a.DAT", "a.DaT", ".dat", "x.y.dat"})
        EXPECT_TRUE(IsDataFileName(name)) << name;
    // ".dat" must end the name, so a trailing suffix or space fails, as do a missing dot and a
    // bare "dat".
    for (const char* name : {"a.dat.bak1", "a.txt", "adat", "a.da", "dat", "a.dat "})
        EXPECT_FALSE(IsDataFileName(name)) << name;
}

TEST(ListDataFiles, ListsDataFilesOnlyAndSelectsTheCurrentName)
{
    TempFolder dir;
    dir.Write("Alpha.dat", "");
    dir.Write("Beta.DAT", "");
    dir.Write("v1.2.dat", "");
    dir.Write("Gamma.dat.bak1", "");
    dir.Write("notes.txt", "");
    // A directory with a .dat name must be left out of the listing.
    fs::create_directory(dir / "folder.dat");
    // Names that could not open: a pipe and a dangling link; a link to a file opens it.
    ASSERT_EQ(::mkfifo((dir / "pipe.dat").c_str(), 0600), 0);
    fs::create_symlink(dir / "nowhere", dir / "dangling.dat");
    fs::create_symlink(dir / "notes.txt", dir / "linked.dat");

    // Names come back without the extension. Gamma.dat.bak1 and notes.txt are left out because
    // their names do not end in .dat, and folder, pipe and dangling are left out because they
    // cannot be opened, which leaves four names.
    const DataFileListing listing = ListDataFiles(Folder(dir), "v1.2");
    EXPECT_EQ(listing.names, (std::vector<std::string>{"Alpha", "Beta", "linked", "v1.2"}));
    // Guards the index before it is used to read a name.
    ASSERT_GE(listing.selectedIndex, 0);
    EXPECT_EQ(listing.names[listing.selectedIndex], "v1.2");
}

// The order of a Windows folder listing: case-insensitive, by the whole file name (so "a b" and
// "a-b" come before "a"), names equal so in byte order; each name once.
TEST(ListDataFiles, SortsWithoutRegardToCaseAndListsEachNameOnce)
{
    TempFolder dir;
    for (const char* name : {"c.dat", "B.dat", "a.dat", "a-b.dat", "a b.dat", "abc.dat", "ABC.dat", "a_b.dat",
                             "Z.DAT", "Z.dat", "y.Dat", "\xC3\xA9.dat"})
        dir.Write(name, "");
    // The last name's bytes lie above ASCII, and it sorts after every letter. Z.DAT and Z.dat give
    // a single "Z".
    const std::vector<std::string> expected{"a b", "a-b", "a", "ABC", "abc", "a_b", "B", "c", "y", "Z", "\xC3\xA9"};
    // Listing twice must give the same order both times.
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(ListDataFiles(Folder(dir), "").names, expected);
}

TEST(ListDataFiles, CurrentNameComparesCaseSensitivelyAndFallsBackToTheFirst)
{
    TempFolder dir;
    dir.Write("Letter.dat", "");
    dir.Write("Other.dat", "");
    // Only "Letter" exists, not "letter", so nothing matches. The index falls back to 0, the first
    // name in sorted order (Letter before Other).
    const DataFileListing listing = ListDataFiles(Folder(dir), "letter");
    EXPECT_EQ(listing.selectedIndex, 0);
}

TEST(ListDataFiles, EmptyOrMissingFolderSelectsNothing)
{
    TempFolder dir;
    // An empty folder has no first name to fall back to, so the index is -1.
    EXPECT_EQ(ListDataFiles(Folder(dir), "new").selectedIndex, -1);
    // A folder that does not exist gives an empty listing rather than an error.
    const DataFileListing missing = ListDataFiles(dir / "missing/", "new");
    EXPECT_TRUE(missing.names.empty());
    EXPECT_EQ(missing.selectedIndex, -1);
}

TEST(VariableSetText, EveryLineEndEndsARow)
{
    struct Case {
        std::string text;
        std::vector<std::string> rows;
    };
    // CR LF, LF and a lone CR each end a row, and a last row with no line end still counts. In
    // "\r\r\n" the lone CR ends one empty row and the CR LF ends a second. Rows are never trimmed
    // or split at '='.
    const std::vector<Case> cases = {
        {"", {}},
        {"A=1\r\nB=2\r\n", {"A=1", "B=2"}},
        {"A=1\nB=2\n", {"A=1", "B=2"}},
        {"A=1\rB=2\r", {"A=1", "B=2"}},
        {"A=1\r\nB=2", {"A=1", "B=2"}},
        {"A=1\n\r\nB", {"A=1", "", "B"}},
        {"\n", {""}},
        {"\r\r\n", {"", ""}},
        {"A=x=y\r\nA=dup\r\nNoEquals\r\n", {"A=x=y", "A=dup", "NoEquals"}},
        {" A = 1 \t\r\n", {" A = 1 \t"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseVariableSetText(c.text).ToStrings(), c.rows) << testing::PrintToString(c.text);
}

TEST(VariableSetFile, LfFileLoadsAndSavesWithCrlf)
{
    TempFolder dir;
    // The file uses LF line ends and holds a byte above ASCII. That byte must pass through load
    // and save unchanged.
    const std::string path = dir.Write("set.dat", "Name=Ann\nCity=K\xF6ln\n");
    const TRowText rows = LoadVariableSetFile(path);
    EXPECT_EQ(rows.ToStrings(), (std::vector<std::string>{"Name=Ann", "City=K\xF6ln"}));
    const std::string copy = dir / "copy.dat";
    SaveVariableSetFile(copy, rows);
    // Saving writes CR LF after every row, the last one included.
    EXPECT_EQ(TempFolder::Read(copy), "Name=Ann\r\nCity=K\xF6ln\r\n");
}

TEST(VariableSetFile, SaveReplacesTheWholeFileAndEmptySetGivesEmptyFile)
{
    TempFolder dir;
    const std::string path = dir.Write("set.dat", "Old=1\r\nOld=2\r\nOld=3\r\n");
    SaveVariableSetFile(path, {"New=1"});
    EXPECT_EQ(TempFolder::Read(path), "New=1\r\n");
    // An empty set truncates the file to zero bytes rather than removing it.
    SaveVariableSetFile(path, {});
    EXPECT_EQ(TempFolder::Read(path), "");
    // Only set.dat remains, so saving leaves no temporary or backup file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.str()), fs::directory_iterator()), 1);
}

TEST(VariableSetFile, ErrorsNameTheFile)
{
    TempFolder dir;
    const std::string missing = dir / "missing.dat";
    const auto failure = [](const std::string& path) {
        try {
            LoadVariableSetFile(path);
        } catch (const DataFileError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // The message quotes the path and then adds the system's reason text.
    EXPECT_EQ(failure(missing), "Cannot open file \"" + missing + "\". No such file or directory");
    EXPECT_EQ(failure(dir.str()), "Cannot open file \"" + dir.str() + "\". Is a directory");
    const std::string unwritable = dir / "no/such/folder/set.dat";
    // A save into a missing folder throws and creates nothing.
    EXPECT_THROW(SaveVariableSetFile(unwritable, {"A=1"}), DataFileError);
    EXPECT_FALSE(fs::exists(unwritable));
}

TEST(VariableSetFile, OversizedFileIsRefused)
{
    TempFolder dir;
    const std::string path = dir / "huge.dat";
    // The file is made one byte longer than the limit, and loading it must throw.
    fs::resize_file(dir.Write("huge.dat", ""), kMaxVariableSetFileBytes + 1);
    EXPECT_THROW(LoadVariableSetFile(path), DataFileError);
}

TEST(DeleteDataFile, MovesTheFileToTheNextFreeBackup)
{
    TempFolder dir;
    const std::string path = dir.Write("Letter.dat", "current");
    dir.Write("Letter.dat.bak1", "older");
    // .bak1 already holds "older", so the file moves to .bak2. A result of nullopt means the
    // delete succeeded.
    EXPECT_EQ(DeleteDataFile(path), std::nullopt);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(TempFolder::Read(path + ".bak1"), "older");
    EXPECT_EQ(TempFolder::Read(path + ".bak2"), "current");
    EXPECT_EQ(DeleteDataFile(path), std::nullopt) << "a file that is gone already is no failure";
}

// Without a backup the file stays, and the answer names the file and says why.
TEST(DeleteDataFile, KeepsTheFileWhenNoBackupCanBeMade)
{
    const auto refusal = [](const std::string& path) {
        const std::optional<std::string> why = DeleteDataFile(path);
        EXPECT_TRUE(fs::exists(path)) << path;
        EXPECT_EQ(TempFolder::Read(path), "current");
        return why.value_or("");
    };
    TempFolder dir;

    const std::string taken = dir.Write("Taken.dat", "current");
    // With .bak1 through .bak98 all present, the delete is refused and no .bak99 is made. The
    // message names .bak98 as the last one taken.
    for (int n = 1; n <= 98; ++n)
        dir.Write("Taken.dat.bak" + std::to_string(n), "old");
    const std::string allTaken = refusal(taken);
    EXPECT_NE(allTaken.find("\"" + taken + "\" was not deleted"), std::string::npos) << allTaken;
    EXPECT_NE(allTaken.find(".bak98\" are taken"), std::string::npos) << allTaken;
    EXPECT_FALSE(fs::exists(taken + ".bak99"));
    EXPECT_EQ(TempFolder::Read(taken + ".bak98"), "old");

    // The longest name a file may have leaves no room for ".bak1".
    const std::string longest = dir.Write(std::string(251, 'n') + ".dat", "current");
    // 251 characters plus ".dat" make 255, and adding ".bak1" would make 260, so the rename fails
    // with "File name too long".
    const std::string tooLong = refusal(longest);
    EXPECT_NE(tooLong.find(longest + ".bak1\": File name too long"), std::string::npos) << tooLong;
}

TEST(DeleteDataFile, KeepsTheFileInAFolderTheUserMayNotWrite)
{
    TempFolder dir;
    OpenToAll(dir.str());
    fs::create_directory(dir / "trees");
    const std::string path = dir.Write("trees/Letter.dat", "current");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // trees is read-only for everyone, so the unprivileged run cannot rename anything inside it.
    fs::permissions(dir / "trees", readOnly);
    const std::optional<bool> refused = RunUnprivileged<bool>([&path] {
        const std::optional<std::string> why = DeleteDataFile(path);
        return why && why->find("Permission denied") != std::string::npos;
    });
    // Write permission is given back before the checks run, so the folder can be removed
    // afterwards even if a check fails.
    fs::permissions(dir / "trees", fs::perms::owner_all, fs::perm_options::add);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(*refused);
    EXPECT_EQ(TempFolder::Read(path), "current");
    EXPECT_FALSE(fs::exists(path + ".bak1"));
}

} // namespace
