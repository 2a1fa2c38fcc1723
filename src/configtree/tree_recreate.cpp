#include "configtree/custom_config_tree_view.h"

// The view rebuilds its window now and then; the nodes go through RecreateStream meanwhile. If
// writing them fails they simply stay where they are.

void TCustomCPCConfigTreeView::DestroyWnd()
{
    if (!items_.GetFirstNode())
        return;
    if (!RecreateStream)
        RecreateStream = std::make_unique<TMemoryStream>();
    RecreateStream->Clear();
    SaveToStream(*RecreateStream);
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
