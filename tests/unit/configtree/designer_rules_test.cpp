/*
 * Tests the designer's editing rules on a TCustomCPCConfigTreeView. These cover default names for
 * new groups and items, case-insensitive key comparison, where new groups and items are placed,
 * and moving nodes among their siblings. They also cover repairing or reporting sibling keys that
 * clash or are empty, whether a key follows its caption, and parsing node numbers. Captions and
 * Keys read one level of children in sibling order, and AddKeyed makes an item with a chosen key.
 * Each test builds a small tree and compares these lists.
 */
#include "configtree/custom_config_tree_view.h"
#include "configtree/designer_edits.h"
#include "configtree/designer_keys.h"
#include "configtree/designer_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Captions(const TCustomCPCConfigTreeView& tree, const TTreeNode* parent)
{
    std::vector<std::string> captions;
    // A null parent means the tree's top-level nodes.
    for (TTreeNode* n = parent ? parent->GetFirstChild() : tree.Items().GetFirstNode(); n; n = n->GetNextSibling())
        captions.push_back(n->Text());
    return captions;
}

std::vector<std::string> Keys(const TCustomCPCConfigTreeView& tree, const TTreeNode* parent)
{
    std::vector<std::string> keys;
    for (TTreeNode* n = parent ? parent->GetFirstChild() : tree.Items().GetFirstNode(); n; n = n->GetNextSibling())
        keys.push_back(static_cast<TCPCTreeNode*>(n)->KeyName);
    return keys;
}

TCPCCheckBoxNode* AddKeyed(TCustomCPCConfigTreeView& tree, TTreeNode* parent, const std::string& caption,
                           const std::string& key)
{
    TCPCCheckBoxNode* node = tree.AddCheckBoxNode(parent, caption);
    node->KeyName = key;
    return node;
}

} // namespace

TEST(DesignerNames, NewGroupsTakeTheFirstFreeNumber)
{
    TCustomCPCConfigTreeView tree;
    AddDesignerGroup(tree, nullptr);
    TCPCGroupNode* second = AddDesignerGroup(tree, nullptr);
    AddDesignerGroup(tree, nullptr);
    EXPECT_EQ(Captions(tree, nullptr), (std::vector<std::string>{"Group1", "Group2", "Group3"}));
    // A new group's key starts equal to its caption.
    EXPECT_EQ(Keys(tree, nullptr), Captions(tree, nullptr));
    second->Delete();
    AddDesignerGroup(tree, nullptr);
    // The freed number 2 is reused, but the new group is appended at the end instead of taking the
    // deleted one's place.
    EXPECT_EQ(Captions(tree, nullptr), (std::vector<std::string>{"Group1", "Group3", "Group2"}));
}

TEST(DesignerNames, UniqueNameComparesCaptionsExactly)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "G");
    EXPECT_EQ(MakeUniqueName(tree.Items(), group, "Item"), "Item1");
    // This differs only in case, so under exact comparison Item1 is still free.
    tree.AddCheckBoxNode(group, "item1");
    tree.AddCheckBoxNode(group, "Item2");
    // Item2 being taken does not matter, since the first free number is 1.
    EXPECT_EQ(MakeUniqueName(tree.Items(), group, "Item"), "Item1");
    tree.AddCheckBoxNode(group, "Item1");
    // With Item1 and Item2 taken, the first free number is 3.
    EXPECT_EQ(MakeUniqueName(tree.Items(), group, "Item"), "Item3");
}

TEST(DesignerNames, KeysCompareWithoutCaseAcrossWindows1252Letters)
{
    EXPECT_TRUE(SameKeyText("Key", "kEY"));
    EXPECT_TRUE(SameKeyText("\xC4pfel", "\xE4PFEL")); // A/a diaeresis
    EXPECT_TRUE(SameKeyText("\x8A", "\x9A"));         // S/s caron
    EXPECT_FALSE(SameKeyText("\xD7", "\xF7"));        // multiplication and division signs
    // A longer text never matches, even with an equal prefix.
    EXPECT_FALSE(SameKeyText("Key", "Key1"));
}

TEST(DesignerEdits, NewGroupUnderAGroupTakesItsImageAndOpensIt)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* top = AddDesignerGroup(tree, nullptr);
    // A non-zero image makes the inheritance below visible.
    top->SetImageIndex(4);
    TCPCGroupNode* inner = AddDesignerGroup(tree, top);
    EXPECT_EQ(inner->Parent(), top);
    EXPECT_EQ(inner->ImageIndex(), 4);
    EXPECT_EQ(inner->SelectedIndex(), 4);
    EXPECT_TRUE(top->Expanded());
    // Under an item, a group goes right under the item.
    TCPCCheckBoxNode* item = tree.AddCheckBoxNode(top, "Item");
    TCPCGroupNode* underItem = AddDesignerGroup(tree, item);
    EXPECT_EQ(underItem->Parent(), item);
    // Under an item no image is copied, so the index stays 0.
    EXPECT_EQ(underItem->ImageIndex(), 0);
}

