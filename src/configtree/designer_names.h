#pragma once
// Names the tree designer gives to new nodes and to repaired keys: the first free numbered
// variant of a base text among the siblings under a parent (the top-level nodes for none).

#include <string>

class TTreeNode;
class TTreeNodes;

// base + "1", base + "2", ...: the first that no child of `parent` has as its caption (exact case).
std::string MakeUniqueName(const TTreeNodes& nodes, const TTreeNode* parent, const std::string& base);

// caption + "_" + n ("Node_" + n for an empty caption) for the smallest n from 1 that no child of
// `parent` has as its key. Keys count as equal without regard to case, so the result is a valid
// key among the siblings.
std::string MakeUniqueKeyValue(const TTreeNodes& nodes, const TTreeNode* parent, const std::string& caption);

// Key comparison without regard to case, for Windows-1252 text (ASCII and the accented letters).
bool SameKeyText(const std::string& a, const std::string& b);
// The key folded to lower case, so that equal folds mean SameKeyText.
std::string FoldKeyText(const std::string& key);
