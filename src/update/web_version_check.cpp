/*
 * Runs one web version check. It downloads the version file, then reads its program version, its
 * what's-new setting and its web-page override from the same local copy. It compares the versions
 * and, only when a newer one is published, fetches the what's-new text.
 */
#include "update/web_version_check.h"

#include "update/version_compare.h"
#include "update/version_file.h"
#include "update/web_check_result.h"
#include "update/whats_new.h"

int CheckWebVersion(Downloader& downloader, const std::string& productName, const std::string& versionFileAddress,
                    const std::string& localVersion, std::string& webPage, std::string& message,
                    std::string& remoteVersion, std::string& whatsNewText, std::string& whatsNewExcerpt)
{
    std::string finalAddress;
    std::string localFile;
    if (DownloadVersionFile(downloader, productName, versionFileAddress, finalAddress, message, localFile) == -1)
        return kWebCheckFailed;
    // The return values are not used; an empty `remoteVersion` stands for a missing tag and is
    // tested below.
    ReadProgramVersion(localFile, remoteVersion);
    std::string whatsNewSetting;
    ReadWhatsNewFile(localFile, whatsNewSetting);
    if (remoteVersion.empty()) {
        message = "Remote version information for " + productName + " not found in " + finalAddress;
        if (finalAddress != versionFileAddress)
            message += " (originally " + versionFileAddress + " before redirect)";
        return kWebCheckFailed;
    }
    // Without an override, `webPage` keeps the caller's value.
    std::string override;
    ReadOverrideWebPage(localFile, override);
    if (!override.empty())
        webPage = override;
    const int result = CompareVersions(productName, localVersion, remoteVersion, message);
    if (result == kWebCheckNewerPublished) {
        // FetchWhatsNew's message goes here and is dropped, so a failed what's-new fetch never
        // replaces the comparison's message to the user.
        std::string discarded;
        FetchWhatsNew(downloader, productName, finalAddress, whatsNewSetting, discarded, whatsNewText, whatsNewExcerpt,
                      localVersion, remoteVersion);
    }
    return result;
}
