#pragma once
// Code page conversion between the program's internal text (Windows-1252 bytes in std::string)
// and the Unicode forms used at the widget and file-system boundaries.
//
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// C1 control code points of the same value, so every byte survives a round trip. Characters that
// Windows-1252 cannot hold, and malformed UTF-8 or UTF-16, become '?'. Nothing here throws.

#include <string>
#include <string_view>

namespace platform {

std::string Windows1252ToUtf8(std::string_view text);
std::string Utf8ToWindows1252(std::string_view utf8);

std::u16string Windows1252ToUtf16(std::string_view text);

// The code point a byte stands for (a C1 control for the five undefined bytes).
char32_t Windows1252CodePoint(unsigned char byte);
std::string Utf16ToWindows1252(std::u16string_view utf16);

// File names as the file system holds them (any bytes, mostly UTF-8) and as widgets show them.
// Valid UTF-8 is decoded; each byte of a malformed sequence (a Latin-1 name, say) becomes the
// lone surrogate U+DC00 + byte, which no decoded text holds, so every name comes back to its
// very bytes. Other lone surrogates encode as U+FFFD.
std::u16string FileNameToUtf16(std::string_view name);
std::string Utf16ToFileName(std::u16string_view text);

// A message for the user's eyes, which may join the program's text with file names: valid UTF-8
// sequences are decoded, every other byte is read as Windows-1252.
std::u16string MessageTextToUtf16(std::string_view text);

// Letter case folding of Windows-1252 (ASCII, the Latin-1 capitals and the four extra pairs),
// for names that the user sees as equal whatever their case.
unsigned char FoldWindows1252Case(unsigned char c);
bool EqualsIgnoringWindows1252Case(std::string_view a, std::string_view b);

} // namespace platform
