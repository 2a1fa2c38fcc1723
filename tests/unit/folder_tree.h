#pragma once
// Building and inspecting small trees of files in a test's folder.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

// Writes `bytes` to `path`, creating missing parent folders; returns the path.
inline std::string WriteFileAt(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Every file and folder below `root`, relative to it; folders end with "/". Empty when `root` is
// missing.
inline std::set<std::string> ListTree(const std::string& root)
{
    std::set<std::string> entries;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        std::string relative = it->path().lexically_relative(root).string();
        entries.insert(it->is_directory() ? relative + "/" : relative);
    }
    return entries;
}
