#include "configtree/designer_names.h"

#include "configtree/cpc_nodes.h"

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

unsigned char FoldChar(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    // Latin-1 capitals, apart from the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A; // S caron
    case 0x8C: return 0x9C; // OE
    case 0x8E: return 0x9E; // Z caron
    case 0x9F: return 0xFF; // Y diaeresis
    default: return c;
    }
}

} // namespace

std::string FoldKeyText(const std::string& key)
{
    std::string folded(key);
    for (char& c : folded)
        c = static_cast<char>(FoldChar(static_cast<unsigned char>(c)));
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
