/*
 * Feeds small JSON replies to the head page's section models and checks what their accessors
 * return, with no server involved. Each test builds a model through a static factory, mostly from
 * a parsed JSON literal, and reads it back; the tests share no state, so their order does not
 * matter. Many are tables of cases, with the input streamed into the failure message to show which
 * row broke. Together they pin how the models treat absent, null and wrongly typed values, which
 * differs from model to model: some texts become "", others stay without a value.
 */
#include "features/marketoverview/core/BlockProfile.h"
#include "features/marketoverview/core/BlockSort.h"
#include "features/marketoverview/core/HGTRankRowUnit.h"
#include "features/marketoverview/core/JYED.h"
#include "features/marketoverview/core/MarketInfo.h"
#include "features/marketoverview/core/MarketOtherSort.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using nlohmann::json;

// The reply carries asc as the text "1" and the test expects the number 1, so numeric text has to
// be converted. The keys group and para are absent and must read as "". A section of this type
// leaves both the A and the H list empty.
TEST(BlockSortTest, RankSectionKeepsRowsInOrder) {
    const auto section = BlockSort::initWithDic(json::parse(R"({"type":"lk_rank","name":"涨幅榜","asc":"1",
        "cols":[{"code":"xj","name":"现价","sort":6}],
        "list":[{"code":"E1"},{"code":"E2"},{"code":"E3"}]})"));
    ASSERT_EQ(section.m_rows().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Rows are held through a common base, so the cast also checks which row type the section
        // chose. It gives null for another type, hence the assertion before the row is used.
        const auto* row = dynamic_cast<const CommonRankRowUnit*>(section.m_rows()[i].get());
        ASSERT_NE(row, nullptr);
        // Codes count from 1 while i counts from 0: row 0 must be "E1" and row 2 "E3".
        EXPECT_EQ(row->m_code(), "E" + std::to_string(i + 1));
    }
    EXPECT_TRUE(section.m_aStock().empty());
    EXPECT_TRUE(section.m_hStock().empty());
    ASSERT_EQ(section.m_colsDrscript().size(), 1u);
    EXPECT_EQ(section.m_colsDrscript()[0].m_sort(), 6);
    EXPECT_EQ(section.m_asc(), 1);
    EXPECT_EQ(section.m_group(), "");
    EXPECT_EQ(section.m_para(), "");
}

// The second pair has an empty "a" object. Its slot in the A list must stay as a null entry: if it
// were dropped, the A list would have one element and index 1 would no longer name the same pair
// in the rows, the A list and the H list. Code walking these lists therefore has to expect null
// halves.
TEST(BlockSortTest, AhSectionAlignsItsHalvesByPosition) {
    const auto section = BlockSort::initWithDic(json::parse(R"({"type":"lk_ah","list":[
        {"name":"p1","a":{"code":"B1"},"h":{"code":"E1"}},
        {"name":"p2","a":{},"h":{"code":"E2"}}]})"));
    ASSERT_EQ(section.m_rows().size(), 2u);
    ASSERT_EQ(section.m_aStock().size(), 2u);
    ASSERT_EQ(section.m_hStock().size(), 2u);
    const auto* first = dynamic_cast<const HGTRankRowUnit*>(section.m_rows()[0].get());
    ASSERT_NE(first, nullptr);
    // This compares pointers, not codes: the section's list and the row must refer to the same
    // stock object, so two equal copies would fail here.
    EXPECT_EQ(section.m_aStock()[0], first->m_aStock());
    EXPECT_EQ(section.m_aStock()[0]->m_code(), "B1");
    EXPECT_EQ(section.m_aStock()[1], nullptr);
    EXPECT_EQ(section.m_hStock()[1]->m_code(), "E2");
}

