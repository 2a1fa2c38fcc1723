// Every command that writes or removes a file of the user's, walked through every case the file
// rules know, with the answers a user gives: which files change, and what the lists and the
// current names say afterwards.

#include "unit/composer/session_fixture.h"

#include "letter_engine/variable_rows.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The eight commands fall into three paths in Run: the two Choose commands load a name from a
// list, the two Delete commands check and then delete the file in view, and the other four check
// and then write the path the case gives.
enum class Command { SaveTreeAs, SaveVarsAs, Export, SaveItems, DeleteTree, DeleteVars, ChooseTree, ChooseVars };

// Every entry below the folder, each as what it holds: a file's bytes, a link's target, a folder.
std::map<std::string, std::string> Snapshot(const fs::path& root)
{
    // Keys are paths relative to the root, such as "trees/Letter.dat", the same spelling
    // FileCase::changed uses, so Changed can be compared with a case directly.
    std::map<std::string, std::string> entries;
    // By default the iterator does not descend through links to folders, so a link is recorded
    // once, by its target, and is never walked into.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), root).string();
        // The link test comes first, so a dangling link or a link to a folder is recorded as a
        // link and not read through.
        if (it->is_symlink())
            entries[name] = "link to " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            entries[name] = "folder";
        else
            entries[name] = TempFolder::Read(it->path().string());
    }
    return entries;
}

// Gives every name whose entry differs, disappeared or appeared. For example, a delete that moves
// trees/Letter.dat to trees/Letter.dat.bak1 yields both names: the first vanished and the second
// is new.
std::set<std::string> Changed(const std::map<std::string, std::string>& before,
                              const std::map<std::string, std::string>& after)
{
    std::set<std::string> changed;
    for (const auto& [name, held] : before) {
        const auto now = after.find(name);
        // A folder's entry is only "folder", so a folder counts as changed only when it appears or
        // goes; a file written inside it shows up under the file's own name.
        if (now == after.end() || now->second != held)
            changed.insert(name);
    }
    // The second pass catches names that exist only afterwards, which the first pass cannot see.
    for (const auto& [name, held] : after)
        if (!before.count(name))
            changed.insert(name);
    return changed;
}

// Another program rewrites the file in place: the same size, and its time of change put back.
void RewriteKeepingSizeAndTime(const std::string& path)
{
    // Size and both times are taken first so that they can be put back and then checked.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    std::string bytes = TempFolder::Read(path);
    // Every byte becomes different: 'x' turns into 'y' and anything else turns into 'x'. The
    // length stays the same, so a non-empty file keeps its size but none of its bytes.
    for (char& byte : bytes)
        byte = byte == 'x' ? 'y' : 'x';
    // Opening with in|out does not truncate, so the same inode is overwritten with the same number
    // of bytes.
    std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out) << bytes; // same inode
    // utimensat takes the access time first and the modification time second; putting both back
    // hides the rewrite from any check that looks only at size and time.
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    // AT_FDCWD with a flag of 0 resolves the path like stat does, following links.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // These assertions confirm the disguise took hold. ASSERT_* inside a void helper returns only
    // from the helper, but the failure is still recorded against the test.
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// A tree file holding one group named `group`, as another program (or another copy) writes it.
void WriteTreeFile(const std::string& path, const std::string& group)
{
    // The file is written by the same tree view class the program uses, so it is a readable tree
    // whose bytes differ from the session's own.
    TCustomCPCConfigTreeView written;
    written.AddGroupNode(nullptr, group);
    written.SaveToFile(path);
}

// Declared ahead because FileCase::prepare takes a FileRules& before the class is defined.
class FileRules;

