#include "configtree/custom_config_tree_view.h"

#include "configtree/filer_error.h"
#include "configtree/tree_filer.h"
#include "platform/file_writer.h"

// A tree is its list of top-level nodes followed by a trailer list holding the format version and
// the tree's comments.

void TCustomCPCConfigTreeView::SaveToStream(TStream& Stream) const
{
    TTreeWriter writer(Stream);
    writer.WriteListBegin();
    writer.WriteNodes(items_.GetFirstNode());
    writer.WriteListEnd();

    writer.WriteListBegin();
    writer.WriteString(kTreeFormatVersion);
    writer.WriteString(Comments);
    writer.WriteListEnd();
    writer.FlushBuffer();
}

namespace {
// Files from before the trailer existed, or with a damaged one, keep their nodes and have no
// comments; so nothing that goes wrong here fails the load.
std::string ReadTrailer(TValueReader& reader)
{
    std::string comments;
    try {
        reader.ReadListBegin();
        reader.ReadString(); // the format version
        comments = reader.ReadString();
        reader.ReadListEnd();
    } catch (const EFilerError&) {
    }
    return comments;
}
} // namespace

void TCustomCPCConfigTreeView::LoadFromStream(TStream& Stream)
{
    {
        TTreeNodesUpdate update(items_);
        items_.Clear();
        Comments.clear();
        TTreeReader reader(Stream, *this);
        reader.ReadListBegin();
        reader.ReadNodes(nullptr);
        reader.ReadListEnd();
        Comments = ReadTrailer(reader);
    }
    if (OnMakeTopItem && items_.GetFirstNode())
        OnMakeTopItem(items_.GetFirstNode());
}

void TCustomCPCConfigTreeView::SaveToFile(const std::string& FileName) const
{
    // The whole tree first, so a tree that cannot be written leaves the file as it is.
    TMemoryStream tree;
    SaveToStream(tree);
    const platform::FileWriteResult written = platform::WriteFileContents(FileName, tree.Data());
    if (written.failure == platform::FileWriteResult::Failure::Create)
        ThrowCannotCreateFile(FileName, platform::FileWriteErrorText(written));
    if (!written)
        ThrowCannotWriteFile(FileName, platform::FileWriteErrorText(written)); // a full disk, say: the user needs the reason
}

void TCustomCPCConfigTreeView::LoadFromFile(const std::string& FileName)
{
    TFileStream file(FileName);
    LoadFromStream(file);
}
