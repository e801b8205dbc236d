/*
 * Checks how IPO finance figures and news go from JSON to what the page shows: records are read
 * from a reply, built into a series of years, averages and companies, and then turned into levels,
 * popup rows, texts and chart positions. The plain tests feed hand-made JSON or numbers straight
 * into these steps. The IpoFinanceDeskTest fixture runs the same steps on replies fetched over
 * HTTP from a local peer, and there the callbacks arrive while the test drives the main queue.
 */
#include "features/ipo/core/FinanceAnalyseData.h"
#include "features/ipo/core/FinanceAnalyseDataReqeust.h"
#include "features/ipo/core/FinanceAnalyseSeries.h"
#include "features/ipo/core/FinanceChartGeometry.h"
#include "features/ipo/core/FinanceTexts.h"
#include "features/ipo/core/IpoNewsCells.h"
#include "features/ipo/core/KQIPOAnalysisLogic.h"
#include "features/ipo/core/NewStocksZiXunLogic.h"

#include "HttpTestEnvironment.h"
#include "MainApiPeer.h"
#include "foundation/AppSetting.h"
#include "foundation/JsonValue.h"
#include "http/Request.h"
#include "http/SessionFreeAddress.h"
#include "localmarket/IpoDesk.h"
#include "localmarket/IpoFinanceDesk.h"
#include "localmarket/IpoNewsDesk.h"
#include "peers/HttpApiPeer.h"
#include "platform/MainQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace ipofinance {

using namespace std::chrono_literals;
using localmarket::IpoDesk;
using localmarket::IpoFinanceDesk;
using localmarket::IpoNewsDesk;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Stands for a figure that is not there. It is an ordinary double, so the lists below can hold it
// beside real values and compare it exactly.
constexpr double kMark = FinanceMissingValue::kValue;

// Wraps the records in a reply with result 1, the form of a success. value() throws if the reply
// is refused after all, which fails the test at once.
std::vector<FinanceAnalyseData> recordsOf(const json& data) {
    return financeRecordsOf(json{{"result", 1}, {"data", data}}).value();
}

// The series does not show all figures as given: a NetRateValue of 0.7 reads as 70 percent and an
// IncomeValue of 5000 as 5 millions, while ROEValue stays as it is.
json year(int y, double roe, double gross, double rate, double income) {
    return json{{"Year", y},
                {"ROEValue", roe},
                {"GrossValue", gross},
                {"NetRateValue", rate},
                {"IncomeValue", income}};
}

