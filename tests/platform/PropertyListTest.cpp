/*
 * Tests that property lists survive being written and read back in the XML and binary forms, and
 * that damaged, foreign or too deeply nested input is refused with an error. The parameterized
 * cases run once for each format, and several of them write the value built by richValue().
 * Further cases read a fixture file and byte sequences laid out by hand, so the reader is also
 * checked against input the writer did not produce. The last two cover PlistValue itself: its
 * scalar conversions and its dictionary rules.
 */
#include <gtest/gtest.h>

#include "platform/PlistValue.h"
#include "platform/PropertyList.h"
#include "support/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

namespace kq {
namespace {

using Format = PropertyList::Format;
using namespace std::chrono_literals;

// Built from __FILE__, so the fixtures are looked up beside this source file.
const std::filesystem::path kFixtures = kq::test::sourceFile(__FILE__).parent_path() / "fixtures";

PlistValue::Date unixSeconds(int64_t seconds) {
    return PlistValue::Date(std::chrono::seconds(seconds));
}

// Everything a property list can hold, with Chinese text, raw bytes and containers inside containers.
PlistValue richValue() {
    // Holds every byte value once, so data that passed through text handling would show a loss.
    // The counter is an int because a uint8_t would wrap after 255 and never end the loop.
    Bytes allBytes;
    for (int i = 0; i < 256; ++i) {
        allBytes.push_back(static_cast<uint8_t>(i));
    }
    PlistValue nested = PlistValue::dictionary({
        {"名称", "腾讯控股"},
        {"codes", PlistValue::array({"00700", "09988", PlistValue::array({1, 2.5, true})})},
    });
    // The entries sit at the edges of each type: both int64 limits, empty text, data and
    // containers, and markup characters that XML must escape. The date before the reference date
    // needs a negative offset in the binary form, which counts seconds from that reference.
    return PlistValue::dictionary({
        {"zeta", "first key stays first"},
        {"text", "证券终端 <&> \"quotes\" 'apostrophes'"},
        {"emptyText", ""},
        {"yes", true},
        {"no", false},
        {"zero", 0},
        {"negative", -5},
        {"max", std::numeric_limits<int64_t>::max()},
        {"min", std::numeric_limits<int64_t>::min()},
        {"real", 3.141592653589793},
        {"tiny", -2.5e-300},
        {"data", allBytes},
        {"emptyData", Bytes{}},
        {"date", unixSeconds(1709210096)},
        {"beforeReferenceDate", unixSeconds(946684800)},  // 2000-01-01
        {"nested", nested},
        {"emptyArray", PlistValue::array()},
        {"emptyDict", PlistValue::dictionary()},
    });
}

class PropertyListRoundTrip : public ::testing::TestWithParam<Format> {};

TEST_P(PropertyListRoundTrip, KeepsEveryTypeAndKeyOrder) {
    const PlistValue original = richValue();
    Error error;
    const auto bytes = PropertyList::toBytes(original, GetParam(), &error);
    ASSERT_TRUE(bytes) << error.description;
    // Preset to the other format, so the check below passes only if fromBytes really reports what
    // it detected.
    Format read = GetParam() == Format::Xml ? Format::Binary : Format::Xml;
    const auto back = PropertyList::fromBytes(*bytes, &error, &read);
    ASSERT_TRUE(back) << error.description;
    EXPECT_EQ(read, GetParam());
    EXPECT_EQ(*back, original);
    // Dictionary equality ignores key order, so the order needs a comparison of its own.
    EXPECT_EQ(back->keys(), original.keys());
    EXPECT_EQ(back->get("nested").get("名称").asString(), "腾讯控股");
    EXPECT_EQ(back->get("max").asInt64(), std::numeric_limits<int64_t>::max());
}

TEST_P(PropertyListRoundTrip, UnsignedAboveInt64KeepsItsBits) {
    // This is 18446744073709551612, beyond the int64 range; the same bits read as a signed number
    // would be -4.
    const uint64_t big = std::numeric_limits<uint64_t>::max() - 3;
    const auto bytes = PropertyList::toBytes(PlistValue::array({big}), GetParam());
    ASSERT_TRUE(bytes);
    const auto back = PropertyList::fromBytes(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0].asUInt64(), big);
}

TEST_P(PropertyListRoundTrip, LeavesNullsOutAndRefusesANullRoot) {
    PlistValue value = PlistValue::dictionary({{"kept", 1}, {"dropped", PlistValue()}});
    // The null element is dropped rather than kept as a gap, so the list comes back with one
    // element and "x" moves from index 1 to index 0.
    value.set("list", PlistValue::array({PlistValue(), "x"}));
    const auto bytes = PropertyList::toBytes(value, GetParam());
    ASSERT_TRUE(bytes);
    const auto back = PropertyList::fromBytes(*bytes);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->contains("dropped"));
    EXPECT_EQ(back->get("list").size(), 1u);

