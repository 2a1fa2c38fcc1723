/*
 * Copies the text byte by byte and puts a CR before each LF; one sixteenth extra is reserved for
 * the added CRs.
 */
#include "update/line_breaks.h"

std::string ConvertLineBreaksToCrLf(std::string text)
{
    std::string converted;
    converted.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            converted += '\r';
        converted += c;
    }
    return converted;
}
