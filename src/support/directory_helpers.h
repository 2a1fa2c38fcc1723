#pragma once
// Folder helpers of the configuration directory resolver and the first-run seeding.

#include <string>

// Creates every missing folder of `path`, outermost first. Parts are split at "/" outside double
// quotes and trimmed; empty parts are skipped. A leading "/" starts at the root; a network path
// ("//server/share/...") takes its server and share as existing and creates only below them; any
// other path is walked from the current directory. False at the first folder that cannot be made
// (those made before stay); a part holding a double quote is never made. "" gives true.
bool ZB_ForceDirectories(const std::string& path);

// True for an existing folder.
bool ZB_DirectoryExists(const std::string& path);

// True when the probe file "testing_configdir_writability.dat" can be created in `directory`; the
// probe is removed again at once. An empty directory is never probed.
bool ZB_IsDirectoryWritable(const std::string& directory);

// Deletes a file; true when it was deleted.
bool ZB_DeleteFile(const std::string& path);

// Per-user documents folders exist here, as on Windows Vista and later.
bool ZB_IsVistaOrLater();
