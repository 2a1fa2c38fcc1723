#include "unit/composer/session_fixture.h"

#include "configtree/filer_error.h"
#include "letter_engine/variable_rows.h"
#include "unit/current_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace fs = std::filesystem;

TEST_F(Session, StartsWithTheListedTreeShownAndNothingChanged)
{
    EXPECT_EQ(Shown(), "Letter");
    EXPECT_EQ(Listed(), "Letter");
    EXPECT_EQ(session->TreeList().names, (std::vector<std::string>{"Another", "Letter"}));
    EXPECT_FALSE(session->TreeChanged());
    EXPECT_EQ(session->VariableRows().Strings(0), "Name=Ann");
}

// The list, the shown tree and the current name always agree after a delete, and the changes of
// the deleted tree are gone with it (the window asked before).
TEST_F(Session, DeletingTheCurrentTreeShowsTheTreeTheListNames)
{
    const std::string before = Tree("Letter.dat");
    session->MarkTreeChanged();
    session->MarkTreeChanged();
    EXPECT_EQ(session->DeleteConfigTree(session->TreeFile()), std::nullopt);
    EXPECT_FALSE(fs::exists(folders.TreesFolder + "Letter.dat"));
    EXPECT_EQ(Tree("Letter.dat.bak1"), before);
    EXPECT_EQ(session->CurrentTreeName(), "Another");
    EXPECT_EQ(Listed(), "Another");
    EXPECT_EQ(Shown(), "Another");
    EXPECT_FALSE(session->TreeChanged());

    EXPECT_EQ(session->DeleteConfigTree(session->TreeFile()), std::nullopt);
    EXPECT_EQ(session->CurrentTreeName(), "new");
    EXPECT_EQ(Listed(), "");
    EXPECT_EQ(Shown(), ""); // the deleted tree is not left in view
    EXPECT_TRUE(session->TreeList().names.empty());
}

// A tree that cannot be kept as a backup is not deleted, and nothing of the session changes.
TEST_F(Session, ADeleteWithoutABackupChangesNothing)
{
    for (int n = 1; n <= 98; ++n)
        data.Write("trees/Letter.dat.bak" + std::to_string(n), "");
    session->MarkTreeChanged();
    EXPECT_NE(session->DeleteConfigTree(session->TreeFile()), std::nullopt);
    EXPECT_TRUE(fs::exists(folders.TreesFolder + "Letter.dat"));
    EXPECT_EQ(Shown(), "Letter");
    EXPECT_EQ(Listed(), "Letter");
    EXPECT_TRUE(session->TreeChanged());
}

TEST_F(Session, SavingNamesTheSavedFileAndAFailedSaveKeepsTheMarks)
{
    session->MarkTreeChanged();
    fs::permissions(data.Write("trees/Locked.dat", "theirs"), fs::perms::owner_read); // refused, also to root
    EXPECT_THROW(session->Write(TUserFile::Tree, folders.TreesFolder + "Locked.dat"), std::exception);
    EXPECT_EQ(Tree("Locked.dat"), "theirs");
    EXPECT_TRUE(session->TreeChanged());
    EXPECT_EQ(session->CurrentTreeName(), "Letter");

    session->Write(TUserFile::Tree, folders.TreesFolder + "Copy.dat");
    EXPECT_FALSE(session->TreeChanged());
    EXPECT_EQ(session->CurrentTreeName(), "Copy");
    EXPECT_EQ(Listed(), "Copy");
    EXPECT_EQ(Tree("Copy.dat"), Tree("Letter.dat"));
}

