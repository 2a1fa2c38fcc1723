#pragma once
// Fetching the maker's what's-new text next to the remote version file and cutting its excerpt.

#include <cstdint>
#include <string>

class Downloader;

// Most bytes of a what's-new file that are loaded.
inline constexpr std::int32_t kMaxWhatsNewBytes = 999999;

// DownloadWhatsNewText, then ExtractWhatsNewExcerpt on the text; -1 when nothing was fetched (the
// excerpt is then untouched).
int FetchWhatsNew(Downloader& downloader, const std::string& productName, const std::string& versionFileAddress,
                  const std::string& whatsNewSetting, std::string& message, std::string& whatsNewText,
                  std::string& excerpt, const std::string& localVersion, const std::string& remoteVersion);

// Loads the what's-new text named by the version file's "WhatsNewFile" value: "" means
// "whatsnew.txt" beside the version file, "none" means none (-1, nothing touched), a value holding
// "://" is an address of its own, any other value is a name relative to the version file's folder.
// 1 when the text was loaded.
int DownloadWhatsNewText(Downloader& downloader, const std::string& productName,
                         const std::string& versionFileAddress, const std::string& whatsNewSetting,
                         std::string& message, std::string& whatsNewText);

// Downloads `address` (following version-file overrides) and loads at most `maxSize` bytes of it,
// up to the first zero byte, into `contents`; with `deleteAfter` the local copy is removed
// afterwards. 1 on success; -1 with `message` set on failure.
int DownloadFileToString(Downloader& downloader, const std::string& productName, const std::string& address,
                         std::string& finalAddress, std::string& message, std::string& contents,
                         std::int32_t maxSize, bool deleteAfter);
