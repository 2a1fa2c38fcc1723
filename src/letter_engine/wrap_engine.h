// Breaks the letter into lines of a given width ("Wrap Left") and widens the blanks of broken
// lines ("Wrap Justified"). Character-exact and stateless: the same input always gives the same
// bytes. Inserted breaks are CR LF; the text's own line ends come out as LF, CR is dropped.
#pragma once

#include <cstdint>
#include <string>

// Widths above this are treated as this: no real line gets that long, so nothing breaks.
inline constexpr std::uint32_t kMaxWrapWidth = 2147483647u;

// Blanks to add divided by gaps (integer division) above this leaves a broken line unjustified.
inline constexpr int kJustifyLimit = 15;

std::string WrapResultText(const std::string& text, std::uint32_t width, bool justify, bool indent);
// The same into `result`, whose earlier contents go and whose buffer is reused.
void WrapResultText(const std::string& text, std::uint32_t width, bool justify, bool indent, std::string& result);

// Cuts the first line off `line` (which keeps the rest) and returns it, justified when asked.
// A line of at most `width` characters is returned whole and `line` is emptied.
std::string BreakLine(std::string& line, std::uint32_t width, bool justify);

// Widens the gaps of `line` by `blanks` characters. False when the line was left as it was.
bool JustifyLine(std::string& line, std::int64_t blanks, int limit);

