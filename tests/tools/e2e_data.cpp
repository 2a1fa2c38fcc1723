// Writes the data files the end-to-end tests start the program with, through the program's own
// tree and variable-set writers.
//
//   e2e_data byte-tree <file>       a group of three checked items: every byte 0x01-0xFF in order;
//                                   "a", CR, "b", LF, "c", CR LF, "d", CR LF; and "<%Bytes%>"
//   e2e_data byte-vars <file>       the rows "Bytes=" + every byte 0x01-0xFF but CR and LF, and
//                                   "Key" + 0x01 0x7F 0x80 0x81 0xA0 0xFF + "=k"
//   e2e_data all-bytes-tree <file>  a group and an item whose captions and texts hold every byte
//                                   0x00-0xFF in order
//   e2e_data tree <file> <text> [<comments>]
//                                   a group holding one checked item with the text; the tree's
//                                   comments

#include "composer/data_files.h"
#include "configtree/custom_config_tree_view.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

std::string Bytes(int first, int last, const std::string& without = "")
{
    std::string bytes;
    for (int b = first; b <= last; ++b) {
        if (without.find(static_cast<char>(b)) == std::string::npos)
            bytes += static_cast<char>(b);
    }
    return bytes;
}

TCPCCheckBoxNode* AddCheckedItem(TCustomCPCConfigTreeView& tree, TTreeNode* group, const std::string& caption,
                                 const std::string& text)
{
    TCPCCheckBoxNode* item = tree.AddCheckBoxNode(group, caption);
    item->ContentText = text;
    item->SetChecked(true);
    return item;
}

void WriteByteTree(const std::string& path)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "Bytes");
    group->SetExpanded(true);
    AddCheckedItem(tree, group, "Every byte", Bytes(0x01, 0xFF));
    AddCheckedItem(tree, group, "Line ends", "a\rb\nc\r\nd\r\n");
    AddCheckedItem(tree, group, "Variable \xE9\xA0\x80", "<%Bytes%>");
    tree.SaveToFile(path);
}

void WriteAllBytesTree(const std::string& path)
{
    TCustomCPCConfigTreeView tree;
    const std::string all = Bytes(0x00, 0xFF);
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, all);
    group->SetExpanded(true);
    AddCheckedItem(tree, group, all, all);
    tree.SaveToFile(path);
}

void WriteTree(const std::string& path, const std::string& text, const std::string& comments)
{
    TCustomCPCConfigTreeView tree;
    tree.Comments = comments;
    AddCheckedItem(tree, tree.AddGroupNode(nullptr, "Group"), "Item", text);
    tree.SaveToFile(path);
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc == 3 && std::strcmp(argv[1], "byte-tree") == 0)
            WriteByteTree(argv[2]);
        else if (argc == 3 && std::strcmp(argv[1], "all-bytes-tree") == 0)
            WriteAllBytesTree(argv[2]);
        else if (argc == 3 && std::strcmp(argv[1], "byte-vars") == 0)
            SaveVariableSetFile(argv[2], {"Bytes=" + Bytes(0x01, 0xFF, "\r\n"), "Key\x01\x7F\x80\x81\xA0\xFF=k"});
        else if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "tree") == 0)
            WriteTree(argv[2], argv[3], argc == 5 ? argv[4] : "");
        else {
            std::fprintf(stderr, "usage: %s byte-tree|all-bytes-tree|byte-vars <file> | tree <file> <text> [<comments>]\n", argv[0]);
            return 2;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
