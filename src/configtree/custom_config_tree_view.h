#pragma once
// The configuration tree control's model: owns the nodes and the tree's comments, creates nodes,
// applies the check and radio rules to user checks, and copies trees between controls. The Qt
// widget that shows it (TCPCConfigTreeView) derives from nothing here; it owns one of these.

#include "configtree/cpc_nodes.h"
#include "configtree/streams.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class TCustomCPCConfigTreeView;

enum class TCPCCTOption { ctoMustClickInCheckBox, ctoEnableSaveLoadInEdit, ctoAutoUniqueKeys };

class TCPCCTOptions {
public:
    TCPCCTOptions() = default;
    TCPCCTOptions(std::initializer_list<TCPCCTOption> options)
    {
        for (TCPCCTOption option : options)
            Include(option);
    }
    bool Contains(TCPCCTOption option) const { return bits_ & Bit(option); }
    void Include(TCPCCTOption option) { bits_ |= Bit(option); }
    void Exclude(TCPCCTOption option) { bits_ &= ~Bit(option); }
    bool operator==(const TCPCCTOptions&) const = default;

private:
    static unsigned Bit(TCPCCTOption option) { return 1u << static_cast<unsigned>(option); }
    unsigned bits_ = 0;
};

using TCPCCTNodeCheckingEvent =
    std::function<void(TCustomCPCConfigTreeView* Sender, TCPCConfigItemNode* Node, bool& Allow)>;
using TCPCCTNodeCheckedEvent = std::function<void(TCustomCPCConfigTreeView* Sender, TCPCConfigItemNode* Node)>;
using TOnDragNodeEvent =
    std::function<void(TCustomCPCConfigTreeView* Sender, TTreeNode* Source, TTreeNode* Destination)>;

// An image list of the widget layer; none stands for the built-in box images.
class TImageList;

class TCustomCPCConfigTreeView : private TTreeNodesObserver {
public:
    TCustomCPCConfigTreeView();
    virtual ~TCustomCPCConfigTreeView();
    TCustomCPCConfigTreeView(const TCustomCPCConfigTreeView&) = delete;
    TCustomCPCConfigTreeView& operator=(const TCustomCPCConfigTreeView&) = delete;

    TTreeNodes& Items() { return items_; }
    const TTreeNodes& Items() const { return items_; }

    // Makes a node of NodeClass (a plain TTreeNode when none); the collection calls it for every node.
    virtual std::unique_ptr<TTreeNode> CreateNode();
    virtual TTreeNode* InternalAdd(TTreeNode* Parent, const std::string& Caption);
    // As InternalAdd, for a caller that knows whether a radio item among the parent's children is
    // checked (a reader adding the children in order), which spares looking through them all:
    // a group of a million radio items then reads in one pass.
    TTreeNode* InternalAdd(TTreeNode* Parent, const std::string& Caption, bool RadioSiblingChecked);
    virtual void InternalCheck(TTreeNode* Node);
    // Moves a node with its subtree as MoveTo does (false when refused), keeping every radio group
    // at one checked item at most: a checked radio item that leaves its group hands the check on
    // as a removed one does, and arrives unchecked in a group whose radio item is checked already.
    bool MoveNode(TTreeNode* Node, TTreeNode* Destination, TNodeAttachMode Mode);
    virtual void AssignItem(TCPCTreeNode* Dest, const TCPCTreeNode* Source);
    virtual TCPCGroupNode* AddGroupNode(TTreeNode* Parent, const std::string& Caption);
    // Both raise std::runtime_error("CheckBox Items need a parent!") without a parent.
    virtual TCPCCheckBoxNode* AddCheckBoxNode(TTreeNode* Parent, const std::string& Caption);
    virtual TCPCRadioNode* AddRadioNode(TTreeNode* Parent, const std::string& Caption);
    virtual void AssignItems(const TCustomCPCConfigTreeView* Source);
    // Copies the nodes and the display settings; not Comments, Options, IgnoreClicks, UseThemes,
    // the drag settings or the events.
    virtual void Assign(const TCustomCPCConfigTreeView& Source);

