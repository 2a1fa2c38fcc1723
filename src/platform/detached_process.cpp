#include "platform/detached_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// The arguments as the spawn functions take them; empty when one holds a NUL byte.
class ArgumentVector
{
public:
    explicit ArgumentVector(const std::vector<std::string>& arguments)
        : strings_(arguments)
    {
        if (strings_.empty() || strings_.front().empty())
            return;
        for (std::string& argument : strings_) {
            if (argument.find('\0') != std::string::npos) {
                pointers_.clear();
                return;
            }
            pointers_.push_back(argument.data());
        }
        pointers_.push_back(nullptr);
    }

    bool empty() const { return pointers_.empty(); }
    char* const* get() const { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

// Runs `work` in a short-lived child in a session of its own, which is reaped here at once; what
// the work starts is adopted and reaped by the system. The work's result (0 for success) comes
// back as the child's exit status. Everything must be prepared before: after the fork only
// async-signal-safe calls are allowed.
template <typename Work> bool RunInShortLivedChild(Work work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::setsid();
        // An ignored signal stays ignored across exec; the program started gets the usual SIGPIPE.
        ::signal(SIGPIPE, SIG_DFL);
        ::_exit(work());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int Spawn(pid_t* program, char* const* argv, bool searchPath)
{
    return searchPath ? ::posix_spawnp(program, argv[0], nullptr, nullptr, argv, environ)
                      : ::posix_spawn(program, argv[0], nullptr, nullptr, argv, environ);
}

constexpr int kReportFd = 3;

// The watcher, in the process forked for it: keeps only the standard streams and the report
// descriptor, starts the program, waits for it and reports how it ended.
[[noreturn]] void Watch(char* const* argv, int reportFd)
{
    if (reportFd != kReportFd && ::dup2(reportFd, kReportFd) < 0)
        ::_exit(1);
    ::fcntl(kReportFd, F_SETFD, FD_CLOEXEC); // the program started must not hold the report open
    if (::close_range(kReportFd + 1, ~0U, 0) != 0) {
        rlimit limit{};
        const rlim_t last = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                                ? limit.rlim_cur
                                : 65536;
        for (rlim_t fd = kReportFd + 1; fd < last; ++fd)
            ::close(static_cast<int>(fd));
    }
    // Standard output may be carrying the letter to a script: what the program, and whatever it
    // starts, prints goes to standard error instead.
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    // Only this watcher may reap the program, whatever handler it inherited.
    ::signal(SIGCHLD, SIG_DFL);
    ProcessEnd end;
    pid_t program = 0;
    const int result = Spawn(&program, argv, true);
    if (result != 0) {
        end = {ProcessEnd::Kind::NotStarted, result};
    } else {
        int status = 0;
        while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
        }
        end = WIFSIGNALED(status) ? ProcessEnd{ProcessEnd::Kind::Signalled, WTERMSIG(status)}
                                  : ProcessEnd{ProcessEnd::Kind::Exited, WEXITSTATUS(status)};
    }
    // One write of a few bytes: it arrives whole or not at all.
    [[maybe_unused]] const ssize_t written = ::write(kReportFd, &end, sizeof end);
    ::_exit(0);
}

} // namespace

bool StartDetachedProcess(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                          bool searchPath)
{
    const ArgumentVector argv(arguments);
    if (argv.empty() || workingDirectory.find('\0') != std::string::npos)
        return false;
    return RunInShortLivedChild([&] {
        if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0)
            return 1;
        pid_t program = 0;
        return Spawn(&program, argv.get(), searchPath) == 0 ? 0 : 1;
    });
}

FileDescriptor StartWatchedProcess(const std::vector<std::string>& arguments)
{
    const ArgumentVector argv(arguments);
    int ends[2];
    if (argv.empty() || ::pipe2(ends, O_CLOEXEC) != 0)
        return FileDescriptor(-1);
    FileDescriptor readEnd(ends[0]);
    FileDescriptor writeEnd(ends[1]);
    const bool started = RunInShortLivedChild([&] {
        const pid_t watcher = ::fork();
        if (watcher == 0) {
            ::close(readEnd.get());
            Watch(argv.get(), writeEnd.get());
        }
        return watcher < 0 ? 1 : 0;
    });
    return started ? std::move(readEnd) : FileDescriptor(-1);
}

std::optional<ProcessEnd> ReadProcessEnd(int fd)
{
    ProcessEnd end;
    ssize_t got = 0;
    do {
        got = ::read(fd, &end, sizeof end);
    } while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof end))
        return std::nullopt;
    return end;
}

} // namespace platform
