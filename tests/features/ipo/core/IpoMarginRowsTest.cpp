/*
 * Checks how broker lists, margin statistics and subscription histories become table rows, pie
 * slices, texts and graph positions. Broker JSON goes through the static functions of
 * MarginDisplayRows, which sort it, scale it and choose colours. Histories go into a
 * MarginGraphModel, which keeps the range, the width and the selected point between calls, so the
 * order of setWidth, refreshWithModel and changeDetailWithIndex within a test matters. Texts that
 * depend on the language take an AppSetting whose language is set first.
 */
#include "features/ipo/core/MarginDisplayRows.h"
#include "features/ipo/core/MarginGraphModel.h"
#include "foundation/AppSetting.h"
#include "platform/Bundle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using nlohmann::json;

// The margin is a json so that a case can pass a number or a text. Rate and change are fixed,
// which leaves the margin as the one figure that varies.
json brokerOf(const char* name, json margin) {
    return {{"ratingagency", name},
            {"latedmargin", std::move(margin)},
            {"rate", "4.25"},
            {"ChangeMargin", "0.5"}};
}

TEST(IpoMarginRowsTest, BrokersSortByMarginAndGroupMembersFollowInTheirColour) {
    // The group's own margin of 5 decides its place in the sorted list, while its members carry
    // margins of their own.
    json group = brokerOf("其他", 5);
    group["list"] = json::array({brokerOf("丙1", "0.5"), brokerOf("丙2", 30)});
    const json sorted = MarginDisplayRows::sortedBrokers(
        json::array({brokerOf("甲", "9.8"), group, "junk", brokerOf("乙", 12.5), brokerOf("丁", "1")}));
    // The text element "junk" is dropped, which leaves four of the five. The order 12.5, 9.8, 5, 1
    // also shows that margins sent as text sort by value: as texts, "9.8" would come before
    // "12.5".
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0]["ratingagency"], "乙");
    EXPECT_EQ(sorted[1]["ratingagency"], "甲");
    EXPECT_EQ(sorted[2]["ratingagency"], "其他");
    EXPECT_EQ(MarginDisplayRows::getbigWithIns(sorted), 12.5);

    const auto rows = MarginDisplayRows::getBlokerDataWithIns(sorted);
    // The group itself gets no row. Three single brokers come first, then the group's two members:
    // 3 + 2 = 5.
    ASSERT_EQ(rows.size(), 5u);
    struct Case {
        const char* name;
        const char* color;
        float fraction;
    };
    // Fractions are taken of 1.2 times the largest margin in the sorted list, 12.5 * 1.2 = 15, so
    // the longest single bar stops at 1 / 1.2. Members don't raise that maximum: 丙2 with 30 comes
    // to 30 / 15 = 2, past the full length.
    const std::vector<Case> cases = {{"乙", "0xec5454", 1 / 1.2f},
                                     {"甲", "0xe461e4", static_cast<float>(9.8 / 15)},
                                     {"丁", "0xa668e4", static_cast<float>(1 / 15.0)},
                                     {"丙1", "g-appSecondColor", static_cast<float>(0.5 / 15)},
                                     {"丙2", "g-appSecondColor", 2.0f}};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(rows[i].name, cases[i].name);
        EXPECT_EQ(rows[i].color, cases[i].color);
        EXPECT_FLOAT_EQ(rows[i].perFloat, cases[i].fraction);
    }
    // The texts pass unchanged; a number as its plain writing.
    EXPECT_EQ(rows[0].latedmargin, "12.5");
    EXPECT_EQ(rows[1].latedmargin, "9.8");
    EXPECT_EQ(rows[0].rate, "4.25");
    EXPECT_EQ(rows[0].ChangeMargin, "0.5");
}

TEST(IpoMarginRowsTest, PaletteStartsAgainAndZeroMarginsGiveNoFractions) {
    json list = json::array();
    // The margins fall from 12 to 1, so the list is in descending order before it is handed over.
    for (int i = 0; i < 12; ++i)
        list.push_back(brokerOf("b", 12 - i));
    const auto rows = MarginDisplayRows::getBlokerDataWithIns(list);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[9].color, "0x87e22b");
    // The row at index 10 takes the first colour again and index 11 the second.
    EXPECT_EQ(rows[10].color, "0xec5454");
    EXPECT_EQ(rows[11].color, "0xe461e4");

    // With a maximum of 0 there is nothing to divide by, so the fractions are 0 and the pie has no
    // values.
    const json zeros = json::array({brokerOf("a", 0), brokerOf("b", "0")});
    for (const auto& row : MarginDisplayRows::getBlokerDataWithIns(zeros))
        EXPECT_EQ(row.perFloat, 0.0f);
    EXPECT_TRUE(MarginDisplayRows::pieSlices(zeros).values.empty());
    // A null json stands for a reply without brokers and gives no rows.
    EXPECT_TRUE(MarginDisplayRows::getBlokerDataWithIns(json()).empty());
    // Unbounded margins count as 0.
    EXPECT_EQ(MarginDisplayRows::marginOf(brokerOf("x", "1e400")), 0.0);
    EXPECT_EQ(MarginDisplayRows::marginOf(brokerOf("x", "abc")), 0.0);
}

