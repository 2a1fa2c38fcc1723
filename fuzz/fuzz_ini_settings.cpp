// INI files read into a keyed tree's settings, then written back and read again.
#include "configtree/custom_config_tree_view.h"
#include "configtree/ini_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{

// One scratch file for the whole run, removed at exit.
class ScratchFile
{
public:
    ScratchFile()
    {
        char pattern[] = "/tmp/quillmix_fuzz_XXXXXX";
        const int fd = ::mkstemp(pattern);
        if (fd < 0)
            std::abort();
        ::close(fd);
        path_ = pattern;
    }
    ~ScratchFile() { ::unlink(path_.c_str()); }
    const std::string& Write(const uint8_t* data, size_t size) const
    {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (!file)
            std::abort();
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        return path_;
    }

private:
    std::string path_;
};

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
    static const ScratchFile scratch;
    const std::string& file = scratch.Write(data, size);
    TCustomCPCConfigTreeView tree;
    Build(tree);
    try {
        tree.LoadSettingsFromIniFile(file);
        tree.SaveSettingsToIniFile(file);
        TCustomCPCConfigTreeView again;
        Build(again);
        again.LoadSettingsFromIniFile(file);
        // What was saved reads back the same.
        const std::string path = "A\\B\\R1";
        if (again.GetNodeFromKeyPath(path)->ContentText != tree.GetNodeFromKeyPath(path)->ContentText ||
            again.GetRadioGroupValue(again.GetNodeFromKeyPath("A\\B")) !=
                tree.GetRadioGroupValue(tree.GetNodeFromKeyPath("A\\B")))
            std::abort();
    } catch (const EIniFileException&) {
    }
    return 0;
}
