#pragma once
// Case changes of ASCII letters; bytes 128-255 never change.

#include <string>

// `mode`: 0 sentence case, 1 lower case, 2 upper case, 3 title case, 4 swap case; any other
// mode changes nothing. Sentence case upper-cases the first letter of the text and of each
// sentence (after "."; after CR or LF too when `lineBreakStartsSentence`), and a lone "i" word;
// title case upper-cases the first letter of each word (a word starts after white space or
// punctuation other than the apostrophe and hyphen).
void ZB_ChangeCase(std::string& text, int mode, bool lineBreakStartsSentence);
