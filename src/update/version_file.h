#pragma once
// The remote version file: downloading it (following its own redirect overrides) and reading its
// tagged values.

#include <string>

class Downloader;

// Most "Override_VersionFileRemote" redirects followed; the next one is an error.
inline constexpr int kMaxVersionFileRedirects = 10;

// Downloads `startAddress`, then the address its "Override_VersionFileRemote" names, and so on,
// until a copy has no override (or names its own address). Returns 1 with `localFile` the path of
// the last copy and `finalAddress` its address; -1 with `message` set when a download fails or
// more than kMaxVersionFileRedirects redirects are found.
int DownloadVersionFile(Downloader& downloader, const std::string& productName, const std::string& startAddress,
                        std::string& finalAddress, std::string& message, std::string& localFile);

// The value between "<key>" and "</key>" on the first line of the file that carries that pair;
// false with `value` "" when no line does or the file cannot be read.
bool ReadTaggedValue(const std::string& filePath, std::string& value, const std::string& key);

// ReadTaggedValue with the version file's four keys.
bool ReadProgramVersion(const std::string& filePath, std::string& value);
bool ReadWhatsNewFile(const std::string& filePath, std::string& value);
bool ReadOverrideVersionFileRemote(const std::string& filePath, std::string& value);
bool ReadOverrideWebPage(const std::string& filePath, std::string& value);
