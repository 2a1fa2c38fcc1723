#pragma once
// A small letter tree shown in a tree control, as the GUI tests and screenshots use it.

#include "configtree/widgets/cpc_config_tree_view.h"

#include <QTest>

struct SampleTree {
    TCPCGroupNode* greeting;
    TCPCRadioNode* dearSir; // checked by the first-radio rule
    TCPCRadioNode* dearMadam;
    TCPCGroupNode* body;
    TCPCCheckBoxNode* thanks;
    TCPCCheckBoxNode* enclosed;
    TCPCGroupNode* details;
    TCPCCheckBoxNode* invoice; // level 2
    TCPCGroupNode* closing;    // collapsed
    TCPCRadioNode* regards;
};

inline SampleTree BuildSampleTree(TCPCConfigTreeView& view)
{
    SampleTree t{};
    t.greeting = view.AddGroupNode(nullptr, "Greeting");
    t.dearSir = view.AddRadioNode(t.greeting, "Dear Sir");
    t.dearMadam = view.AddRadioNode(t.greeting, "Dear Madam");
    t.body = view.AddGroupNode(nullptr, "Body");
    t.thanks = view.AddCheckBoxNode(t.body, "Thank you for your letter");
    t.enclosed = view.AddCheckBoxNode(t.body, "Please find enclosed");
    t.details = view.AddGroupNode(t.body, "Details");
    t.invoice = view.AddCheckBoxNode(t.details, "Invoice");
    t.closing = view.AddGroupNode(nullptr, "Closing");
    t.regards = view.AddRadioNode(t.closing, "Kind regards");
    t.enclosed->SetChecked(true);
    t.greeting->SetExpanded(true);
    t.body->SetExpanded(true);
    t.details->SetExpanded(true);
    return t;
}

// Shows the view at a fixed size and waits until it can be clicked.
inline bool ShowView(TCPCConfigTreeView& view)
{
    view.resize(320, 260);
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}
