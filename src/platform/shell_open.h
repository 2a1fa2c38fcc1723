#pragma once
// Opening a document, folder or address with the desktop's associated program.

#include "platform/detached_process.h"

#include <optional>
#include <string>

namespace platform {

// Starts "xdg-open target" (found through PATH) with an argument vector, never through a shell; the
// descriptor reports how it ended (StartWatchedProcess). Not valid when the target is empty or
// nothing could be started.
FileDescriptor StartWatchedShellOpen(const std::string& target);

// Why the opening failed, as a sentence for the user; "" when xdg-open ended successfully.
// Nothing reported means the opener could not be started at all.
std::string ShellOpenFailure(const std::optional<ProcessEnd>& end);

} // namespace platform
