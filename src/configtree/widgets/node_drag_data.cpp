#include "configtree/widgets/node_drag_data.h"

#include "configtree/widgets/cpc_config_tree_view.h"

TNodeDragData::TNodeDragData(TCPCConfigTreeView* source) : source_(source)
{
    setData(QStringLiteral("application/x-quillmix-tree-node"), {});
}

TCPCConfigTreeView* TNodeDragData::SourceOf(const QMimeData* data)
{
    // Mime data from other sources fails the cast; the QPointer reads null once the source control
    // is destroyed.
    const auto* nodeData = qobject_cast<const TNodeDragData*>(data);
    return nodeData ? nodeData->Source() : nullptr;
}
