/*
 * Pins down the binary format byte by byte: values go through ByteWriter and are compared with hex
 * worked out by hand, and known bytes go through ByteReader and are compared with values. One
 * group of tests covers numbers, another what happens at the end of the data, and a third text in
 * fields of fixed width. The list of all widths is shared by a hex string, a writing helper and a
 * checking helper, which must keep the same fields in the same order. One table of text cases
 * likewise drives both the writing and the reading test.
 */
#include <gtest/gtest.h>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "support/TestSupport.h"

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

using kq::test::fromHex;
using kq::test::toHex;

namespace {

// One field of every width after a single odd byte, so every multi-byte value sits misaligned.
// The expected bytes are worked out by hand, little-endian.
constexpr const char* kEveryWidthHex =
    "7f"                       // uint8 0x7f
    "80"                       // int8 -128
    "fe ff"                    // int16 -2
    "34 12"                    // uint16 0x1234
    "00 00 00 80"              // int32 min
    "78 56 34 12"              // uint32 0x12345678
    "ff ff ff ff ff ff ff 7f"  // int64 max
    "ef cd ab 89 67 45 23 01"  // uint64 0x0123456789abcdef
    "00 00 c0 3f"              // float 1.5
    "00 00 00 00 00 00 04 c0"  // double -2.5
    "01";                      // bool

// The order and the values must match kEveryWidthHex and expectEveryWidth; a field added here has
// to be added to both, and to the reads in the truncation test. Values such as 0x1234 have
// different bytes, so a swapped byte order shows up.
void writeEveryWidth(kq::ByteWriter& writer) {
    writer.writeUInt8(0x7f);
    writer.writeInt8(-128);
    writer.writeInt16(-2);
    writer.writeUInt16(0x1234);
    writer.writeInt32(std::numeric_limits<int32_t>::min());
    writer.writeUInt32(0x12345678);
    writer.writeInt64(std::numeric_limits<int64_t>::max());
    writer.writeUInt64(0x0123456789abcdefULL);
    writer.writeFloat(1.5f);
    writer.writeDouble(-2.5);
    writer.writeBool(true);
}

// Reads to the very end, so a field read with the wrong width shows either in the values after it
// or in the remaining count. Exact comparison is fine for the two fractions, as 1.5 and -2.5 have
// exact binary forms.
void expectEveryWidth(kq::ByteReader& reader) {
    EXPECT_EQ(reader.readUInt8(), 0x7f);
    EXPECT_EQ(reader.readInt8(), -128);
    EXPECT_EQ(reader.readInt16(), -2);
    EXPECT_EQ(reader.readUInt16(), 0x1234);
    EXPECT_EQ(reader.readInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reader.readUInt32(), 0x12345678u);
    EXPECT_EQ(reader.readInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(reader.readUInt64(), 0x0123456789abcdefULL);
    EXPECT_EQ(reader.readFloat(), 1.5f);
    EXPECT_EQ(reader.readDouble(), -2.5);
    EXPECT_TRUE(reader.readBool());
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.remaining(), 0u);
}

TEST(ByteReaderWriter, EveryWidthLittleEndianAtOddOffsets) {
    kq::ByteWriter writer;
    writeEveryWidth(writer);
    // Passing the expected text through fromHex and back removes its spaces, so both sides have
    // the same form.
    EXPECT_EQ(toHex(writer.data()), toHex(fromHex(kEveryWidthHex)));

    // Read from a view that starts one byte into its buffer, so the reader itself is misaligned too.
    const auto shifted = fromHex(std::string("aa") + kEveryWidthHex);
    // The view skips the leading aa, which moves every field by one byte: the int16 at offset 2 of
    // the data lies at offset 3 of the buffer. A reader that loaded values through aligned
    // pointers would go wrong here.
    kq::ByteReader reader(kq::ByteView(shifted).subspan(1));
    expectEveryWidth(reader);
}

// The fields take 43 bytes, so each length from 0 to 42 must end in failure. At 0 the first read
// already fails; at 42 only the final bool does. The values returned are ignored, as only the
// failure and the position matter.
TEST(ByteReaderWriter, EveryTruncationFailsCleanly) {
    const auto whole = fromHex(kEveryWidthHex);
    for (size_t length = 0; length < whole.size(); ++length) {
        // A copy of just this length, not a view into the whole, so a read past the end would
        // leave the vector's data instead of finding the next real bytes.
        const kq::Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        kq::ByteReader reader(prefix);
        reader.readUInt8();
        reader.readInt8();
        reader.readInt16();
        reader.readUInt16();
        reader.readInt32();
        reader.readUInt32();
        reader.readInt64();
        reader.readUInt64();
        reader.readFloat();
        reader.readDouble();
        reader.readBool();
        EXPECT_TRUE(reader.failed()) << length;
        EXPECT_LE(reader.position(), length);
    }
}

// Shows how to write a length that is known only after the body: leave a zero, write the rest,
// then patch it. Here 4 + 2 + 4 bytes make 10, stored as 0a 00 00 00, and 10012 is 0x271c, stored
// as 1c 27.
TEST(ByteReaderWriter, LengthPatchedAfterBody) {
    kq::ByteWriter writer;
    writer.writeInt32(0);
    writer.writeInt16(10012);
    writer.writeInt32(0);
    EXPECT_TRUE(writer.patchInt32At(0, static_cast<int32_t>(writer.size())));
    EXPECT_EQ(toHex(writer.data()), "0a0000001c2700000000");

    // The last place that fits: offset 8 plus 2 bytes is exactly the size of 10. The next patch
    // needs 7 + 4 = 11 bytes and is refused.
    EXPECT_TRUE(writer.patchUInt16At(8, 0xbeef));
    EXPECT_FALSE(writer.patchInt32At(7, 1));  // would reach past the end
    EXPECT_FALSE(writer.patchInt16At(11, 1));
    // The refused patches must have changed nothing, not even the bytes that lay within range.
    // Taking the data also leaves the writer empty.
    EXPECT_EQ(toHex(writer.take()), "0a0000001c270000efbe");
    EXPECT_EQ(writer.size(), 0u);
}

// After one byte an int32 needs 4 bytes and finds 2. The read gives zero and takes nothing, and
// from then on every read fails. A caller can therefore read a whole record and check once at the
// end, but must not trust the zeros before that check.
TEST(ByteReaderWriter, ReadingPastTheEndIsStickyAndReported) {
    const auto bytes = fromHex("01 02 03");
    kq::ByteReader reader(bytes);
    EXPECT_EQ(reader.readUInt8(), 1);
    EXPECT_EQ(reader.readInt32(), 0);
    EXPECT_TRUE(reader.failed());
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(reader.error().domain, kq::ByteReader::kErrorDomain);
    EXPECT_EQ(reader.error().code, kq::ByteReader::kErrorPastEnd);
    EXPECT_NE(reader.error().description.find("offset 1"), std::string::npos) << reader.error().description;
    // Nothing moves after a failure, even where bytes remain.
    EXPECT_EQ(reader.position(), 1u);
    EXPECT_EQ(reader.readUInt8(), 0);
    EXPECT_EQ(reader.position(), 1u);
    EXPECT_TRUE(reader.readBytes(1).empty());
    EXPECT_FALSE(reader.skip(1));
    EXPECT_EQ(reader.readFixedText(1), "");
    EXPECT_EQ(reader.error().code, kq::ByteReader::kErrorPastEnd);  // the first failure is kept
}

// Each block starts a new reader, because a failure stays and would hide what the next operation
// does by itself.
TEST(ByteReaderWriter, EachOperationStopsAtTheEnd) {
    const auto bytes = fromHex("01 02 03");
    {
        kq::ByteReader reader(bytes);
        EXPECT_FALSE(reader.skip(4));
        EXPECT_TRUE(reader.failed());
    }
    {
        kq::ByteReader reader(bytes);
        EXPECT_TRUE(reader.readBytes(4).empty());
        EXPECT_TRUE(reader.failed());
    }
    {
        kq::ByteReader reader(bytes);
        EXPECT_EQ(reader.readFixedText(4), "");
        EXPECT_TRUE(reader.failed());
    }
    {
        kq::ByteReader reader(bytes);
        EXPECT_TRUE(reader.skip(1));
        EXPECT_EQ(toHex(reader.readBytes(2)), "0203");
        EXPECT_EQ(reader.remaining(), 0u);
        // Asking for nothing at the very end is no failure; only a request for more than remains
        // is one.
        EXPECT_TRUE(reader.readView(0).empty());
        EXPECT_TRUE(reader.ok());
    }
    {
        kq::ByteReader reader(kq::ByteView{});
        EXPECT_EQ(reader.readDouble(), 0.0);
        EXPECT_TRUE(reader.failed());
    }
}

// The bytes 01 ff are 0xff01, which is -255 as an int16. One byte, three shorts and one float
// bring the position to 1 + 6 + 4 = 11.
TEST(ByteReaderWriter, ArraysReadAsTheirValuesOneByOne) {
    const auto bytes = fromHex("ff  01 ff  ff 12  34 00  00 00 c0 3f  00 00 20 c0");
    kq::ByteReader reader(bytes);
    EXPECT_EQ(reader.readUInt8(), 0xff);
    std::array<int16_t, 3> shorts{};
    reader.readArray(std::span(shorts));  // at an odd offset
    EXPECT_EQ(shorts, (std::array<int16_t, 3>{-255, 0x12ff, 0x34}));
    // Also through a span whose length is known only at run time.
    std::vector<float> floats(2);
    reader.readArray(std::span(floats).subspan(0, 1));
    EXPECT_EQ(floats[0], 1.5f);
    EXPECT_EQ(reader.position(), 11u);
    // An empty span takes no bytes and causes no failure, so the last four bytes stay unread.
    reader.readArray(std::span(floats).subspan(1, 0));
    EXPECT_TRUE(reader.ok());

    // Short: the whole array is zero and the reader fails, as the single reads would leave it.
    const auto fiveBytes = fromHex("01 00 02 00 03");
    kq::ByteReader shortReader(fiveBytes);
    // Filled with sevens so that the zeros checked below must come from the failed read. Three
    // shorts need 6 bytes and only 5 are there; the two that would fit are not delivered either.
    std::array<int16_t, 3> cut{7, 7, 7};
    shortReader.readArray(std::span(cut));
    EXPECT_EQ(cut, (std::array<int16_t, 3>{}));
    EXPECT_TRUE(shortReader.failed());
    EXPECT_EQ(shortReader.error().code, kq::ByteReader::kErrorPastEnd);
    EXPECT_EQ(shortReader.position(), 0u);
}

// Unlike the plain reads, a short tryRead gives nullopt and does not fail the reader. With one
// byte left the int32 does not fit, yet that byte can still be read as a uint8.
TEST(ByteReaderWriter, TryReadLeavesReaderUntouchedWhenShort) {
    const auto bytes = fromHex("05 00 07");
    kq::ByteReader reader(bytes);
    EXPECT_EQ(reader.tryRead<int16_t>(), 5);
    EXPECT_EQ(reader.tryRead<int32_t>(), std::nullopt);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.position(), 2u);
    EXPECT_EQ(reader.tryRead<uint8_t>(), 7);
    EXPECT_EQ(reader.tryRead<uint8_t>(), std::nullopt);
    EXPECT_TRUE(reader.ok());
}

