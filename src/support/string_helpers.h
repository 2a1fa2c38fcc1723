#pragma once
// Trimming, splitting and number conversion on 8-bit text. Every test compares single bytes,
// case-sensitively; nothing here throws.

#include <cstdint>
#include <string>
#include <string_view>

// Removes leading and trailing space, tab, CR and LF (and nothing else: no NUL, form feed,
// vertical tab or byte 128 and above).
void ZB_Trim(std::string& text);

// Removes every byte from 0 to 32 at both ends: the wider trim that the text splitters use.
void TrimBlanksAndControls(std::string& text);
// The part of `text` that TrimBlanksAndControls keeps.
std::string_view TrimmedBlanksAndControls(std::string_view text);

// Splits off the text up to the first `separator` that is not inside double quotes. The token and
// the rest are trimmed with ZB_Trim; quotes stay in both. Without a separator the whole trimmed text
// is the token and the rest is "". False only for an empty text.
bool ZB_SplitFirstToken(std::string& text, std::string& token, char separator);

// The leading decimal number of the text, as the C library's atol reads it (leading white space,
// an optional sign, digits), wrapping around in 32 bits; 0 when there is no number.
std::int32_t ZB_SafeAtol(const std::string& text);

// Splits at the first occurrence of `delimiter`: `piece` gets what precedes it, `text` keeps what
// follows. Without one, `piece` takes the whole text and `text` becomes "". With `trim`, both are
// trimmed with TrimBlanksAndControls. False only for an empty text.
bool ZB_SplitOffFirst(std::string& text, std::string& piece, const std::string& delimiter, bool trim);

// As ZB_SplitOffFirst at the last `delimiter` character, but `piece` gets what follows it and
// `text` keeps what precedes it.
bool ZB_SplitOffLast(std::string& text, std::string& piece, char delimiter, bool trim);
