#include "ReferenceTestEnvironment.h"
#include "features/quotecolumns/MarketColumnRegistry.h"
#include "features/quotecolumns/QuoteCellValues.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/quotes/MarketDataRights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Values = QuoteCellValues;

class QuoteCellValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppSetting::defaultSetting().setGreenUP(false);  // red rises
        user.setUSBMP(false);
        user.setUSCompliance(true);
        context.user = &user;
        context.rights = &rights;
        context.securityType = [](const std::string& code) -> std::optional<std::string> {
            return code == "B1A0001" ? std::optional<std::string>("I") : std::optional<std::string>("A");
        };
        context.isInPortfolio = [](const std::string& code) { return code == "E00700"; };
    }

    static SnapShotInternet row(const std::string& code, float nominal, float prvClose) {
        SnapShotInternet r;
        r.setItemCode(code);
        r.setNominal(nominal);
        r.setPrvClose(prvClose);
        r.setHigh(std::max(nominal, prvClose));
        r.setLow(std::min(nominal, prvClose));
        r.setStockName("名字");
        return r;
    }

    Values::Cell cell(const std::string& id, SnapShotInternet r, int64_t marketType, int64_t index = 0) {
        return values.updateQuartzCell(id, r, index, false, marketType, context);
    }

    ReferenceTestEnvironment env;
    AppUser user;
    MarketDataRights rights{user, MarketDataRights::Lookups{}};
    Values::Context context;
    MarketColumnRegistry columns;
    Values values{columns};
};

struct TextCase {
    std::string id;
    std::string code;
    float nominal;
    float prvClose;
    int64_t marketType;
    std::string text;
    std::string colorKey;  // "" for the watchlist colour
};

// Texts and colour keys by market; red rises, green falls.
TEST_F(QuoteCellValuesTest, TextsAndColoursByMarket) {
    const std::vector<TextCase> cases = {
        // Hong Kong: 3 decimals below 100, 2 from 100, 1 from 1,000, none from 10,000.
        {"nowprice", "E00005", 12.345f, 12.0f, 1, "12.345", "g-red"},
        {"nowprice", "E00005", 123.456f, 124.0f, 1, "123.45", "g-green"},
        {"nowprice", "E00005", 1234.5678f, 1234.5678f, 1, "1234.5", "g-appColor"},
        {"nowprice", "E00005", 12345.6f, 12000.0f, 1, "12346", "g-red"},
        // US: 4 decimals up to 1, else 2.
        {"nowprice", "NAAPL", 0.5f, 0.4f, 2, "0.5000", "g-red"},
        {"nowprice", "NAAPL", 150.25f, 151.0f, 2, "150.25", "g-green"},
        // Mainland stocks: 2 decimals.
        {"nowprice", "A000001", 10.5f, 10.0f, 3, "10.50", "g-red"},
        // Change, change per cent and the bid take the colour of the last price's change.
        {"spreadprice", "E00005", 9.5f, 10.0f, 1, "-0.500", "g-green"},
        {"turnover", "E00005", 11.0f, 10.0f, 1, "0.00%", "g-red"},
        {"buyprice", "E00005", 11.0f, 10.0f, 1, "0.000", "g-red"},
        // A zero last price: "--" in the price columns, drawn in the fall colour against a positive close.
        {"nowprice", "E00005", 0.0f, 10.0f, 1, "--", "g-green"},
        {"closeprice", "E00005", 0.0f, 10.0f, 1, "10.000", "g-appColor"},
        {"zf", "E00005", 0.0f, 10.0f, 1, "--", "g-appColor"},
        {"jj", "E00005", 10.0f, 10.0f, 1, "", "g-appColor"},
        // A negative last price shows the previous close.
        {"nowprice", "E00005", -1.0f, 10.0f, 1, "10.000", "g-green"},
        {"np", "E00005", 10.0f, 10.0f, 1, "0", "g-green"},
        {"wp", "E00005", 10.0f, 10.0f, 1, "0", "g-red"},
        {"cjl", "E00005", 10.0f, 10.0f, 1, "", "g-appColor"},
        // Code and name: left, in the watchlist colour or yellow; Taiwan codes without their letter.
        {"code", "E00700", 10.0f, 10.0f, 1, "00700", ""},
        {"code", "W2330", 10.0f, 10.0f, 7, "2330", "g-yellow"},
        {"name", "E00005", 10.0f, 10.0f, 1, "名字", "g-yellow"},
        // No code: empty everywhere, the row number included.
        {"nowprice", "", 10.0f, 10.0f, 1, "", "g-appColor"},
        {"id", "", 10.0f, 10.0f, 1, "", "g-appColor"},
        {"id", "--", 10.0f, 10.0f, 1, "1", "g-appColor"},
        {"closeprice", "--", 10.0f, 10.0f, 1, "", "g-appColor"},
    };
    for (const auto& c : cases) {
        const auto result = cell(c.id, row(c.code, c.nominal, c.prvClose), c.marketType);
        EXPECT_EQ(result.text, c.text) << c.id << " " << c.code << " " << c.nominal;
        EXPECT_EQ(result.colorKey, c.colorKey) << c.id << " " << c.code << " " << c.nominal;
        if (c.colorKey.empty()) {
            ASSERT_TRUE(result.fixedColor);
            EXPECT_EQ(result.fixedColor->red255(), 48);
            EXPECT_EQ(result.fixedColor->green255(), 143);
            EXPECT_EQ(result.fixedColor->blue255(), 255);
        }
    }
}

