#pragma once
// Replace-all on 8-bit text: byte-exact, case-sensitive, left to right. The scan goes on after
// each inserted replacement, so a replacement is never searched again in the same call. One pass
// builds the result, so the cost is linear in the text length whatever the number of matches.
// An empty search text replaces nothing.

#include <string>

// With `skipEscaped`, a search text that starts with a backslash is left alone where a backslash
// directly precedes it (so "\\n" stays while "\n" is replaced). Returns the number of replacements.
int ZB_ReplaceAll(std::string& text, const std::string& search, const std::string& replacement,
                  bool skipEscaped);

// ZB_ReplaceAll without escapes.
int ZB_ReplaceAllCounted(std::string& text, const std::string& search, const std::string& replacement);

// ZB_ReplaceAllCounted that builds the result in `scratch`, which then takes the old text: a
// caller that keeps `scratch` from call to call allocates nothing once it is large enough.
int ReplaceAllReusing(std::string& text, const std::string& search, const std::string& replacement,
                      std::string& scratch);
