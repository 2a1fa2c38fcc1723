#include "letter_engine/wrap_engine.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr int kTabStop = 4;

bool isBreakBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool isBreakMark(char c)
{
    return c == ',' || c == '.' || c == ';' || c == '!' || c == '-' || c == '/' || c == '\\';
}

bool isSentenceMark(char c)
{
    return c == '.' || c == ',' || c == ';' || c == ':' || c == '?' || c == '!';
}

// Characters that the wrap loop does not just copy.
bool isSpecial(char c) { return c == '\n' || c == '\t' || c == '\r'; }

// Where the next copy of one character lies, searched again only once passed, so finding the
// next special character costs one scan of the text for each of them.
class NextOf {
public:
    explicit NextOf(char c) : c_(c) {}
    std::size_t From(const std::string& text, std::size_t from)
    {
        if (at_ == std::string::npos || at_ < from)
            at_ = std::min(text.find(c_, from), text.size());
        return at_;
    }

private:
    char c_;
    std::size_t at_ = std::string::npos;
};

std::int64_t clampWidth(std::uint32_t width) { return std::min(width, kMaxWrapWidth); }

// Where a line of more than `width` characters is cut: `last` is the index of the first line's
// last character, `rest` where the remaining text starts (may equal the length).
struct Cut {
    std::size_t last;
    std::size_t rest;
};

Cut chooseCut(std::string_view line, std::int64_t width)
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

struct Gap {
    std::size_t start;
    std::size_t length;
};

// The working lists of JustifyLine, kept from line to line of one wrap.
struct JustifyScratch {
    std::vector<Gap> gaps;
    std::vector<std::int64_t> added;
};

// Appends `line` to `out` with its gaps widened by `blanks` characters in all; appends it as it
// is and returns false when it cannot be widened. Blanks are counted per gap first and written
// once at the end; inserting them one by one would give the same line at quadratic cost.
bool appendJustified(std::string_view line, std::int64_t blanks, int limit, JustifyScratch& scratch,
                     std::string& out)
{
    std::int64_t n = blanks;
    const std::size_t s = line.find_first_not_of(' ');
    if (line.empty() || n <= 0 || s == std::string_view::npos) {
        out += line;
        return false;
    }
    std::vector<Gap>& gaps = scratch.gaps;
    gaps.clear();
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
    if (q == 0 || n / q > limit) {
        out += line;
        return false;
    }

    std::vector<std::int64_t>& added = scratch.added;
    added.assign(gaps.size(), 0);
    auto write = [&] {
        std::size_t widened = line.size();
        for (const std::int64_t blanksOfGap : added)
            widened += static_cast<std::size_t>(blanksOfGap);
        std::size_t to = out.size();
        out.resize(to + widened);
        std::size_t from = 0;
        for (std::size_t g = 0; g < gaps.size(); ++g) {
            line.copy(out.data() + to, gaps[g].start - from, from);
            to += gaps[g].start - from;
            std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(to), added[g], ' ');
            to += static_cast<std::size_t>(added[g]);
            from = gaps[g].start;
        }
        line.copy(out.data() + to, line.size() - from, from);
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
        return write();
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
                    return write();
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
    return write();
}

// Appends the first line of a line cut at `cut`, justified when asked.
void appendFirstLine(std::string_view line, const Cut& cut, std::int64_t width, bool justify,
                     JustifyScratch& scratch, std::string& out)
{
    const std::string_view first = line.substr(0, cut.last + 1);
    const std::int64_t missing = width - static_cast<std::int64_t>(cut.last);
    if (justify && missing > 0)
        appendJustified(first, missing, kJustifyLimit, scratch, out);
    else
        out += first;
}

} // namespace

std::string WrapResultText(const std::string& text, std::uint32_t width, bool justify, bool indent)
{
    std::string result;
    WrapResultText(text, width, justify, indent, result);
    return result;
}

// The text is taken one input character at a time: the character goes onto the line, and when
// the line has grown beyond the width, one first line is cut off. Runs of ordinary characters
// that cannot take the line beyond the width are copied at once, which gives the same lines.
void WrapResultText(const std::string& text, std::uint32_t width, bool justify, bool indent, std::string& result)
{
    const std::int64_t w = clampWidth(width);
    result.clear();
    result.reserve(text.size() + text.size() / 16);
    JustifyScratch scratch;
    // The line buffer is buf[head..]: cutting a first line off only moves head, and the indent
    // blank goes into the freed slot, so long lines cost no repeated copying.
    std::string buf;
    std::size_t head = 0;
    bool skip = false;
    auto column = [&] { return static_cast<std::int64_t>(buf.size() - head); };

    NextOf nextLf('\n'), nextTab('\t'), nextCr('\r');
    std::size_t i = 0;
    while (i <= text.size()) {
        if (skip) {
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
                ++i;
            skip = false;
        }
        if (i == text.size() || text[i] == '\n') {
            result.append(buf, head);
            if (i < text.size())
                result += '\n';
            buf.clear();
            head = 0;
            ++i;
            continue;
        }
        // Ordinary characters that keep the line within the width.
        const std::int64_t room = w - column();
        if (room > 0 && !isSpecial(text[i])) {
            const std::size_t end = std::min({i + static_cast<std::size_t>(room), nextLf.From(text, i),
                                              nextTab.From(text, i), nextCr.From(text, i)});
            // A whole line that fits goes straight to the result.
            if (buf.empty() && (end == text.size() || text[end] == '\n')) {
                result.append(text, i, end - i);
                i = end;
                continue;
            }
            buf.append(text, i, end - i);
            i = end;
            continue;
        }
        const char c = text[i++];
        if (c == '\t')
            buf.append(static_cast<std::size_t>(kTabStop - column() % kTabStop), ' ');
        else if (c != '\r')
            buf += c;

        if (column() > w) {
            const std::string_view line(buf.data() + head, buf.size() - head);
            const Cut cut = chooseCut(line, w);
            appendFirstLine(line, cut, w, justify, scratch, result);
            result += "\r\n";
            head += cut.rest; // at least one character is always cut off
            if (indent)
                buf[--head] = ' ';
            if (head > 4096 && head > buf.size() / 2) {
                buf.erase(0, head - 1); // keep one slot free in front for the indent
                head = 1;
            }
            skip = buf.size() > head && buf.back() == ' ';
        }
    }
}

std::string BreakLine(std::string& line, std::uint32_t width, bool justify)
{
    const std::int64_t w = clampWidth(width);
    if (static_cast<std::int64_t>(line.size()) <= w) {
        std::string whole = std::move(line);
        line.clear();
        return whole;
    }
    const Cut cut = chooseCut(line, w);
    JustifyScratch scratch;
    std::string first;
    appendFirstLine(line, cut, w, justify, scratch, first);
    line.erase(0, cut.rest);
    return first;
}

bool JustifyLine(std::string& line, std::int64_t blanks, int limit)
{
    JustifyScratch scratch;
    std::string widened;
    if (!appendJustified(line, blanks, limit, scratch, widened))
        return false;
    line = std::move(widened);
    return true;
}
