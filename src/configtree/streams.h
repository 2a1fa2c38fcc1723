#pragma once
// Byte streams that the tree reader and writer work on: an abstract stream, a stream held in
// memory and a file opened for reading. Trees are written to memory and then to their file in
// one piece (platform/file_writer.h).

#include <cstddef>
#include <cstdint>
#include <string>

class TStream {
public:
    virtual ~TStream() = default;
    // Reads up to `count` bytes; returns how many were read (0 at the end of the data).
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    // Writes all `count` bytes or fails with "Stream write error".
    virtual void Write(const void* buffer, std::size_t count) = 0;
    virtual int64_t Position() const = 0;
    virtual void SetPosition(int64_t position) = 0;
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::string bytes) : data_(std::move(bytes)) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    int64_t Position() const override { return static_cast<int64_t>(position_); }
    void SetPosition(int64_t position) override;

    const std::string& Data() const { return data_; }
    // Empties the stream and puts the position at its beginning.
    void Clear();

private:
    std::string data_;
    std::size_t position_ = 0;
};

// An open file descriptor, closed with its owner.
class TFileHandleStream : public TStream {
public:
    TFileHandleStream(const TFileHandleStream&) = delete;
    TFileHandleStream& operator=(const TFileHandleStream&) = delete;
    ~TFileHandleStream() override;

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override;

protected:
    TFileHandleStream() = default;
    void Attach(int fd) { fd_ = fd; }
    // Closes the descriptor; false when the system reports a failure (a late write error).
    bool Close();

private:
    int fd_ = -1;
};

// An existing regular file opened for reading; fails with "Cannot open file "<path>". <reason>",
// also for a folder, a pipe, a socket or a device.
class TFileStream : public TFileHandleStream {
public:
    explicit TFileStream(const std::string& fileName);
};
