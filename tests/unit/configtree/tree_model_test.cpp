/*
 * Exercises the tree model of TCustomCPCConfigTreeView with no file or registry involved. The
 * tests add group, check-box and radio nodes. They follow the rule that keeps at most one checked
 * radio item per parent through adds, user checks, deletes and moves. They also cover copying one
 * tree into another with Assign, the clearing of DragNode when its node goes away, and the Index
 * values kept by the sibling lists. Each test builds its own tree. EventLog hooks the checking and
 * checked events so a test can see which nodes were asked about and whether the change went
 * through. CheckedChildren reads the check state of a parent's direct children in sibling order.
 */
#include "configtree/custom_config_tree_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records a tree's checking and checked events as "checking <text>" and "checked <text>" lines, in
// the order they fire. The allow field is handed back through the Allow out parameter, so setting
// it false makes the tree refuse the change.
struct EventLog {
    std::vector<std::string> entries;
    bool allow = true;
    // Both lambdas capture this, so the log must outlive every check made on the tree it is
    // attached to.
    void Attach(TCustomCPCConfigTreeView& tree)
    {
        tree.OnNodeChecking = [this](TCustomCPCConfigTreeView*, TCPCConfigItemNode* node, bool& Allow) {
            entries.push_back("checking " + node->Text());
            Allow = allow;
        };
        tree.OnNodeChecked = [this](TCustomCPCConfigTreeView*, TCPCConfigItemNode* node) {
            entries.push_back("checked " + node->Text());
        };
    }
};

// Walks only the direct children through GetNextSibling, not deeper levels, and the static_cast
// takes every child to be a TCPCTreeNode.
std::vector<bool> CheckedChildren(TTreeNode* parent)
{
    std::vector<bool> states;
    for (TTreeNode* child = parent->GetFirstChild(); child; child = child->GetNextSibling())
        states.push_back(static_cast<TCPCTreeNode*>(child)->IsChecked());
    return states;
}

} // namespace

// Three radio items are added to an empty group. Only the first takes the check, giving {true,
// false, false}, and the later ones arrive unchecked.
TEST(TreeModel, FirstRadioOfAParentStartsChecked)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "Greeting");
    tree.AddRadioNode(group, "Dear");
    tree.AddRadioNode(group, "Hello");
    tree.AddRadioNode(group, "Hi");
    EXPECT_EQ(CheckedChildren(group), (std::vector<bool>{true, false, false}));

    // A parent whose only radio item is unchecked: the newcomer takes the check.
    TCPCGroupNode* other = tree.AddGroupNode(nullptr, "Closing");
    TCPCRadioNode* first = tree.AddRadioNode(other, "Regards");
    // Unchecking the only radio item leaves the parent with no checked radio, so the next
    // AddRadioNode checks the newcomer instead.
    first->SetChecked(false);
    tree.AddRadioNode(other, "Yours");
    EXPECT_EQ(CheckedChildren(other), (std::vector<bool>{false, true}));
}

// A group starts with image 0 and no state image. An item has no image and no state image until
// its check state is first set; from then on StateIndex follows it as 1 for checked and 0 for
// unchecked.
TEST(TreeModel, NewNodesHaveTheirStartValues)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "G");
    TCPCCheckBoxNode* item = tree.AddCheckBoxNode(group, "C");
    EXPECT_EQ(group->ImageIndex(), 0);
    EXPECT_EQ(group->StateIndex(), -1);
    EXPECT_EQ(item->ImageIndex(), -1);
    EXPECT_EQ(item->SelectedIndex(), -1);
    EXPECT_EQ(item->StateIndex(), -1); // Checked never changed
    item->SetChecked(true);
    EXPECT_EQ(item->StateIndex(), 1);
    item->SetChecked(false);
    EXPECT_EQ(item->StateIndex(), 0);
    EXPECT_EQ(item->Level(), 1);
    EXPECT_STREQ(item->ClassName(), "TCPCCheckBoxNode");
    // A group reports itself checked although it has no check box.
    EXPECT_TRUE(group->IsChecked());
    EXPECT_FALSE(item->IsChecked());
    EXPECT_TRUE(item->HasCheckBox());
    EXPECT_FALSE(group->HasCheckBox());
}

