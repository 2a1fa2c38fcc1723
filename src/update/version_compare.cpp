/*
 * Compares two dotted versions part by part as numbers and sets a message for every result except
 * up-to-date.
 */
#include "update/version_compare.h"

#include "support/string_helpers.h"
#include "update/web_check_result.h"

int CompareVersions(const std::string& productName, const std::string& localVersion,
                    const std::string& remoteVersion, std::string& message)
{
    // Only the local version is checked for emptiness here; an empty remote version goes through
    // the walk.
    if (localVersion.empty()) {
        message = "Local version information for " + productName + " not found.";
        return kWebCheckFailed;
    }
    std::string remoteRest = remoteVersion;
    std::string localRest = localVersion;
    for (;;) {
        std::string remotePart;
        std::string localPart;
        // Both versions are split in step, one part per round, so "1.2" against "1.2.0" compares 0
        // with 0 in the third round.
        ZB_SplitFirstToken(remoteRest, remotePart, '.');
        ZB_SplitFirstToken(localRest, localPart, '.');
        // Both used up. An empty part inside a version ("1..2") reads 0 and does not end the walk.
        if (remotePart.empty() && localPart.empty() && remoteRest.empty() && localRest.empty())
            return kWebCheckUpToDate;
        const std::int32_t remote = ZB_SafeAtol(remotePart);
        const std::int32_t local = ZB_SafeAtol(localPart);
        // -1 is the wrong-format mark, so either side failing to read ends the check.
        if (local == -1 || remote == -1) {
            message = "Version information for " + productName + " in wrong format.";
            return kWebCheckFailed;
        }
        // The first unequal part decides, and later parts are never read. "1.10" against "1.9"
        // compares 10 with 9 and reports a new version.
        if (remote < local) {
            message = "You have a newer version of " + productName + " (v" + localVersion +
                      ") than what's on the web (v" + remoteVersion + ").";
            return kWebCheckNewerInstalled;
        }
        if (remote > local) {
            message = "A new version of " + productName + " is available (v" + remoteVersion + ").";
            return kWebCheckNewerPublished;
        }
    }
}