TEST_F(Session, LoadFailuresLeaveWhatIsShown)
{
    EXPECT_THROW(session->LoadConfigTree("Gone"), EFilerError); // "Cannot open file ...", said to the user
    EXPECT_EQ(Shown(), "Letter");
    EXPECT_EQ(session->CurrentTreeName(), "Letter");

    data.Write("trees/Broken.dat", "no tree");
    session->RefreshDataFileLists();
    EXPECT_THROW(session->LoadConfigTree("Broken"), EFilerError);
    EXPECT_EQ(Shown(), "Letter");
    EXPECT_EQ(session->CurrentTreeName(), "Letter");
    EXPECT_EQ(Listed(), "Letter");
    EXPECT_EQ(session->TreeFile(), folders.TreesFolder + "Letter.dat");

    data.Write("vars/Huge.dat", std::string(kMaxVariableSetFileBytes + 1, 'x'));
    EXPECT_THROW(session->LoadVariableSettings("Huge"), DataFileError);
    EXPECT_EQ(session->VariableRows().Strings(0), "Name=Ann");
    EXPECT_EQ(session->CurrentVarsName(), "Shop");
}

TEST_F(Session, TheCommandLineAsksBeforeAChangedTreeIsReplaced)
{
    session->MarkTreeChanged();
    int asked = 0;
    std::vector<std::string> reported;
    const auto report = [&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported.push_back(e.what());
        }
    };
    session->ProcessCommandLine({"-tree=another", "-vars=Shop", "-format=2", "-out=letter.txt", "Name=Bob"},
                                [&] { return ++asked, false; }, report, stderr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Shown(), "Letter"); // kept: the answer was no
    EXPECT_TRUE(session->TreeChanged());
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(session->FormattingIndex(), 2);
    EXPECT_EQ(session->OutputTarget(), "letter.txt");
    EXPECT_EQ(session->VariableRows().Strings(0), "Name=Bob");

    session->ProcessCommandLine({"-tree=ANOTHER"}, [&] { return ++asked, true; }, report, stderr);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Shown(), "Another");
    EXPECT_EQ(Listed(), "Another");
    EXPECT_FALSE(session->TreeChanged());
}

TEST_F(Session, AVariableSetThatCannotBeReadIsReportedAndTheArgumentsGoOn)
{
    data.Write("vars/Huge.dat", std::string(kMaxVariableSetFileBytes + 1, 'x'));
    session->RefreshDataFileLists(); // the lists come from the folders
    int reports = 0;
    session->ProcessCommandLine({"-vars=Huge", "City=Rome"}, [] { return true; },
                                [&](std::exception_ptr) { ++reports; }, stderr);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(session->VariableRows().Strings(1), "City=Rome");
}

// A name that is in no list loads the selected tree or set again, as before, and one line on
// standard error names it, so a script can tell; a line break in the name does not break the line.
TEST_F(Session, ANameThatIsNotListedIsSaidOnStandardError)
{
    std::FILE* standardError = std::tmpfile();
    ASSERT_NE(standardError, nullptr);
    session->ProcessCommandLine({"-tree=Gamma", "-vars=Off\r\nice\x1B", "-tree=letter"}, [] { return true; },
                                [](std::exception_ptr) {}, standardError);
    std::rewind(standardError);
    std::string said(4096, '\0');
    said.resize(std::fread(said.data(), 1, said.size(), standardError));
    std::fclose(standardError);
    EXPECT_EQ(said, "Quillmix: -tree=Gamma: there is no configuration tree of that name in \"" + folders.TreesFolder +
                        "\"; \"Letter\" is loaded instead.\n"
                        "Quillmix: -vars=Off  ice: there is no variable set of that name in \"" + folders.VarsFolder +
                        "\"; \"Shop\" is loaded instead.\n");
    EXPECT_EQ(Shown(), "Letter");
    EXPECT_EQ(session->CurrentVarsName(), "Shop");
}

// A close other than the Close button's removes the letter the caller would find: a relative
// target is the caller's file, wherever the current directory is meanwhile. The target is used up.
TEST_F(Session, AnUnsentLetterIsRemovedFromTheCallersFolder)
{
    const std::string callers = data.Write("caller/letter.txt", "stale");
    const std::string other = data.Write("letter.txt", "someone else's");
    session->SetOutputTarget("letter.txt");
    {
        const CurrentDirectory elsewhere(data.str());
        session->RemoveUnsentLetter();
    }
    EXPECT_FALSE(fs::exists(callers));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(session->OutputTarget(), "");
}