TEST(IpoMarginRowsTest, PieSlicesAreTenthsOfAPercentOfTheTotal) {
    // The total is 6 + 3 + 1 = 10, so 6 becomes 6 * 1000 / 10 = 600. The margin sent as the text
    // "3" counts like a number.
    const auto slices = MarginDisplayRows::pieSlices(
        json::array({brokerOf("甲", 6), brokerOf("乙", "3"), brokerOf("丙", 1)}));
    EXPECT_EQ(slices.names, (std::vector<std::string>{"甲", "乙", "丙"}));
    ASSERT_EQ(slices.values.size(), 3u);
    EXPECT_DOUBLE_EQ(slices.values[0], 600);
    EXPECT_DOUBLE_EQ(slices.values[1], 300);
    EXPECT_DOUBLE_EQ(slices.values[2], 100);
    // Slices go round the same colours as the table rows, so index 10 matches index 0.
    EXPECT_EQ(MarginDisplayRows::sliceColor(10), "0xec5454");
    EXPECT_EQ(MarginDisplayRows::sliceColor(11), "0xe461e4");
}

TEST(IpoMarginRowsTest, PieSharesStayWithinTheWhole) {
    const struct {
        const char* name;
        json list;
        // An empty list means that just the bounds are checked, as for the thirds, whose exact
        // rounding doesn't matter here.
        std::vector<double> shares;
    } cases[] = {
        // 1.4 * 1000 / 1.4 rounds to 1000.0000000000001.
        {"one broker of 1.4", json::array({brokerOf("a", 1.4), brokerOf("b", 0)}), {1000, 0}},
        {"a negative margin", json::array({brokerOf("a", 3), brokerOf("b", -1)}), {1000, 0}},
        {"thirds", json::array({brokerOf("a", 0.1), brokerOf("b", 0.1), brokerOf("c", 0.1)}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto slices = MarginDisplayRows::pieSlices(c.list);
        // A broker with a margin of 0 or below keeps its slot with a share of 0, so values stay
        // aligned with the brokers.
        ASSERT_EQ(slices.values.size(), c.list.size());
        for (size_t i = 0; i < slices.values.size(); ++i) {
            EXPECT_GE(slices.values[i], 0.0);
            EXPECT_LE(slices.values[i], 1000.0);
            if (!c.shares.empty()) {
                // An exact comparison, because a share that rounds a hair above the whole must
                // come out as 1000 itself.
                EXPECT_EQ(slices.values[i], c.shares[i]) << i;
            }
        }
    }
}

TEST(IpoMarginRowsTest, TableHeightsAndHeaderFollowTheBrokerCount) {
    // Each row adds 18 up to ten rows, 10 * 18 = 180. From 11 rows on the height is fixed at 174,
    // which is a little less than for ten.
    const std::vector<std::pair<size_t, int>> cases = {{0, 0}, {1, 18}, {10, 180}, {11, 174}, {40, 174}};
    for (const auto& [rows, height] : cases) {
        EXPECT_EQ(MarginDisplayRows::tableHeight(rows), height) << rows;
    }
    AppSetting chinese;
    chinese.setLang(AppSetting::kLangSimplifiedChinese);
    // The count is written even when it is 0, with a full-width colon before it and the Chinese
    // counter after it.
    EXPECT_EQ(MarginDisplayRows::headerText(0, chinese),
              LocalizedString("NewStock_qsmzzjfb") + " |  " + LocalizedString("NewStock_jqsmzsj") + "：0家");
}

TEST(IpoMarginRowsTest, StatisticsRowsWriteTheirFiguresOrLeaveThemEmpty) {
    AppSetting chinese;
    chinese.setLang(AppSetting::kLangSimplifiedChinese);
    // Without a reply there are no rows at all, unlike a reply with empty data, which still gives
    // four.
    EXPECT_TRUE(MarginDisplayRows::changeWithIns(nullptr, chinese).empty());
    const auto full =
        Response::objectWithDic<ResponseMaZhanInfo>({{"result", 1},
                                                     {"data",
                                                      {{"totalmargin", "12.5"},
                                                       {"raisemoney", "4.50"},
                                                       {"subscribed", "88.456"},
                                                       {"modifytime", "2020-06-30 16:05:00"}}}});
    const std::string yi = LocalizedString("亿");
    const std::string bei = LocalizedString("NewStock_bei");
    struct Case {
        const char* label;
        // The case owns the reply, so the raw pointer passed to changeWithIns stays valid during
        // the call.
        std::shared_ptr<ResponseMaZhanInfo> reply;
        std::vector<std::string> values;
    };
    // Amounts keep the text as sent, so "4.50" doesn't lose its zero, while the multiple is
    // rounded to two places, 88.456 to 88.46. The time loses its seconds and takes slashes.
    // Without a usable value the multiple reads 0.00 and the other rows are empty, also for a time
    // such as "yesterday".
    const std::vector<Case> cases = {
        {"full", full, {"12.5 " + yi, "4.50 " + yi, "88.46" + bei, "2020/06/30 16:05"}},
        {"missing",
         Response::objectWithDic<ResponseMaZhanInfo>({{"result", 1}, {"data", json::object()}}),
         {"", "", "0.00" + bei, ""}},
        {"mistyped",
         Response::objectWithDic<ResponseMaZhanInfo>(
             {{"result", 1}, {"data", {{"subscribed", "1e400"}, {"modifytime", "yesterday"}}}}),
         {"", "", "0.00" + bei, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto rows = MarginDisplayRows::changeWithIns(c.reply.get(), chinese);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0].name, LocalizedString("NewStock_mzzjzj"));
        EXPECT_EQ(rows[3].name, LocalizedString("NewStock_sjgxrq"));
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(rows[i].value, c.values[i]) << i;
    }
}

TEST(IpoMarginRowsTest, RowCellsWriteTheirFiguresAndBars) {
    EXPECT_EQ(MarginDisplayRows::barLength(0.5f), 50);
    // The length is the fraction times 100 but not below 1: 0.004 would give 0.4. Not-a-number
    // also ends at 1, so a bar can still be drawn.
    EXPECT_EQ(MarginDisplayRows::barLength(0.004f), 1);
    EXPECT_EQ(MarginDisplayRows::barLength(std::nanf("")), 1);
    EXPECT_NEAR(MarginDisplayRows::barLength(1 / 1.2f), 83.33, 0.01);
    // Margins are written with four decimals, and a missing or unbounded one becomes two dashes.
    EXPECT_EQ(MarginDisplayRows::marginText("3.1"), "3.1000");
    EXPECT_EQ(MarginDisplayRows::marginText("1e400"), "--");
    EXPECT_EQ(MarginDisplayRows::marginText(std::nullopt), "--");
    EXPECT_EQ(MarginDisplayRows::rateText("12.5"), "(12.50%)");
    struct Case {
        std::optional<std::string> change;
        std::string text;
        int direction;
    };
    // The direction is the sign of the change. Zero, missing and unreadable changes share an empty
    // text and direction 0.
    const std::vector<Case> cases = {
        {"0.25", "0.2500", 1}, {"-0.25", "-0.2500", -1}, {"0", "", 0}, {std::nullopt, "", 0}, {"abc", "", 0}};
    for (const auto& c : cases) {
        const auto change = MarginDisplayRows::changeOf(c.change);
        EXPECT_EQ(change.text, c.text) << c.change.value_or("(none)");
        EXPECT_EQ(change.direction, c.direction) << c.change.value_or("(none)");
    }
}

// Builds a history from pairs of subscribed and predicted multiple. The fund is 12.5 throughout,
// and point i is dated the 20th plus i, which holds for up to ten points. The start and end dates
// are fixed and don't follow the points.
MarginDynamicModel historyOf(const std::vector<std::pair<double, double>>& multiples) {
    MarginDynamicModel model;
    std::vector<MarginDynamicNode> nodes;
    for (size_t i = 0; i < multiples.size(); ++i) {
        nodes.push_back(
            {multiples[i].first, multiples[i].second, 12.5, "2021-06-2" + std::to_string(i) + " 10:00"});
    }
    model.setNodes(nodes);
    model.setStartDate("2021-06-23 09:00:00");
    model.setEndDate("2021-06-25 12:00:00");
    return model;
}

TEST(IpoMarginRowsTest, GraphRangeZeroLineAndPointsFollowTheHistoryAndTheWidth) {
    MarginGraphModel graph;
    graph.setWidth(290);
    graph.refreshWithModel(historyOf({{-0.2, 9}, {0, 50}, {-0.5, 0}, {2, 8}, {4, 1}}));
    // Index 3 holds 2, the first multiple above zero; the 0 at index 1 doesn't count as covered.
    EXPECT_EQ(graph.overfulfilIndex(), 3);
    // The predicted 9 and 50 of uncovered points do not widen the range; 8 does.
    EXPECT_EQ(graph.maxValue(), 8);
    EXPECT_EQ(graph.minValue(), -0.5);
    // The plot runs from y = 30 down to 190. The range is 8 + 0.5 = 8.5, so zero lies 0.5 / 8.5 *
    // 160, about 9.41, above the bottom, and 180.59 is cut to 180.
    EXPECT_EQ(graph.greyDashLineY(), std::trunc(30 + 160 - 0.5 / 8.5 * 160));
    // A refresh selects the last point.
    EXPECT_EQ(graph.currentIndex(), 4);
    EXPECT_EQ(graph.startDateStr(), "06-23");
    EXPECT_EQ(graph.endDateStr(), "06-25");
    // The sides take 90 of the width: 290 - 90 = 200, shared by the four gaps between five points.
    // The first point is at x = 50, so point 3 stands at 50 + 3 * 50 = 200.
    EXPECT_DOUBLE_EQ(graph.xPadding(), 50);
    EXPECT_DOUBLE_EQ(graph.xOfPoint(3), 200);
    EXPECT_DOUBLE_EQ(graph.yOfValue(8), 30);
    EXPECT_DOUBLE_EQ(graph.yOfValue(-0.5), 190);
    const auto labels = graph.axisLabels();
    // The labels lie a fifth of the range inside its ends: 8 - 1.7 = 6.30 and -0.5 + 1.7 = 1.20.
    EXPECT_EQ(labels[0], "6.30");
    EXPECT_EQ(labels[1], "1.20");
    // A resize spaces the points by the new width.
    graph.setWidth(490);
    EXPECT_DOUBLE_EQ(graph.xPadding(), 100);
    EXPECT_DOUBLE_EQ(graph.xOfPoint(4), 450);

    // A predicted multiple of an uncovered point far beyond the range stays a drawable position.
    graph.refreshWithModel(historyOf({{1, 1}, {-1, 1e300}, {2, 2}}));
    // The position is capped at kFarOutside above the top of the plot, since 1e300 scaled to the
    // range would be no usable coordinate.
    EXPECT_EQ(graph.yOfValue(1e300), 30 - MarginGraphModel::kFarOutside);
    graph.refreshWithModel(historyOf({{0, 0}, {-1, 3}}));
    // Neither point is above zero, so there is no covered index. The range is -1 to 0, which puts
    // the zero line at the top, y = 30.
    EXPECT_EQ(graph.overfulfilIndex(), -1);
    EXPECT_EQ(graph.greyDashLineY(), 30);

    graph.refreshWithModel(historyOf({{1.5, 0}}));
    // A lone point stands in the middle of the 400 wide plot. The labels fit a range from 0 to 3,
    // twice its value: 3 - 0.6 = 2.40 and 0 + 0.6 = 0.60.
    EXPECT_DOUBLE_EQ(graph.xOfPoint(0), 50 + 400 / 2.0);
    EXPECT_EQ(graph.axisLabels()[0], "2.40");
    EXPECT_EQ(graph.axisLabels()[1], "0.60");

    // An empty history keeps the dates and shows the message; clean drops everything.
    graph.refreshWithModel(MarginDynamicModel());
    EXPECT_TRUE(graph.noData());
    EXPECT_EQ(graph.startDateStr(), "06-23");
    graph.clean();
    EXPECT_FALSE(graph.noData());
    EXPECT_EQ(graph.startDateStr(), "");
    EXPECT_EQ(graph.currentIndex(), MarginGraphModel::kNone);
    EXPECT_EQ(graph.axisLabels()[0], "0.00");
}

TEST(IpoMarginRowsTest, ReadOutPicksTheNearestPointAndWritesItsFigures) {
    AppSetting chinese;
    chinese.setLang(AppSetting::kLangSimplifiedChinese);
    MarginGraphModel graph;
    graph.setWidth(130);  // W 40: points 10 apart
    graph.refreshWithModel(historyOf({{0.8, 3}, {-0.2, 5}, {2, 0}, {1, 1}, {1, 2}}));
    struct Pick {
        double x;
        double y;
        std::optional<size_t> index;
    };
    // The points stand at x = 50, 60, 70, 80 and 90. At 64.9 the nearest is index 1, and exactly
    // halfway, at 65, the later one wins. The edges of the plot still pick, as (50, 30) and (90,
    // 190) show, but one unit outside gives no index.
    const std::vector<Pick> picks = {{50 + 14.9, 100, 1}, {50 + 15, 100, 2}, {50, 30, 0},   {90, 190, 4},
                                     {49, 100, {}},       {60, 29, {}},      {60, 191, {}}, {91, 100, {}}};
    for (const auto& p : picks) {
        EXPECT_EQ(graph.pickIndex(p.x, p.y), p.index) << p.x << "," << p.y;
    }
    // Picking is a pure query: after eight picks the selection is still the last point.
    // changeDetailWithIndex moves it and refuses indexes outside the history.
    EXPECT_EQ(graph.currentIndex(), 4);
    EXPECT_FALSE(graph.changeDetailWithIndex(5));
    EXPECT_FALSE(graph.changeDetailWithIndex(-1));

    ASSERT_TRUE(graph.changeDetailWithIndex(0));
    auto values = graph.readoutValues(chinese);
    EXPECT_EQ(values[0], "12.5000" + LocalizedString("亿"));
    EXPECT_EQ(values[1], "0.80倍");
    EXPECT_EQ(values[2], "3.00倍");
    EXPECT_EQ(values[3], "06-20 10:00");
    ASSERT_TRUE(graph.changeDetailWithIndex(1));
    values = graph.readoutValues(chinese);
    // Point 1 has a negative multiple, so a wording replaces the figure and its predicted 5 is
    // hidden behind dashes. Point 2 is covered, so its predicted 0 is written as 0.00.
    EXPECT_EQ(values[1], LocalizedString("未足额"));
    EXPECT_EQ(values[2], "--");
    ASSERT_TRUE(graph.changeDetailWithIndex(2));
    EXPECT_EQ(graph.readoutValues(chinese)[2], "0.00倍");

    MarginGraphModel single;
    single.setWidth(130);
    single.refreshWithModel(historyOf({{0.8, 3}}));
    // The lone point stands at x = 70, but a touch at 52 still picks it, as there is no nearer
    // one.
    EXPECT_EQ(single.pickIndex(52, 31), 0u);
}

// In English the amounts in hundreds of millions take the letter units and the broker count its own words,
// never the Chinese unit turned word for word ("12.5 ×100M", "：14家").
TEST(IpoMarginRowsTest, EnglishAmountsTakeLetterUnits) {
    AppSetting english;
    english.setLang(AppSetting::kLangEnglish);
    const auto reply = Response::objectWithDic<ResponseMaZhanInfo>(
        {{"result", 1},
         {"data", {{"totalmargin", "12.5"}, {"raisemoney", "4.50"}, {"subscribed", "88.456"}}}});
    const auto rows = MarginDisplayRows::changeWithIns(reply.get(), english);
    const std::string header = MarginDisplayRows::headerText(14, english);
    MarginGraphModel graph;
    graph.setWidth(290);
    graph.refreshWithModel(historyOf({{0.8, 3}}));
    graph.changeDetailWithIndex(0);
    const auto readout = graph.readoutValues(english);
    ASSERT_EQ(rows.size(), 4u);
    // 12.5 hundred millions are 1.25 billion and 4.50 are 450 million. The text is converted here,
    // not passed on as in Chinese.
    EXPECT_EQ(rows[0].value, "1.25B");
    EXPECT_EQ(rows[1].value, "450M");
    EXPECT_EQ(readout[0], "1.25B");
    EXPECT_TRUE(header.ends_with(": 14")) << header;
    // The suffix check alone would miss a Chinese counter placed earlier in the header.
    EXPECT_EQ(header.find("家"), std::string::npos) << header;
    // Simplified Chinese keeps its hundred millions.
    AppSetting chinese;
    chinese.setLang(AppSetting::kLangSimplifiedChinese);
    EXPECT_EQ(MarginDisplayRows::changeWithIns(reply.get(), chinese)[0].value,
              "12.5 " + LocalizedString("亿"));
}

}  // namespace
}  // namespace kq
