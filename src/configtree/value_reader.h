#pragma once
// Reads tagged values from a stream, ahead in blocks of up to 4096 bytes. When the reader goes
// away the stream is set back to just after the last byte it consumed, so the caller can go on
// from there. Failures: "Invalid property value" for a value of the wrong kind, "Stream read
// error" when the data ends before a value is complete. Lengths are checked against the data
// that is actually there, so a damaged length never makes a large allocation.

#include "configtree/streams.h"

#include <array>
#include <cstdint>
#include <string>

class TValueReader {
public:
    explicit TValueReader(TStream& stream) : stream_(stream) {}
    ~TValueReader();
    TValueReader(const TValueReader&) = delete;
    TValueReader& operator=(const TValueReader&) = delete;

    // The next tag, consumed.
    uint8_t ReadValue();
    // The next tag, left in place.
    uint8_t NextValue();
    // True when the next tag is the end of a list; consumes nothing.
    bool EndOfList();
    // Both skip a value of another kind and then fail with "Invalid property value".
    void ReadListBegin();
    void ReadListEnd();
    // 8-, 16- or 32-bit integer, sign-extended; another tag fails after consuming only the tag.
    int32_t ReadInteger();
    // True for 0x09, false for any other tag; consumes only the tag.
    bool ReadBoolean();
    // Short, long, UTF-8 or UTF-16 string, as Windows-1252 text.
    std::string ReadString();
    // Passes over one value, a list with everything in it.
    void SkipValue();

private:
    void Fill();
    uint8_t ReadByte();
    uint32_t ReadUInt32();
    uint32_t ReadLength();
    std::string ReadBytes(uint64_t count);
    void Skip(uint64_t count);
    void SkipPayload(uint8_t tag);
    void ExpectValue(uint8_t tag);

    TStream& stream_;
    std::array<char, 4096> buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
};
