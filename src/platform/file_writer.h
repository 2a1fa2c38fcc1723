#pragma once
// The one way the program writes a file: trees, item files, variable sets, the settings file,
// exported XML and other text files, INI files, registry keys, the updater's redirect file and
// the result file. The whole contents are built first and handed over at once.
//
// | the path names                          | what happens                                          |
// |-----------------------------------------|-------------------------------------------------------|
// | nothing (the folder exists)             | a new file, permissions 0666 less the umask           |
// | a symbolic link (or a chain of them)    | the file the link names is written; the link stays,   |
// |                                         | and a dangling link gets its file created             |
// | a regular file the user may write       | replaced: a temporary file in the same folder takes   |
// |                                         | the bytes, is flushed to disk and renamed over it;    |
// |                                         | permission bits (and owner, where allowed) are kept   |
// | a file without write permission, or     | refused with EACCES, untouched; a file with no write  |
// |   without any write bit                 | bit at all is read-only even for root                 |
// | a folder                                | refused with EISDIR                                   |
// | a pipe or a device                      | written to as a stream (a pipe without a reader fails |
// |                                         | at once with ENXIO rather than wait)                  |
// | a writable file in a folder the user    | refused (`folderLocked`), untouched: it could only be |
// |   may not write (or in a sticky folder, |   overwritten in place, and a crash in the middle of  |
// |   when the file is someone else's)      |   that would leave a file that is neither version     |
//
// Temporary names are short (".qm" + 8 hexadecimal digits + ".tmp") whatever the target's name,
// so a name near the file system's limit can be replaced. The writer holds an exclusive lock
// (flock) on its temporary file until the file has its final name, which tells a leftover of an
// interrupted write from one being written. On every failure the temporary file is removed and the
// target keeps its old contents.

#include <string>
#include <string_view>

namespace platform {

struct FileWriteResult {
    // Create: the file could not be created or opened (the system's error number in `error`);
    // Write: it was opened but its bytes could not be written.
    enum class Failure { None, Create, Write };
    Failure failure = Failure::None;
    int error = 0;
    // The file may be written, but its folder may not take the new file that would replace it.
    bool folderLocked = false;

    explicit operator bool() const { return failure == Failure::None; }
};

FileWriteResult WriteFileContents(const std::string& path, std::string_view contents);

// The file a path stands for: symbolic links in its last part are followed (at most 40 of them),
// a relative link target taken from the link's folder. A path that is no link comes back as it is.
std::string ResolveFileLinks(const std::string& path);

// The system's text for the failure's error number ("Permission denied"), and why for a locked folder.
std::string FileWriteErrorText(const FileWriteResult& result);

// Removes the temporary files that interrupted writes (a kill, a crash, a power cut) left in
// `folder`: regular files named as the writer names them that no running writer holds locked.
void RemoveLeftoverTemporaryFiles(const std::string& folder);

} // namespace platform
