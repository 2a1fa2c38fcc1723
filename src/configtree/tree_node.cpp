/*
 * Implements the node tree. Each node keeps a doubly linked list of its children, with first and
 * last pointers and a count, and the collection owns an invisible root above the top-level nodes.
 * Every structural change goes through Link and Unlink. Observers hear of a change only when no
 * update is open and the node is attached, that is, reachable from the current root through linked
 * nodes none of which is being deleted. Sibling indexes are cached and renumbered lazily. A node
 * owns its children, and Delete unlinks and destroys one node with its subtree.
 */
#include "configtree/tree_node.h"

#include <algorithm>
#include <utility>

TTreeNode::TTreeNode(TTreeNodes* owner) : owner_(owner) {}

TTreeNode::~TTreeNode()
{
    deleting_ = true;
    // Each child's destructor unlinks it, which advances firstChild_; without that, this loop
    // would never end. Marking the child as deleting makes its subtree report not attached.
    while (firstChild_) {
        TTreeNode* child = firstChild_;
        child->deleting_ = true;
        delete child; // unlinks itself from this node
    }
    // Unlink is skipped for a node already out of a list, such as one unlinked by Delete or a
    // root.
    if (parent_ && (prev_ || next_ || parent_->firstChild_ == this))
        Unlink();
}

void TTreeNode::SetText(const std::string& text)
{
    if (text_ == text)
        return;
    text_ = text;
    Changed();
}

TTreeNode* TTreeNode::Parent() const
{
    // The collection's invisible root is the only node without a parent of its own.
    return (parent_ && parent_->parent_) ? parent_ : nullptr;
}

TTreeNode* TTreeNode::Item(int index) const
{
    if (index < 0)
        return nullptr;
    TTreeNode* node = firstChild_;
    while (node && index-- > 0)
        node = node->next_;
    return node;
}

int TTreeNode::Index() const
{
    if (!parent_ || !(prev_ || next_ || parent_->firstChild_ == this))
        return 0; // not in a list
    // All siblings are renumbered in one pass. Example: after an insert at the front of a list of
    // 3, the first Index() call numbers them 0 to 3.
    if (parent_->childIndexesStale_) {
        int index = 0;
        for (const TTreeNode* node = parent_->firstChild_; node; node = node->next_)
            node->index_ = index++;
        parent_->childIndexesStale_ = false;
    }
    return index_;
}

int TTreeNode::Level() const
{
    int level = 0;
    for (const TTreeNode* node = Parent(); node; node = node->Parent())
        ++level;
    return level;
}

bool TTreeNode::HasAsParent(const TTreeNode* ancestor) const
{
    if (!ancestor)
        return false;
    for (const TTreeNode* node = parent_; node; node = node->parent_)
        if (node == ancestor)
            return true;
    return false;
}

void TTreeNode::SetExpanded(bool expanded)
{
    if (expanded_ == expanded)
        return;
    expanded_ = expanded;
    Changed();
}

void TTreeNode::SetImageIndex(int index)
{
    if (imageIndex_ == index)
        return;
    imageIndex_ = index;
    Changed();
}

void TTreeNode::SetSelectedIndex(int index)
{
    if (selectedIndex_ == index)
        return;
    selectedIndex_ = index;
    Changed();
}

void TTreeNode::SetStateIndex(int index)
{
    if (stateIndex_ == index)
        return;
    stateIndex_ = index;
    Changed();
}

void TTreeNode::Assign(const TTreeNode& source)
{
    if (deleting_)
        return;
    text_ = source.text_;
    imageIndex_ = source.imageIndex_;
    selectedIndex_ = source.selectedIndex_;
    stateIndex_ = source.stateIndex_;
    Changed();
}

void TTreeNode::Changed()
{
    if (Attached())
        owner_->Notify([this](TTreeNodesObserver* o) { o->NodeChanged(this); });
}

