// The tree's settings in an INI file: in the section named by the parent's key path ("Root" at
// the top level), a group's radio choice and a check box's state under the node's key, and every
// keyed node's content text under the key + ".content".

#include "configtree/custom_config_tree_view.h"
#include "configtree/ini_file.h"
#include "configtree/key_paths.h"

namespace
{

// An INI value is one line, so content texts keep their line breaks as \r and \n, and a
// backslash as \\. Any other backslash reads back as it stands, so values written without this
// encoding still mostly read as meant.
std::string EncodeContent(const std::string& text)
{
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        if (c == '\\')
            encoded += "\\\\";
        else if (c == '\r')
            encoded += "\\r";
        else if (c == '\n')
            encoded += "\\n";
        else
            encoded += c;
    }
    return encoded;
}

std::string DecodeContent(const std::string& value)
{
    std::string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char next = i + 1 < value.size() ? value[i + 1] : '\0';
        if (value[i] == '\\' && (next == '\\' || next == 'r' || next == 'n')) {
            text += next == 'r' ? '\r' : next == 'n' ? '\n' : '\\';
            ++i;
        } else {
            text += value[i];
        }
    }
    return text;
}

std::string SectionOf(const TCustomCPCConfigTreeView& tree, const TCPCTreeNode& node)
{
    return node.Parent() ? tree.GetFullKeyPath(node.Parent()) : "Root";
}

} // namespace

void TCustomCPCConfigTreeView::SaveSettingsToIniFile(const std::string& FileName) const
{
    TIniFile ini(FileName);
    ForEachKeyedNode(items_.GetFirstNode(), [&](TCPCTreeNode& node) {
        const std::string section = SectionOf(*this, node);
        if (dynamic_cast<TCPCGroupNode*>(&node)) {
            const std::string choice = GetRadioGroupValue(&node);
            if (!choice.empty())
                ini.WriteString(section, node.KeyName, choice);
        } else if (auto* box = dynamic_cast<TCPCCheckBoxNode*>(&node)) {
            ini.WriteBool(section, node.KeyName, box->Checked());
        }
        ini.WriteString(section, node.KeyName + ".content", EncodeContent(node.ContentText));
    });
    ini.UpdateFile();
}

void TCustomCPCConfigTreeView::LoadSettingsFromIniFile(const std::string& FileName)
{
    const TIniFile ini(FileName);
    ForEachKeyedNode(items_.GetFirstNode(), [&](TCPCTreeNode& node) {
        const std::string section = SectionOf(*this, node);
        if (dynamic_cast<TCPCGroupNode*>(&node)) {
            const std::string choice = ini.ReadString(section, node.KeyName, "");
            if (!choice.empty())
                SetRadioGroupValue(&node, choice);
        } else if (auto* box = dynamic_cast<TCPCCheckBoxNode*>(&node)) {
            box->SetChecked(ini.ReadBool(section, node.KeyName, box->Checked()));
        }
        node.ContentText = DecodeContent(ini.ReadString(section, node.KeyName + ".content", ""));
    });
}
