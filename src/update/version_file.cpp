/*
 * Downloads the remote version file, following each copy's "Override_VersionFileRemote" to the
 * next address, and reads single tagged values out of a local copy. DownloadVersionFile loops
 * download, read override, move on, and leaves `finalAddress` at the last address fetched. Every
 * Read* wrapper goes through ReadTaggedValue, which scans the file line by line and keeps the
 * first line that carries the key's pair.
 */
#include "update/version_file.h"

#include "support/path_helpers.h"
#include "update/downloader.h"
#include "update/tagged_lines.h"

namespace {

// Gives "" when no redirect was followed, so a message names the start address only when it
// differs from the final one.
std::string RedirectSuffix(const std::string& finalAddress, const std::string& startAddress)
{
    return finalAddress == startAddress ? "" : " (originally " + startAddress + " before redirect)";
}

} // namespace

int DownloadVersionFile(Downloader& downloader, const std::string& productName, const std::string& startAddress,
                        std::string& finalAddress, std::string& message, std::string& localFile)
{
    int redirects = 0;
    finalAddress = startAddress;
    for (;;) {
        // A failed download becomes "", which the break test below catches before any override is
        // followed.
        localFile = downloader.DownloadToCacheFile(finalAddress).value_or("");
        std::string override;
        ReadOverrideVersionFileRemote(localFile, override);
        // Stops on a failed download, on a copy without an override, or on one naming its own
        // address, so a file that points at itself does not loop.
        if (localFile.empty() || override.empty() || override == finalAddress)
            break;
        finalAddress = override;
        // Ten redirects are followed; the eleventh makes the count 11, which is past
        // kMaxVersionFileRedirects (10). By then `finalAddress` is already the address named by
        // the eleventh redirect.
        if (++redirects > kMaxVersionFileRedirects) {
            message = "Too many redirect Overrides for " + productName + " found in " + finalAddress +
                      RedirectSuffix(finalAddress, startAddress);
            return -1;
        }
    }
    if (!localFile.empty() && ZB_FileExists(localFile))
        return 1;
    // Nothing was sent: "Could not download" would send the user looking at the network.
    if (const std::string failure = downloader.CacheFolderFailure(); !failure.empty()) {
        message = failure;
        return -1;
    }
    message = "Could not download internet version file for " + productName + " at " + finalAddress +
              RedirectSuffix(finalAddress, startAddress);
    return -1;
}

bool ReadTaggedValue(const std::string& filePath, std::string& value, const std::string& key)
{
    // Cleared first, so a file without the key leaves "".
    value.clear();
    const std::string openTag = "<" + key + ">";
    const std::string closeTag = "</" + key + ">";
    bool found = false;
    ForEachTaggedLine(filePath, [&](std::string_view line) {
        found = FindTaggedValue(line, openTag, closeTag, value);
        // Returning false once the pair is found stops the scan, so the first matching line wins.
        return !found;
    });
    return found;
}

bool ReadProgramVersion(const std::string& filePath, std::string& value)
{
    return ReadTaggedValue(filePath, value, "Program_Version");
}

bool ReadWhatsNewFile(const std::string& filePath, std::string& value)
{
    return ReadTaggedValue(filePath, value, "WhatsNewFile");
}

bool ReadOverrideVersionFileRemote(const std::string& filePath, std::string& value)
{
    return ReadTaggedValue(filePath, value, "Override_VersionFileRemote");
}

bool ReadOverrideWebPage(const std::string& filePath, std::string& value)
{
    return ReadTaggedValue(filePath, value, "Override_WebPage");
}
