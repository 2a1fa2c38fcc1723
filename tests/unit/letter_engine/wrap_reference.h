#pragma once
// The wrap engine in its plainest form: one input character at a time, each broken line copied
// and widened on its own. WrapResultText must give the same bytes.

#include "letter_engine/wrap_engine.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

inline bool JustifyLine(std::string& line, std::int64_t blanks, int limit);

namespace detail {

inline constexpr int kTabStop = 4;

inline bool isBreakBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

inline bool isBreakMark(char c)
{
    return c == ',' || c == '.' || c == ';' || c == '!' || c == '-' || c == '/' || c == '\\';
}

inline bool isSentenceMark(char c)
{
    return c == '.' || c == ',' || c == ';' || c == ':' || c == '?' || c == '!';
}

inline std::int64_t clampWidth(std::uint32_t width) { return std::min(width, kMaxWrapWidth); }

// Where a line of more than `width` characters is cut: `last` is the index of the first line's
// last character, `rest` where the remaining text starts (may equal the length).
struct Cut {
    std::size_t last;
    std::size_t rest;
};

inline Cut chooseCut(std::string_view line, std::int64_t width)
{
    const std::int64_t highest = width - 1; // below line.size(), since the line is longer than width
    std::int64_t cut = -1;
    for (std::int64_t k = highest; k >= 1 && cut < 0; --k)
        if (isBreakBlank(line[k]) && !isBreakBlank(line[k - 1]))
            cut = k;
    for (std::int64_t p = highest; p >= 1 && cut < 0; --p)
        if (isBreakMark(line[p]))
            cut = p < highest ? p + 1 : p;
    if (cut < 0)
        cut = width;

    std::size_t rest = static_cast<std::size_t>(cut) + 1;
    while (rest < line.size() && line[rest] == ' ')
        ++rest;
    std::size_t last = static_cast<std::size_t>(cut);
    while (last > 1 && line[last] == ' ')
        --last;
    return {last, std::min(rest, line.size())};
}

inline std::string firstLineOf(std::string_view line, const Cut& cut, std::int64_t width, bool justify)
{
    std::string first(line.substr(0, cut.last + 1));
    const std::int64_t missing = width - static_cast<std::int64_t>(cut.last);
    if (justify && missing > 0)
        JustifyLine(first, missing, kJustifyLimit);
    return first;
}

struct Gap {
    std::size_t start;
    std::size_t length;
};

} // namespace detail

using namespace detail;

inline std::string WrapResultText(const std::string& text, std::uint32_t width, bool justify, bool indent)
{
    const std::int64_t w = clampWidth(width);
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    // The line buffer is buf[head..]: cutting a first line off only moves head, and the indent
    // blank goes into the freed slot, so long lines cost no repeated copying.
    std::string buf;
    std::size_t head = 0;
    bool skip = false;
    auto column = [&] { return static_cast<std::int64_t>(buf.size() - head); };

    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        const char c = atEnd ? '\0' : text[i];
        if (skip) {
            if (!atEnd && (c == ' ' || c == '\t'))
                continue;
            skip = false;
        }
        if (atEnd || c == '\n') {
            result.append(buf, head);
            if (!atEnd)
                result += '\n';
            buf.clear();
            head = 0;
            continue;
        }
        if (c == '\t')
            buf.append(static_cast<std::size_t>(kTabStop - column() % kTabStop), ' ');
        else if (c != '\r')
            buf += c;

        if (column() > w) {
            const std::string_view line(buf.data() + head, buf.size() - head);
            const Cut cut = chooseCut(line, w);
            result += firstLineOf(line, cut, w, justify);
            result += "\r\n";
            head += cut.rest; // at least one character is always cut off
            if (indent)
                buf[--head] = ' ';
            if (head > 4096 && head > buf.size() / 2) {
                buf.erase(0, head - 1); // keep one slot free in front for the indent
                head = 1;
            }
            skip = buf.size() > head && (buf.back() == ' ' || buf.back() == '\t');
        }
    }
    return result;
}

inline std::string BreakLine(std::string& line, std::uint32_t width, bool justify)
{
    const std::int64_t w = clampWidth(width);
    if (static_cast<std::int64_t>(line.size()) <= w) {
        std::string whole = std::move(line);
        line.clear();
        return whole;
    }
    const Cut cut = chooseCut(line, w);
    std::string first = firstLineOf(line, cut, w, justify);
    line.erase(0, cut.rest);
    return first;
}

inline bool JustifyLine(std::string& line, std::int64_t blanks, int limit)
{
    std::int64_t n = blanks;
    if (line.empty() || n <= 0)
        return false;
    const std::size_t s = line.find_first_not_of(' ');
    if (s == std::string::npos)
        return false;
    std::vector<Gap> gaps;
    for (std::size_t i = s; i < line.size();) {
        if (line[i] != ' ') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] == ' ')
            ++i;
        gaps.push_back({start, i - start});
    }
    const auto q = static_cast<std::int64_t>(gaps.size());
    if (q == 0 || n / q > limit)
        return false;

    // Blanks are counted per gap first and the line is rebuilt once at the end; inserting them
    // one by one would give the same line at quadratic cost.
    std::vector<std::int64_t> added(gaps.size(), 0);
    auto rebuild = [&] {
        std::string widened;
        widened.reserve(line.size() + static_cast<std::size_t>(blanks));
        std::size_t from = 0;
        for (std::size_t g = 0; g < gaps.size(); ++g) {
            widened.append(line, from, gaps[g].start - from);
            widened.append(static_cast<std::size_t>(added[g]), ' ');
            from = gaps[g].start;
        }
        widened.append(line, from);
        line = std::move(widened);
        return true;
    };
    auto afterMark = [&](const Gap& gap) { return isSentenceMark(line[gap.start - 1]); };

    // Pass 1: one blank per gap in turn while every gap can still get one.
    if (n >= q) {
        const std::int64_t inserted = n - q + 1;
        for (std::int64_t g = 0; g < q; ++g)
            added[g] = inserted / q + (g < inserted % q ? 1 : 0);
        n = q - 1;
    }
    // Pass 2: one more blank after each sentence mark, in order.
    std::int64_t m = q;
    for (std::size_t g = 0; g < gaps.size() && n > 0; ++g)
        if (afterMark(gaps[g])) {
            ++added[g];
            --n;
            --m;
        }
    if (n == 0)
        return rebuild();
    // Pass 3: spread over the gaps between words, leaving sentence ends alone.
    if (m > 0) {
        const std::int64_t step = m / n;
        std::int64_t counter = 0;
        for (std::size_t g = 0; g < gaps.size(); ++g) {
            if (afterMark(gaps[g]))
                continue;
            if (++counter >= step) {
                counter = 0;
                ++added[g];
                if (--n == 0)
                    return rebuild();
            }
        }
    }
    // Pass 4: spread over all gaps; what finds no gap is not added.
    const std::int64_t step = q / n;
    std::int64_t counter = 0;
    for (std::size_t g = 0; g < gaps.size(); ++g)
        if (++counter >= step) {
            counter = 0;
            ++added[g];
            if (--n == 0)
                break;
        }
    return rebuild();
}


} // namespace reference