TEST(DesignerEdits, NewItemsGoIntoTheNearestGroupAbove)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "G");
    TCPCCheckBoxNode* item = tree.AddCheckBoxNode(group, "CheckBoxItem1");
    // Given an item, the new item goes into that item's group, and numbering continues after the
    // existing CheckBoxItem1.
    TCPCConfigItemNode* added = AddDesignerItem(tree, item, TNodeClass::TCPCCheckBoxNode);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Parent(), group);
    EXPECT_EQ(added->Text(), "CheckBoxItem2");
    EXPECT_EQ(added->KeyName, "CheckBoxItem2");
    EXPECT_FALSE(item->Expanded()); // a leaf is not marked open

    TCPCConfigItemNode* radio1 = AddDesignerItem(tree, group, TNodeClass::TCPCRadioNode);
    TCPCConfigItemNode* radio2 = AddDesignerItem(tree, group, TNodeClass::TCPCRadioNode);
    EXPECT_EQ(radio1->Text(), "RadioItem1");
    EXPECT_EQ(radio1->ClassName(), std::string("TCPCRadioNode"));
    // The first radio item in a group starts checked, later ones do not.
    EXPECT_TRUE(radio1->Checked());
    EXPECT_FALSE(radio2->Checked());
}

TEST(DesignerEdits, NoItemWithoutAGroupAbove)
{
    TCustomCPCConfigTreeView tree;
    EXPECT_EQ(AddDesignerItem(tree, nullptr, TNodeClass::TCPCCheckBoxNode), nullptr);
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "G");
    // A radio item placed at the top level (as a loaded file may have) has no group above it.
    tree.NodeClass = TNodeClass::TCPCRadioNode;
    TTreeNode* loose = tree.InternalAdd(nullptr, "Loose");
    EXPECT_EQ(AddDesignerItem(tree, loose, TNodeClass::TCPCRadioNode), nullptr);
    // Still two nodes, so the refused call added nothing.
    EXPECT_EQ(tree.Items().Count(), 2);
    // A group is its own owner group.
    EXPECT_EQ(OwnerGroupOf(group), group);
}

TEST(DesignerEdits, MovesSwapWithTheNeighbourAndStopAtTheEnds)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* a = tree.AddGroupNode(nullptr, "A");
    TCPCGroupNode* b = tree.AddGroupNode(nullptr, "B");
    TCPCGroupNode* c = tree.AddGroupNode(nullptr, "C");
    EXPECT_FALSE(CanMoveNodeUp(a));
    EXPECT_FALSE(CanMoveNodeDown(c));
    EXPECT_FALSE(CanMoveNodeUp(nullptr));
    // B swaps with its lower neighbour C, which puts it last.
    MoveNodeDown(b); // before the last one: to the end
    EXPECT_EQ(Captions(tree, nullptr), (std::vector<std::string>{"A", "C", "B"}));
    MoveNodeDown(a);
    EXPECT_EQ(Captions(tree, nullptr), (std::vector<std::string>{"C", "A", "B"}));
    MoveNodeUp(b);
    MoveNodeUp(b);
    EXPECT_EQ(Captions(tree, nullptr), (std::vector<std::string>{"B", "C", "A"}));
    MoveNodeUp(b);
    MoveNodeDown(a);
    // At either end a move does nothing.
    EXPECT_EQ(Captions(tree, nullptr), (std::vector<std::string>{"B", "C", "A"}));
    // Children move with their group, and moves stay among siblings.
    TCPCCheckBoxNode* x = tree.AddCheckBoxNode(c, "x");
    tree.AddCheckBoxNode(c, "y");
    MoveNodeDown(x);
    EXPECT_EQ(Captions(tree, c), (std::vector<std::string>{"y", "x"}));
    MoveNodeUp(c);
    EXPECT_EQ(Captions(tree, nullptr), (std::vector<std::string>{"C", "B", "A"}));
    // C kept both of its children through the move.
    EXPECT_EQ(c->Count(), 2);
}

TEST(DesignerKeys, RepairGivesCaptionPlusFirstFreeNumber)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "G");
    group->KeyName = "G";
    AddKeyed(tree, group, "First", "Key");
    AddKeyed(tree, group, "Second", "key");
    AddKeyed(tree, group, "", "");
    AddKeyed(tree, group, "Third", "");
    AddKeyed(tree, group, "Fourth", "Third_1");
    EXPECT_EQ(CheckSiblingKeys(tree.Items(), true), nullptr);
    // Traced: "key" clashes with "Key" ignoring case, giving Second_1. An empty caption gives
    // Node_1. For Third, Third_1 is held by a later sibling, so Third_2. Fourth keeps its own key.
    EXPECT_EQ(Keys(tree, group), (std::vector<std::string>{"Key", "Second_1", "Node_1", "Third_2", "Third_1"}));
    // After repair, a check without repair finds nothing left to report.
    EXPECT_EQ(CheckSiblingKeys(tree.Items(), false), nullptr);
}