// An absent or null asc gives -1, which keeps "not sent" apart from a sent 0; text that is no
// number, such as "x", gives 0. Only arrays produce rows and columns: an object in place of "list"
// yields none. Inside an array every element counts, so [{"code":"E1"},5] makes two rows and [7]
// one column.
TEST(BlockSortTest, AscAndListShapes) {
    struct Case {
        const char* reply;
        int32_t asc;
        size_t rows, cols;
    };
    const std::vector<Case> cases = {
        {R"({})", -1, 0, 0},
        {R"({"asc":null})", -1, 0, 0},
        {R"({"asc":0})", 0, 0, 0},
        {R"({"asc":"1"})", 1, 0, 0},
        {R"({"asc":"x","cols":{"code":"xj"},"list":{"code":"E1"}})", 0, 0, 0},
        {R"({"type":"other","list":[{"code":"E1"},5],"cols":[7]})", -1, 2, 1},
        {R"({"list":[],"cols":null})", -1, 0, 0},
    };
    for (const Case& c : cases) {
        const auto section = BlockSort::initWithDic(json::parse(c.reply));
        EXPECT_EQ(section.m_asc(), c.asc) << c.reply;
        EXPECT_EQ(section.m_rows().size(), c.rows) << c.reply;
        EXPECT_EQ(section.m_colsDrscript().size(), c.cols) << c.reply;
    }
}

// Guards against a key being wired to the wrong accessor. For the key "type" the reply is
// type="v", type0="w", a="w": m_type must give "v" and the other five accessors "", so both a
// swapped key and a match on part of a key show up.
TEST(BlockSortTest, EachKeyFillsOnlyItsOwnText) {
    using Text = const HeadPageText& (BlockSort::*)() const;
    // Pairs each key with a pointer to the accessor that should return it. A new text field needs
    // an entry here, or neither loop covers it.
    const std::vector<std::pair<std::string, Text>> cases = {
        {"type", &BlockSort::m_type},   {"name", &BlockSort::m_name}, {"more", &BlockSort::m_more},
        {"group", &BlockSort::m_group}, {"para", &BlockSort::m_para}, {"code", &BlockSort::m_code}};
    for (const auto& [key, filled] : cases) {
        // A braced list made of pairs that start with a string becomes a JSON object in
        // nlohmann::json, which is why this yields three members and not an array.
        const auto section = BlockSort::initWithDic(json{{key, "v"}, {key + "0", "w"}, {"a", "w"}});
        for (const auto& [other, text] : cases)
            EXPECT_EQ((section.*text)(), other == key ? "v" : "") << key << " read as " << other;
    }
}

// A head item exists only when "lead" is an object with at least one member. An empty object, a
// bare "E5" and an absent key all leave it without a value, so callers test has_value() first. The
// null zdf reads as "".
TEST(BlockProfileTest, LeadOnlyFromAnObjectWithMembers) {
    const auto block = BlockProfile::initWithDic(
        json::parse(R"({"code":"B1","name":"银行","zdf":null,"lead":{"code":"E5"}})"));
    EXPECT_EQ(block.m_chgRatio(), "");
    ASSERT_TRUE(block.m_headItem().has_value());
    EXPECT_EQ(block.m_headItem()->m_itemcode(), "E5");
    for (const char* lead : {R"({"lead":{}})", R"({"lead":"E5"})", R"({})"}) {
        EXPECT_FALSE(BlockProfile::initWithDic(json::parse(lead)).m_headItem().has_value()) << lead;
    }
}

