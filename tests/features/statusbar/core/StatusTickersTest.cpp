/*
 * Checks how pushed quotes turn into ticker items and texts, how the single-stock ticker steps
 * through its list, and how search, paste and drop text becomes a stock code. Quotes enter
 * IndexTickerModel by code; the model keeps one item for a chosen index and works out the future's
 * premium from two prices, and CycleInfoItem turns the stored numbers into texts. A missing number
 * is marked by kMissing, which is a different state from zero throughout. The model and the cycle
 * keep state between calls, so the steps within a test build on one another.
 */
#include "features/statusbar/core/CycleInfoItem.h"
#include "features/statusbar/core/IndexTickerModel.h"
#include "features/statusbar/core/StatusTickerCycle.h"
#include "features/statusbar/core/TickerQuoteText.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/NestingLimit.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

using Codes = std::vector<std::string>;
using Text = std::optional<std::string>;

// Figures left out stay at kMissing, so a test sees the missing state unless it passes a number,
// zero included.
CycleInfoItem itemWith(float price, float zd, float zdf, float turnover = CycleInfoItem::kMissing,
                       float hlflow = CycleInfoItem::kMissing, float totalZhang = CycleInfoItem::kMissing) {
    CycleInfoItem item;
    item.itemCode = "EHSI";
    item.price = price;
    item.zd = zd;
    item.zdf = zdf;
    item.turnover = turnover;
    item.hlflow = hlflow;
    item.totalZhang = totalZhang;
    return item;
}

// A price of 0 means that no price has come: price, arrow and change show dashes and the
// percentage has no text. With a price present, a missing percentage also removes the arrow,
// though the change keeps its sign. A flat item has a percentage text but no arrow.
TEST(CycleInfoItem, TextsFollowPriceMissingMarksAndSigns) {
    const float m = CycleInfoItem::kMissing;
    const struct {
        const char* name;
        CycleInfoItem item;
        Text price, arrow, zd, zdf;
    } cases[] = {
        {"new item", itemWith(0, m, m), " - ", " - ", " - ", std::nullopt},
        {"flat", itemWith(25000, 0, 0), "25000", std::nullopt, "0.00", "0.00%"},
        {"rise", itemWith(25000, 17.74f, 0.6f), "25000", CycleInfoItem::kUpArrow, "+17.74", "+0.60%"},
        {"fall", itemWith(25000, -3.5f, -0.01f), "25000", CycleInfoItem::kDownArrow, "-3.50", "-0.01%"},
        {"no percent", itemWith(25000, 1, m), "25000", std::nullopt, "+1.00", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.item.strPrice(), c.price) << c.name;
        EXPECT_EQ(c.item.strArrow(), c.arrow) << c.name;
        EXPECT_EQ(c.item.strZd(), c.zd) << c.name;
        EXPECT_EQ(c.item.strZdf(), c.zdf) << c.name;
    }
    // The zero price wins over a turnover that is present, giving a dash; with a price, a missing
    // turnover gives no text at all.
    EXPECT_EQ(itemWith(0, 0, 0, 5).strTurnover(), " - ");
    EXPECT_EQ(itemWith(1, 0, 0).strTurnover(), std::nullopt);
    EXPECT_GT(itemWith(1, 0, m).textColorValue(), 0) << "a missing percentage colours like a rise";
}

// Zero takes the label of the negative side and has no sign, while a missing premium takes the
// label of the positive side and has no text.
TEST(CycleInfoItem, PremiumAndContractTexts) {
    const float m = CycleInfoItem::kMissing;
    const struct {
        float hlflow;
        Text text;
        std::string_view label;
    } cases[] = {{0, "0", "低水"}, {-35, "-35", "低水"}, {13, "+13", "高水"}, {m, std::nullopt, "高水"}};
    for (const auto& c : cases) {
        const auto item = itemWith(25013, 0, 0, m, c.hlflow, 1234);
        EXPECT_EQ(item.strHlflow(), c.text) << c.hlflow;
        EXPECT_EQ(std::string_view(item.hlflowLabelKey()), c.label) << c.hlflow;
        EXPECT_EQ(item.strTotalZhang(), "1234");
    }
}

