#pragma once
// The arguments the program was started with, as the bytes its caller passed.

#include <string>
#include <vector>

namespace platform {

// Arguments 1 to n (the program's name left out); empty when they cannot be read.
std::vector<std::string> ProgramArguments();

} // namespace platform
