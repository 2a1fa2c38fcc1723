#include "composer/file_commands.h"
#include "unit/composer/scripted_questions.h"
#include "unit/composer/session_fixture.h"
#include "unit/folder_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct FlowCase {
    const char* name;
    bool treeChanged;
    std::function<void(TFileCommands&)> command;
    std::vector<std::string> answers;
    // The files of the trees and vars folders afterwards, and what is in view.
    std::set<std::string> trees;
    std::set<std::string> vars;
    std::string shown;
    std::size_t told = 0;
};

const auto kDeleteTree = [](TFileCommands& c) { c.DeleteConfigTree(); };
const auto kDeleteSet = [](TFileCommands& c) { c.DeleteVariableSet(); };
const auto kNew = [](TFileCommands& c) { c.NewConfigTree(); };
const auto kChooseAnother = [](TFileCommands& c) { c.ChooseConfigTree("Another"); };
const auto kSaveTreeAs = [](TFileCommands& c) { c.SaveConfigTreeAs(); };
const auto kSaveSetAs = [](TFileCommands& c) { c.SaveVariableSetAs(); };
const auto kExport = [](TFileCommands& c) { c.ExportTreeAsXml(); };

} // namespace

// Each File command's questions in their order, answered Yes, No or Cancel, with a forced end in
// the middle: which files are left, what is in view, and what was told. The session starts with
// the tree "Letter" (changed or not) and the variable set "Shop".
TEST(FileCommands, EachCommandAsksInOrderAndStopsAtAnythingButYes)
{
    const std::set<std::string> both = {"Another.dat", "Letter.dat"};
    const std::set<std::string> sets = {"Home.dat", "Shop.dat"};
    const std::vector<FlowCase> cases = {
        {"delete tree: Yes", false, kDeleteTree, {"yes"}, {"Another.dat", "Letter.dat.bak1"}, sets, "Another"},
        {"delete tree: No", false, kDeleteTree, {"no"}, both, sets, "Letter"},
        {"delete tree: forced end", true, kDeleteTree, {"forced"}, both, sets, "Letter"},
        {"delete changed tree: Yes, Cancel", true, kDeleteTree, {"yes", "cancel"}, both, sets, "Letter"},
        {"delete changed tree: Yes, No", true, kDeleteTree, {"yes", "no"}, {"Another.dat", "Letter.dat.bak1"}, sets,
         "Another"},
        // Saved as another file at the save question, the file in view when the command began goes,
        // and the file it was saved to is in view (it holds the tree "Letter").
        {"delete changed tree: Yes, Yes, saved as Kept", true, kDeleteTree, {"yes", "yes", "Kept.dat"},
         {"Another.dat", "Kept.dat", "Letter.dat.bak1"}, sets, "Letter"},
        {"delete changed tree: Yes, Yes, forced at the dialog", true, kDeleteTree, {"yes", "yes", "forced"}, both, sets,
         "Letter"},
        {"delete set: Yes", false, kDeleteSet, {"yes"}, both, {"Home.dat", "Shop.dat.bak1"}, "Letter"},
        {"delete set: No", false, kDeleteSet, {"no"}, both, sets, "Letter"},
        {"new: unchanged", false, kNew, {}, both, sets, ""},
        {"new: Cancel", true, kNew, {"cancel"}, both, sets, "Letter"},
        {"new: No", true, kNew, {"no"}, both, sets, ""},
        {"new: Yes, saved", true, kNew, {"yes", "Letter.dat"}, both, sets, ""},
        {"choose another: unchanged", false, kChooseAnother, {}, both, sets, "Another"},
        {"choose another: Cancel", true, kChooseAnother, {"cancel"}, both, sets, "Letter"},
        {"choose another: No", true, kChooseAnother, {"no"}, both, sets, "Another"},
        {"choose another: forced end", true, kChooseAnother, {"forced"}, both, sets, "Letter"},
        {"save tree as a new name", false, kSaveTreeAs, {"New.dat"}, {"Another.dat", "Letter.dat", "New.dat"}, sets,
         "Letter"},
        {"save tree over another: No", false, kSaveTreeAs, {"Another.dat", "no"}, both, sets, "Letter"},
        {"save tree outside its folder: told", false, kSaveTreeAs, {"../Out.dat"}, both, sets, "Letter", 1},
        {"save set over another: Yes", false, kSaveSetAs, {"Home.dat", "yes"}, both, sets, "Letter"},
        {"save set: dialog cancelled", false, kSaveSetAs, {"cancel"}, both, sets, "Letter"},
        {"export", false, kExport, {"Letter.xml"}, {"Another.dat", "Letter.dat", "Letter.xml"}, sets, "Letter"},
        {"export over a tree: No", false, kExport, {"Another.dat", "no"}, both, sets, "Letter"},
    };
    for (const FlowCase& row : cases) {
        SCOPED_TRACE(row.name);
        SessionSetUp s;
        if (row.treeChanged)
            s.session->MarkTreeChanged();
        bool forced = false;
        ScriptedQuestions ask(row.answers, [&forced] { forced = true; });
        TFileCommands commands(*s.session, ask);
        row.command(commands);
        EXPECT_TRUE(ask.AllAnswered());
        EXPECT_EQ(ListTree(s.folders.TreesFolder), row.trees);
        EXPECT_EQ(ListTree(s.folders.VarsFolder), row.vars);
        EXPECT_EQ(s.Shown(), row.shown);
        EXPECT_EQ(ask.told.size(), row.told);
        if (forced) {
            EXPECT_TRUE(s.session->TreeChanged());
        }
    }
}