bool TTreeNode::Attached() const
{
    if (!owner_ || owner_->Quiet())
        return false;
    const TTreeNode* node = this;
    for (; node->parent_; node = node->parent_)
        if (node->deleting_ || !(node->prev_ || node->next_ || node->parent_->firstChild_ == node))
            return false;
    // The walk stops at a node without a parent, and the node is attached only if that node is the
    // current root. Nodes taken out by TakeNodes hang from a replaced root and so are never
    // attached.
    return node == owner_->root_.get() && !node->deleting_;
}

void TTreeNode::Link(TTreeNode* parent, TTreeNode* before)
{
    parent_ = parent;
    next_ = before;
    // Example: appending to a parent with children A and B sets prev_ to B, B.next_ and lastChild_
    // to this node, and index_ to 2.
    prev_ = before ? before->prev_ : parent->lastChild_;
    (prev_ ? prev_->next_ : parent->firstChild_) = this;
    (next_ ? next_->prev_ : parent->lastChild_) = this;
    // Appending, as a tree is read, keeps every number right; anything else renumbers later.
    if (next_)
        parent->childIndexesStale_ = true;
    else
        index_ = parent->count_;
    ++parent->count_;
}

// Leaves parent_ set, so a node being destroyed still knows where it was.
void TTreeNode::Unlink()
{
    (prev_ ? prev_->next_ : parent_->firstChild_) = next_;
    (next_ ? next_->prev_ : parent_->lastChild_) = prev_;
    if (next_)
        parent_->childIndexesStale_ = true;
    --parent_->count_;
    prev_ = next_ = nullptr;
}

namespace {
struct Placement {
    TTreeNode* parent;
    TTreeNode* before;
};

Placement Place(TTreeNode* root, TTreeNode* relative, TNodeAttachMode mode)
{
    // Without a relative node, the two "first" modes insert before the first top-level node, and
    // the others append at the top level.
    if (!relative)
        return {root, mode == TNodeAttachMode::naAddFirst || mode == TNodeAttachMode::naAddChildFirst
                          ? root->GetFirstChild()
                          : nullptr};
    TTreeNode* siblingParent = relative->Parent() ? relative->Parent() : root;
    switch (mode) {
    case TNodeAttachMode::naAdd:
        return {siblingParent, nullptr};
    case TNodeAttachMode::naAddFirst:
        return {siblingParent, siblingParent->GetFirstChild()};
    case TNodeAttachMode::naAddChild:
        return {relative, nullptr};
    case TNodeAttachMode::naAddChildFirst:
        return {relative, relative->GetFirstChild()};
    case TNodeAttachMode::naInsert:
        return {siblingParent, relative};
    }
    return {siblingParent, nullptr};
}
} // namespace

bool TTreeNode::MoveTo(TTreeNode* destination, TNodeAttachMode mode)
{
    Placement to = Place(owner_->root_.get(), destination, mode);
    // Refuses a target inside the node's own subtree. HasAsParent follows parent_ up to and
    // including the root.
    if (to.parent == this || to.parent->HasAsParent(this))
        return false;
    // Example: inserting a node before its own next sibling leaves it where it is.
    if (to.parent == parent_ && (to.before == this || to.before == next_))
        return true; // already there
    TTreeNodes* nodes = owner_;
    // Attachment and the new index are read before Unlink, while the node is still in place.
    bool notify = Attached();
    TTreeNode* visibleParent = to.parent == nodes->root_.get() ? nullptr : to.parent;
    int newIndex = to.before ? to.before->Index() : to.parent->Count();
    if (notify)
        nodes->Notify([&](TTreeNodesObserver* o) { o->NodeAboutToBeMoved(this, visibleParent, newIndex); });
    Unlink();
    Link(to.parent, to.before);
    if (notify)
        nodes->Notify([this](TTreeNodesObserver* o) { o->NodeMoved(this); });
    return true;
}