// Both item kinds refuse a null parent with the same message. The count of zero afterwards shows
// that a failed add leaves no node behind.
TEST(TreeModel, ItemsNeedAParent)
{
    TCustomCPCConfigTreeView tree;
    // The unary plus turns each captureless lambda into a plain function pointer, so both have one
    // type and fit the same initializer list.
    for (auto add : {+[](TCustomCPCConfigTreeView& t) { t.AddCheckBoxNode(nullptr, "x"); },
                     +[](TCustomCPCConfigTreeView& t) { t.AddRadioNode(nullptr, "x"); }}) {
        try {
            add(tree);
            FAIL() << "no exception";
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), "CheckBox Items need a parent!");
        }
    }
    EXPECT_EQ(tree.Items().Count(), 0);
    tree.AddGroupNode(nullptr, "top");
    EXPECT_EQ(tree.Items().TopLevelCount(), 1);
}

TEST(TreeModel, UserChecksFollowTheRules)
{
    TCustomCPCConfigTreeView tree;
    EventLog log;
    log.Attach(tree);
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "G");
    TCPCCheckBoxNode* box = tree.AddCheckBoxNode(group, "box");
    TCPCRadioNode* a = tree.AddRadioNode(group, "a");
    TCPCRadioNode* b = tree.AddRadioNode(group, "b");

    // InternalCheck stands for a user's click. It fires OnNodeChecking and, only when that allows
    // it, changes the state and fires OnNodeChecked.
    tree.InternalCheck(box);
    // Checking b takes the check off a, the first radio. With the box toggled on, the children
    // {box, a, b} become {true, false, true}.
    tree.InternalCheck(b);
    EXPECT_EQ(CheckedChildren(group), (std::vector<bool>{true, false, true}));
    tree.InternalCheck(b); // already checked: asked, but nothing changes
    // A group and nullptr fire no event at all, as the log shows.
    tree.InternalCheck(group);
    tree.InternalCheck(nullptr);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"checking box", "checked box", "checking b", "checked b",
                                                     "checking b"}));

    log.entries.clear();
    log.allow = false;
    // With allow false the checking event still fires but the checked event never does. The box
    // stays checked and a stays unchecked.
    tree.InternalCheck(box);
    tree.InternalCheck(a);
    EXPECT_EQ(CheckedChildren(group), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"checking box", "checking a"}));
}

TEST(TreeModel, TopLevelRadioIsIndependent)
{
    TCustomCPCConfigTreeView tree;
    // NodeClass chooses the kind InternalAdd creates and stays set, so the second add is a radio
    // node too. The comma operator sets it before the add runs.
    TCPCRadioNode* lone = static_cast<TCPCRadioNode*>(
        (tree.NodeClass = TNodeClass::TCPCRadioNode, tree.InternalAdd(nullptr, "lone")));
    TCPCRadioNode* other = static_cast<TCPCRadioNode*>(tree.InternalAdd(nullptr, "other"));
    other->SetChecked(true);
    // Top-level radio items share no parent group. The first one starts unchecked, and checking it
    // leaves the other top-level radio checked as well.
    EXPECT_FALSE(lone->Checked());
    tree.InternalCheck(lone);
    EXPECT_TRUE(lone->Checked());
    EXPECT_TRUE(other->Checked());
}

TEST(TreeModel, DeletingACheckedRadioHandsTheCheckOn)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "G");
    TCPCRadioNode* checked = tree.AddRadioNode(group, "checked");
    tree.AddCheckBoxNode(group, "box");
    tree.AddRadioNode(group, "r1");
    tree.AddRadioNode(group, "r2");
    // Deleting the checked radio hands its check to the first radio left, r1, skipping the check
    // box. {box, r1, r2} becomes {false, true, false}.
    checked->Delete();
    EXPECT_EQ(CheckedChildren(group), (std::vector<bool>{false, true, false}));

    // Deleting the whole group passes nothing on (and must not touch freed siblings).
    TCPCGroupNode* outer = tree.AddGroupNode(nullptr, "outer");
    TCPCGroupNode* inner = tree.AddGroupNode(outer, "inner");
    tree.AddRadioNode(inner, "x");
    tree.AddRadioNode(inner, "y");
    TCPCCheckBoxNode* keep = tree.AddCheckBoxNode(outer, "keep");
    // Deleting inner frees x and y together, so the hand-on rule must not walk them. The check box
    // keep in outer stays unchecked.
    inner->Delete();
    EXPECT_EQ(outer->Count(), 1);
    EXPECT_FALSE(keep->Checked());
}

