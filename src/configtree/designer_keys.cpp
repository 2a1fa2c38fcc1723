#include "configtree/designer_keys.h"

#include "configtree/cpc_nodes.h"
#include "configtree/designer_names.h"

#include <optional>
#include <unordered_set>

namespace {

TCPCTreeNode* CheckSet(TTreeNodes& nodes, TTreeNode* parent, TTreeNode* first, bool repair)
{
    std::unordered_set<std::string> seen; // folded keys of the set checked so far
    std::optional<TSiblingKeys> repairedKeys; // read at the first repair of the set
    for (TTreeNode* child = first; child; child = child->GetNextSibling()) {
        auto* node = dynamic_cast<TCPCTreeNode*>(child);
        if (!node)
            continue; // nodes without a key have no stored form either
        if (node->KeyName.empty() || seen.count(FoldKeyText(node->KeyName))) {
            if (!repair)
                return node;
            if (!repairedKeys)
                repairedKeys.emplace(nodes, parent);
            node->KeyName = repairedKeys->MakeUnique(node->Text());
        }
        seen.insert(FoldKeyText(node->KeyName));
        if (TCPCTreeNode* invalid = CheckSet(nodes, node, node->GetFirstChild(), repair))
            return invalid;
    }
    return nullptr;
}

} // namespace

TCPCTreeNode* CheckSiblingKeys(TTreeNodes& nodes, bool repair)
{
    return CheckSet(nodes, nullptr, nodes.GetFirstNode(), repair);
}
