/*
 * Tests the binary tree format through TMemoryStream. Files are checked byte for byte against
 * fixtures in the test data folder, and every node field must survive a round trip. Further tests
 * cover how files lacking later fields or with a damaged trailer are read, and show that any load
 * failure rolls the tree back. Inputs are built with tree_bytes so they do not depend on the
 * writer under test. Failures are compared by their EFilerError message. An observer checks that a
 * load tells views with one reset.
 */
#include "configtree/custom_config_tree_view.h"
#include "configtree/filer_error.h"
#include "tree_bytes.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <iterator>
#include <string>

using namespace tree_bytes;

namespace {

// A missing fixture silently yields "", which then shows up as a mismatch in the test that uses
// it.
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(QUILLMIX_TEST_DATA) + "/trees/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives access to Tag, KeyName and the other TCPCTreeNode fields of nodes the loaded tree created.
TCPCTreeNode* Node(TTreeNode* node) { return static_cast<TCPCTreeNode*>(node); }
TCPCConfigItemNode* ItemAt(TTreeNode* parent, int index)
{
    // Null when the child at that index is not a config item.
    return dynamic_cast<TCPCConfigItemNode*>(parent->Item(index));
}

// The message of the load failure ("" when the load succeeds).
std::string LoadFailure(TCustomCPCConfigTreeView& tree, const std::string& bytes)
{
    try {
        Load(tree, bytes);
    } catch (const EFilerError& error) {
        return error.what();
    }
    return "";
}

class ResetCounter : public TTreeNodesObserver {
public:
    // A load should produce one NodesReset and no NodeInserted, however many nodes it adds.
    void NodesReset() override { ++resets; }
    void NodeInserted(TTreeNode*) override { ++inserts; }
    int resets = 0;
    int inserts = 0;
};

} // namespace

TEST(TreeFile, EmptyTreeIsElevenBytes)
{
    TCustomCPCConfigTreeView tree;
    // In the tree_bytes layout an empty tree is an empty node list (2 bytes) plus the trailer:
    // Begin, Str("2.0") of 5 bytes, Str("") of 2, End, so 2 + 1 + 5 + 2 + 1 = 11.
    EXPECT_EQ(Save(tree), Fixture("empty.dat"));
    ASSERT_EQ(Fixture("empty.dat").size(), 11u);

    tree.AddGroupNode(nullptr, "old");
    tree.Comments = "old";
    // Loading replaces the existing node and comments, even when the file holds none.
    Load(tree, Fixture("empty.dat"));
    EXPECT_EQ(tree.Items().GetFirstNode(), nullptr);
    EXPECT_EQ(tree.Comments, "");
}

TEST(TreeFile, ExampleTreeIsWrittenByteForByte)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "G");
    group->KeyName = "G";
    group->SetImageIndex(2);
    TCPCCheckBoxNode* item = tree.AddCheckBoxNode(group, "A");
    item->KeyName = "A";
    item->ContentText = "B";
    item->SetChecked(true);
    group->SetExpanded(true);
    tree.Comments = "C";
    EXPECT_EQ(Save(tree), Fixture("group_with_item.dat"));
}

TEST(TreeFile, ExampleTreeIsReadFieldByFieldAndWrittenBackUnchanged)
{
    TCustomCPCConfigTreeView tree;
    TTreeNode* topItem = nullptr;
    // The callback is expected to receive the first top-level node during the load.
    tree.OnMakeTopItem = [&](TTreeNode* node) { topItem = node; };
    Load(tree, Fixture("group_with_item.dat"));

    auto* group = dynamic_cast<TCPCGroupNode*>(tree.Items().GetFirstNode());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(topItem, group);
    EXPECT_EQ(group->Text(), "G");
    EXPECT_EQ(group->KeyName, "G");
    EXPECT_EQ(group->ContentText, "");
    EXPECT_TRUE(group->Expanded());
    EXPECT_EQ(group->ImageIndex(), 2);
    // The group's class part stores one image index, and it sets both ImageIndex and
    // SelectedIndex.
    EXPECT_EQ(group->SelectedIndex(), 2);
    ASSERT_EQ(group->Count(), 1);

    auto* item = dynamic_cast<TCPCCheckBoxNode*>(group->GetFirstChild());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Text(), "A");
    EXPECT_EQ(item->KeyName, "A");
    EXPECT_EQ(item->ContentText, "B");
    EXPECT_FALSE(item->Expanded());
    EXPECT_TRUE(item->Checked());
    // A checked item shows state index 1 and no image (-1 for both indices).
    EXPECT_EQ(item->StateIndex(), 1);
    EXPECT_EQ(item->ImageIndex(), -1);
    EXPECT_EQ(item->SelectedIndex(), -1);
    EXPECT_EQ(tree.Comments, "C");

    EXPECT_EQ(Save(tree), Fixture("group_with_item.dat"));
}

