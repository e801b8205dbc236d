#include <gtest/gtest.h>

#include "platform/TextCodec.h"
#include "support/TestSupport.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using kq::TextCodec;
using kq::TextEncoding;
using kq::test::fromHex;
using kq::test::toHex;

namespace {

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
    EXPECT_EQ(toHex(*encoded), toHex(fromHex(c.hex)));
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
    EXPECT_EQ(TextCodec::decode(fromHex(c.hex), c.encoding, &error), std::nullopt);
    EXPECT_EQ(error.domain, kq::TextCodec::kErrorDomain);
    EXPECT_EQ(error.code, c.code) << error.description;
}

INSTANTIATE_TEST_SUITE_P(Codec, TextCodecInvalid, ::testing::ValuesIn(kInvalidBytes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextCodec, ErrorNamesTheOffendingBytes) {
    kq::Error error;
    EXPECT_FALSE(TextCodec::decode(fromHex("41 42 ff 43"), TextEncoding::GB18030, &error));
    EXPECT_NE(error.description.find("offset 2"), std::string::npos) << error.description;
    EXPECT_NE(error.description.find("ff"), std::string::npos) << error.description;
}

TEST(TextCodec, EncodeReportsMalformedUtf8AndMissingCharacters) {
    kq::Error error;
    EXPECT_FALSE(TextCodec::encode("A\xffZ", TextEncoding::GB18030, &error));
    EXPECT_EQ(error.code, kq::TextCodec::kErrorInvalidInput);
    EXPECT_FALSE(TextCodec::encode("\xe4\xb8", TextEncoding::UTF8, &error));  // cut short
    EXPECT_EQ(error.code, kq::TextCodec::kErrorInvalidInput);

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
    for (int byte = 0; byte < 0x80; ++byte) ascii.push_back(static_cast<char>(byte));
    for (const auto encoding : {TextEncoding::UTF8, TextEncoding::GB18030, TextEncoding::EUC_CN,
                                TextEncoding::Big5, TextEncoding::Big5HKSCS}) {
        const auto wide = TextCodec::encode("中", encoding);
        ASSERT_TRUE(wide) << TextCodec::icuName(encoding);
        kq::Bytes mixed = kq::toBytes(ascii);
        mixed.insert(mixed.end(), wide->begin(), wide->end());
        EXPECT_EQ(TextCodec::decode(mixed, encoding), ascii + "中") << TextCodec::icuName(encoding);
        EXPECT_EQ(TextCodec::decode(kq::asBytes(ascii), encoding), ascii) << TextCodec::icuName(encoding);
    }
}

TEST(TextCodec, HkscsHoldsCantoneseCharactersThatBig5Lacks) {
    // Cantonese characters added by HKSCS: plain Big5 refuses them, the HKSCS table round-trips them.
    for (const char* text : {"嘅", "啲", "咗"}) {
        EXPECT_FALSE(TextCodec::encode(text, TextEncoding::Big5)) << text;
        const auto encoded = TextCodec::encode(text, TextEncoding::Big5HKSCS);
        ASSERT_TRUE(encoded) << text;
        EXPECT_EQ(encoded->size(), 2u);
        EXPECT_EQ(TextCodec::decode(*encoded, TextEncoding::Big5HKSCS), text);
    }
    EXPECT_EQ(TextCodec::icuName(TextEncoding::Big5HKSCS), "big5-hkscs:unicode3.0");
}

TEST(TextCodec, EncodeFittingKeepsWholeCharacters) {
    EXPECT_EQ(toHex(*TextCodec::encodeFitting("中国", TextEncoding::GB18030, 3)), "d6d0");
    EXPECT_EQ(toHex(*TextCodec::encodeFitting("中国", TextEncoding::GB18030, 10)), "d6d0b9fa");
    EXPECT_EQ(toHex(*TextCodec::encodeFitting("a😀", TextEncoding::GB18030, 4)), "61");
    EXPECT_EQ(toHex(*TextCodec::encodeFitting("a😀", TextEncoding::UTF8, 4)), "61");
    EXPECT_EQ(toHex(*TextCodec::encodeFitting("a😀", TextEncoding::UTF8, 5)), "61f09f9880");
    // Unconvertible text fails even where the cut would have dropped the offending character.
    EXPECT_FALSE(TextCodec::encodeFitting("中國", TextEncoding::EUC_CN, 2));
}

TEST(TextCodec, Gb18030CharLength) {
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

}  // namespace