// In these cases the step is a third of the span, and the lowest level is the multiple of the step
// at or below the minimum. For -6 to 24 the span is 30 and the step 10, so the levels run from -10
// to 30 and zero is one of them.
TEST(IpoFinanceLevelsTest, TheYLevelsAreFiveAndHoldZero) {
    struct Case {
        double min, max;
        std::vector<double> levels;
    };
    const Case cases[] = {{0, 30, {0, 10, 20, 30, 40}},
                          {-6, 24, {-10, 0, 10, 20, 30}},
                          {-30, 0, {-30, -20, -10, 0, 10}},
                          {0, 0, {0, 0, 0, 0, 0}}};
    for (const auto& c : cases) {
        const auto levels = FinanceAnalyseSeries::calYPointsWithMinValue(c.min, c.max);
        ASSERT_EQ(levels.size(), 5u) << c.min << " " << c.max;
        for (size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(levels[i], c.levels[i], 1e-9) << c.min << " " << c.max << " level " << i;
    }
    // Bounds beyond any range still give five levels, the chart then refuses to place them.
    EXPECT_EQ(FinanceAnalyseSeries::calYPointsWithMinValue(-1e308, 1e308).size(), 5u);
}

// The record with ModelType 3 is the industry and brings the years 2019, 2017 and 2018. The first
// company lacks 2018 and the second has 2018 alone, so each year has a gap in one of them.
TEST(IpoFinanceSeriesTest, ACompanyLackingAYearHoldsTheMarkThere) {
    const auto series = FinanceAnalyseSeries::build(recordsOf(json::array(
        {{{"Code", "E00001"},
          {"ShortName", "甲"},
          {"PEValue", 10},
          {"list", {year(2017, 1, 2, 0.1, 5000), year(2019, 3, 4, 0.3, 7000)}}},
         {{"Code", "E00002"}, {"ShortName", "乙"}, {"PEValue", 20}, {"list", {year(2018, 5, 6, 0.5, 9000)}}},
         {{"Code", "B1"},
          {"ShortName", "行业平均"},
          {"ModelType", 3},
          {"PEValue", 15},
          {"list", {year(2019, 9, 19, 0.9, 0), year(2017, 7, 17, 0.7, 0), year(2018, 8, 18, 0.8, 0)}}}})));
    // The averages stay with their years although the server sent them out of order.
    EXPECT_THAT(series.yearsArray(), ElementsAre("2017", "2018", "2019"));
    EXPECT_THAT(series.yearAverages(FinanceMetric::ROE), ElementsAre(7, 8, 9));
    EXPECT_THAT(series.yearAverages(FinanceMetric::Net),
                ::testing::Pointwise(::testing::DoubleNear(1e-9), std::vector<double>{70, 80, 90}));
    // The outer index is the year and the inner one the company, in the order of the reply. The
    // industry is not among the inner values.
    const auto& roe = series.yearValues(FinanceMetric::ROE);
    ASSERT_EQ(roe.size(), 3u);
    EXPECT_THAT(roe[0], ElementsAre(1, kMark));
    EXPECT_THAT(roe[1], ElementsAre(kMark, 5));
    EXPECT_THAT(roe[2], ElementsAre(3, kMark));
    EXPECT_THAT(series.yearValues(FinanceMetric::Income)[0], ElementsAre(5, kMark));
    EXPECT_THAT(series.peArray(), ElementsAre(10, 20));
    EXPECT_THAT(*series.averageValues(FinanceMetric::PE), ElementsAre(15));
    // Income has no industry average at all, which is why its titles and popup rows hold companies
    // only.
    EXPECT_FALSE(series.averageValues(FinanceMetric::Income));
    EXPECT_THAT(series.titles(FinanceMetric::ROE), ElementsAre("甲", "乙", "行业平均"));
    EXPECT_THAT(series.titles(FinanceMetric::Income), ElementsAre("甲", "乙"));
    EXPECT_THAT(series.xAxis(FinanceMetric::ROE), ElementsAre("2017年度", "2018年度", "2019年度"));
    // PE has one value per company instead of one per year, so its axis names the companies. The
    // leading E of the code goes and .HK is added: E00001 reads 00001.HK.
    EXPECT_THAT(series.xAxis(FinanceMetric::PE), ElementsAre("甲\n(00001.HK)", "乙\n(00002.HK)"));
    // PE reaches 20 with the industry's 15 between: levels of a third of 20.
    EXPECT_THAT(series.yAxis(FinanceMetric::PE),
                ::testing::Pointwise(::testing::DoubleNear(1e-9),
                                     std::vector<double>{0, 20.0 / 3, 40.0 / 3, 20, 80.0 / 3}));

    // Popup rows: the average first, then the companies; a missing year reads "--".
    EXPECT_THAT(series.tableRows(FinanceMetric::ROE, 1),
                ElementsAre(FinancePopupRow{"行业平均", 8, "%"}, FinancePopupRow{"甲", kMark, "%"},
                            FinancePopupRow{"乙", 5, "%"}));
    EXPECT_THAT(series.tableRows(FinanceMetric::Income, 0),
                ElementsAre(FinancePopupRow{"甲", 5, "百万"}, FinancePopupRow{"乙", kMark, "百万"}));
    // Three years give the indexes 0 to 2; an index past them answers no rows.
    EXPECT_TRUE(series.tableRows(FinanceMetric::ROE, 3).empty());
    // Index 1 is the second company: its own PE of 20 comes first, then the industry's 15.
    EXPECT_EQ(series.balloon(1), (FinanceBalloonContent{"乙", "20.00", "15.00", "倍"}));

    // The summary takes the first company in the last year: ROE 3, income 7000 as 7.00 and net
    // rate 0.3 as 30.00. PE belongs to no year, yet its text starts with the year too.
    EXPECT_EQ(series.summary(FinanceMetric::ROE), "2019年报 3.00%");
    EXPECT_EQ(series.summary(FinanceMetric::PE), "2019年报 10.00倍");
    EXPECT_EQ(series.summary(FinanceMetric::Income), "2019年报 7.00百万");
    EXPECT_EQ(series.summary(FinanceMetric::Net), "2019年报 30.00%");
}

// Two states are kept apart: without records the values are absent, while a reply with no records
// gives lists that are present and empty.
TEST(IpoFinanceSeriesTest, NoRecordsAnswerNoValuesAndAnEmptyReplyEmptyLists) {
    const auto none = FinanceAnalyseSeries::build(std::nullopt);
    EXPECT_FALSE(none.values(FinanceMetric::ROE));
    EXPECT_EQ(none.summary(FinanceMetric::ROE), "");
    const auto empty = FinanceAnalyseSeries::build(std::vector<FinanceAnalyseData>());
    ASSERT_TRUE(empty.values(FinanceMetric::ROE));
    EXPECT_TRUE(empty.values(FinanceMetric::ROE)->empty());
    EXPECT_THAT(empty.yAxis(FinanceMetric::ROE), ElementsAre(0, 0, 0, 0, 0));
    // Without the industry there are no years; PE still shows the companies.
    const auto companies =
        FinanceAnalyseSeries::build(recordsOf(json::array({{{"Code", "E1"}, {"PEValue", 3}}})));
    // The years come from the industry record. Without it a company has no year to stand in,
    // whatever it reports.
    EXPECT_TRUE(companies.values(FinanceMetric::ROE)->empty());
    EXPECT_EQ(companies.values(FinanceMetric::PE)->size(), 1u);
    // The list is present but empty, unlike that of Income, which has none even when the industry
    // is there.
    EXPECT_TRUE(companies.averageValues(FinanceMetric::PE)->empty());
}

TEST(IpoFinanceTextsTest, RevenueScalesNamesShortenAndBriefNamesCut) {
    struct Scale {
        double millions;
        double value;
        const char* unit;
    };
    // From 100 millions on the value is divided by 100, from 10 on by 10, and both bounds belong
    // to the larger unit. Anything lower stays in millions, and so do negative values: -300 is not
    // scaled by its size. The mark has to pass unchanged, or it would no longer be known as
    // missing.
    for (const auto& c :
         {Scale{250, 2.5, "亿"}, Scale{100, 1, "亿"}, Scale{25, 2.5, "千万"}, Scale{10, 1, "千万"},
          Scale{5, 5, "百万"}, Scale{-300, -300, "百万"}, Scale{kMark, kMark, "百万"}}) {
        const auto scaled = FinanceTexts::scaledIncome(c.millions);
        EXPECT_DOUBLE_EQ(scaled.value, c.value) << c.millions;
        EXPECT_EQ(scaled.unitKey, c.unit) << c.millions;
    }
    struct Title {
        const char* title;
        const char* shown;
    };
    // The Chinese title of six characters is cut to four without dots, while the Latin one may
    // have eight and gets dots from the ninth on. The cut falls between characters and not inside
    // the three bytes that each Chinese one takes in UTF-8.
    for (const auto& c :
         {Title{"行业平均", "行业平均"}, Title{"港湾科技集团", "港湾科技"}, Title{"ABCDEFGH", "ABCDEFGH"},
          Title{"ABCDEFGHI", "ABCDEFGH..."}, Title{"腾讯", "腾讯"}})
        EXPECT_EQ(FinanceTexts::shortenedTitle(c.title), c.shown) << c.title;

    struct Brief {
        json record;
        const char* brief;
    };
    // A ShortName that is present wins even when it is empty. Only without one is Name used, cut
    // to four characters in either script.
    const Brief briefs[] = {{{{"Name", "ABC"}}, "ABC"},
                            {{{"Name", "ABCDEF"}}, "ABCD"},
                            {{{"Name", "港湾科技集团"}}, "港湾科技"},
                            {{{"Name", "ABCDEF"}, {"ShortName", ""}}, ""},
                            {{{"Name", "ABCDEF"}, {"ShortName", "短名"}}, "短名"},
                            {json::object(), ""}};
    for (const auto& c : briefs)
        EXPECT_EQ(FinanceAnalyseData::fromJson(c.record).brief_name(), c.brief) << c.record.dump();
}

// The plot is 295 wide, from 13.25 to 308.25, and 176 high, from 45.5 to 221.5. Since y grows
// downwards, the origin has the largest y.
TEST(IpoFinanceGeometryTest, PositionsScaleAndHitRectangles) {
    const FinanceChartGeometry g(321, 264);
    EXPECT_DOUBLE_EQ(g.origin().x, 13.25);
    EXPECT_DOUBLE_EQ(g.origin().y, 221.5);
    EXPECT_DOUBLE_EQ(g.xAxisMax(), 308.25);
    const double w = g.xAxisMax() - g.origin().x;
    EXPECT_THAT(g.xPositions(1), ElementsAre(13.25 + w / 2));
    // The first of two positions lies a third of the width in and the second half a width further:
    // 13.25 + 98.33 is about 111.58, and 147.5 more about 259.08.
    const auto two = g.xPositions(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[0], 13.25 + w / 3, 1e-9);
    EXPECT_NEAR(two[1], 13.25 + w * 5 / 6, 1e-9);
    EXPECT_TRUE(g.xPositions(0).empty());
    // Three levels make two steps of 88, listed from the bottom up. A single level leaves no step
    // to divide the height by, so it gets no position.
    EXPECT_THAT(g.yPositions(3), ElementsAre(221.5, 133.5, 45.5));
    EXPECT_TRUE(g.yPositions(1).empty());

    struct Labels {
        std::vector<double> labels;
        bool scales;
    };
    // A scale needs finite labels with a zero among them, and one label alone is not enough. Five
    // zeros do count as a scale, since that is what a chart without values gets.
    for (const auto& c :
         {Labels{{0, 10, 20, 30, 40}, true}, Labels{{0}, false}, Labels{{}, false},
          Labels{{10, 20, 30}, false}, Labels{{0, std::numeric_limits<double>::infinity()}, false},
          Labels{{0, 0, 0, 0, 0}, true}})
        EXPECT_EQ(FinanceChartGeometry::scaleOf(c.labels).has_value(), c.scales) << c.labels.size();
    const auto scale = *FinanceChartGeometry::scaleOf({-10, 0, 10, 20, 30});
    EXPECT_EQ(scale.zeroIndex, 1u);
    // Each side of zero is measured against its own end, and the ratio has no sign: 15 of 30
    // upwards and 5 of 10 downwards both give 0.5. The mark gives 0, so it takes no height.
    EXPECT_DOUBLE_EQ(scale.ratio(15), 0.5);
    EXPECT_DOUBLE_EQ(scale.ratio(-5), 0.5);
    EXPECT_DOUBLE_EQ(scale.ratio(kMark), 0);
    // 31 lies above the highest level of 30 and is refused. The mark is accepted although it is no
    // figure on the scale, so a gap does not stop the other values from being placed.
    EXPECT_FALSE(scale.canPlace(31));
    EXPECT_TRUE(scale.canPlace(kMark));
    // All levels are zero here, so a plain division by the highest one would be 0 by 0. The ratio
    // has to be 0 instead.
    EXPECT_DOUBLE_EQ(FinanceChartGeometry::scaleOf({0, 0, 0, 0, 0})->ratio(0), 0);

    const auto groups = FinanceChartGeometry::groupMemberXs(100, 3);
    // The members stand 13.1 apart with the middle one on the group's centre.
    EXPECT_THAT(groups, ElementsAre(100 - 13.1, 100, 100 + 13.1));
    const auto hit = g.groupHitRect(100, 3);
    // 42.2 in all. The height below is that of the whole plot, so a group can be hit above its
    // bars as well.
    EXPECT_NEAR(hit.width, 30 + 6.2 + 6, 1e-9);
    EXPECT_DOUBLE_EQ(hit.y, 45.5);
    EXPECT_DOUBLE_EQ(hit.height, 176);
    const auto fromZero = *FinanceChartGeometry::scaleOf({0, 10, 20, 30, 40});
    // A value of 0 has no bar, but its rectangle keeps a height of 2 and so can still be hit.
    const auto zeroBar = g.singleHitRect(fromZero, g.origin().y, 100, 0);
    EXPECT_DOUBLE_EQ(zeroBar.height, 2);
    EXPECT_DOUBLE_EQ(zeroBar.width, 36);
    // 20 of 40 is half of 176, which puts the top of the bar 88 above the zero line. The rectangle
    // begins 2 higher, at 131.5.
    EXPECT_DOUBLE_EQ(g.singleHitRect(fromZero, g.origin().y, 100, 20).y, 221.5 - 88 - 2);
}

TEST(IpoFinanceGeometryTest, TheBalloonStaysInsideAndFlipsAtTheRightEdge) {
    const FinanceChartGeometry g(321, 264);
    const auto scale = *FinanceChartGeometry::scaleOf({0, 10, 20, 30, 40});
    const double zero = g.origin().y;
    // The value 10 of 40 reaches 44 up, so the balloon's lower edge rests at 177.5. Its left edge
    // is 15 left of the bar's x of 50.
    const auto low = g.balloonFrame(scale, zero, 50, 10, 80);
    EXPECT_FALSE(low.arrowPointOnRight);
    EXPECT_DOUBLE_EQ(low.frame.x, 35);
    EXPECT_DOUBLE_EQ(low.frame.y + low.frame.height, 221.5 - 44);
    // A bar reaching the top: the pointer 50 below the plot's top.
    const auto top = g.balloonFrame(scale, zero, 50, 40, 80);
    // The bar ends at 45.5, where a balloon 40 high would leave the chart. Its lower edge is held
    // at 95.5, so it starts at 55.5.
    EXPECT_DOUBLE_EQ(top.frame.y + top.frame.height, 45.5 + 50);
    EXPECT_DOUBLE_EQ(top.frame.height, 40);
    // Unflipped, the balloon would run from 265 to 345, past the width of 321. Flipped, it ends 15
    // right of the bar and starts at 215.
    const auto right = g.balloonFrame(scale, zero, 280, 10, 80);
    EXPECT_TRUE(right.arrowPointOnRight);
    EXPECT_DOUBLE_EQ(right.frame.x, 280 + 15 - 80);
}

TEST(IpoFinanceRepliesTest, HostileRecordsCrashNothing) {
    json many = json::array();
    for (int y = 0; y < 5000; ++y)
        many.push_back(year(y, y, -y, 0.01 * y, 1e6 * y));
    // Kept as raw text because values such as 1e400 do not fit a double and could not be written
    // as finite numbers here. The order matters: entries 1, 4 and 6 are picked by index further
    // down.
    const std::string texts[] = {
        R"({"result":1,"data":[{"Code":null,"Name":null,"PEValue":"abc","ModelType":"3","list":null}]})",
        R"({"result":"1","data":[{"PEValue":"12.5","list":[{"Year":"2019","ROEValue":"x","IncomeValue":"1e400"}]},
            {"ModelType":3,"list":[{"Year":2019,"ROEValue":-1e308},{"Year":"1e400"}]}]})",
        R"({"result":1,"data":[{"PEValue":1e400,"list":[{"Year":2019,"ROEValue":-1e400}]}]})",
        R"({"result":1,"data":[]})",
        R"({"result":1,"data":{}})",
        R"({"result":1,"data":[1,"a",null,[]]})",
        R"({"result":0,"data":[{"Code":"E1"}]})",
        R"([1,2])",
    };
    for (const auto& text : texts) {
        // Read as the request manager reads a body.
        const auto records = financeRecordsOf(JsonValue::parse(text));
        const auto series = FinanceAnalyseSeries::build(records);
        // Each metric has to give five levels even when nothing could be read. The summary, the
        // rows and the balloon are called only to see that they return, at indexes that may not
        // exist.
        for (int64_t tag = 0; tag < 5; ++tag) {
            const auto metric = static_cast<FinanceMetric>(tag);
            EXPECT_EQ(series.yAxis(metric).size(), 5u) << text;
            series.summary(metric);
            for (size_t i = 0; i < 3; ++i)
                series.tableRows(metric, i);
        }
        series.balloon(0);
    }
    const auto hostile = financeRecordsOf(JsonValue::parse(texts[1]));
    ASSERT_TRUE(hostile);
    // Numbers sent as text are read, so "12.5" gives 12.5 and "2019" gives 2019. Text that is no
    // number, like "x", reads as 0 and not as the mark.
    EXPECT_DOUBLE_EQ((*hostile)[0].PEValue, 12.5);
    EXPECT_EQ((*hostile)[0].list[0].Year, 2019);
    EXPECT_DOUBLE_EQ((*hostile)[0].list[0].ROEValue, 0);
    EXPECT_DOUBLE_EQ((*hostile)[0].list[0].IncomeValue, 0);  // text beyond any double reads as no number
    // A reply with result 0 gives no records even though its data holds one. Data of the wrong
    // shape under result 1 gives an empty list instead.
    EXPECT_FALSE(financeRecordsOf(JsonValue::parse(texts[6])));
    EXPECT_TRUE(financeRecordsOf(JsonValue::parse(texts[4]))->empty());
    // Figures beyond a double never reach a chart: they count as missing.
    EXPECT_TRUE(FinanceMissingValue::isMissing(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(FinanceMissingValue::isMissing(std::nan("")));
    // 1e19 is a finite double, so the check is a bound on size and not just a test for infinity or
    // NaN.
    EXPECT_TRUE(FinanceMissingValue::isMissing(1e19));

    const auto series = FinanceAnalyseSeries::build(
        recordsOf(json::array({{{"Code", "E1"}, {"list", many}}, {{"ModelType", 3}, {"list", many}}})));
    EXPECT_EQ(series.yearsArray().size(), 5000u);
    // Of the two records sharing the 5000 years one is the industry, so each year holds a single
    // company value.
    EXPECT_EQ(series.yearValues(FinanceMetric::ROE).back().size(), 1u);
}

TEST(IpoNewsCellsTest, ViewCountsArticleAddressesAndPanelSizes) {
    struct Views {
        json views;
        const char* shown;
    };
    // The count may come as text or as a number. Whatever is negative, empty, null, infinite or
    // not a number shows as "0", and so does a missing field.
    for (const auto& c :
         {Views{"12", "12"}, Views{12, "12"}, Views{"0", "0"}, Views{"-3", "0"}, Views{"abc", "0"},
          Views{"", "0"}, Views{nullptr, "0"}, Views{std::numeric_limits<double>::infinity(), "0"}}) {
        const auto item = NewNoticeListModel::fromJson(json{{"views", c.views}});
        EXPECT_EQ(IpoNewsCells::viewsText(item), c.shown) << c.views.dump();
    }
    EXPECT_EQ(IpoNewsCells::viewsText(NewNoticeListModel::fromJson(json::object())), "0");

    Request common;
    common.setSession("SECRET");
    const std::string white =
        IpoNewsCells::articleAddress(common, "https://h5.example/web/H5News.aspx", "77", 0);
    EXPECT_THAT(white, ::testing::StartsWith("https://h5.example/web/H5News.aspx?"));
    EXPECT_THAT(white, ::testing::EndsWith("&id=77&fontsize=16&theme=white"));
    // Skin 0 gives the white theme above; both other skins tried here give the dark one.
    for (const int64_t skin : {1, 2})
        EXPECT_THAT(IpoNewsCells::articleAddress(common, "https://h", "1", skin),
                    ::testing::EndsWith("&fontsize=16&theme=dark"));
    // Taking the session out must leave the parameters at the end as they were, since the article
    // is still chosen by its id.
    const std::string outside = withoutSession(white);
    EXPECT_EQ(outside.find("SECRET"), std::string::npos);
    EXPECT_THAT(outside, ::testing::EndsWith("&id=77&fontsize=16&theme=white"));

    EXPECT_EQ(IpoNewsCells::articlePanelSize({1440, 877}), (IpoNewsCells::Size{983, 662}));
    // In the smaller window the panel is as wide as the window and 100 less high, instead of
    // keeping the 983 by 662 it has in the larger one.
    EXPECT_EQ(IpoNewsCells::articlePanelSize({800, 600}), (IpoNewsCells::Size{800, 500}));
}

class IpoFinanceDeskTest : public test::HttpTestEnvironment {
protected:
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        std::string error;
        ASSERT_TRUE(m_peer.start([this](peers::HttpTestServer& server) { m_desk.addRoutes(server); }, &error))
            << error;
    }
    void TearDown() override {
        m_peer.stop();
        HttpTestEnvironment::TearDown();
    }
    // Sends the analysis request for a code and drives the main queue until the reply is there. A
    // wait that runs out and a callback without a reply both come back as nullopt; the failed
    // expectation tells them apart.
    std::optional<json> analysisOf(const std::string& code) {
        auto request = std::make_shared<FinanceAnalyseDataReqeust>();
        request->setStockCode(code);
        // The outer optional says whether the callback has run, the inner one whether it brought a
        // reply. The callback shares ownership, so an answer after the wait has ended still finds
        // its target.
        auto answer = std::make_shared<std::optional<std::optional<json>>>();
        KQIPOAnalysisLogic::GetStockAnalysisData(request, [answer](const std::optional<json>& reply) {
            EXPECT_TRUE(MainQueue::isMainThread());
            *answer = reply;
        });
        EXPECT_TRUE(MainQueue::shared().runUntil([answer] { return answer->has_value(); }, 20s));
        return answer->value_or(std::nullopt);
    }

    IpoDesk m_desk;
    test::MainApiPeer m_peer;
};

