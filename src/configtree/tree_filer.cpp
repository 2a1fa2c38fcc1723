/*
 * Reads and writes the node lists of a tree file, where each entry is a class name followed by the
 * node's own data. Reading makes each node through the view's InternalAdd, with the class chosen
 * by name. The node then reads its fields and calls back into ReadNodes for its children.
 * TDepthGuard keeps the nesting count that caps depth in both directions.
 */
#include "configtree/tree_filer.h"

#include "configtree/custom_config_tree_view.h"
#include "configtree/filer_error.h"

namespace {
// Keeps the nesting count right when a node's reading fails part-way.
class TDepthGuard {
public:
    explicit TDepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~TDepthGuard() { --depth_; }
    TDepthGuard(const TDepthGuard&) = delete;
    TDepthGuard& operator=(const TDepthGuard&) = delete;

private:
    int& depth_;
};
} // namespace

void TTreeReader::ReadNodes(TTreeNode* parent)
{
    TDepthGuard level(depth_);
    // Becomes true once a radio node of this list has been read as checked, and is passed to
    // InternalAdd for each later node of the list.
    bool radioChecked = false; // among the nodes of this list read so far, which keep their states
    while (!EndOfList()) {
        if (depth_ > kMaxTreeDepth)
            ThrowInvalidPropertyValue();
        const std::string className = ReadString();
        const TNodeClass nodeClass = NodeClassFromName(className);
        if (nodeClass == TNodeClass::None)
            ThrowClassNotFound(className);
        tree_.NodeClass = nodeClass;
        auto* node = static_cast<TCPCTreeNode*>(tree_.InternalAdd(parent, "", radioChecked));
        node->ReadData(*this);
        if (const auto* radio = dynamic_cast<const TCPCRadioNode*>(node))
            radioChecked = radioChecked || radio->Checked();
    }
}

void TTreeWriter::WriteNodes(const TTreeNode* first)
{
    TDepthGuard level(depth_);
    // The depth counts the call itself: the top-level list is depth 1, so a node nested at level
    // 1001 fails. An empty child list at that level passes.
    if (first && depth_ > kMaxTreeDepth)
        ThrowStreamWriteError();
    // Nodes that are not TCPCTreeNode are skipped together with their subtrees.
    for (const TTreeNode* node = first; node; node = node->GetNextSibling())
        if (auto* configNode = dynamic_cast<const TCPCTreeNode*>(node)) {
            WriteShortString(configNode->ClassName());
            configNode->WriteData(*this);
        }
}
