/*
 * Produces the numbered names the designer gives new nodes and repaired keys, and the case fold
 * used to compare keys. Both name makers collect the siblings' captions or folded keys into a set
 * once, then try base + 1, base + 2, and so on until a candidate is missing from it.
 * MakeUniqueName compares captions exactly; TSiblingKeys folds case and remembers where each
 * base's search stopped.
 */
#include "configtree/designer_names.h"

#include "configtree/cpc_nodes.h"
#include "platform/encoding.h"

#include <unordered_set>

namespace {

TTreeNode* FirstChildOf(const TTreeNodes& nodes, const TTreeNode* parent)
{
    // No parent means the top-level nodes.
    return parent ? parent->GetFirstChild() : nodes.GetFirstNode();
}

// The first base + n from `n` on that `taken` does not report as used; `n` is left at its number.
template <typename Taken> std::string FirstFreeNumbered(const std::string& base, Taken&& taken, unsigned long long& n)
{
    for (;; ++n) {
        std::string candidate = base + std::to_string(n);
        if (!taken(candidate))
            return candidate;
    }
}

template <typename Taken> std::string FirstFreeNumbered(const std::string& base, Taken&& taken)
{
    unsigned long long n = 1;
    return FirstFreeNumbered(base, taken, n);
}

} // namespace

std::string FoldKeyText(const std::string& key)
{
    std::string folded(key);
    // Folding maps each byte to one byte, so the folded text keeps the key's length.
    for (char& c : folded)
        c = static_cast<char>(platform::FoldWindows1252Case(static_cast<unsigned char>(c)));
    return folded;
}

bool SameKeyText(const std::string& a, const std::string& b)
{
    // Since folding keeps length, keys of different sizes can never fold equal.
    return a.size() == b.size() && FoldKeyText(a) == FoldKeyText(b);
}

std::string MakeUniqueName(const TTreeNodes& nodes, const TTreeNode* parent, const std::string& base)
{
    std::unordered_set<std::string> captions;
    for (TTreeNode* child = FirstChildOf(nodes, parent); child; child = child->GetNextSibling())
        captions.insert(child->Text());
    return FirstFreeNumbered(base, [&](const std::string& name) { return captions.count(name) > 0; });
}

TSiblingKeys::TSiblingKeys(const TTreeNodes& nodes, const TTreeNode* parent)
{
    for (TTreeNode* child = FirstChildOf(nodes, parent); child; child = child->GetNextSibling())
        if (const auto* node = dynamic_cast<const TCPCTreeNode*>(child))
            taken_.insert(FoldKeyText(node->KeyName));
}

std::string TSiblingKeys::MakeUnique(const std::string& caption)
{
    // E.g. with "opt_1" already a sibling key, the first call for "Opt" gives Opt_2.
    const std::string base = caption.empty() ? std::string("Node_") : caption + "_";
    // The counter for this base is kept in nextFree_ and advanced in place, so the next call for
    // the same base resumes there instead of at 1.
    unsigned long long& n = nextFree_.try_emplace(base, 1).first->second;
    std::string key =
        FirstFreeNumbered(base, [&](const std::string& candidate) { return taken_.count(FoldKeyText(candidate)) > 0; }, n);
    // Taken at once, so no later call, for any base, gives it again.
    taken_.insert(FoldKeyText(key));
    return key;
}
