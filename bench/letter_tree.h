#pragma once
// The large letter the benchmarks share: groups of ten nodes, every item checked, about 200 bytes
// of text a node using two of 500 fields, and a text function call in every 50th node of 10,000.

#include "configtree/custom_config_tree_view.h"

#include <algorithm>
#include <string>
#include <vector>

namespace letter_tree
{

inline constexpr int kRows = 500;
inline constexpr int kFunctionCalls = 200;

inline std::string RowName(int i)
{
    return "NAME" + std::to_string(i);
}

inline std::string NodeText(int i, int nodes)
{
    std::string text = "Paragraph " + std::to_string(i) + " mentions %" + RowName(i % kRows) +
                       "% and asks for an answer by the end of the week, kindly.\r\nIt also cites %" +
                       RowName((i * 7) % kRows) + "% twice, with some filler words to wrap nicely.\r\n";
    const int every = std::max(1, nodes / kFunctionCalls);
    if (i % every == 0)
        text += "$UpperCase(\"shouted words\") done.\r\n";
    return text;
}

inline void Build(TCustomCPCConfigTreeView& tree, int nodes)
{
    TTreeNode* group = nullptr;
    for (int i = 0; i < nodes; ++i) {
        if (i % 10 == 0) {
            auto* g = tree.AddGroupNode(nullptr, "group");
            g->ContentText = NodeText(i, nodes);
            group = g;
        } else {
            auto* item = tree.AddCheckBoxNode(group, "item");
            item->ContentText = NodeText(i, nodes);
            item->SetChecked(true);
        }
    }
}

// One row for each field: "NAMEi=valuei".
inline std::vector<std::string> Rows()
{
    std::vector<std::string> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back(RowName(i) + "=value" + std::to_string(i));
    return rows;
}

} // namespace letter_tree
