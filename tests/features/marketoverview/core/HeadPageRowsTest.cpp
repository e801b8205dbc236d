/*
 * Checks how the head page's rows and column headings are built from JSON and from direct values.
 * The row types differ in what they accept: StockInList turns anything but text into an empty
 * text, while CommonRankRowUnit also takes numbers for its prices and leaves unreadable ones
 * absent. HGTRankRowUnit nests two rank rows, and CommonRowUnit turns one key and value into a
 * display row with the help of lookups passed in by the caller. Most tests run a table of cases
 * through a static factory, and they share no state.
 */
#include "features/marketoverview/core/ColDescript.h"
#include "features/marketoverview/core/CommonRankRowUnit.h"
#include "features/marketoverview/core/CommonRowUnit.h"
#include "features/marketoverview/core/HGTRankRowUnit.h"
#include "features/marketoverview/core/StockInList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using nlohmann::json;

TEST(StockInListTest, ReadsItsTextsAndLeavesTheRestAtStartingValues) {
    // The reply also gives values to keys that reading passes over, such as "lt", "bbi", "aih" and
    // "trading", so the checks below can tell a skipped key from a missing one.
    const auto row = StockInList::initWithDic(json::parse(R"({
        "code":"E00700","name":"腾讯控股","type":"A","xj":"388.2","zd":null,"zdf":"","hs":"0.3","ze":"12亿",
        "gx":"g","org":"o","market":"HK","jk":"380","zs":"381","msje":"m","hi":"390","lo":"379","zf":"2.8",
        "sy":"s","zx":"x","zl":"z","sz":"sz","lot":"100","lt":"9","bbi":"7","aih":true,"hgt":1,"status":3,
        "halt":1,"m_classifySignName":"mark","trading":{"Qty":5,"AvgPrice":1.5,"PrevClose":2.5}})"));
    EXPECT_EQ(row.m_itemcode(), "E00700");
    EXPECT_EQ(row.m_name(), "腾讯控股");
    EXPECT_EQ(row.m_price(), "388.2");
    // The null under "zd" and the empty text under "zdf" both read as an empty text, not as
    // nullopt.
    EXPECT_EQ(row.m_chg(), "");
    EXPECT_EQ(row.m_chgRatio(), "");
    // "ze" and "hs" each fill two fields, so both getters of a pair have to agree.
    EXPECT_EQ(row.m_ze(), "12亿");
    EXPECT_EQ(row.ze(), "12亿");
    EXPECT_EQ(row.m_hs(), "0.3");
    EXPECT_EQ(row.hs(), "0.3");
    EXPECT_EQ(row.m_market(), "HK");
    EXPECT_EQ(row.lot(), "100");
    // Starting values differ between texts: this one is empty after reading, while lt and bbi stay
    // nullopt.
    EXPECT_EQ(row.m_classifySignName(), "");
    EXPECT_EQ(row.lt(), std::nullopt);
    EXPECT_EQ(row.bbi(), std::nullopt);
    EXPECT_FALSE(row.aih());
    // The numbers keep their zeros even though the reply holds a "Qty" of 5, a "status" of 3 and a
    // "halt" of 1.
    EXPECT_EQ(row.m_Qty(), 0);
    EXPECT_EQ(row.m_avgPrice(), 0.0f);
    EXPECT_EQ(row.m_prevclosePrice(), 0.0f);
    EXPECT_EQ(row.m_hgt(), 0);
    EXPECT_EQ(row.m_ts(), 0);
    EXPECT_EQ(row.m_halt(), 0);
    EXPECT_EQ(row.m_bbi(), 0);
}

