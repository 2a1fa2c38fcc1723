#include "platform/shell_open.h"

#include "platform/detached_process.h"

namespace platform {

bool ShellOpen(const std::string& target)
{
    if (target.empty())
        return false;
    // xdg-open would read a leading "-" as one of its options.
    return StartDetachedProcess({"xdg-open", target.front() == '-' ? "./" + target : target}, "", true);
}

} // namespace platform
