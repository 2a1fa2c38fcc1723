/*
 * Presents a TTreeNodes tree as a one-column Qt item model, with each index carrying its node
 * pointer. Child lists are cached per parent node on first use. The observer callbacks keep that
 * cache in step; they arrive as pairs (an about-to call, then a done call) and map onto Qt's begin
 * and end calls. The model is registered as an observer for its whole lifetime. Rows come from
 * each node's own Index, counts come from the tree, and the cache serves index lookups.
 */
#include "configtree/widgets/tree_nodes_model.h"

#include "support/widgets/text_boundary.h"

TTreeNodesModel::TTreeNodesModel(TTreeNodes& nodes, QObject* parent) : QAbstractItemModel(parent), nodes_(nodes)
{
    nodes_.AddObserver(this);
}

TTreeNodesModel::~TTreeNodesModel() { nodes_.RemoveObserver(this); }

TTreeNodesModel::Children& TTreeNodesModel::ChildrenOf(const TTreeNode* parent) const
{
    // try_emplace tells a new entry from an existing one, so a parent's child list is read from
    // the tree only once, until its entry is erased.
    auto [it, added] = children_.try_emplace(parent);
    Children& children = it->second;
    if (added) {
        // A null parent stands for the invisible root, whose children are the top-level nodes.
        const TTreeNode* first = parent ? parent->GetFirstChild() : nodes_.GetFirstNode();
        for (const TTreeNode* node = first; node; node = node->GetNextSibling())
            children.push_back(const_cast<TTreeNode*>(node));
    }
    return children;
}

// Drops every cache entry of a subtree that is about to go away, so a later node at the same
// address never inherits them.
void TTreeNodesModel::Forget(const TTreeNode* subtree)
{
    children_.erase(subtree);
    for (const TTreeNode* child = subtree->GetFirstChild(); child; child = child->GetNextSibling())
        Forget(child);
}

QModelIndex TTreeNodesModel::IndexOf(const TTreeNode* node) const
{
    if (!node)
        return {};
    return createIndex(node->Index(), 0, const_cast<TTreeNode*>(node));
}

TTreeNode* TTreeNodesModel::NodeOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<TTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TTreeNodesModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only column 0 exists, and only column-0 indexes have children.
    if (column != 0 || row < 0 || parent.column() > 0)
        return {};
    const Children& children = ChildrenOf(NodeOf(parent));
    if (static_cast<size_t>(row) >= children.size())
        return {};
    return createIndex(row, 0, children[static_cast<size_t>(row)]);
}

QModelIndex TTreeNodesModel::parent(const QModelIndex& child) const
{
    TTreeNode* node = NodeOf(child);
    return node ? IndexOf(node->Parent()) : QModelIndex();
}

int TTreeNodesModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    TTreeNode* node = NodeOf(parent);
    // Counts come from the tree rather than the cache, so they are correct even before any child
    // list has been read.
    return node ? node->Count() : nodes_.TopLevelCount();
}

int TTreeNodesModel::columnCount(const QModelIndex& /*parent*/) const { return 1; }

bool TTreeNodesModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant TTreeNodesModel::data(const QModelIndex& index, int role) const
{
    TTreeNode* node = NodeOf(index);
    if (!node || role != Qt::DisplayRole)
        return {};
    return AnsiToQString(node->Text());
}

void TTreeNodesModel::NodesAboutToReset() { beginResetModel(); }

void TTreeNodesModel::NodesReset()
{
    children_.clear();
    endResetModel();
    emit NodesWereReset();
}

void TTreeNodesModel::NodeAboutToBeInserted(TTreeNode* parent, int index)
{
    beginInsertRows(IndexOf(parent), index, index);
}

void TTreeNodesModel::NodeInserted(TTreeNode* node)
{
    // Appending keeps the cached children; anything else re-reads them on demand.
    auto it = children_.find(node->Parent());
    if (it != children_.end()) {
        // A node with no next sibling is now the last child, so it matches the end of the cached
        // list.
        if (!node->GetNextSibling())
            it->second.push_back(node);
        else
            children_.erase(it);
    }
    endInsertRows();
}

void TTreeNodesModel::NodeAboutToBeRemoved(TTreeNode* node)
{
    const int row = node->Index();
    beginRemoveRows(IndexOf(node->Parent()), row, row);
    // This runs before the tree changes, so a list built here still holds the node at its row, and
    // the erase removes exactly that node.
    Children& siblings = ChildrenOf(node->Parent());
    siblings.erase(siblings.begin() + row);
    Forget(node);
}

void TTreeNodesModel::NodeRemoved() { endRemoveRows(); }

void TTreeNodesModel::NodeAboutToBeMoved(TTreeNode* node, TTreeNode* newParent, int newIndex)
{
    const int row = node->Index();
    movedFrom_ = node->Parent();
    // beginMoveRows returns false for a move Qt rejects, such as one into the node's own subtree;
    // the model then falls back to a full reset.
    moveAnnounced_ = beginMoveRows(IndexOf(movedFrom_), row, row, IndexOf(newParent), newIndex);
    if (!moveAnnounced_)
        beginResetModel();
}

void TTreeNodesModel::NodeMoved(TTreeNode* node)
{
    // Both parents' child lists have changed, so both are read again on demand; movedFrom_ carries
    // the old parent over from the about-to call.
    children_.erase(movedFrom_);
    children_.erase(node->Parent());
    if (moveAnnounced_) {
        endMoveRows();
    } else {
        children_.clear();
        endResetModel();
        emit NodesWereReset();
    }
}

void TTreeNodesModel::NodeChanged(TTreeNode* node)
{
    QModelIndex index = IndexOf(node);
    emit dataChanged(index, index);
    emit NodeDataChanged(node);
}
