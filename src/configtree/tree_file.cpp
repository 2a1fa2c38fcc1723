#include "configtree/custom_config_tree_view.h"

#include "configtree/filer_error.h"
#include "configtree/tree_filer.h"
#include "platform/file_writer.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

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
        // All or nothing: a tree that cannot be read whole leaves the tree as it was.
        std::unique_ptr<TTreeNode> shown = items_.TakeNodes();
        std::string comments = std::exchange(Comments, std::string());
        try {
            TTreeReader reader(Stream, *this);
            reader.ReadListBegin();
            reader.ReadNodes(nullptr);
            reader.ReadListEnd();
            Comments = ReadTrailer(reader);
        } catch (...) {
            items_.PutBackNodes(std::move(shown));
            Comments = std::move(comments);
            throw;
        }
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
    TFileStream file(FileName); // names the file when it cannot be opened
    try {
        LoadFromStream(file);
    } catch (const std::runtime_error& failure) {
        ThrowCannotReadFile(FileName, failure.what()); // "Stream read error" alone names no file
    }
}
