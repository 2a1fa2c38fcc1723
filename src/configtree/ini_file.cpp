/*
 * Implements TIniFile as an in-memory list of sections, each a list of lines kept as their text,
 * with the key and value position noted for value lines. The constructor parses the file once;
 * reads search the sections by name, and writes edit or add lines and set modified_. UpdateFile
 * joins every header and line with CR LF and writes the whole file. Section 0 holds the lines
 * before any header and is never found by name, so its keys are never read or replaced.
 */
#include "configtree/ini_file.h"

#include "platform/ascii_case.h"
#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "platform/text_lines.h"

#include <cstdint>
#include <iterator>

namespace
{

bool IsBlank(char c)
{
    // Only space and tab count as blanks.
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Names match without regard to ASCII case and to blanks around them.
bool SameName(std::string_view a, std::string_view b)
{
    return platform::EqualsIgnoringAsciiCase(Trimmed(a), Trimmed(b));
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::optional<int32_t> ParseInteger(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    // Hex needs more than "0x": "0x" alone falls to the decimal path, where the 'x' refuses it.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        // At most 8 hex digits, taken as a 32-bit pattern, so "0xFFFFFFFF" reads as -1.
        if (text.empty() || text.size() > 8)
            return std::nullopt;
        uint32_t value = 0;
        for (char c : text) {
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return std::nullopt;
            value = value * 16 + static_cast<uint32_t>(digit);
        }
        return static_cast<int32_t>(value);
    }
    // The sign is noted and dropped; the digits build a magnitude.
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // The magnitude may reach 2147483648 so that "-2147483648" parses; anything larger stops
        // at once, which also keeps the 64-bit sum from overflowing.
        if (value > int64_t{INT32_MAX} + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    // Only the positive side can still be too large: "2147483648" is refused here. Trailing blanks
    // are never skipped, so "5 " gives the default.
    if (value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName))
{
    // Section 0 exists even for a missing file, so sections_.back() below always has a section.
    sections_.push_back(Section{});
    std::string contents;
    // A missing file leaves only the empty section 0; UpdateFile writes the file after the first
    // write.
    if (platform::GetFileKind(fileName_) == platform::FileKind::Missing)
        return;
    if (platform::ReadWholeFile(fileName_, contents, kMaxFileBytes) != platform::ReadStatus::Ok)
        throw EIniFileException("Unable to read " + fileName_);

    std::string_view rest = contents;
    while (!rest.empty()) {
        const std::string_view text = platform::TakeLine(rest);

        // Each line starts as a plain line (valueAt npos) and becomes a value line only when it
        // holds "=".
        Line line{std::string(text), {}, std::string::npos};
        std::size_t start = 0;
        while (start < text.size() && IsBlank(text[start]))
            ++start;
        const std::string_view content = text.substr(start);
        // A "[" line with no "]" is not a header; it falls through and stays a plain line of the
        // current section.
        if (!content.empty() && content.front() == '[') {
            const std::size_t close = content.rfind(']');
            if (close != std::string_view::npos) {
                sections_.push_back(
                    Section{std::string(Trimmed(content.substr(1, close - 1))), std::move(line.text), {}});
                continue;
            }
        } else if (!content.empty() && content.front() != ';') {
            const std::size_t equals = content.find('=');
            if (equals != std::string_view::npos) {
                line.key = Trimmed(content.substr(0, equals));
                // valueAt counts from the start of the untrimmed line, so blanks after "=" belong
                // to the value: "  a = 1" gives valueAt 5 and the value " 1".
                line.valueAt = start + equals + 1;
            }
        }
        sections_.back().lines.push_back(std::move(line));
    }
}

std::size_t TIniFile::FindSection(std::string_view name) const
{
    // Starting at 1 keeps the headerless section 0 from ever matching, even an empty name.
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (SameName(sections_[i].name, name))
            return i;
    return 0;
}

std::optional<std::string> TIniFile::ReadValue(std::string_view section, std::string_view key) const
{
    const std::size_t found = FindSection(section);
    if (found == 0)
        return std::nullopt;
    for (const Line& line : sections_[found].lines)
        if (line.valueAt != std::string::npos && SameName(line.key, key))
            return line.text.substr(line.valueAt);
    return std::nullopt;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const
{
    auto value = ReadValue(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    const auto value = ReadValue(section, key);
    const auto number = value ? ParseInteger(*value) : std::nullopt;
    return number.value_or(defaultValue);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    // A value that does not parse gives the default; any parsed nonzero number is true.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view bareKey = Trimmed(key);
    // Trimmed, a key starting with "[" or ";" would read back as a header or a comment line.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
        key.find('=') != std::string_view::npos ||
        (!bareKey.empty() && (bareKey.front() == '[' || bareKey.front() == ';')))
        UnableToWrite();

    // The key is written as given, untrimmed; valueAt points just past the "=".
    Line line{std::string(key) + '=' + std::string(value), std::string(key), key.size() + 1};
    modified_ = true;

    const std::size_t found = FindSection(section);
    if (found == 0) {
        // A new section goes after every other line, its header made from the name as given.
        sections_.push_back(Section{std::string(section), "[" + std::string(section) + "]", {}});
        sections_.back().lines.push_back(std::move(line));
        return;
    }
    std::vector<Line>& lines = sections_[found].lines;
    for (Line& existing : lines) {
        if (existing.valueAt != std::string::npos && SameName(existing.key, key)) {
            // The whole line is replaced, so spacing around the old key and value is not kept.
            existing = std::move(line);
            return;
        }
    }
    // After the section's last line that is not empty, so blank lines before the next section stay.
    auto insertAt = lines.end();
    // E.g. with the lines "a=1", "", "", insertAt stops at index 1, so the new key follows "a=1".
    while (insertAt != lines.begin() && Trimmed(std::prev(insertAt)->text).empty())
        --insertAt;
    lines.insert(insertAt, std::move(line));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::UpdateFile()
{
    // Nothing written means no file is written, even when it was missing.
    if (!modified_)
        return;
    std::string contents;
    for (const Section& section : sections_) {
        // Section 0 has no header line.
        if (section.header)
            contents += *section.header + "\r\n";
        for (const Line& line : section.lines)
            contents += line.text + "\r\n";
    }
    if (!platform::WriteFileContents(fileName_, contents))
        UnableToWrite();
    // Cleared only after a successful write, so after a failure the changes stay pending and a
    // later UpdateFile writes them again.
    modified_ = false;
}

void TIniFile::UnableToWrite() const
{
    throw EIniFileException("Unable to write to " + fileName_);
}
