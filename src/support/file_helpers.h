#pragma once
// File operations of the text helpers. None throws; results say what happened.

#include <optional>
#include <string>

// Deletes the file; true when it was deleted.
bool ZB_RemoveFile(const std::string& path);

// Renames an existing file to the first of path + ".bak1" ... ".bak98" for which ZB_FileExists is
// false. Nothing happens for a missing file or when all 98 names are taken; a failed rename is
// ignored, and an existing file is never overwritten.
void ZB_RenameToBackup(const std::string& path);
// The same, telling the name the file now has; nullopt when it was not renamed.
std::optional<std::string> ZB_RenameToFreeBackupName(const std::string& path);

// Writes the text as the file's new contents with every line break (CR LF, lone CR, lone LF) as
// CR LF, and no line break added at the end, through platform::WriteFileContents: false, with
// the old file untouched, when it cannot be written.
bool ZB_SaveTextFile(const std::string& text, const std::string& path);