// One row of the table, filled by aggregate initialisation in member order. Members a row leaves
// out keep the defaults below, which describe the session as the fixture starts it.
struct FileCase {
    const char* what;
    Command command;
    // Sets the case up in the session's data folder; gives the file the user chooses ("" for a
    // delete, which acts on the file in view; the list entry for a choice in a list).
    std::function<std::string(FileRules&)> prepare;
    // The one answer applies to every question. With false, nothing is written or deleted as soon
    // as any question is asked.
    bool answer = true; // to every question
    // Expected: the start of a refusal or of the failure the command reports, or the start of
    // each question asked, in order; "<data>" stands for the data folder.
    std::string refusal;
    // Each entry is matched only as a prefix of the question asked at the same position.
    std::vector<std::string> questions;
    // Empty means the data folder is entry for entry as it was before the command.
    std::set<std::string> changed; // below the data folder
    std::string treeName = "Letter";
    // The "Listed" fields are what the lists select. A case in which no file is in view expects
    // the name "new" with nothing selected.
    std::string treeListed = "Letter";
    std::string varsName = "Shop";
    std::string varsListed = "Shop";
};

// A fresh instance is made for each case, so every case starts from the same folder and session.
class FileRules : public SessionSetUp {
public:
    // The order is: prepare, snapshot, run the command as the window would, then compare. Refusals
    // and failures end up in one string, so a case cannot tell a refusal from a thrown failure
    // except by its text.
    void Run(const FileCase& c)
    {
        SCOPED_TRACE(c.what);
        // prepare runs before the snapshot, so files it creates or renames are not counted as
        // changes made by the command.
        const std::string path = c.prepare(*this);
        const auto before = Snapshot(data.str());
        const std::string shownBefore = Shown();
        const std::vector<std::string> rowsBefore = session->VariableRows().Rows().ToStrings();
        std::string refusal;
        std::vector<std::string> asked;
        // Here the "path" is a list entry such as "Another", not a file path; a failed load shows
        // up only as an exception.
        if (c.command == Command::ChooseTree || c.command == Command::ChooseVars) {
            try {
                if (c.command == Command::ChooseTree)
                    session->LoadConfigTree(path);
                else
                    session->LoadVariableSettings(path);
            } catch (const std::exception& failure) {
                refusal = failure.what();
            }
            // Only a failed choice is checked for keeping the view, since a successful one is
            // meant to change it.
            if (!refusal.empty()) { // what is shown stays
                EXPECT_EQ(Shown(), shownBefore);
                EXPECT_EQ(session->VariableRows().Rows().ToStrings(), rowsBefore);
            }
        } else if (c.command == Command::DeleteTree || c.command == Command::DeleteVars) {
            const bool trees = c.command == Command::DeleteTree;
            // CheckDelete is given no path: both the check and the delete act on the file the
            // session has in view.
            const TWriteCheck check = session->CheckDelete(trees ? TUserFile::Tree : TUserFile::VariableSet);
            refusal = check.refusal;
            for (const TFileQuestion& question : check.questions)
                asked.push_back(question.text);
            // The command goes ahead only without a refusal, and then only if nothing was asked or
            // the answer was yes, mirroring the window.
            if (refusal.empty() && (asked.empty() || c.answer)) {
                // A returned message means the delete was refused, for example when no backup name
                // is free; the table records it as the refusal.
                if (const auto kept = trees ? session->DeleteConfigTree(session->TreeFile())
                                            : session->DeleteVariableSettings(session->VarsFile()))
                    refusal = *kept;
            }
        } else {
            // The four writing commands map onto TUserFile; SaveItems is the only one the session
            // does not write itself.
            const TUserFile file = c.command == Command::SaveTreeAs   ? TUserFile::Tree
                                   : c.command == Command::SaveVarsAs ? TUserFile::VariableSet
                                   : c.command == Command::Export     ? TUserFile::Export
                                                                      : TUserFile::Items;
            const TWriteCheck check = session->CheckWrite(file, path);
            refusal = check.refusal;
            for (const TFileQuestion& question : check.questions)
                asked.push_back(question.text);
            if (refusal.empty() && (asked.empty() || c.answer)) {
                try {
                    // Items are written by the designer, which then tells the session, as the
                    // window does.
                    if (file == TUserFile::Items)
                        DesignerSavesItems(path);
                    else
                        session->Write(file, path);
                } catch (const std::exception& failure) {
                    // A write that throws, because the target is a folder, is read-only or lies in
                    // a missing folder, is compared like a refusal.
                    refusal = failure.what();
                }
            }
        }
        const std::string expected = InData(c.refusal);
        // Only a prefix is compared. An expected "\"" for a write onto a folder requires just that
        // the message starts with a quote.
        EXPECT_EQ(refusal.substr(0, expected.size()), expected) << refusal;
        // This is needed because an empty expected prefix matches any text: a refusal must come
        // exactly when the case expects one.
        EXPECT_EQ(refusal.empty(), c.refusal.empty()) << refusal;
        // ASSERT, so the index loop below never reads past the questions the case lists.
        ASSERT_EQ(asked.size(), c.questions.size());
        for (std::size_t i = 0; i < asked.size(); ++i)
            EXPECT_EQ(asked[i].substr(0, InData(c.questions[i]).size()), InData(c.questions[i]));
        // The data folder is compared as a whole, so a stray backup or a write into the wrong
        // folder fails the case.
        EXPECT_EQ(Changed(before, Snapshot(data.str())), c.changed);
        EXPECT_EQ(session->CurrentTreeName(), c.treeName);
        EXPECT_EQ(Listed(), c.treeListed);
        EXPECT_EQ(session->CurrentVarsName(), c.varsName);
        EXPECT_EQ(session->SelectedVars(), c.varsListed);
        // The lists offer only files that are there.
        for (const auto& [folder, listing] : {std::pair{session->Folders().TreesFolder, session->TreeList()},
                                              std::pair{session->Folders().VarsFolder, session->VarsList()}})
            for (const std::string& name : listing.names)
                EXPECT_TRUE(fs::is_regular_file(DataFilePath(folder, name))) << name;
    }