// One field of width bytes, with hex as its exact content. A character that does not fit whole is
// dropped and the rest filled with zeros: 中国 in 3 bytes gives d6 d0 00. Writing stops there: in
// "A😀B" at width 4 the B is left out too, although it would fit.
struct FixedTextCase {
    const char* name;
    const char* text;
    size_t width;
    kq::TextEncoding encoding;
    const char* hex;
};

// Expected GB 18030 bytes from its tables: 中 d6d0, 国 b9fa; 😀 (U+1F600) is the four-byte
// 94 39 fc 36 = 0x90308130 + (0x1F600 - 0x10000) in the four-byte sequence order.
const FixedTextCase kFixedTextCases[] = {
    {"AsciiShorterIsZeroFilled", "AB", 5, kq::TextEncoding::GB18030, "41 42 00 00 00"},
    {"AsciiExactlyFullNotTerminated", "ABCDE", 5, kq::TextEncoding::GB18030, "41 42 43 44 45"},
    {"AsciiLongerIsCut", "ABCDEFG", 5, kq::TextEncoding::GB18030, "41 42 43 44 45"},
    {"EmptyIsAllZeros", "", 3, kq::TextEncoding::GB18030, "00 00 00"},
    {"ZeroWidth", "AB", 0, kq::TextEncoding::GB18030, ""},
    {"ChineseExactlyFull", "中国", 4, kq::TextEncoding::GB18030, "d6 d0 b9 fa"},
    {"ChineseStraddlingEndDroppedWhole", "中国", 3, kq::TextEncoding::GB18030, "d6 d0 00"},
    {"MixedStraddling", "A中国", 4, kq::TextEncoding::GB18030, "41 d6 d0 00"},
    {"NothingFits", "中", 1, kq::TextEncoding::GB18030, "00"},
    {"FourByteFits", "A😀", 5, kq::TextEncoding::GB18030, "41 94 39 fc 36"},
    {"FourByteStraddlingDropped", "A😀B", 4, kq::TextEncoding::GB18030, "41 00 00 00"},
    {"Big5", "中國", 5, kq::TextEncoding::Big5, "a4 a4 b0 ea 00"},
    {"EucCn", "中国人", 5, kq::TextEncoding::EUC_CN, "d6 d0 b9 fa 00"},
    {"Utf8StraddlingDropped", "a中", 3, kq::TextEncoding::UTF8, "61 00 00"},
};