TEST(TreeFile, EveryFieldSurvivesARoundTrip)
{
    TCustomCPCConfigTreeView tree;
    // Bytes outside ASCII pass through as they are; no text encoding is applied.
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "Gr\xFC\xDF" "e");
    // 40000 and -70000 do not fit the one-byte Int8 form, so wider integer forms must round-trip
    // too.
    group->SetImageIndex(40000);
    group->HelpContext = -70000;
    group->Tag = 300;
    group->CommentText = "note \x80";
    // 300 characters exceed the one-byte length Str writes, and the embedded NUL must survive, so
    // a longer string form is needed.
    group->ContentText = std::string(300, 'x') + "\r\n" + std::string("\0z", 2);
    TCPCGroupNode* inner = tree.AddGroupNode(group, "inner");
    tree.AddRadioNode(inner, "r1");
    tree.AddCheckBoxNode(inner, "c1")->KeyName = "k\xE9y";
    inner->SetExpanded(false);
    group->SetExpanded(true);
    tree.AddGroupNode(nullptr, "second");
    // 70000 characters exceed a 16-bit length as well.
    tree.Comments = std::string(70000, 'c');

    const std::string saved = Save(tree);
    TCustomCPCConfigTreeView copy;
    Load(copy, saved);
    // Byte equality of the re-save shows every field was read back, not only those checked below.
    EXPECT_EQ(Save(copy), saved);
    auto* loaded = Node(copy.Items().GetFirstNode());
    EXPECT_EQ(loaded->Text(), group->Text());
    EXPECT_EQ(loaded->ContentText, group->ContentText);
    EXPECT_EQ(loaded->CommentText, group->CommentText);
    EXPECT_EQ(loaded->HelpContext, -70000);
    EXPECT_EQ(loaded->Tag, 300);
    EXPECT_EQ(loaded->ImageIndex(), 40000);
    EXPECT_FALSE(loaded->GetFirstChild()->Expanded());
    EXPECT_EQ(Node(loaded->GetFirstChild()->Item(1))->KeyName, "k\xE9y");
    EXPECT_EQ(copy.Comments, tree.Comments);
}

TEST(TreeFile, FilesWithoutTheLaterNodeFieldsShowEveryNodeExpanded)
{
    // An empty tail leaves out the expanded flag, tag, version and comment fields.
    const std::string item =
        Node("TCPCCheckBoxNode", "A", "", "", Begin() + Bool(true) + End());
    const std::string group = Node("TCPCGroupNode", "G", item, "", Begin() + Int8(1) + End());
    TCustomCPCConfigTreeView tree;
    Load(tree, Begin() + group + End()); // and no trailer either

    TTreeNode* g = tree.Items().GetFirstNode();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->GetFirstChild(), nullptr);
    for (TTreeNode* node : {g, g->GetFirstChild()}) {
        EXPECT_TRUE(node->Expanded());
        EXPECT_EQ(Node(node)->Tag, 0);
        EXPECT_EQ(Node(node)->CommentText, "");
    }
    EXPECT_TRUE(ItemAt(g, 0)->Checked());
    EXPECT_EQ(tree.Comments, "");

    // Tag present, version and comment not.
    Load(tree, Tree(Node("TCPCTreeNode", "T", "", Bool(false) + Int8(9), "")));
    EXPECT_EQ(Node(tree.Items().GetFirstNode())->Tag, 9);
    EXPECT_FALSE(tree.Items().GetFirstNode()->Expanded());
}

TEST(TreeFile, DamagedTrailerKeepsTheNodesAndLeavesCommentsEmpty)
{
    const std::string nodes = Begin() + Group("G", Item("TCPCCheckBoxNode", "A", true)) + End();
    // Trailers: none, a bare list start, a version with no comment or end, an integer where the
    // version belongs, and a string with no list start.
    for (const std::string& trailer : {std::string(), Begin(), Begin() + Str("2.0"), Begin() + Int8(1) + Str("x"),
                                       Str("junk")}) {
        TCustomCPCConfigTreeView tree;
        tree.Comments = "before";
        EXPECT_EQ(LoadFailure(tree, nodes + trailer), "");
        // Count covers all nodes at every level, here the group and its item.
        EXPECT_EQ(tree.Items().Count(), 2);
        EXPECT_EQ(tree.Comments, "");
    }
}

TEST(TreeFile, LoadLeavesTheStreamRightAfterTheTree)
{
    const std::string tree1 = Fixture("group_with_item.dat");
    TMemoryStream stream(tree1 + "after");
    TCustomCPCConfigTreeView tree;
    tree.LoadFromStream(stream);
    // The position equals the tree's length, so the trailing "after" bytes stay unread.
    EXPECT_EQ(stream.Position(), static_cast<int64_t>(tree1.size()));

    // Written at the stream's position, too.
    TMemoryStream out;
    out.Write("head", 4);
    tree.SaveToStream(out);
    EXPECT_EQ(out.Data(), "head" + tree1);
}

