// The tree's settings in the registry: in the key base path + "\" + the parent's key path (the
// base path itself at the top level), every keyed node's content text as the string
// key + ".content", a group's radio choice as the string key, and a check box's state under the
// key as the integer 1 or 0, or with AsText as the string "1" or "0".

#include "configtree/custom_config_tree_view.h"
#include "configtree/key_paths.h"
#include "platform/registry.h"

namespace
{

std::string RegistryKeyOf(const TCustomCPCConfigTreeView& tree, const TCPCTreeNode& node,
                          const std::string& base)
{
    return node.Parent() ? base + '\\' + tree.GetFullKeyPath(node.Parent()) : base;
}

} // namespace

void TCustomCPCConfigTreeView::SaveSettingsToRegistry(uint32_t RootKey, const std::string& BaseKeyPath,
                                                      bool AsText) const
{
    // A failed write leaves the function through the registry object's destructor, which still
    // closes the key and keeps the values written before the failure.
    platform::Registry registry(RootKey);
    ForEachKeyedNode(items_.GetFirstNode(), [&](TCPCTreeNode& node) {
        const std::string key = RegistryKeyOf(*this, node, BaseKeyPath);
        if (!registry.OpenKey(key, true))
            throw platform::ERegistryException("Failed to create key " + key);
        registry.WriteString(node.KeyName + ".content", node.ContentText);
        if (dynamic_cast<TCPCGroupNode*>(&node)) {
            const std::string choice = GetRadioGroupValue(&node);
            if (!choice.empty())
                registry.WriteString(node.KeyName, choice);
        } else if (auto* box = dynamic_cast<TCPCCheckBoxNode*>(&node)) {
            if (AsText)
                registry.WriteString(node.KeyName, box->Checked() ? "1" : "0");
            else
                registry.WriteInteger(node.KeyName, box->Checked() ? 1 : 0);
        }
        registry.CloseKey();
    });
}

void TCustomCPCConfigTreeView::LoadSettingsFromRegistry(uint32_t RootKey, const std::string& BaseKeyPath,
                                                        bool AsText)
{
    platform::Registry registry(RootKey);
    ForEachKeyedNode(items_.GetFirstNode(), [&](TCPCTreeNode& node) {
        if (!registry.OpenKey(RegistryKeyOf(*this, node, BaseKeyPath), false))
            return;
        // A value that is missing or of another type ends this node's reading; what was read
        // before it stays.
        try {
            node.ContentText = registry.ReadString(node.KeyName + ".content");
            if (dynamic_cast<TCPCGroupNode*>(&node)) {
                const std::string choice = registry.ReadString(node.KeyName);
                if (!choice.empty())
                    SetRadioGroupValue(&node, choice);
            } else if (auto* box = dynamic_cast<TCPCCheckBoxNode*>(&node)) {
                if (AsText) {
                    const std::string state = registry.ReadString(node.KeyName);
                    if (!state.empty())
                        box->SetChecked(state == "1");
                } else {
                    box->SetChecked(registry.ReadInteger(node.KeyName) != 0);
                }
            }
        } catch (const platform::ERegistryException&) {
        }
        registry.CloseKey();
    });
}
