/*
 * Checks how a TCustomCPCConfigTreeView stores its keyed nodes in an INI file with
 * SaveSettingsToIniFile and restores them with LoadSettingsFromIniFile, using the SettingsTree
 * fixture whose fresh saved form is kSavedExample. Each node's values go into the section named by
 * its parent's key path, and top-level nodes go under [Root]. A group holds the key of its checked
 * radio, a check box holds its state as a number, and every keyed node has a .content line with
 * line breaks and backslashes escaped. The tests cover how loading treats case, duplicates, number
 * forms, blanks, comments and escapes, how saving keeps a file's other lines, and how failures
 * raise EIniFileException.
 */
#include "configtree/ini_file.h"

#include "unit/configtree/settings_tree.h"
#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

const std::string kSavedExample = "[Root]\r\n"
                                  "A.content=a text\r\n"
                                  "D.content=\r\n"
                                  "[A]\r\n"
                                  "B=R2\r\n"
                                  "B.content=b line 1\\r\\nb line 2 \\\\ back\r\n"
                                  "C=1\r\n"
                                  "C.content=\r\n"
                                  "[A\\B]\r\n"
                                  "R1.content=r1\r\n"
                                  "R2.content=r2\r\n";

} // namespace

TEST(TreeSettingsIni, SavesEachKeyedNodeInItsParentsSection)
{
    TempFolder folder;
    SettingsTree t;
    // The path lies inside the fresh temporary folder and nothing is written there before the
    // save, so the whole file text comes from it.
    const std::string file = folder / "settings.ini";
    t.tree.SaveSettingsToIniFile(file);
    // The check box without a key is not written; radio items have no state of their own. The
    // walk reaches C after B's subtree, so C joins [A] after [A\B] was started, and D joins [Root].
    EXPECT_EQ(TempFolder::Read(file), kSavedExample);
}

TEST(TreeSettingsIni, RoundTripRestoresStatesAndTexts)
{
    TempFolder folder;
    const std::string file = folder / "settings.ini";
    SettingsTree saved;
    saved.tree.SaveSettingsToIniFile(file);

    // Every change below is undone by the load except those on Unkeyed, which has no key.
    SettingsTree t;
    t.R1->Check();
    t.C->SetChecked(false);
    t.A->ContentText = "changed";
    t.B->ContentText = "";
    t.Unkeyed->ContentText = "untouched";
    t.Unkeyed->SetChecked(false);
    t.tree.LoadSettingsFromIniFile(file);
    EXPECT_TRUE(t.R2->Checked());
    EXPECT_FALSE(t.R1->Checked());
    EXPECT_TRUE(t.C->Checked());
    EXPECT_EQ(t.A->ContentText, "a text");
    EXPECT_EQ(t.B->ContentText, "b line 1\r\nb line 2 \\ back");
    // A node with an empty key is neither written nor read.
    EXPECT_EQ(t.Unkeyed->ContentText, "untouched");
    EXPECT_FALSE(t.Unkeyed->Checked());

    // Saving again over the file changes nothing.
    saved.tree.SaveSettingsToIniFile(file);
    EXPECT_EQ(TempFolder::Read(file), kSavedExample);
}

TEST(TreeSettingsIni, LoadingFollowsTheProfileRules)
{
    const struct {
        const char* label;
        std::string ini;
        bool r2Checked;
        bool cChecked;
        std::string aContent;
        std::string bContent;
    } cases[] = {
        {"group value names no radio child", "[A]\nB=R9\nC=1\n", true, true, "", ""},
        {"missing content keys empty the texts", "[Root]\n[A]\n", true, true, "", ""},
        {"sections and keys ignore case", "[root]\na.CONTENT=x\n[a]\nb=R1\nc=0\n", false, false, "x", ""},
        {"the first of duplicate keys wins", "[A]\nC=0\nC=1\nB.content=first\nB.content=second\n", true,
         false, "", "first"},
        {"the first of duplicate sections wins", "[A]\nB=R1\n[A]\nB=R2\nC=0\n", false, true, "", ""},
        {"hexadecimal after 0x is nonzero", "[A]\nC=0x10\n", true, true, "", ""},
        {"hexadecimal zero", "[A]\nC=0X0\n", true, false, "", ""},
        {"negative is nonzero", "[A]\nC=-1\n", true, true, "", ""},
        {"non-numeric keeps the state", "[A]\nC=yes\n", true, true, "", ""},
        {"empty keeps the state", "[A]\nC=\n", true, true, "", ""},
        {"out of range keeps the state", "[A]\nC=4294967296\n", true, true, "", ""},
        {"blanks around names", "  [ Root ]  \n  A.content  =  spaced \r\n", true, true, "  spaced ", ""},
        {"comments and stray lines", "; [A]\n[A]\n;C=0\nstray\nB.content=x=y\n", true, true, "", "x=y"},
        {"unknown escapes stay as written", "[A]\nB.content=C:\\Temp\\x\\\\y\n", true, true, "",
         "C:\\Temp\\x\\y"},
        {"lines before any section", "C=0\nA.content=x\n", true, true, "", ""},
    };
    // Each case starts from a fresh SettingsTree, whose R2 and C are checked. A missing state
    // keeps that default, while a missing .content key empties the text, which is why most cases
    // expect empty strings. For example, with two [A] sections only the first is read: B=R1 checks
    // R1, and the second section's C=0 is never seen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        SettingsTree t;
        t.tree.LoadSettingsFromIniFile(folder.Write("s.ini", c.ini));
        EXPECT_EQ(t.R2->Checked(), c.r2Checked);
        // R1 and R2 are B's two radio items, so each case also checks that R1 holds the opposite
        // of R2.
        EXPECT_EQ(t.R1->Checked(), !c.r2Checked);
        EXPECT_EQ(t.C->Checked(), c.cChecked);
        EXPECT_EQ(t.A->ContentText, c.aContent);
        EXPECT_EQ(t.B->ContentText, c.bContent);
    }
}

