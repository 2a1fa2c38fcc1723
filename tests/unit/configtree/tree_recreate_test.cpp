#include "configtree/custom_config_tree_view.h"
#include "tree_bytes.h"

#include <gtest/gtest.h>

TEST(TreeRecreate, NodesComeBackAfterTheWindowIsRebuilt)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "G");
    tree.AddCheckBoxNode(group, "A")->SetChecked(true);
    group->SetExpanded(true);
    tree.Comments = "C";
    const std::string before = tree_bytes::Save(tree);

    tree.DestroyWnd();
    EXPECT_EQ(tree.Items().GetFirstNode(), nullptr);
    tree.CreateWnd();
    EXPECT_EQ(tree_bytes::Save(tree), before);
    EXPECT_EQ(tree.Comments, "C");
    ASSERT_NE(tree.RecreateStream, nullptr);
    EXPECT_TRUE(tree.RecreateStream->Data().empty());
}

TEST(TreeRecreate, ASecondRebuildShowsTheEditedTree)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "a rather long first caption");
    tree.AddRadioNode(group, "one");
    tree.AddRadioNode(group, "two");

    tree.DestroyWnd();
    tree.CreateWnd();
    // The edit makes the tree shorter than the one the stream held before.
    tree.Items().GetFirstNode()->SetText("B");
    tree.Items().GetFirstNode()->GetLastChild()->Delete();
    const std::string edited = tree_bytes::Save(tree);
    tree.DestroyWnd();
    tree.CreateWnd();
    EXPECT_EQ(tree_bytes::Save(tree), edited);
    EXPECT_EQ(tree.Items().GetFirstNode()->Text(), "B");
}

TEST(TreeRecreate, AnEmptyControlStaysEmpty)
{
    TCustomCPCConfigTreeView tree;
    tree.DestroyWnd();
    tree.CreateWnd();
    EXPECT_EQ(tree.Items().GetFirstNode(), nullptr);

    // Emptied after it was rebuilt once: the old nodes do not come back.
    tree.AddGroupNode(nullptr, "gone");
    tree.DestroyWnd();
    tree.CreateWnd();
    tree.Items().Clear();
    tree.DestroyWnd();
    tree.CreateWnd();
    EXPECT_EQ(tree.Items().GetFirstNode(), nullptr);
}

TEST(TreeRecreate, ATreeThatCannotBeStoredStaysInTheControl)
{
    // Deeper than the writer accepts: storing it fails part-way through.
    TCustomCPCConfigTreeView tree;
    TTreeNode* parent = nullptr;
    for (int i = 0; i < 1001; ++i)
        parent = tree.AddGroupNode(parent, "level");
    EXPECT_ANY_THROW(tree.DestroyWnd());
    EXPECT_EQ(tree.Items().Count(), 1001);
    // The half-written copy is not read back over the nodes.
    tree.CreateWnd();
    EXPECT_EQ(tree.Items().Count(), 1001);
}
