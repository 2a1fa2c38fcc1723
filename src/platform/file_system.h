#pragma once
// File calls over POSIX; files are written by platform/file_writer.h. Every function reports
// failure in its result and never throws. A path holding a NUL byte names no file: it fails
// instead of acting on a shorter name.

#include <cstddef>
#include <string>

namespace platform {

enum class FileKind { Missing, File, Directory };

// What the path names, following symbolic links; anything that cannot be examined is Missing.
FileKind GetFileKind(const std::string& path);
bool IsDirectory(const std::string& path);
// A regular file, or a symbolic link to one: not a folder, pipe, device, socket or dangling link.
bool IsRegularFile(const std::string& path);
// True when the path names anything at all, a dangling symbolic link included.
bool PathTaken(const std::string& path);
// True when the two paths name one file or folder, however spelt ("a//b/", "a/./b", a linked
// folder); paths of which one is missing compare by their cleaned-up spelling.
bool SameFile(const std::string& first, const std::string& second);

// Renames a file or folder; fails rather than replace an existing target. On failure errno says why.
bool RenameFile(const std::string& from, const std::string& to);

// Deletes a file (not a folder).
bool DeleteFile(const std::string& path);

// Deletes the path only when it names a regular file itself that is not write-protected (no write
// bit, as the file writer treats it): a symbolic link (and what it points to), a device, a pipe, a
// socket, a folder or a read-only file is left alone, and the result is false.
bool DeleteRegularFile(const std::string& path);

bool SetCurrentDirectory(const std::string& path);

enum class ReadStatus { Ok, CannotOpen, TooLarge, ReadError };

// Reads the whole file into `contents` (left empty unless the result is Ok). Files larger than
// `maxBytes` are refused with TooLarge before anything is read. Folders, pipes and sockets give
// CannotOpen, and nothing waits for data that has not arrived. CannotOpen and ReadError leave the
// reason in errno.
ReadStatus ReadWholeFile(const std::string& path, std::string& contents, std::size_t maxBytes);

} // namespace platform
