/*
 * Converts between key paths and files, and between key file text and RegistryValue lists.
 * RegistryKeyParts checks a path, and RegistryEntryName finds each folder or file however its
 * letters are cased. RegistryKeyFile combines the two into the key's file path. ParseRegistryKey
 * splits the text into lines and decodes each quoted line through ReadQuoted and ReadDword.
 * FormatRegistryKey writes a plain line when FitsPlainLine allows it and otherwise uses the quoted
 * form built by AppendQuoted. The escapes AppendQuoted emits are exactly those ReadQuoted accepts,
 * so formatted text parses back to the same values.
 */
#include "platform/registry_file.h"

#include "platform/ascii_case.h"
#include "platform/directories.h"
#include "platform/file_system.h"
#include "platform/text_lines.h"

#include <cstdio>

namespace platform
{
namespace
{

// Returns the digit's value or -1; for example 'B' gives 11.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a quoted text at the start of `rest` and moves `rest` past its closing quote.
std::optional<std::string> ReadQuoted(std::string_view& rest)
{
    if (rest.empty() || rest.front() != '"')
        return std::nullopt;
    std::string text;
    std::size_t i = 1;
    while (i < rest.size()) {
        const char c = rest[i++];
        if (c == '"') {
            // Removes everything up to and including the closing quote; rest "\"ab\"=x" leaves
            // "=x".
            rest.remove_prefix(i);
            return text;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash at the very end has nothing to escape, so the text is invalid.
        if (i >= rest.size())
            return std::nullopt;
        const char escaped = rest[i++];
        switch (escaped) {
        case '\\':
        case '"':
            text += escaped;
            break;
        case 'r':
            text += '\r';
            break;
        case 'n':
            text += '\n';
            break;
        case 'x': {
            // \x needs two more characters after it.
            if (i + 2 > rest.size())
                return std::nullopt;
            const int high = HexDigit(rest[i]);
            const int low = HexDigit(rest[i + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            // For example "\x1b" gives 1*16+11 = 27.
            text += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        // Any other escape makes the whole line invalid.
        default:
            return std::nullopt;
        }
    }
    // Reaching the end without a closing quote is invalid.
    return std::nullopt;
}

std::optional<uint32_t> ReadDword(std::string_view text)
{
    constexpr std::string_view prefix = "dword:";
    // Exactly eight digits are required, so "dword:2a" is refused and "dword:0000002a" gives 42.
    // Eight hex digits always fit in 32 bits.
    if (text.size() != prefix.size() + 8 || text.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    uint32_t value = 0;
    for (char c : text.substr(prefix.size())) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return value;
}

std::optional<RegistryValue> ParseQuotedLine(std::string_view line)
{
    auto name = ReadQuoted(line);
    // The "=" must follow the closing quote directly; a space in between rejects the line.
    if (!name || line.empty() || line.front() != '=')
        return std::nullopt;
    line.remove_prefix(1);
    if (!line.empty() && line.front() == '"') {
        auto text = ReadQuoted(line);
        // Nothing may follow the value's closing quote.
        if (!text || !line.empty())
            return std::nullopt;
        return RegistryValue{std::move(*name), std::move(*text)};
    }
    if (auto number = ReadDword(line))
        return RegistryValue{std::move(*name), *number};
    return std::nullopt;
}

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (char c : text) {
        // Compared as unsigned because char may be signed. Bytes from 0x80 upward are copied
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// A string value that a plain "Name=Value" line gives back unchanged.
bool FitsPlainLine(std::string_view name, std::string_view text)
{
    // A plain line starting with these characters would be read as a comment or as a quoted line.
    // An empty name is allowed and gives "=Value".
    if (!name.empty() && (name.front() == '#' || name.front() == ';' || name.front() == '"'))
        return false;
    // The first "=" ends the name, so the name cannot hold one. The value may hold "=".
    return name.find_first_of("=\r\n") == std::string_view::npos &&
           text.find_first_of("\r\n") == std::string_view::npos;
}

} // namespace

std::optional<std::vector<std::string>> RegistryKeyParts(std::string_view keyPath)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Using <= visits the piece after the last backslash. Both "A\B" and "\A\\B\" give {"A","B"}.
    while (start <= keyPath.size()) {
        std::size_t end = keyPath.find('\\', start);
        if (end == std::string_view::npos)
            end = keyPath.size();
        const std::string_view part = keyPath.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        // Refusing these parts keeps every resolved path inside the root.
        if (part == "." || part == ".." || part.find('/') != std::string_view::npos ||
            part.find('\0') != std::string_view::npos)
            return std::nullopt;
        parts.emplace_back(part);
    }
    if (parts.empty())
        return std::nullopt;
    return parts;
}

std::string RegistryEntryName(const std::string& folder, const std::string& name, bool asFolder)
{
    const FileKind wanted = asFolder ? FileKind::Directory : FileKind::File;
    // The exact spelling is checked first, which avoids scanning the folder.
    if (GetFileKind(folder + '/' + name) == wanted)
        return name;
    std::optional<std::string> found;
    ForEachDirectoryEntry(folder, "*", [&](const DirectoryEntry& entry) {
        // The smallest match in byte order is kept, so the choice does not depend on listing
        // order. With "Abc" and "aBC" both present, "Abc" wins because 'A' (0x41) sorts before
        // 'a'.
        if (EqualsIgnoringAsciiCase(entry.name, name) && GetFileKind(folder + '/' + entry.name) == wanted &&
            (!found || entry.name < *found))
            found = entry.name;
    });
    // With no match, the given name is returned, which is the spelling a new entry is created
    // with.
    return found.value_or(name);
}

std::optional<std::string> RegistryKeyFile(const std::string& root, std::string_view keyPath)
{
    const auto parts = RegistryKeyParts(keyPath);
    if (root.empty() || !parts)
        return std::nullopt;
    std::string folder = root;
    for (std::size_t i = 0; i + 1 < parts->size(); ++i)
        folder += '/' + RegistryEntryName(folder, (*parts)[i], true);
    // For example, root "/r" and "SOFTWARE\App" give "/r/SOFTWARE/App.key" when no other spelling
    // exists.
    return folder + '/' + RegistryEntryName(folder, parts->back() + ".key", false);
}

std::vector<RegistryValue> ParseRegistryKey(std::string_view contents)
{
    std::vector<RegistryValue> values;
    std::string_view rest = contents;
    while (!rest.empty()) {
        const std::string_view line = platform::TakeLine(rest);
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        if (line.front() == '"') {
            // A malformed quoted line is dropped rather than read as a plain line, even when it
            // holds "=".
            if (auto value = ParseQuotedLine(line))
                values.push_back(std::move(*value));
            continue;
        }
        const std::size_t equals = line.find('=');
        // A plain line always yields a string value and keeps everything after the first "=".
        if (equals != std::string_view::npos)
            values.push_back({std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))});
    }
    return values;
}

std::string FormatRegistryKey(const std::vector<RegistryValue>& values)
{
    std::string out;
    for (const RegistryValue& value : values) {
        if (const auto* text = std::get_if<std::string>(&value.data)) {
            if (FitsPlainLine(value.name, *text)) {
                out += value.name + '=' + *text;
            } else {
                AppendQuoted(out, value.name);
                out += '=';
                AppendQuoted(out, *text);
            }
        } else {
            AppendQuoted(out, value.name);
            char number[16];
            // Lowercase, zero-padded eight digits match what ReadDword reads; 42 becomes
            // "0000002a". An integer value always uses the quoted form.
            std::snprintf(number, sizeof number, "%08x", std::get<uint32_t>(value.data));
            out += "=dword:";
            out += number;
        }
        out += "\r\n";
    }
    return out;
}

const RegistryValue* FindRegistryValue(const std::vector<RegistryValue>& values, std::string_view name)
{
    // The first match wins, so later duplicates are kept in the list but never seen.
    for (const RegistryValue& value : values)
        if (EqualsIgnoringAsciiCase(value.name, name))
            return &value;
    return nullptr;
}

} // namespace platform
