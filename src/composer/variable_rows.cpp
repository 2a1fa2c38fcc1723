#include "composer/variable_rows.h"

#include "platform/encoding.h"

#include <string_view>

namespace {

std::string_view nameOf(std::string_view row) { return row.substr(0, row.find('=')); }

} // namespace

const std::string& TVariableRows::Strings(int index) const
{
    static const std::string none;
    return index >= 0 && index < Count() ? rows_[static_cast<std::size_t>(index)] : none;
}

void TVariableRows::Clear()
{
    if (rows_.empty())
        return;
    rows_.clear();
    changed();
}

void TVariableRows::SetRows(std::vector<std::string> rows)
{
    rows_ = std::move(rows);
    changed();
}

void TVariableRows::Append(const std::string& key, const std::string& value)
{
    rows_.push_back(key + "=" + value);
    changed();
}

void TVariableRows::SetValue(const std::string& name, const std::string& value)
{
    const int index = IndexOfName(name);
    if (index < 0) {
        Append(name, value);
        return;
    }
    std::string& row = rows_[static_cast<std::size_t>(index)];
    std::string updated = std::string(nameOf(row)) + "=" + value;
    if (updated == row)
        return;
    row = std::move(updated);
    changed();
}

int TVariableRows::IndexOfName(const std::string& name) const
{
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (platform::EqualsIgnoringWindows1252Case(nameOf(rows_[i]), name))
            return static_cast<int>(i);
    return -1;
}

void TVariableRows::changed()
{
    if (OnChange)
        OnChange();
}
