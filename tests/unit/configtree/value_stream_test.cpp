/*
 * Tests TValueWriter and TValueReader, which put integers, strings, booleans and list marks into a
 * stream as a one-byte tag followed by the value's bytes. Written runs a write through a fresh
 * writer and flushes it, and Hex shows the bytes as upper-case hex pairs to compare with the
 * expected layouts. ReadFailure returns the message of the EFilerError a read raises. The tests
 * cover the tag chosen for each size and text, the read-back of every form, errors for wrong tags
 * and for data that ends early, what a read consumes, and the 4096-byte buffers both sides keep.
 */
#include "configtree/filer_error.h"
#include "configtree/value_reader.h"
#include "configtree/value_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string Written(const std::function<void(TValueWriter&)>& write)
{
    TMemoryStream stream;
    TValueWriter writer(stream);
    write(writer);
    // The writer holds its output in a buffer, so without this flush a short write would leave the
    // stream empty.
    writer.FlushBuffer();
    return stream.Data();
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes) {
        if (!hex.empty())
            hex += ' ';
        // Each byte gives its high nibble, then its low one, e.g. 0xC3 becomes "C3". Pairs are
        // joined by single spaces.
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// The message of the EFilerError that `read` raises on a reader over `bytes` ("" when none).
std::string ReadFailure(const std::string& bytes, const std::function<void(TValueReader&)>& read)
{
    TMemoryStream stream(bytes);
    TValueReader reader(stream);
    try {
        read(reader);
    } catch (const EFilerError& error) {
        return error.what();
    }
    // An empty string means the read went through without an EFilerError.
    return "";
}

} // namespace

TEST(ValueStream, IntegersTakeTheSmallestTagAndReadBackSignExtended)
{
    const struct {
        int32_t value;
        const char* hex;
    } cases[] = {
        {0, "02 00"},          {-1, "02 FF"},          {127, "02 7F"},
        {-128, "02 80"},       {128, "03 80 00"},      {-129, "03 7F FF"},
        {32767, "03 FF 7F"},   {-32768, "03 00 80"},   {32768, "04 00 80 00 00"},
        {-32769, "04 FF 7F FF FF"}, {INT32_MIN, "04 00 00 00 80"}, {INT32_MAX, "04 FF FF FF 7F"},
    };
    // Values in -128..127 take tag 02 and one byte, values in -32768..32767 take tag 03 and two,
    // and all others take tag 04 and four, little-endian. For example, -129 is 0xFF7F, written 7F
    // FF.
    for (const auto& c : cases) {
        const std::string bytes = Written([&](TValueWriter& w) { w.WriteInteger(c.value); });
        EXPECT_EQ(Hex(bytes), c.hex) << c.value;
        TMemoryStream stream(bytes);
        TValueReader reader(stream);
        EXPECT_EQ(reader.ReadInteger(), c.value);
    }
}

TEST(ValueStream, StringsChooseTheirFormByContentAndLength)
{
    const std::string cafe = "caf\xE9";
    // \xE9 is not ASCII, so the string goes out as UTF-8 under tag 14 with a four-byte length of
    // 5, the one input byte becoming C3 A9.
    EXPECT_EQ(Hex(Written([&](TValueWriter& w) { w.WriteString(cafe); })), "14 05 00 00 00 63 61 66 C3 A9");
    EXPECT_EQ(Hex(Written([](TValueWriter& w) { w.WriteString(""); })), "06 00");

    const std::string at255(255, 'x'), at256(256, 'x');
    const std::string short255 = Written([&](TValueWriter& w) { w.WriteString(at255); });
    const std::string long256 = Written([&](TValueWriter& w) { w.WriteString(at256); });
    // 255 bytes still fit tag 06 with a one-byte length, while 256 needs tag 0C with a four-byte
    // length.
    EXPECT_EQ(Hex(short255.substr(0, 2)), "06 FF");
    EXPECT_EQ(Hex(long256.substr(0, 5)), "0C 00 01 00 00");

    // Every form reads back as the same Windows-1252 bytes, a NUL inside included; a non-ASCII
    // text of any length goes through UTF-8.
    const std::string withNul("a\0b", 3);
    const std::string allHigh = [] {
        std::string s;
        for (int c = 0x80; c <= 0xFF; ++c)
            s += static_cast<char>(c);
        return s;
    }();
    for (const std::string& text : {cafe, at255, at256, withNul, allHigh, std::string(5000, '\xE9')}) {
        TMemoryStream stream(Written([&](TValueWriter& w) { w.WriteString(text); }));
        TValueReader reader(stream);
        EXPECT_EQ(reader.ReadString(), text);
    }
}

