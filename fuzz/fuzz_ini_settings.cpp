// INI files read into a keyed tree's settings, then written back and read again.
#include "scratch_file.h"
#include "configtree/custom_config_tree_view.h"
#include "configtree/ini_file.h"

#include <cstdint>
#include <string>

namespace
{


// The two trees are built identically and each key name equals its caption, so the key paths
// "A\B\R1" and "A\B" find the same nodes in both.
void Build(TCustomCPCConfigTreeView& tree)
{
    TCPCGroupNode* a = tree.AddGroupNode(nullptr, "A");
    TCPCGroupNode* b = tree.AddGroupNode(a, "B");
    TCPCRadioNode* r1 = tree.AddRadioNode(b, "R1");
    TCPCRadioNode* r2 = tree.AddRadioNode(b, "R2");
    TCPCCheckBoxNode* c = tree.AddCheckBoxNode(a, "C");
    a->KeyName = "A";
    b->KeyName = "B";
    r1->KeyName = "R1";
    r2->KeyName = "R2";
    c->KeyName = "C";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One scratch file, kept for the whole run, is rewritten with each input.
    static const ScratchFile scratch;
    const std::string& file = scratch.Write(data, size);
    TCustomCPCConfigTreeView tree;
    Build(tree);
    // An EIniFileException rejects the input; any other exception is left to reach the fuzzer as a
    // failure.
    try {
        tree.LoadSettingsFromIniFile(file);
        tree.SaveSettingsToIniFile(file);
        TCustomCPCConfigTreeView again;
        Build(again);
        again.LoadSettingsFromIniFile(file);
        // What was saved reads back the same.
        const std::string path = "A\\B\\R1";
        // Compares R1's text and B's radio value between the tree read from the input and the tree
        // read from what was saved.
        if (again.GetNodeFromKeyPath(path)->ContentText != tree.GetNodeFromKeyPath(path)->ContentText ||
            again.GetRadioGroupValue(again.GetNodeFromKeyPath("A\\B")) !=
                tree.GetRadioGroupValue(tree.GetNodeFromKeyPath("A\\B")))
            std::abort();
    } catch (const EIniFileException&) {
    }
    return 0;
}
