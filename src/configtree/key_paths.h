#pragma once
// The walk that the tree settings stores share: every node that takes part in them.

#include "configtree/cpc_nodes.h"

#include <functional>

// Calls `visit` for every TCPCTreeNode with a non-empty KeyName, depth first in tree order (a
// node, then its subtree, then its next sibling), starting at `first` and its following siblings.
void ForEachKeyedNode(TTreeNode* first, const std::function<void(TCPCTreeNode&)>& visit);
