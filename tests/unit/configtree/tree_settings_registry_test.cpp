/*
 * Checks SaveSettingsToRegistry and LoadSettingsFromRegistry through platform::registry. The
 * fixture points the user and machine stores at two temporary folders through environment
 * variables, so each key shows up as a .key text file under a folder path built from the key path.
 * The layout follows the INI form: the base key holds the top-level nodes, and each keyed group
 * gets a subkey for its children's values. A flag chooses whether check states are stored as
 * integers or as text. Loading skips missing keys and stops a node at a bad value, and saving
 * raises at the first key it cannot create.
 */
#include "platform/registry.h"

#include "unit/configtree/settings_tree.h"
#include "unit/scoped_env.h"
#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;

namespace
{

class TreeSettingsRegistry : public ::testing::Test
{
protected:
    TreeSettingsRegistry()
    {
        env_.set("QUILLMIX_USER_REGISTRY_ROOT", user_.str())
            .set("QUILLMIX_MACHINE_REGISTRY_ROOT", machine_.str());
    }
    // Reads the file behind a user-store key given with forward slashes, e.g. "Software/Q/A.key"
    // for the key Software\Q\A.
    std::string Key(const std::string& relative) const { return TempFolder::Read(user_ / relative); }

    TempFolder user_;
    TempFolder machine_;
    // env_ is declared after both folders, so it is built after them and destroyed before them.
    testing_env::ScopedEnv env_;
};

} // namespace

TEST_F(TreeSettingsRegistry, SavesEachKeyedNodeInItsParentsKey)
{
    SettingsTree t;
    // With the flag false, C's state is written as dword 1. The save with true below writes it as
    // the text C=1 instead.
    t.tree.SaveSettingsToRegistry(HKEY_CURRENT_USER, "Software\\Q", false);
    EXPECT_EQ(Key("Software/Q.key"), "A.content=a text\r\nD.content=\r\n");
    EXPECT_EQ(Key("Software/Q/A.key"), "\"B.content\"=\"b line 1\\r\\nb line 2 \\\\ back\"\r\n"
                                       "B=R2\r\n"
                                       "C.content=\r\n"
                                       "\"C\"=dword:00000001\r\n");
    EXPECT_EQ(Key("Software/Q/A/B.key"), "R1.content=r1\r\nR2.content=r2\r\n");
    // The check box without a key has no value anywhere.
    EXPECT_EQ(Key("Software/Q/A.key").find("unkeyed"), std::string::npos);

    t.tree.SaveSettingsToRegistry(HKEY_CURRENT_USER, "Software\\Q", true);
    EXPECT_NE(Key("Software/Q/A.key").find("\r\nC=1\r\n"), std::string::npos);
}

TEST_F(TreeSettingsRegistry, RoundTripWithIntegerAndTextStates)
{
    // The saved tree turns C off and moves the choice to R1, the opposite of the defaults, so a
    // load that did nothing would fail in both forms.
    for (bool asText : {false, true}) {
        SCOPED_TRACE(asText ? "text" : "integer");
        SettingsTree saved;
        saved.C->SetChecked(false);
        saved.R1->Check();
        saved.tree.SaveSettingsToRegistry(HKEY_CURRENT_USER, "Base", asText);

        SettingsTree t;
        t.A->ContentText = "changed";
        t.Unkeyed->ContentText = "untouched";
        t.tree.LoadSettingsFromRegistry(HKEY_CURRENT_USER, "Base", asText);
        EXPECT_FALSE(t.C->Checked());
        EXPECT_TRUE(t.R1->Checked());
        EXPECT_FALSE(t.R2->Checked());
        EXPECT_EQ(t.A->ContentText, "a text");
        EXPECT_EQ(t.B->ContentText, "b line 1\r\nb line 2 \\ back");
        EXPECT_EQ(t.Unkeyed->ContentText, "untouched");
    }
}