TEST_F(QuoteCellValuesTest, GreenRisesSwapsTheKeys) {
    AppSetting::defaultSetting().setGreenUP(true);
    EXPECT_EQ(cell("nowprice", row("E00005", 11, 10), 1).colorKey, "g-green");
    EXPECT_EQ(cell("nowprice", row("E00005", 9, 10), 1).colorKey, "g-red");
    EXPECT_EQ(Values::colorKeyWithValue(NAN), "g-appColor");
}

TEST_F(QuoteCellValuesTest, AlignmentsAndRowNumber) {
    EXPECT_EQ(cell("id", row("E00005", 1, 1), 1, 6).text, "7");
    EXPECT_EQ(cell("id", row("E00005", 1, 1), 1).alignment, Values::kAlignmentCenter);
    EXPECT_EQ(cell("code", row("E00005", 1, 1), 1).alignment, Values::kAlignmentLeft);
    EXPECT_EQ(cell("name", row("E00005", 1, 1), 1).alignment, Values::kAlignmentLeft);
    EXPECT_EQ(cell("zl", row("E00005", 1, 1), 1).alignment, Values::kAlignmentRight);
    auto r = row("E00005", 1, 1);
    EXPECT_TRUE(values.updateQuartzCell("code", r, 0, true, 1, context).delay);
}

TEST_F(QuoteCellValuesTest, AmplitudeAndPercentages) {
    auto r = row("E00005", 10, 8);
    r.setHigh(11);
    r.setLow(9);
    r.setZdf(1.5f);
    r.setFin_NTA(2.5f);
    EXPECT_EQ(cell("zf", r, 1).text, "25.00%");
    EXPECT_EQ(cell("turnover", r, 1).text, "1.50%");
    EXPECT_EQ(cell("jzc", r, 1).text, "2.5000");
}

// A row whose reply carried no volume ratio (and no push has since) shows none: "--", never a ratio of 0.00.
TEST_F(QuoteCellValuesTest, TheVolumeRatioShowsDashesUntilARatioHasCome) {
    auto r = row("E00005", 10, 8);
    EXPECT_EQ(cell("lb", r, 1).text, "--");
    r.setLiangBi(0);
    EXPECT_EQ(cell("lb", r, 1).text, "0.00");
    r.setLiangBi(1.236f);
    EXPECT_EQ(cell("lb", r, 1).text, "1.24");
}

TEST_F(QuoteCellValuesTest, RightsAndWithdrawnServicesShowDashes) {
    // No US real-time rights: a US stock shows code and name only.
    user.setUSBMP(true);
    EXPECT_EQ(cell("nowprice", row("NAAPL", 10, 9), 2).text, "--");
    EXPECT_EQ(cell("code", row("NAAPL", 10, 9), 2).text, "AAPL");
    EXPECT_EQ(cell("id", row("NAAPL", 10, 9), 2).text, "1");
    // An overseas user of a broker's edition sees connect rows, not the A-share list's others.
    user.setUSBMP(false);
    user.setLedrinox(false);
    user.setOverSea(true);
    EXPECT_EQ(cell("nowprice", row("A000001", 10, 9), 3).text, "--");
    EXPECT_EQ(cell("nowprice", row("A000001", 10, 9), 4).text, "--");  // no connect membership known here
    user.setOverSea(false);
    EXPECT_EQ(cell("nowprice", row("A000001", 10, 9), 3).text, "10.00");
}

