// Loads arbitrary bytes as a tree: any input must end in a loaded tree or an EFilerError, never a
// crash, a hang or a huge allocation. A tree that loads completely must save and load back to
// the same bytes.
#include "configtree/custom_config_tree_view.h"
#include "configtree/filer_error.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
std::string Saved(const TCustomCPCConfigTreeView& tree)
{
    TMemoryStream stream;
    tree.SaveToStream(stream);
    return stream.Data();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TCustomCPCConfigTreeView tree;
    TMemoryStream input(std::string(reinterpret_cast<const char*>(data), size));
    try {
        tree.LoadFromStream(input);
    } catch (const EFilerError&) {
        return 0;
    }
    const std::string first = Saved(tree);
    TCustomCPCConfigTreeView again;
    TMemoryStream stream(first);
    again.LoadFromStream(stream);
    if (Saved(again) != first)
        std::abort();
    return 0;
}
