/*
 * Copies node data between nodes and keeps the checked state of item nodes in step with their
 * state image. It moves the check among radio siblings when one is checked, removed or moved. The
 * kStoredClasses table links each node class to the name stored in tree files and serves the
 * lookups in both directions, while MakeNode builds a node of a given class for a node collection.
 * Assign chains from the base class down, so each level copies only its own fields.
 */
#include "configtree/cpc_nodes.h"

#include <algorithm>
#include <string_view>

void TCPCTreeNode::Assign(const TTreeNode& source)
{
    TTreeNode::Assign(source);
    // When the source is not a TCPCTreeNode, only the base part is copied and the text fields keep
    // their values.
    if (auto* node = dynamic_cast<const TCPCTreeNode*>(&source)) {
        KeyName = node->KeyName;
        ContentText = node->ContentText;
        CommentText = node->CommentText;
        HelpContext = node->HelpContext;
        Tag = node->Tag;
    }
}

bool TCPCTreeNode::IsChecked() const
{
    auto* item = dynamic_cast<const TCPCConfigItemNode*>(this);
    // Nodes without a check box, such as groups and plain nodes, count as checked.
    return item ? item->Checked() : true;
}

bool TCPCTreeNode::HasCheckBox() const { return dynamic_cast<const TCPCConfigItemNode*>(this) != nullptr; }

void TCPCConfigItemNode::Assign(const TTreeNode& source)
{
    TCPCTreeNode::Assign(source);
    // Going through SetChecked keeps the state image in step with the copied value.
    if (auto* item = dynamic_cast<const TCPCConfigItemNode*>(&source))
        SetChecked(item->Checked());
}

void TCPCConfigItemNode::SetChecked(bool value)
{
    if (checked_ == value)
        return;
    checked_ = value;
    SetStateIndex(value ? 1 : 0);
}

TCPCRadioNode::~TCPCRadioNode()
{
    // When the whole parent is being deleted, its other children go too, so there is no sibling to
    // hand the check to.
    if (const TTreeNode* parent = Parent(); parent && !parent->Deleting())
        PassCheckOn(parent);
}

void TCPCRadioNode::PassCheckOn(const TTreeNode* group) const
{
    if (!Checked() || !group)
        return;
    for (TTreeNode* sibling = group->GetFirstChild(); sibling; sibling = sibling->GetNextSibling()) {
        // Skipping siblings that are being deleted keeps the check from landing on a node that is
        // about to go away as well.
        if (sibling == this || sibling->Deleting())
            continue;
        if (auto* radio = dynamic_cast<TCPCRadioNode*>(sibling)) {
            // SetChecked, not Check, so no other sibling is unchecked.
            radio->SetChecked(true);
            return;
        }
    }
}

TCPCRadioNode* CheckedRadioChild(const TTreeNode* group, const TTreeNode* except)
{
    for (TTreeNode* child = group ? group->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
        if (auto* radio = dynamic_cast<TCPCRadioNode*>(child); radio && radio != except && radio->Checked())
            return radio;
    return nullptr;
}

void TCPCRadioNode::Check()
{
    SetChecked(true);
    TTreeNode* parent = Parent();
    if (!parent)
        return;
    // The loop also reaches this node but skips it; siblings that are not radio items keep their
    // state.
    for (TTreeNode* sibling = parent->GetFirstChild(); sibling; sibling = sibling->GetNextSibling())
        if (auto* radio = dynamic_cast<TCPCRadioNode*>(sibling); radio && radio != this)
            radio->SetChecked(false);
}

namespace {
struct TStoredClass {
    TNodeClass nodeClass;
    std::string_view name;
};
constexpr TStoredClass kStoredClasses[] = {{TNodeClass::TCPCTreeNode, "TCPCTreeNode"},
                                           {TNodeClass::TCPCGroupNode, "TCPCGroupNode"},
                                           {TNodeClass::TCPCConfigItemNode, "TCPCConfigItemNode"},
                                           {TNodeClass::TCPCCheckBoxNode, "TCPCCheckBoxNode"},
                                           {TNodeClass::TCPCRadioNode, "TCPCRadioNode"}};

// ASCII letters only: the user's locale must not decide which class a file names (in a Turkish
// locale I and i are no case pair).
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameTextAscii(std::string_view a, std::string_view b)
{
    // Files hold the exact spelling; that quick test spares the letter-by-letter one.
    return a == b || (a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                          return AsciiLower(x) == AsciiLower(y);
                      }));
}
} // namespace

const char* NodeClassName(TNodeClass nodeClass)
{
    for (const TStoredClass& stored : kStoredClasses)
        if (stored.nodeClass == nodeClass)
            return stored.name.data();
    return "";
}

TNodeClass NodeClassFromName(const std::string& name)
{
    // A name that differs only in ASCII case, such as "tcpcradionode", still gives TCPCRadioNode.
    for (const TStoredClass& stored : kStoredClasses)
        if (SameTextAscii(name, stored.name))
            return stored.nodeClass;
    return TNodeClass::None;
}

std::unique_ptr<TTreeNode> MakeNode(TNodeClass nodeClass, TTreeNodes* owner)
{
    switch (nodeClass) {
    case TNodeClass::None:
        break;
    case TNodeClass::TCPCTreeNode:
        return std::make_unique<TCPCTreeNode>(owner);
    case TNodeClass::TCPCGroupNode:
        return std::make_unique<TCPCGroupNode>(owner);
    case TNodeClass::TCPCConfigItemNode:
        return std::make_unique<TCPCConfigItemNode>(owner);
    case TNodeClass::TCPCCheckBoxNode:
        return std::make_unique<TCPCCheckBoxNode>(owner);
    case TNodeClass::TCPCRadioNode:
        return std::make_unique<TCPCRadioNode>(owner);
    }
    // Reached for None and for any value outside the listed enumerators.
    return std::make_unique<TTreeNode>(owner);
}
