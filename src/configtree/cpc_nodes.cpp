#include "configtree/cpc_nodes.h"

#include <algorithm>
#include <string_view>

void TCPCTreeNode::Assign(const TTreeNode& source)
{
    TTreeNode::Assign(source);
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
    return item ? item->Checked() : true;
}

bool TCPCTreeNode::HasCheckBox() const { return dynamic_cast<const TCPCConfigItemNode*>(this) != nullptr; }

void TCPCConfigItemNode::Assign(const TTreeNode& source)
{
    TCPCTreeNode::Assign(source);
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
    TTreeNode* parent = Parent();
    if (!Checked() || !parent || parent->Deleting())
        return;
    for (TTreeNode* sibling = parent->GetFirstChild(); sibling; sibling = sibling->GetNextSibling()) {
        if (sibling == this || sibling->Deleting())
            continue;
        if (auto* radio = dynamic_cast<TCPCRadioNode*>(sibling)) {
            radio->SetChecked(true);
            return;
        }
    }
}

void TCPCRadioNode::Check()
{
    SetChecked(true);
    TTreeNode* parent = Parent();
    if (!parent)
        return;
    for (TTreeNode* sibling = parent->GetFirstChild(); sibling; sibling = sibling->GetNextSibling())
        if (auto* radio = dynamic_cast<TCPCRadioNode*>(sibling); radio && radio != this)
            radio->SetChecked(false);
}

namespace {
constexpr TNodeClass kStoredClasses[] = {TNodeClass::TCPCTreeNode, TNodeClass::TCPCGroupNode,
                                         TNodeClass::TCPCConfigItemNode, TNodeClass::TCPCCheckBoxNode,
                                         TNodeClass::TCPCRadioNode};

// ASCII letters only: the user's locale must not decide which class a file names (in a Turkish
// locale I and i are no case pair).
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameTextAscii(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}
} // namespace

const char* NodeClassName(TNodeClass nodeClass)
{
    switch (nodeClass) {
    case TNodeClass::None:
        return "";
    case TNodeClass::TCPCTreeNode:
        return "TCPCTreeNode";
    case TNodeClass::TCPCGroupNode:
        return "TCPCGroupNode";
    case TNodeClass::TCPCConfigItemNode:
        return "TCPCConfigItemNode";
    case TNodeClass::TCPCCheckBoxNode:
        return "TCPCCheckBoxNode";
    case TNodeClass::TCPCRadioNode:
        return "TCPCRadioNode";
    }
    return "";
}

TNodeClass NodeClassFromName(const std::string& name)
{
    for (TNodeClass nodeClass : kStoredClasses)
        if (SameTextAscii(name, NodeClassName(nodeClass)))
            return nodeClass;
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
    return std::make_unique<TTreeNode>(owner);
}
