/*
 * Copies first-run files without replacing anything. ZB_SeedFileIntoDirectory resolves the source
 * folder and hands one file to SeedFile. ZB_SeedSubdirectory creates one folder and fills it
 * through ZB_CopyMissingFiles, which calls ZB_SeedSubdirectory back for every subfolder entry, so
 * the two recurse down the source tree.
 */
#include "support/seeding.h"

#include "platform/directories.h"
#include "platform/path_rules.h"
#include "support/app_directory.h"
#include "support/directory_helpers.h"
#include "support/path_helpers.h"

#include <filesystem>

namespace {

std::string Child(const std::string& folder, const std::string& name)
{
    return folder + platform::kPathSeparator + name;
}

// True when `inner` is `outer` or lies below it, after resolving links and "..".
bool IsSameOrInside(const std::string& inner, const std::string& outer)
{
    std::error_code error;
    const std::filesystem::path in = std::filesystem::weakly_canonical(inner, error);
    // A path that cannot be resolved counts as not inside, so ZB_CopyMissingFiles then goes on
    // copying.
    if (error)
        return false;
    const std::filesystem::path out = std::filesystem::weakly_canonical(outer, error);
    if (error)
        return false;
    // The appended separator makes the prefix test match whole folder names. "/a/bc/" does not
    // start with "/a/b/", while "/a/b/c/" does.
    const std::string a = in.string() + platform::kPathSeparator;
    const std::string b = out.string() + platform::kPathSeparator;
    return a.compare(0, b.size(), b) == 0;
}

bool SeedFile(const std::string& sourcePath, const std::string& sourceFolder, const std::string& fileName,
              std::string destinationFolder, bool createIfMissing)
{
    if (!ZB_FileExists(sourcePath))
        return true;
    ZB_IncludeTrailingBackslash(destinationFolder);
    // Both strings end with a separator here, so "/opt/zb" and "/opt/zb/" count as the same folder
    // and nothing is copied onto itself.
    if (destinationFolder == sourceFolder)
        return true;
    if (!ZB_DirectoryExists(destinationFolder)) {
        if (createIfMissing)
            ZB_ForceDirectories(destinationFolder);
        // The result of ZB_ForceDirectories is not used; the folder's existence is checked again
        // instead.
        if (!ZB_DirectoryExists(destinationFolder))
            return false;
    }
    const std::string destinationPath = destinationFolder + fileName;
    if (ZB_FileExists(destinationPath))
        return true;
    return ZB_CopyFile(sourcePath, destinationPath);
}

} // namespace

bool ZB_SeedFileIntoDirectory(const std::string& sourceFolder, const std::string& fileName,
                              const std::string& destinationFolder, bool createIfMissing)
{
    std::string source = sourceFolder;
    if (source.empty())
        ZB_GetAppDirectory(source);
    ZB_IncludeTrailingBackslash(source);
    const std::string sourcePath = source + fileName;
    const bool seeded = SeedFile(sourcePath, source, fileName, destinationFolder, createIfMissing);
    // This runs whatever SeedFile returned, and its result is not used.
    ZB_DeleteVirtualStoreCopy(sourcePath);
    return seeded;
}

bool ZB_SeedSubdirectory(const std::string& subfolder, const std::string& destinationParent,
                         const std::string& sourceParent)
{
    std::string destination = destinationParent;
    ZB_IncludeTrailingBackslash(destination);
    destination += subfolder;
    // An existing folder returns before any copy, so a folder the user emptied is not filled
    // again.
    if (ZB_DirectoryExists(destination))
        return true;
    ZB_ForceDirectories(destination);
    if (!ZB_DirectoryExists(destination))
        return false;
    if (!sourceParent.empty()) {
        std::string source = sourceParent;
        ZB_IncludeTrailingBackslash(source);
        source += subfolder;
        if (ZB_DirectoryExists(source))
            ZB_CopyMissingFiles(source, destination);
    }
    return true;
}

bool ZB_CopyMissingFiles(const std::string& sourceFolder, const std::string& destinationFolder)
{
    if (IsSameOrInside(destinationFolder, sourceFolder))
        return true;
    platform::ForEachDirectoryEntry(sourceFolder, "*.*", [&](const platform::DirectoryEntry& entry) {
        const std::string source = Child(sourceFolder, entry.name);
        const std::string destination = Child(destinationFolder, entry.name);
        if (entry.isDirectory)
            ZB_SeedSubdirectory("", destination, source);
        else if (!ZB_FileExists(destination))
            ZB_CopyFile(source, destination);
    });
    return true;
}

bool ZB_CopyFile(const std::string& source, const std::string& destination)
{
    return platform::CopyFileNoOverwrite(source, destination);
}

bool ZB_DeleteVirtualStoreCopy(const std::string& /*path*/)
{
    return false;
}
