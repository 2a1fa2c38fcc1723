#pragma once
// An INI file read and written by the rules of the Windows profile functions:
// - "[Section]" lines open a section (the name runs to the last "]"); "Key=Value" lines inside it
//   hold values. Lines starting with ";" and lines that are neither are kept but mean nothing.
// - Section and key names compare without regard to ASCII case and to blanks around them; the
//   first section and the first key of a name are the ones read and written.
// - A value is everything after the first "=" up to the line end (LF or CR LF), as written.
// - Writing replaces the value of an existing key in place, adds a missing key after the last
//   line of its section, and a missing section at the end of the file.
// The whole file is read when the object is made; changes stay in memory until UpdateFile, which
// replaces the file atomically and keeps every other line as it was (with CR LF line ends).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A failure to read or write the INI file; the message names the file.
class EIniFileException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TIniFile
{
public:
    // Larger files are refused when read.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

    // Reads the file; a missing file is an empty one. A file that exists but cannot be read, or is
    // larger than kMaxFileBytes, raises "Unable to read <file>".
    explicit TIniFile(std::string fileName);

    const std::string& FileName() const { return fileName_; }

    std::optional<std::string> ReadValue(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // A decimal integer with an optional sign, or "0x" and hexadecimal digits, in 32 bits;
    // the default for anything else. Leading blanks are allowed.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    // Nonzero is true.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Raises "Unable to write to <file>" for what the file cannot hold so that it reads back the
    // same: a line break anywhere, a "=" in the key, or a key that would read as a section or a
    // comment (starting with "[" or ";").
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Writes the file when anything was written since it was read; "Unable to write to <file>"
    // when it cannot be replaced, in which case the old file is left as it was.
    void UpdateFile();

private:
    struct Line {
        std::string text;    // without its line end
        std::string key;     // for a value line: its trimmed name
        std::size_t valueAt; // for a value line: where the value starts in `text`; npos otherwise
    };
    struct Section {
        std::string name;                  // trimmed; the lines before the first section have none
        std::optional<std::string> header; // the "[...]" line as it stands
        std::vector<Line> lines;
    };

    // The index of the first section of that name; 0 (the lines before any section) when none.
    std::size_t FindSection(std::string_view name) const;
    [[noreturn]] void UnableToWrite() const;

    std::string fileName_;
    std::vector<Section> sections_;
    bool modified_ = false;
};