    // Replaces each "<data>" with the data folder. With a data folder D,
    // "<data>/trees/Another.DAT" becomes "D/trees/Another.DAT"; 6 is the length of "<data>".
    std::string InData(std::string text) const
    {
        for (std::size_t at; (at = text.find("<data>")) != std::string::npos;)
            text.replace(at, 6, data.str());
        return text;
    }

    // The designer writes its own tree, and the window tells the session.
    void DesignerSavesItems(const std::string& path)
    {
        TCustomCPCConfigTreeView designer;
        designer.AddGroupNode(nullptr, "From the designer");
        designer.SaveToFile(path);
        // Without this call the session would find its own tree file rewritten. The cases that do
        // this expect no "changed" question on the save or delete that follows.
        session->WroteFile(path);
    }

    // What the save dialog gives when the user types `typed` (or takes the name offered): a name
    // without an extension gets the offered one, and the name lies in the folder it opened in.
    std::string AsOffered(TUserFile file, const std::string& typed = "")
    {
        // The offer supplies a folder, a name and a suffix, and the suffix is joined with a dot
        // added here.
        const TSaveOffer offer = session->SaveOffer(file);
        std::string name = typed.empty() ? offer.name : typed;
        // Any dot counts as an extension, so "Fresh" becomes "Fresh.dat" while "notes.txt" is kept
        // as typed.
        if (name.find('.') == std::string::npos)
            name += "." + offer.suffix;
        // fs::absolute resolves an offered folder that is relative against the current directory,
        // as the dialog would.
        return fs::absolute(fs::path(offer.folder) / name).string();
    }

    // The tree in view has changes, so that a save of it writes other bytes.
    void EditTree() { tree.AddGroupNode(nullptr, "Edited"); }

    // Another user-data folder, chosen in the options as `typed`, holding the tree "Other" and the
    // set "OtherVars"; `folder` is where it lies below the data folder.
    void MoveToOtherFolder(const std::string& folder = "other", const std::string& typed = "")
    {
        // trees and vars are made first: a folder without them is not taken as the user-data
        // folder, and the folder in use would stay.
        fs::create_directories(data / (folder + "/trees"));
        fs::create_directories(data / (folder + "/vars"));
        WriteTree(data / (folder + "/trees/"), "Other");
        data.Write(folder + "/vars/OtherVars.dat", "Name=Zoe\r\n");
        // A relative `typed` is resolved against the folder the program was started from, which in
        // the fixture is data/caller. "rel" therefore names data/caller/rel, matching the `folder`
        // given alongside it.
        session->ChangeUserDataDirectory(typed.empty() ? data / folder : typed);
    }
};

