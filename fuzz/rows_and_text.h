#pragma once
// Fuzz inputs that carry variable rows: the bytes before the first 0x1E are the rows, one a line,
// the bytes after it the text. Without a 0x1E everything is text.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// Takes the rows (at most `maxRows`) off the front of `input`, which keeps the text.
inline std::vector<std::string> TakeRows(std::string& input, std::size_t maxRows)
{
    std::vector<std::string> rows;
    const std::size_t split = input.find('\x1e');
    if (split == std::string::npos)
        return rows;
    const std::string rowText = input.substr(0, split);
    input.erase(0, split + 1);
    std::size_t start = 0;
    while (start <= rowText.size() && rows.size() < maxRows) {
        const std::size_t end = std::min(rowText.find('\n', start), rowText.size());
        rows.push_back(rowText.substr(start, end - start));
        start = end + 1;
    }
    return rows;
}
