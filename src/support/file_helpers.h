#pragma once
// File operations of the text helpers. None throws; results say what happened.

#include "platform/file_writer.h"

#include <optional>
#include <string>

// Deletes the file; true when it was deleted.
bool ZB_RemoveFile(const std::string& path);

// What became of a file that was to be kept under a backup name.
struct TBackupResult {
    enum class Outcome { Renamed, NoFile, NoFreeName, RenameFailed };
    Outcome outcome = Outcome::NoFile;
    std::string backupPath; // Renamed: the file's new name; RenameFailed: the name it could not take
    int error = 0;          // RenameFailed: the system's error number
};

// Renames an existing file to the first free name of path + ".bak1" ... ".bak98": a name that
// anything holds (a file, a folder, a dangling link) is skipped. Nothing happens for a missing
// file or when all 98 names are taken; nothing is ever overwritten.
TBackupResult ZB_RenameToBackup(const std::string& path);

// Why the file of `path` could not be kept under a backup name, in the words the user sees; ""
// when it was renamed or was not there.
std::string BackupFailureText(const std::string& path, const TBackupResult& result);

// Writes the text as the file's new contents with every line break (CR LF, lone CR, lone LF) as
// CR LF, and no line break added at the end, through platform::WriteFileContents: false (the
// writer's result, which says why), with the old file untouched, when it cannot be written.
platform::FileWriteResult ZB_SaveTextFile(const std::string& text, const std::string& path);
