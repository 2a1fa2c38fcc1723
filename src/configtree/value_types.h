#pragma once
// The tags of the tagged value stream that tree files are made of; every value starts with one.

#include <cstdint>

enum class TValueType : uint8_t {
    vaNull = 0x00,       // end of list
    vaList = 0x01,       // start of list
    vaInt8 = 0x02,       // 1 byte, signed
    vaInt16 = 0x03,      // 2 bytes, signed, little-endian
    vaInt32 = 0x04,      // 4 bytes, signed, little-endian
    vaString = 0x06,     // 1-byte length, then Windows-1252 bytes
    vaFalse = 0x08,
    vaTrue = 0x09,
    vaLString = 0x0C,    // 4-byte length, then Windows-1252 bytes
    vaWString = 0x12,    // 4-byte count of UTF-16 code units, then UTF-16LE (read only)
    vaUTF8String = 0x14, // 4-byte length, then UTF-8 bytes
};
