#pragma once
// The one definition of how paths look on this platform. Code that would test for "a drive letter
// and a colon" or "two leading backslashes" on Windows asks these functions instead, so a build for
// another platform swaps only this file.

#include <string_view>

namespace platform {

// The folder separator that path helpers add and cut at.
inline constexpr char kPathSeparator = '/';

bool IsPathSeparator(char c);

// A path rooted on this machine: a leading "/" (a network path counts too, see below).
bool IsAbsoluteLocalPath(std::string_view path);

// A network path: a leading "//".
bool IsNetworkPath(std::string_view path);

} // namespace platform