TEST(DesignerKeys, RepairedKeyAvoidsKeysThatDifferOnlyInCase)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "G");
    group->KeyName = "G";
    AddKeyed(tree, group, "a", "A_1");
    AddKeyed(tree, group, "a", "");
    EXPECT_EQ(CheckSiblingKeys(tree.Items(), true), nullptr);
    // a_1 would clash with A_1 ignoring case, so the next number, 2, is used.
    EXPECT_EQ(Keys(tree, group), (std::vector<std::string>{"A_1", "a_2"}));
}

// Keys repaired earlier count as taken by later repairs, in either case of the caption.
TEST(DesignerKeys, RepairOfManySiblingsSkipsEveryKeyTakenSoFar)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "G");
    group->KeyName = "G";
    AddKeyed(tree, group, "a", "");
    AddKeyed(tree, group, "a", "A_2");
    AddKeyed(tree, group, "A", "");
    AddKeyed(tree, group, "a", "a_2");
    AddKeyed(tree, group, "a", "");
    AddKeyed(tree, group, "b", "a_4");
    AddKeyed(tree, group, "a", "");
    AddKeyed(tree, group, "", "");
    AddKeyed(tree, group, "", "");
    EXPECT_EQ(CheckSiblingKeys(tree.Items(), true), nullptr);
    // Traced: A gets A_3 because a_1 and A_2 are taken. The a_2 clashes with A_2, then a_3 and a_4
    // are taken, so it gets a_5. The next empty key gets a_6, b keeps a_4, the last a gets a_7,
    // and the empty captions get Node_1 and Node_2.
    EXPECT_EQ(Keys(tree, group),
              (std::vector<std::string>{"a_1", "A_2", "A_3", "a_5", "a_6", "a_4", "a_7", "Node_1", "Node_2"}));
}

TEST(DesignerKeys, SameKeyUnderDifferentParentsIsValid)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* g1 = tree.AddGroupNode(nullptr, "G1");
    TCPCGroupNode* g2 = tree.AddGroupNode(nullptr, "G2");
    g1->KeyName = "G";
    g2->KeyName = "g";
    AddKeyed(tree, g1, "Item", "Item");
    AddKeyed(tree, g2, "Item", "Item");
    // G and g clash ignoring case, and the later sibling is reported; the two items named Item
    // under different groups are fine.
    EXPECT_EQ(CheckSiblingKeys(tree.Items(), false), g2);
    g2->KeyName = "G2";
    EXPECT_EQ(CheckSiblingKeys(tree.Items(), false), nullptr);
}

TEST(DesignerKeys, WithoutRepairTheFirstInvalidNodeInTreeOrderIsReported)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* g1 = tree.AddGroupNode(nullptr, "G1");
    TCPCGroupNode* g2 = tree.AddGroupNode(nullptr, "G2");
    g1->KeyName = "G1";
    g2->KeyName = "G1";
    TCPCCheckBoxNode* inner = AddKeyed(tree, g1, "Item", "");
    // The subtree of the first group comes before its next sibling.
    EXPECT_EQ(CheckSiblingKeys(tree.Items(), false), inner);
    // Without repair the key is left empty.
    EXPECT_EQ(inner->KeyName, "");
    inner->KeyName = "Item";
    EXPECT_EQ(CheckSiblingKeys(tree.Items(), false), g2);
    EXPECT_EQ(g2->KeyName, "G1");
}

TEST(DesignerEdits, KeyFollowsCaptionWhileEqualOrEmpty)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "Caption");
    // An empty key counts as following the caption.
    EXPECT_TRUE(KeyFollowsCaption(*group));
    group->KeyName = "Caption";
    EXPECT_TRUE(KeyFollowsCaption(*group));
    group->KeyName = "Other";
    EXPECT_FALSE(KeyFollowsCaption(*group));
}

TEST(DesignerEdits, NodeNumbersParseOnlyWholeSigned32BitValues)
{
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // An optional single sign is accepted. Overflow past the 32-bit range, empty text, a lone
    // sign, trailing characters, doubled signs and inner spaces all give no value. The negative
    // limit is accepted while its positive counterpart plus one is rejected.
    const Case cases[] = {
        {"0", 0},         {"-5", -5},         {"+7", 7},           {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
        {"+", std::nullopt},  {"5-", std::nullopt}, {"+-5", std::nullopt}, {"--5", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNodeNumber(c.text), c.value) << c.text;
}
