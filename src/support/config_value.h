#pragma once
// Reader of the location file "ConfigDir.ini": "key=value" lines, no sections, no escapes.

#include <string>

// Looks up `key` in the file. Lines are read in pieces of at most 2,022 bytes (a longer line gives
// several), stop at a NUL byte, and lose every trailing byte from 0 to 32. Lines shorter than
// 3 bytes and lines that begin with "//" are skipped. The rest split at the first "=" outside double
// quotes; key and value are trimmed and keep their quotes. Keys compare exactly; the first match
// wins. True when found; `value` is "" otherwise.
bool ZB_ReadConfigValue(const std::string& file, const std::string& key, std::string& value);
