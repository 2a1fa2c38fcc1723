// The configuration tree of the main window and its events.

#include "composer/widgets/main_form.h"
#include "configtree/custom_config_tree_view.h"

#include <QWidget>

void TMainForm::CreateConfigTree()
{
    configTree_ = std::make_unique<TCustomCPCConfigTreeView>();
    configTree_->Options = {TCPCCTOption::ctoMustClickInCheckBox, TCPCCTOption::ctoAutoUniqueKeys};
    configTree_->DragDropEnabled = false;
    CPCConfigTreeView = new QWidget(this);
    CPCConfigTreeView->setObjectName(QStringLiteral("CPCConfigTreeView"));
}

void TMainForm::ConnectConfigTree()
{
    configTree_->OnNodeChecked = [this](TCustomCPCConfigTreeView*, TCPCConfigItemNode* node) {
        CPCConfigTreeViewNodeChecked(node);
    };
}

TCustomCPCConfigTreeView& TMainForm::ConfigTree()
{
    return *configTree_;
}

TTreeNode* TMainForm::SelectedNode() const
{
    return selectedNode_;
}

void TMainForm::SelectNode(TTreeNode* node)
{
    selectedNode_ = node;
    CPCConfigTreeViewChange(node);
}
