#pragma once
// First-run seeding: the settings file and the user-data folders shipped beside the program are
// copied into the configuration directory, but only what is missing there. Nothing at the
// destination is ever replaced.

#include <string>

// Copies sourceFolder + fileName into destinationFolder unless a file of that name is there
// (sourceFolder "" means the program folder). The destination folder is created first when
// `createIfMissing`. True also when nothing had to be copied (no source file, or the destination is
// the source folder); false when the destination folder is missing or the copy failed.
bool ZB_SeedFileIntoDirectory(const std::string& sourceFolder, const std::string& fileName,
                              const std::string& destinationFolder, bool createIfMissing);

// Creates destinationParent/subfolder when it is missing and fills it from sourceParent/subfolder
// (sourceParent "" copies nothing). An existing folder is left exactly as it is. False only when the
// folder could not be created.
bool ZB_SeedSubdirectory(const std::string& subfolder, const std::string& destinationParent,
                         const std::string& sourceParent);

// Copies every file of sourceFolder that destinationFolder lacks, and every missing subfolder with
// all it holds; subfolders that exist at the destination are left alone. A destination inside the
// source is not filled, so the copy cannot feed on itself. Always true.
bool ZB_CopyMissingFiles(const std::string& sourceFolder, const std::string& destinationFolder);

// Copies a file to a destination that does not exist yet; false when the copy fails or the
// destination exists.
bool ZB_CopyFile(const std::string& source, const std::string& destination);

// Removes the file-virtualization shadow of a file under the program-files folder. This platform
// keeps no such shadows: always false.
bool ZB_DeleteVirtualStoreCopy(const std::string& path);
