/*
 * Makes the updater's path absolute and starts it detached, with that path as the first argument
 * and the given arguments after it.
 */
#include "update/updater_launch.h"

#include "platform/detached_process.h"

#include <filesystem>

bool LaunchUpdater(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingDirectory)
{
    // Empty paths and paths holding a zero byte are refused before any filesystem call.
    if (program.empty() || program.find('\0') != std::string::npos)
        return false;
    // Resolved before the program's working directory changes.
    std::error_code error;
    std::string path = std::filesystem::absolute(program, error).string();
    if (error)
        return false;
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return platform::StartDetachedProcess(argv, workingDirectory, false);
}
