#include "letter_engine/variable_rows.h"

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
    indexed_ = false;
    changed();
}

void TVariableRows::SetRows(std::vector<std::string> rows)
{
    rows_ = std::move(rows);
    indexed_ = false;
    changed();
}

void TVariableRows::Append(const std::string& key, const std::string& value)
{
    rows_.push_back(key + "=" + value);
    if (indexed_)
        indexRow(rows_.size() - 1);
    changed();
}

void TVariableRows::SetValue(const std::string& name, const std::string& value)
{
    const int index = IndexOfName(name);
    if (index < 0) {
        Append(name, value);
        return;
    }
    // The row keeps its name, so both indexes stay as they are.
    std::string& row = rows_[static_cast<std::size_t>(index)];
    std::string updated = std::string(nameOf(row)) + "=" + value;
    if (updated == row)
        return;
    row = std::move(updated);
    changed();
}

int TVariableRows::IndexOfName(const std::string& name) const
{
    ensureIndexed();
    return byName_.Find(rows_, name);
}

int TVariableRows::IndexOfKey(const std::string& key) const
{
    ensureIndexed();
    return byKey_.Find(rows_, key);
}

void TVariableRows::EndUpdate()
{
    if (updates_ == 0 || --updates_ > 0 || !changedInUpdate_)
        return;
    changedInUpdate_ = false;
    if (OnChange)
        OnChange();
}

void TVariableRows::changed()
{
    if (updates_ > 0)
        changedInUpdate_ = true;
    else if (OnChange)
        OnChange();
}

void TVariableRows::indexRow(std::size_t row) const
{
    byKey_.Add(rows_, static_cast<int>(row));
    byName_.Add(rows_, static_cast<int>(row));
}

void TVariableRows::ensureIndexed() const
{
    if (indexed_)
        return;
    byKey_.Clear(rows_.size());
    byName_.Clear(rows_.size());
    for (std::size_t row = 0; row < rows_.size(); ++row)
        indexRow(row);
    indexed_ = true;
}
