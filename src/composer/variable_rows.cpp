/*
 * Keeps variables as "Name=Value" strings, plus two lazily built maps: one by trimmed name, one by
 * case-folded name, each pointing at the first row of that name. Replacing or clearing rows marks
 * the maps stale, an append extends them, and a value change leaves them alone. Every change goes
 * through changed(); during an update it only records the change, so the outermost EndUpdate calls
 * OnChange once.
 */
#include "composer/variable_rows.h"

#include "platform/encoding.h"
#include "support/string_helpers.h"

#include <exception>
#include <string_view>

namespace {

std::string_view nameOf(std::string_view row) { return row.substr(0, row.find('=')); }

std::string keyOf(std::string_view row)
{
    std::string key(nameOf(row));
    TrimBlanksAndControls(key);
    return key;
}

std::string folded(std::string_view name)
{
    std::string text(name);
    for (char& c : text)
        c = static_cast<char>(platform::FoldWindows1252Case(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

const std::string& TVariableRows::Strings(int index) const
{
    // The static empty string lets an out-of-range index return a reference, just as an in-range
    // one does.
    static const std::string none;
    return index >= 0 && index < Count() ? rows_[static_cast<std::size_t>(index)] : none;
}

void TVariableRows::Clear()
{
    // Clearing no rows is no change, so OnChange is not called.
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
    // Setting the value a row already has reports no change.
    if (updated == row)
        return;
    row = std::move(updated);
    changed();
}

int TVariableRows::IndexOfName(const std::string& name) const
{
    ensureIndexed();
    const auto found = byFoldedName_.find(folded(name));
    return found == byFoldedName_.end() ? -1 : found->second;
}

int TVariableRows::IndexOfKey(const std::string& key) const
{
    ensureIndexed();
    const auto found = byKey_.find(key);
    return found == byKey_.end() ? -1 : found->second;
}

void TVariableRows::EndUpdate()
{
    // An EndUpdate without an open update does nothing. Inner ends only count down. The last end
    // calls OnChange only when something changed meanwhile.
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
    const int index = static_cast<int>(row);
    byKey_.try_emplace(keyOf(rows_[row]), index); // the first row of a name keeps its place
    byFoldedName_.try_emplace(folded(nameOf(rows_[row])), index);
}

void TVariableRows::ensureIndexed() const
{
    if (indexed_)
        return;
    byKey_.clear();
    byFoldedName_.clear();
    for (std::size_t row = 0; row < rows_.size(); ++row)
        indexRow(row);
    indexed_ = true;
}

TVariableRowsUpdate::~TVariableRowsUpdate() noexcept(false)
{
    // When no exception began after the update did, an exception from EndUpdate may propagate.
    // During unwinding it is swallowed, since a second exception in flight would terminate the
    // program.
    if (std::uncaught_exceptions() == unwinding_) {
        rows_.EndUpdate();
        return;
    }
    try {
        rows_.EndUpdate();
    } catch (...) {
        // The exception already on its way is the one the caller sees.
    }
}
