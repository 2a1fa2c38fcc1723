/*
 * Decodes the tagged value stream: each public read takes one tag byte and then that tag's payload
 * from a block buffer, which Fill reloads from the stream whenever position_ reaches end_. Bytes
 * read ahead but not consumed go back to the stream in the destructor. Two errors are raised:
 * ThrowStreamReadError when the stream runs dry in the middle of a value, and
 * ThrowInvalidPropertyValue for an unexpected tag or a length above the signed 32-bit range.
 */
#include "configtree/value_reader.h"

#include "configtree/filer_error.h"
#include "configtree/value_types.h"
#include "platform/encoding.h"

#include <algorithm>
#include <limits>

namespace {
constexpr uint8_t Tag(TValueType type) { return static_cast<uint8_t>(type); }
} // namespace

TValueReader::~TValueReader()
{
    // Every byte that was read ahead has been consumed, so the stream already stands where the
    // caller should go on.
    if (end_ == position_)
        return;
    try {
        // The read-ahead is end_ - position_ bytes: if 100 bytes of a 4096-byte block were
        // consumed, the stream moves back 3996 bytes.
        stream_.SetPosition(stream_.Position() - static_cast<int64_t>(end_ - position_));
    } catch (...) {
        // A stream that cannot seek back keeps its position; nothing else depends on it.
    }
}

void TValueReader::Fill()
{
    position_ = 0;
    // Fill runs only once the buffer is exhausted and a value still needs bytes, so a read of zero
    // means the data ended before the value was complete.
    end_ = stream_.Read(buffer_.data(), buffer_.size());
    if (end_ == 0)
        ThrowStreamReadError();
}

uint8_t TValueReader::ReadByte()
{
    if (position_ == end_)
        Fill();
    return static_cast<uint8_t>(buffer_[position_++]);
}

uint32_t TValueReader::ReadUInt32()
{
    uint32_t value = 0;
    // Little-endian: the bytes 01 02 00 00 give 0x0201, which is 513.
    for (int shift = 0; shift < 32; shift += 8)
        value |= static_cast<uint32_t>(ReadByte()) << shift;
    return value;
}

uint32_t TValueReader::ReadLength()
{
    uint32_t length = ReadUInt32();
    // Lengths are signed in this format; a negative one is no length at all.
    if (length > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        ThrowInvalidPropertyValue();
    return length;
}

std::string TValueReader::ReadBytes(uint64_t count)
{
    std::string bytes;
    // Grows with the data actually read, never ahead of it by more than one block.
    bytes.reserve(static_cast<std::size_t>(std::min<uint64_t>(count, buffer_.size())));
    while (count > 0) {
        if (position_ == end_)
            Fill();
        // Takes whatever the buffer holds, up to count, so a huge length over a short stream fails
        // in Fill once the real data runs out.
        std::size_t n = static_cast<std::size_t>(std::min<uint64_t>(count, end_ - position_));
        bytes.append(buffer_.data() + position_, n);
        position_ += n;
        count -= n;
    }
    return bytes;
}

void TValueReader::Skip(uint64_t count)
{
    while (count > 0) {
        if (position_ == end_)
            Fill();
        std::size_t n = static_cast<std::size_t>(std::min<uint64_t>(count, end_ - position_));
        position_ += n;
        count -= n;
    }
}

uint8_t TValueReader::ReadValue() { return ReadByte(); }

uint8_t TValueReader::NextValue()
{
    if (position_ == end_)
        Fill();
    // position_ is not advanced, so the next ReadValue returns this same tag.
    return static_cast<uint8_t>(buffer_[position_]);
}

bool TValueReader::EndOfList() { return NextValue() == Tag(TValueType::vaNull); }

void TValueReader::ExpectValue(uint8_t tag)
{
    uint8_t found = ReadValue();
    if (found == tag)
        return;
    // The whole unexpected value is passed over before throwing, so a caller that catches the
    // error goes on at the next value.
    SkipPayload(found);
    ThrowInvalidPropertyValue();
}

void TValueReader::ReadListBegin() { ExpectValue(Tag(TValueType::vaList)); }

void TValueReader::ReadListEnd() { ExpectValue(Tag(TValueType::vaNull)); }

int32_t TValueReader::ReadInteger()
{
    switch (static_cast<TValueType>(ReadValue())) {
    case TValueType::vaInt8:
        return static_cast<int8_t>(ReadByte());
    case TValueType::vaInt16: {
        uint16_t low = ReadByte();
        // Low byte first: 00 80 gives 0x8000, which the int16_t cast turns into -32768.
        return static_cast<int16_t>(low | static_cast<uint16_t>(ReadByte() << 8));
    }
    case TValueType::vaInt32:
        return static_cast<int32_t>(ReadUInt32());
    default:
        ThrowInvalidPropertyValue();
    }
}

bool TValueReader::ReadBoolean() { return ReadValue() == Tag(TValueType::vaTrue); }

std::string TValueReader::ReadString()
{
    switch (static_cast<TValueType>(ReadValue())) {
    case TValueType::vaString:
        // The short form's length is one byte, so it is 0 to 255.
        return ReadBytes(ReadByte());
    case TValueType::vaLString:
        return ReadBytes(ReadLength());
    case TValueType::vaUTF8String:
        return platform::Utf8ToWindows1252(ReadBytes(ReadLength()));
    case TValueType::vaWString: {
        // The length counts UTF-16 code units of two bytes each; the product is taken in 64 bits,
        // so twice the largest allowed length cannot wrap.
        const std::string bytes = ReadBytes(uint64_t{2} * ReadLength());
        std::u16string units(bytes.size() / 2, u'\0');
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                             static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
        return platform::Utf16ToWindows1252(units);
    }
    default:
        ThrowInvalidPropertyValue();
    }
}

void TValueReader::SkipValue() { SkipPayload(ReadValue()); }

void TValueReader::SkipPayload(uint8_t tag)
{
    switch (static_cast<TValueType>(tag)) {
    case TValueType::vaList: {
        // Nested lists are counted, not recursed into, so no depth of nesting can exhaust the stack.
        uint64_t depth = 1;
        // For list, list, null, null the depth goes 1, 2, 1, 0. Other inner values are skipped by
        // SkipPayload, which, given a tag that is neither list nor null, never loops over a list
        // itself.
        while (depth > 0) {
            uint8_t inner = ReadValue();
            if (inner == Tag(TValueType::vaList))
                ++depth;
            else if (inner == Tag(TValueType::vaNull))
                --depth;
            else
                SkipPayload(inner);
        }
        break;
    }
    case TValueType::vaInt8:
        Skip(1);
        break;
    case TValueType::vaInt16:
        Skip(2);
        break;
    case TValueType::vaInt32:
        Skip(4);
        break;
    case TValueType::vaString:
        Skip(ReadByte());
        break;
    case TValueType::vaLString:
    case TValueType::vaUTF8String:
        Skip(ReadLength());
        break;
    case TValueType::vaWString:
        Skip(uint64_t{2} * ReadLength());
        break;
    default:
        break; // end of list, the Booleans and unknown tags are a bare tag
    }
}
