/*
 * Encodes values in the tagged format that TValueReader reads: each public write puts a tag and
 * its payload into buffer_ through WriteBytes, which passes the buffer to the stream each time it
 * is full. Bytes still in the buffer reach the stream only through FlushBuffer.
 */
#include "configtree/value_writer.h"

#include "configtree/filer_error.h"
#include "configtree/value_types.h"
#include "platform/encoding.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
constexpr uint8_t Tag(TValueType type) { return static_cast<uint8_t>(type); }

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
} // namespace

void TValueWriter::WriteListBegin() { WriteTag(Tag(TValueType::vaList)); }

void TValueWriter::WriteListEnd() { WriteTag(Tag(TValueType::vaNull)); }

void TValueWriter::WriteInteger(int32_t value)
{
    // 100 becomes 02 64; 1000 becomes 03 E8 03; 40000 becomes 04 40 9C 00 00.
    if (value >= -128 && value <= 127) {
        const uint8_t bytes[] = {Tag(TValueType::vaInt8), static_cast<uint8_t>(value)};
        WriteBytes(bytes, sizeof bytes);
    } else if (value >= -32768 && value <= 32767) {
        const auto v = static_cast<uint16_t>(value);
        // Two's complement, low byte first: -200 is 0xFF38, written as 38 FF.
        const uint8_t bytes[] = {Tag(TValueType::vaInt16), static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
        WriteBytes(bytes, sizeof bytes);
    } else {
        WriteTag(Tag(TValueType::vaInt32));
        WriteUInt32(static_cast<uint32_t>(value));
    }
}

void TValueWriter::WriteBoolean(bool value) { WriteTag(Tag(value ? TValueType::vaTrue : TValueType::vaFalse)); }

void TValueWriter::WriteString(std::string_view text)
{
    // The UTF-8 form can be longer than the input, since a byte above 0x7F becomes two or three
    // bytes, so its length is taken from the converted text.
    if (!IsAscii(text)) {
        const std::string utf8 = platform::Windows1252ToUtf8(text);
        WriteTag(Tag(TValueType::vaUTF8String));
        WriteLength(utf8.size());
        WriteBytes(utf8.data(), utf8.size());
    } else if (text.size() <= 255) {
        WriteShortString(text);
    } else {
        WriteTag(Tag(TValueType::vaLString));
        WriteLength(text.size());
        WriteBytes(text.data(), text.size());
    }
}

void TValueWriter::WriteShortString(std::string_view text)
{
    // Longer texts cannot be told in one length byte; cutting them would silently lose data.
    if (text.size() > 255)
        ThrowStreamWriteError();
    const uint8_t header[] = {Tag(TValueType::vaString), static_cast<uint8_t>(text.size())};
    WriteBytes(header, sizeof header);
    WriteBytes(text.data(), text.size());
}

void TValueWriter::WriteLength(std::size_t length)
{
    // Other readers take the 4-byte length as signed; refusing beats writing a broken file.
    if (length > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        ThrowStreamWriteError();
    WriteUInt32(static_cast<uint32_t>(length));
}

void TValueWriter::WriteUInt32(uint32_t v)
{
    const uint8_t bytes[] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                             static_cast<uint8_t>(v >> 24)};
    WriteBytes(bytes, sizeof bytes);
}

void TValueWriter::WriteBytes(const void* bytes, std::size_t count)
{
    const char* data = static_cast<const char*>(bytes);
    while (count > 0) {
        // The buffer is emptied only when more bytes arrive, so a buffer left exactly full waits
        // for the next write or FlushBuffer.
        if (used_ == buffer_.size())
            FlushBuffer();
        std::size_t n = std::min(count, buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, data, n);
        used_ += n;
        data += n;
        count -= n;
    }
}

void TValueWriter::FlushBuffer()
{
    if (used_ == 0)
        return;
    std::size_t n = used_;
    // used_ is reset before Write, so a Write that throws leaves the writer with an empty buffer
    // rather than one that would be written again.
    used_ = 0;
    stream_.Write(buffer_.data(), n);
}