// A move keeps every radio group at one checked item at most: a checked item moved into another
// group hands its check to the first radio item left behind and arrives unchecked where a radio
// item is checked already; a group without one keeps it checked; within its own group, or when
// the move is refused, nothing changes.
TEST(TreeModel, MovingACheckedRadioKeepsOneCheckPerGroup)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* greeting = tree.AddGroupNode(nullptr, "Greeting");
    TCPCRadioNode* dear = tree.AddRadioNode(greeting, "Dear");
    tree.AddCheckBoxNode(greeting, "box");
    TCPCRadioNode* hello = tree.AddRadioNode(greeting, "Hello");
    TCPCGroupNode* closing = tree.AddGroupNode(nullptr, "Closing");
    TCPCRadioNode* regards = tree.AddRadioNode(closing, "Regards");
    TCPCGroupNode* empty = tree.AddGroupNode(nullptr, "Empty");
    ASSERT_TRUE(dear->Checked() && regards->Checked());

    // dear is checked and goes before regards, but closing already has a checked radio, so dear
    // arrives unchecked ({false, true}). Greeting hands its check to hello, giving {box, hello} =
    // {false, true}.
    EXPECT_TRUE(tree.MoveNode(dear, regards, TNodeAttachMode::naInsert));
    EXPECT_EQ(dear->Parent(), closing);
    EXPECT_EQ(CheckedChildren(closing), (std::vector<bool>{false, true}));
    EXPECT_EQ(CheckedChildren(greeting), (std::vector<bool>{false, true}));

    // hello moves into a group with no radio, so it keeps its check. Greeting is left with only
    // its check box.
    EXPECT_TRUE(tree.MoveNode(hello, empty, TNodeAttachMode::naAddChild));
    EXPECT_EQ(CheckedChildren(empty), std::vector<bool>{true});
    EXPECT_EQ(CheckedChildren(greeting), std::vector<bool>{false}); // no radio item left to take it

    // A move within its own group changes no checks. regards goes before dear and stays checked,
    // giving {true, false}.
    EXPECT_TRUE(tree.MoveNode(regards, dear, TNodeAttachMode::naInsert));
    EXPECT_EQ(CheckedChildren(closing), (std::vector<bool>{true, false}));
    // Moving closing before its own child regards is refused, MoveNode returns false, and the
    // checks stay as they were.
    EXPECT_FALSE(tree.MoveNode(closing, regards, TNodeAttachMode::naInsert));
    EXPECT_EQ(CheckedChildren(closing), (std::vector<bool>{true, false}));
}

TEST(TreeModel, AssignCopiesEverythingButControlSettings)
{
    TCustomCPCConfigTreeView source;
    source.Comments = "source comments";
    source.ShowLines = false;
    source.Indent = 25;
    TCPCGroupNode* group = source.AddGroupNode(nullptr, "G");
    group->SetImageIndex(3);
    group->KeyName = "key";
    group->ContentText = "Hello\r\n";
    group->CommentText = "note";
    group->HelpContext = -7;
    group->Tag = 42;
    TCPCRadioNode* r1 = source.AddRadioNode(group, "r1");
    TCPCRadioNode* r2 = source.AddRadioNode(group, "r2");
    TCPCRadioNode* r3 = source.AddRadioNode(group, "r3");
    // First radio unchecked, two others checked, as a loaded file may have it: the copy keeps
    // each item's own state rather than the first-radio rule.
    r1->SetChecked(false);
    r2->SetChecked(true);
    r3->SetChecked(true);
    group->SetExpanded(true);
    source.AddCheckBoxNode(group, "box")->SetChecked(true);

    TCustomCPCConfigTreeView dest;
    dest.Comments = "mine";
    dest.Options = {TCPCCTOption::ctoAutoUniqueKeys};
    dest.AddGroupNode(nullptr, "old");
    // Assign replaces dest's own node "old" with the copy and takes ShowLines and Indent from the
    // source. It leaves dest's Comments and Options as they were.
    dest.Assign(source);

    EXPECT_EQ(dest.Comments, "mine");
    EXPECT_EQ(dest.Options, (TCPCCTOptions{TCPCCTOption::ctoAutoUniqueKeys}));
    EXPECT_FALSE(dest.ShowLines);
    EXPECT_EQ(dest.Indent, 25);
    ASSERT_EQ(dest.Items().TopLevelCount(), 1);
    auto* copy = dynamic_cast<TCPCGroupNode*>(dest.Items().GetFirstNode());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Text(), "G");
    EXPECT_EQ(copy->KeyName, "key");
    EXPECT_EQ(copy->ContentText, "Hello\r\n");
    EXPECT_EQ(copy->CommentText, "note");
    EXPECT_EQ(copy->HelpContext, -7);
    EXPECT_EQ(copy->Tag, 42);
    EXPECT_EQ(copy->ImageIndex(), 3);
    EXPECT_TRUE(copy->Expanded());
    // The copy gives {r1, r2, r3, box} = {false, true, true, true}: each state as it stood in the
    // source, even with two radios checked.
    EXPECT_EQ(CheckedChildren(copy), (std::vector<bool>{false, true, true, true}));
    EXPECT_NE(dynamic_cast<TCPCRadioNode*>(copy->GetFirstChild()), nullptr);
    // The radio child keeps its own image index of -1 rather than taking the group's 3.
    EXPECT_EQ(copy->GetFirstChild()->ImageIndex(), -1);
}

