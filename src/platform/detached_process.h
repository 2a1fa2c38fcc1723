#pragma once
// Starting another program that lives on its own: with an argument vector (never through a
// shell), without waiting for it, and without leaving a thread or a child process behind.

#include "platform/file_handles.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// arguments[0] is the program: a path, or with searchPath a name looked up in PATH. The working
// directory is left as it is when empty. False when an argument holds a NUL byte or the program
// could not be started.
bool StartDetachedProcess(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                          bool searchPath);

// How a watched program ended.
struct ProcessEnd {
    enum class Kind { NotStarted, Exited, Signalled };
    Kind kind = Kind::NotStarted;
    int value = 0; // NotStarted: the error number; Exited: the exit status; Signalled: the signal
};

// Starts the program as StartDetachedProcess does (looked up in PATH, in the current folder),
// with a watcher process beside it that waits for it; neither is a child of this program. The
// descriptor returned becomes readable once, when the program has ended or could not be started:
// ReadProcessEnd then says how. The program writes its standard output to standard error, and
// gets none of this program's other descriptors; the watcher ends quietly when the descriptor is
// closed before it reports. Not valid when nothing could
// be started (an argument holds a NUL byte, no process could be made).
FileDescriptor StartWatchedProcess(const std::vector<std::string>& arguments);

// The end reported on a descriptor of StartWatchedProcess; nothing when the watcher ended without
// a report (it could not make its process).
std::optional<ProcessEnd> ReadProcessEnd(int fd);

} // namespace platform
