/*
 * Turns percent tokens into paths. ZB_ExpandEnvironmentAndMacros runs the platform's environment
 * expansion and then ZB_ExpandFolderMacros. That function replaces two environment tokens, then
 * the table rows in order through ZB_ReplaceFolderToken and ZB_GetSpecialFolder, and last the
 * program tokens through ZB_ExpandAppDirMacros. Every step rewrites the same string in place, so a
 * later step sees the paths an earlier one inserted.
 */
#include "support/folder_macros.h"

#include "platform/environment.h"
#include "platform/path_rules.h"
#include "platform/special_folders.h"
#include "support/app_directory.h"
#include "support/replace_all.h"

#include <optional>

namespace
{

constexpr std::size_t kExpandedTextCapacity = 4095;
constexpr std::size_t kMinEnvTokenLength = 3;
constexpr std::size_t kMaxEnvTokenLength = 2023;
constexpr std::size_t kMaxEnvValueLength = 2022;
constexpr std::size_t kMaxSpecialFolderLength = 259;
constexpr int kMaxProgramTokenReplacements = 26;
// Marks a row that has no second folder to try.
constexpr int kNoFallback = -1;

// One table row: the exact token text, the CSIDL folder it names, and the folder to use when that
// one yields no path.
struct FolderToken {
    const char* token;
    int folder;
    int fallback;
};

// The order matters: a replaced value is scanned again by the rows below it.
constexpr FolderToken kFolderTokens[] = {
    {"%SystemDirectory%", platform::CSIDL_SYSTEM, kNoFallback},
    {"%MyDocuments%", platform::CSIDL_PERSONAL, kNoFallback},
    {"%MyPictures%", platform::CSIDL_MYPICTURES, kNoFallback},
    {"%ProgramFiles%", platform::CSIDL_PROGRAM_FILES, kNoFallback},
    {"%ProgramFilesX86%", platform::CSIDL_PROGRAM_FILESX86, kNoFallback},
    {"%StartMenu%", platform::CSIDL_STARTMENU, kNoFallback},
    {"%Favorites%", platform::CSIDL_FAVORITES, kNoFallback},
    {"%MYDOCUMENTS%", platform::CSIDL_PERSONAL, kNoFallback},
    {"%MYPICTURES%", platform::CSIDL_MYPICTURES, kNoFallback},
    {"%APPDATA%", platform::CSIDL_APPDATA, platform::CSIDL_PERSONAL},
    {"%PROFILE%", platform::CSIDL_PROFILE, platform::CSIDL_PERSONAL},
    {"%COMMONAPPDATA%", platform::CSIDL_COMMON_APPDATA, platform::CSIDL_PERSONAL},
    {"%Drives%", platform::CSIDL_DRIVES, kNoFallback},
};

// The root of the program's file system ("/") when the program folder lies below it; "" for a
// network path or for the root itself.
std::string ProgramDrive(const std::string& programFolder)
{
    if (programFolder.size() <= 1 || !platform::IsAbsoluteLocalPath(programFolder) ||
        platform::IsNetworkPath(programFolder))
        return "";
    // Only the first character, the root separator, is kept: "/opt/zb/" gives "/".
    return programFolder.substr(0, 1);
}

} // namespace

std::string ZB_ExpandEnvironmentAndMacros(std::string& out, const std::string& source)
{
    // A failed or over-long expansion gives "", so the macros then see an empty text.
    std::string text = platform::ExpandEnvironmentStrings(source, kExpandedTextCapacity).value_or("");
    ZB_ExpandFolderMacros(text);
    out = text;
    return out;
}

