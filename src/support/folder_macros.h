#pragma once
// Folder tokens between percent signs ("%MYDOCUMENTS%", "%APPDATA%", "%APPDIR%"...) turned into
// paths: environment variables, the shell's special folders and the program's own folder. Every
// token is matched exactly and case-sensitively; the functions work in place and only report
// whether something was replaced.

#include <string>

// Expands "%NAME%" environment references (names without regard to case; unset ones stay as
// written) into at most 4,095 bytes, then applies ZB_ExpandFolderMacros. A text that does not fit
// expands to "". The result is stored in `out` and returned.
std::string ZB_ExpandEnvironmentAndMacros(std::string& out, const std::string& source);

// Replaces "%SystemRoot%" and "%WinDir%" from the environment, then the folder tokens in a fixed
// order, then "%APPDIR%" and "%APPDRIVE%". Each step sees what the steps before left. True when any
// token was replaced; false at once for a text without "%".
bool ZB_ExpandFolderMacros(std::string& text);

// Replaces every occurrence of `token` (3 to 2,023 characters) by the environment variable named by
// the token without its first and last character; a variable that is unset or longer than 2,022
// characters removes the token. True when the token occurs and has an allowed length.
bool ZB_ReplaceEnvToken(std::string& text, const std::string& token);

// Replaces every occurrence of `token` by the special folder `folder` (a CSIDL number), or by
// `fallback` when that folder yields no path and `fallback` is not -1; an unresolved folder removes
// the token. True when the token occurs.
bool ZB_ReplaceFolderToken(std::string& text, const std::string& token, int folder, int fallback);

// The special folder's path (without a trailing separator; "" for a virtual folder, one that cannot
// be resolved or one longer than 259 bytes) followed by `suffix`, stored in `out` and returned.
std::string ZB_GetSpecialFolder(std::string& out, int folder, const std::string& suffix);

// Replaces "%APPDIR%" and "%APPDRIVE%" from the program folder, rescanning from the start after each
// replacement; the first token that is not one of them, or has no value, ends the scan. At most 26
// replacements. True when at least one was made.
bool ZB_ExpandAppDirMacros(std::string& text);

// ZB_ExpandAppDirMacros for a given program folder (ending with a separator).
bool ZB_ExpandAppDirMacrosFor(std::string& text, const std::string& programFolder);
