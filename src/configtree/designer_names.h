#pragma once
// Names the tree designer gives to new nodes and to repaired keys: the first free numbered
// variant of a base text among the siblings under a parent (the top-level nodes for none).

#include <string>
#include <unordered_map>
#include <unordered_set>

class TTreeNode;
class TTreeNodes;

// base + "1", base + "2", ...: the first that no child of `parent` has as its caption (exact case).
std::string MakeUniqueName(const TTreeNodes& nodes, const TTreeNode* parent, const std::string& base);

// Repaired keys for one set of siblings (the children of `parent`): MakeUnique gives caption + "_" +
// n ("Node_" + n for an empty caption) for the smallest n from 1 that no sibling has as its key and
// no earlier MakeUnique gave. Keys count as equal without regard to case, so the result is a valid
// key among the siblings. The siblings' keys are read once, when it is made: the keys it gives must
// be the only changes to them since, and repairing every key of a large set costs one pass.
class TSiblingKeys {
public:
    TSiblingKeys(const TTreeNodes& nodes, const TTreeNode* parent);
    std::string MakeUnique(const std::string& caption);

private:
    std::unordered_set<std::string> taken_; // folded
    // For each base, a number below which every numbered key is taken; keys only ever get taken.
    std::unordered_map<std::string, unsigned long long> nextFree_;
};

// Key comparison without regard to case, for Windows-1252 text (ASCII and the accented letters).
bool SameKeyText(const std::string& a, const std::string& b);
// The key folded to lower case, so that equal folds mean SameKeyText.
std::string FoldKeyText(const std::string& key);