TEST(TreeModel, DragNodeIsForgottenWhenItGoesAway)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "G");
    tree.DragNode = tree.AddCheckBoxNode(group, "c");
    // Deleting the group also deletes its child, and DragNode, which pointed at that child, is
    // reset to null.
    group->Delete();
    EXPECT_EQ(tree.DragNode, nullptr);
    tree.DragNode = tree.AddGroupNode(nullptr, "H");
    // Clearing all items resets DragNode in the same way.
    tree.Items().Clear();
    EXPECT_EQ(tree.DragNode, nullptr);
}

TEST(TreeModel, MoveRefusesTheOwnSubtree)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* a = tree.AddGroupNode(nullptr, "a");
    TCPCGroupNode* b = tree.AddGroupNode(nullptr, "b");
    TCPCCheckBoxNode* item = tree.AddCheckBoxNode(a, "item");
    // a cannot move before item, since item lies inside a's own subtree.
    EXPECT_FALSE(a->MoveTo(item, TNodeAttachMode::naInsert));
    // b moves before a, so b becomes the first top-level node.
    EXPECT_TRUE(b->MoveTo(a, TNodeAttachMode::naInsert));
    EXPECT_EQ(tree.Items().GetFirstNode(), b);
    // item leaves a for b. Index then counts from 0 in b, and a now reports place 1 at the top
    // level.
    EXPECT_TRUE(item->MoveTo(b, TNodeAttachMode::naAddChild));
    EXPECT_EQ(item->Parent(), b);
    EXPECT_EQ(a->Count(), 0);
    EXPECT_EQ(item->Index(), 0);
    EXPECT_EQ(a->Index(), 1);
}

// A node's Index() is kept rather than counted; after every kind of change in the middle, at the
// ends and across lists, each node still reports its place as counting would find it.
TEST(TreeModel, IndexFollowsEveryChangeOfTheSiblingLists)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* a = tree.AddGroupNode(nullptr, "a");
    TCPCGroupNode* b = tree.AddGroupNode(nullptr, "b");
    std::vector<TTreeNode*> items;
    for (int i = 0; i < 6; ++i)
        items.push_back(tree.AddCheckBoxNode(a, "item" + std::to_string(i)));
    // Checks every child of a and b against a running count. It also checks that b stays second at
    // the top level, since no step moves a group.
    const auto expectCountedPlaces = [&](const std::string& step) {
        for (TTreeNode* parent : {static_cast<TTreeNode*>(a), static_cast<TTreeNode*>(b)}) {
            int place = 0;
            for (TTreeNode* child = parent->GetFirstChild(); child; child = child->GetNextSibling())
                EXPECT_EQ(child->Index(), place++) << step << ": " << child->Text();
        }
        EXPECT_EQ(b->Index(), 1) << step;
    };
    expectCountedPlaces("appended");
    // naInsert puts the new node directly before items[2], shifting every later sibling by one.
    tree.Items().AddNode(items[2], "inserted", TNodeAttachMode::naInsert);
    expectCountedPlaces("inserted in the middle");
    // naAddFirst on any sibling puts the new node at the front of a's list, so every place in a
    // moves up.
    tree.Items().AddNode(items[0], "first", TNodeAttachMode::naAddFirst);
    expectCountedPlaces("inserted first");
    items[3]->Delete();
    expectCountedPlaces("deleted in the middle");
    items[5]->Delete();
    expectCountedPlaces("deleted last");
    // items[1] goes to the end of b's list, and items[4] below goes to its front, so both lists
    // change at once.
    items[1]->MoveTo(b, TNodeAttachMode::naAddChild);
    items[4]->MoveTo(b, TNodeAttachMode::naAddChildFirst);
    expectCountedPlaces("moved to another list");
    // naAdd on a's last child appends items[0] at the end of its own list.
    items[0]->MoveTo(a->GetLastChild(), TNodeAttachMode::naAdd);
    expectCountedPlaces("moved to the end of its own list");
    // An append after all these changes must take the place right after the current last child.
    tree.AddCheckBoxNode(a, "appended after the changes");
    expectCountedPlaces("appended after the changes");
}
