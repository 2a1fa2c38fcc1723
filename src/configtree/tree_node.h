#pragma once
// The generic tree node and its collection: caption, parent/child order, expanded state and image
// indexes. The configuration-tree node classes derive from TTreeNode; views follow changes through
// TTreeNodesObserver.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TTreeNodes;

// Where MoveTo/AddNode put a node relative to another one.
enum class TNodeAttachMode {
    naAdd,           // last sibling of the relative node (last top-level node when it is none)
    naAddFirst,      // first sibling of the relative node
    naAddChild,      // last child of the relative node (last top-level node when it is none)
    naAddChildFirst, // first child of the relative node
    naInsert,        // just before the relative node (last top-level node when it is none)
};

class TTreeNode {
public:
    explicit TTreeNode(TTreeNodes* owner);
    virtual ~TTreeNode();
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;

    virtual const char* ClassName() const { return "TTreeNode"; }

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);

    // Navigation; Parent() is none at the top level.
    TTreeNode* Parent() const;
    TTreeNode* GetFirstChild() const { return firstChild_; }
    TTreeNode* GetLastChild() const { return lastChild_; }
    TTreeNode* GetNextSibling() const { return next_; }
    TTreeNode* GetPrevSibling() const { return prev_; }
    int Count() const { return count_; }
    bool HasChildren() const { return count_ > 0; }
    TTreeNode* Item(int index) const;
    // The node's place among its siblings: numbered once after a change in the middle of a list,
    // then read as it stands, so asking every node of a large tree costs one pass.
    int Index() const;
    int Level() const;
    // True when `ancestor` is this node's parent, grandparent, ...
    bool HasAsParent(const TTreeNode* ancestor) const;

    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int index);

    // Set while the node (or the subtree it belongs to) is being destroyed.
    bool Deleting() const { return deleting_; }
    TTreeNodes* Owner() const { return owner_; }

    // Moves this node with its subtree; a destination inside the subtree is refused (returns false).
    bool MoveTo(TTreeNode* destination, TNodeAttachMode mode);
    void Delete();
    void DeleteChildren();

    // Copies caption and image indexes; children and the expanded state are not copied.
    virtual void Assign(const TTreeNode& source);

protected:
    void Changed();

private:
    friend class TTreeNodes;
    void Link(TTreeNode* parent, TTreeNode* before);
    void Unlink();
    bool Attached() const;

    TTreeNodes* owner_;
    std::string text_;
    TTreeNode* parent_ = nullptr;
    TTreeNode* firstChild_ = nullptr;
    TTreeNode* lastChild_ = nullptr;
    TTreeNode* next_ = nullptr;
    TTreeNode* prev_ = nullptr;
    int count_ = 0;
    mutable int index_ = 0;
    bool expanded_ = false;
    bool deleting_ = false;
    mutable bool childIndexesStale_ = false;
    int imageIndex_ = 0;
    int selectedIndex_ = 0;
    int stateIndex_ = -1;
};

// Told about every change of a node collection. The "About" calls come before the change, the
// others after it. Inside BeginUpdate/EndUpdate only NodesAboutToReset/NodesReset are sent.
class TTreeNodesObserver {
public:
    virtual ~TTreeNodesObserver() = default;
    virtual void NodesAboutToReset() {}
    virtual void NodesReset() {}
    virtual void NodeAboutToBeInserted(TTreeNode* /*parent*/, int /*index*/) {}
    virtual void NodeInserted(TTreeNode* /*node*/) {}
    virtual void NodeAboutToBeRemoved(TTreeNode* /*node*/) {}
    virtual void NodeRemoved() {}
    // newIndex counts the destination's children before the move.
    virtual void NodeAboutToBeMoved(TTreeNode* /*node*/, TTreeNode* /*newParent*/, int /*newIndex*/) {}
    virtual void NodeMoved(TTreeNode* /*node*/) {}
    virtual void NodeChanged(TTreeNode* /*node*/) {}
};

// The node collection of a tree control: owns every node.
class TTreeNodes {
public:
    using NodeFactory = std::function<std::unique_ptr<TTreeNode>(TTreeNodes*)>;

    explicit TTreeNodes(NodeFactory factory);
    ~TTreeNodes();
    TTreeNodes(const TTreeNodes&) = delete;
    TTreeNodes& operator=(const TTreeNodes&) = delete;

    // Adds a node made by the factory with the given caption, placed relative to `relative`.
    TTreeNode* AddNode(TTreeNode* relative, const std::string& text, TNodeAttachMode mode);
    TTreeNode* Add(TTreeNode* sibling, const std::string& text) { return AddNode(sibling, text, TNodeAttachMode::naAdd); }
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text)
    {
        return AddNode(parent, text, TNodeAttachMode::naAddChild);
    }

    TTreeNode* GetFirstNode() const { return root_->GetFirstChild(); }
    int TopLevelCount() const { return root_->Count(); }
    // Every node, depth first (O(n)).
    int Count() const;
    void Clear();

    // Takes every node out at once, leaving the collection empty, and puts such nodes back in
    // place of the present ones: a reader that fails gives back the tree it was to replace. Only
    // between BeginUpdate and EndUpdate, as the observers learn of it as one reset.
    std::unique_ptr<TTreeNode> TakeNodes();
    void PutBackNodes(std::unique_ptr<TTreeNode> nodes);

    // Batches many changes into one reset notification (nestable).
    void BeginUpdate();
    void EndUpdate();

    void AddObserver(TTreeNodesObserver* observer);
    void RemoveObserver(TTreeNodesObserver* observer);

private:
    friend class TTreeNode;
    template <typename F> void Notify(F&& call);
    bool Quiet() const { return updateCount_ > 0; }

    NodeFactory factory_;
    std::unique_ptr<TTreeNode> root_; // invisible parent of the top-level nodes
    std::vector<TTreeNodesObserver*> observers_;
    int updateCount_ = 0;
};

// One BeginUpdate/EndUpdate pair for a scope, ended also when the scope is left by an exception.
class TTreeNodesUpdate {
public:
    explicit TTreeNodesUpdate(TTreeNodes& nodes) : nodes_(nodes) { nodes_.BeginUpdate(); }
    ~TTreeNodesUpdate() { nodes_.EndUpdate(); }
    TTreeNodesUpdate(const TTreeNodesUpdate&) = delete;
    TTreeNodesUpdate& operator=(const TTreeNodesUpdate&) = delete;

private:
    TTreeNodes& nodes_;
};