class FixedText : public ::testing::TestWithParam<FixedTextCase> {};

// The ee bytes on both sides show that the field fills exactly its width and touches nothing
// around it.
TEST_P(FixedText, WritesExactBytes) {
    const FixedTextCase& c = GetParam();
    kq::ByteWriter writer;
    writer.writeUInt8(0xee);
    EXPECT_TRUE(writer.writeFixedText(c.text, c.width, c.encoding));
    writer.writeUInt8(0xee);
    EXPECT_EQ(toHex(writer.data()), "ee" + toHex(fromHex(c.hex)) + "ee");
}

// The position must advance by the full width even when the text ends earlier, so the ee after the
// field is the next byte read. A field filled to its end has no zero, and there the width alone
// ends the text.
TEST_P(FixedText, ReadsUpToTheFirstZero) {
    const FixedTextCase& c = GetParam();
    const auto bytes = fromHex(std::string(c.hex) + "ee");
    kq::ByteReader reader(bytes);
    const std::string text = reader.readFixedText(c.width, c.encoding);
    EXPECT_TRUE(reader.ok()) << reader.error().description;
    EXPECT_EQ(reader.position(), c.width);
    EXPECT_EQ(reader.readUInt8(), 0xee);
    // What was kept is a prefix of what was written.
    EXPECT_EQ(std::string_view(c.text).substr(0, text.size()), text);
}

