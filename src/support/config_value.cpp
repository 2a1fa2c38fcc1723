#include "support/config_value.h"

#include "platform/file_handles.h"
#include "support/string_helpers.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kLineBufferSize = 2023; // 2,022 bytes and the terminating NUL

} // namespace

bool ZB_ReadConfigValue(const std::string& file, const std::string& key, std::string& value)
{
    value.clear();
    // Only a regular file: a pipe or a device could stall the start-up.
    platform::FileStream in = platform::OpenRegularFileStream(file);
    if (!in)
        return false;

    char buffer[kLineBufferSize];
    while (std::fgets(buffer, kLineBufferSize, in.get())) {
        std::string line(buffer, std::strlen(buffer));
        while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ')
            line.pop_back();
        if (line.size() < 3 || line.compare(0, 2, "//") == 0)
            continue;
        std::string lineKey;
        ZB_SplitFirstToken(line, lineKey, '=');
        if (lineKey == key) {
            value = line;
            return true;
        }
    }
    return false;
}
