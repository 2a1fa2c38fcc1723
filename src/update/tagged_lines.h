#pragma once
// Values written as an opening tag, the value and a closing tag on one line of a text file, as the
// update information file and the remote version file hold them.

#include <functional>
#include <string>
#include <string_view>

// Longest piece of a line examined at once; a longer line is examined in pieces of this size, each
// as a line of its own.
inline constexpr std::size_t kTaggedLinePieceBytes = 1023;

// Calls `examine` for each line of the file (the bytes up to and including an LF, or up to the
// end of the file), cut into pieces of at most kTaggedLinePieceBytes; `examine` returns false to
// stop. A zero byte ends the piece early, as the C library's line reader leaves it. False when the
// file cannot be opened or is not a regular file.
bool ForEachTaggedLine(const std::string& path, const std::function<bool(std::string_view)>& examine);

// The value between the first `openTag` and the first `closeTag` of the line, when both occur and
// the closing tag begins after the opening tag begins; byte for byte, possibly empty.
bool FindTaggedValue(std::string_view line, std::string_view openTag, std::string_view closeTag,
                     std::string& value);
