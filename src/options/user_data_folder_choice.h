#pragma once
// Checks a folder picked in the folder browser before it becomes the custom user-data folder.

#include <functional>
#include <optional>
#include <string>

// The folder to put into the user-data field, or nullopt when the field keeps its text: `chosen`
// must be an existing folder; when it lacks "trees" or "vars", `confirmCreate` is asked, and on
// yes the missing ones are made (one level; a failure is left to the folder check that applies
// the field later).
std::optional<std::string> AcceptUserDataFolder(const std::string& chosen,
                                                const std::function<bool()>& confirmCreate);