IndexQuote quote(float nominal, float chg = 0, float chgPer = 0, double turnover = 0, double shares = 0) {
    // The values are set by position, so their order must match the fields of IndexQuote; swapping
    // two of them would still build.
    return {nominal, chg, chgPer, turnover, shares};
}

// The future's premium is its price less the index's, so choosing EHIFC alone adds EHSI to the
// request. 25013 - 25000 gives 13, and after the index moves to 25020 the premium is -7. The
// future shows its contracts, 4321, and leaves the turnover missing although the quote carries
// one.
TEST(IndexTickerModel, FutureAloneAsksForTheIndexAndTakesItsPremium) {
    IndexTickerModel model;
    model.setIndexCodes({"EHIFC"});
    EXPECT_EQ(model.requestCodes(), (Codes{"EHIFC", "EHSI"}));
    EXPECT_TRUE(model.applyQuote("EHSI", quote(25000)));
    EXPECT_TRUE(model.items().empty()) << "the index is asked for, not shown";
    EXPECT_TRUE(model.applyQuote("EHIFC", quote(25013, 0, 0, 9e9, 4321)));
    ASSERT_EQ(model.items().size(), 1u);
    EXPECT_FLOAT_EQ(model.items()[0].hlflow, 13);
    EXPECT_FLOAT_EQ(model.items()[0].totalZhang, 4321);
    EXPECT_EQ(model.items()[0].turnover, CycleInfoItem::kMissing);
    // A new index value alone moves the premium.
    model.applyQuote("EHSI", quote(25020));
    EXPECT_FLOAT_EQ(model.items()[0].hlflow, -7);
    // The return value tells whether the code was asked for: true for EHSI above, though no item
    // showed it, and false here.
    EXPECT_FALSE(model.applyQuote("E00700", quote(300)));
}

TEST(IndexTickerModel, PremiumFollowsBothShownPricesOnEitherPush) {
    IndexTickerModel model;
    model.setIndexCodes({"EHSI", "EHSCEI", "EHIFC"});
    // An index that is already chosen is not asked for a second time on the future's behalf.
    EXPECT_EQ(model.requestCodes(), (Codes{"EHSI", "EHSCEI", "EHIFC"}));
    // The pushes come in the reverse of the useful order on purpose. Without an index price the
    // premium must be 0, not the future's whole price of 25013.
    model.applyQuote("EHIFC", quote(25013));
    EXPECT_FLOAT_EQ(model.item("EHIFC")->hlflow, 0) << "no index value yet: no premium";
    model.applyQuote("EHSCEI", quote(9000, 10, 0.1f, 5e9));
    model.applyQuote("EHSI", quote(25000, 100, 0.4f, 8e10));
    ASSERT_EQ(model.items().size(), 3u);
    EXPECT_EQ(model.items()[0].itemCode, "EHSI") << "chosen order, whatever came first";
    EXPECT_EQ(model.items()[1].itemCode, "EHSCEI");
    EXPECT_EQ(model.items()[2].itemCode, "EHIFC");
    EXPECT_FLOAT_EQ(model.item("EHIFC")->hlflow, 13);
    // The other direction: the future moves and the index stays, so 24990 - 25000 gives -10.
    model.applyQuote("EHIFC", quote(24990));
    EXPECT_FLOAT_EQ(model.item("EHIFC")->hlflow, -10);
    EXPECT_FLOAT_EQ(model.item("EHSI")->turnover, 8e10f);
}

TEST(IndexTickerModel, TitlesComeFromTheCatalogueAndANewChoiceDropsOldItems) {
    // The translator puts brackets around what it is given, which shows which titles pass through
    // it: a catalogue title does, while the "--" of an unknown code is used as it stands.
    IndexTickerModel model([](std::string_view key) { return "[" + std::string(key) + "]"; });
    model.setIndexCodes({"EHSI", "X9"});
    model.applyQuote("EHSI", quote(1));
    model.applyQuote("X9", quote(2));
    EXPECT_EQ(model.item("EHSI")->title, "[恒生指数]");
    EXPECT_EQ(model.item("X9")->title, "--");
    // No quote follows the new choice, so the remaining X9 item must come from the push before it;
    // items of codes still chosen are kept.
    model.setIndexCodes({"X9"});
    ASSERT_EQ(model.items().size(), 1u);
    EXPECT_EQ(model.items()[0].itemCode, "X9");
}

