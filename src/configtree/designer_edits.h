#pragma once
// The tree designer's editing commands on a tree, apart from any window: new groups and items with
// numbered captions, moving a node among its siblings, the key that follows the caption, and the
// number fields typed as text.

#include "configtree/cpc_nodes.h"

#include <cstdint>
#include <optional>
#include <string>

class TCustomCPCConfigTreeView;

// A new group "GroupN" as last child of `selected` (a top-level group for none); its key is its
// caption and, under a group, it takes that group's image. The selected node opens.
TCPCGroupNode* AddDesignerGroup(TCustomCPCConfigTreeView& tree, TTreeNode* selected);

// The nearest group at or above `node`; none when there is none.
TCPCGroupNode* OwnerGroupOf(TTreeNode* node);

// A new check-box item ("CheckBoxItemN") or radio item ("RadioItemN") in the nearest group at or
// above `selected`, keyed by its caption; none, and nothing added, when there is no such group.
// `itemClass` is TCPCCheckBoxNode or TCPCRadioNode.
TCPCConfigItemNode* AddDesignerItem(TCustomCPCConfigTreeView& tree, TTreeNode* selected, TNodeClass itemClass);

bool CanMoveNodeUp(const TTreeNode* node);
bool CanMoveNodeDown(const TTreeNode* node);
// Swap places with the previous or next sibling; nothing happens where there is none.
void MoveNodeUp(TTreeNode* node);
void MoveNodeDown(TTreeNode* node);

// While a node's key is empty or equals its caption, the key follows the caption.
bool KeyFollowsCaption(const TCPCTreeNode& node);

// The value of a help context or tag text: a decimal signed 32-bit number with an optional sign;
// none for anything else (empty, a lone sign, out of range, a sign after a digit).
std::optional<int32_t> ParseNodeNumber(const std::string& text);
