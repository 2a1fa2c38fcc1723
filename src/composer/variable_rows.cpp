#include "composer/variable_rows.h"

#include <string_view>

namespace {

// Letter case folding of Windows-1252: ASCII, the Latin-1 letters and the four extra pairs.
unsigned char foldCase(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A; // S caron
    case 0x8C: return 0x9C; // OE
    case 0x8E: return 0x9E; // Z caron
    case 0x9F: return 0xFF; // Y diaeresis
    default: return c;
    }
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldCase(static_cast<unsigned char>(a[i])) != foldCase(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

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
        if (equalIgnoringCase(nameOf(rows_[i]), name))
            return static_cast<int>(i);
    return -1;
}

void TVariableRows::changed()
{
    if (OnChange)
        OnChange();
}
