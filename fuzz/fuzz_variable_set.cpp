// Variable-set text: parsing any bytes gives rows without line-end bytes, and writing them back
// and parsing again gives the same rows.
#include "composer/data_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto rows = ParseVariableSetText(text);
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        if (rows[i].find_first_of("\r\n") != std::string_view::npos)
            std::abort();
    }
    if (ParseVariableSetText(FormatVariableSetText(rows)) != rows)
        std::abort();
    return 0;
}
