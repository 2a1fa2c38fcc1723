#pragma once
// The output target of the Close button: "" (none), "stdout", or a file name. A file name without
// a folder names a file in the program folder.

#include <cstdio>
#include <string>

inline constexpr char kStandardOutputTarget[] = "stdout";

// The file the target names: "" for "" and "stdout"; a name without a separator is taken inside
// `programFolder` (which ends with a separator); any other target as it stands.
std::string ResultFilePath(const std::string& target, const std::string& programFolder);

// Writes the result view's text (CR LF line ends) to the target. "stdout": with LF line ends and
// one LF added, to `standardOutput`, flushed. A file: written by platform::WriteFileContents, with
// CR LF line ends and nothing added; a file that cannot be written is left as it is, and one line
// naming it and the reason goes to `standardError`. "" writes nothing.
void WriteResultText(std::string text, const std::string& target, const std::string& programFolder,
                     std::FILE* standardOutput, std::FILE* standardError);

// Removes the file an unused target names, when it exists, ignoring failure: a caller that finds no
// file knows the window was not closed with its Close button. Only a regular file is removed: a
// device, a pipe or a symbolic link (and what it points to) stays as it is.
void RemoveUnusedResultFile(const std::string& target, const std::string& programFolder);
