#pragma once
// Path tests and separator handling. Paths use the platform's separator and path rules
// (platform/path_rules.h); only the separator counts as one.

#include <string>

// True for a network path and for every non-empty path that is not an absolute local path:
// such paths are taken as existing without looking at the disk.
bool ZB_IsUncOrRelativePath(const std::string& path);

// True for an existing file that is not a folder, and, without a disk test, for every path for
// which ZB_IsUncOrRelativePath is true. The empty path is false.
bool ZB_FileExists(const std::string& path);

// Removes one trailing separator from a text of at least two characters.
void ZB_ExcludeTrailingSlash(std::string& text);

// Appends a separator to a non-empty text that does not end in one.
void ZB_IncludeTrailingBackslash(std::string& text);

// The path up to its last separator that is neither its first nor its last character, without that
// separator ("/a/b/" and "/a/b" give "/a"); the path unchanged when there is none.
std::string ZB_ParentDirectory(const std::string& path);