    // The tree file format (tree_file.cpp); failures are EFilerError. LoadFromStream replaces the
    // nodes and Comments by the tree at the stream's position and leaves the stream just after it.
    void SaveToStream(TStream& Stream) const;
    void LoadFromStream(TStream& Stream);
    // Replaces the file only once the whole tree is written; the old file survives any failure.
    void SaveToFile(const std::string& FileName) const;
    void LoadFromFile(const std::string& FileName);

    // Key paths: the KeyNames from the top level down to a node, joined by "\" (key_paths.cpp).
    // A node that is not a TCPCTreeNode counts as one with an empty key. "" for none.
    std::string GetFullKeyPath(const TTreeNode* Node) const;
    TCPCTreeNode* GetNodeFromKeyPath(const std::string& Path) const;
    // Follows the path from the start node's children (the top-level nodes when Start is none),
    // one segment a level, taking the first node whose key equals the segment byte for byte; a
    // trailing "\" is ignored. None when a segment matches nothing or the path is "".
    TCPCTreeNode* GetNodeFromKeyPathRelative(const TTreeNode* Start, const std::string& Path) const;
    // The key of the node's first checked radio child; "" when there is none or no node.
    std::string GetRadioGroupValue(const TTreeNode* Node) const;
    // Checks the node's first radio child of that key (unchecking its radio siblings); nothing
    // changes when there is none.
    void SetRadioGroupValue(TTreeNode* Node, const std::string& Value);

    // The check states, radio choices and content texts of the keyed nodes in an INI file
    // (tree_settings_ini.cpp). Failures raise EIniFileException: "Unable to write to <file>", or
    // "Unable to read <file>" for a file that exists but cannot be read (a missing one reads empty).
    void SaveSettingsToIniFile(const std::string& FileName) const;
    void LoadSettingsFromIniFile(const std::string& FileName);
    // The same in the registry under RootKey (platform/registry.h) and BaseKeyPath
    // (tree_settings_registry.cpp). AsText keeps check states as the strings "1" and "0" instead
    // of integers. Saving raises platform::ERegistryException at the first failure; loading skips
    // missing keys and unreadable values.
    void SaveSettingsToRegistry(uint32_t RootKey, const std::string& BaseKeyPath, bool AsText) const;
    void LoadSettingsFromRegistry(uint32_t RootKey, const std::string& BaseKeyPath, bool AsText);

    // The view calls these around a rebuild of its window: the nodes wait in RecreateStream
    // meanwhile, and come back as new node objects (tree_recreate.cpp).
    virtual void DestroyWnd();
    virtual void CreateWnd();
    std::unique_ptr<TMemoryStream> RecreateStream;

    virtual bool DoNodeChecking(TCPCConfigItemNode* Node);
    virtual void DoNodeChecked(TCPCConfigItemNode* Node);

    // The tree's comments text (help for the user of the tree).
    std::string Comments;
    TNodeClass NodeClass = TNodeClass::None;
    bool IgnoreClicks = false;
    TCPCCTOptions Options;
    TCPCCTNodeCheckingEvent OnNodeChecking;
    TCPCCTNodeCheckedEvent OnNodeChecked;
    // The node under the mouse at the last left-button press; cleared when that node goes away.
    TTreeNode* DragNode = nullptr;
    bool DragDropEnabled = false;
    bool CustomDragDrop = false;
    TOnDragNodeEvent OnDragNodeEvent;

    // Display settings, read by the widget; DisplayChanged() tells it they changed.
    bool UseThemes() const { return useThemes_; }
    void SetUseThemes(bool value);
    TImageList* Images = nullptr;
    bool AutoExpand = false;
    bool HideSelection = true;
    int Indent = 19;
    bool ReadOnly = false;
    bool ShowButtons = true;
    bool ShowHint = false;
    bool ShowLines = true;
    bool ToolTips = true;
    bool ShowRoot = true;
    std::function<void()> OnDisplayChanged;
    // Asks the view to scroll so that the node is the top visible item.
    std::function<void(TTreeNode*)> OnMakeTopItem;

protected:
    void DisplayChanged();

private:
    void NodesAboutToReset() override;
    void NodeAboutToBeRemoved(TTreeNode* node) override;

    TTreeNodes items_;
    bool useThemes_ = true;
};