// A US list without the US rights shows its rows' codes from the block and no quotes: the code and the
// security master's name stay, every quote figure is "--".
TEST_F(QuoteCellValuesTest, ACodeOnlyRowWithoutTheRightsKeepsItsCodeAndName) {
    context.securityMasterName = [](const std::string& code) -> std::optional<std::string> {
        return code == "NAAPL" ? std::optional<std::string>("苹实科技") : std::nullopt;
    };
    user.setUSCompliance(false);  // the terms declined
    SnapShotInternet placeholder;
    placeholder.setItemCode("NAAPL");
    EXPECT_EQ(cell("code", placeholder, 2).text, "AAPL");
    EXPECT_EQ(cell("name", placeholder, 2).text, "苹实科技");
    EXPECT_EQ(cell("id", placeholder, 2, 4).text, "5");
    for (const char* id : {"nowprice", "turnover", "spreadprice", "closeprice", "zl", "marketvalue"}) {
        EXPECT_EQ(cell(id, placeholder, 2).text, "--") << id;
    }
    // A row's own name wins; a code the master does not know has none.
    EXPECT_EQ(cell("name", row("NAAPL", 10, 9), 2).text, "名字");
    SnapShotInternet unknown;
    unknown.setItemCode("NZZZZ");
    EXPECT_EQ(cell("name", unknown, 2).text, "--");
}

TEST_F(QuoteCellValuesTest, FlashStepsThreeCellsThenClears) {
    SnapShotInternet r;
    r.setRise(1);
    EXPECT_EQ(Values::flashStep(r), true);
    EXPECT_EQ(r.rise(), 2);
    EXPECT_EQ(Values::flashStep(r), true);
    EXPECT_EQ(Values::flashStep(r), true);
    EXPECT_EQ(r.rise(), 0);
    EXPECT_EQ(Values::flashStep(r), std::nullopt);
    r.setRise(-1);
    EXPECT_EQ(Values::flashStep(r), false);
    EXPECT_EQ(Values::flashStep(r), false);
    EXPECT_EQ(Values::flashStep(r), false);
    EXPECT_EQ(r.rise(), 0);
    EXPECT_TRUE(Values::isFlashColumn("nowprice"));
    EXPECT_TRUE(Values::isFlashColumn("spreadprice"));
    EXPECT_TRUE(Values::isFlashColumn("turnover"));
    EXPECT_FALSE(Values::isFlashColumn("openprice"));
}

struct RightsCase {
    std::string code;
    std::string type;
    bool usRights;
    bool overseas;
    bool ledrinox;
    int32_t tong;
    bool channel;
};

TEST(MarketDataRightsTest, ChannelPermission) {
    const std::vector<RightsCase> cases = {
        {"NAAPL", "A", false, false, true, 0, false},  {"NDJI", "I", false, false, true, 0, true},
        {"NAAPL", "A", true, false, true, 0, true},    {"A000001", "A", true, true, true, 1, false},
        {"A000001", "I", true, true, true, 0, true},   {"A000001", "A", true, true, false, 1, true},
        {"A000001", "A", true, true, false, 0, false}, {"E00700", "A", false, true, true, 0, true},
    };
    for (const auto& c : cases) {
        AppUser user;
        user.setUSBMP(!c.usRights);
        user.setUSCompliance(true);
        user.setOverSea(c.overseas);
        user.setLedrinox(c.ledrinox);
        MarketDataRights::Lookups lookups;
        lookups.isTong = [&](const std::string&) { return c.tong; };
        MarketDataRights rights(user, lookups);
        EXPECT_EQ(rights.hasChannelPermission(c.code, c.type), c.channel) << c.code << " " << c.type;
    }
}

}  // namespace
}  // namespace kq::test
