#pragma once
// Process environment in the shape the program's path code expects from Windows: variable names
// are matched without regard to case, and "%NAME%" references expand in place.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform
{

// Value of the variable `name`; an exact match wins over one that differs only in case.
// nullopt when no such variable is set.
std::optional<std::string> EnvironmentVariable(std::string_view name);

// Replaces every "%NAME%" whose variable is set by its value. References to unset variables stay as
// written, and scanning goes on after their closing "%"; a "%" without a partner stays too.
// nullopt when the result and its terminating NUL need more than `capacity` bytes.
std::optional<std::string> ExpandEnvironmentStrings(std::string_view source, std::size_t capacity);

} // namespace platform
