/*
 * Reads and writes the stored form of the configuration node classes. The list of a TCPCTreeNode
 * holds caption, key, content text and help context, then a nested list of children handled by the
 * tree reader or writer, then expanded state, tag, format version and comment. Each subclass
 * appends one list of its own after the base list, so the read and write orders must match field
 * for field.
 */
#include "configtree/cpc_nodes.h"

#include "configtree/filer_error.h"
#include "configtree/tree_filer.h"

void TCPCTreeNode::ReadData(TTreeReader& Reader)
{
    Reader.ReadListBegin();
    // All three strings are read before any is applied, so a read that fails here leaves the
    // caption and key as they were.
    std::string caption = Reader.ReadString();
    std::string key = Reader.ReadString();
    std::string content = Reader.ReadString();
    SetText(caption);
    KeyName = std::move(key);
    ContentText = std::move(content);
    try {
        HelpContext = Reader.ReadInteger();
    } catch (const EFilerError&) {
        // Older files may hold something else here; the node keeps its help context.
    }

    Reader.ReadListBegin();
    Reader.ReadNodes(this);
    Reader.ReadListEnd();

    // The fields after the children came later; files without them show every node expanded.
    SetExpanded(Reader.EndOfList() || Reader.ReadBoolean());
    if (!Reader.EndOfList())
        Tag = Reader.ReadInteger();
    if (!Reader.EndOfList())
        Reader.ReadString();
    if (!Reader.EndOfList())
        CommentText = Reader.ReadString();
    Reader.ReadListEnd();
}

void TCPCTreeNode::WriteData(TTreeWriter& Writer) const
{
    Writer.WriteListBegin();
    Writer.WriteString(Text());
    Writer.WriteString(KeyName);
    Writer.WriteString(ContentText);
    Writer.WriteInteger(HelpContext);

    Writer.WriteListBegin();
    Writer.WriteNodes(GetFirstChild());
    Writer.WriteListEnd();

    Writer.WriteBoolean(Expanded());
    Writer.WriteInteger(Tag);
    Writer.WriteString(kTreeFormatVersion);
    Writer.WriteString(CommentText);
    Writer.WriteListEnd();
}

void TCPCGroupNode::ReadData(TTreeReader& Reader)
{
    TCPCTreeNode::ReadData(Reader);
    Reader.ReadListBegin();
    // One stored index serves as both the normal and the selected image. The selected index is
    // never written.
    const int32_t imageIndex = Reader.ReadInteger();
    SetImageIndex(imageIndex);
    SetSelectedIndex(imageIndex);
    Reader.ReadListEnd();
}

void TCPCGroupNode::WriteData(TTreeWriter& Writer) const
{
    TCPCTreeNode::WriteData(Writer);
    Writer.WriteListBegin();
    Writer.WriteInteger(ImageIndex());
    Writer.WriteListEnd();
}

void TCPCConfigItemNode::ReadData(TTreeReader& Reader)
{
    TCPCTreeNode::ReadData(Reader);
    // Config item nodes show no image: both indexes are set to -1 on load, whatever the file
    // holds.
    SetImageIndex(-1);
    SetSelectedIndex(-1);
    Reader.ReadListBegin();
    SetChecked(Reader.ReadBoolean());
    Reader.ReadListEnd();
}

void TCPCConfigItemNode::WriteData(TTreeWriter& Writer) const
{
    TCPCTreeNode::WriteData(Writer);
    Writer.WriteListBegin();
    Writer.WriteBoolean(Checked());
    Writer.WriteListEnd();
}
