/*
 * Trims, splits and parses the program's text byte by byte. TrimmedWith and TrimWith share one
 * loop over a byte predicate, so the three trims differ only in which bytes they drop. The two
 * splitters only locate their delimiter and hand the cut to SplitAt, which moves the chosen side
 * into `piece`. ZB_SplitFirstToken does its own quote-aware scan instead.
 */
#include "support/string_helpers.h"

namespace {

template <typename IsTrimmed>
std::string_view TrimmedWith(std::string_view text, IsTrimmed isTrimmed)
{
    // Bytes pass through unsigned char so that a byte of 128 and above reaches the predicate as a
    // positive value.
    while (!text.empty() && isTrimmed(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    while (!text.empty() && isTrimmed(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    return text;
}

template <typename IsTrimmed>
void TrimWith(std::string& text, IsTrimmed isTrimmed)
{
    const std::string_view kept = TrimmedWith(text, isTrimmed);
    // `kept` is a view into `text`, so its offset from text.data() is where the kept part begins.
    // The tail is erased first so that this offset is still right for the second erase.
    const std::size_t begin = static_cast<std::size_t>(kept.data() - text.data());
    text.erase(begin + kept.size());
    text.erase(0, begin);
}

bool IsTrimSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsBlankOrControl(unsigned char c)
{
    return c <= ' ';
}

bool IsAtolSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Splits `text` around the delimiter found at `pos` of length `length` (npos: none); `pieceBefore`
// tells which side goes to `piece`.
bool SplitAt(std::string& text, std::string& piece, std::size_t pos, std::size_t length, bool pieceBefore,
             bool trim)
{
    if (text.empty()) {
        piece.clear();
        return false;
    }
    if (pos == std::string::npos) {
        piece = std::move(text);
        text.clear();
    } else {
        std::string before = text.substr(0, pos);
        std::string after = text.substr(pos + length);
        // For "a=b" with the delimiter at 1 and of length 1, `before` is "a" and `after` is "b";
        // pieceBefore picks which of them goes to `piece`.
        piece = std::move(pieceBefore ? before : after);
        text = std::move(pieceBefore ? after : before);
        if (trim)
            TrimBlanksAndControls(text);
    }
    if (trim)
        TrimBlanksAndControls(piece);
    return true;
}

} // namespace

void ZB_Trim(std::string& text)
{
    TrimWith(text, IsTrimSpace);
}

void TrimBlanksAndControls(std::string& text)
{
    TrimWith(text, IsBlankOrControl);
}

std::string_view TrimmedBlanksAndControls(std::string_view text)
{
    return TrimmedWith(text, IsBlankOrControl);
}

bool ZB_SplitFirstToken(std::string& text, std::string& token, char separator)
{
    if (text.empty()) {
        token.clear();
        return false;
    }
    bool insideQuotes = false;
    std::size_t pos = 0;
    for (; pos < text.size(); ++pos) {
        // Each double quote flips the state, so a separator between a quote and the next one is
        // skipped; an unmatched quote hides every later separator.
        if (text[pos] == '"')
            insideQuotes = !insideQuotes;
        else if (text[pos] == separator && !insideQuotes)
            break;
    }
    if (pos == text.size()) {
        token = std::move(text);
        text.clear();
    } else {
        token = text.substr(0, pos);
        // The separator itself is dropped together with the token.
        text.erase(0, pos + 1);
        ZB_Trim(text);
    }
    ZB_Trim(token);
    return true;
}

std::int32_t ZB_SafeAtol(const std::string& text)
{
    std::size_t pos = 0;
    while (pos < text.size() && IsAtolSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    // Unsigned arithmetic: a number beyond 32 bits wraps around instead of overflowing.
    std::uint32_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = value * 10u + static_cast<std::uint32_t>(text[pos] - '0');
    // Negating in unsigned arithmetic and casting back turns "-5" into 0 - 5 = 4294967291, which
    // the cast turns back into -5.
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

bool ZB_SplitOffFirst(std::string& text, std::string& piece, const std::string& delimiter, bool trim)
{
    // An empty delimiter occurs nowhere.
    const std::size_t pos = delimiter.empty() ? std::string::npos : text.find(delimiter);
    return SplitAt(text, piece, pos, delimiter.size(), true, trim);
}

bool ZB_SplitOffLast(std::string& text, std::string& piece, char delimiter, bool trim)
{
    return SplitAt(text, piece, text.rfind(delimiter), 1, false, trim);
}