    Error error;
    // A null inside a container can be left out, but a null root leaves nothing to write, so this
    // is an error.
    EXPECT_FALSE(PropertyList::toBytes(PlistValue(), GetParam(), &error));
    EXPECT_EQ(error.code, PropertyList::kNotWritable);
}

TEST_P(PropertyListRoundTrip, SubSecondDatesSurviveOnlyInBinary) {
    const auto when = unixSeconds(1709210096) + 250ms;
    const auto bytes = PropertyList::toBytes(PlistValue::array({when}), GetParam());
    ASSERT_TRUE(bytes);
    const auto back = PropertyList::fromBytes(*bytes);
    ASSERT_TRUE(back);
    const auto read = (*back)[0].asDate();
    if (GetParam() == Format::Binary) {
        // The cast cuts the difference to whole milliseconds, so a rounding error below one
        // millisecond is tolerated.
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(read - when).count(), 0);
    } else {
        EXPECT_EQ(read, unixSeconds(1709210096));  // the XML form carries whole seconds
    }
}

TEST_P(PropertyListRoundTrip, TruncatedFilesFailOrParseSafely) {
    const auto bytes = PropertyList::toBytes(richValue(), GetParam());
    ASSERT_TRUE(bytes);
    // Tries each proper prefix, from no bytes to all but the last. For XML the outcome is not
    // asserted, since a prefix that lacks only trailing white space can still be a whole document.
    for (std::size_t length = 0; length < bytes->size(); ++length) {
        const auto value = PropertyList::fromBytes(ByteView(bytes->data(), length));
        // A binary list keeps its index at the end, so no proper prefix of it is whole.
        if (GetParam() == Format::Binary) {
            EXPECT_FALSE(value) << "prefix of " << length << " bytes";
        }
    }
}

TEST_P(PropertyListRoundTrip, MutatedBytesNeverCrash) {
    const auto bytes = PropertyList::toBytes(richValue(), GetParam());
    ASSERT_TRUE(bytes);
    // The fixed seed gives the same mutations on each run, so a crash can be reproduced.
    std::mt19937 random(20240229);
    for (int round = 0; round < 3000; ++round) {
        // Each round starts again from the intact bytes and overwrites one to four of them, which
        // leaves most of the structure in place and lets the parser get far into it. The result is
        // ignored, as a changed list may still be valid.
        Bytes mutated = *bytes;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            mutated[random() % mutated.size()] = static_cast<uint8_t>(random());
        }
        (void)PropertyList::fromBytes(mutated);
    }
}

// The suffix names the format in the test's name, so a failure shows which of the two runs it came
// from.
INSTANTIATE_TEST_SUITE_P(Formats, PropertyListRoundTrip, ::testing::Values(Format::Xml, Format::Binary),
                         [](const auto& info) { return info.param == Format::Xml ? "Xml" : "Binary"; });

TEST(PropertyList, ReadsAHandWrittenXmlFile) {
    Error error;
    Format format = Format::Binary;
    const auto path = kFixtures / "bundle" / "TestConfiguration.plist";
    const auto value = PropertyList::readFile(path, &error, &format);
    ASSERT_TRUE(value) << error.description;
    EXPECT_EQ(format, Format::Xml);
    EXPECT_EQ(value->get("org").asString(), "TEST");
    EXPECT_TRUE(value->get("公版").asBool());
    // asBool() also gives false for a null value, so the type check is what proves that the key
    // was found and holds a boolean.
    EXPECT_TRUE(value->get("线上").isBool());
    EXPECT_FALSE(value->get("线上").asBool());
    // 70000 does not fit in 16 bits; a reader that narrowed it to a port type would give 4464.
    EXPECT_EQ(value->get("TradeServerPort").asInt64(), 70000);
    EXPECT_EQ(value->get("VEZServerPort").asInt64(), 8080);  // a port written as text
    EXPECT_EQ(value->get("trade_env").get("env").asInt32(), 2);
    EXPECT_EQ(value->get("config_url").get("TEST").asString(), "https://config.invalid/TEST/TradeMode.ini");
    EXPECT_DOUBLE_EQ(value->get("ratio").asDouble(), -0.25);
    EXPECT_EQ(value->get("blob").asData(), (Bytes{0x00, 0x01, 0x02, 0xFF}));
    EXPECT_EQ(value->get("when").asDate(), unixSeconds(1709210096));
    EXPECT_EQ(value->get("list")[0].asString(), "a & b");
    EXPECT_EQ(value->get("list")[1].asInt64(), -7);
}

