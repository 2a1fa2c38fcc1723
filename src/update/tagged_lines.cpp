#include "update/tagged_lines.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Opens a regular file for reading; pipes, sockets and devices are refused so that nothing waits
// for data that never comes.
std::unique_ptr<std::FILE, FileCloser> OpenRegularFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<std::FILE, FileCloser> file(::fdopen(fd, "rb"));
    if (!file)
        ::close(fd);
    return file;
}

} // namespace

bool ForEachTaggedLine(const std::string& path, const std::function<bool(std::string_view)>& examine)
{
    if (path.find('\0') != std::string::npos)
        return false;
    std::unique_ptr<std::FILE, FileCloser> file = OpenRegularFile(path);
    if (!file)
        return false;
    char buffer[kTaggedLinePieceBytes + 1];
    while (std::fgets(buffer, sizeof buffer, file.get()) != nullptr) {
        if (!examine(std::string_view(buffer, std::strlen(buffer))))
            break;
    }
    return true;
}

bool FindTaggedValue(std::string_view line, std::string_view openTag, std::string_view closeTag,
                     std::string& value)
{
    const std::size_t open = line.find(openTag);
    const std::size_t close = line.find(closeTag);
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open)
        return false;
    const std::size_t start = open + openTag.size();
    // A closing tag that starts inside the opening tag leaves no room for a value.
    if (close < start)
        return false;
    value.assign(line.substr(start, close - start));
    return true;
}
