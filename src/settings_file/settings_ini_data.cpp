#include "settings_file/settings_ini_data.h"

#include "platform/ascii_case.h"
#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "support/file_helpers.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

namespace {

constexpr std::string_view kTextPrefix = "text:";
constexpr std::string_view kHexPrefix = "hex:";
// Types this program never writes; their values are kept as read.
constexpr std::array<std::string_view, 6> kNotationPrefixes = {"curr:", "date:", "fxdate:", "hex:", "int64:", "point:"};

bool IsControl(char c)
{
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 31;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && platform::EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view line)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    return line;
}

bool IsQuoted(std::string_view text)
{
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

std::string EscapeText(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        if (c == '$') {
            escaped += "$$";
        } else if (IsControl(c)) {
            escaped += '$';
            escaped += kHex[static_cast<unsigned char>(c) >> 4];
            escaped += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char upper = platform::AsciiUpper(c);
    return upper >= 'A' && upper <= 'F' ? upper - 'A' + 10 : -1;
}

// "$$" is one "$", "$" and two hexadecimal digits the byte of that code; any other "$" stays.
std::string UnescapeText(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '$') {
            plain += '$';
            ++i;
        } else if (text[i] == '$' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            plain += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// "[+-]digits[.digits][(e|E)[+-]digits]"; from_chars does the conversion and the range check.
std::optional<double> ParseFloat(std::string_view text)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (!digits())
        return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits();
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The lines of a text, one at a time; a line ends with CR LF, LF or CR.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : rest_(text) {}

    bool Next(std::string_view& line)
    {
        if (rest_.empty())
            return false;
        const std::size_t end = rest_.find_first_of("\r\n");
        line = rest_.substr(0, end);
        if (end == std::string_view::npos) {
            rest_ = {};
        } else {
            const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
            rest_.remove_prefix(end + (crlf ? 2 : 1));
        }
        return true;
    }

private:
    std::string_view rest_;
};

} // namespace

std::string FormatSettingsValue(const TrsValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (text->empty())
            return {};
        for (const char c : *text) {
            if (IsControl(c))
                return std::string(kTextPrefix) + '"' + EscapeText(*text) + '"';
        }
        return '"' + *text + '"';
    }
    if (const auto* notation = std::get_if<TrsNotation>(&value))
        return notation->text;
    return *ValueToText(value);
}

TrsValue ParseSettingsValue(std::string_view text)
{
    if (text.empty())
        return std::string();
    if (IsQuoted(text))
        return std::string(text.substr(1, text.size() - 2));
    const char first = text.front();
    if (first == '+' || first == '-' || (first >= '0' && first <= '9')) {
        if (const auto integer = ParseDecimalInteger(text, std::numeric_limits<std::int64_t>::min(),
                                                     std::numeric_limits<std::int64_t>::max()))
            return *integer;
        if (const auto real = ParseFloat(text))
            return *real;
    }
    if (StartsWithIgnoringCase(text, kTextPrefix)) {
        std::string_view escaped = text.substr(kTextPrefix.size());
        if (IsQuoted(escaped))
            escaped = escaped.substr(1, escaped.size() - 2);
        return UnescapeText(escaped);
    }
    for (const std::string_view prefix : kNotationPrefixes) {
        if (StartsWithIgnoringCase(text, prefix))
            return TrsNotation{std::string(text)};
    }
    if (platform::EqualsIgnoringAsciiCase(text, "True"))
        return true;
    if (platform::EqualsIgnoringAsciiCase(text, "False"))
        return false;
    return std::string(text);
}

std::string FormatSettingsFile(const TrsStorage& storage)
{
    std::string body;
    for (const auto& [folded, section] : storage.Sections()) {
        if (section.keys.empty())
            continue;
        body += '[' + section.name + "]\r\n";
        for (const auto& [foldedKey, key] : section.keys)
            body += key.name + '=' + FormatSettingsValue(key.value) + "\r\n";
        body += "\r\n";
    }
    return body;
}

bool ParseSettingsFile(std::string_view text, TrsStorage& storage)
{
    storage.Clear();
    LineCursor lines(text);
    std::size_t keys = 0;
    bool inSection = false;
    std::string section;
    std::string_view raw;
    while (lines.Next(raw)) {
        const std::string_view line = Trim(raw);
        if (line.empty())
            continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section.assign(line.substr(1, line.size() - 2));
            inSection = true;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos || std::string_view("#/;\\").find(line.front()) != std::string_view::npos)
            continue;
        if (++keys > kMaxSettingsFileKeys) {
            storage.Clear();
            return false;
        }
        std::string value(line.substr(equals + 1));
        if (StartsWithIgnoringCase(value, kHexPrefix)) {
            // A long binary value goes on over the next lines.
            std::string_view next;
            while ((value.back() == '\\' || value.back() == ',') && lines.Next(next)) {
                if (value.back() == '\\')
                    value.pop_back();
                value += Trim(next);
            }
        }
        storage.Set(section, line.substr(0, equals), ParseSettingsValue(value));
    }
    return true;
}

TrsLoadStatus TrsIniData::Load(TrsStorage& storage)
{
    storage.Clear();
    keepAside_ = false;
    const platform::FileKind kind = platform::GetFileKind(fileName_);
    if (kind == platform::FileKind::Missing)
        return TrsLoadStatus::Missing;
    std::string contents;
    TrsLoadStatus status = TrsLoadStatus::Unreadable;
    switch (platform::ReadWholeFile(fileName_, contents, kMaxSettingsFileBytes)) {
    case platform::ReadStatus::Ok:
        status = ParseSettingsFile(contents, storage) ? TrsLoadStatus::Loaded : TrsLoadStatus::TooLarge;
        break;
    case platform::ReadStatus::TooLarge:
        status = TrsLoadStatus::TooLarge;
        break;
    default:
        break;
    }
    // A file that was not read is not the program's to overwrite; a folder cannot be set aside
    // and is left to fail at saving.
    keepAside_ = status != TrsLoadStatus::Loaded && kind == platform::FileKind::File;
    return status;
}

std::string SettingsFileRefusalText(const std::string& fileName, TrsLoadStatus status)
{
    const std::string why =
        status == TrsLoadStatus::TooLarge
            ? "it is larger than " + std::to_string(kMaxSettingsFileBytes / (1024 * 1024)) + " MiB or holds more than " +
                  std::to_string(kMaxSettingsFileKeys) + " settings"
            : "it cannot be read";
    return "The settings file \"" + fileName + "\" was not read: " + why +
           ". Quillmix starts with its default settings.\n\nThe file is kept: when the settings are saved "
           "at exit, it is renamed to a backup name (\"" + fileName + ".bak\" and a number) first.";
}

void TrsIniData::Save(const TrsStorage& storage)
{
    if (keepAside_) {
        const std::string file = platform::ResolveFileLinks(fileName_);
        const TBackupResult backup = ZB_RenameToBackup(file);
        if (backup.outcome != TBackupResult::Outcome::Renamed && backup.outcome != TBackupResult::Outcome::NoFile)
            throw TrsFileCreateError("Cannot create file \"" + fileName_ + "\". It was not read at start-up and "
                                     "cannot be kept under a backup name, so it is left as it is. " +
                                     BackupFailureText(file, backup));
        keepAside_ = false;
    }
    const platform::FileWriteResult written = platform::WriteFileContents(fileName_, FormatSettingsFile(storage));
    if (!written)
        throw TrsFileCreateError("Cannot create file \"" + fileName_ + "\". " + platform::FileWriteErrorText(written));
}