TEST(StockInListTest, EachKeyFillsOnlyItsOwnText) {
    using Text = const HeadPageText& (StockInList::*)() const;
    // Pairs a JSON key with the getters it has to fill. A new text key needs an entry here,
    // otherwise neither its reading nor its separation from the other keys is checked.
    const std::vector<std::pair<std::string, std::vector<Text>>> cases = {
        {"code", {&StockInList::m_itemcode}},
        {"name", {&StockInList::m_name}},
        {"type", {&StockInList::m_type}},
        {"xj", {&StockInList::m_price}},
        {"zd", {&StockInList::m_chg}},
        {"zdf", {&StockInList::m_chgRatio}},
        {"hs", {&StockInList::m_hs, &StockInList::hs}},
        {"ze", {&StockInList::m_ze, &StockInList::ze}},
        {"gx", {&StockInList::m_gx}},
        {"org", {&StockInList::m_org}},
        {"market", {&StockInList::m_market}},
        {"jk", {&StockInList::jk}},
        {"zs", {&StockInList::zs}},
        {"msje", {&StockInList::msje}},
        {"hi", {&StockInList::hi}},
        {"lo", {&StockInList::lo}},
        {"zf", {&StockInList::zf}},
        {"sy", {&StockInList::sy}},
        {"zx", {&StockInList::zx}},
        {"zl", {&StockInList::zl}},
        {"sz", {&StockInList::sz}},
        {"lot", {&StockInList::lot}}};
    for (const auto& [key, filled] : cases) {
        // Neighbouring keys of other kinds around the one read: "zd" beside "zdf", unknown ones between.
        const auto row =
            StockInList::initWithDic(json{{key, "v"}, {key + "0", "w"}, {"a", "w"}, {"zz", "w"}});
        // Compares every getter in the table for every key read. With "zd" as the key, m_chg must
        // be "v" and m_chgRatio must be empty; the extra "zd0" would expose a reader that matches
        // only the first letters.
        for (const auto& [other, texts] : cases) {
            for (const Text text : texts)
                EXPECT_EQ((row.*text)(), other == key ? "v" : "") << key << " read as " << other;
        }
    }
}

TEST(StockInListTest, AnyKindUnderItsKeysGivesEmptyTexts) {
    // The values are pasted in as raw JSON, so one loop covers the kinds. A number is not turned
    // into text here, so 5 gives "" and not "5".
    for (const char* value : {"null", "5", "12.5", "true", "[1]", "{\"a\":1}"}) {
        const auto row = StockInList::initWithDic(json::parse(std::string(R"({"code":)") + value + "}"));
        EXPECT_EQ(row.m_itemcode(), "") << value;
        EXPECT_EQ(row.m_name(), "") << value;
        EXPECT_EQ(row.jk(), "") << value;
    }
    // Not even an object: the row reads as from an empty one.
    const auto fromArray = StockInList::initWithDic(json::array({1, 2}));
    EXPECT_EQ(fromArray.m_itemcode(), "");
    EXPECT_EQ(fromArray.lt(), std::nullopt);
}

TEST(StockInListTest, FactoryKeepsAnAbsentPriceAbsent) {
    // The third argument becomes the change ratio and the fourth the price. What the factory is
    // not given stays nullopt, whereas initWithDic() would leave an empty text in the name.
    const auto row = StockInList::stockWithCode("E00005", "A", "1.2%", std::nullopt);
    EXPECT_EQ(row.m_itemcode(), "E00005");
    EXPECT_EQ(row.m_chgRatio(), "1.2%");
    EXPECT_EQ(row.m_price(), std::nullopt);
    EXPECT_EQ(row.m_name(), std::nullopt);
}

TEST(StockInListTest, CopyIsEqualAndIndependent) {
    // The setters add a number, a text and a flag that initWithDic() does not fill, so the copied
    // state goes beyond what was read. Renaming the copy afterwards shows that the two rows do not
    // share their texts.
    auto source = StockInList::initWithDic(json{{"code", "E00700"}, {"name", "腾讯控股"}});
    source.setM_Qty(7);
    source.setLt("lt");
    source.setAih(true);
    auto copy = source;
    EXPECT_EQ(copy, source);
    copy.setM_name("other");
    EXPECT_EQ(source.m_name(), "腾讯控股");
    EXPECT_EQ(copy.m_Qty(), 7);
    EXPECT_EQ(copy.lt(), "lt");
}

