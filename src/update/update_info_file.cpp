/*
 * Finds the first "*.pqupdate" entry of a folder that is not a folder itself and reads its tagged
 * lines; ReadUpdateInfo chains the two.
 */
#include "update/update_info_file.h"

#include "platform/directories.h"
#include "platform/path_rules.h"
#include "update/tagged_lines.h"

std::string FindUpdateInfoFile(const std::string& folder)
{
    std::string found;
    // The callback sees every entry, and found.empty() keeps the first match in the listing's
    // order.
    platform::ForEachDirectoryEntry(folder, "*.pqupdate", [&](const platform::DirectoryEntry& entry) {
        if (found.empty() && !entry.isDirectory)
            found = folder + platform::kPathSeparator + entry.name;
    });
    return found;
}

bool ParseUpdateInfoFile(const std::string& path, std::string& webPage, std::string& localVersion,
                         std::string& versionFileRemote)
{
    webPage.clear();
    localVersion.clear();
    versionFileRemote.clear();
    bool found = false;
    // The reader's result is ignored: a file that cannot be read leaves all three outputs cleared
    // and returns false.
    ForEachTaggedLine(path, [&](std::string_view line) {
        // Only the WebPage pair decides the result. Every line is checked for all three pairs, and
        // a value is replaced only when its pair is found.
        if (FindTaggedValue(line, "<WebPage>", "</WebPage>", webPage))
            found = true;
        FindTaggedValue(line, "<VersionFileRemote>", "</VersionFileRemote>", versionFileRemote);
        FindTaggedValue(line, "<Version>", "</Version>", localVersion);
        return true;
    });
    return found;
}

bool ReadUpdateInfo(const std::string& folder, std::string& webPage, std::string& localVersion,
                    std::string& versionFileRemote)
{
    const std::string path = FindUpdateInfoFile(folder);
    // Returning here, before the parse clears them, leaves the outputs untouched.
    if (path.empty())
        return false;
    return ParseUpdateInfoFile(path, webPage, localVersion, versionFileRemote);
}
