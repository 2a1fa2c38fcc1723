#pragma once
// The settings file "Quillmix.ini": the settings table as 8-bit text with CR LF line ends,
// sections and keys in case-insensitive name order, each value in the notation of its type.

#include "settings_file/settings_storage.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// Reader limits, on what reading costs: the file is held in memory whole, and every key line
// becomes an entry of the table. Blank lines, comments and other skipped lines count only by
// their bytes. A file beyond them is not read (and not overwritten, see TrsIniData).
inline constexpr std::size_t kMaxSettingsFileBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxSettingsFileKeys = 100000;

// One value after "=": "" for the empty string; text:"..." with "$" escapes for a string that
// holds a character 1 to 31; any other string between double quotes, unchanged; integers in
// decimal; booleans as True or False; a kept notation as it was read.
std::string FormatSettingsValue(const TrsValue& value);
// The value after "=" as the reader types it: "" is the empty string; "..." the string between
// the quotes; a valid decimal number an integer or a floating-point number; "text:" undoes the
// "$" escapes; other type prefixes are kept as notations; True/False in any case a boolean; anything
// else the string as it stands.
TrsValue ParseSettingsValue(std::string_view text);

// The whole file: every section that has keys, as "[name]", its "key=value" lines and an empty line.
std::string FormatSettingsFile(const TrsStorage& storage);
// Replaces the table with the file's sections and keys. Lines end with CR LF, LF or CR and are
// trimmed of bytes up to 32 at both ends; lines before the first section, comment lines ("#",
// "/", ";", "\") and lines without "=" are skipped; a later key overwrites an earlier one. False,
// with an empty table, when the text has more than kMaxSettingsFileKeys key lines.
bool ParseSettingsFile(std::string_view text, TrsStorage& storage);

// A settings file that cannot be replaced; the message names the file.
class TrsFileCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TrsLoadStatus { Loaded, Missing, Unreadable, TooLarge };

// What the user is told about a settings file that exists but was not read (TooLarge or
// Unreadable): why, and that it is kept.
std::string SettingsFileRefusalText(const std::string& fileName, TrsLoadStatus status);

// The storage's link to its file.
class TrsIniData {
public:
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
    const std::string& FileName() const { return fileName_; }

    // Drops the table's contents, then reads the file into it. Every status but Loaded leaves the
    // table empty.
    TrsLoadStatus Load(TrsStorage& storage);
    // True after a load that found a file but did not read it (too large, or unreadable): the
    // next save keeps that file under a backup name instead of overwriting it.
    bool KeepsFileAside() const { return keepAside_; }
    // Writes the whole table as the file through platform::WriteFileContents; on failure the old
    // file stays as it was and TrsFileCreateError is thrown. A file the last load did not read is
    // first renamed to the first free "<name>.bak<N>"; when that fails nothing is written and
    // TrsFileCreateError is thrown. Missing folders are not created.
    void Save(const TrsStorage& storage);

private:
    std::string fileName_;
    bool keepAside_ = false;
};
