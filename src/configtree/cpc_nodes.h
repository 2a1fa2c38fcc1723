#pragma once
// The node classes of a configuration tree: groups, check-box items and radio items, each carrying
// a paragraph of text.

#include "configtree/tree_node.h"

#include <cstdint>
#include <string>

class TTreeReader;
class TTreeWriter;

// The class of a node to create; also the class names stored in tree files.
enum class TNodeClass { None, TCPCTreeNode, TCPCGroupNode, TCPCConfigItemNode, TCPCCheckBoxNode, TCPCRadioNode };

class TCPCTreeNode : public TTreeNode {
public:
    using TTreeNode::TTreeNode;
    const char* ClassName() const override { return "TCPCTreeNode"; }
    virtual TNodeClass NodeClass() const { return TNodeClass::TCPCTreeNode; }

    // Copies caption, image indexes and the text fields; not the children or the expanded state.
    void Assign(const TTreeNode& source) override;
    bool IsChecked() const;
    bool HasCheckBox() const;
    // The node's stored form with its subtree, then its class part (node_data.cpp).
    virtual void ReadData(TTreeReader& Reader);
    virtual void WriteData(TTreeWriter& Writer) const;

    std::string KeyName;
    std::string ContentText; // CR LF line breaks
    std::string CommentText;
    int32_t HelpContext = 0;
    int32_t Tag = 0;
};

class TCPCGroupNode : public TCPCTreeNode {
public:
    using TCPCTreeNode::TCPCTreeNode;
    const char* ClassName() const override { return "TCPCGroupNode"; }
    TNodeClass NodeClass() const override { return TNodeClass::TCPCGroupNode; }
    // The class part holds the image index.
    void ReadData(TTreeReader& Reader) override;
    void WriteData(TTreeWriter& Writer) const override;
};

class TCPCConfigItemNode : public TCPCTreeNode {
public:
    using TCPCTreeNode::TCPCTreeNode;
    const char* ClassName() const override { return "TCPCConfigItemNode"; }
    TNodeClass NodeClass() const override { return TNodeClass::TCPCConfigItemNode; }

    void Assign(const TTreeNode& source) override;
    // The class part holds Checked.
    void ReadData(TTreeReader& Reader) override;
    void WriteData(TTreeWriter& Writer) const override;
    bool Checked() const { return checked_; }
    // Stores a changed value and makes StateIndex follow it (1 checked, 0 unchecked).
    void SetChecked(bool value);

private:
    bool checked_ = false;
};

class TCPCCheckBoxNode : public TCPCConfigItemNode {
public:
    using TCPCConfigItemNode::TCPCConfigItemNode;
    const char* ClassName() const override { return "TCPCCheckBoxNode"; }
    TNodeClass NodeClass() const override { return TNodeClass::TCPCCheckBoxNode; }
};

class TCPCRadioNode : public TCPCConfigItemNode {
public:
    using TCPCConfigItemNode::TCPCConfigItemNode;
    // A checked radio item that goes away hands its check to the first remaining radio sibling.
    ~TCPCRadioNode() override;
    const char* ClassName() const override { return "TCPCRadioNode"; }
    TNodeClass NodeClass() const override { return TNodeClass::TCPCRadioNode; }

    // Checks this item and unchecks its radio siblings.
    void Check();
    // A checked radio item that leaves `group` (going away or moving elsewhere) hands the check to
    // the first other radio child of `group` that is not going away. Nothing at the top level.
    void PassCheckOn(const TTreeNode* group) const;
};

// The first checked radio child of `group` other than `except`; none when there is none (or no
// group).
TCPCRadioNode* CheckedRadioChild(const TTreeNode* group, const TTreeNode* except = nullptr);

// The stored class name of a node class ("" for None).
const char* NodeClassName(TNodeClass nodeClass);
// Looks a class name up without regard to case; None when it names no node class.
TNodeClass NodeClassFromName(const std::string& name);
// Makes a node of the class; a plain TTreeNode for None.
std::unique_ptr<TTreeNode> MakeNode(TNodeClass nodeClass, TTreeNodes* owner);
