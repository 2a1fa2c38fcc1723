#pragma once
// Opening a document, folder or address with the desktop's associated program.

#include <string>

namespace platform {

// Starts "xdg-open target" (found through PATH) with an argument vector, never through a shell, and
// does not wait for it; no thread or child process of this program is left behind. False when the
// target is empty or the program could not be started.
bool ShellOpen(const std::string& target);

} // namespace platform
