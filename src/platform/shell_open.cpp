#include "platform/shell_open.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform
{

bool ShellOpen(const std::string& target)
{
    if (target.empty() || target.find('\0') != std::string::npos)
        return false;
    // xdg-open would read a leading "-" as one of its options.
    std::string argument = target.front() == '-' ? "./" + target : target;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    // Reaped in the background: the opener may live as long as the program it starts.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace platform
