#pragma once
// A read-only, file-backed stand-in for string values under the machine-wide registry root.
//
// Layout: a root folder, by default /etc/xdg/Corvalen, or the folder named by the environment
// variable QUILLMIX_MACHINE_REGISTRY_ROOT when that is set and not empty (read on every call).
// Keys are files under it, in the form of platform/registry_file.h.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The root folder in force now.
std::string MachineRegistryRoot();

bool MachineKeyExists(std::string_view keyPath);

// The value's text; nullopt when the key or the value is missing, the value is not a string, or
// the key cannot be read.
std::optional<std::string> ReadMachineString(std::string_view keyPath, std::string_view valueName);

} // namespace platform
