#pragma once
// Opening a document, folder or address with the desktop's associated program.

#include "platform/detached_process.h"

#include <optional>
#include <string>

namespace platform {

// Starts "xdg-open target" (found through PATH) with an argument vector, never through a shell, and
// does not wait for it; no thread or child process of this program is left behind. False when the
// target is empty or the program could not be started.
bool ShellOpen(const std::string& target);

// The same, watched: the descriptor reports how xdg-open ended (StartWatchedProcess). Not valid
// when the target is empty or nothing could be started.
FileDescriptor StartWatchedShellOpen(const std::string& target);

// Why the opening failed, as a sentence for the user; "" when xdg-open ended successfully.
// Nothing reported means the opener could not be started at all.
std::string ShellOpenFailure(const std::optional<ProcessEnd>& end);

} // namespace platform
