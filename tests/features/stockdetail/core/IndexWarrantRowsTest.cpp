/*
 * Tests the row logic behind two card tables without any network. Contribution rows get prices
 * joined by code, are sorted by header clicks and turned into cell texts and colours. Related
 * warrant rows keep a visible range, hand out the codes to ask for and take the reply back into
 * that range. In both, the number of rows in a reply decides how or whether it is applied.
 */
#include "features/stockdetail/core/ContributionCard.h"
#include "features/stockdetail/core/RelevantAuthorityRows.h"
#include "features/stockdetail/core/StockContributionSort.h"

#include "marketdata/model/records/SnapShotInternet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

using Strings = std::vector<std::string>;

std::shared_ptr<StockContributionModel> row(const std::string& code, float points, float price = 0) {
    auto made = std::make_shared<StockContributionModel>();
    made->Contribution_StockCode = code;
    made->Contribution_Contribution = points;
    made->Contribution_NowPrice = price;
    return made;
}

std::shared_ptr<SnapShotInternet> snap(const std::string& code, float nominal) {
    auto made = std::make_shared<SnapShotInternet>();
    made->setItemCode(code);
    made->setNominal(nominal);
    return made;
}

Strings codesOf(const StockContributionRows& rows) {
    Strings codes;
    for (const auto& r : rows)
        codes.push_back(r->Contribution_StockCode);
    return codes;
}

// Three rows against two prices give an empty result, not a partly filled one, and so does joining
// nothing with nothing.
TEST(ContributionRowsTest, JoinTakesPricesByCodeOnlyForAnEqualCount) {
    const StockContributionRows rows{row("E1", 1), row("E2", 2), row("E3", 3)};
    EXPECT_TRUE(
        ContributionCard::StockContributionModelDataSoure(rows, {snap("E1", 5), snap("E2", 6)}).empty());
    EXPECT_TRUE(ContributionCard::StockContributionModelDataSoure({}, {}).empty());
    // Another screen's page of the same size: rows it lacks keep their prices; a later duplicate wins.
    rows[2]->Contribution_NowPrice = 9;
    // E1 comes twice, so its 5 is replaced by 7, and E3 is missing and keeps 9. The result stays
    // in the order of the rows, not of the reply.
    const auto joined = ContributionCard::StockContributionModelDataSoure(
        rows, {snap("E2", 6), snap("E1", 5), snap("E1", 7)});
    ASSERT_EQ(joined.size(), 3u);
    EXPECT_EQ(codesOf(joined), (Strings{"E1", "E2", "E3"}));
    EXPECT_FLOAT_EQ(joined[0]->Contribution_NowPrice, 7);
    EXPECT_FLOAT_EQ(joined[1]->Contribution_NowPrice, 6);
    EXPECT_FLOAT_EQ(joined[2]->Contribution_NowPrice, 9);
}

// The first click on a column sorts it descending, even on Contribution, which already is; the
// next click on it turns it ascending. StockName and unknown names are refused and leave column
// and direction alone.
TEST(ContributionRowsTest, HeaderClicksSortStablyWithTheirOwnToggles) {
    StockContributionSort sort;
    StockContributionRows rows{row("A", 1, 30), row("B", 5, 10), row("C", 1, 20), row("D", -2, 10)};
    struct Step {
        const char* click;  // nullptr: the state after construction
        bool changed;
        const char* identifier;
        bool asc;
        Strings order;
    };
    const Step steps[] = {
        {nullptr, false, "Contribution", false, {"B", "A", "C", "D"}},
        {"Contribution", true, "Contribution", false, {"B", "A", "C", "D"}},
        {"Contribution", true, "Contribution", true, {"D", "A", "C", "B"}},
        {"NowPrice", true, "NowPrice", false, {"A", "C", "D", "B"}},
        {"StockName", false, "NowPrice", false, {"A", "C", "D", "B"}},
        {"NowPrice", true, "NowPrice", true, {"D", "B", "C", "A"}},
        {"Unknown", false, "NowPrice", true, {"D", "B", "C", "A"}},
    };
    for (const auto& step : steps) {
        if (step.click) {
            EXPECT_EQ(sort.didClickTableColumn(step.click), step.changed) << step.click;
        }
        // Each step sorts what the last one left, which is how stability shows: D and B tie at 10,
        // and D stays first because the ascending contribution sort put it there.
        sort.sort(rows);
        EXPECT_EQ(sort.sortIdentifier(), step.identifier);
        EXPECT_EQ(sort.sortAscFlag(), step.asc);
        EXPECT_EQ(codesOf(rows), step.order) << (step.click ? step.click : "start");
    }
}

