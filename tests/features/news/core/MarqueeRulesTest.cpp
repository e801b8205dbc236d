/*
 * Checks the marquee's list rules on plain vectors of records, with no screen or network: which
 * records a full list shows and considers, how a pushed record enters a list, and which headline
 * texts qualify for a push or count as news. Records come from test::headline and are compared by
 * id, in order. The watch rule takes its lookups as lambdas, so two sets of codes serve as the
 * known and the watched securities.
 */
#include "features/news/core/MarqueeRules.h"

#include "NewsTestRecords.h"

#include <gtest/gtest.h>

#include <set>

namespace kq {
namespace {

using Records = MarqueeRules::Records;

// Ids ascend from 1 and share one date, so the order of ids in a result shows how the rules walked
// the input.
Records recordsWithIds(int count, int32_t date = 20261220) {
    Records records;
    for (int i = 1; i <= count; ++i)
        records.push_back(test::headline(i, "h", date));
    return records;
}

std::vector<int32_t> idsOf(const Records& records) {
    std::vector<int32_t> ids;
    for (const auto& record : records)
        ids.push_back(record->getMsg().m_ID);
    return ids;
}

TEST(MarqueeRulesTest, FullListRules) {
    struct Case {
        int count;
        std::vector<int32_t> shown;
    };
    // The walk starts at the back and stops after eleven: 15 records show ids 15 down to 5. Six
    // are shown once each, but three are shown down and then up again, and an empty input stays
    // empty.
    const Case cases[] = {
        {15, {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5}},
        {6, {6, 5, 4, 3, 2, 1}},
        {3, {3, 2, 1, 1, 2, 3}},
        {0, {}},
    };
    for (const Case& c : cases) {
        const auto list = MarqueeRules::fullList(recordsWithIds(c.count));
        EXPECT_EQ(idsOf(list.shown), c.shown) << c.count;
    }
    // Beyond the eleven taken, alerts go only to records not older than the newest date walked.
    Records mixed = recordsWithIds(15);
    // Ids 15 to 5 are taken with the date 20261220. Of the rest, 4 and 3 share that date, 2 is a
    // day later and 1 a day earlier, so only 1 is missing from the considered list.
    mixed[0] = test::headline(1, "h", 20261219);
    mixed[1] = test::headline(2, "h", 20261221);
    const auto list = MarqueeRules::fullList(mixed);
    EXPECT_EQ(idsOf(list.considered), (std::vector<int32_t>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

TEST(MarqueeRulesTest, PushGoesFirstAndTheLastLeavesAtTwelve) {
    // Eleven shown records and id 99 make twelve. Pushing 100 to the front drops 99 from the back,
    // which leaves 5 as the last.
    Records list = MarqueeRules::fullList(recordsWithIds(15)).shown;
    list.push_back(test::headline(99));
    ASSERT_EQ(list.size(), 12u);
    EXPECT_TRUE(MarqueeRules::pushOnto(list, test::headline(100)));
    EXPECT_EQ(list.size(), 12u);
    EXPECT_EQ(list.front()->getMsg().m_ID, 100);
    EXPECT_EQ(list.back()->getMsg().m_ID, 5);
    // Message type 0x0001 takes the place of the default KQMSG::kMarquee here; the push is refused
    // and the list keeps its front.
    EXPECT_FALSE(MarqueeRules::pushOnto(list, test::headline(101, "h", 20261220, 0x0001)));
    EXPECT_EQ(list.front()->getMsg().m_ID, 100);
}

TEST(MarqueeRulesTest, WatchRule) {
    const std::set<std::string> master = {"E00700", "NAAPL", "B600519", "000001", "E00005"};
    const std::set<std::string> watched = {"E00700", "NAAPL", "000001"};
    // The rule asks with prefixed codes, not with the text in the brackets: 00700-HK is looked up
    // as E00700 and AAPL-US as NAAPL.
    auto resolve = [&](const std::string& code) -> std::optional<std::string> {
        return master.contains(code) ? std::optional(code) : std::nullopt;
    };
    auto isWatched = [&](const std::string& code) { return watched.contains(code); };
    struct Case {
        const char* headline;
        bool qualifies;
    };
    const Case cases[] = {
        {"【异动股】腾讯控股(00700-HK)急升", true},
        {"【权益变动】苹果(AAPL-US)增持", true},
        {"【异动股】平安银行(000001-SZ)放量", true},
        {"【异动股】汇丰控股(00005-HK)急升", false},   // not watched
        {"【异动股】贵州茅台(600519-SH)拉升", false},  // not watched
        {"【异动股】腾讯控股(00700-SZ)急升", false},   // does not resolve
        {"【异动股】腾讯控股(00700-HK）急升", false},  // full-width closing bracket
        {"【异动股】腾讯控股)00700-HK(急升", false},
        {"【异动股】腾讯控股(00700-HK-X)急升", false},
        {"腾讯控股(00700-HK)急升", false},  // no column
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarqueeRules::shouldPush(c.headline, resolve, isWatched), c.qualifies) << c.headline;
    }
    EXPECT_EQ(MarqueeRules::bracketCodeOf("【异动股】x(600519-SH)"), "B600519");
}

TEST(MarqueeRulesTest, KeywordRule) {
    for (const char* text : {"新股飘飘：x", "一图新股", "新股AiPO", "配售结果解析", "今日暗盘：x",
                             "港股打新一周综述", "中港通AiH"}) {
        EXPECT_TRUE(MarqueeRules::hasNewsKeywords(text)) << text;
    }
    // Each of the three words also occurs in a text that matches above, so the bare word is not
    // enough.
    for (const char* text : {"新股", "暗盘", "AiPO", ""}) {
        EXPECT_FALSE(MarqueeRules::hasNewsKeywords(text)) << text;
    }
}

}  // namespace
}  // namespace kq