TEST(PropertyList, ReadsXmlWithAByteOrderMark) {
    // The first three bytes are the UTF-8 byte order mark, ahead of the XML declaration. The
    // string mixes a numeric character reference with a literal character, and both must end up in
    // the same UTF-8 text.
    const std::string xml = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<plist version=\"1.0\"><dict><key>k</key>"
                            "<string>&#x4e2d;文</string></dict></plist>";
    const auto value = PropertyList::fromBytes(asBytes(xml));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->get("k").asString(), "中文");
}

TEST(PropertyList, ReadsAHandWrittenBinaryList) {
    // { "a": 1, "名": "中文" }: objects, offset table and trailer laid out by hand.
    const Bytes bytes = test::fromHex(
        "62706c6973743030"                  // bplist00
        "d2 01 02 03 04"                    // 0 @08: dict, keys 1 2, values 3 4
        "51 61"                             // 1 @0d: ASCII "a"
        "61 540d"                           // 2 @0f: UTF-16 "名"
        "10 01"                             // 3 @12: int 1
        "62 4e2d 6587"                      // 4 @14: UTF-16 "中文"
        "08 0d 0f 12 14"                    // offset table @19
        "000000000000 01 01"                // trailer: offset and reference sizes
        "0000000000000005 0000000000000000 0000000000000019");
    Format format = Format::Xml;
    const auto value = PropertyList::fromBytes(bytes, nullptr, &format);
    ASSERT_TRUE(value);
    EXPECT_EQ(format, Format::Binary);
    EXPECT_EQ(value->get("a").asInt64(), 1);
    EXPECT_EQ(value->get("名").asString(), "中文");
}

TEST(PropertyList, RejectsBinaryStringsWithANulInside) {
    // libplist would abort on the key "a\0b"; such a list must be refused before it gets there.
    const Bytes bytes = test::fromHex(
        "62706c6973743030"
        "d1 01 02"                          // 0 @08: dict, key 1, value 2
        "53 610062"                         // 1 @0b: ASCII "a\0b"
        "51 78"                             // 2 @0f: ASCII "x"
        "08 0b 0f"                          // offset table @11
        "000000000000 01 01"
        "0000000000000003 0000000000000000 0000000000000011");
    Error error;
    EXPECT_FALSE(PropertyList::fromBytes(bytes, &error));
    // The marker 53 gives a length of three, so the zero byte lies inside the key. The rest of the
    // list is laid out consistently, which makes that byte the reason for kCorrupt.
    EXPECT_EQ(error.code, PropertyList::kCorrupt);
}

TEST(PropertyList, RejectsWhatIsNoPropertyList) {
    std::mt19937 random(7);
    Bytes noise(300);
    for (auto& b : noise) {
        b = static_cast<uint8_t>(random());
    }
    Bytes binaryNoise = toBytes("bplist00");
    // With the right magic in front, the noise gets past format detection, and its last 32 bytes
    // stand where the trailer belongs.
    binaryNoise.insert(binaryNoise.end(), noise.begin(), noise.end());
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"plain text", toBytes("hello")},
        {"JSON", toBytes("{\"a\": 1}")},
        {"unclosed XML", toBytes("<plist><dict><key>a</key><string>x")},
        {"magic only", toBytes("bplist00")},
        {"random bytes", noise},
        {"magic then noise", binaryNoise},
    };
    for (const auto& [name, bytes] : cases) {
        // A fresh Error for each case keeps the domain of an earlier failure from satisfying the
        // check.
        Error error;
        EXPECT_FALSE(PropertyList::fromBytes(bytes, &error)) << name;
        EXPECT_EQ(error.domain, PropertyList::kErrorDomain) << name;
    }
}

TEST(PropertyList, RefusesNestingBeyondTheLimit) {
    std::string xml = "<plist version=\"1.0\">";
    // Opening and closing tags balance, so depth is the only thing wrong with this document.
    const int depth = PropertyList::kMaxDepth + 10;
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    xml += "</plist>";
    Error error;
    EXPECT_FALSE(PropertyList::fromBytes(asBytes(xml), &error));
    EXPECT_EQ(error.code, PropertyList::kTooDeep);

    // The writer has to enforce the limit too. Each pass wraps the previous array in a new one,
    // which gives `depth` + 1 levels counting the innermost empty array.
    PlistValue deep = PlistValue::array();
    for (int i = 0; i < depth; ++i) {
        deep = PlistValue::array({deep});
    }
    EXPECT_FALSE(PropertyList::toBytes(deep, Format::Binary, &error));
    EXPECT_EQ(error.code, PropertyList::kTooDeep);
}

