// The configuration tree of the main window and its events.

#include "composer/widgets/main_form.h"
#include "configtree/widgets/cpc_config_tree_view.h"

#include <QItemSelectionModel>

void TMainForm::CreateConfigTree()
{
    CPCConfigTreeView = new TCPCConfigTreeView(this);
    CPCConfigTreeView->setObjectName(QStringLiteral("CPCConfigTreeView"));
    CPCConfigTreeView->Options = {TCPCCTOption::ctoMustClickInCheckBox, TCPCCTOption::ctoAutoUniqueKeys};
    CPCConfigTreeView->ReadOnly = true;
    CPCConfigTreeView->DragDropEnabled = false;
}

void TMainForm::ConnectConfigTree()
{
    CPCConfigTreeView->OnNodeChecked = [this](TCustomCPCConfigTreeView*, TCPCConfigItemNode* node) {
        CPCConfigTreeViewNodeChecked(node);
    };
    connect(CPCConfigTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { CPCConfigTreeViewChange(CPCConfigTreeView->Selected()); });
    // Nodes replaced wholesale take the selection with them without a selection change; whoever
    // replaced them refreshes the letter.
    connect(CPCConfigTreeView->model(), &QAbstractItemModel::modelReset, this,
            [this] { ShowNodeInItemEditor(CPCConfigTreeView->Selected()); });
}

void TMainForm::DisconnectConfigTree()
{
    CPCConfigTreeView->OnNodeChecked = nullptr;
    CPCConfigTreeView->selectionModel()->disconnect(this);
    CPCConfigTreeView->model()->disconnect(this);
}