// A file that fails to be written is told with its reason, and the tree still counts as changed;
// at the save question of another command the command then stops.
TEST(FileCommands, AFailedSaveIsToldAndTheCommandStops)
{
    SessionSetUp s;
    s.session->MarkTreeChanged();
    ScriptedQuestions ask({"yes", "Letter.dat"});
    ask.onFileChosen = [&] { fs::remove_all(s.folders.TreesFolder); };
    TFileCommands commands(*s.session, ask);
    EXPECT_FALSE(commands.NewConfigTree());
    ASSERT_EQ(ask.told.size(), 1u);
    EXPECT_EQ(ask.told[0].rfind("The configuration tree was not saved.\n\n", 0), 0u) << ask.told[0];
    EXPECT_EQ(s.Shown(), "Letter");
    EXPECT_TRUE(s.session->TreeChanged());
}

// A tree or set with no file has nothing to delete: that is told, and nothing is asked.
TEST(FileCommands, NothingToDeleteIsToldWithoutAQuestion)
{
    SessionSetUp s;
    ScriptedQuestions ask({});
    TFileCommands commands(*s.session, ask);
    commands.NewConfigTree();
    commands.DeleteConfigTree();
    EXPECT_TRUE(ask.asked.empty());
    ASSERT_EQ(ask.told.size(), 1u);
    EXPECT_EQ(ask.told[0], "The configuration tree in view has no file to delete.");
    EXPECT_EQ(ListTree(s.folders.TreesFolder), (std::set<std::string>{"Another.dat", "Letter.dat"}));
}

// A delete of a file another program has written since it was opened here asks once more, naming
// it; No keeps that version.
TEST(FileCommands, ADeleteOfAFileAnotherProgramWroteAsksFirst)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        SessionSetUp s;
        SessionSetUp::WriteTree(s.folders.TreesFolder, "Letter"); // another copy of the program saves
        ScriptedQuestions ask({"yes", yes ? "yes" : "no"});
        TFileCommands commands(*s.session, ask);
        commands.DeleteConfigTree();
        EXPECT_TRUE(ask.AllAnswered());
        ASSERT_EQ(ask.asked.size(), 2u);
        EXPECT_NE(ask.asked[1].find(s.folders.TreesFolder + "Letter.dat"), std::string::npos) << ask.asked[1];
        const std::set<std::string> left = {"Another.dat", yes ? "Letter.dat.bak1" : "Letter.dat"};
        EXPECT_EQ(ListTree(s.folders.TreesFolder), left);
    }
}
