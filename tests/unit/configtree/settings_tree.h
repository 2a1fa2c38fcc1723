#pragma once
// A small keyed tree for the key path and settings tests:
//   A (group, "a text")
//     B (group, two-line text)
//       R1 (radio)   R2 (radio, checked)
//     C (check box, checked)
//     "" (check box without a key, "unkeyed")
//   D (group)

#include "configtree/custom_config_tree_view.h"

struct SettingsTree {
    SettingsTree()
    {
        A = tree.AddGroupNode(nullptr, "A caption");
        B = tree.AddGroupNode(A, "B caption");
        R1 = tree.AddRadioNode(B, "R1 caption");
        R2 = tree.AddRadioNode(B, "R2 caption");
        C = tree.AddCheckBoxNode(A, "C caption");
        Unkeyed = tree.AddCheckBoxNode(A, "no key");
        D = tree.AddGroupNode(nullptr, "D caption");
        A->KeyName = "A";
        B->KeyName = "B";
        R1->KeyName = "R1";
        R2->KeyName = "R2";
        C->KeyName = "C";
        D->KeyName = "D";
        A->ContentText = "a text";
        B->ContentText = "b line 1\r\nb line 2 \\ back";
        R1->ContentText = "r1";
        R2->ContentText = "r2";
        C->ContentText = "";
        Unkeyed->ContentText = "unkeyed";
        R2->Check();
        C->SetChecked(true);
        Unkeyed->SetChecked(true);
    }

    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* A;
    TCPCGroupNode* B;
    TCPCRadioNode* R1;
    TCPCRadioNode* R2;
    TCPCCheckBoxNode* C;
    TCPCCheckBoxNode* Unkeyed;
    TCPCGroupNode* D;
};