TEST_F(IpoFinanceDeskTest, TheAnalysisOfAListingIsAskedByGetAndReadInOrder) {
    const auto& listing = m_desk.hongKong().front();
    const auto reply = analysisOf(listing.code);
    const auto requests = m_peer->requests(IpoFinanceDesk::kAnalysisPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].queryValue("code"), listing.code);
    EXPECT_TRUE(std::any_of(requests[0].query.begin(), requests[0].query.end(),
                            [](const auto& pair) { return pair.first == "uid"; }));
    const auto records = financeRecordsOf(reply);
    ASSERT_TRUE(records);
    // Three companies and, as the last record, the industry.
    ASSERT_EQ(records->size(), 4u);
    EXPECT_TRUE(records->back().isIndustry());
    const auto series = FinanceAnalyseSeries::build(records);
    EXPECT_THAT(series.yearsArray(), ElementsAre("2017", "2018", "2019"));
    EXPECT_THAT(series.yearAverages(FinanceMetric::ROE), ElementsAre(8.4, 9.1, 10.2));
    // The second company has no figures for 2018, the year at index 1.
    EXPECT_EQ(series.yearValues(FinanceMetric::ROE)[1][1], kMark);
    // Income has no average row, so the three rows are the companies. Their revenues fall into
    // three size ranges and each row gets its own unit.
    EXPECT_EQ(series.tableRows(FinanceMetric::Income, 2)[0].unit, "亿");
    EXPECT_EQ(series.tableRows(FinanceMetric::Income, 2)[1].unit, "千万");
    EXPECT_EQ(series.tableRows(FinanceMetric::Income, 2)[2].unit, "百万");
    // Only a PE below zero takes the lowest level under zero, so at least one record here has a
    // negative PE.
    EXPECT_LT(series.yAxis(FinanceMetric::PE).front(), 0);
    EXPECT_EQ(series.summary(FinanceMetric::ROE), "2019年报 12.34%");

    // An unknown code is no success.
    EXPECT_FALSE(financeRecordsOf(analysisOf("E99999")));
}

