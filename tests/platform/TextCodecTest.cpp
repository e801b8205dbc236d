/*
 * Checks conversion between UTF-8 and the GB 18030, EUC-CN, Big5 and Big5-HKSCS encodings, byte
 * for byte in both directions. The tables of samples and of broken input drive two parameterized
 * suites; the plain tests after them cover error details, cutting to a byte limit, character
 * lengths and use from several threads. The rule running through them is that a conversion is
 * exact or fails with an error, and never substitutes or drops a character. EUC-CN is compared
 * with a table read from a fixture file, for which utf8Of() builds the expected text without using
 * the codec under test.
 */
#include <gtest/gtest.h>

#include "platform/TextCodec.h"
#include "support/TestSupport.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

using kq::TextCodec;
using kq::TextEncoding;
using kq::test::fromHex;
using kq::test::toHex;

namespace {

// One text in both forms, used for encoding and for decoding. The name becomes part of the test's
// name, so it must be unique in the table and made of letters, digits or underscores.
struct SampleCase {
    const char* name;
    TextEncoding encoding;
    const char* utf8;
    const char* hex;  // worked out from the encoding's code tables
};

const SampleCase kSamples[] = {
    // GB 18030 two-byte area (the GB 2312 / GBK part) mixed with ASCII.
    {"Gb18030Mixed", TextEncoding::GB18030, "A股 中国 600000", "41 b9 c9 20 d6 d0 b9 fa 20 36 30 30 30 30 30"},
    // Four-byte BMP sequences: U+0080 is the very first (81 30 81 30); ¥ U+00A5 is linear index 36.
    {"Gb18030FourByteBmp", TextEncoding::GB18030, "\u0080\u00a5", "81 30 81 30 81 30 84 36"},
    // Four-byte supplementary plane: U+1F600 is 0x90308130 advanced by 0xF600.
    {"Gb18030FourByteSupplementary", TextEncoding::GB18030, "😀", "94 39 fc 36"},
    {"Gb18030Euro", TextEncoding::GB18030, "€", "a2 e3"},
    {"EucCn", TextEncoding::EUC_CN, "中国银行", "d6 d0 b9 fa d2 f8 d0 d0"},
    {"Big5", TextEncoding::Big5, "中國銀行", "a4 a4 b0 ea bb c8 a6 e6"},
    {"Big5HkscsCommonPart", TextEncoding::Big5HKSCS, "中國", "a4 a4 b0 ea"},
    {"Utf8", TextEncoding::UTF8, "中", "e4 b8 ad"},
    {"Empty", TextEncoding::GB18030, "", ""},
};

class TextCodecSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(TextCodecSample, RoundTripsExactBytes) {
    const SampleCase& c = GetParam();
    kq::Error error;
    const auto encoded = TextCodec::encode(c.utf8, c.encoding, &error);
    ASSERT_TRUE(encoded) << error.description;
    // Passing the expected hex through fromHex() and toHex() brings it to the same spelling as the
    // result, so the spaces in the table do not matter.
    EXPECT_EQ(toHex(*encoded), toHex(fromHex(c.hex)));
    // Decodes the table's bytes and not the encoder's output, so an error that encode and decode
    // share cannot cancel itself out.
    const auto decoded = TextCodec::decode(fromHex(c.hex), c.encoding, &error);
    ASSERT_TRUE(decoded) << error.description;
    EXPECT_EQ(*decoded, c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Codec, TextCodecSample, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

struct InvalidCase {
    const char* name;
    TextEncoding encoding;
    const char* hex;
    long long code;
};

// Each row breaks in its own way: a lead byte with nothing after it, a byte that starts no
// character, a four-byte sequence cut at three, a wrong trail byte, and UTF-8 that is overlong or
// encodes a surrogate.
const InvalidCase kInvalidBytes[] = {
    {"Gb18030LoneLeadByte", TextEncoding::GB18030, "41 d6", kq::TextCodec::kErrorInvalidInput},
    {"Gb18030Byte80", TextEncoding::GB18030, "80", kq::TextCodec::kErrorInvalidInput},
    {"Gb18030ByteFF", TextEncoding::GB18030, "41 ff 42", kq::TextCodec::kErrorInvalidInput},
    {"Gb18030CutFourByte", TextEncoding::GB18030, "81 30 81", kq::TextCodec::kErrorInvalidInput},
    {"Gb18030BadTrail", TextEncoding::GB18030, "d6 20", kq::TextCodec::kErrorInvalidInput},
    {"EucCnLoneLead", TextEncoding::EUC_CN, "d6", kq::TextCodec::kErrorInvalidInput},
    {"Big5LoneLead", TextEncoding::Big5, "a4", kq::TextCodec::kErrorInvalidInput},
    {"Utf8Overlong", TextEncoding::UTF8, "c0 80", kq::TextCodec::kErrorInvalidInput},
    {"Utf8Surrogate", TextEncoding::UTF8, "ed a0 80", kq::TextCodec::kErrorInvalidInput},
};

class TextCodecInvalid : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(TextCodecInvalid, DecodeFailsInsteadOfReplacing) {
    const InvalidCase& c = GetParam();
    kq::Error error;
    // Even where good bytes come first, as the 41 in "41 d6", no partial text is returned.
    EXPECT_EQ(TextCodec::decode(fromHex(c.hex), c.encoding, &error), std::nullopt);
    EXPECT_EQ(error.domain, kq::TextCodec::kErrorDomain);
    EXPECT_EQ(error.code, c.code) << error.description;
}

INSTANTIATE_TEST_SUITE_P(Codec, TextCodecInvalid, ::testing::ValuesIn(kInvalidBytes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextCodec, ErrorNamesTheOffendingBytes) {
    kq::Error error;
    EXPECT_FALSE(TextCodec::decode(fromHex("41 42 ff 43"), TextEncoding::GB18030, &error));
    // Offsets count bytes from zero: 41 and 42 are good, so ff stands at offset 2.
    EXPECT_NE(error.description.find("offset 2"), std::string::npos) << error.description;
    EXPECT_NE(error.description.find("ff"), std::string::npos) << error.description;
}

TEST(TextCodec, EncodeReportsMalformedUtf8AndMissingCharacters) {
    kq::Error error;
    // The hex escape ends before Z because Z is no hex digit; a letter from A to F there would be
    // taken into the escape.
    EXPECT_FALSE(TextCodec::encode("A\xffZ", TextEncoding::GB18030, &error));
    EXPECT_EQ(error.code, kq::TextCodec::kErrorInvalidInput);
    EXPECT_FALSE(TextCodec::encode("\xe4\xb8", TextEncoding::UTF8, &error));  // cut short
    EXPECT_EQ(error.code, kq::TextCodec::kErrorInvalidInput);

    // Wipes the earlier invalid-input error, so that the code checked next can only come from the
    // call below.
    error.clear();
    EXPECT_FALSE(TextCodec::encode("中國", TextEncoding::EUC_CN, &error));  // 國 is not in GB 2312
    EXPECT_EQ(error.code, kq::TextCodec::kErrorUnmappable);
    EXPECT_NE(error.description.find("U+570B"), std::string::npos) << error.description;
    EXPECT_FALSE(TextCodec::encode("😀", TextEncoding::Big5, &error));
    EXPECT_EQ(error.code, kq::TextCodec::kErrorUnmappable);
}

TEST(TextCodec, AsciiIsItselfInEveryEncoding) {
    // Plain ASCII skips the converters, which is sound only because each of our encodings maps every byte
    // below 0x80 to itself: the converters say so when one character of their own forces them to run.
    std::string ascii;
    // Starts at byte 0, so the string holds an embedded NUL; it has to be carried by length, not
    // as a C string.
    for (int byte = 0; byte < 0x80; ++byte) ascii.push_back(static_cast<char>(byte));
    for (const auto encoding : {TextEncoding::UTF8, TextEncoding::GB18030, TextEncoding::EUC_CN,
                                TextEncoding::Big5, TextEncoding::Big5HKSCS}) {
        const auto wide = TextCodec::encode("中", encoding);
        ASSERT_TRUE(wide) << TextCodec::icuName(encoding);
        // 128 ASCII bytes followed by one encoded character: the last one makes the converter run
        // over all of them, which the purely ASCII call further down does not.
        kq::Bytes mixed = kq::toBytes(ascii);
        mixed.insert(mixed.end(), wide->begin(), wide->end());
        EXPECT_EQ(TextCodec::decode(mixed, encoding), ascii + "中") << TextCodec::icuName(encoding);
        EXPECT_EQ(TextCodec::decode(kq::asBytes(ascii), encoding), ascii) << TextCodec::icuName(encoding);
    }
}

TEST(TextCodec, HkscsHoldsCantoneseCharactersThatBig5Lacks) {
    // Cantonese characters added by HKSCS: plain Big5 refuses them, the HKSCS table round-trips them.
    for (const char* text : {"嘅", "啲", "咗"}) {
        // The same text has to fail in one encoding and pass in the other; otherwise the two could
        // be sharing a table unnoticed.
        EXPECT_FALSE(TextCodec::encode(text, TextEncoding::Big5)) << text;
        const auto encoded = TextCodec::encode(text, TextEncoding::Big5HKSCS);
        ASSERT_TRUE(encoded) << text;
        EXPECT_EQ(encoded->size(), 2u);
        EXPECT_EQ(TextCodec::decode(*encoded, TextEncoding::Big5HKSCS), text);
    }
    EXPECT_EQ(TextCodec::icuName(TextEncoding::Big5HKSCS), "big5-hkscs:unicode3.0");
}

TEST(TextCodec, EncodeFittingKeepsWholeCharacters) {
    // Each of the two characters takes two bytes. With room for 3 the second would end at byte 4,
    // so only d6 d0 is kept and one byte stays unused.
    EXPECT_EQ(toHex(*TextCodec::encodeFitting("中国", TextEncoding::GB18030, 3)), "d6d0");
    EXPECT_EQ(toHex(*TextCodec::encodeFitting("中国", TextEncoding::GB18030, 10)), "d6d0b9fa");
    // The letter takes one byte and the emoji four, five in all, so a limit of 4 leaves just the
    // letter. UTF-8 has the same sizes here, and a limit of 5 lets both through.
    EXPECT_EQ(toHex(*TextCodec::encodeFitting("a😀", TextEncoding::GB18030, 4)), "61");
    EXPECT_EQ(toHex(*TextCodec::encodeFitting("a😀", TextEncoding::UTF8, 4)), "61");
    EXPECT_EQ(toHex(*TextCodec::encodeFitting("a😀", TextEncoding::UTF8, 5)), "61f09f9880");
    // Unconvertible text fails even where the cut would have dropped the offending character.
    EXPECT_FALSE(TextCodec::encodeFitting("中國", TextEncoding::EUC_CN, 2));
}

TEST(TextCodec, Gb18030CharLength) {
    // A length of 0 means that no complete character starts at the first byte. It covers empty
    // input, impossible lead bytes and sequences cut short alike, so a caller stepping through a
    // buffer must not advance by it blindly.
    const struct {
        const char* hex;
        size_t length;
    } cases[] = {
        {"41", 1}, {"00", 1}, {"d6 d0", 2}, {"81 40", 2}, {"fe fe", 2}, {"81 30 81 30", 4},
        {"94 39 fc 36", 4},
        // Cannot start a character, or cut short.
        {"", 0}, {"80", 0}, {"ff 40", 0}, {"d6", 0}, {"81 30 81", 0}, {"81 30 20 30", 0}, {"81 7f", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextCodec::gb18030CharLength(fromHex(c.hex)), c.length) << c.hex;
    }
}

TEST(TextCodec, UsableFromManyThreads) {
    std::vector<std::thread> threads;
    // Threads only count their failures here; the single expectation runs after the joins.
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&failures] {
            for (int i = 0; i < 500; ++i) {
                const auto bytes = TextCodec::encode("中国银行 A股", TextEncoding::GB18030);
                if (!bytes || TextCodec::decode(*bytes, TextEncoding::GB18030) != "中国银行 A股") {
                    ++failures;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, 0);
}

// Found relative to this source file, so the test does not depend on the directory it is started
// from.
const std::filesystem::path kGb2312Table =
    kq::test::sourceFile(__FILE__).parent_path() / "fixtures" / "textcodec" / "gb2312.txt";

// Writes one code point as UTF-8 in one to four bytes, six payload bits in each continuation byte.
// U+570B takes the three-byte branch: 0x570B >> 12 is 5, giving E5, then 9C and 8B follow. The
// caller must pass a valid code point, as surrogates and values above U+10FFFF are not filtered
// out.
std::string utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}


TEST(TextCodec, EucCnIsGb2312AsTheStandardsTableHasIt) {
    // The table: every code GB 2312 assigns and its character, as Python's codec and iconv both have it.
    std::ifstream table(kGb2312Table);
    ASSERT_TRUE(table) << kGb2312Table;
    std::map<uint16_t, char32_t> assigned;
    std::string code;
    std::string character;
    // Reads pairs of hexadecimal words, code first and character second; line breaks count as any
    // other white space.
    while (table >> code >> character) {
        assigned[static_cast<uint16_t>(std::stoul(code, nullptr, 16))] =
            static_cast<char32_t>(std::stoul(character, nullptr, 16));
    }
    // Catches a truncated table, and also a repeated code, which the map would fold into one
    // entry.
    ASSERT_EQ(assigned.size(), 7445u);
    // Walks all pairs in this range and not just the assigned ones, so a code accepted beyond the
    // table fails as surely as one that is missing.
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFF; ++trail) {
            const kq::Bytes pair{static_cast<uint8_t>(lead), static_cast<uint8_t>(trail)};
            const auto decoded = TextCodec::decode(pair, TextEncoding::EUC_CN);
            // The shift binds tighter than the bitwise or: lead D6 and trail D0 make the key D6D0.
            const auto found = assigned.find(static_cast<uint16_t>(lead << 8 | trail));
            if (found == assigned.end()) {
                EXPECT_FALSE(decoded) << toHex(pair) << " is not GB 2312";
                continue;
            }
            const std::string text = utf8Of(found->second);
            EXPECT_EQ(decoded, text) << toHex(pair);
            // Encoding has to return the very pair it came from, so no two codes may share a
            // character.
            EXPECT_EQ(TextCodec::encode(text, TextEncoding::EUC_CN), pair) << toHex(pair);
        }
    }
    // The two places where GB 18030 reads the same code as another character: those are not GB 2312's.
    EXPECT_FALSE(TextCodec::encode("\u00b7", TextEncoding::EUC_CN));
    EXPECT_FALSE(TextCodec::encode("\u2014", TextEncoding::EUC_CN));
    EXPECT_FALSE(TextCodec::decode(fromHex("a1"), TextEncoding::EUC_CN));
}

TEST(TextCodec, EncodeRefusesWhatItCannotCarryIncludingIgnorables) {
    // Characters the converters would drop without a word, or write as codes that read back as others.
    const char32_t ignorables[] = {0x00AD, 0x034F, 0x061C, 0x115F, 0x180E, 0x200B, 0x200C,
                                   0x200D, 0x200E, 0x2060, 0x2064, 0xFE00, 0xFE0F, 0xFEFF};
    for (const auto encoding : {TextEncoding::EUC_CN, TextEncoding::Big5, TextEncoding::Big5HKSCS}) {
        for (const char32_t c : ignorables) {
            kq::Error error;
            // The neighbours A and B would survive if the character were dropped, and the result
            // would look like a good conversion; the call has to fail instead.
            EXPECT_FALSE(TextCodec::encode("A" + utf8Of(c) + "B", encoding, &error))
                << std::hex << static_cast<uint32_t>(c) << " in " << TextCodec::icuName(encoding);
            EXPECT_EQ(error.code, kq::TextCodec::kErrorUnmappable);
            // Two bytes are just enough for "AB", so a silently dropped character would fit the
            // limit and pass.
            EXPECT_FALSE(TextCodec::encodeFitting("A" + utf8Of(c) + "B", encoding, 2));
        }
    }
    kq::Error error;
    EXPECT_FALSE(TextCodec::encode("A\u00adB", TextEncoding::Big5HKSCS, &error));
    EXPECT_NE(error.description.find("U+00AD"), std::string::npos) << error.description;
    // Whatever the converter writes for a private-use character reads back as that character.
    for (char32_t c = 0xE000; c <= 0xF8FF; ++c) {
        const auto bytes = TextCodec::encode(utf8Of(c), TextEncoding::Big5HKSCS);
        // Refusing a private-use character is allowed; only a conversion that succeeds has to read
        // back unchanged.
        if (bytes) {
            ASSERT_EQ(TextCodec::decode(*bytes, TextEncoding::Big5HKSCS), utf8Of(c))
                << std::hex << uint32_t(c);
        }
    }
}
}  // namespace
