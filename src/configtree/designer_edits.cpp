/*
 * Implements the designer's editing commands on a tree's nodes: adding groups and items under
 * numbered captions, swapping a node with a neighbouring sibling, and reading number fields. A new
 * node is named by MakeUniqueName among the siblings it joins and is then keyed by that caption,
 * so its key follows the caption until edited. Moves go straight to TTreeNode::MoveTo among the
 * node's own siblings.
 */
#include "configtree/designer_edits.h"

#include "configtree/custom_config_tree_view.h"
#include "configtree/designer_names.h"

#include <charconv>

namespace {

// Opening a leaf would only mark it expanded in the saved tree.
void ExpandSelected(TTreeNode* selected)
{
    // Only a node with children is opened. AddDesignerItem adds to the owner group, which may lie
    // above `selected`, so a selected leaf item stays closed.
    if (selected && selected->HasChildren())
        selected->SetExpanded(true);
}

} // namespace

TCPCGroupNode* AddDesignerGroup(TCustomCPCConfigTreeView& tree, TTreeNode* selected)
{
    // Numbered among the children of `selected`, where the group goes; with Group1 and Group3
    // there, the new group is Group2.
    const std::string name = MakeUniqueName(tree.Items(), selected, "Group");
    TCPCGroupNode* group = tree.AddGroupNode(selected, name);
    group->KeyName = group->Text();
    // Both the normal and the selected index take the parent group's normal image; under no parent
    // or a non-group parent they stay as AddGroupNode set them.
    if (auto* parent = dynamic_cast<TCPCGroupNode*>(group->Parent())) {
        group->SetImageIndex(parent->ImageIndex());
        group->SetSelectedIndex(parent->ImageIndex());
    }
    ExpandSelected(selected);
    return group;
}

TCPCGroupNode* OwnerGroupOf(TTreeNode* node)
{
    // The walk starts at `node` itself, so a selected group is its own owner.
    for (; node; node = node->Parent())
        if (auto* group = dynamic_cast<TCPCGroupNode*>(node))
            return group;
    return nullptr;
}

TCPCConfigItemNode* AddDesignerItem(TCustomCPCConfigTreeView& tree, TTreeNode* selected, TNodeClass itemClass)
{
    TCPCGroupNode* group = OwnerGroupOf(selected);
    if (!group)
        return nullptr;
    // Any class other than TCPCRadioNode makes a check-box item.
    const bool radio = itemClass == TNodeClass::TCPCRadioNode;
    // Numbered among the group's children, where the item goes, not among the children of
    // `selected`.
    const std::string name = MakeUniqueName(tree.Items(), group, radio ? "RadioItem" : "CheckBoxItem");
    TCPCConfigItemNode* item = radio ? static_cast<TCPCConfigItemNode*>(tree.AddRadioNode(group, name))
                                     : tree.AddCheckBoxNode(group, name);
    item->KeyName = item->Text();
    ExpandSelected(selected);
    return item;
}

// Moves never leave the sibling set, so the first child cannot go up and the last cannot go down.
bool CanMoveNodeUp(const TTreeNode* node) { return node && node->GetPrevSibling(); }

bool CanMoveNodeDown(const TTreeNode* node) { return node && node->GetNextSibling(); }

void MoveNodeUp(TTreeNode* node)
{
    // Inserting before the previous sibling swaps the two.
    if (CanMoveNodeUp(node))
        node->MoveTo(node->GetPrevSibling(), TNodeAttachMode::naInsert);
}

void MoveNodeDown(TTreeNode* node)
{
    if (!CanMoveNodeDown(node))
        return;
    // To land after `next`, the node is inserted before the sibling after it, or, when `next` is
    // last, added as the last of the siblings.
    TTreeNode* next = node->GetNextSibling();
    if (TTreeNode* afterNext = next->GetNextSibling())
        node->MoveTo(afterNext, TNodeAttachMode::naInsert);
    else
        node->MoveTo(next, TNodeAttachMode::naAdd);
}

bool KeyFollowsCaption(const TCPCTreeNode& node) { return node.KeyName.empty() || node.KeyName == node.Text(); }

std::optional<int32_t> ParseNodeNumber(const std::string& text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    // A leading '+' is dropped by hand; "+-5" is then refused below, where from_chars would read
    // "-5".
    const bool plus = begin != end && *begin == '+';
    if (plus)
        ++begin; // from_chars takes a minus sign only
    if (begin == end || (plus && *begin == '-'))
        return std::nullopt;
    int32_t value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Out-of-range text such as "2147483648" sets the error; trailing text such as "12a" or "12 "
    // leaves stop short of end.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}
