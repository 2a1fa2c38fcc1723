#pragma once
// Builds tree file bytes by hand for the tests, one value at a time, independently of the writer.

#include "configtree/custom_config_tree_view.h"
#include "configtree/streams.h"

#include <string>

namespace tree_bytes {

inline std::string Begin() { return std::string(1, '\x01'); }
inline std::string End() { return std::string(1, '\x00'); }
inline std::string Str(const std::string& text)
{
    return std::string(1, '\x06') + static_cast<char>(text.size()) + text;
}
inline std::string Int8(int value) { return std::string(1, '\x02') + static_cast<char>(value); }
inline std::string Bool(bool value) { return std::string(1, value ? '\x09' : '\x08'); }

// A node entry: class name, the fields up to the children, the children, `tail` (the optional
// fields), the node end and the class part.
inline std::string Node(const std::string& className, const std::string& caption, const std::string& children,
                        const std::string& tail, const std::string& classPart)
{
    return Str(className) + Begin() + Str(caption) + Str(caption) + Str("") + Int8(0) + Begin() + children + End() +
           tail + End() + classPart;
}
inline std::string FullTail(bool expanded) { return Bool(expanded) + Int8(0) + Str("2.0") + Str(""); }
inline std::string Group(const std::string& caption, const std::string& children, int imageIndex = 0)
{
    return Node("TCPCGroupNode", caption, children, FullTail(true), Begin() + Int8(imageIndex) + End());
}
inline std::string Item(const std::string& className, const std::string& caption, bool checked)
{
    return Node(className, caption, "", FullTail(false), Begin() + Bool(checked) + End());
}
inline std::string Tree(const std::string& nodes, const std::string& comments = "")
{
    return Begin() + nodes + End() + Begin() + Str("2.0") + Str(comments) + End();
}

inline std::string Save(const TCustomCPCConfigTreeView& tree)
{
    TMemoryStream stream;
    tree.SaveToStream(stream);
    return stream.Data();
}

inline void Load(TCustomCPCConfigTreeView& tree, const std::string& bytes)
{
    TMemoryStream stream(bytes);
    tree.LoadFromStream(stream);
}

} // namespace tree_bytes
