#pragma once
// The file form of a registry key, shared by the machine-wide store (read-only) and the per-user
// store (read and written).
//
// A key path such as "SOFTWARE\Vendor\Product" names the file "<root>/SOFTWARE/Vendor/Product.key":
// each backslash-separated part but the last is a folder, the last part plus ".key" is the file.
// Empty parts (from a leading, trailing or doubled backslash) are skipped; a part that is "." or
// "..", or holds a "/" or a NUL byte, names no key, so a key path never reaches outside the root.
// Key paths, like value names, compare without regard to ASCII letter case: each part finds an
// existing folder or key file however it is spelt, and a key keeps the spelling it was created
// with.
//
// File format (8-bit text, the program's code page), one value a line:
//     Name=Value
// - The name is everything before the first "="; the value everything after it, byte for byte,
//   up to the end of the line (LF or CR LF). "=Value" sets the key's default (unnamed) value.
//   Such a line is always a string.
// - A line that starts with a double quote holds a quoted name and a typed value:
//       "Name"="Text"         a string
//       "Name"=dword:0000002a a 32-bit integer, eight hexadecimal digits
//   Inside the quotes, \\ \" \r \n and \xHH (two hexadecimal digits) stand for a backslash, a
//   double quote, CR, LF and any byte. This form carries what a plain line cannot: line breaks,
//   names holding "=", and integers. A quoted line that breaks these rules is ignored.
// - Names compare case-insensitively in ASCII, as registry names do; the first matching line wins.
// - Empty lines, lines starting with "#" or ";", and lines without "=" are ignored.
// - A file larger than kMaxRegistryKeyFileBytes is not read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform
{

inline constexpr std::size_t kMaxRegistryKeyFileBytes = 1024 * 1024;

struct RegistryValue {
    std::string name;
    std::variant<std::string, uint32_t> data;
};

// The non-empty parts of the key path, or nullopt when it names no key (no part, or a refused one).
std::optional<std::vector<std::string>> RegistryKeyParts(std::string_view keyPath);

// The file that holds the key under `root`, spelt as the existing folders and file are; nullopt
// when the key path names no key or the root is empty.
std::optional<std::string> RegistryKeyFile(const std::string& root, std::string_view keyPath);

// The name under which `folder` holds `name` as a subfolder (`asFolder`) or as a file: `name`
// itself when it exists so spelt, else the first entry in byte order that matches it without
// regard to ASCII letter case, else `name` as given.
std::string RegistryEntryName(const std::string& folder, const std::string& name, bool asFolder);

// Every readable value line of a key file, in file order (later duplicates included).
std::vector<RegistryValue> ParseRegistryKey(std::string_view contents);

// The file text of the values, one line each with CR LF: the plain form where it holds the value
// exactly, the quoted form otherwise.
std::string FormatRegistryKey(const std::vector<RegistryValue>& values);

// The first value of that name, or none.
const RegistryValue* FindRegistryValue(const std::vector<RegistryValue>& values, std::string_view name);

} // namespace platform