// The type decides which one of three lists is filled. Both lk_CBBC and LK_CBBC are accepted, but
// LK_GG is not the same as lk_gg and fills nothing. The list has to be an array, though its
// elements are not filtered: "x", 3 and {} still make three entries. A section that is itself a
// string gives an empty model instead of an exception.
TEST(MarketOtherSortTest, FillsOnlyTheListOfItsType) {
    struct Case {
        json section;
        size_t individual, future, cbbc;
    };
    const json two = json::array({json{{"name", "A"}}, json{{"name", "B"}}});
    const std::vector<Case> cases = {
        {json{{"type", "lk_gg"}, {"list", two}}, 2, 0, 0},
        {json{{"type", "lk_gjqh"}, {"list", two}}, 0, 2, 0},
        {json{{"type", "lk_CBBC"}, {"list", two}}, 0, 0, 2},
        {json{{"type", "LK_CBBC"}, {"list", two}}, 0, 0, 2},
        {json{{"type", "LK_GG"}, {"list", two}}, 0, 0, 0},
        {json{{"type", 5}, {"list", two}}, 0, 0, 0},
        {json{{"type", "lk_gg"}, {"list", json{{"name", "A"}}}}, 0, 0, 0},
        {json{{"type", "lk_gg"}, {"list", json::array()}}, 0, 0, 0},
        {json{{"type", "lk_gg"}, {"list", json::array({"x", 3, json::object()})}}, 3, 0, 0},
        {json("lk_gg"), 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto section = MarketOtherSort::initWithDic(c.section);
        EXPECT_EQ(section.m_individualSort().size(), c.individual) << c.section;
        EXPECT_EQ(section.m_futureSort().size(), c.future) << c.section;
        EXPECT_EQ(section.m_NiuXiong().size(), c.cbbc) << c.section;
    }
    // The table only counts entries, so the order of the reply is checked separately here.
    const auto ordered = MarketOtherSort::initWithDic(json{{"type", "lk_gg"}, {"list", two}});
    EXPECT_EQ(ordered.m_individualSort()[0].m_name(), "A");
    EXPECT_EQ(ordered.m_individualSort()[1].m_name(), "B");
    // A type that is a number is treated as having no value, not turned into the text "5".
    EXPECT_EQ(MarketOtherSort::initWithDic(json{{"type", 5}}).m_type(), std::nullopt);
}

// Texts are strict: null or a number leaves the name without a value, while "" stays a present,
// empty text. Integers are lenient: "00700" is read as decimal 700, "abc" and null give 0, and
// 12.9 is cut to 12. Values outside the 64-bit range stop at its ends, so 18446744073709551615
// becomes INT64_MAX and does not wrap to -1.
TEST(MarketOtherInfoTest, StrictTextsAndIntegers) {
    struct Case {
        const char* reply;
        std::optional<std::string> name;
        int64_t code;
    };
    const std::vector<Case> cases = {
        {R"({"name":"涨幅","code":"00700"})", "涨幅", 700},
        {R"({"name":null,"code":null})", std::nullopt, 0},
        {R"({"name":5,"code":"abc"})", std::nullopt, 0},
        {R"({"name":"","code":12.9})", "", 12},
        {R"({"code":-1e30})", std::nullopt, INT64_MIN},
        {R"({"code":18446744073709551615})", std::nullopt, INT64_MAX},
        {R"({"code":"99999999999999999999"})", std::nullopt, INT64_MAX},
    };
    for (const Case& c : cases) {
        const auto entry = MarketOtherInfo::initWithDictionary(json::parse(c.reply));
        EXPECT_EQ(entry.m_name(), c.name) << c.reply;
        EXPECT_EQ(entry.m_code(), c.code) << c.reply;
    }
    // Here the key and accessor names differ once: baseCode is returned by m_base. The integers cn
    // and asc are accepted both as the text "10" and as the number 1.
    const auto entry = MarketOtherInfo::initWithDictionary(
        json::parse(R"({"more":"1","block":"b","baseCode":"EHSI","cn":"10","asc":1})"));
    EXPECT_EQ(entry.m_more(), "1");
    EXPECT_EQ(entry.m_block(), "b");
    EXPECT_EQ(entry.m_base(), "EHSI");
    EXPECT_EQ(entry.m_cn(), 10);
    EXPECT_EQ(entry.m_asc(), 1);
}

// The code is taken from "block", and a "code" member in the same reply must not override it. The
// list stays null even when the reply brings one, so it cannot be dereferenced after parsing. Null
// and absent texts give "" here, whereas a reply that is no object leaves the code without a
// value.
TEST(MarketOtherNiuXiongInfoTest, CodeComesFromBlockAndTheListIsNotRead) {
    const auto entry = MarketOtherNiuXiongInfo::initWithDic(
        json::parse(R"({"block":"E00700","code":"other","name":null,"list":{"IndexPrvClose":"1"}})"));
    EXPECT_EQ(entry.m_code(), "E00700");
    EXPECT_EQ(entry.m_name(), "");
    EXPECT_EQ(entry.m_more(), "");
    EXPECT_EQ(entry.m_list(), nullptr);
    EXPECT_EQ(MarketOtherNiuXiongInfo::initWithDic(json::array()).m_code(), std::nullopt);
}

// The two ways of having no text are both covered: per is sent as null, fix and f_fix are not sent
// at all.
TEST(JYEDTest, MissingAndNullTextsAreEmpty) {
    const auto row = JYED::initWithDic(json::parse(R"({"code":"hgt","name":"沪股通","jye":"1","per":null})"));
    EXPECT_EQ(row.m_code(), "hgt");
    EXPECT_EQ(row.m_per(), "");
    EXPECT_EQ(row.m_fix(), "");
    EXPECT_EQ(row.m_f_fix(), "");
}

// Same scheme as for BlockSort: the wanted key holds "v" and its decoys "w". The close pair to
// watch is fix and f_fix, which a loose key match would mix up.
TEST(JYEDTest, EachKeyFillsOnlyItsOwnText) {
    using Text = const HeadPageText& (JYED::*)() const;
    const std::vector<std::pair<std::string, Text>> cases = {
        {"code", &JYED::m_code}, {"name", &JYED::m_name}, {"jye", &JYED::m_jye},    {"fix", &JYED::m_fix},
        {"per", &JYED::m_per},   {"flow", &JYED::m_flow}, {"f_fix", &JYED::m_f_fix}};
    for (const auto& [key, filled] : cases) {
        const auto row = JYED::initWithDic(json{{key, "v"}, {key + "0", "w"}, {"a", "w"}});
        for (const auto& [other, text] : cases)
            EXPECT_EQ((row.*text)(), other == key ? "v" : "") << key << " read as " << other;
    }
}

// A code's leading letters choose the status, and the category can redirect it: E00700 reads E in
// category 4 but EQ in category 9, while EQHSI reads EQ even in category 1. Category 9 does not
// affect A000001. The result is "" for a status without a marker (N), a marker with nothing behind
// it (F), a letter that was not sent (W, C) and an empty code.
TEST(MarketInfoTest, StatusPerCodeAndCategory) {
    const auto info = MarketInfo::initWithDic(json::parse(
        R"({"A":"o_深市交易中","B":"c_沪市收盘","E":"c_港股收盘","EQ":"o_期货交易中","N":"美股","F":"c_"})"));
    struct Case {
        const char* code;
        int32_t category;
        std::string status;
    };
    const std::vector<Case> cases = {
        {"E00700", 4, "港股收盘"},
        {"E00700", 9, "期货交易中"},
        {"EQHSI", 1, "期货交易中"},
        {"A000001", 9, "深市交易中"},
        {"B600000", 1, "沪市收盘"},
        {"NAAPL", 1, ""},
        {"FHSI", 1, ""},
        {"W2330", 1, ""},
        {"", 1, ""},
        {"C430001", 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(info.getStatusWithStockCode(c.code, c.category), c.status) << c.code << " " << c.category;
    }
    EXPECT_EQ(info.m_X(), "");
    EXPECT_EQ(info.m_C(), "");
}

// A status without o_ or c_ gives "", not the unchanged text. The case 休市o_ shows that the marker
// need not come first: the first two characters are cut, which leaves "o_". The cut is in
// characters, not bytes, since 休市 takes six bytes in UTF-8.
TEST(MarketInfoTest, MarkerRemoval) {
    struct Case {
        std::optional<std::string> status;
        std::string text;
    };
    const std::vector<Case> cases = {
        {std::nullopt, ""},     {"c_", ""},       {"交易中", ""}, {"o_交易中", "交易中"},
        {"c_已收盘", "已收盘"}, {"休市o_", "o_"}, {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarketInfo::getRemovePrefixMarketStatus(c.status), c.text) << c.status.value_or("(absent)");
    }
}

// An info made by the caller has no value for its letters, while one parsed from a reply has ""
// for a null or a number. Code that tells the two apart relies on this. Looking up a status or an
// unknown property name on it must still return quietly.
TEST(MarketInfoTest, CallerMadeInfoHasNoLetters) {
    const auto info = MarketInfo::initWithMarket("HK", "open");
    EXPECT_EQ(info.m_martket(), "HK");
    EXPECT_EQ(info.m_E(), std::nullopt);
    EXPECT_EQ(info.getStatusWithStockCode("E00700", 9), "");
    EXPECT_EQ(info.valueForKey("m_Z"), std::nullopt);
    // The size pins the key mapping, so adding or removing a mapped property means changing this
    // number too.
    EXPECT_EQ(MarketInfo::replacedKeyFromPropertyName().size(), 8u);
    const auto fromNulls = MarketInfo::initWithDic(json::parse(R"({"N":null,"E":7})"));
    EXPECT_EQ(fromNulls.m_N(), "");
    EXPECT_EQ(fromNulls.m_E(), "");
}

}  // namespace
}  // namespace kq
