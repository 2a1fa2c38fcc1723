#include "configtree/custom_config_tree_view.h"

// The view rebuilds its window now and then; the nodes go through RecreateStream meanwhile. If
// writing them fails they simply stay where they are, and the stream is emptied so that the
// half-written copy is never read back over them.

void TCustomCPCConfigTreeView::DestroyWnd()
{
    if (!items_.GetFirstNode())
        return;
    if (!RecreateStream)
        RecreateStream = std::make_unique<TMemoryStream>();
    RecreateStream->Clear();
    try {
        SaveToStream(*RecreateStream);
    } catch (...) {
        RecreateStream->Clear();
        throw;
    }
    items_.Clear();
}

void TCustomCPCConfigTreeView::CreateWnd()
{
    if (!RecreateStream || RecreateStream->Data().empty())
        return;
    RecreateStream->SetPosition(0);
    LoadFromStream(*RecreateStream);
    RecreateStream->Clear();
}