// Full path of `name` below the case's data folder.
std::string In(FileRules& s, const std::string& name) { return s.data / name; }

// kReplace and kChanged are the same prefix, so a row only counts questions. The full wording of
// both is checked in the test after the table.
const std::string kReplace = "The file \"";
const std::string kChanged = "The file \"";
const std::string kChangedText = "has been changed by another program";

TEST(SessionFileRules, EveryCommandInEveryCase)
{
    // Builds a prepare that only names a file below the data folder and sets nothing up.
    const auto path = [](const char* name) { return [name](FileRules& s) { return In(s, name); }; };
    // Used for deletes, which take no path.
    const auto nothing = [](FileRules&) { return std::string(); };
    const std::vector<FileCase> cases = {
        // Save current Configuration Tree As (and the save at the close question, the same command).
        {"tree: a new name", Command::SaveTreeAs, path("trees/Fresh.dat"), true, "", {}, {"trees/Fresh.dat"},
         "Fresh", "Fresh"},
        {"tree: another tree, No", Command::SaveTreeAs, path("trees/Another.dat"), false, "", {kReplace}, {}},
        {"tree: another tree, Yes", Command::SaveTreeAs, path("trees/Another.dat"), true, "", {kReplace},
         {"trees/Another.dat"}, "Another", "Another"},
        {"tree: its own file", Command::SaveTreeAs, path("trees/Letter.dat"), true, "", {}, {}},
        {"tree: its own file rewritten by another program keeping size and time, No", Command::SaveTreeAs,
         [](FileRules& s) {
             // The case expects the session to see this rewrite even though size and time are
             // unchanged, and to ask before overwriting.
             RewriteKeepingSizeAndTime(In(s, "trees/Letter.dat"));
             return In(s, "trees/Letter.dat");
         },
         false, "", {kChanged}, {}},
        {"tree: its own file rewritten, Yes", Command::SaveTreeAs,
         [](FileRules& s) {
             RewriteKeepingSizeAndTime(In(s, "trees/Letter.dat"));
             return In(s, "trees/Letter.dat");
         },
         true, "", {kChanged}, {"trees/Letter.dat"}},
        {"tree: outside the folder", Command::SaveTreeAs, path("escape.dat"), true, "Configuration trees are kept",
         {}, {}},
        {"tree: outside, spelt from the folder", Command::SaveTreeAs, path("trees/../escape.dat"), true,
         "Configuration trees are kept", {}, {}},
        {"tree: in the folder under another extension", Command::SaveTreeAs, path("trees/notes.txt"), true,
         "Configuration trees are kept", {}, {}},
        {"tree: onto a folder", Command::SaveTreeAs,
         [](FileRules& s) {
             // A folder with a tree's name: the write fails and the failure message starts with a
             // quote.
             fs::create_directory(In(s, "trees/Folder.dat"));
             return In(s, "trees/Folder.dat");
         },
         true, "\"", {}, {}},
        {"tree: after the user-data folder changed, onto its tree", Command::SaveTreeAs,
         [](FileRules& s) {
             // After the move, no tree is in view and nothing is selected, so saving onto the new
             // folder's tree asks to replace it; the answer is No.
             s.MoveToOtherFolder();
             return In(s, "other/trees/Other.dat");
         },
         false, "", {kReplace}, {}, "new", "", "new", ""},
        {"tree: a relative user-data folder typed in the options, then a save where the dialog opens",
         Command::SaveTreeAs,
         [](FileRules& s) {
             s.MoveToOtherFolder("caller/rel", "rel"); // below the folder the program was started from
             // The expected file caller/rel/trees/Fresh.dat shows the dialog opens in the trees
             // folder of the newly chosen folder.
             return s.AsOffered(TUserFile::Tree, "Fresh");
         },
         true, "", {}, {"caller/rel/trees/Fresh.dat"}, "Fresh", "Fresh", "new", ""},
        {"tree: its file spelt Letter.DAT, saved under the name offered", Command::SaveTreeAs,
         [](FileRules& s) {
             // After the rename, loading "Letter" finds Letter.DAT. Only that entry may change: no
             // second spelling is created.
             fs::rename(In(s, "trees/Letter.dat"), In(s, "trees/Letter.DAT"));
             s.session->LoadConfigTree("Letter");
             s.EditTree();
             return s.AsOffered(TUserFile::Tree);
         },
         true, "", {}, {"trees/Letter.DAT"}},
        {"tree: its file spelt Letter.DAT, saved as Letter.dat", Command::SaveTreeAs,
         [](FileRules& s) {
             fs::rename(In(s, "trees/Letter.dat"), In(s, "trees/Letter.DAT"));
             s.session->LoadConfigTree("Letter");
             s.EditTree();
             // Saving under the lower-case spelling writes the file that already exists as
             // Letter.DAT, without asking.
             return In(s, "trees/Letter.dat");
         },
         true, "", {}, {"trees/Letter.DAT"}},
        {"tree: Letter.dat in view beside Letter.DAT, saved as Letter.DAT", Command::SaveTreeAs,
         [](FileRules& s) {
             // Now both spellings exist and Letter.dat is in view. Saving as Letter.DAT is
             // expected to write Letter.dat and leave the other file alone.
             WriteTreeFile(In(s, "trees/Letter.DAT"), "Other spelling");
             s.session->RefreshDataFileLists();
             s.EditTree();
             return In(s, "trees/Letter.DAT");
         },
         true, "", {}, {"trees/Letter.dat"}},
        {"tree: another tree's file spelt Another.DAT, No", Command::SaveTreeAs,
         [](FileRules& s) {
             fs::rename(In(s, "trees/Another.dat"), In(s, "trees/Another.DAT"));
             // The replace question names the spelling on disk, Another.DAT, not the spelling
             // typed.
             return In(s, "trees/Another.dat");
         },
         false, "", {"The file \"<data>/trees/Another.DAT\" already exists."}, {}},
        {"tree: a new name typed with the extension in capitals", Command::SaveTreeAs, path("trees/Fresh.DAT"), true,
         "", {}, {"trees/Fresh.dat"}, "Fresh", "Fresh"},
        {"tree: a name with a leading dot", Command::SaveTreeAs, path("trees/.hidden.dat"), true, "", {},
         {"trees/.hidden.dat"}, ".hidden", ".hidden"},
        {"tree: a name with a leading dot, saved again under the name offered", Command::SaveTreeAs,
         [](FileRules& s) {
             // The .hidden tree is written and put in view first, so the offered name leads back
             // to trees/.hidden.dat.
             s.session->Write(TUserFile::Tree, In(s, "trees/.hidden.dat"));
             s.EditTree();
             return s.AsOffered(TUserFile::Tree);
         },
         true, "", {}, {"trees/.hidden.dat"}, ".hidden", ".hidden"},
        {"tree: after the designer's Save Items onto its file", Command::SaveTreeAs,
         [](FileRules& s) {
             // The edit after the designer's write makes the save write other bytes, so
             // trees/Letter.dat shows as changed while no question is asked.
             s.DesignerSavesItems(In(s, "trees/Letter.dat"));
             s.EditTree();
             return In(s, "trees/Letter.dat");
         },
         true, "", {}, {"trees/Letter.dat"}},

        // Save current Variable Settings As.
        {"vars: a new name", Command::SaveVarsAs, path("vars/Fresh.dat"), true, "", {}, {"vars/Fresh.dat"}, "Letter",
         "Letter", "Fresh", "Fresh"},
        {"vars: another set, No", Command::SaveVarsAs, path("vars/Home.dat"), false, "", {kReplace}, {}},
        {"vars: another set, Yes", Command::SaveVarsAs, path("vars/Home.dat"), true, "", {kReplace}, {"vars/Home.dat"},
         "Letter", "Letter", "Home", "Home"},
        {"vars: its own file rewritten, No", Command::SaveVarsAs,
         [](FileRules& s) {
             RewriteKeepingSizeAndTime(In(s, "vars/Shop.dat"));
             return In(s, "vars/Shop.dat");
         },
         false, "", {kChanged}, {}},
        {"vars: outside the folder", Command::SaveVarsAs, path("trees/Shop.dat"), true, "Variable sets are kept", {},
         {}},
        {"vars: onto a folder", Command::SaveVarsAs,
         [](FileRules& s) {
             fs::create_directory(In(s, "vars/Folder.dat"));
             return In(s, "vars/Folder.dat");
         },
         true, "\"", {}, {}},
        {"vars: too large to be read back", Command::SaveVarsAs,
         [](FileRules& s) {
             // Rows of exactly kMaxVariableSetFileBytes bytes. The refusal quotes two bytes more,
             // over the size a set may have to be loaded again, so nothing is written.
             s.session->VariableRows().SetRows(TRowText{std::string(kMaxVariableSetFileBytes, 'x')});
             return In(s, "vars/Shop.dat");
         },
         true, "This would be a file of " + std::to_string(kMaxVariableSetFileBytes + 2) + " bytes", {}, {}},
        {"vars: after the user-data folder changed, onto its set", Command::SaveVarsAs,
         [](FileRules& s) {
             s.MoveToOtherFolder();
             return In(s, "other/vars/OtherVars.dat");
         },
         false, "", {kReplace}, {}, "new", "", "new", ""},
        {"vars: a relative user-data folder spelt with . and .., then a save where the dialog opens",
         Command::SaveVarsAs,
         [](FileRules& s) {
             // "./x/../rel/" resolves to rel below the start folder, the same place as "rel".
             s.MoveToOtherFolder("caller/rel", "./x/../rel/");
             return s.AsOffered(TUserFile::VariableSet, "Fresh");
         },
         true, "", {}, {"caller/rel/vars/Fresh.dat"}, "new", "", "Fresh", "Fresh"},
        {"vars: a name with a leading dot", Command::SaveVarsAs, path("vars/.hidden.dat"), true, "", {},
         {"vars/.hidden.dat"}, "Letter", "Letter", ".hidden", ".hidden"},

        // Export Tree to XML: anywhere, but never over a file without a question.
        {"export: a new name", Command::Export, path("caller/Letter.xml"), true, "", {}, {"caller/Letter.xml"}},
        {"export: over a tree, No", Command::Export, path("trees/Another.dat"), false, "", {kReplace}, {}},
        {"export: over an export, Yes", Command::Export,
         [](FileRules& s) { return s.data.Write("caller/Letter.xml", "old export"); }, true, "", {kReplace},
         {"caller/Letter.xml"}},
        {"export: onto a folder", Command::Export, path("caller"), true, "\"", {}, {}},
        {"export: into a folder that is not there", Command::Export, path("caller/missing/Letter.xml"), true,
         "The XML file was not written.\n\nCannot create file \"<data>/caller/missing/Letter.xml\". No such file or "
         "directory",
         {}, {}},
        {"export: over a write-protected file, Yes", Command::Export,
         [](FileRules& s) {
             const std::string file = s.data.Write("caller/Letter.xml", "old export");
             // The file is read-only, so after a Yes to the replace question the export fails and
             // the file keeps its old bytes.
             fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return file;
         },
         true, "The XML file was not written.\n\nCannot create file \"<data>/caller/Letter.xml\". Permission denied",
         {kReplace}, {}},

        // The designer's Save Items.
        {"items: a new name", Command::SaveItems, path("caller/items.cti"), true, "", {}, {"caller/items.cti"}},
        {"items: over another file, No", Command::SaveItems,
         [](FileRules& s) { return s.data.Write("caller/items.cti", "old items"); }, false, "", {kReplace}, {}},
        {"items: onto a folder", Command::SaveItems, path("caller"), true, "\"", {}, {}},

        // Delete current Configuration Tree / Settings Tree: into the first free backup name.
        {"delete tree", Command::DeleteTree, nothing, true, "", {}, {"trees/Letter.dat", "trees/Letter.dat.bak1"},
         "Another", "Another"},
        {"delete tree: backup names taken, a dangling link among them", Command::DeleteTree,
         [](FileRules& s) {
             // A dangling link on bak1 and a folder on bak2 both occupy their names, so the tree
             // goes to bak3 and both entries stay untouched.
             fs::create_symlink(In(s, "nowhere"), In(s, "trees/Letter.dat.bak1"));
             fs::create_directory(In(s, "trees/Letter.dat.bak2"));
             return std::string();
         },
         true, "", {}, {"trees/Letter.dat", "trees/Letter.dat.bak3"}, "Another", "Another"},
        {"delete tree: every backup name taken", Command::DeleteTree,
         [](FileRules& s) {
             // With bak1 to bak98 all present the delete is refused and the data folder stays as
             // it was.
             for (int n = 1; n <= 98; ++n)
                 s.data.Write("trees/Letter.dat.bak" + std::to_string(n), "");
             return std::string();
         },
         true, "The file \"", {}, {}},
        {"delete tree: its file replaced by another copy of the program, No", Command::DeleteTree,
         [](FileRules& s) {
             // Removing and writing again gives a file with other contents; the delete then asks
             // whether to throw away the other program's version.
             fs::remove(In(s, "trees/Letter.dat"));
             WriteTreeFile(In(s, "trees/Letter.dat"), "Theirs");
             return std::string();
         },
         false, "", {"The file \"<data>/trees/Letter.dat\" has been changed by another program"}, {}},
        {"delete tree: its file replaced by another copy of the program, Yes", Command::DeleteTree,
         [](FileRules& s) {
             fs::remove(In(s, "trees/Letter.dat"));
             WriteTreeFile(In(s, "trees/Letter.dat"), "Theirs");
             return std::string();
         },
         true, "", {kChanged}, {"trees/Letter.dat", "trees/Letter.dat.bak1"}, "Another", "Another"},
        {"delete tree: its file spelt Letter.DAT", Command::DeleteTree,
         [](FileRules& s) {
             // The backup keeps the spelling on disk: Letter.DAT.bak1.
             fs::rename(In(s, "trees/Letter.dat"), In(s, "trees/Letter.DAT"));
             s.session->LoadConfigTree("Letter");
             return std::string();
         },
         true, "", {}, {"trees/Letter.DAT", "trees/Letter.DAT.bak1"}, "Another", "Another"},
        {"delete tree: a name with a leading dot", Command::DeleteTree,
         [](FileRules& s) {
             s.session->Write(TUserFile::Tree, In(s, "trees/.hidden.dat"));
             return std::string();
         },
         true, "", {}, {"trees/.hidden.dat", "trees/.hidden.dat.bak1"}, "Another", "Another"},
        {"delete tree: after the designer's Save Items onto its file", Command::DeleteTree,
         [](FileRules& s) {
             s.DesignerSavesItems(In(s, "trees/Letter.dat"));
             return std::string();
         },
         true, "", {}, {"trees/Letter.dat", "trees/Letter.dat.bak1"}, "Another", "Another"},
        {"delete tree: a new tree has no file", Command::DeleteTree,
         [](FileRules& s) {
             // A new tree has no file, so the delete is refused before anything is asked.
             s.session->NewConfigTree();
             return std::string();
         },
         true, "The configuration tree in view has no file", {}, {}, "new", ""},
        {"delete tree: after the user-data folder changed", Command::DeleteTree,
         [](FileRules& s) {
             // After the folder change the tree in view has no file, so the delete is refused.
             s.MoveToOtherFolder();
             return std::string();
         },
         true, "The configuration tree in view has no file", {}, {}, "new", "", "new", ""},
        {"delete vars", Command::DeleteVars, nothing, true, "", {}, {"vars/Shop.dat", "vars/Shop.dat.bak1"}, "Letter",
         "Letter", "Home", "Home"},
        {"delete vars: a dangling link on the first backup name", Command::DeleteVars,
         [](FileRules& s) {
             // Only the first backup name is taken, so the next one, bak2, is used.
             fs::create_symlink(In(s, "nowhere"), In(s, "vars/Shop.dat.bak1"));
             return std::string();
         },
         true, "", {}, {"vars/Shop.dat", "vars/Shop.dat.bak2"}, "Letter", "Letter", "Home", "Home"},
        {"delete vars: after the user-data folder changed", Command::DeleteVars,
         [](FileRules& s) {
             s.MoveToOtherFolder();
             return std::string();
         },
         true, "The variable set in view has no file", {}, {}, "new", "", "new", ""},
        {"delete vars: its file rewritten by another program, No", Command::DeleteVars,
         [](FileRules& s) {
             RewriteKeepingSizeAndTime(In(s, "vars/Shop.dat"));
             return std::string();
         },
         false, "", {"The file \"<data>/vars/Shop.dat\" has been changed by another program"}, {}},

        // Choosing a tree or a variable set in its list.
        {"choose tree: another tree", Command::ChooseTree, [](FileRules&) { return std::string("Another"); }, true, "",
         {}, {}, "Another", "Another"},
        {"choose tree: its file removed after the lists were made", Command::ChooseTree,
         [](FileRules& s) {
             // The list was made while the file existed; the load fails, and Run checks that the
             // view and the variables stay.
             fs::remove(In(s, "trees/Another.dat"));
             return std::string("Another");
         },
         true, "Cannot open file \"<data>/trees/Another.dat\". No such file or directory", {}, {}},
        {"choose tree: of a relative user-data folder, after a save dialog was offered", Command::ChooseTree,
         [](FileRules& s) {
             s.MoveToOtherFolder("caller/rel", "rel");
             // The offer is asked for and dropped. Choosing "Other" afterwards must still load it
             // from the relative folder.
             s.session->SaveOffer(TUserFile::Tree);
             return std::string("Other");
         },
         true, "", {}, {}, "Other", "Other", "new", ""},
        {"choose vars: its file removed after the lists were made", Command::ChooseVars,
         [](FileRules& s) {
             fs::remove(In(s, "vars/Home.dat"));
             return std::string("Home");
         },
         true, "Cannot open file \"<data>/vars/Home.dat\". No such file or directory", {}, {}},
    };
    for (const FileCase& c : cases) {
        // A new fixture for every case, so no case sees the files or session state of the one
        // before.
        FileRules fresh; // each case starts from the same folder and session
        fresh.Run(c);
    }
}

