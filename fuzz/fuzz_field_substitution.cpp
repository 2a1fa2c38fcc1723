// Filling in the rows' fields, by each method, against the plain one-pass-per-row form. The input
// splits at the first byte 0x1E into the rows (one a line) and the text; the results must be the
// same bytes.
#include "../tests/unit/letter_engine/field_substitution_reference.h"
#include "letter_engine/field_substitution.h"
#include "rows_and_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> rows = TakeRows(text, 256);
    // One instance of each method for every input, as the engine keeps one for every refresh.
    using Method = TFieldSubstitution::Method;
    static TFieldSubstitution chosen(Method::Chosen), runs(Method::Runs), plain(Method::PlainPasses);
    static std::string scratch;
    // Rows whose values hold more "%" signs than their fields can make the letter grow without
    // end; past a quarter megabyte that is a question of memory, not of bytes: the input is left.
    std::string expected = text;
    for (const std::string& row : rows) {
        reference::SubstituteRowFields(expected, {row});
        if (expected.size() > (std::size_t{1} << 18))
            return 0;
    }
    for (TFieldSubstitution* method : {&chosen, &runs, &plain}) {
        std::string result = text;
        method->Substitute(result, rows, scratch);
        if (result != expected)
            std::abort();
    }
    return 0;
}
