#include "unit/configtree/settings_tree.h"

#include <gtest/gtest.h>

#include <string>

TEST(KeyPaths, FullPathJoinsTheKeysFromTheTopLevel)
{
    SettingsTree t;
    EXPECT_EQ(t.tree.GetFullKeyPath(t.R2), "A\\B\\R2");
    EXPECT_EQ(t.tree.GetFullKeyPath(t.D), "D");
    EXPECT_EQ(t.tree.GetFullKeyPath(t.Unkeyed), "A\\");
    EXPECT_EQ(t.tree.GetFullKeyPath(nullptr), "");

    // A node of no configuration class adds an empty segment.
    TTreeNode* plain = t.tree.Items().AddChild(t.D, "plain");
    TCPCRadioNode* below = t.tree.AddRadioNode(plain, "below");
    below->KeyName = "X";
    EXPECT_EQ(t.tree.GetFullKeyPath(below), "D\\\\X");
    EXPECT_EQ(t.tree.GetNodeFromKeyPath("D\\\\X"), below);
}

TEST(KeyPaths, ResolvingFollowsOneExactSegmentPerLevel)
{
    SettingsTree t;
    const struct {
        const char* path;
        TTreeNode* expected;
    } cases[] = {
        {"A\\B\\R2", t.R2},
        {"A\\B\\", t.B}, // a trailing separator is ignored
        {"A\\B", t.B},
        {"A", t.A},
        {"a\\B", nullptr}, // keys compare case-sensitively
        {"A\\b", nullptr},
        {"", nullptr},
        {"\\A", nullptr},     // a leading separator is an empty segment
        {"A\\\\B", nullptr},  // so is a doubled one...
        {"A\\\\", t.Unkeyed}, // ...which finds a node with an empty key
        {"A\\B\\R2\\X", nullptr},
        {"B", nullptr}, // only from the top level
        {"R2", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.tree.GetNodeFromKeyPath(c.path), c.expected) << c.path;

    EXPECT_EQ(t.tree.GetNodeFromKeyPathRelative(t.A, "B\\R1"), t.R1);
    EXPECT_EQ(t.tree.GetNodeFromKeyPathRelative(t.B, "R1"), t.R1);
    EXPECT_EQ(t.tree.GetNodeFromKeyPathRelative(t.B, "A"), nullptr);
    EXPECT_EQ(t.tree.GetNodeFromKeyPathRelative(nullptr, "D"), t.D);
}

TEST(KeyPaths, DuplicateSiblingKeysResolveToTheFirst)
{
    SettingsTree t;
    t.R1->KeyName = "R";
    t.R2->KeyName = "R";
    EXPECT_EQ(t.tree.GetNodeFromKeyPath("A\\B\\R"), t.R1);
}

TEST(RadioGroupValue, ReadsAndSetsTheCheckedRadioChildByKey)
{
    SettingsTree t;
    EXPECT_EQ(t.tree.GetRadioGroupValue(t.B), "R2");
    EXPECT_EQ(t.tree.GetRadioGroupValue(t.A), ""); // a check box is no radio choice
    EXPECT_EQ(t.tree.GetRadioGroupValue(nullptr), "");

    t.tree.SetRadioGroupValue(t.B, "R1");
    EXPECT_TRUE(t.R1->Checked());
    EXPECT_FALSE(t.R2->Checked());

    for (const char* unknown : {"r2", "", "C", "R1\\"}) {
        t.tree.SetRadioGroupValue(t.B, unknown);
        EXPECT_TRUE(t.R1->Checked()) << unknown;
        EXPECT_FALSE(t.R2->Checked()) << unknown;
    }
    // A check box of that key is not a radio item.
    t.tree.SetRadioGroupValue(t.A, "C");
    EXPECT_TRUE(t.C->Checked());

    t.R1->SetChecked(false);
    EXPECT_EQ(t.tree.GetRadioGroupValue(t.B), "");

    // Duplicate keys: the first radio child of that key is the one checked.
    t.R1->KeyName = "R";
    t.R2->KeyName = "R";
    t.tree.SetRadioGroupValue(t.B, "R");
    EXPECT_TRUE(t.R1->Checked());
    EXPECT_FALSE(t.R2->Checked());
}
