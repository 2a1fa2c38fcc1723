// Settings file text: reading any bytes gives a table whose file text has CR LF line ends only,
// and every value of the types the program writes reads back as the same value.
#include "composer/settings_ini_data.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool HasOnlyCrLfLineEnds(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    return text.empty() || text.ends_with("\r\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TrsStorage storage;
    if (!ParseSettingsFile(text, storage))
        return 0;
    if (!HasOnlyCrLfLineEnds(FormatSettingsFile(storage)))
        std::abort();
    for (const auto& [foldedSection, section] : storage.Sections()) {
        for (const auto& [foldedKey, key] : section.keys) {
            if (std::holds_alternative<TrsNotation>(key.value))
                continue;
            if (ParseSettingsValue(FormatSettingsValue(key.value)) != key.value)
                std::abort();
        }
    }
    return 0;
}
