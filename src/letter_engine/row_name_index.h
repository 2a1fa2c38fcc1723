// The first row of each name among ordered "Name=Value" rows, for one way of comparing names. An
// open hash table of row numbers that reads the names from the rows themselves, so indexing a row
// allocates nothing beyond the table's own growth.
#pragma once

#include "letter_engine/row_text.h"

#include <cstdint>
#include <string_view>
#include <vector>

class TRowNameIndex
{
public:
    enum class Rule {
        TrimmedKey, // the name with blanks and control characters trimmed from both ends, exactly
        FoldedName, // the name as it stands, without regard to Windows-1252 letter case
    };

    explicit TRowNameIndex(Rule rule) : rule_(rule) {}

    // Empties the index. It grows with the distinct names added, not with the rows: a million
    // rows of one name take one entry.
    void Clear();
    // Adds `rows[row]`; rows are added in order, so a name already there keeps its first row.
    void Add(const TRowText& rows, int row);
    // The first row whose name equals `name` under the rule, or -1.
    int Find(const TRowText& rows, std::string_view name) const;

private:
    std::string_view nameOf(std::string_view row) const;
    std::size_t hash(std::string_view name) const;
    bool equal(std::string_view a, std::string_view b) const;
    void grow();

    // A row number (-1: empty) with the hash of its name, which spares hashing again when the
    // table grows and most name comparisons while probing.
    struct Slot {
        int row;
        std::uint32_t hash;
    };
    Rule rule_;
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};