TEST(ValueStream, WideStringsAreReadAsWindows1252)
{
    // "café€" in UTF-16LE, and a character the code page lacks (U+0416).
    const std::string wide("\x12\x06\x00\x00\x00"
                           "c\0a\0f\0\xE9\0\xAC\x20\x16\x04",
                           17);
    TMemoryStream stream(wide);
    TValueReader reader(stream);
    // The euro sign maps to 0x80 in Windows-1252. U+0416 has no byte there, so it comes back as
    // '?'.
    EXPECT_EQ(reader.ReadString(), "caf\xE9\x80?");
}

TEST(ValueStream, LongStringsCrossTheReadBuffer)
{
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += static_cast<char>('a' + i % 26);
    // Each 10000-byte string runs past the reader's 4096-byte buffer more than once, so a string
    // must be gathered across refills.
    TMemoryStream stream(Written([&](TValueWriter& w) {
        w.WriteInteger(1);
        w.WriteString(text);
        w.WriteString(text);
    }));
    TValueReader reader(stream);
    EXPECT_EQ(reader.ReadInteger(), 1);
    EXPECT_EQ(reader.ReadString(), text);
    EXPECT_EQ(reader.ReadString(), text);
}

TEST(ValueStream, BooleansAreTrueOnlyForTagNine)
{
    EXPECT_EQ(Hex(Written([](TValueWriter& w) {
                  w.WriteBoolean(true);
                  w.WriteBoolean(false);
              })),
              "09 08");
    // Tag 8 and every other tag but 9 read as false, and no tag raises.
    for (int tag = 0; tag < 256; ++tag) {
        TMemoryStream stream(std::string{static_cast<char>(tag), '\x02'});
        TValueReader reader(stream);
        EXPECT_EQ(reader.ReadBoolean(), tag == 9) << tag;
        EXPECT_EQ(reader.NextValue(), 2) << "only the tag byte is consumed";
    }
}

TEST(ValueStream, WrongKindsFailWithInvalidPropertyValue)
{
    const std::string invalid = "Invalid property value";
    // An integer of the wrong kind consumes only its tag.
    EXPECT_EQ(ReadFailure("\x06\x01X", [](TValueReader& r) { r.ReadInteger(); }), invalid);
    TMemoryStream stream(std::string("\x09\x02\x05", 3));
    TValueReader reader(stream);
    EXPECT_THROW(reader.ReadInteger(), EFilerError);
    // The failed read consumed the 09 tag, so this read finds 02 05.
    EXPECT_EQ(reader.ReadInteger(), 5);

    EXPECT_EQ(ReadFailure("\x02\x01", [](TValueReader& r) { r.ReadString(); }), invalid);
    EXPECT_EQ(ReadFailure("\x09", [](TValueReader& r) { r.ReadListBegin(); }), invalid);
    EXPECT_EQ(ReadFailure(std::string("\x06\x00", 2), [](TValueReader& r) { r.ReadListEnd(); }), invalid);
    // A length that no writer makes (negative as a signed number).
    EXPECT_EQ(ReadFailure("\x0C\xFF\xFF\xFF\xFF", [](TValueReader& r) { r.ReadString(); }), invalid);
}

