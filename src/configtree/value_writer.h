#pragma once
// Writes tagged values to a stream through a 4096-byte buffer. Values are encoded in their
// smallest form; FlushBuffer() must be called at the end (a writer dropped without it, as on an
// exception, leaves the rest of its buffer unwritten).

#include "configtree/streams.h"

#include <array>
#include <cstdint>
#include <string_view>

class TValueWriter {
public:
    explicit TValueWriter(TStream& stream) : stream_(stream) {}
    TValueWriter(const TValueWriter&) = delete;
    TValueWriter& operator=(const TValueWriter&) = delete;

    void WriteListBegin();
    void WriteListEnd();
    // The smallest of the 8-, 16- and 32-bit integer values that holds the number.
    void WriteInteger(int32_t value);
    void WriteBoolean(bool value);
    // Windows-1252 text: as UTF-8 (0x14) when it holds a byte outside ASCII, else as a short
    // (0x06, up to 255 bytes) or long (0x0C) string of its own bytes.
    void WriteString(std::string_view text);
    // Always the short form; for class names, which are ASCII and short.
    void WriteShortString(std::string_view text);
    void FlushBuffer();

private:
    void WriteTag(uint8_t tag) { WriteBytes(&tag, 1); }
    void WriteLength(std::size_t length);
    void WriteUInt32(uint32_t value);
    void WriteBytes(const void* bytes, std::size_t count);

    TStream& stream_;
    std::array<char, 4096> buffer_;
    std::size_t used_ = 0;
};