TEST(PropertyList, WritesFilesAtomically) {
    test::TempDir dir;
    const auto path = dir / "watchlist.plist";
    ASSERT_TRUE(PropertyList::writeFile(path, richValue(), Format::Xml));
    // The second write goes over an existing, larger file of the other format, so any remains of
    // the first would spoil the read that follows.
    ASSERT_TRUE(PropertyList::writeFile(path, PlistValue::array({"replaced"}), Format::Binary));
    Format format = Format::Xml;
    const auto back = PropertyList::readFile(path, nullptr, &format);
    ASSERT_TRUE(back);
    EXPECT_EQ(format, Format::Binary);
    EXPECT_EQ(*back, PlistValue::array({"replaced"}));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1) << "no temporary file may stay behind";

    Error error;
    // The parent directory does not exist, and writeFile reports an error instead of creating it.
    EXPECT_FALSE(PropertyList::writeFile(dir / "missing" / "x.plist", richValue(), Format::Xml, &error));
    EXPECT_TRUE(error.isSet());
    EXPECT_FALSE(PropertyList::readFile(dir / "absent.plist", &error));
    EXPECT_TRUE(error.isSet());
}

TEST(PlistValue, ConvertsScalarsTheWaySettingsNeed) {
    struct Case {
        PlistValue value;
        bool asBool;
        int64_t asInt64;
        double asDouble;
    };
    // Reals are cut toward zero, so -2.9 gives -2, and integers out of range stop at the int64
    // limit. Text is read as a number from its leading part, skipping spaces: "  -12abc" gives
    // -12. Truth follows other rules: "YES" is true although its number is 0, and " 007" is true
    // because a nonzero digit follows the zeros, while "000" is false.
    const std::vector<Case> cases = {
        {true, true, 1, 1.0},
        {0, false, 0, 0.0},
        {-3, true, -3, -3.0},
        {2.9, true, 2, 2.9},
        {-2.9, true, -2, -2.9},
        {1e30, true, std::numeric_limits<int64_t>::max(), 1e30},
        {"8080", true, 8080, 8080.0},
        {"  -12abc", true, -12, -12.0},
        {"YES", true, 0, 0.0},
        {"true", true, 0, 0.0},
        {"no", false, 0, 0.0},
        {"000", false, 0, 0.0},
        {" 007", true, 7, 7.0},
        {"99999999999999999999", true, std::numeric_limits<int64_t>::max(), 1e20},
        {PlistValue::array(), false, 0, 0.0},
        {PlistValue(), false, 0, 0.0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(c.value.asBool(), c.asBool) << "case " << i;
        EXPECT_EQ(c.value.asInt64(), c.asInt64) << "case " << i;
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble) << "case " << i;
    }
    EXPECT_EQ(PlistValue(int64_t{70000}).asInt32(), 70000);
    // 2^40 stops at the int32 maximum; keeping just the low 32 bits would give 0.
    EXPECT_EQ(PlistValue(int64_t{1} << 40).asInt32(), std::numeric_limits<int32_t>::max());
    // A number is not turned into text, so the caller's fallback comes back. In the same way, text
    // without a leading number gives the fallback passed to asInt64.
    EXPECT_EQ(PlistValue(7).asString("fallback"), "fallback");
    EXPECT_EQ(PlistValue("x").asInt64(42), 42);
}

TEST(PlistValue, DictionariesKeepInsertionOrderAndReplaceInPlace) {
    PlistValue dict;
    // Subscripting a null value turns it into a dictionary, so no explicit creation is needed.
    dict["b"] = 1;
    dict.set("a", 2);
    dict.set("c", 3);
    dict.set("b", "replaced");
    // Setting "b" again changes its value but keeps its first place; it does not move behind "c".
    EXPECT_EQ(dict.keys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(dict["b"].asString(), "replaced");
    EXPECT_TRUE(dict.remove("a"));
    EXPECT_FALSE(dict.remove("a"));
    EXPECT_TRUE(dict.get("a").isNull());
    EXPECT_EQ(dict, PlistValue::dictionary({{"c", 3}, {"b", "replaced"}}));  // order does not make equality

    PlistValue text("not a container");
    // Keyed writes and append on a value that is not a container leave it unchanged; the string is
    // neither converted nor replaced.
    text["k"] = 1;
    text.set("k", 2);
    text.append(3);
    EXPECT_EQ(text, PlistValue("not a container"));
}

}  // namespace
}  // namespace kq
