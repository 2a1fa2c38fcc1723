#include "platform/detached_process.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

bool StartDetachedProcess(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                          bool searchPath)
{
    if (arguments.empty() || arguments.front().empty())
        return false;
    std::vector<std::string> copies(arguments);
    std::vector<char*> argv;
    for (std::string& argument : copies) {
        if (argument.find('\0') != std::string::npos)
            return false;
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    if (workingDirectory.find('\0') != std::string::npos)
        return false;

    // The program runs as a grandchild in a session of its own: the short-lived child that starts
    // it is reaped here at once, and the program is adopted and reaped by the system. Its start
    // result comes back as the child's exit status. Everything is prepared before the fork.
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::setsid();
        // An ignored signal stays ignored across exec; the program started gets the usual SIGPIPE.
        ::signal(SIGPIPE, SIG_DFL);
        if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0)
            ::_exit(1);
        pid_t program = 0;
        const int result = searchPath ? ::posix_spawnp(&program, argv[0], nullptr, nullptr, argv.data(), environ)
                                      : ::posix_spawn(&program, argv[0], nullptr, nullptr, argv.data(), environ);
        ::_exit(result == 0 ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace platform
