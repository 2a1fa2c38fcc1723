// The location file "ConfigDir.ini" and the expansion of the values read from it.
#include "support/config_value.h"
#include "support/folder_macros.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// One scratch file for the whole run, removed at exit.
class ScratchFile {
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFile scratch;
    const std::string& file = scratch.Write(data, size);
    for (const char* key : {"PORTABLE", "CONFIGDIR"}) {
        std::string value;
        if (ZB_ReadConfigValue(file, key, value)) {
            std::string expanded;
            ZB_ExpandEnvironmentAndMacros(expanded, value);
            ZB_ExpandFolderMacros(value);
        }
    }
    return 0;
}
