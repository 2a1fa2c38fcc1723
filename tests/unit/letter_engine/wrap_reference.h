/*
 * WrapResultText builds up a line buffer and calls BreakLine whenever the buffer grows past the
 * width. BreakLine splits off the first line and, when justifying, passes it to JustifyLine with
 * the blank count that brings it to width+1 characters. The rest stays in the buffer, gains an
 * indent blank if asked, and keeps filling. An LF or the end of the text flushes the buffer
 * without a cut.
 */
#pragma once
// Wrapping written down rule by rule, with nothing of the engine's: one input character at a
// time, the line buffer copied, every blank of a justified line inserted on its own and every
// gap found again in the widened line. The engine must give the same bytes.

#include <cstdint>
#include <string>

namespace reference {

// A tab pads the buffer to the next multiple of 4 counted from its start, so after "a" it adds 3
// blanks.
inline constexpr int kTabStop = 4;
// JustifyLine refuses when blanks per gap, in integer division, exceed this value: 15 extra blanks
// in one gap are taken, 16 are not.
inline constexpr int kLimit = 15;

inline bool isBreakBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

inline bool isBreakMark(char c)
{
    return c == ',' || c == '.' || c == ';' || c == '!' || c == '-' || c == '/' || c == '\\';
}

inline bool isSentenceMark(char c)
{
    return c == '.' || c == ',' || c == ';' || c == ':' || c == '?' || c == '!';
}

// First blank at or after `from`, or -1.
inline std::int64_t nextGap(const std::string& line, std::int64_t from)
{
    for (std::int64_t i = from; i < static_cast<std::int64_t>(line.size()); ++i)
        if (line[i] == ' ')
            return i;
    return -1;
}

// One past the last blank of the run that starts at `gap`.
inline std::int64_t gapEnd(const std::string& line, std::int64_t gap)
{
    while (gap < static_cast<std::int64_t>(line.size()) && line[gap] == ' ')
        ++gap;
    return gap;
}

// Adds n blanks in four passes and returns whether it widened the line. On false, the line is left
// untouched.
inline bool JustifyLine(std::string& line, std::int64_t n, int limit)
{
    if (line.empty() || n <= 0)
        return false;
    // Leading blanks are skipped so that they never count as a gap; a trailing run of blanks does
    // count.
    std::int64_t s = 0;
    while (s < static_cast<std::int64_t>(line.size()) && line[s] == ' ')
        ++s;
    std::int64_t q = 0;
    for (std::int64_t g = nextGap(line, s); g >= 0; g = nextGap(line, gapEnd(line, g)))
        ++q;
    if (q == 0 || n / q > limit)
        return false;

    // Pass 1 cycles through the gaps, wrapping to the first one, while at least q blanks remain.
    // For "Yes, we can. Go", 6 blanks over 3 gaps stop after 4 inserts, leaving 2 for pass 2.
    std::int64_t from = s;
    while (n >= q) {
        std::int64_t g = nextGap(line, from);
        if (g < 0)
            g = nextGap(line, s);
        line.insert(static_cast<std::size_t>(g), 1, ' ');
        from = gapEnd(line, g);
        --n;
    }

    std::int64_t m = q;
    // Pass 2 adds one blank after each sentence mark that is followed by a blank. i += 3 steps
    // over the mark and both blanks.
    for (std::int64_t i = s; n > 0 && i < static_cast<std::int64_t>(line.size()) - 1;) {
        if (isSentenceMark(line[i]) && line[i + 1] == ' ') {
            line.insert(static_cast<std::size_t>(i + 1), 1, ' ');
            --n;
            --m;
            i += 3;
        } else {
            ++i;
        }
    }
    if (n == 0)
        return true;

    // Pass 3 widens every step-th gap that does not follow a sentence mark. For "x. y z w" with 2
    // blanks, pass 2 leaves m=2 and n=1, so step=2 picks the gap after "z".
    if (m > 0) {
        const std::int64_t step = m / n;
        std::int64_t counter = 0;
        for (std::int64_t g = nextGap(line, s); g >= 0; g = nextGap(line, gapEnd(line, g))) {
            if (isSentenceMark(line[g - 1]))
                continue;
            if (++counter >= step) {
                counter = 0;
                line.insert(static_cast<std::size_t>(g), 1, ' ');
                if (--n == 0)
                    return true;
            }
        }
    }

    // Pass 4 counts every gap, including those after sentence marks.
    const std::int64_t step = q / n;
    std::int64_t counter = 0;
    for (std::int64_t g = nextGap(line, s); g >= 0; g = nextGap(line, gapEnd(line, g)))
        if (++counter >= step) {
            counter = 0;
            line.insert(static_cast<std::size_t>(g), 1, ' ');
            if (--n == 0)
                return true;
        }
    return true;
}

inline std::string BreakLine(std::string& line, std::int64_t width, bool justify)
{
    const std::int64_t length = static_cast<std::int64_t>(line.size());
    if (length <= width) {
        std::string whole = line;
        line.clear();
        return whole;
    }
    std::int64_t e = -1;
    // A blank qualifies only if the character before it is not blank. Indices 0 and width are
    // never searched.
    for (std::int64_t k = width - 1; e < 0 && k >= 1; --k)
        if (isBreakBlank(line[k]) && !isBreakBlank(line[k - 1]))
            e = k;
    for (std::int64_t p = width - 1; e < 0 && p >= 1; --p)
        if (isBreakMark(line[p]))
            e = p < width - 1 ? p + 1 : p;
    if (e < 0)
        e = width;

    // r skips the blanks after the cut. t walks back over blanks to the last character kept,
    // stopping at 1.
    std::int64_t r = e + 1;
    while (r < length && line[r] == ' ')
        ++r;
    std::int64_t t = e;
    while (t > 1 && line[t] == ' ')
        --t;

    std::string first = line.substr(0, static_cast<std::size_t>(t + 1));
    line = r < length ? line.substr(static_cast<std::size_t>(r)) : std::string();
    if (justify && width - t > 0)
        JustifyLine(first, width - t, kLimit);
    return first;
}

inline std::string WrapResultText(const std::string& text, std::uint32_t width, bool justify, bool indent)
{
    const std::int64_t w = width;
    std::string result;
    std::string buffer;
    // After a cut leaves the buffer ending in a blank, incoming blanks and tabs are dropped until
    // some other character or the end arrives.
    bool skip = false;
    for (std::size_t i = 0;; ++i) {
        const bool endMark = i == text.size();
        const char c = endMark ? '\0' : text[i];
        if (skip) {
            if (!endMark && (c == ' ' || c == '\t'))
                continue;
            skip = false;
        }
        // An LF flushes the buffer with no width check, so a line of exactly width characters
        // stays whole.
        if (endMark || c == '\n') {
            if (!endMark)
                buffer += '\n';
            result += buffer;
            buffer.clear();
            if (endMark)
                return result;
            continue;
        }
        if (c == '\t')
            buffer.append(static_cast<std::size_t>(kTabStop - static_cast<int>(buffer.size() % kTabStop)), ' ');
        else if (c != '\r')
            buffer += c;
        if (static_cast<std::int64_t>(buffer.size()) > w) {
            result += BreakLine(buffer, w, justify);
            result += "\r\n";
            if (indent)
                buffer.insert(0, 1, ' ');
            skip = !buffer.empty() && (buffer.back() == ' ' || buffer.back() == '\t');
        }
    }
}

} // namespace reference