TEST_F(IpoFinanceDeskTest, TheNewsOfAListingCarryTheirCodeAndEveryCountShape) {
    const auto& listing = m_desk.hongKong().front();
    auto seen = std::make_shared<std::vector<std::pair<bool, std::shared_ptr<NewStocksZiXunLogic::Reply>>>>();
    // Makes a callback that stores which of the two it was together with its reply, so both
    // outcomes land in one list in the order they come.
    const auto note = [seen](bool success) {
        return [seen, success](std::shared_ptr<NewStocksZiXunLogic::Reply> reply) {
            seen->emplace_back(success, std::move(reply));
        };
    };
    NewStocksZiXunLogic::acquireNewStockZiXun(listing.code, note(true), note(false));
    ASSERT_TRUE(MainQueue::shared().runUntil([seen] { return !seen->empty(); }, 20s));
    ASSERT_TRUE(seen->front().first);
    const auto& reply = *seen->front().second;
    EXPECT_EQ(reply.code, listing.code);
    const auto requests = m_peer->requests(IpoNewsDesk::kNewNoticePath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(json::parse(requests[0].body), (json{{"code", listing.code}, {"num", "50"}}));
    const auto& list = *reply.response->data()->list;
    ASSERT_EQ(list.size(), IpoNewsDesk::kItemCount);
    EXPECT_TRUE(list[0].isNews());
    EXPECT_FALSE(list[1].isNews());
    // The item at this index carries a view count that cannot be read as a number of views, and it
    // has to show as "0".
    EXPECT_EQ(IpoNewsCells::viewsText(list[IpoNewsDesk::kBadViewsIndex]), "0");
    EXPECT_EQ(IpoNewsCells::viewsText(list[1]), "13");
    EXPECT_EQ(IpoNewsCells::attachmentText(list[IpoNewsDesk::kFileAttachmentIndex]),
              IpoNewsDesk::kFileAttachment);

    // No answer: the failure callback with result 0.
    seen->clear();
    m_peer.stopServing();
    NewStocksZiXunLogic::acquireNewStockZiXun(listing.code, note(true), note(false));
    ASSERT_TRUE(MainQueue::shared().runUntil([seen] { return !seen->empty(); }, 30s));
    EXPECT_FALSE(seen->front().first);
    EXPECT_EQ(seen->front().second->response->result(), 0);
}

// A listing's news come in the language the request asks for ("lang" of the address): the English IPO page
// showed Chinese titles.
TEST_F(IpoFinanceDeskTest, TheNewsOfAListingAreInTheLanguageAsked) {
    // In UTF-8 the bytes E4 to E9 begin the characters U+4000 to U+9FFF, where the common Chinese
    // ones lie, and following bytes stay below C0. The cast is needed because a plain char may be
    // signed, and such bytes would then compare as negative.
    const auto hasChinese = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0xE4 && byte <= 0xE9;
        });
    };
    const auto& listing = m_desk.hongKong().front();
    struct Case {
        uint64_t lang;
        const char* asked;
        bool english;
    };
    for (const Case& c : {Case{AppSetting::kLangSimplifiedChinese, "chs", false},
                          Case{AppSetting::kLangEnglish, "en", true}}) {
        SCOPED_TRACE(c.asked);
        // The language is set on the shared setting and not on the request, so it has to be in
        // place before the news are asked for.
        AppSetting::defaultSetting().setLang(c.lang);
        auto seen = std::make_shared<std::optional<std::shared_ptr<NewStocksZiXunLogic::Reply>>>();
        const auto note = [seen](std::shared_ptr<NewStocksZiXunLogic::Reply> reply) {
            *seen = std::move(reply);
        };
        // One callback serves both outcomes. Success shows in the checks below, which need a reply
        // with data.
        NewStocksZiXunLogic::acquireNewStockZiXun(listing.code, note, note);
        ASSERT_TRUE(MainQueue::shared().runUntil([seen] { return seen->has_value(); }, 20s));
        const auto requests = m_peer->requests(IpoNewsDesk::kNewNoticePath);
        ASSERT_FALSE(requests.empty());
        // The peer keeps the requests of both rounds, so the last one belongs to this round.
        EXPECT_EQ(requests.back().queryValue("lang"), c.asked);
        ASSERT_TRUE(**seen && (**seen)->response->data());
        const auto& list = *(**seen)->response->data()->list;
        ASSERT_EQ(list.size(), IpoNewsDesk::kItemCount);
        for (const auto& item : list) {
            const std::string title =
                item.title && item.title->is_string() ? item.title->get<std::string>() : "";
            EXPECT_FALSE(title.empty());
            EXPECT_EQ(hasChinese(title), !c.english) << title;
            // Not every item has an attachment in text form; where there is one, its language must
            // match the title's.
            if (item.atta && item.atta->is_string()) {
                EXPECT_EQ(hasChinese(item.atta->get<std::string>()), !c.english);
            }
        }
        if (c.english) {
            EXPECT_NE(list[0].title->get<std::string>().find(listing.nameEn), std::string::npos);
        }
    }
    // The setting does not belong to the fixture, so the language is put to simplified Chinese for
    // whatever runs next.
    AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
}
}  // namespace ipofinance
}  // namespace kq