TEST(ValueStream, DataEndingInsideAValueFailsWithStreamReadError)
{
    const std::string readError = "Stream read error";
    const auto string = [](TValueReader& r) { r.ReadString(); };
    const auto integer = [](TValueReader& r) { r.ReadInteger(); };
    // An empty stream is a read error, not a wrong kind, even for EndOfList, which only peeks.
    EXPECT_EQ(ReadFailure("", [](TValueReader& r) { r.ReadListBegin(); }), readError);
    EXPECT_EQ(ReadFailure("", [](TValueReader& r) { r.EndOfList(); }), readError);
    // Tag 03 needs two data bytes and tag 04 four, so one byte short is enough to fail.
    EXPECT_EQ(ReadFailure("\x03\x01", integer), readError);
    EXPECT_EQ(ReadFailure("\x04\x01\x02\x03", integer), readError);
    EXPECT_EQ(ReadFailure("\x06\x05" "abc", string), readError);
    EXPECT_EQ(ReadFailure("\x0C\x00\x01", string), readError);
    // Lengths far beyond the data fail on the missing bytes, not by allocating them first.
    EXPECT_EQ(ReadFailure("\x0C\xFF\xFF\xFF\x7F" "abc", string), readError);
    EXPECT_EQ(ReadFailure("\x14\xFF\xFF\xFF\x7F" "abc", string), readError);
    EXPECT_EQ(ReadFailure("\x12\xFF\xFF\xFF\x7F" "abc", string), readError);
    // Skipping the wrong value in place of a list end needs the whole value too.
    EXPECT_EQ(ReadFailure("\x01\x01\x02", [](TValueReader& r) { r.ReadListEnd(); }), readError);
}

TEST(ValueStream, WrongListMarkSkipsTheValueStandingThere)
{
    // A nested list where the end of a list belongs is passed over as a whole.
    TMemoryStream stream(std::string("\x01\x06\x01X\x01\x00\x00\x02\x07", 9));
    TValueReader reader(stream);
    // ReadListEnd meets a list mark where the end mark belongs. It passes over that whole list,
    // the nested one included, then raises, leaving the reader at the integer 7.
    EXPECT_THROW(reader.ReadListEnd(), EFilerError);
    EXPECT_EQ(reader.ReadInteger(), 7);
}

TEST(ValueStream, EndOfListPeeksWithoutConsuming)
{
    TMemoryStream stream(std::string("\x00\x02\x01", 3));
    TValueReader reader(stream);
    // 00 is the end mark. EndOfList reports it twice without moving, and only ReadListEnd consumes
    // it.
    EXPECT_TRUE(reader.EndOfList());
    EXPECT_TRUE(reader.EndOfList());
    reader.ReadListEnd();
    EXPECT_FALSE(reader.EndOfList());
    EXPECT_EQ(reader.ReadInteger(), 1);
}

TEST(ValueStream, ClosedReaderLeavesTheStreamAfterTheLastValueConsumed)
{
    std::string bytes = "\x02\x05\x06\x02hi";
    // Six thousand bytes of tag 09 follow, so reading ahead can fill a whole 4096-byte buffer.
    bytes += std::string(6000, '\x09');
    TMemoryStream stream(bytes);
    stream.SetPosition(0);
    {
        TValueReader reader(stream);
        EXPECT_EQ(reader.ReadInteger(), 5);
        EXPECT_EQ(reader.ReadString(), "hi");
        EXPECT_TRUE(reader.ReadBoolean());
        EXPECT_EQ(stream.Position(), 4096) << "the reader reads ahead";
    }
    // Closing the reader puts the stream back right after the three consumed values, 2 + 4 + 1 = 7
    // bytes, and returns the unread lookahead.
    EXPECT_EQ(stream.Position(), 7);
}

TEST(ValueStream, WriterBuffersUntilFlushed)
{
    TMemoryStream stream;
    TValueWriter writer(stream);
    for (int i = 0; i < 3000; ++i)
        writer.WriteInteger(i % 100);
    // Each i % 100 is below 128, so it takes 2 bytes, 6000 in all. The first full 4096-byte buffer
    // goes out by itself, and the remaining 1904 bytes only at FlushBuffer.
    EXPECT_EQ(stream.Data().size(), 4096u) << "one full buffer written out";
    writer.FlushBuffer();
    EXPECT_EQ(stream.Data().size(), 6000u);
}
