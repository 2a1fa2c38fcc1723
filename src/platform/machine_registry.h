#pragma once
// A read-only, file-backed stand-in for string values under the machine-wide registry root.
//
// Layout: a root folder, by default /etc/xdg/Corvalen, or the folder named by the environment
// variable QUILLMIX_MACHINE_REGISTRY_ROOT when that is set and not empty (read on every call).
// A key path such as "SOFTWARE\Vendor\Product" names the file "<root>/SOFTWARE/Vendor/Product.key":
// each backslash-separated part but the last is a folder, the last part plus ".key" is the file.
// Empty parts (from a leading, trailing or doubled backslash) are skipped; a part that is "." or
// "..", or holds a "/" or a NUL byte, names no key, so a key path never reaches outside the root.
//
// File format (8-bit text, the program's code page), one value a line:
//     Name=Value
// - The name is everything before the first "="; the value everything after it, byte for byte,
//   up to the end of the line (LF or CR LF). "=Value" sets the key's default (unnamed) value.
// - Names compare case-insensitively in ASCII, as registry names do; the first matching line wins.
// - Empty lines, lines starting with "#" or ";", and lines without "=" are ignored.
// - A file larger than 1 MiB is not read; its key counts as existing but yields no values.
// Every value is a string; there are no other value types.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The root folder in force now.
std::string MachineRegistryRoot();

bool MachineKeyExists(std::string_view keyPath);

// The value's text; nullopt when the key or the value is missing or the key cannot be read.
std::optional<std::string> ReadMachineString(std::string_view keyPath, std::string_view valueName);

} // namespace platform
