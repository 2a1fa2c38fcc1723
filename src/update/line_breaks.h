#pragma once
// Line breaks for the result dialog's multi-line boxes, which break lines only at CR LF.

#include <string>

// Puts a CR before every LF, also before one that already follows a CR (so CR LF becomes CR CR
// LF); a lone CR stays.
std::string ConvertLineBreaksToCrLf(std::string text);
