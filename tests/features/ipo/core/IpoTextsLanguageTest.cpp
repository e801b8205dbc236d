/*
 * Sets the interface language, builds the margin readout, the broker header and the performance
 * deadline, and compares them with the literal texts of three languages. The strings come from the
 * source tree's resources, so a missing translation shows up as a failed comparison. Language and
 * resource path are process-wide and are therefore put back after each test.
 */
#include "features/ipo/core/DishRoadTexts.h"
#include "features/ipo/core/HKNSDishRoadModel.h"
#include "features/ipo/core/MarginDisplayRows.h"
#include "features/ipo/core/MarginGraphModel.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace kq {
namespace {

// The texts the margin tab and the new-listing performance form write themselves, from their formats and
// captions: each shows in the interface's language, none keeps the simplified-Chinese source in another.
class IpoTextsLanguageTest : public ::testing::Test {
protected:
    void SetUp() override { Bundle::setResourcesPath(test::sourceRoot() / "resources"); }
    void TearDown() override {
        Bundle::setPreferredLanguage("");
        Bundle::setResourcesPath({});
    }
};

MarginDynamicModel oneCoveredPoint() {
    MarginDynamicModel model;
    model.setNodes({{0.8, 3, 12.5, "2021-06-20 10:00"}});
    model.setStartDate("2021-06-20 09:00:00");
    model.setEndDate("2021-06-25 12:00:00");
    return model;
}

TEST_F(IpoTextsLanguageTest, MarginAndPerformanceTextsFollowTheLanguage) {
    const struct {
        const char* language;
        std::array<std::string, 4> readoutKeys;
        const char* multiple;
        const char* brokersHeader;
        const char* asOf;
    } cases[] = {
        {"en",
         {"Total margin", "Actual", "Predicted", "Updated"},
         "0.80x",
         "Margin by broker |  Brokers lending: 3",
         "As of 2020/06/30\n(16 in all)"},
        {"zh-Hant",
         {"孖展總額", "超購(實際)", "超購(預測)", "更新日期"},
         "0.80倍",
         "券商孖展資金分佈 |  借出孖展券商：3家",
         "截止2020/06/30\n(共16隻)"},
        {"zh-Hans",
         {"孖展总额", "超购(实际)", "超购(预测)", "更新日期"},
         "0.80倍",
         "券商孖展资金分布 |  借出孖展券商：3家",
         "截止2020/06/30\n(共16只)"},
    };
    // The counts agree with the total: 12 up, 3 down and 1 flat make 16.
    HKNSDishRoadModel tally;
    tally.up = 12;
    tally.down = 3;
    tally.flat = 1;
    tally.setRateOfTotal(16);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is switched before anything is built, since the texts are composed while
        // the models are filled.
        Bundle::setPreferredLanguage(c.language);
        EXPECT_EQ(MarginGraphModel::popoverKeys(), c.readoutKeys);
        MarginGraphModel graph;
        // The graph gets its width before its data, and the point must be selected before the
        // readout has values.
        graph.setWidth(130);
        graph.refreshWithModel(oneCoveredPoint());
        ASSERT_TRUE(graph.changeDetailWithIndex(0));
        // Keys and values run in parallel, so index 1 is the value of the second key, the actual
        // multiple.
        EXPECT_EQ(graph.readoutValues()[1], c.multiple);
        EXPECT_EQ(MarginDisplayRows::headerText(3), c.brokersHeader);
        EXPECT_EQ(DishRoadTexts::formTexts(&tally, std::string("2020/06/30"), 16).deadline, c.asOf);
    }
}

}  // namespace
}  // namespace kq
