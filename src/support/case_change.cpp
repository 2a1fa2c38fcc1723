/*
 * Rewrites letters in place in one pass. It keeps two flags, one for the start of a sentence and
 * one for the start of a word; letters clear them and certain non-letters set them.
 */
#include "support/case_change.h"

#include "platform/ascii_case.h"
#include "support/char_classes.h"

namespace {

bool EndsWord(char c)
{
    return ZB_IsWhiteSpace(c) || ZB_IsWordPunctuation(c);
}

} // namespace

void ZB_ChangeCase(std::string& text, int mode, bool lineBreakStartsSentence)
{
    bool sentenceStart = true;
    bool wordStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char& c = text[i];
        if (ZB_IsLetter(c)) {
            switch (mode) {
            case 0: {
                // The pronoun "I" standing alone: the word "i" followed by a word end (not the text end).
                const bool loneI = (c == 'i' || c == 'I') && wordStart && i + 1 < text.size() &&
                                   EndsWord(text[i + 1]);
                c = (sentenceStart || loneI) ? platform::AsciiUpper(c) : platform::AsciiLower(c);
                break;
            }
            case 1:
                c = platform::AsciiLower(c);
                break;
            case 2:
                c = platform::AsciiUpper(c);
                break;
            case 3:
                c = wordStart ? platform::AsciiUpper(c) : platform::AsciiLower(c);
                break;
            case 4:
                c = (c >= 'a' && c <= 'z') ? platform::AsciiUpper(c) : platform::AsciiLower(c);
                break;
            default:
                break;
            }
            // Any letter, changed or not, clears both flags, so the flags move even in modes that
            // change nothing.
            sentenceStart = false;
            wordStart = false;
            continue;
        }
        // Characters that are neither word ends nor ".", such as digits, the apostrophe and the
        // hyphen, leave both flags as they were, so title case gives "Well-known".
        if (EndsWord(c))
            wordStart = true;
        if (c == '.' || (lineBreakStartsSentence && (c == '\r' || c == '\n')))
            sentenceStart = true;
    }
}
