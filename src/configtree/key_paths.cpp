/*
 * Maps configuration nodes to backslash-joined key paths and back, and reads and sets which radio
 * child of a group is checked. GetFullKeyPath climbs from a node to the top, joining the KeyName
 * of each level. GetNodeFromKeyPathRelative walks down, matching one path segment per level among
 * siblings. ForEachKeyedNode visits nodes in pre-order through NextInTreeOrder. A node that is not
 * a TCPCTreeNode counts as having an empty key.
 */
#include "configtree/key_paths.h"

#include "configtree/custom_config_tree_view.h"

namespace
{

constexpr char kKeySeparator = '\\';

// Returns a static empty string for nodes that are not TCPCTreeNode, so callers can compare or
// concatenate without a null check.
const std::string& NodeKey(const TTreeNode* node)
{
    static const std::string none;
    const auto* keyed = dynamic_cast<const TCPCTreeNode*>(node);
    return keyed ? keyed->KeyName : none;
}

// Gives the pre-order successor: the first child, else the next sibling of the node or of its
// nearest ancestor that has one, else nullptr. The climb ends at the top level because Parent() is
// nullptr there.
TTreeNode* NextInTreeOrder(const TTreeNode* node)
{
    if (TTreeNode* child = node->GetFirstChild())
        return child;
    for (; node; node = node->Parent())
        if (TTreeNode* sibling = node->GetNextSibling())
            return sibling;
    return nullptr;
}

} // namespace

void ForEachKeyedNode(TTreeNode* first, const std::function<void(TCPCTreeNode&)>& visit)
{
    for (TTreeNode* node = first; node; node = NextInTreeOrder(node)) {
        auto* keyed = dynamic_cast<TCPCTreeNode*>(node);
        if (keyed && !keyed->KeyName.empty())
            visit(*keyed);
    }
}

std::string TCustomCPCConfigTreeView::GetFullKeyPath(const TTreeNode* Node) const
{
    if (!Node)
        return {};
    // Example: node "b" under top-level "a" gives "b", then "a\b". An unkeyed ancestor adds an
    // empty segment, giving "\b".
    std::string path = NodeKey(Node);
    for (const TTreeNode* parent = Node->Parent(); parent; parent = parent->Parent())
        path = NodeKey(parent) + kKeySeparator + path;
    return path;
}

TCPCTreeNode* TCustomCPCConfigTreeView::GetNodeFromKeyPath(const std::string& Path) const
{
    return GetNodeFromKeyPathRelative(nullptr, Path);
}

TCPCTreeNode* TCustomCPCConfigTreeView::GetNodeFromKeyPathRelative(const TTreeNode* Start,
                                                                   const std::string& Path) const
{
    // An empty path matches nothing.
    if (Path.empty())
        return nullptr;
    TTreeNode* candidate = Start ? Start->GetFirstChild() : items_.GetFirstNode();
    std::string_view rest = Path;
    for (;;) {
        // Example: for "a\b" the first pass gives head "a" and rest "b", and the second gives head
        // "b" and an empty rest, so the matching sibling is returned. A trailing separator, as in
        // "a\", also ends at "a".
        const std::size_t separator = rest.find(kKeySeparator);
        const std::string_view head = rest.substr(0, separator);
        rest = separator == std::string_view::npos ? std::string_view{} : rest.substr(separator + 1);
        while (candidate && NodeKey(candidate) != head)
            candidate = candidate->GetNextSibling();
        if (!candidate)
            return nullptr;
        if (rest.empty())
            return dynamic_cast<TCPCTreeNode*>(candidate);
        candidate = candidate->GetFirstChild();
    }
}

std::string TCustomCPCConfigTreeView::GetRadioGroupValue(const TTreeNode* Node) const
{
    const TCPCRadioNode* radio = CheckedRadioChild(Node);
    return radio ? radio->KeyName : std::string();
}

void TCustomCPCConfigTreeView::SetRadioGroupValue(TTreeNode* Node, const std::string& Value)
{
    if (!Node)
        return;
    // Only direct children are searched, and the first radio child whose KeyName equals Value is
    // checked. When none matches, nothing changes.
    for (TTreeNode* child = Node->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (auto* radio = dynamic_cast<TCPCRadioNode*>(child); radio && radio->KeyName == Value) {
            radio->Check();
            return;
        }
    }
}