TEST(IndexTickerModel, TenThousandPushesForUnknownCodesChangeNothing) {
    IndexTickerModel model;
    model.setIndexCodes({"EHSI"});
    // Distinct codes from N0 to N9999 would leave ten thousand items if the model made one for
    // whatever is pushed.
    for (int i = 0; i < 10000; ++i) {
        model.applyQuote("N" + std::to_string(i), quote(static_cast<float>(i)));
    }
    EXPECT_TRUE(model.items().empty());
}

// The index and the code shown can differ. "Z" is shown from the last choice while the index stays
// 0, so next goes to 1, "B". The list then shrinks to one entry with the index still at 1; the
// step to 2 lies beyond it and wraps to 0, "A".
TEST(StatusTickerCycle, ListChangesMoveTheIndexAsTheTableSays) {
    using Kind = StatusTickerCycle::Change::Kind;
    StatusTickerCycle cycle;
    auto change = cycle.setStockCodeArray({"A", "B", "C"}, std::string("Z"));
    EXPECT_EQ(change.kind, Kind::kShow);
    EXPECT_EQ(change.code, "Z") << "the last choice first";
    EXPECT_EQ(cycle.nextButtonAction(), "B") << "the index stayed 0";
    EXPECT_EQ(cycle.setStockCodeArray({"A", "B", "C", "D"}, std::nullopt).kind, Kind::kNone);
    EXPECT_EQ(cycle.index(), 1);
    EXPECT_EQ(cycle.setStockCodeArray({"A"}, std::nullopt).kind, Kind::kNone)
        << "a later list keeps the shown";
    EXPECT_FALSE(cycle.buttonsEnabled());
    EXPECT_EQ(cycle.nextButtonAction(), "A") << "beyond the list wraps to the first";
    EXPECT_EQ(cycle.setStockCodeArray({}, std::nullopt).kind, Kind::kClear);
    EXPECT_EQ(cycle.nextButtonAction(), std::nullopt) << "an empty list steps nowhere";

    StatusTickerCycle fresh;
    change = fresh.setStockCodeArray({"A", "B"}, std::nullopt);
    EXPECT_EQ(change.code, "A");
    EXPECT_EQ(fresh.previousButtonAction(), "B") << "previous on the first shows the last";
    EXPECT_EQ(fresh.nextButtonAction(), "A") << "next on the last shows the first";
    EXPECT_TRUE(fresh.buttonsEnabled());

    // The last choice does not need a list: it is shown even when the first list is empty.
    StatusTickerCycle chosen;
    EXPECT_EQ(chosen.setStockCodeArray({}, std::string("E00700")).code, "E00700");
}

// The sign comes from the change and not from the percentage, so a change of 0 with 0.5 percent
// prints no sign. A price of 0 forces the percentage to 0.00 but keeps the plus of the change.
TEST(TickerQuoteText, PriceLinesAndChangeLines) {
    EXPECT_EQ(TickerQuoteText::tickerPriceText("E00700", 320.2f, 1.2f, 0.37f), "320.20 +0.37%");
    EXPECT_EQ(TickerQuoteText::tickerPriceText("E00700", 320.2f, -1.2f, -0.37f), "320.20 -0.37%");
    EXPECT_EQ(TickerQuoteText::tickerPriceText("E00700", 0, 1, 5), "0.000 +0.00%");
    EXPECT_EQ(TickerQuoteText::tickerPriceText("E00700", 10, 0, 0.5f), "10.000 0.50%") << "sign from change";
    EXPECT_EQ(TickerQuoteText::tickerColorValue(0, 5), 0);
    EXPECT_EQ(TickerQuoteText::miniChangeText("E00700", 0.05f, 0.5f), "+0.50%  +0.050");
    EXPECT_EQ(TickerQuoteText::miniChangeText("E00700", -0.05f, -0.5f), "-0.50%  -0.050");
    EXPECT_EQ(TickerQuoteText::miniChangeText("E00700", 0, 0), "0.00%  0.000");
    // A future's fall of 175 points reads as its rise does, not with a third decimal.
    EXPECT_EQ(TickerQuoteText::miniChangeText("EHIFC", -175, -0.88f), "-0.88%  -175.00");
    EXPECT_EQ(TickerQuoteText::miniChangeText("EHIFC", 175, 0.88f), "+0.88%  +175.00");
}

