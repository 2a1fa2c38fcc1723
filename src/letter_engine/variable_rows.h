// The variable set of the main window: ordered rows of "Name=Value" text, with the lookup rules of
// a value-list grid. Every change calls OnChange at once, before the changing call returns, unless
// it happens inside an update (BeginUpdate ... EndUpdate), which calls it once at its end.
#pragma once

#include "letter_engine/row_name_index.h"
#include "letter_engine/row_text.h"
#include "support/scope_end.h"

#include <functional>
#include <string>
#include <string_view>

class TVariableRows {
public:
    int Count() const { return static_cast<int>(rows_.Count()); }
    // The text of row `index`; "" outside the rows.
    std::string_view Strings(int index) const;
    const TRowText& Rows() const { return rows_; }

    void Clear();
    // Replaces every row at once (one change).
    void SetRows(TRowText rows);
    // Appends the row key + "=" + value.
    void Append(const std::string& key, const std::string& value);
    // Sets the value of the first row whose name equals `name` without regard to letter case,
    // keeping that row's name; appends a row when there is none.
    void SetValue(const std::string& name, const std::string& value);
    // Index of that first row, or -1.
    int IndexOfName(const std::string& name) const;
    // Index of the first row whose key (its name with blanks and control characters trimmed from
    // both ends) equals `key` exactly, or -1.
    int IndexOfKey(const std::string& key) const;

    // Changes made until the matching EndUpdate call OnChange once, at that end, when anything
    // changed at all. Updates nest.
    void BeginUpdate() { ++updates_; }
    void EndUpdate();

    std::function<void()> OnChange;

private:
    void changed();
    // Each lookup by name goes through an index built on its first use after the rows were
    // replaced and kept up as rows are added, so a lookup costs the same for ten rows as for
    // millions; an index never asked for is never built.
    struct Index {
        explicit Index(TRowNameIndex::Rule rule) : names(rule) {}
        TRowNameIndex names;
        bool built = false;
    };
    const TRowNameIndex& ensureIndexed(Index& index) const;
    void forgetIndexes();

    TRowText rows_;
    int updates_ = 0;
    bool changedInUpdate_ = false;
    mutable Index byKey_{TRowNameIndex::Rule::TrimmedKey};
    mutable Index byName_{TRowNameIndex::Rule::FoldedName};
};

// Holds the rows in one update for its lifetime.
class TVariableRowsUpdate {
public:
    explicit TVariableRowsUpdate(TVariableRows& rows) : rows_(rows) { rows_.BeginUpdate(); }
    // The one change notification may throw like any other (see TScopeEnd).
    ~TVariableRowsUpdate() noexcept(false) { end_.Run([this] { rows_.EndUpdate(); }); }
    TVariableRowsUpdate(const TVariableRowsUpdate&) = delete;
    TVariableRowsUpdate& operator=(const TVariableRowsUpdate&) = delete;

private:
    TVariableRows& rows_;
    TScopeEnd end_;
};
