/*
 * Builds, copies, checks and moves configuration nodes in a tree control. Every node the
 * collection creates comes from CreateNode with the class in NodeClass, so each add sets NodeClass
 * before calling InternalAdd. Checks go through InternalCheck between OnNodeChecking and
 * OnNodeChecked. As an observer of its collection, the view clears DragNode when that node goes
 * away.
 */
#include "configtree/custom_config_tree_view.h"

TCustomCPCConfigTreeView::TCustomCPCConfigTreeView()
    : items_([this](TTreeNodes*) { return CreateNode(); })
{
    items_.AddObserver(this);
}

TCustomCPCConfigTreeView::~TCustomCPCConfigTreeView() { items_.RemoveObserver(this); }

std::unique_ptr<TTreeNode> TCustomCPCConfigTreeView::CreateNode() { return MakeNode(NodeClass, &items_); }

TTreeNode* TCustomCPCConfigTreeView::InternalAdd(TTreeNode* Parent, const std::string& Caption)
{
    // The argument is evaluated before the add, so the new item is not counted; for classes other
    // than radio, the search is skipped.
    return InternalAdd(Parent, Caption, NodeClass == TNodeClass::TCPCRadioNode && CheckedRadioChild(Parent));
}

TTreeNode* TCustomCPCConfigTreeView::InternalAdd(TTreeNode* Parent, const std::string& Caption,
                                                 bool RadioSiblingChecked)
{
    TTreeNode* node = items_.AddChild(Parent, Caption);
    // The first radio item of a parent starts checked, so a radio group always offers a choice.
    if (auto* radio = dynamic_cast<TCPCRadioNode*>(node); radio && Parent && !RadioSiblingChecked)
        radio->SetChecked(true);
    return node;
}

TCPCGroupNode* TCustomCPCConfigTreeView::AddGroupNode(TTreeNode* Parent, const std::string& Caption)
{
    NodeClass = TNodeClass::TCPCGroupNode;
    return static_cast<TCPCGroupNode*>(InternalAdd(Parent, Caption));
}

namespace {
template <typename Item>
Item* AddItem(TCustomCPCConfigTreeView& control, TNodeClass nodeClass, TTreeNode* parent, const std::string& caption)
{
    // A check-box or radio item is never placed at the top level; a null parent throws before
    // NodeClass is changed.
    if (!parent)
        throw std::runtime_error("CheckBox Items need a parent!");
    control.NodeClass = nodeClass;
    auto* node = static_cast<Item*>(control.InternalAdd(parent, caption));
    node->SetImageIndex(-1);
    node->SetSelectedIndex(-1);
    return node;
}
} // namespace

TCPCCheckBoxNode* TCustomCPCConfigTreeView::AddCheckBoxNode(TTreeNode* Parent, const std::string& Caption)
{
    return AddItem<TCPCCheckBoxNode>(*this, TNodeClass::TCPCCheckBoxNode, Parent, Caption);
}

TCPCRadioNode* TCustomCPCConfigTreeView::AddRadioNode(TTreeNode* Parent, const std::string& Caption)
{
    return AddItem<TCPCRadioNode>(*this, TNodeClass::TCPCRadioNode, Parent, Caption);
}

void TCustomCPCConfigTreeView::InternalCheck(TTreeNode* Node)
{
    auto* item = dynamic_cast<TCPCConfigItemNode*>(Node);
    if (!item || !DoNodeChecking(item))
        return;
    // A check box toggles. A radio item can only be checked this way, and clicking one that is
    // already checked changes nothing and sends no notification.
    if (dynamic_cast<TCPCCheckBoxNode*>(item)) {
        item->SetChecked(!item->Checked());
        DoNodeChecked(item);
    } else if (auto* radio = dynamic_cast<TCPCRadioNode*>(item); radio && !radio->Checked()) {
        radio->Check();
        DoNodeChecked(item);
    }
}

