#pragma once
// Small owners of open files shared by the file and folder services.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A path holding a NUL byte names no file: it must not act on the shorter name before the NUL.
bool IsUsablePath(const std::string& path);

// Closes the descriptor when it goes out of scope.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    ~FileDescriptor();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports whether the close succeeded (a deferred write error shows here).
    bool Close();
    // Gives up ownership without closing.
    int Release();

private:
    int fd_;
};

// Opens a regular file for reading. The open never waits (as it would for a pipe without a writer)
// and anything but a regular file (folder, pipe, socket, device) is refused: the result is then
// not valid.
FileDescriptor OpenRegularFileForReading(const std::string& path);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileStream = std::unique_ptr<std::FILE, FileCloser>;

// The same as a buffered stream in binary mode; null when refused.
FileStream OpenRegularFileStream(const std::string& path);

// Writes all bytes, going on after interrupted and partial writes.
bool WriteAll(int fd, std::string_view bytes);

} // namespace platform