bool ZB_ExpandFolderMacros(std::string& text)
{
    // Without any "%" no token can match, so all the scans below are skipped.
    if (text.find('%') == std::string::npos)
        return false;
    bool replaced = false;
    replaced |= ZB_ReplaceEnvToken(text, "%SystemRoot%");
    replaced |= ZB_ReplaceEnvToken(text, "%WinDir%");
    for (const FolderToken& row : kFolderTokens)
        replaced |= ZB_ReplaceFolderToken(text, row.token, row.folder, row.fallback);
    // This step comes last, so a program token brought in by an environment variable or a special
    // folder is still replaced.
    replaced |= ZB_ExpandAppDirMacros(text);
    return replaced;
}

bool ZB_ReplaceEnvToken(std::string& text, const std::string& token)
{
    if (token.empty() || text.find(token) == std::string::npos)
        return false;
    if (token.size() < kMinEnvTokenLength || token.size() > kMaxEnvTokenLength)
        return false;
    // substr(1, size - 2) drops the first and last characters: "%SystemRoot%" looks up the
    // variable "SystemRoot".
    std::optional<std::string> value = platform::EnvironmentVariable(token.substr(1, token.size() - 2));
    if (!value || value->size() > kMaxEnvValueLength)
        value = "";
    ZB_ReplaceAll(text, token, *value, false);
    return true;
}

bool ZB_ReplaceFolderToken(std::string& text, const std::string& token, int folder, int fallback)
{
    if (token.empty() || text.find(token) == std::string::npos)
        return false;
    std::string value;
    ZB_GetSpecialFolder(value, folder, "");
    // The fallback is asked only when the first folder gives "". For example, "%APPDATA%" falls
    // back to the documents folder.
    if (value.empty() && fallback != kNoFallback)
        ZB_GetSpecialFolder(value, fallback, "");
    ZB_ReplaceAll(text, token, value, false);
    return true;
}

std::string ZB_GetSpecialFolder(std::string& out, int folder, const std::string& suffix)
{
    std::string path = platform::SpecialFolderPath(folder);
    // An over-long path counts as unresolved, so ZB_ReplaceFolderToken treats it like a missing
    // folder.
    if (path.size() > kMaxSpecialFolderLength)
        path.clear();
    out = path + suffix;
    return out;
}

bool ZB_ExpandAppDirMacros(std::string& text)
{
    if (text.find('%') == std::string::npos)
        return false;
    std::string programFolder;
    // The program folder comes from ZB_GetAppDirectory.
    return ZB_ExpandAppDirMacrosFor(text, ZB_GetAppDirectory(programFolder));
}

bool ZB_ExpandAppDirMacrosFor(std::string& text, const std::string& programFolder)
{
    if (text.find('%') == std::string::npos)
        return false;
    std::string appDir = programFolder;
    // Example: "/opt/zb/" becomes "/opt/zb", so "%APPDIR%/trees" gives "/opt/zb/trees" with a
    // single separator.
    if (!appDir.empty() && platform::IsPathSeparator(appDir.back()))
        appDir.pop_back();
    const std::string appDrive = ProgramDrive(programFolder);

    int count = 0;
    // The cap bounds the loop when a replacement value itself holds "%APPDIR%" or "%APPDRIVE%".
    // Such a value would otherwise be found and replaced again without end.
    while (count < kMaxProgramTokenReplacements) {
        // Always from the start: an unrecognised token hides every program token to its right.
        std::size_t first = text.find('%');
        // The token runs from the first "%" to the next one, so a text like "50%" with no second
        // "%" ends the scan.
        std::size_t second = first == std::string::npos ? first : text.find('%', first + 1);
        if (second == std::string::npos)
            break;
        std::string token = text.substr(first, second - first + 1);
        const std::string* value = token == "%APPDIR%"     ? &appDir
                                   : token == "%APPDRIVE%" ? &appDrive
                                                           : nullptr;
        // An empty value also ends the scan and leaves that token as written. For example,
        // "%APPDRIVE%" has no value for a network program folder.
        if (!value || value->empty())
            break;
        text.replace(first, token.size(), *value);
        ++count;
    }
    // The result is true after at least one replacement, even when the scan then stopped at some
    // other token.
    return count > 0;
}
