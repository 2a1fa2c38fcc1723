/*
 * Keeps all rows back to back in one string, with ends_[i] the offset one past row i, so row i
 * spans ends_[i-1] to ends_[i] (row 0 starts at 0). Append and Replace keep the total under 2^32
 * bytes so every end fits its 32-bit slot.
 */
#include "letter_engine/row_text.h"

#include <limits>
#include <stdexcept>

TRowText::TRowText(std::initializer_list<std::string_view> rows)
{
    for (const std::string_view row : rows)
        Append(row);
}

TRowText::TRowText(const std::vector<std::string>& rows)
{
    for (const std::string& row : rows)
        Append(row);
}

std::string_view TRowText::operator[](std::size_t index) const
{
    // No bounds check: index must be below Count().
    const std::uint32_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(start, ends_[index] - start);
}

void TRowText::Append(std::string_view row)
{
    if (row.size() > std::numeric_limits<std::uint32_t>::max() - bytes_.size())
        throw std::length_error("variable rows too large");
    bytes_ += row;
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

void TRowText::Replace(std::size_t index, std::string_view row)
{
    const std::string_view old = (*this)[index];
    if (row.size() > old.size() && row.size() - old.size() > std::numeric_limits<std::uint32_t>::max() - bytes_.size())
        throw std::length_error("variable rows too large");
    // The offset and size are taken before bytes_ changes, since the replace may move the buffer
    // and leave `old` dangling.
    const std::size_t start = static_cast<std::size_t>(old.data() - bytes_.data());
    const std::size_t oldSize = old.size();
    bytes_.replace(start, oldSize, row);
    // Shrinking wraps around and the additions wrap back: rows "ab","c" have ends {2,3}; replacing
    // row 0 by "x" adds 2^32-1 to each, giving {1,2}.
    const auto grown = static_cast<std::uint32_t>(row.size()) - static_cast<std::uint32_t>(oldSize); // modulo 2^32
    for (std::size_t i = index; i < ends_.size(); ++i)
        ends_[i] += grown;
}

void TRowText::Remove(std::size_t index)
{
    // Emptying the row first drops its bytes and shifts later ends; its own end then equals the
    // one before and can be erased.
    Replace(index, {});
    ends_.erase(ends_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TRowText::Clear()
{
    bytes_.clear();
    ends_.clear();
}

void TRowText::Reserve(std::size_t rows, std::size_t bytes)
{
    ends_.reserve(rows);
    bytes_.reserve(bytes);
}

std::vector<std::string> TRowText::ToStrings() const
{
    std::vector<std::string> rows;
    rows.reserve(Count());
    for (std::size_t i = 0; i < Count(); ++i)
        rows.emplace_back((*this)[i]);
    return rows;
}
