#include "configtree/designer_names.h"

#include "configtree/cpc_nodes.h"
#include "platform/encoding.h"

#include <unordered_set>

namespace {

TTreeNode* FirstChildOf(const TTreeNodes& nodes, const TTreeNode* parent)
{
    return parent ? parent->GetFirstChild() : nodes.GetFirstNode();
}

// The first base + n that `taken` does not report as used.
template <typename Taken> std::string FirstFreeNumbered(const std::string& base, Taken&& taken)
{
    for (unsigned long long n = 1;; ++n) {
        std::string candidate = base + std::to_string(n);
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace

std::string FoldKeyText(const std::string& key)
{
    std::string folded(key);
    for (char& c : folded)
        c = static_cast<char>(platform::FoldWindows1252Case(static_cast<unsigned char>(c)));
    return folded;
}

bool SameKeyText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && FoldKeyText(a) == FoldKeyText(b);
}

std::string MakeUniqueName(const TTreeNodes& nodes, const TTreeNode* parent, const std::string& base)
{
    std::unordered_set<std::string> captions;
    for (TTreeNode* child = FirstChildOf(nodes, parent); child; child = child->GetNextSibling())
        captions.insert(child->Text());
    return FirstFreeNumbered(base, [&](const std::string& name) { return captions.count(name) > 0; });
}

std::string MakeUniqueKeyValue(const TTreeNodes& nodes, const TTreeNode* parent, const std::string& caption)
{
    std::unordered_set<std::string> keys;
    for (TTreeNode* child = FirstChildOf(nodes, parent); child; child = child->GetNextSibling())
        if (const auto* node = dynamic_cast<const TCPCTreeNode*>(child))
            keys.insert(FoldKeyText(node->KeyName));
    const std::string base = caption.empty() ? std::string("Node_") : caption + "_";
    return FirstFreeNumbered(base, [&](const std::string& key) { return keys.count(FoldKeyText(key)) > 0; });
}