TEST(StockInListTest, KeyMapHoldsItsTwentyOnePairs) {
    const auto map = StockInList::replacedKeyFromPropertyName();
    ASSERT_EQ(map.size(), 21u);
    EXPECT_EQ(map.front(), (std::pair<std::string, std::string>("m_itemcode", "code")));
    // The pairs form an ordered sequence, so a property is found by a linear search, and the end
    // check must stop the test before the iterator is dereferenced. The map lists m_ts under
    // "status" although initWithDic() leaves m_ts at 0.
    const auto status = std::find_if(map.begin(), map.end(), [](const auto& p) { return p.first == "m_ts"; });
    ASSERT_NE(status, map.end());
    EXPECT_EQ(status->second, "status");
}

TEST(CommonRankRowUnitTest, NumberOrTextAndPtRules) {
    struct Case {
        const char* reply;
        std::optional<std::string> xj, zdf, ldzdf;
        std::string pt;
    };
    // xj, zdf and ld_zdf take a number or a text, so 12.5 becomes "12.5" and an empty text is
    // kept; null, true, arrays and objects leave nullopt. pt takes a non-empty text alone: "0" is
    // kept, while a missing, null, empty or numeric pt gives "1".
    const std::vector<Case> cases = {
        {R"({"xj":12.5,"zdf":-0.25,"ld_zdf":3})", "12.5", "-0.25", "3", "1"},
        {R"({"xj":"","zdf":"1.2%","ld_zdf":"x","pt":"0"})", "", "1.2%", "x", "0"},
        {R"({"xj":null,"pt":null})", std::nullopt, std::nullopt, std::nullopt, "1"},
        {R"({"xj":[1],"zdf":{"a":1},"ld_zdf":true,"pt":""})", std::nullopt, std::nullopt, std::nullopt, "1"},
        {R"({"pt":5})", std::nullopt, std::nullopt, std::nullopt, "1"},
    };
    for (const Case& c : cases) {
        const auto row = CommonRankRowUnit::initWithDic(json::parse(c.reply));
        EXPECT_EQ(row.m_xj(), c.xj) << c.reply;
        EXPECT_EQ(row.m_zdf(), c.zdf) << c.reply;
        EXPECT_EQ(row.m_ldzdf(), c.ldzdf) << c.reply;
        EXPECT_EQ(row.m_pt(), c.pt) << c.reply;
    }
}

TEST(CommonRankRowUnitTest, EachKeyFillsOnlyItsOwnText) {
    using Text = const HeadPageText& (CommonRankRowUnit::*)() const;
    const std::vector<std::pair<std::string, Text>> cases = {
        {"code", &CommonRankRowUnit::m_code},    {"flag", &CommonRankRowUnit::m_flag},
        {"key", &CommonRankRowUnit::m_key},      {"ld_name", &CommonRankRowUnit::m_ldName},
        {"ld_zdf", &CommonRankRowUnit::m_ldzdf}, {"name", &CommonRankRowUnit::m_name},
        {"pt", &CommonRankRowUnit::m_pt},        {"type", &CommonRankRowUnit::m_type},
        {"value", &CommonRankRowUnit::m_value},  {"xj", &CommonRankRowUnit::m_xj},
        {"zdf", &CommonRankRowUnit::m_zdf},      {"ze", &CommonRankRowUnit::m_ze}};
    // Untouched fields do not share one starting value, since pt starts at "1" and xj is absent. A
    // row read from an empty object therefore supplies the expectation for the getters whose key
    // was not given.
    const CommonRankRowUnit empty = CommonRankRowUnit::initWithDic(json::object());
    for (const auto& [key, filled] : cases) {
        const auto row = CommonRankRowUnit::initWithDic(json{{key, "v"}, {key + "0", "w"}, {"a", "w"}});
        for (const auto& [other, text] : cases) {
            EXPECT_EQ((row.*text)(), other == key ? HeadPageText("v") : (empty.*text)())
                << key << " read as " << other;
        }
    }
}