TEST(TreeFile, ClassNamesMatchAnyCaseOfTheFiveNodeClasses)
{
    TCustomCPCConfigTreeView tree;
    // Names in upper, lower and mixed case must still resolve to the five classes.
    Load(tree, Tree(Node("tcpcgroupnode", "g", Item("TCPCRADIONODE", "r", true) +
                                                     Node("TcpcConfigItemNode", "i", "", "", Begin() + Bool(true) + End()) +
                                                     Node("tcpctreenode", "t", "", "", ""),
                         "", Begin() + Int8(0) + End())));
    TTreeNode* group = tree.Items().GetFirstNode();
    EXPECT_NE(dynamic_cast<TCPCGroupNode*>(group), nullptr);
    EXPECT_NE(dynamic_cast<TCPCRadioNode*>(group->Item(0)), nullptr);
    // These two classes are checked through NodeClass rather than a cast.
    EXPECT_EQ(Node(group->Item(1))->NodeClass(), TNodeClass::TCPCConfigItemNode);
    EXPECT_EQ(Node(group->Item(2))->NodeClass(), TNodeClass::TCPCTreeNode);
    // Written back under their exact names.
    EXPECT_NE(Save(tree).find("TCPCRadioNode"), std::string::npos);

    // An unknown class, a near match with a suffix, an unrelated class and an empty name are all
    // refused with "Class <name> not found".
    for (const char* foreign : {"TTreeNode", "TCPCGroupNodeX", "TStringList", ""}) {
        TCustomCPCConfigTreeView other;
        EXPECT_EQ(LoadFailure(other, Tree(Item(foreign, "x", true))), std::string("Class ") + foreign + " not found");
    }
}

TEST(TreeFile, ClassNamesMatchWhateverTheUsersLocale)
{
    // In a Turkish locale the letters I and i are no case pair of each other.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // If setlocale fails, the locale is unchanged and the skip leaves nothing to restore.
    if (!std::setlocale(LC_ALL, "tr_TR.UTF-8"))
        GTEST_SKIP() << "the locale tr_TR.UTF-8 is not installed";
    TCustomCPCConfigTreeView tree;
    const std::string failure = LoadFailure(tree, Tree(Group("g", Item("tcpcradionode", "r", true) +
                                                                  Item("TCPCCONFIGITEMNODE", "i", true))));
    // The locale is restored before the checks, so a failed expectation cannot leave it changed
    // for later tests.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(failure, "");
    EXPECT_EQ(tree.Items().Count(), 3);
}

TEST(TreeFile, StoredCheckStatesWinOverTheRadioRule)
{
    // Two checked radios in one group: the stored states are kept and the one-choice rule is not
    // enforced on load.
    const std::string twoChecked =
        Tree(Group("G", Item("TCPCRadioNode", "a", true) + Item("TCPCRadioNode", "b", true)));
    TCustomCPCConfigTreeView tree;
    Load(tree, twoChecked);
    TTreeNode* group = tree.Items().GetFirstNode();
    EXPECT_TRUE(ItemAt(group, 0)->Checked());
    EXPECT_TRUE(ItemAt(group, 1)->Checked());
    EXPECT_EQ(Save(tree), twoChecked);

    Load(tree, Tree(Group("G", Item("TCPCRadioNode", "a", false) + Item("TCPCRadioNode", "b", false))));
    group = tree.Items().GetFirstNode();
    EXPECT_FALSE(ItemAt(group, 0)->Checked());
    EXPECT_FALSE(ItemAt(group, 1)->Checked());
}

TEST(TreeFile, ItemsAreCheckedOnlyByTagNine)
{
    // Every value of the single byte in the class part is tried; only 9, the tag Bool(true)
    // writes, may check an item.
    for (int tag = 0; tag < 256; ++tag) {
        if (tag == 0 || tag == 1)
            continue; // these end or open a list, which the class part then fails on
        const std::string part = Begin() + std::string(1, static_cast<char>(tag)) + End();
        TCustomCPCConfigTreeView tree;
        Load(tree, Tree(Group("G", Node("TCPCCheckBoxNode", "c", "", FullTail(false), part) +
                                       Node("TCPCRadioNode", "r", "", FullTail(false), part))));
        TTreeNode* group = tree.Items().GetFirstNode();
        EXPECT_EQ(ItemAt(group, 0)->Checked(), tag == 9) << tag;
        EXPECT_EQ(ItemAt(group, 1)->Checked(), tag == 9) << tag;
    }
}

