#pragma once
// The web version check: is a newer version of the program published than the installed one?

#include <string>

class Downloader;

// Downloads the remote version file, reads its "Program_Version" (its absence is a failure),
// replaces `webPage` by its "Override_WebPage" when that is set, compares the versions and, when a
// newer one is published, fetches the what's-new text and its excerpt (a failure there changes
// nothing). Returns a WebCheckResult with `message` as CompareVersions or the download leaves it.
int CheckWebVersion(Downloader& downloader, const std::string& productName, const std::string& versionFileAddress,
                    const std::string& localVersion, std::string& webPage, std::string& message,
                    std::string& remoteVersion, std::string& whatsNewText, std::string& whatsNewExcerpt);
