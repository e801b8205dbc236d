/*
 * Checks the texts and colour tones that DalishiBlockTexts makes from a DalishiQuote, from the
 * title price down to the level rows and the bid share of the ratio bar. The tests take a basic
 * quote from the fixture and set further fields where a case needs them. The fixture fixes the
 * interface language first, so labels looked up with ReportBase::localizedText have to be read
 * inside a test body, not in static data.
 */
#include "features/brokerqueue/core/DalishiBlockTexts.h"

#include "foundation/AppSetting.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/ReportBase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

// The language lives in the shared default setting, so it is saved before the change and put back
// afterwards; otherwise later tests in the same process would inherit Simplified Chinese.
class DalishiBlockTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_lang = AppSetting::defaultSetting().lang();
        AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
    }
    void TearDown() override { AppSetting::defaultSetting().setLang(m_lang); }

    // Sets the code and four price fields and leaves the rest at their defaults. The change is not
    // derived from the prices, so callers pass values that agree: 3.45 against 3.40 is 0.05, and
    // 0.05 / 3.40 is 1.47%.
    static DalishiQuote quote(float nominal, float prevclose, float chg, float chgPer) {
        DalishiQuote q;
        q.stockCode = "E00700";
        q.nominal = nominal;
        q.prevclose = prevclose;
        q.chg = chg;
        q.chgPer = chgPer;
        return q;
    }

    uint64_t m_lang = 0;
};

TEST_F(DalishiBlockTextsTest, TitlePriceHasArrowSignsAndDashesWithoutAPrice) {
    const std::string up(Preferences::kUpArrow);
    const std::string down(Preferences::kDownArrow);
    struct Case {
        DalishiQuote quote;
        std::string text;
        float tone;
    };
    // An unchanged price carries neither arrow nor sign, and a nominal of 0 gives dashes even
    // though a previous close is known.
    const std::vector<Case> cases = {
        {quote(3.45f, 3.40f, 0.05f, 1.47f), up + "3.450 +0.050(+1.47%)", 0.05f},
        {quote(3.35f, 3.40f, -0.05f, -1.47f), down + "3.350 -0.050(-1.47%)", -0.05f},
        {quote(3.40f, 3.40f, 0, 0), "3.400 0.000(0.00%)", 0},
        {quote(0, 3.40f, 0, 0), "--", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto text = DalishiBlockTexts::titlePrice(c.quote);
        EXPECT_EQ(text.text, c.text);
        // The tolerance absorbs float rounding: 3.45f - 3.40f is not exactly 0.05f.
        EXPECT_NEAR(text.tone, c.tone, 1e-5);
    }
}

TEST_F(DalishiBlockTextsTest, ShareTitleNamesTheQuoteOnlyWithAPreviousClose) {
    const std::string last = ReportBase::localizedText("Market_zuixinjia") + ":";
    const std::string change = ReportBase::localizedText("涨跌幅") + ":";
    struct Case {
        std::string code;
        std::string name;
        std::optional<DalishiQuote> quote;
        std::optional<std::string> title;
    };
    // A previous close of 0 gives the same plain title as no quote at all. An empty name also
    // drops the brackets round the code, and an empty code gives no title, whatever else is known.
    const std::vector<Case> cases = {
        {"E00700", "腾讯控股", quote(3.45f, 3.40f, 0.05f, 1.47f),
         "腾讯控股(00700.HK) " + last + "3.450 " + change + "+1.47%"},
        {"E00700", "腾讯控股", quote(3.35f, 3.40f, -0.05f, -1.47f),
         "腾讯控股(00700.HK) " + last + "3.350 " + change + "-1.47%"},
        {"E00700", "", quote(3.45f, 3.40f, 0.05f, 1.47f), "00700.HK " + last + "3.450 " + change + "+1.47%"},
        {"E00700", "腾讯控股", quote(3.45f, 0, 0, 0), std::string("腾讯控股 00700.HK")},
        {"E00700", "腾讯控股", std::nullopt, std::string("腾讯控股 00700.HK")},
        {"E00700", "", std::nullopt, std::string("00700.HK")},
        {"", "腾讯控股", quote(3.45f, 3.40f, 0.05f, 1.47f), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.value_or("none"));
        EXPECT_EQ(DalishiBlockTexts::shareTitle(c.code, c.name, c.quote), c.title);
    }
}

TEST_F(DalishiBlockTextsTest, QuoteRowsFollowThePreviousCloseAndShowDashesForZero) {
    EXPECT_EQ(DalishiBlockTexts::changeText("E00700", 0.12f, 1.5f), "+0.120(+1.50%)");
    EXPECT_EQ(DalishiBlockTexts::changeText("E00700", -0.12f, -1.5f), "-0.120(-1.50%)");
    EXPECT_EQ(DalishiBlockTexts::changeText("E00700", 0, 0), "0.000(0.00%)");
    // Without a nominal price there are no rows at all, even with a previous close.
    EXPECT_FALSE(DalishiBlockTexts::reportRows(quote(0, 3.4f, 0, 0)));

    DalishiQuote q = quote(3.45f, 3.40f, 0.05f, 1.47f);
    q.open = 0;
    q.high = 3.5f;
    // Equal to the previous close, so the low in row 8 must have a neutral tone, while the high of
    // 3.5 in row 7 rises.
    q.low = 3.40f;
    q.lot = 0;
    q.ssl = -12.345f;
    q.tickCount = 321;
    q.shares = 9999;
    const auto rows = DalishiBlockTexts::reportRows(q);
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0].text, std::string(Preferences::kUpArrow) + "3.450");
    EXPECT_GT((*rows)[0].tone, 0);
    // An open of 0 below a positive previous close takes the fall colour.
    EXPECT_LT((*rows)[2].tone, 0);
    EXPECT_TRUE((*rows)[3].secondary);
    EXPECT_EQ((*rows)[3].text, "3.400");
    EXPECT_EQ((*rows)[4].text, "9999");
    EXPECT_EQ((*rows)[6].text, "--");
    EXPECT_GT((*rows)[7].tone, 0);
    EXPECT_FLOAT_EQ((*rows)[8].tone, 0);
    // The float nearest to -12.345 lies slightly beyond it, at about -12.3450003, so two decimals
    // round to -12.35.
    EXPECT_EQ((*rows)[9].text, "-12.35");
    EXPECT_EQ((*rows)[10].text, "321");
    q.ssl = 0;
    q.lot = 100;
    // The earlier rows were made before ssl and lot changed, so they are built anew here.
    EXPECT_EQ((*DalishiBlockTexts::reportRows(q))[9].text, "--");
    EXPECT_EQ((*DalishiBlockTexts::reportRows(q))[6].text, "100");
}

