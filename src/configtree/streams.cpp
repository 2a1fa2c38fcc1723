/*
 * Implements memory and file-descriptor streams. TMemoryStream keeps its bytes in a string with a
 * cursor: reads stop at the end, and writes extend the data. TFileHandleStream passes calls to
 * read, write and lseek on a descriptor, retries calls interrupted by signals, and closes the
 * descriptor when destroyed. TFileStream gets its descriptor from OpenForReading, which accepts
 * only regular files.
 */
#include "configtree/streams.h"

#include "configtree/filer_error.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::size_t TMemoryStream::Read(void* buffer, std::size_t count)
{
    // The position may lie past the data after SetPosition, and then available is 0 rather than a
    // wrapped size. Example: size 10 and position 12 read 0 bytes.
    std::size_t available = position_ < data_.size() ? data_.size() - position_ : 0;
    std::size_t n = count < available ? count : available;
    std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return n;
}

void TMemoryStream::Write(const void* buffer, std::size_t count)
{
    const char* bytes = static_cast<const char*>(buffer);
    // At the end the bytes are appended; elsewhere the data is resized to fit and overwritten.
    // Example: with size 4, position 6 and 3 bytes, the data grows to 9, and bytes 4 and 5 become
    // zero.
    if (position_ == data_.size()) {
        data_.append(bytes, count);
    } else {
        if (position_ + count > data_.size())
            data_.resize(position_ + count);
        std::memcpy(data_.data() + position_, bytes, count);
    }
    position_ += count;
}

// Negative positions are clamped to 0.
void TMemoryStream::SetPosition(int64_t position) { position_ = position < 0 ? 0 : static_cast<std::size_t>(position); }

void TMemoryStream::Clear()
{
    data_.clear();
    position_ = 0;
}

TFileHandleStream::~TFileHandleStream() { Close(); }

bool TFileHandleStream::Close()
{
    if (fd_ < 0)
        return true;
    int result = ::close(fd_);
    // fd_ is reset even when close fails, so a later Close or the destructor never closes that
    // number again.
    fd_ = -1;
    return result == 0;
}

std::size_t TFileHandleStream::Read(void* buffer, std::size_t count)
{
    for (;;) {
        // A call interrupted by a signal (EINTR) is retried, and any other failure throws. A
        // return of 0 means end of file.
        ssize_t n = ::read(fd_, buffer, count);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            ThrowStreamReadError();
    }
}

void TFileHandleStream::Write(const void* buffer, std::size_t count)
{
    const char* bytes = static_cast<const char*>(buffer);
    while (count > 0) {
        // write may take fewer bytes than asked, so the loop advances past what was taken. A zero
        // return throws instead of looping forever.
        ssize_t n = ::write(fd_, bytes, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ThrowStreamWriteError();
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
}

int64_t TFileHandleStream::Position() const { return ::lseek(fd_, 0, SEEK_CUR); }

void TFileHandleStream::SetPosition(int64_t position) { ::lseek(fd_, position, SEEK_SET); }

namespace {
// Only regular files: opening does not block (a pipe would wait for a writer), and pipes, sockets
// and devices, which may never end, are refused.
int OpenForReading(const std::string& fileName)
{
    int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        ThrowCannotOpenFile(fileName, errno);
    // fstat on the open descriptor checks the very file that was opened, not whatever the name
    // points to later.
    struct stat info {};
    int refusal = 0;
    if (::fstat(fd, &info) != 0)
        refusal = errno;
    else if (S_ISDIR(info.st_mode))
        refusal = EISDIR;
    else if (!S_ISREG(info.st_mode))
        refusal = EINVAL;
    // The descriptor has no owner yet, so it is closed here before the throw.
    if (refusal != 0) {
        ::close(fd);
        ThrowCannotOpenFile(fileName, refusal);
    }
    return fd;
}

} // namespace

TFileStream::TFileStream(const std::string& fileName) { Attach(OpenForReading(fileName)); }