// Values that round to zero keep their minus sign in the text. The colour depends on the column
// too: -0.004 is g-appColor as rise and fall but g-green as one-minute change.
TEST(ContributionRowsTest, CellTextsAndColours) {
    StockContributionModel model;
    model.Contribution_RiseAndFall = -0.004f;
    model.Contribution_Contribution = 0.004f;
    model.Contribution_OneMinuteChange = -0.004f;
    using S = StockContributionSort;
    EXPECT_EQ(S::cellText(model, S::kRiseAndFall), "-0.00");
    EXPECT_EQ(S::cellColorKey(model, S::kRiseAndFall), "g-appColor");
    EXPECT_EQ(S::cellText(model, S::kContribution), "0.00");
    EXPECT_EQ(S::cellColorKey(model, S::kContribution), "g-red");
    EXPECT_EQ(S::cellColorKey(model, S::kOneMinuteChange), "g-green");
    EXPECT_EQ(S::cellText(model, S::kStockName), "");
}

TEST(RelatedWarrantRowsTest, RangesCodesAndWriteBack) {
    struct Case {
        size_t rows;
        uint64_t location, length;
        RelevantAuthorityRows::Range range;
    };
    // Fields are row count, location, length and the resulting range. A location of kNotFound or a
    // length of 0 falls back to the first 15 rows, cut to the rows there are, so 8 rows give {0,
    // 8}.
    const Case cases[] = {
        {40, 0, 12, {0, 12}}, {40, RelevantAuthorityRows::kNotFound, 0, {0, 15}},
        {8, 0, 0, {0, 8}},    {40, 10, 12, {10, 12}},
        {0, 0, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        RelevantAuthorityRows rows;
        Strings codes;
        for (size_t i = 0; i < c.rows; ++i)
            codes.push_back("E" + std::to_string(10000 + i));
        rows.preloadDaraArray(codes);
        EXPECT_EQ(rows.makeRequestRange(c.location, c.length), c.range);
        const auto asked = rows.getArrayWithRange(rows.range());
        // An empty range yields an empty list, not a missing one, so this holds for zero rows too.
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->size(), c.range.length);
    }
    RelevantAuthorityRows rows;
    rows.preloadDaraArray({"E1", "E2", "E3", "E4"});
    // The range is kept inside the object, and the showData calls below write into these two rows.
    rows.makeRequestRange(1, 2);
    EXPECT_EQ(*rows.getArrayWithRange(rows.range()), (Strings{"E2", "E3"}));
    // A whole range is written in reply order; a partial one by code.
    rows.showData({{"E3", 1.5f, 100}, {"E2", -0.004f, 50}});
    // The reply held as many rows as the range, so it replaced both: row 1 was E2 and is now E3,
    // and E2 moved to row 2.
    EXPECT_EQ(rows.dataSource()[1].stockCode, "E3");
    // One row for a range of two is matched by code, so E3 is updated where it now stands.
    rows.showData({{"E3", 2.5f, 100}});
    EXPECT_FLOAT_EQ(rows.dataSource()[1].stockZhangFu, 2.5f);
    EXPECT_EQ(RelevantAuthorityRows::changeText(rows.dataSource()[2]), "-0.00%");
    EXPECT_EQ(RelevantAuthorityRows::changeColorKey(rows.dataSource()[2]), "g-appColor");
    EXPECT_EQ(RelevantAuthorityRows::changeColorKey(rows.dataSource()[1]), "g-red");
    // Row 0 lies outside the range and never got values, so its texts are empty; the code text
    // only drops the leading market letter.
    EXPECT_EQ(RelevantAuthorityRows::changeText(rows.dataSource()[0]), "");
    EXPECT_EQ(RelevantAuthorityRows::turnoverText(rows.dataSource()[0]), "");
    EXPECT_EQ(RelevantAuthorityRows::codeText(rows.dataSource()[0]), "1");
    // A range the rows no longer reach gives no codes and takes no rows.
    rows.preloadDaraArray({"E1"});
    // Loading a single row leaves {1, 2} past the end. The lookup returns nothing, and the reply
    // is ignored, so the row keeps kNoValue.
    EXPECT_FALSE(rows.getArrayWithRange({1, 2}));
    rows.showData({{"E9", 1, 1}});
    EXPECT_EQ(rows.dataSource()[0].stockZhangFu, RelevantAuthorityCardModel::kNoValue);
}

}  // namespace
}  // namespace kq