// The case names become parts of test names, so each must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Bytes, FixedText, ::testing::ValuesIn(kFixedTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What follows the zero is ignored but still consumed: the first field holds b9 fa after its zero,
// and the second read nevertheless starts at 41.
TEST(ByteReaderWriter, ReadFixedTextStopsAtFirstZero) {
    const auto bytes = fromHex("d6 d0 00 b9 fa 41 42 00 43 44");
    kq::ByteReader reader(bytes);
    EXPECT_EQ(reader.readFixedText(5), "中");
    EXPECT_EQ(reader.readFixedText(5), "AB");
    EXPECT_TRUE(reader.ok());
}

// The byte ff cannot start a character in the default encoding. The whole field is refused: not
// even the valid A before it is returned, and the position stays at the start of the field.
TEST(ByteReaderWriter, UndecodableTextFieldFailsTheReader) {
    const auto bytes = fromHex("41 ff 00 00 01");
    kq::ByteReader reader(bytes);
    EXPECT_EQ(reader.readFixedText(4), "");
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(reader.error().code, kq::ByteReader::kErrorBadText);
    EXPECT_EQ(reader.position(), 0u);
}

// Here a field that cannot be decoded is skipped by its full width, and the reader goes on.
// Nullopt can also mean that the data ran out, so ok() is needed to tell the two apart.
TEST(ByteReaderWriter, OptionalTextFieldGivesNoTextAndReadsOn) {
    const auto bytes = fromHex("41 ff 00 00 d6 d0 00 00 07");
    kq::ByteReader reader(bytes);
    EXPECT_EQ(reader.readOptionalFixedText(4), std::nullopt);
    EXPECT_EQ(reader.readOptionalFixedText(4, kq::TextEncoding::GB18030), std::optional<std::string>("中"));
    EXPECT_EQ(reader.readUInt8(), 7);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.readOptionalFixedText(1), std::nullopt);  // past the end fails as any read does
    EXPECT_TRUE(reader.failed());
}

// A text that cannot be converted returns false but still writes its full width in zeros, 4 and
// then 2 here, so the 01 lands at offset 6 and later fields keep their places. The caller has to
// check the result, as the bytes alone look like an empty text.
TEST(ByteReaderWriter, UnconvertibleTextKeepsTheLayout) {
    kq::ByteWriter writer;
    kq::Error error;
    EXPECT_FALSE(writer.writeFixedText("國", 4, kq::TextEncoding::EUC_CN, &error));  // not in GB 2312
    EXPECT_EQ(error.code, kq::TextCodec::kErrorUnmappable);
    EXPECT_FALSE(writer.writeFixedText("\xff", 2, kq::TextEncoding::GB18030));  // not UTF-8
    writer.writeUInt8(1);
    EXPECT_EQ(toHex(writer.data()), "00000000000001");
}

// Three bytes are cut to 2, then filled up to 5, while writeBytes adds them unchanged, so the
// total is 2 + 5 + 1 + 3 = 11 bytes. The expected text is split into one literal per call.
TEST(ByteReaderWriter, FixedBytesCutOrZeroFilled) {
    kq::ByteWriter writer;
    const auto bytes = fromHex("01 02 03");
    writer.writeFixedBytes(bytes, 2);
    writer.writeFixedBytes(bytes, 5);
    writer.writeZeros(1);
    writer.writeBytes(bytes);
    EXPECT_EQ(toHex(writer.data()), "0102" "0102030000" "00" "010203");
}

}  // namespace