TEST(TreeSettingsIni, AMissingFileGivesTheDefaults)
{
    TempFolder folder;
    SettingsTree t;
    t.tree.LoadSettingsFromIniFile(folder / "missing.ini");
    // A missing file acts as an empty one. States keep their defaults, keyed texts are emptied,
    // and only the unkeyed node keeps its text.
    EXPECT_TRUE(t.R2->Checked());
    EXPECT_TRUE(t.C->Checked());
    EXPECT_EQ(t.A->ContentText, "");
    EXPECT_EQ(t.R1->ContentText, "");
    EXPECT_EQ(t.Unkeyed->ContentText, "unkeyed");
}

TEST(TreeSettingsIni, SavingKeepsTheFilesOtherLinesAndReplacesValuesInPlace)
{
    TempFolder folder;
    const std::string file = folder.Write("s.ini", "; kept comment\n"
                                                   "[Other]\n"
                                                   "x=1\n"
                                                   "\n"
                                                   "[a]\n"
                                                   "c=0\n"
                                                   "extra=kept\n"
                                                   "\n"
                                                   "[Last]\n"
                                                   "y=2");
    SettingsTree t;
    // Existing lines stay where they were, and [a] matches section A regardless of case. Its c=0
    // is rewritten in place as C=1, and A's other values follow extra=kept before the section's
    // blank line. The last line gains CRLF, and the sections not yet in the file are appended at
    // the end.
    t.tree.SaveSettingsToIniFile(file);
    EXPECT_EQ(TempFolder::Read(file), "; kept comment\r\n"
                                      "[Other]\r\n"
                                      "x=1\r\n"
                                      "\r\n"
                                      "[a]\r\n"
                                      "C=1\r\n"
                                      "extra=kept\r\n"
                                      "B=R2\r\n"
                                      "B.content=b line 1\\r\\nb line 2 \\\\ back\r\n"
                                      "C.content=\r\n"
                                      "\r\n"
                                      "[Last]\r\n"
                                      "y=2\r\n"
                                      "[Root]\r\n"
                                      "A.content=a text\r\n"
                                      "D.content=\r\n"
                                      "[A\\B]\r\n"
                                      "R1.content=r1\r\n"
                                      "R2.content=r2\r\n");
}

TEST(TreeSettingsIni, ARefusedValueRaisesAndLeavesTheFileAsItWas)
{
    TempFolder folder;
    const std::string original = "[Root]\r\nA.content=old\r\n";
    const std::string file = folder.Write("s.ini", original);
    // Each key would break the line form: an equals sign, a line break, a leading comment mark or
    // a section bracket. Every save raises, and the file keeps its exact bytes, so nothing is
    // written part-way.
    for (const char* badKey : {"x=y", "two\nlines", ";x", "[x]"}) {
        SettingsTree t;
        t.R1->KeyName = badKey;
        try {
            t.tree.SaveSettingsToIniFile(file);
            ADD_FAILURE() << "no exception for " << badKey;
        } catch (const EIniFileException& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + file);
        }
        EXPECT_EQ(TempFolder::Read(file), original);
    }
    // A radio choice is a key, written as it stands: a line break in it cannot be held.
    SettingsTree t;
    t.R2->KeyName = "R\r\n2";
    EXPECT_THROW(t.tree.SaveSettingsToIniFile(file), EIniFileException);
    EXPECT_EQ(TempFolder::Read(file), original);
}

TEST(TreeSettingsIni, AFileThatCannotBeWrittenRaises)
{
    TempFolder folder;
    SettingsTree t;
    // The folder in this path does not exist, so the file cannot be opened for writing.
    const std::string file = folder / "no/such/folder.ini";
    try {
        t.tree.SaveSettingsToIniFile(file);
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + file);
    }
}

TEST(TreeSettingsIni, AnUnreadableFileRaisesInsteadOfEmptyingTheTexts)
{
    TempFolder folder;
    // One byte more than kMaxFileBytes makes the read fail. The texts are then left as they were,
    // A still "a text", rather than emptied as for a missing file.
    const std::string file = folder.Write("big.ini", std::string(TIniFile::kMaxFileBytes + 1, ';'));
    SettingsTree t;
    try {
        t.tree.LoadSettingsFromIniFile(file);
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to read " + file);
    }
    EXPECT_EQ(t.A->ContentText, "a text");
    EXPECT_THROW(t.tree.LoadSettingsFromIniFile(folder.str()), EIniFileException); // a folder
}
