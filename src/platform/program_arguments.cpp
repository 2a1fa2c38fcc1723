#include "platform/program_arguments.h"

#include <fstream>
#include <iterator>

namespace platform {

std::vector<std::string> ProgramArguments()
{
    // The kernel keeps the arguments as they were passed, each ended by a NUL, whatever the
    // toolkit later does with its own copy of argv.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = all.find('\0');
    if (start == std::string::npos)
        return arguments;
    for (++start; start < all.size();) {
        const std::size_t end = all.find('\0', start);
        const std::size_t stop = end == std::string::npos ? all.size() : end;
        arguments.push_back(all.substr(start, stop - start));
        start = stop + 1;
    }
    return arguments;
}

} // namespace platform
