// Substitution, text functions and wrapping over arbitrary bytes. The first bytes choose the wrap
// width and mode; the rest splits at the first byte 0x1E into variable rows (one a line) and text.
// Wrapping must give the bytes of the character-by-character form.
#include "../tests/unit/composer/wrap_reference.h"
#include "composer/template_engine.h"
#include "composer/wrap_engine.h"
#include "configtree/custom_config_tree_view.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    std::uint32_t width = 0;
    std::memcpy(&width, data, 4);
    const std::uint8_t mode = data[4];
    std::string input(reinterpret_cast<const char*>(data + 5), size - 5);

    std::vector<std::string> rows;
    const std::size_t split = input.find('\x1e');
    if (split != std::string::npos) {
        std::string rowText = input.substr(0, split);
        input.erase(0, split + 1);
        std::size_t start = 0;
        while (start <= rowText.size() && rows.size() < 64) {
            const std::size_t end = std::min(rowText.find('\n', start), rowText.size());
            rows.push_back(rowText.substr(start, end - start));
            start = end + 1;
        }
    }

    TCustomCPCConfigTreeView tree;
    TVariableRows variableRows;
    variableRows.SetRows(rows);
    TTemplateEngine engine(tree, variableRows, [] { return std::time_t{1709647629}; }, "C");
    engine.CustomDateFormat = (mode & 4) ? input.substr(0, 64) : "%A, %B %d, %Y (%I:%M%p)";
    engine.SubstituteVariables(input);
    engine.CollectTextVariables(input, false);
    const bool justify = (mode & 1) != 0;
    const bool indent = (mode & 2) != 0;
    if (WrapResultText(input, width % 4096, justify, indent) != reference::WrapResultText(input, width % 4096, justify, indent))
        std::abort();
    if ((mode & 8) && WrapResultText(input, width, justify, indent) != reference::WrapResultText(input, width, justify, indent))
        std::abort();
    return 0;
}