TEST(TreeFile, ABadHelpContextIsPassedOver)
{
    // A Boolean where the help context belongs: its tag is consumed and reading goes on.
    const std::string node = Str("TCPCTreeNode") + Begin() + Str("t") + Str("k") + Str("c") + Bool(true) + Begin() +
                             End() + FullTail(false) + End();
    // Reading past the Boolean leaves HelpContext at 0; the comments "ok" show reading went on to
    // the trailer.
    TCustomCPCConfigTreeView tree;
    Load(tree, Tree(node, "ok"));
    EXPECT_EQ(Node(tree.Items().GetFirstNode())->HelpContext, 0);
    EXPECT_EQ(tree.Comments, "ok");
}

// A failure stops the load and takes back what was read: the tree and its comments stay as they
// were, so nothing of a half-read file is ever shown.
TEST(TreeFile, FailuresStopTheLoadAndChangeNothing)
{
    // A valid first group precedes most bad parts, so the rollback must also remove nodes already
    // read.
    const std::string good = Group("first", Item("TCPCCheckBoxNode", "A", true));
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty data", "", "Stream read error"},
        {"value after the comment", Begin() + good + Node("TCPCTreeNode", "t", "", FullTail(true) + Str("more"), "") + End(),
         "Invalid property value"},
        {"missing class part", Begin() + good + Node("TCPCGroupNode", "g", "", FullTail(true), "") + End(),
         "Invalid property value"},
        {"truncated caption", Begin() + good + Str("TCPCTreeNode") + Begin() + "\x06\x09" "abc", "Stream read error"},
        {"no list start", Int8(1), "Invalid property value"},
        {"unknown class", Begin() + good + Item("TFoo", "x", true) + End(), "Class TFoo not found"},
    };
    for (const auto& c : cases) {
        TCustomCPCConfigTreeView tree;
        // The tree already has one node and comments, so a rollback shows up as both being
        // unchanged.
        tree.AddGroupNode(nullptr, "shown");
        tree.Comments = "before";
        EXPECT_EQ(LoadFailure(tree, c.bytes), c.message) << c.name;
        EXPECT_EQ(tree.Comments, "before") << c.name;
        ASSERT_NE(tree.Items().GetFirstNode(), nullptr) << c.name;
        EXPECT_EQ(tree.Items().GetFirstNode()->Text(), "shown") << c.name;
        EXPECT_EQ(tree.Items().Count(), 1) << c.name;
    }
}

TEST(TreeFile, NestingIsBoundedOnBothSides)
{
    // A chain of plain nodes `levels` deep: each node's fields up to its children, then the
    // closing fields of all of them.
    const auto chain = [](int levels) {
        // Each level opens a node up to its child list; the closing parts are appended afterwards
        // so the levels nest.
        std::string opening, closing;
        for (int i = 0; i < levels; ++i) {
            opening += Str("TCPCTreeNode") + Begin() + Str("n") + Str("n") + Str("") + Int8(0) + Begin();
            closing += End() + FullTail(true) + End();
        }
        return Tree(opening + closing);
    };
    TCustomCPCConfigTreeView tree;
    // 1000 levels is the deepest file accepted, and it loads and saves back byte for byte.
    EXPECT_EQ(LoadFailure(tree, chain(1000)), "");
    EXPECT_EQ(tree.Items().Count(), 1000);
    EXPECT_TRUE(Save(tree) == chain(1000));

    // One level more is refused with the same message as other invalid values.
    EXPECT_EQ(LoadFailure(tree, chain(1001)), "Invalid property value");
    // Far deeper nesting fails just the same, without exhausting the stack.
    EXPECT_EQ(LoadFailure(tree, chain(100000)), "Invalid property value");

    // A tree deeper than any reader accepts is not written at all.
    TCustomCPCConfigTreeView deep;
    TTreeNode* parent = nullptr;
    for (int i = 0; i < 1001; ++i)
        parent = deep.AddGroupNode(parent, "n");
    TMemoryStream stream;
    // The writer refuses a tree of 1001 levels rather than produce a file the reader would reject.
    EXPECT_THROW(deep.SaveToStream(stream), EFilerError);
}

TEST(TreeFile, LoadingSendsViewsOneReset)
{
    TCustomCPCConfigTreeView tree;
    tree.AddGroupNode(nullptr, "old");
    ResetCounter counter;
    tree.Items().AddObserver(&counter);
    Load(tree, Fixture("group_with_item.dat"));
    // One reset and no inserts: the loaded nodes reach views only through the reset.
    EXPECT_EQ(counter.resets, 1);
    EXPECT_EQ(counter.inserts, 0);

    // Also when the load fails part-way.
    EXPECT_THROW(Load(tree, Begin() + Group("g", "") + Item("TFoo", "x", true)), EFilerError);
    // A failed load also sends exactly one reset, after the earlier nodes are put back.
    EXPECT_EQ(counter.resets, 2);
    tree.Items().RemoveObserver(&counter);
}