// The questions name the file; the one about another program's version keeps that version on
// Enter as well.
TEST_F(Session, TheQuestionsNameTheFileAndDefaultSafely)
{
    // The replace question quotes the full path as given.
    const std::string another = folders.TreesFolder + "Another.dat";
    const TWriteCheck replace = session->CheckWrite(TUserFile::Tree, another);
    ASSERT_EQ(replace.questions.size(), 1u);
    EXPECT_EQ(replace.questions[0].text, "The file \"" + another + "\" already exists.\nDo you want to replace it?");

    const std::string own = folders.TreesFolder + "Letter.dat";
    // The file is rewritten so that the session sees its own tree file changed.
    RewriteKeepingSizeAndTime(own);
    const TWriteCheck changed = session->CheckWrite(TUserFile::Tree, own);
    ASSERT_EQ(changed.questions.size(), 1u);
    EXPECT_EQ(changed.questions[0].text, ChangedOnDiskQuestion(own));
    // No is the default, so Enter keeps the other program's version.
    EXPECT_TRUE(changed.questions[0].noIsDefault);
    // This ties the table's kChangedText to the real wording of the question.
    EXPECT_NE(changed.questions[0].text.find(kChangedText), std::string::npos);
}

// What a refused write leaves: the tree still counts as changed and nothing is written, also when
// the command skips the check.
TEST_F(Session, ARefusedWriteWritesNothing)
{
    // The tree is marked changed so the test can show that a refused write does not clear the
    // mark.
    session->MarkTreeChanged();
    // The write is refused even without CheckWrite beforehand, because the target lies outside the
    // trees folder.
    EXPECT_THROW(session->Write(TUserFile::Tree, data / "escape.dat"), std::runtime_error);
    EXPECT_FALSE(fs::exists(data / "escape.dat"));
    EXPECT_TRUE(session->TreeChanged());
    EXPECT_EQ(session->CurrentTreeName(), "Letter");
}

} // namespace