TEST_F(DalishiBlockTextsTest, LevelRowsPriceStepAndRatioBar) {
    // The quantity is shown times 100, so 12.5 becomes 1250. The count is padded to three places,
    // and a longer one such as 1234 is not cut.
    EXPECT_EQ(DalishiBlockTexts::levelText(12.5f, 3), "1250(  3)");
    EXPECT_EQ(DalishiBlockTexts::levelText(0, 0), "0(  0)");
    EXPECT_EQ(DalishiBlockTexts::levelText(1, 1234), "100(1234)");
    EXPECT_EQ(DalishiBlockTexts::priceStepText("E00700", 3.45f),
              ReportBase::localizedText("价差") + "  0.010/0.010");

    DalishiQuote q = quote(3.45f, 3.40f, 0.05f, 1.47f);
    q.ladder.bid[0] = 3.44f;
    q.ladder.ask[0] = 3.45f;
    q.ladder.BidQunlity[0] = 12.5f;
    q.ladder.BidBrokerSize[0] = 3;
    // Deeper levels never move the bar.
    q.ladder.AskQunlity[7] = 50;
    auto texts = DalishiBlockTexts::bidAsk(q);
    EXPECT_EQ(texts.bestBid, "3.440");
    EXPECT_EQ(texts.bestAsk, "3.450");
    ASSERT_TRUE(texts.bidShare);
    // The share is 12.5 / (12.5 + 0) = 1; counting the 50 at ask index 7 would make it 0.2. That
    // level still gets its row text.
    EXPECT_FLOAT_EQ(*texts.bidShare, 1.0f);
    EXPECT_EQ(texts.bidRows[0], "1250(  3)");
    EXPECT_EQ(texts.askRows[7], "5000(  0)");

    q.ladder.BidQunlity[0] = 0;
    // Index 1 is within the five levels that count, so the share becomes 0 / (0 + 5) = 0, which is
    // a real value and differs from having none.
    q.ladder.AskQunlity[1] = 5;
    texts = DalishiBlockTexts::bidAsk(q);
    ASSERT_TRUE(texts.bidShare);
    EXPECT_FLOAT_EQ(*texts.bidShare, 0.0f);
    // Nothing on either side of the five levels: the bar keeps its state.
    q.ladder.AskQunlity[1] = 0;
    EXPECT_FALSE(DalishiBlockTexts::bidAsk(q).bidShare);
}

}  // namespace
}  // namespace kq
