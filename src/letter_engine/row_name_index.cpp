/*
 * Maps each distinct row name to the first row that holds it, in a linear-probing table of row
 * numbers and 32-bit name hashes whose size stays a power of two. Names are read back from the
 * rows at each comparison, so Add and Find must be given the same rows. The rule picks how nameOf,
 * hash and equal treat a name, and the three must agree.
 */
#include "letter_engine/row_name_index.h"

#include "platform/encoding.h"
#include "support/string_helpers.h"

#include <functional>

namespace
{

constexpr int kEmpty = -1;

} // namespace

void TRowNameIndex::Clear()
{
    slots_.assign(16, Slot{kEmpty, 0});
    count_ = 0;
}

void TRowNameIndex::Add(const TRowText& rows, int row)
{
    // Keeps at most half the slots filled, so probing always meets an empty slot: with 16 slots
    // and 8 names, (8 + 1) * 2 = 18 > 16 doubles the table before the ninth.
    if ((count_ + 1) * 2 > slots_.size())
        grow();
    const std::string_view name = nameOf(rows[static_cast<std::size_t>(row)]);
    const auto code = static_cast<std::uint32_t>(hash(name));
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = code & mask;; i = (i + 1) & mask) {
        if (slots_[i].row == kEmpty) {
            slots_[i] = {row, code};
            ++count_;
            return;
        }
        // A name already present keeps its earlier row; comparing the stored hash first skips most
        // name reads.
        if (slots_[i].hash == code && equal(nameOf(rows[static_cast<std::size_t>(slots_[i].row)]), name))
            return;
    }
}

int TRowNameIndex::Find(const TRowText& rows, std::string_view name) const
{
    if (slots_.empty())
        return kEmpty;
    const auto code = static_cast<std::uint32_t>(hash(name));
    const std::size_t mask = slots_.size() - 1;
    // Nothing is ever removed, so the first empty slot ends every chain the name could lie on.
    for (std::size_t i = code & mask; slots_[i].row != kEmpty; i = (i + 1) & mask)
        if (slots_[i].hash == code && equal(nameOf(rows[static_cast<std::size_t>(slots_[i].row)]), name))
            return slots_[i].row;
    return kEmpty;
}

std::string_view TRowNameIndex::nameOf(std::string_view row) const
{
    // A row without "=" is all name.
    const std::string_view name = row.substr(0, row.find('='));
    return rule_ == Rule::TrimmedKey ? TrimmedBlanksAndControls(name) : name;
}

std::size_t TRowNameIndex::hash(std::string_view name) const
{
    if (rule_ == Rule::TrimmedKey)
        return std::hash<std::string_view>()(name);
    std::size_t value = 14695981039346656037ull; // FNV-1a over the folded bytes
    for (const char c : name) {
        value ^= platform::FoldWindows1252Case(static_cast<unsigned char>(c));
        value *= 1099511628211ull;
    }
    return value;
}

bool TRowNameIndex::equal(std::string_view a, std::string_view b) const
{
    return rule_ == Rule::TrimmedKey ? a == b : platform::EqualsIgnoringWindows1252Case(a, b);
}

void TRowNameIndex::grow()
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{kEmpty, 0});
    // Each name is in the table once, with its first row, so the order of reinserting is free.
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.row == kEmpty)
            continue;
        // Reuses the stored hash, so no row is read while growing.
        std::size_t i = slot.hash & mask;
        while (slots_[i].row != kEmpty)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}
