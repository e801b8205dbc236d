/*
 * Checks how PackedRecord decodes fixed-width text fields to UTF-8 and fits data to a record's
 * size. The text cases run through one table, and the padding cases compare whole byte strings.
 */
#include <gtest/gtest.h>

#include "marketdata/model/records/PackedRecord.h"
#include "support/TestSupport.h"

#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::fromHex;

TEST(PackedRecordTest, FixedTextEndsAtZeroOrKeepsWholeCharacters) {
    struct Case {
        const char* name;
        const char* field;
        TextEncoding encoding;
        // No value means the bytes cannot be decoded; an empty string is a valid result.
        std::optional<std::string> text;
    };
    // In GB18030, 81 followed by 30 begins a four-byte character. If the field ends there or one
    // byte later, that character is dropped and the text before it stays; with 41 as the fourth
    // byte the whole field fails. A zero byte ends the text but does not excuse a half character
    // before it, so e4 b8 00 gives no value.
    const std::vector<Case> cases = {
        {"empty field", "", TextEncoding::UTF8, ""},
        {"zero first", "00 41", TextEncoding::UTF8, ""},
        {"ends at the first zero", "41 42 00 43", TextEncoding::UTF8, "AB"},
        {"fills the field", "41 42 43", TextEncoding::UTF8, "ABC"},
        {"UTF-8 cut after two of three bytes", "e4 b8 ad e4 b8", TextEncoding::UTF8, "中"},
        {"UTF-8 cut after the lead byte", "e4 b8 ad e4", TextEncoding::UTF8, "中"},
        {"UTF-8 four-byte cut", "41 f0 9f 98", TextEncoding::UTF8, "A"},
        // Only a character cut by the field's end is dropped; malformed text stays malformed.
        {"UTF-8 stray continuation at the end", "e4 b8 ad 41 b8", TextEncoding::UTF8, std::nullopt},
        {"UTF-8 lead followed by a non-continuation", "41 e4 41", TextEncoding::UTF8, std::nullopt},
        {"UTF-8 half character before a zero", "e4 b8 00 41", TextEncoding::UTF8, std::nullopt},
        {"UTF-8 invalid byte", "ff 41", TextEncoding::UTF8, std::nullopt},
        {"GB18030 whole", "d6 d0 b9 fa", TextEncoding::GB18030, "中国"},
        {"GB18030 two-byte cut", "d6 d0 d6", TextEncoding::GB18030, "中"},
        {"GB18030 four-byte cut after three", "d6 d0 81 30 81", TextEncoding::GB18030, "中"},
        {"GB18030 four-byte cut after two", "d6 d0 81 30", TextEncoding::GB18030, "中"},
        {"GB18030 four-byte whole", "d6 d0 81 30 81 30", TextEncoding::GB18030, "中\u0080"},
        {"GB18030 broken four-byte form", "d6 d0 81 30 41", TextEncoding::GB18030, std::nullopt},
        // The trail byte of 中 (d0) is also a lead byte: only a walk from the start tells them apart.
        {"GB18030 trail byte that looks like a lead", "d6 d0 d6 d0", TextEncoding::GB18030, "中中"},
        {"Big5-HKSCS cut", "a4 a4 b0 ea bb", TextEncoding::Big5HKSCS, "中國"},
        {"Big5 cut", "a4 a4 a4", TextEncoding::Big5, "中"},
        {"EUC-CN cut", "d6 d0 d6", TextEncoding::EUC_CN, "中"},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, since the decoded text alone would not tell which
        // row failed.
        SCOPED_TRACE(c.name);
        const Bytes field = fromHex(c.field);
        EXPECT_EQ(PackedRecord::fixedText(field, c.encoding), c.text);
    }
}

TEST(PackedRecordTest, ZeroFilledCopiesAtMostTheRecord) {
    const Bytes data = fromHex("01 02 03");
    // Three bytes in a record of five leave two zeros at the end.
    EXPECT_EQ(PackedRecord::zeroFilled(data, 5), fromHex("01 02 03 00 00"));
    EXPECT_EQ(PackedRecord::zeroFilled(data, 3), data);
    // Data longer than the record is cut to its size rather than refused: the 03 is dropped.
    EXPECT_EQ(PackedRecord::zeroFilled(data, 2), fromHex("01 02"));
    EXPECT_EQ(PackedRecord::zeroFilled({}, 2), fromHex("00 00"));
}

}  // namespace
}  // namespace kq
