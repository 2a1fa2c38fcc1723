// Ordered rows of text held in one buffer, with the end of each row: a row costs its bytes and
// four more, where a string of its own would cost some forty, so a variable set of millions of
// short rows stays small. Rows may hold any bytes, line breaks too.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class TRowText {
public:
    TRowText() = default;
    TRowText(std::initializer_list<std::string_view> rows);
    TRowText(const std::vector<std::string>& rows);

    std::size_t Count() const { return ends_.size(); }
    bool Empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t index) const;

    // Throws std::length_error when all rows together would pass 4 GiB.
    void Append(std::string_view row);
    void Replace(std::size_t index, std::string_view row);
    void Remove(std::size_t index);
    void Clear();
    // Room for `rows` rows of `bytes` bytes in all, so that filling them in copies nothing.
    void Reserve(std::size_t rows, std::size_t bytes);

    std::vector<std::string> ToStrings() const;
    bool operator==(const TRowText& other) const = default;

private:
    std::string bytes_;
    std::vector<std::uint32_t> ends_;
};
