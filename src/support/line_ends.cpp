/*
 * Converts between LF and CR LF line ends. ZB_LfToCrlf grows the string in place, and ZB_CrlfToLf
 * uses the replace-all helper. NormalizeLineEndsToCrlf builds a new string and also turns lone CRs
 * into CR LF.
 */
#include "support/line_ends.h"

#include "support/replace_all.h"

void ZB_LfToCrlf(std::string& text)
{
    // In place: count the CRs to add, then move the text up from its end, once.
    const auto lone = [&text](std::size_t lf) { return lf == 0 || text[lf - 1] != '\r'; };
    std::size_t added = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', lf + 1))
        added += lone(lf) ? 1 : 0;
    if (added == 0)
        return;
    std::size_t from = text.size();
    text.resize(from + added);
    std::size_t to = text.size();
    while (added > 0) {
        // Example: "a\nb" grows to four bytes, and the tail "\nb" moves up one place. The freed
        // byte at index 1 then gets the CR, giving "a\r\nb". An LF that follows a CR moves without
        // getting one.
        const std::size_t lf = text.rfind('\n', from - 1);
        const std::size_t tail = from - lf; // the LF and what follows it
        to -= tail;
        std::char_traits<char>::move(text.data() + to, text.data() + lf, tail);
        from = lf;
        if (lone(lf)) {
            text[--to] = '\r';
            --added;
        }
    }
}

void ZB_CrlfToLf(std::string& text)
{
    ZB_ReplaceAllCounted(text, "\r\n", "\n");
}

std::string NormalizeLineEndsToCrlf(const std::string& text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // A CR followed by an LF is consumed as one break: "a\r\rb" gives "a\r\n\r\nb".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            result += "\r\n";
        } else {
            result += c;
        }
    }
    return result;
}
