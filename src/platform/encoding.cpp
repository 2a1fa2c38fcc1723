/*
 * Converts text between Windows-1252 bytes, UTF-8, UTF-16 and raw file-name bytes. Every
 * conversion goes through code points: DecodeUtf8 reads UTF-8 and turns anything malformed into
 * U+FFFD, and AppendUtf8 and AppendUtf16 write the Unicode forms. CodePointToByte maps a code
 * point back into the code page through the table. Utf8ToUtf16 serves both file names and
 * messages: each caller passes its own rule for a byte of a malformed sequence.
 */
#include "platform/encoding.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Code points of the bytes 0x80-0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

constexpr char kReplacement = '?';

// A byte of a file name that is no UTF-8 travels as the lone low surrogate U+DC00 + byte.
constexpr char16_t kEscapedByteBase = 0xDC00;

// Inverse of Windows1252CodePoint: ASCII and 0xA0-0xFF map to themselves, and other code points
// are searched in the table. A code point it lacks, a C1 one included, becomes '?'.
char CodePointToByte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighControlBlock.size(); ++i) {
        if (kHighControlBlock[i] == cp)
            return static_cast<char>(0x80 + i);
    }
    return kReplacement;
}

// Encodes by range. Example: U+00E9 takes the two-byte branch, giving 0xC0|(0xE9>>6)=0xC3 and then
// 0x80|(0xE9&0x3F)=0xA9.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t cp)
{
    // Example: U+1F600 leaves 0xF600 after the subtraction; its top ten bits give 0xD83D and its
    // low ten bits give 0xDE00.
    if (cp >= 0x10000) {
        out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}

// Decodes one UTF-8 sequence at `pos`; returns the code point, or U+FFFD for a malformed
// sequence, and advances `pos` past what it consumed (at least one byte).
char32_t DecodeUtf8(std::string_view s, std::size_t& pos)
{
    constexpr char32_t kBad = 0xFFFD;
    const auto lead = static_cast<unsigned char>(s[pos++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // A lead of 0xC0 or 0xC1 could only encode an overlong form, and one of 0xF5 or above would
    // exceed U+10FFFF. Those leads, and a stray continuation byte, fail at once.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        return kBad;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80)
            return kBad; // truncated: the offending byte is decoded on its own next time
        cp = (cp << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3F);
    }
    // This catches what the lead byte alone cannot: overlong forms (E0 80 80 gives 0, below
    // 0x800), values past U+10FFFF after an F4 lead, and encoded surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kBad;
    return cp;
}

// Decodes valid UTF-8; each byte of a malformed sequence becomes the unit `byteUnit` gives it.
template <typename ByteUnit> std::u16string Utf8ToUtf16(std::string_view text, ByteUnit byteUnit)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t cp = DecodeUtf8(text, pos);
        // A genuine U+FFFD in the text also decodes to 0xFFFD. Comparing its bytes with the
        // encoding of U+FFFD tells it apart from a malformed sequence.
        const bool malformed = cp == 0xFFFD && text.substr(start, pos - start) != "\xEF\xBF\xBD";
        if (malformed) {
            // Every byte escaped here is 0x80 or above: ASCII always decodes, and a byte that cut
            // a sequence short is left for the next decode.
            for (std::size_t i = start; i < pos; ++i)
                out += byteUnit(static_cast<unsigned char>(text[i]));
        } else {
            AppendUtf16(out, cp);
        }
    }
    return out;
}

bool IsSurrogatePairAt(std::u16string_view text, std::size_t i)
{
    // A high surrogate at the very end, or one followed by anything but a low surrogate, is no
    // pair.
    return text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
           text[i + 1] <= 0xDFFF;
}

} // namespace

char32_t Windows1252CodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControlBlock[byte - 0x80];
    return byte;
}

std::string Windows1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        AppendUtf8(out, Windows1252CodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Runs of ASCII, the common case, are copied whole.
        std::size_t ascii = pos;
        while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80)
            ++ascii;
        out.append(utf8.substr(pos, ascii - pos));
        pos = ascii;
        if (pos < utf8.size())
            out += CodePointToByte(DecodeUtf8(utf8, pos));
    }
    return out;
}

std::u16string Windows1252ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char c : text)
        out += static_cast<char16_t>(Windows1252CodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf16ToWindows1252(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        if (IsSurrogatePairAt(utf16, i)) {
            ++i; // a surrogate pair is one character outside the code page
            out += kReplacement;
        } else {
            out += CodePointToByte(utf16[i]); // a lone surrogate falls through to '?'
        }
    }
    return out;
}

std::u16string FileNameToUtf16(std::string_view name)
{
    return Utf8ToUtf16(name, [](unsigned char byte) { return static_cast<char16_t>(kEscapedByteBase + byte); });
}

std::string Utf16ToFileName(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // Pairs are tested first. FileNameToUtf16 emits a high surrogate only at the head of a
        // pair, so its escaped units are never taken into one. Example: D83D DE00 rebuilds U+1F600
        // as four UTF-8 bytes.
        if (IsSurrogatePairAt(text, i)) {
            AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= kEscapedByteBase + 0x80 && unit <= kEscapedByteBase + 0xFF) {
            out += static_cast<char>(unit - kEscapedByteBase);
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD); // a lone surrogate no file name gave
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string MessageTextToUtf16(std::string_view text)
{
    // Example: "caf\xE9" ends inside a three-byte sequence, so the lone 0xE9 is read as
    // Windows-1252 and becomes U+00E9.
    return Utf8ToUtf16(text, [](unsigned char byte) { return static_cast<char16_t>(Windows1252CodePoint(byte)); });
}

unsigned char FoldWindows1252Case(unsigned char c)
{
    // Folds only towards lower case: 0xC9 gives 0xE9, while lower-case bytes and 0xDF, which lies
    // outside the range, stay as they are.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) // not the multiplication sign
        return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A; // S caron
    case 0x8C: return 0x9C; // OE
    case 0x8E: return 0x9E; // Z caron
    case 0x9F: return 0xFF; // Y diaeresis
    default: return c;
    }
}

// One byte is one character here, so strings of unequal length never compare equal.
bool EqualsIgnoringWindows1252Case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldWindows1252Case(static_cast<unsigned char>(a[i])) !=
            FoldWindows1252Case(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace platform
