#pragma once
// Shows a TTreeNodes collection to Qt's item views. Rows follow the collection through its observer
// interface, so every change of the nodes reaches the view at once and no index outlives its node.
// Children are looked up through a per-parent cache, which keeps views over a million nodes fast
// although the nodes themselves only link to their siblings; a node's row is its own Index().

#include "configtree/tree_node.h"

#include <QAbstractItemModel>

#include <unordered_map>
#include <vector>

class TTreeNodesModel : public QAbstractItemModel, private TTreeNodesObserver {
    Q_OBJECT
public:
    explicit TTreeNodesModel(TTreeNodes& nodes, QObject* parent = nullptr);
    ~TTreeNodesModel() override;

    QModelIndex IndexOf(const TTreeNode* node) const;
    static TTreeNode* NodeOf(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // A node changed (caption, images, check or expanded state).
    void NodeDataChanged(TTreeNode* node);
    // The nodes were replaced wholesale; views restore expanded states from the nodes.
    void NodesWereReset();

private:
    using Children = std::vector<TTreeNode*>;

    Children& ChildrenOf(const TTreeNode* parent) const;
    void Forget(const TTreeNode* subtree);

    void NodesAboutToReset() override;
    void NodesReset() override;
    void NodeAboutToBeInserted(TTreeNode* parent, int index) override;
    void NodeInserted(TTreeNode* node) override;
    void NodeAboutToBeRemoved(TTreeNode* node) override;
    void NodeRemoved() override;
    void NodeAboutToBeMoved(TTreeNode* node, TTreeNode* newParent, int newIndex) override;
    void NodeMoved(TTreeNode* node) override;
    void NodeChanged(TTreeNode* node) override;

    TTreeNodes& nodes_;
    // Keyed by parent (none for the top level); filled on demand, dropped when a parent changes.
    mutable std::unordered_map<const TTreeNode*, Children> children_;
    const TTreeNode* movedFrom_ = nullptr;
    bool moveAnnounced_ = false;
};
