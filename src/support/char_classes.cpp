/*
 * Byte tests on plain ASCII ranges, which the case changes use to find letters and word ends.
 */
#include "support/char_classes.h"

bool ZB_IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool ZB_IsWhiteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool ZB_IsWordPunctuation(char c)
{
    // The cast comes first, so bytes 128-255 lie above every range.
    const auto u = static_cast<unsigned char>(c);
    const bool punctuation = (u >= 33 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96) ||
                             (u >= 123 && u <= 126);
    return punctuation && c != '\'' && c != '-';
}
