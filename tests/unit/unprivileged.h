#pragma once
// Runs a piece of a test as an ordinary user would: in a child process that, when the tests run
// as root, has given up root for the user "nobody" (65534), so that permissions stop it. Folders
// the child must reach have to be open to it (TempFolder's own folder is not: see OpenToAll).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

inline constexpr uid_t kNobody = 65534;

// What `action` returned in the child; nullopt when the child could not run it.
template <typename T> std::optional<T> RunUnprivileged(const std::function<T()>& action)
{
    static_assert(std::is_trivially_copyable_v<T>);
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(1);
        const T value = action();
        const bool sent = ::write(channel[1], &value, sizeof value) == static_cast<ssize_t>(sizeof value);
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    T value{};
    const ssize_t got = child > 0 ? ::read(channel[0], &value, sizeof value) : -1;
    ::close(channel[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(sizeof value) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return value;
}

// Lets everyone into and write in the folder (sticky, as /tmp is, when `sticky`).
inline void OpenToAll(const std::string& folder, bool sticky = false)
{
    using std::filesystem::perms;
    std::filesystem::permissions(folder, perms::all | (sticky ? perms::sticky_bit : perms::none));
}
