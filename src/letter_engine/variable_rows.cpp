/*
 * Holds the variable rows with two name indexes, built on the first lookup and forgotten when the
 * rows are cleared or replaced. Each change goes through changed(), which calls OnChange at once,
 * or, while an update is open, once at the outermost EndUpdate.
 */
#include "letter_engine/variable_rows.h"

namespace {

std::string_view nameOf(std::string_view row) { return row.substr(0, row.find('=')); }

} // namespace

std::string_view TVariableRows::Strings(int index) const
{
    // Out-of-range indexes give an empty row.
    return index >= 0 && index < Count() ? rows_[static_cast<std::size_t>(index)] : std::string_view();
}

void TVariableRows::Clear()
{
    // Clearing nothing is no change, so no notification.
    if (rows_.Empty())
        return;
    rows_.Clear();
    forgetIndexes();
    changed();
}

void TVariableRows::SetRows(TRowText rows)
{
    rows_ = std::move(rows);
    forgetIndexes();
    changed();
}

void TVariableRows::Append(const std::string& key, const std::string& value)
{
    rows_.Append(key + "=" + value);
    const int row = Count() - 1;
    // Only built indexes are extended; an unbuilt one reads this row when it is built. A duplicate
    // name keeps its earlier row.
    for (Index* index : {&byKey_, &byName_})
        if (index->built)
            index->names.Add(rows_, row);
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
    const std::string_view row = rows_[static_cast<std::size_t>(index)];
    // The row keeps its own name text, not `name`, which may differ under the index's comparison.
    std::string updated = std::string(nameOf(row)) + "=" + value;
    if (updated == row)
        return;
    rows_.Replace(static_cast<std::size_t>(index), updated);
    changed();
}

int TVariableRows::IndexOfName(const std::string& name) const
{
    return ensureIndexed(byName_).Find(rows_, name);
}

int TVariableRows::IndexOfKey(const std::string& key) const
{
    return ensureIndexed(byKey_).Find(rows_, key);
}

void TVariableRows::EndUpdate()
{
    // Ignores unbalanced calls and notifies only when the outermost update closes after a change.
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

const TRowNameIndex& TVariableRows::ensureIndexed(Index& index) const
{
    // Built in row order, so each name maps to its first row.
    if (!index.built) {
        index.names.Clear();
        for (int row = 0; row < Count(); ++row)
            index.names.Add(rows_, row);
        index.built = true;
    }
    return index.names;
}

void TVariableRows::forgetIndexes()
{
    byKey_.built = false;
    byName_.built = false;
}