TEST(CommonRankRowUnitTest, ReadsTheKeyValueRowFirst) {
    const auto row = CommonRankRowUnit::initWithDic(json::parse(
        R"({"key":"k","name":"腾讯  ","value":"v","code":"E00700","type":"A","flag":"1","ld_name":"l","ze":"9"})"));
    EXPECT_EQ(row.m_key(), "k");
    // The two spaces at the end of the reply's name are trimmed.
    EXPECT_EQ(row.m_name(), "腾讯");
    EXPECT_EQ(row.m_value(), "v");
    EXPECT_EQ(row.m_code(), "E00700");
    EXPECT_EQ(row.m_type(), "A");
    EXPECT_EQ(row.m_flag(), "1");
    EXPECT_EQ(row.m_ldName(), "l");
    EXPECT_EQ(row.m_ze(), "9");
    // The map names eight keys, fewer than the twelve that the reader handles in the table above.
    EXPECT_EQ(CommonRankRowUnit::replacedKeyFromPropertyName().size(), 8u);
}

TEST(CommonRankRowUnitTest, NumbersAreWrittenWithFiveDecimals) {
    CommonRankRowUnit row;
    row.setXJ(98765.4321f, "E00700", 0.0123f, "A");
    // Floats of this size are 1/128 apart, so 98765.4321f is stored as 98765.4296875 and written
    // as "98765.42969". Expecting the literal's own digits would fail.
    EXPECT_EQ(row.m_xj(), "98765.42969");
    // The ratio goes in as a fraction and is written as a percentage: 0.0123 * 100 gives
    // "1.23000".
    EXPECT_EQ(row.m_zdf(), "1.23000");
    EXPECT_EQ(row.m_pt(), "1");
    EXPECT_EQ(row.m_code(), "E00700");
    // Reuses the same row, so the second call has to replace the first ratio. The ld name is not
    // touched by either call.
    row.setXJ(1.0f, "B600000", -0.015f, "A");
    EXPECT_EQ(row.m_zdf(), "-1.50000");
    EXPECT_EQ(row.m_ldName(), std::nullopt);
}

TEST(HGTRankRowUnitTest, HalvesOnlyFromObjectsWithMembers) {
    struct Case {
        const char* reply;
        bool a, h;
    };
    // A half is built from an object with at least one member. An empty object, a text, a null or
    // an array, even one that holds an object, leaves a null pointer, and one half can exist
    // without the other.
    const std::vector<Case> cases = {
        {R"({"a":{"code":"B600036"},"h":{"code":"E03968"}})", true, true},
        {R"({"a":{},"h":{"code":"E03968"}})", false, true},
        {R"({"a":"B600036","h":null})", false, false},
        {R"({"a":[{"code":"x"}]})", false, false},
    };
    for (const Case& c : cases) {
        const auto row = HGTRankRowUnit::initWithDic(json::parse(c.reply));
        EXPECT_EQ(row.m_aStock() != nullptr, c.a) << c.reply;
        EXPECT_EQ(row.m_hStock() != nullptr, c.h) << c.reply;
    }
    const auto pair = HGTRankRowUnit::initWithDic(json::parse(
        R"({"name":"招商银行","bj":"12%","a":{"code":"B600036","xj":40.1},"h":{"code":"E03968"}})"));
    EXPECT_EQ(pair.m_name(), "招商银行");
    EXPECT_EQ(pair.m_bj(), "12%");
    // The halves follow the rank row rules: the number 40.1 becomes a text, and the H half, which
    // has no "pt", gets "1".
    EXPECT_EQ(pair.m_aStock()->m_xj(), "40.1");
    EXPECT_EQ(pair.m_hStock()->m_pt(), "1");
}

TEST(ColDescriptTest, SortReading) {
    struct Case {
        const char* reply;
        int32_t sort;
    };
    // Sort is read as an int32: 7.9 is cut to 7, " -3a" skips the space and stops at the letter to
    // give -3, and 1e300 saturates at INT32_MAX. A missing, null or array value and a text without
    // a leading number give 0.
    const std::vector<Case> cases = {{R"({"sort":2})", 2},
                                     {R"({"sort":"2"})", 2},
                                     {R"({})", 0},
                                     {R"({"sort":null})", 0},
                                     {R"({"sort":"x"})", 0},
                                     {R"({"sort":7.9})", 7},
                                     {R"({"sort":1e300})", INT32_MAX},
                                     {R"({"sort":" -3a"})", -3},
                                     {R"({"sort":[2]})", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ColDescript::initWithDic(json::parse(c.reply)).m_sort(), c.sort) << c.reply;
    }
    const auto column = ColDescript::initWithDic(json::parse(R"({"code":"xj","name":null})"));
    EXPECT_EQ(column.m_code(), "xj");
    EXPECT_EQ(column.m_name(), "");
}

