#pragma once
// Filling in the rows' fields in its plainest form: one replace-all pass over the whole text per
// row, in row order. Slow for many rows, but obviously right; TFieldSubstitution must give the
// same bytes.

#include "support/replace_all.h"
#include "support/string_helpers.h"

#include <string>
#include <vector>

namespace reference {

inline void SubstituteRowFields(std::string& text, const std::vector<std::string>& rows)
{
    for (const std::string& row : rows) {
        std::string value = row;
        std::string name;
        ZB_SplitOffFirst(value, name, "=", false);
        ZB_ReplaceAllCounted(text, "%" + name + "%", value);
    }
}

} // namespace reference
