// Registry key files: whatever is read must be written back in a form that reads the same.
#include "platform/registry_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    const auto values = platform::ParseRegistryKey(contents);
    const auto again = platform::ParseRegistryKey(platform::FormatRegistryKey(values));
    if (again.size() != values.size())
        std::abort();
    for (std::size_t i = 0; i < values.size(); ++i)
        if (again[i].name != values[i].name || again[i].data != values[i].data)
            std::abort();
    return 0;
}
