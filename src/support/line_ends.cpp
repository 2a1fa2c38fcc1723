#include "support/line_ends.h"

#include "support/replace_all.h"

void ZB_LfToCrlf(std::string& text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    char previous = '\0';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' && (i == 0 || previous != '\r'))
            result += '\r';
        result += c;
        previous = c;
    }
    text = std::move(result);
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
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            result += "\r\n";
        } else {
            result += c;
        }
    }
    return result;
}
