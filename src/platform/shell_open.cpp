#include "platform/shell_open.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

bool ShellOpen(const std::string& target)
{
    if (target.empty() || target.find('\0') != std::string::npos)
        return false;
    // xdg-open would read a leading "-" as one of its options.
    std::string argument = target.front() == '-' ? "./" + target : target;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), argument.data(), nullptr};

    // The opener may live as long as the program it starts, so it runs as a grandchild in a session
    // of its own: the short-lived child that starts it is reaped here at once, and the opener is
    // adopted and reaped by the system. Its start result comes back as the child's exit status.
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::setsid();
        pid_t opener = 0;
        ::_exit(::posix_spawnp(&opener, argv[0], nullptr, nullptr, argv, environ) == 0 ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace platform
