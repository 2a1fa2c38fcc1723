#pragma once
// The full path of the running program's own file.

#include <string>

namespace platform {

// "" when the path cannot be read.
std::string ProgramPath();

} // namespace platform