TEST(CommonRowUnitTest, FinancialListRowTakesItsNameFromTheDictionary) {
    // Knows a single combination of key, group and code, so a name comes back only if the row
    // passes all three through unchanged and in this order.
    const CommonRowUnit::ListNameLookup names = [](std::string_view key, std::string_view group,
                                                   std::string_view code) -> std::optional<std::string> {
        if (key == "zsr" && group == "lrb" && code == "E00700") return "总收入";
        return std::nullopt;
    };
    // The object's one member is the row: its name becomes the key and its content the value.
    const auto row = CommonRowUnit::initWithDicStockGD(json{{"zsr", "100亿"}}, "lrb", "E00700", names);
    EXPECT_EQ(row.m_key(), "zsr");
    EXPECT_EQ(row.m_value(), "100亿");
    EXPECT_EQ(row.m_name(), "总收入");
    // A null, an empty text and a number all show as "--". The lookup does not know "other", and
    // the name then stays nullopt instead of falling back to the key.
    for (const json& value : {json(nullptr), json(""), json(5)}) {
        const auto empty = CommonRowUnit::initWithDicStockGD(json{{"other", value}}, "lrb", "E00700", names);
        EXPECT_EQ(empty.m_value(), "--") << value;
        EXPECT_EQ(empty.m_name(), std::nullopt);
    }
    EXPECT_EQ(CommonRowUnit::initWithDicStockGD(json::object(), "lrb", "E00700", names).m_key(),
              std::nullopt);
}

TEST(CommonRowUnitTest, CompanyBriefRowValueCases) {
    // Matches on the key alone and ignores the other two arguments, since the cases below vary the
    // group and the code.
    const CommonRowUnit::BriefNameLookup names = [](std::string_view key, std::string_view,
                                                    std::string_view) -> std::optional<std::string> {
        return key == "xq" ? std::optional<std::string>("分红") : std::nullopt;
    };
    const CommonRowUnit::ValueLookup words = [](std::string_view value) -> std::optional<std::string> {
        return value == "call" ? std::optional<std::string>("认购") : std::nullopt;
    };
    struct Case {
        json entry;
        const char* group;
        const char* type;
        const char* code;
        std::string value;
    };
    // A value known to the word lookup is replaced ("call" gives "认购") and an unknown one such as
    // the date is kept. Group "fhpx" with code B600000 puts "每10股" in front, even of an empty
    // text; changing either the group or the code drops it. A null shows "--" in both groups
    // tried, and so does an empty text that gets no prefix.
    const std::vector<Case> cases = {
        {json{{"kind", "call"}}, "jbzl", "W", "E12345", "认购"},
        {json{{"due", "2027-01-01"}}, "jbzl", "W", "E12345", "2027-01-01"},
        {json{{"kind", nullptr}}, "jbzl", "N", "E54321", "--"},
        {json{{"xq", "派3元"}}, "fhpx", "A", "B600000", "每10股派3元"},
        {json{{"xq", ""}}, "fhpx", "A", "B600000", "每10股"},
        {json{{"xq", nullptr}}, "fhpx", "A", "B600000", "--"},
        {json{{"xq", "派3元"}}, "gbjg", "A", "B600000", "派3元"},
        {json{{"xq", "派3元"}}, "fhpx", "A", "E00700", "派3元"},
        {json{{"xq", ""}}, "fhpx", "A", "E00700", "--"},
    };
    for (const Case& c : cases) {
        const auto row =
            CommonRowUnit::initWithDicStockGDBrief(c.entry, c.group, c.type, c.code, names, words);
        EXPECT_EQ(row.m_value(), c.value) << c.entry << " " << c.group << " " << c.code;
    }
    EXPECT_EQ(CommonRowUnit::initWithDicStockGDBrief(json{{"xq", "1"}}, "fhpx", "A", "B600000", names, words)
                  .m_name(),
              "分红");
}

}  // namespace
}  // namespace kq