TEST_F(TreeSettingsRegistry, LoadingSkipsMissingKeysAndStopsANodeAtABadValue)
{
    // Only A's key exists: the top level and B's children are skipped and keep their texts.
    std::filesystem::create_directories(user_ / "Base");
    user_.Write("Base/A.key", "B.content=new b\n"
                              "B=R9\n"                           // names no radio child: no change
                              "\"C.content\"=dword:00000001\n"); // wrong type: C keeps everything
    SettingsTree t;
    t.C->ContentText = "c before";
    // Within A, B's content is read but its choice R9 matches no child. C's content has the wrong
    // type, so C keeps both its text and its state.
    t.tree.LoadSettingsFromRegistry(HKEY_CURRENT_USER, "Base", false);
    EXPECT_EQ(t.A->ContentText, "a text");
    EXPECT_EQ(t.R1->ContentText, "r1");
    EXPECT_EQ(t.B->ContentText, "new b");
    EXPECT_TRUE(t.R2->Checked());
    EXPECT_EQ(t.C->ContentText, "c before");
    EXPECT_TRUE(t.C->Checked());

    // Content read, then the state missing (integer) or of the wrong type (text): the content stays.
    user_.Write("Base/A.key", "C.content=c text\nC=1\n");
    SettingsTree integer;
    integer.tree.LoadSettingsFromRegistry(HKEY_CURRENT_USER, "Base", false);
    EXPECT_EQ(integer.C->ContentText, "c text");
    EXPECT_TRUE(integer.C->Checked());

    user_.Write("Base/A.key", "C.content=c text\n\"C\"=dword:00000000\n");
    SettingsTree text;
    text.tree.LoadSettingsFromRegistry(HKEY_CURRENT_USER, "Base", true);
    EXPECT_EQ(text.C->ContentText, "c text");
    EXPECT_TRUE(text.C->Checked());

    // With the text flag only "1" checks; an empty string leaves the state.
    for (const auto& [stored, expected] : {std::pair{"0", false}, {"yes", false}, {"1", true}, {"", true}}) {
        // A stored "yes" reads as unchecked because only "1" checks. The empty string alone leaves
        // the default true.
        user_.Write("Base/A.key", std::string("C=") + stored + "\n");
        SettingsTree s;
        s.tree.LoadSettingsFromRegistry(HKEY_CURRENT_USER, "Base", true);
        EXPECT_EQ(s.C->Checked(), expected) << stored;
    }
}

TEST_F(TreeSettingsRegistry, SavingFailsAtTheFirstKeyThatCannotBeWritten)
{
    SettingsTree t;
    // The machine-wide store is read-only.
    EXPECT_THROW(t.tree.SaveSettingsToRegistry(HKEY_LOCAL_MACHINE, "Base", false),
                 platform::ERegistryException);
    // The failed save creates nothing under the machine folder.
    EXPECT_TRUE(std::filesystem::is_empty(machine_.str()));
    // A key path that would leave the store names no key.
    t.B->KeyName = "..";
    try {
        t.tree.SaveSettingsToRegistry(HKEY_CURRENT_USER, "Base", false);
        ADD_FAILURE() << "no exception";
    } catch (const platform::ERegistryException& error) {
        // The message gives the full key path joined with backslashes, the bad name included.
        EXPECT_EQ(std::string(error.what()), "Failed to create key Base\\A\\..");
    }
    // What came before the failure was written.
    EXPECT_EQ(Key("Base.key"), "A.content=a text\r\n");
}

TEST_F(TreeSettingsRegistry, LoadingReadsTheMachineStore)
{
    machine_.Write("Base.key", "A.content=from the machine\n");
    SettingsTree t;
    t.tree.LoadSettingsFromRegistry(HKEY_LOCAL_MACHINE, "Base", false);
    // The machine store is read the same way as the user one. D has no value there and ends with
    // an empty text.
    EXPECT_EQ(t.A->ContentText, "from the machine");
    EXPECT_EQ(t.D->ContentText, "");
}