void TTreeNode::Delete()
{
    TTreeNodes* nodes = owner_;
    bool notify = Attached();
    if (notify)
        nodes->Notify([this](TTreeNodesObserver* o) { o->NodeAboutToBeRemoved(this); });
    // Set before Unlink, so the destructor sees no list links and skips a second Unlink.
    deleting_ = true;
    Unlink();
    if (notify)
        nodes->Notify([](TTreeNodesObserver* o) { o->NodeRemoved(); });
    delete this;
}

void TTreeNode::DeleteChildren()
{
    // Deleting from the end never leaves a following sibling, so no renumbering is marked.
    while (lastChild_)
        lastChild_->Delete();
}

TTreeNodes::TTreeNodes(NodeFactory factory)
    : factory_(std::move(factory)), root_(std::make_unique<TTreeNode>(this))
{
}

TTreeNodes::~TTreeNodes()
{
    // Marks the root as deleting and drops the observers, so nothing is notified while the nodes
    // are destroyed with root_.
    root_->deleting_ = true;
    observers_.clear();
}

TTreeNode* TTreeNodes::AddNode(TTreeNode* relative, const std::string& text, TNodeAttachMode mode)
{
    Placement to = Place(root_.get(), relative, mode);
    std::unique_ptr<TTreeNode> created = factory_(this);
    TTreeNode* node = created.get();
    node->text_ = text;
    // A new top-level node is announced whenever no update is open; a deeper node only when its
    // parent is attached.
    bool notify = to.parent == root_.get() || to.parent->Attached();
    notify = notify && !Quiet();
    if (notify) {
        TTreeNode* visibleParent = to.parent == root_.get() ? nullptr : to.parent;
        int index = to.before ? to.before->Index() : to.parent->Count();
        Notify([&](TTreeNodesObserver* o) { o->NodeAboutToBeInserted(visibleParent, index); });
    }
    node->Link(to.parent, to.before);
    // From here the node is freed by its parent's destructor or by Delete.
    created.release(); // owned by its parent from here on
    if (notify)
        Notify([node](TTreeNodesObserver* o) { o->NodeInserted(node); });
    return node;
}

namespace {
int CountSubtree(const TTreeNode* node)
{
    int count = 0;
    for (const TTreeNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
        count += 1 + CountSubtree(child);
    return count;
}
} // namespace

int TTreeNodes::Count() const { return CountSubtree(root_.get()); }

void TTreeNodes::Clear()
{
    // The deletions are bracketed, so observers get one reset instead of one removal per node.
    BeginUpdate();
    root_->DeleteChildren();
    EndUpdate();
}

std::unique_ptr<TTreeNode> TTreeNodes::TakeNodes()
{
    // Nodes out of the collection are not attached: nothing is told about them.
    return std::exchange(root_, std::make_unique<TTreeNode>(this));
}

void TTreeNodes::PutBackNodes(std::unique_ptr<TTreeNode> nodes)
{
    // After the swap, `nodes` holds the replaced root and destroys it with its children on return.
    std::swap(root_, nodes); // the present nodes go when `nodes` does
}

void TTreeNodes::BeginUpdate()
{
    if (updateCount_ == 0)
        Notify([](TTreeNodesObserver* o) { o->NodesAboutToReset(); });
    ++updateCount_;
}

void TTreeNodes::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (updateCount_ == 0)
        return;
    if (--updateCount_ == 0)
        Notify([](TTreeNodesObserver* o) { o->NodesReset(); });
}

void TTreeNodes::AddObserver(TTreeNodesObserver* observer)
{
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void TTreeNodes::RemoveObserver(TTreeNodesObserver* observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

template <typename F> void TTreeNodes::Notify(F&& call)
{
    // Iterates over a copy, so an observer may add or remove observers while it is being called.
    for (TTreeNodesObserver* observer : std::vector<TTreeNodesObserver*>(observers_))
        call(observer);
}