TEST(TickerStockSearch, HeightsKeysAndDrops) {
    // A base of 26 plus 22 for each row gives 26 + 3 × 22 = 92. Eleven rows give 246, which is 26
    // + 10 × 22, so the height stops growing at ten rows.
    EXPECT_EQ(TickerStockSearch::heightForRows(0), 26);
    EXPECT_EQ(TickerStockSearch::heightForRows(3), 92);
    EXPECT_EQ(TickerStockSearch::heightForRows(11), 246);
    EXPECT_EQ(TickerStockSearch::searchKey("  700\nrest"), "700");
    EXPECT_EQ(TickerStockSearch::searchKey(std::string(1 << 20, '7')).size(),
              TickerStockSearch::kMaxKeyLength);
    // Forty characters of three bytes make 120 bytes. The expected 63 bytes are 21 whole
    // characters; a cut inside the next one would leave broken UTF-8.
    std::string han;
    for (int i = 0; i < 40; ++i) {
        han += "腾";
    }
    EXPECT_EQ(TickerStockSearch::searchKey(han).size(), 63u) << "cut on a character boundary";

    auto tencent = std::make_shared<StockBaseInfor>();
    tencent->stockCode = "E00700";
    tencent->stockName = "腾讯控股";
    // The master list knows E00700 alone. The dropped row's E00005 is therefore taken from the row
    // itself, while the pasted "00700" has to be found in the list to gain its prefix.
    StockBaseInfroManager master;
    master.insertStockBaseInfo(tencent);
    EXPECT_EQ(TickerStockSearch::codeOfDroppedText(master, R"({"rowIndexs":[2],"stockCode":"E00005"})"),
              "E00005");
    EXPECT_EQ(TickerStockSearch::codeOfDroppedText(master, R"({"rowIndexs":[2]})"), std::nullopt);
    EXPECT_EQ(TickerStockSearch::codeOfPastedText(master, "00700"), "E00700");
    EXPECT_EQ(TickerStockSearch::codeOfPastedText(master, ""), std::nullopt);
    EXPECT_EQ(TickerStockSearch::codeOfPastedText(master, std::string(1 << 20, 'Q')), std::nullopt);
}

TEST(TickerStockSearch, DroppedRowNestedPastTheLimitIsSearchedAsText) {
    auto tencent = std::make_shared<StockBaseInfor>();
    tencent->stockCode = "E00700";
    tencent->stockName = "腾讯控股";
    StockBaseInfroManager master;
    master.insertStockBaseInfo(tencent);
    // The brackets are balanced, so the text is valid JSON at both depths and the nesting alone
    // decides the outcome.
    const auto rowNested = [](size_t depth) {
        return R"({"stockCode":"E00005","x":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    // The row itself is one level; its member may nest to the limit.
    EXPECT_EQ(TickerStockSearch::codeOfDroppedText(master, rowNested(NestingLimit::kMaxJsonDepth - 1)),
              "E00005");
    // One level more and it is no row: its first line names no security.
    EXPECT_EQ(TickerStockSearch::codeOfDroppedText(master, rowNested(NestingLimit::kMaxJsonDepth)),
              std::nullopt);
    // Braces that never close, far past the limit, must be turned down without one level of
    // recursion per brace, which could use up the stack.
    EXPECT_EQ(TickerStockSearch::codeOfDroppedText(master, std::string(100000, '{')), std::nullopt);
}

}  // namespace
}  // namespace kq
