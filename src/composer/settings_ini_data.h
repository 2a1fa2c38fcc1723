#pragma once
// The settings file "Quillmix.ini": the settings table as 8-bit text with CR LF line ends,
// sections and keys in case-insensitive name order, each value in the notation of its type.

#include "composer/settings_storage.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// Reader limits. A settings file holds a few dozen lines; one beyond these is no settings file
// and gives an empty table.
inline constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;
inline constexpr std::size_t kMaxSettingsFileLines = 20000;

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
// with an empty table, when the text has more than kMaxSettingsFileLines lines.
bool ParseSettingsFile(std::string_view text, TrsStorage& storage);

// A settings file that cannot be replaced; the message names the file.
class TrsFileCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TrsLoadStatus { Loaded, Missing, Unreadable, TooLarge };

// The storage's link to its file.
class TrsIniData {
public:
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
    const std::string& FileName() const { return fileName_; }

    // Drops the table's contents, then reads the file into it. Every status but Loaded leaves the
    // table empty.
    TrsLoadStatus Load(TrsStorage& storage) const;
    // Writes the whole table as the file through platform::WriteFileContents; on failure the old
    // file stays as it was and TrsFileCreateError is thrown. Missing folders are not created.
    void Save(const TrsStorage& storage) const;

private:
    std::string fileName_;
};
