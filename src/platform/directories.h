#pragma once
// Folder services in the shape of the Windows calls that the support library makes: one-level
// folder creation, enumeration with "*.*"-style patterns, and file copies that never replace.

#include <functional>
#include <string>
#include <string_view>

namespace platform
{

// Creates the one folder `path`; false when it exists already or cannot be made.
bool CreateDirectory(const std::string& path);

struct DirectoryEntry {
    std::string name;
    bool isDirectory; // a real folder; a symbolic link to one does not count, so walks cannot loop
};

// Windows file-name pattern: "*" and "?" wildcards, letters compared without regard to case, and a
// final ".*" that also matches a name without any extension, so "*.*" matches every name.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

// Calls `visit` for each entry of `folder` (without "." and "..") whose name matches `pattern`, in
// the order the file system gives them. False when the folder cannot be read.
bool ForEachDirectoryEntry(const std::string& folder, std::string_view pattern,
                           const std::function<void(const DirectoryEntry&)>& visit);

// Copies `source` to `destination` unless that already exists. The copy is written to a temporary
// file beside the destination and then moved into place, so a failed copy leaves nothing behind.
bool CopyFileNoOverwrite(const std::string& source, const std::string& destination);

} // namespace platform