// The Close button's letter leaves as the letter stands then, into the caller's folder; the target
// is used up.
TEST_F(Session, TheCloseButtonsLetterLeavesAsItStandsWhenTheCloseGoesAhead)
{
    auto* item = tree.AddCheckBoxNode(tree.Items().GetFirstNode(), "Item");
    item->SetChecked(true);
    item->ContentText = "first";
    session->FinishStartUp();
    session->SetOutputTarget("./out.txt");
    session->UpdateResultText();
    item->ContentText = "typed later";
    session->UpdateResultText();
    {
        const CurrentDirectory elsewhere(folders.VarsFolder);
        session->SendLetter(stdout, stderr);
    }
    EXPECT_EQ(TempFolder::Read(data / "caller/out.txt"), "typed later");
    EXPECT_FALSE(fs::exists(folders.VarsFolder + "out.txt"));
    EXPECT_EQ(session->OutputTarget(), "");
}

// A folder the user types is whole from then on: a relative one below the folder the program was
// started from (the program folder when that was gone), "." and ".." resolved as written.
TEST(SessionFolders, AFolderTypedIsMadeWhole)
{
    TSessionFolders folders;
    folders.ProgramFolder = "/opt/q/";
    folders.CallerFolder = "/home/u/";
    for (const auto& [typed, whole] : std::vector<std::pair<std::string, std::string>>{
             {"", ""},
             {"other", "/home/u/other"},
             {"./userdata/", "/home/u/userdata"},
             {"a/../b//", "/home/u/b"},
             {"..", "/home"},
             {"/srv/data/", "/srv/data"},
             {"/srv/./x/../data", "/srv/data"},
             {"/", "/"},
         })
        EXPECT_EQ(folders.AbsoluteFolder(typed), whole) << typed;
    folders.CallerFolder.clear();
    EXPECT_EQ(folders.AbsoluteFolder("other"), "/opt/q/other");
}

// The option names the folder in use, whole; the default folder however spelt is the default.
TEST_F(Session, ARelativeUserDataFolderIsTakenAgainstTheStartFolder)
{
    fs::create_directories(data / "caller/rel/trees");
    fs::create_directories(data / "caller/rel/vars");
    session->ChangeUserDataDirectory("rel/");
    EXPECT_EQ(session->Folders().UserDataFolder, data / "caller/rel");
    EXPECT_EQ(session->Folders().TreesFolder, data / "caller/rel/trees/");
    EXPECT_EQ(session->Options().CustomUserDataDirectory, data / "caller/rel");
    session->ChangeUserDataDirectory("../");
    EXPECT_EQ(session->Options().CustomUserDataDirectory, data.str());
    session->ChangeUserDataDirectory("missing"); // no trees and vars there: the folder in use stays
    EXPECT_EQ(session->Options().CustomUserDataDirectory, data.str());
}

TEST(SessionFolders, TheSetUpRemembersTheCallersFolderAndMovesToTheProgramFolder)
{
    TempFolder caller;
    TempFolder program;
    fs::create_directories(program / "userdata/trees");
    fs::create_directories(program / "userdata/vars");
    program.Write("ConfigDir.ini", "PORTABLE\r\n");
    const CurrentDirectory started(caller.str());
    const TSessionFolders folders = SetUpSessionFolders(program.str() + "/");
    EXPECT_EQ(folders.CallerFolder, caller.str() + "/");
    EXPECT_EQ(fs::current_path().string(), program.str());
    EXPECT_TRUE(folders.PortableMode);
    EXPECT_EQ(folders.ConfigDirectory, program.str() + "/");
    EXPECT_EQ(folders.TreesFolder, program.str() + "/userdata/trees/");
    EXPECT_EQ(folders.VarsFolder, program.str() + "/userdata/vars/");
}

} // namespace