bool TCustomCPCConfigTreeView::MoveNode(TTreeNode* Node, TTreeNode* Destination, TNodeAttachMode Mode)
{
    const TTreeNode* from = Node->Parent();
    if (!Node->MoveTo(Destination, Mode))
        return false;
    auto* radio = dynamic_cast<TCPCRadioNode*>(Node);
    const TTreeNode* to = Node->Parent();
    if (!radio || !radio->Checked() || to == from)
        return true;
    // Moving the checked radio of group A into group B checks A's first other radio item. It also
    // unchecks the moved item if B already held a checked radio.
    radio->PassCheckOn(from);
    if (CheckedRadioChild(to, radio))
        radio->SetChecked(false);
    return true;
}

bool TCustomCPCConfigTreeView::DoNodeChecking(TCPCConfigItemNode* Node)
{
    bool allow = true;
    if (OnNodeChecking)
        OnNodeChecking(this, Node, allow);
    return allow;
}

void TCustomCPCConfigTreeView::DoNodeChecked(TCPCConfigItemNode* Node)
{
    if (OnNodeChecked)
        OnNodeChecked(this, Node);
}

void TCustomCPCConfigTreeView::AssignItem(TCPCTreeNode* Dest, const TCPCTreeNode* Source)
{
    Dest->Assign(*Source);
    for (TTreeNode* child = Source->GetFirstChild(); child; child = child->GetNextSibling()) {
        auto* sourceChild = dynamic_cast<const TCPCTreeNode*>(child);
        if (!sourceChild)
            continue;
        NodeClass = sourceChild->NodeClass();
        auto* copy = static_cast<TCPCTreeNode*>(InternalAdd(Dest, sourceChild->Text()));
        AssignItem(copy, sourceChild);
    }
    Dest->SetExpanded(Source->Expanded());
}

void TCustomCPCConfigTreeView::AssignItems(const TCustomCPCConfigTreeView* Source)
{
    if (!Source || Source == this)
        return;
    items_.BeginUpdate();
    items_.Clear();
    for (TTreeNode* node = Source->Items().GetFirstNode(); node; node = node->GetNextSibling()) {
        // A top-level node that is not a TCPCTreeNode throws std::bad_cast here, because the
        // reference cast fails.
        auto& sourceNode = dynamic_cast<const TCPCTreeNode&>(*node);
        NodeClass = sourceNode.NodeClass();
        AssignItem(static_cast<TCPCTreeNode*>(InternalAdd(nullptr, sourceNode.Text())), &sourceNode);
    }
    items_.EndUpdate();
    if (OnMakeTopItem && items_.GetFirstNode())
        OnMakeTopItem(items_.GetFirstNode());
}

void TCustomCPCConfigTreeView::Assign(const TCustomCPCConfigTreeView& Source)
{
    AssignItems(&Source);
    AutoExpand = Source.AutoExpand;
    HideSelection = Source.HideSelection;
    Images = Source.Images;
    Indent = Source.Indent;
    ReadOnly = Source.ReadOnly;
    ShowButtons = Source.ShowButtons;
    ShowHint = Source.ShowHint;
    ShowLines = Source.ShowLines;
    ToolTips = Source.ToolTips;
    ShowRoot = Source.ShowRoot;
    DisplayChanged();
}

void TCustomCPCConfigTreeView::SetUseThemes(bool value)
{
    if (useThemes_ == value)
        return;
    useThemes_ = value;
    DisplayChanged();
}

void TCustomCPCConfigTreeView::DisplayChanged()
{
    if (OnDisplayChanged)
        OnDisplayChanged();
}

// A reset removes every node, so the drag source is dropped.
void TCustomCPCConfigTreeView::NodesAboutToReset() { DragNode = nullptr; }

void TCustomCPCConfigTreeView::NodeAboutToBeRemoved(TTreeNode* node)
{
    // Removing an ancestor of the dragged node removes that node too, so this case also clears
    // DragNode.
    if (DragNode && (DragNode == node || DragNode->HasAsParent(node)))
        DragNode = nullptr;
}
