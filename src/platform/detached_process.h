#pragma once
// Starting another program that lives on its own: with an argument vector (never through a
// shell), without waiting for it, and without leaving a thread or a child process behind.

#include <string>
#include <vector>

namespace platform {

// arguments[0] is the program: a path, or with searchPath a name looked up in PATH. The working
// directory is left as it is when empty. False when an argument holds a NUL byte or the program
// could not be started.
bool StartDetachedProcess(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                          bool searchPath);

} // namespace platform
