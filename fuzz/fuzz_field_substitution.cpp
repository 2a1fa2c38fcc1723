// Filling in the rows' fields against the plain one-pass-per-row form. The input splits at the
// first byte 0x1E into the rows (one a line) and the text; the result must be the same bytes.
#include "../tests/unit/composer/field_substitution_reference.h"
#include "composer/field_substitution.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> rows;
    const std::size_t split = text.find('\x1e');
    if (split != std::string::npos) {
        const std::string rowText = text.substr(0, split);
        text.erase(0, split + 1);
        std::size_t start = 0;
        while (start <= rowText.size() && rows.size() < 256) {
            const std::size_t end = std::min(rowText.find('\n', start), rowText.size());
            rows.push_back(rowText.substr(start, end - start));
            start = end + 1;
        }
    }
    // One instance for every input, as the engine keeps one for every refresh.
    static TFieldSubstitution fields;
    static std::string scratch;
    std::string expected = text;
    reference::SubstituteRowFields(expected, rows);
    fields.Substitute(text, rows, scratch);
    if (text != expected)
        std::abort();
    return 0;
}
