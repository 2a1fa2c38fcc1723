#pragma once
// Starting the external updater program.

#include <string>
#include <vector>

// Starts `program` (a path; a relative one is taken from the current directory, never searched in
// PATH) with `arguments` as its argument vector, never through a shell, in `workingDirectory`, and
// does not wait for it. False when it could not be started.
bool LaunchUpdater(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingDirectory);
