#pragma once
// Property-saver entries for plain values: each converts a stored value to its type and leaves
// the property alone when it does not convert.

#include "settings_file/settings_prop_saver.h"

#include <cstdint>
#include <functional>
#include <string>

TrsPropEntry IntegerEntry(std::string key, std::function<std::int32_t()> read, std::function<void(std::int32_t)> apply);
TrsPropEntry TextEntry(std::string key, std::function<std::string()> read,
                       std::function<void(const std::string&)> apply);
// Booleans are stored by the name of their value, the strings "True" and "False".
TrsPropEntry TrueFalseEntry(std::string key, bool& value);
