// Substitution, text functions and wrapping over arbitrary bytes. The first bytes choose the wrap
// width and mode; the rest splits at the first byte 0x1E into variable rows (one a line) and text.
// Wrapping must give the bytes of the character-by-character form.
#include "../tests/unit/letter_engine/wrap_reference.h"
#include "letter_engine/template_engine.h"
#include "letter_engine/wrap_engine.h"
#include "configtree/custom_config_tree_view.h"
#include "rows_and_text.h"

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

    const std::vector<std::string> rows = TakeRows(input, 64);

    TCustomCPCConfigTreeView tree;
    TVariableRows variableRows;
    variableRows.SetRows(rows);
    TLetterOptions options;
    if (mode & 4)
        options.CustomDateFormat = input.substr(0, 64);
    TTemplateEngine engine(tree, variableRows, options, [] { return std::time_t{1709647629}; }, "C");
    engine.SubstituteVariables(input);
    engine.CollectTextVariables(input, false);
    const bool justify = (mode & 1) != 0;
    const bool indent = (mode & 2) != 0;
    const auto check = [&](std::uint32_t w) {
        if (WrapResultText(input, w, justify, indent) != reference::WrapResultText(input, w, justify, indent))
            std::abort();
    };
    check(width % 4096);
    if (mode & 8)
        check(width);
    return 0;
}
