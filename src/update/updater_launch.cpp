#include "update/updater_launch.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

struct FileActions {
    FileActions() { valid = ::posix_spawn_file_actions_init(&actions) == 0; }
    ~FileActions()
    {
        if (valid)
            ::posix_spawn_file_actions_destroy(&actions);
    }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t actions;
    bool valid;
};

bool HasNul(const std::string& text)
{
    return text.find('\0') != std::string::npos;
}

} // namespace

bool LaunchUpdater(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingDirectory)
{
    if (program.empty() || HasNul(program) || HasNul(workingDirectory))
        return false;
    for (const std::string& argument : arguments) {
        if (HasNul(argument))
            return false;
    }
    // Resolved before the child changes its directory.
    std::error_code error;
    std::string path = std::filesystem::absolute(program, error).string();
    if (error)
        return false;
    FileActions fileActions;
    if (!fileActions.valid ||
        (!workingDirectory.empty() &&
         ::posix_spawn_file_actions_addchdir_np(&fileActions.actions, workingDirectory.c_str()) != 0))
        return false;
    std::vector<std::string> argumentCopies;
    argumentCopies.reserve(arguments.size() + 1);
    argumentCopies.push_back(path);
    argumentCopies.insert(argumentCopies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argumentCopies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, path.c_str(), &fileActions.actions, nullptr, argv.data(), environ) != 0)
        return false;
    // Reaped in the background: the updater lives on its own.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
