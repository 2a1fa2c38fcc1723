// The location file "ConfigDir.ini" and the expansion of the values read from it.
#include "scratch_file.h"
#include "support/config_value.h"
#include "support/folder_macros.h"

#include <cstdint>
#include <string>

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
