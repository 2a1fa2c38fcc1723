#pragma once
// The designer's rule for keys: among the children of one parent (and among the top-level nodes)
// every key is non-empty and no two keys are equal without regard to case.

class TCPCTreeNode;
class TTreeNodes;

// Checks one sibling set at a time, depth first in tree order (a node's key, then its subtree, then
// its next sibling). With `repair` an invalid key is replaced at once by TSiblingKeys::MakeUnique of the
// node's caption and the check goes on; without it the check stops at the first invalid key.
// Returns that node, or none when every key is (now) valid.
TCPCTreeNode* CheckSiblingKeys(TTreeNodes& nodes, bool repair);
