#pragma once
// The character classes of the text helpers: the C library's default classes, ASCII only.
// Bytes 128-255 belong to no class.

// A-Z and a-z.
bool ZB_IsLetter(char c);

// Tab, LF, VT, FF, CR and blank.
bool ZB_IsWhiteSpace(char c);

// ASCII punctuation (33-47, 58-64, 91-96, 123-126) except the apostrophe and the hyphen, which
// belong to words.
bool ZB_IsWordPunctuation(char c);
