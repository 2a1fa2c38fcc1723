#pragma once
// The output target of the Close button: "" (none), "stdout", or a file name. A relative file name
// belongs to the caller: it names a file below the working directory the program was started from.

#include <cstdio>
#include <string>

inline constexpr char kStandardOutputTarget[] = "stdout";

// The file the target names: "" for "" and "stdout"; an absolute path as it stands; any other path
// below `callerFolder` (which ends with a separator; "" leaves it relative).
std::string ResultFilePath(const std::string& target, const std::string& callerFolder);

// Writes the result view's text (CR LF line ends) to the target, in UTF-8 like the arguments that
// filled it in (the program's text is Windows-1252). "stdout": with LF line ends and
// one LF added, to `standardOutput`, flushed. A file: written by platform::WriteFileContents, with
// CR LF line ends and nothing added; a file that cannot be written is left as it is, and one line
// naming it and the reason goes to `standardError`. "" writes nothing.
void WriteResultText(std::string text, const std::string& target, const std::string& callerFolder,
                     std::FILE* standardOutput, std::FILE* standardError);

// Removes the file an unused target names, when it exists, ignoring failure: a caller that finds no
// file knows the window was not closed with its Close button. Only a regular file is removed: a
// device, a pipe or a symbolic link (and what it points to) stays as it is.
void RemoveUnusedResultFile(const std::string& target, const std::string& callerFolder);
