/*
 * Wraps deleting, backing up and saving files over the platform layer. ZB_RenameToBackup walks the
 * numbered backup names and reports through a TBackupResult, which BackupFailureText turns into
 * the user's message. ZB_SaveTextFile passes the text through NormalizeLineEndsToCrlf before
 * handing it to the platform writer.
 */
#include "support/file_helpers.h"

#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "support/line_ends.h"
#include "support/path_helpers.h"

#include <cerrno>
#include <cstring>

namespace {
constexpr int kBackupNames = 98;
}

bool ZB_RemoveFile(const std::string& path)
{
    return platform::DeleteFile(path);
}

TBackupResult ZB_RenameToBackup(const std::string& path)
{
    if (!ZB_FileExists(path))
        return {};
    // Example: for "a.txt" the names tried are "a.txt.bak1", then "a.txt.bak2", and so on up to
    // "a.txt.bak98".
    for (int n = 1; n <= kBackupNames; ++n) {
        std::string candidate = path + ".bak" + std::to_string(n);
        // The rename never replaces: a name held by anything, a dangling link too, fails with
        // EEXIST and the next one is tried.
        if (platform::RenameFile(path, candidate))
            return {TBackupResult::Outcome::Renamed, std::move(candidate), 0};
        // Any other failure ends the search at once: later names are not tried, and the errno left
        // by the failed rename becomes the result's error.
        if (errno != EEXIST)
            return {TBackupResult::Outcome::RenameFailed, std::move(candidate), errno};
    }
    return {TBackupResult::Outcome::NoFreeName, "", 0};
}

std::string BackupFailureText(const std::string& path, const TBackupResult& result)
{
    switch (result.outcome) {
    case TBackupResult::Outcome::NoFreeName:
        return "All backup names from \"" + path + ".bak1\" to \"" + path + ".bak" + std::to_string(kBackupNames) +
               "\" are taken.";
    case TBackupResult::Outcome::RenameFailed:
        return "It cannot be renamed to \"" + result.backupPath + "\": " + std::strerror(result.error) + ".";
    case TBackupResult::Outcome::Renamed:
    case TBackupResult::Outcome::NoFile:
        break;
    }
    return "";
}

platform::FileWriteResult ZB_SaveTextFile(const std::string& text, const std::string& path)
{
    return platform::WriteFileContents(path, NormalizeLineEndsToCrlf(text));
}
