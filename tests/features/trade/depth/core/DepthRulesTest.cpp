/*
 * Pins the rules that turn a quote record into the depth panel of the trading window: how many
 * levels show, which level a table row stands for, what a click sends, the header texts and what
 * the user's rights let through. The fill tests build a record with report, copy it with copyOf
 * and hand it to DepthFill::fill together with the rights of a DepthTestUser. Those rights are
 * callbacks that read the user at the time of the call, so the user must outlive them.
 */
#include "DepthTestPort.h"
#include "DepthTestRights.h"
#include "features/trade/depth/core/DepthEntitlements.h"
#include "features/trade/depth/core/DepthFill.h"
#include "features/trade/depth/core/DepthRows.h"
#include "foundation/Preferences.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/BuyOrSellBean.h"
#include "marketdata/model/records/DangweiChooseLimit.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/QuoteSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kq::test {
namespace {

TEST(DangweiChooseLimitTest, LevelsPerStockType) {
    struct Case {
        int32_t type;
        int32_t wanted;
        int32_t shown;
    };
    // Types 4, 5, 6 and 9 follow the wanted number, and for type 4 a number other than 1, 5 or 10
    // falls back to 5: 3 and 0 both give 5. Types 7 and 8 stay at one level and the remaining
    // types at five, whatever was wanted.
    const Case cases[] = {
        {4, 10, 10}, {4, 1, 1}, {4, 5, 5}, {4, 3, 5},  {4, 0, 5}, {5, 10, 10}, {6, 1, 1},   {9, 10, 10},
        {8, 10, 1},  {7, 5, 1}, {8, 0, 1}, {2, 10, 5}, {1, 1, 5}, {3, 10, 5},  {-1, 10, 5}, {12, 1, 5},
    };
    const DangweiChooseLimit limit;
    for (const Case& c : cases) {
        EXPECT_EQ(limit.returnDangweiWith(0, c.type, c.wanted), c.shown) << c.type << " " << c.wanted;
        EXPECT_EQ(DangweiChooseLimit::returnHeightWithIndividualType(c.type),
                  c.type == 4 || c.type == 5 || c.type == 6 || c.type == 9)
            << c.type;
    }
    // The height is 40 plus 20 for each level, so 5 levels give 40 + 100 = 140.
    EXPECT_EQ(DangweiChooseLimit::returnHeightWithD(0), 40.0);
    EXPECT_EQ(DangweiChooseLimit::returnHeightWithD(1), 60.0);
    EXPECT_EQ(DangweiChooseLimit::returnHeightWithD(5), 140.0);
    EXPECT_EQ(DangweiChooseLimit::returnHeightWithD(10), 240.0);

    // The direction fields start at -1 rather than 0, and DepthFill leaves buyRiseOrFall at -1
    // too, as LevelsAndVolumeFactorPerMarket expects.
    const BuyOrSellBean fresh;
    EXPECT_EQ(fresh.buyRiseOrFall, -1);
    EXPECT_EQ(fresh.sellRiseOrFall, -1);
    EXPECT_EQ(fresh.buyVolume + fresh.sellPrice + fresh.nominalPrice, 0.0f);
}

TEST(DepthRowsTest, RowsMapToLevelsPerColumn) {
    struct Case {
        int64_t row;
        std::string_view column;
        int64_t index;
        bool ask;
    };
    // Rows 0 to 4 are asks with the best price at the bottom, rows 5 to 9 bids with the best at
    // the top. In column 1 the index is 4 - row for asks and row - 5 for bids; in column 2 it is 9
    // - row and row. The side depends on the row alone, so row 3 is an ask row even in an unknown
    // column.
    const Case cases[] = {
        {0, DepthRows::kColumn1, 4, true},  {4, DepthRows::kColumn1, 0, true},
        {5, DepthRows::kColumn1, 0, false}, {9, DepthRows::kColumn1, 4, false},
        {0, DepthRows::kColumn2, 9, true},  {4, DepthRows::kColumn2, 5, true},
        {5, DepthRows::kColumn2, 5, false}, {9, DepthRows::kColumn2, 9, false},
        {3, "column3", -1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DepthRows::dataIndexOfRow(c.row, c.column), c.index) << c.row << " " << c.column;
        EXPECT_EQ(DepthRows::isAskRow(c.row), c.ask) << c.row;
        // An unknown column has index -1, which levelNumberOfRow raises to 0. A result of 0 can
        // therefore mean the first level or no level.
        EXPECT_EQ(DepthRows::levelNumberOfRow(c.row, c.column), std::max<int64_t>(c.index, 0));
    }
}

std::vector<BuyOrSellBean> tenLevels() {
    // Bids fall and asks rise by 0.2 per level, and an ask volume is ten times the bid volume of
    // its level. A click that picks the wrong side or a neighbouring level thus returns a
    // different number.
    std::vector<BuyOrSellBean> levels(10);
    for (int i = 0; i < 10; ++i) {
        levels[i].buyPrice = 350.0f - 0.2f * static_cast<float>(i);
        levels[i].buyVolume = 100.0f * static_cast<float>(i + 1);
        levels[i].sellPrice = 350.2f + 0.2f * static_cast<float>(i);
        levels[i].sellVolume = 1000.0f * static_cast<float>(i + 1);
    }
    // Level 3's bid volume and level 2's ask price are empty ("--").
    levels[2].buyVolume = 0;
    levels[1].sellPrice = 0;
    return levels;
}

TEST(DepthRowsTest, ClicksPickTheSideOfTheReportedRowAndSkipEmptyValues) {
    const auto levels = tenLevels();
    struct Case {
        int64_t row;
        std::string_view column;
        bool isPrice;
        bool sent;
        float price;
        float volume;
    };
    // The clicked value alone decides whether something is sent; the other one may be 0. Row 7 of
    // column 1 is bid index 7 - 5 = 2 and row 3 is ask index 4 - 3 = 1, the two entries with a
    // gap. Price and volume are not compared where `sent` is false.
    const Case cases[] = {
        // Row 4 of column 1 is ask level 1, row 5 bid level 1; both values always go along.
        {4, DepthRows::kColumn1, true, true, levels[0].sellPrice, levels[0].sellVolume},
        {5, DepthRows::kColumn1, false, true, levels[0].buyPrice, levels[0].buyVolume},
        {0, DepthRows::kColumn2, true, true, levels[9].sellPrice, levels[9].sellVolume},
        {9, DepthRows::kColumn2, false, true, levels[9].buyPrice, levels[9].buyVolume},
        // Bid level 3 has no volume: a volume click is ignored, a price click sends the price and 0.
        {7, DepthRows::kColumn1, false, false, 0, 0},
        {7, DepthRows::kColumn1, true, true, levels[2].buyPrice, 0},
        // Ask level 2 has no price.
        {3, DepthRows::kColumn1, true, false, 0, 0},
        {3, DepthRows::kColumn1, false, true, 0, levels[1].sellVolume},
    };
    for (const Case& c : cases) {
        const auto click = DepthRows::clickOnRow(levels, c.row, c.column, c.isPrice);
        ASSERT_EQ(click.has_value(), c.sent) << c.row << " " << c.column << " " << c.isPrice;
        if (click) {
            EXPECT_EQ(click->isPrice, c.isPrice);
            EXPECT_FLOAT_EQ(click->price, c.price);
            EXPECT_FLOAT_EQ(click->volume, c.volume);
        }
    }
    // Five levels: the second column's rows map past the entries and are ignored.
    const std::vector<BuyOrSellBean> five(levels.begin(), levels.begin() + 5);
    // Row 9 of column 2 maps to index 9, past the five entries, and an unknown column maps to -1.
    // Both ends must be checked before the vector is indexed.
    EXPECT_FALSE(DepthRows::clickOnRow(five, 9, DepthRows::kColumn2, true));
    EXPECT_FALSE(DepthRows::clickOnRow(five, 2, "other", true));
}

// Builds a live record whose change and per cent follow from the two prices. A previous close of 0
// gives 0 per cent instead of a division by zero.
std::shared_ptr<ItemReport> report(const std::string& code, float nominal, float prevClose) {
    auto out = std::make_shared<ItemReport>();
    out->setStockCode(code);
    out->setNominal(nominal);
    out->setPrevclose(prevClose);
    out->setChg(nominal - prevClose);
    out->setChgPer(prevClose == 0 ? 0 : (nominal - prevClose) * 100 / prevClose);
    // The two sides differ on purpose of the checks: quantity 2 against 1, and broker counts i
    // against i + 1, so swapped sides or a wrong last level show up in the numbers.
    BidAskLadder ladder;
    for (size_t i = 0; i < BidAskLadder::kLevels; ++i) {
        ladder.bid[i] = nominal - 0.01f * static_cast<float>(i + 1);
        ladder.ask[i] = nominal + 0.01f * static_cast<float>(i + 1);
        ladder.BidQunlity[i] = 2;
        ladder.AskQunlity[i] = 1;
        ladder.BidBrokerSize[i] = static_cast<int16_t>(i);
        ladder.AskBrokerSize[i] = static_cast<int16_t>(i + 1);
    }
    out->setBid_Ask(ladder);
    return out;
}

TEST(DepthFillTest, LevelsAndVolumeFactorPerMarket) {
    // This user has full rights and no type letters, so stockType has only the code to go by.
    DepthTestUser user;
    struct Case {
        std::string code;
        bool tenWanted;
        size_t levels;
        float factor;
    };
    // Only the codes starting with B or A keep the quantity as it is; for the others it is
    // multiplied by 100, so 2 becomes 200. Asking for ten levels is not enough to get them:
    // B600000 still gets five.
    const Case cases[] = {
        {"E00700", true, 10, 100}, {"E00700", false, 5, 100}, {"B600000", true, 5, 1},
        {"A000001", false, 5, 1},  {"NAAPL", true, 10, 100},  {"W2330", false, 5, 100},
    };
    for (const Case& c : cases) {
        // The temporary copy lives until the end of this full expression, long enough for the call
        // but not for the checks below, which must not depend on the record.
        const auto filled =
            DepthFill::fill(copyOf(report(c.code, 10.5f, 10.0f)).get(), c.tenWanted, user.rights());
        ASSERT_TRUE(filled.rowsFilled) << c.code;
        ASSERT_EQ(filled.levels.size(), c.levels) << c.code;
        // The last level proves both the length and the order: with ten levels its index and bid
        // broker count are 9 and its ask broker count is 10.
        const BuyOrSellBean& last = filled.levels.back();
        EXPECT_EQ(last.stockCode, c.code);
        EXPECT_EQ(last.buyIndex, static_cast<int32_t>(c.levels - 1));
        EXPECT_FLOAT_EQ(last.buyVolume, 2 * c.factor) << c.code;
        EXPECT_FLOAT_EQ(last.sellVolume, 1 * c.factor) << c.code;
        EXPECT_EQ(last.buyBrokersCount, static_cast<int32_t>(c.levels - 1));
        EXPECT_EQ(last.sellBrokersCount, static_cast<int32_t>(c.levels));
        EXPECT_FLOAT_EQ(last.nominalPrice, 10.5f);
        EXPECT_FLOAT_EQ(last.preClosePrice, 10.0f);
        EXPECT_EQ(last.buyRiseOrFall, -1);
        // Bids twice the asks: the ask side holds a third of the listed volume.
        ASSERT_TRUE(filled.askShare);
        // With five levels and factor 100 this is 1000 bid and 500 ask: 1 - 1000 ÷ 1500. The
        // factor cancels out, so the share is the same for each market.
        EXPECT_FLOAT_EQ(*filled.askShare, 1.0f - 2.0f / 3.0f);
    }
}

TEST(DepthFillTest, SideShareIsTheAskShareAndNeverNaN) {
    DepthTestUser user;
    auto quote = report("E00700", 350.0f, 352.4f);
    BidAskLadder ladder;
    ladder.BidQunlity = {1, 1, 1, 0, 0};
    ladder.AskQunlity = {1, 0, 0, 0, 0};
    ladder.bid[0] = ladder.ask[0] = 350.0f;
    quote->setBid_Ask(ladder);
    // 300 bid and 100 ask after the factor: 1 − 300 ÷ 400.
    auto filled = DepthFill::fill(copyOf(quote).get(), false, user.rights());
    ASSERT_TRUE(filled.askShare);
    EXPECT_FLOAT_EQ(*filled.askShare, 0.25f);

    // An empty ladder would make the share 0 ÷ 0. The share is left unset instead, while the five
    // rows are still filled.
    quote->setBid_Ask(BidAskLadder{});
    filled = DepthFill::fill(copyOf(quote).get(), false, user.rights());
    EXPECT_TRUE(filled.rowsFilled);
    EXPECT_EQ(filled.levels.size(), 5u);
    EXPECT_FALSE(filled.askShare);
}

TEST(DepthFillTest, HeaderTextsAndWhatTheUserMaySee) {
    DepthTestUser user;
    // The letter "I" makes EHSI an index, which swaps the two change texts and alters their
    // decimals. The two missing rights are set on different codes so that their effects can be
    // told apart.
    user.types = {{"EHSI", "I"}, {"E00700", "A"}, {"NAAPL", "A"}, {"B600000", "A"}};
    user.usRealTime = false;
    user.noTimeSharing = {"B600000"};
    struct Case {
        std::string code;
        float nominal;
        float prevClose;
        std::string nominalText;
        std::string first;
        std::string second;
        bool neutral;
        bool rows;
    };
    // For the stock, 350 - 352.4 = -2.4 and -2.4 × 100 ÷ 352.4 is about -0.68 per cent. For the
    // index, 100 on 20000 is 0.50 per cent. The arrow is taken from Preferences, so these rows pin
    // its place after the price and not its look.
    const Case cases[] = {
        // A stock: change first, per cent second; an index the other way round.
        {"E00700", 350.0f, 352.4f, "350.00" + Preferences::getArrowStringWithNomailPrice(350, 352.4f),
         "-2.400", "-0.68%", false, true},
        {"EHSI", 20100.0f, 20000.0f, "20100" + Preferences::getArrowStringWithNomailPrice(20100, 20000),
         "0.50%", "100.00", false, true},
        // No last price: "--" in the neutral colour, rows still filled.
        {"E00700", 0.0f, 352.4f, "--", "--", "--", true, true},
        // A US code without US rights: "--" and neutral, but the rows follow time-sharing permission only.
        {"NAAPL", 180.0f, 175.0f, "--", "--", "--", true, true},
        // No time-sharing permission: "--" in the rise colour, rows untouched.
        {"B600000", 10.5f, 10.0f, "--", "--", "--", false, false},
    };
    for (const Case& c : cases) {
        const auto filled =
            DepthFill::fill(copyOf(report(c.code, c.nominal, c.prevClose)).get(), false, user.rights());
        EXPECT_EQ(filled.nominalText, c.nominalText) << c.code;
        EXPECT_EQ(filled.firstChangeText, c.first) << c.code;
        EXPECT_EQ(filled.secondChangeText, c.second) << c.code;
        EXPECT_EQ(filled.neutralColor, c.neutral) << c.code;
        EXPECT_EQ(filled.rowsFilled, c.rows) << c.code;
    }
    // The price step twice around the slash.
    user.noTimeSharing.clear();
    EXPECT_EQ(DepthFill::fill(copyOf(report("B600000", 10.5f, 10.0f)).get(), false, user.rights()).stepText,
              "0.01/0.01");
    // No record: the header as for a last price of 0, nothing else.
    const auto empty = DepthFill::fill(static_cast<const QuoteSnapshot*>(nullptr), true, user.rights());
    EXPECT_EQ(empty.nominalText, "--");
    EXPECT_TRUE(empty.neutralColor);
    EXPECT_FALSE(empty.rowsFilled);
}

TEST(DepthEntitlementsTest, StreamingDecision) {
    struct Case {
        std::string code;
        std::string type;
        int64_t hk;
        bool usRealTime;
        bool streams;
    };
    const Case cases[] = {
        {"E00700", "A", 0, true, true},   {"E00700", "A", 2, true, false}, {"E13579", "W", 2, true, false},
        {"E61234", "N", 2, true, false},  {"EHSI", "I", 2, true, true},    {"EHSIF1", "F", 2, true, true},
        {"NAAPL", "A", 0, true, true},    {"NAAPL", "A", 0, false, false}, {"NDJI", "I", 2, false, false},
        {"B600000", "A", 2, false, true}, {"", "", 2, true, true},
    };
    for (const Case& c : cases) {
        DepthTestUser user;
        // Each case gets a master with just its own code. The empty code is entered too, but
        // stockType returns -1 for it before it looks at the map.
        user.types = {{c.code, c.type}};
        user.hkAuthority = c.hk;
        user.usRealTime = c.usRealTime;
        const auto rights = user.rights();
        EXPECT_EQ(DepthEntitlements::streams(c.code, rights.stockType(c.code), rights), c.streams)
            << c.code << " " << c.hk << " " << c.usRealTime;
    }
}

TEST(DepthEntitlementsTest, LevelSwitchAndClickQuoteOffer) {
    struct Case {
        std::string code;
        int64_t hk;
        bool simulated;
        bool linked;
        bool channel;
        bool levelSwitch;
        bool clickQuote;
    };
    // The level switch needs an E code and an authority other than 1. The click quote is stricter:
    // authority 2, a linked account that is not simulated, and the channel permission. Each of the
    // rows 2 to 6 spoils one of these conditions, so authority 0 keeps the switch but loses the
    // click quote.
    const Case cases[] = {
        {"E00700", 2, false, true, true, true, true},    {"E00700", 0, false, true, true, true, false},
        {"E00700", 1, false, true, true, false, false},  {"E00700", 2, true, true, true, true, false},
        {"E00700", 2, false, false, true, true, false},  {"E00700", 2, false, true, false, true, false},
        {"B600000", 2, false, true, true, false, false}, {"NAAPL", 2, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        DepthTestUser user;
        user.hkAuthority = c.hk;
        // The user starts with no channel blocked, so only a case without the channel has to name
        // its code.
        if (!c.channel) user.noChannel = {c.code};
        const auto rights = user.rights();
        EXPECT_EQ(DepthEntitlements::allowsLevelSwitch(c.code, rights), c.levelSwitch)
            << c.code << " " << c.hk;
        // The braces fill the account state by position, simulated first and linked second. Both
        // are bool, so swapping them would still compile.
        EXPECT_EQ(DepthEntitlements::offersClickQuote(c.code, {c.simulated, c.linked}, rights), c.clickQuote)
            << c.code << " " << c.hk << " " << c.simulated << c.linked << c.channel;
    }
}

}  // namespace
}  // namespace kq::test
