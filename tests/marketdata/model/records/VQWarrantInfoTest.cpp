/*
 * Feeds hand-built warrant and bull/bear contract terms to calcWarrantInfo() at a constant point
 * in time, then checks the numbers it stores and the texts the screens would show. One builder
 * supplies a basic warrant, and the others change a few of its terms to reach a contract, an
 * at-the-money warrant or a named one. Several tests compute twice on the same object, because
 * what a second call clears and what it keeps is part of the behaviour. The colour choice depends
 * on a setting shared by the whole process, which the fixture saves and puts back.
 */
#include "marketdata/model/records/VQWarrantInfo.h"

#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "platform/MarketClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace kq {
namespace {

// 5 January 2026, 10:00. Time to expiry enters the model and the day count, so reading the real
// clock would make the expected volatility, delta and days drift from run to run.
const VQWarrantInfo::TimePoint kNow = MarketClock::at(20260105, 100000);

// The terms of the analytics' worked example: strike 400, 10,000 warrants a lot on 1,000 shares.
VQWarrantInfo::Inputs exampleWarrant(int32_t direction) {
    // The fund terms are filled by position: strike, expiry date, shares, warrants and underlying
    // code. The conversion ratio follows as 10000 / 1000 = 10 warrants a share. Direction 1 is a
    // call and 2 a put, and the letter 'I' marks an index as the underlying.
    VQWarrantInfo::Inputs in;
    in.fund = {400.0f, 20260706, 1000.0f, 10000, "00700"};
    in.securityType = 'W';
    in.direction = direction;
    in.warrantPrice = 0.5f;
    in.corrStockPrice = 380.0f;
    in.corrStockNominal = 380.0f;
    in.corrStockSecurityType = 'I';
    return in;
}

// Turns the basic warrant into a bull contract with strike 90 and call price 100, keeping the
// ratio of 10 and the price of 0.5. The day's low is a parameter of its own because a low at or
// under 100 ends the contract even if the underlying has recovered since.
VQWarrantInfo::Inputs bullContract(float underlying, float low) {
    VQWarrantInfo::Inputs in = exampleWarrant(1);
    in.securityType = 'N';
    in.bullBear = 1;
    in.fund.m_fSubscripPrice = 90.0f;
    in.callPrice = 100.0f;
    in.financingCharge = 1.25;
    in.lastTradeDate = 20260629;
    in.corrStockPrice = underlying;
    in.corrStockNominal = underlying;
    in.corrStockLow = low;
    in.corrStockHigh = underlying;
    return in;
}

// AppSetting::defaultSetting() outlives a single test. Without TearDown() the last colour
// direction set by one test would decide the colours seen by the next.
class VQWarrantInfoTest : public ::testing::Test {
protected:
    void SetUp() override { m_greenUp = AppSetting::defaultSetting().isGreenUP(); }
    void TearDown() override { AppSetting::defaultSetting().setGreenUP(m_greenUp); }
    bool m_greenUp = false;
};

TEST_F(VQWarrantInfoTest, CallAndPutOfTheWorkedExample) {
    struct Case {
        int32_t direction;
        float premium;
        const char* premiumText;
        float breakEven;
        const char* moneyness;
        int16_t moneynessColor;
        int16_t gouOrBull;
    };
    // Ten warrants at 0.5 cost 5 a share. The call breaks even at 400 + 5 = 405, a premium of 25 /
    // 380 = 6.58 %; the put at 400 - 5 = 395, a premium of -15 / 380 = -3.95 %. The strike lies 20
    // / 380 = 5.26 % from the underlying, which is out of the money for the call and in the money
    // for the put.
    const Case cases[] = {
        {1, 6.578947f, "6.58", 405, "5.26% 价外", 1, 1},
        {2, -3.947368f, "-3.95", 395, "5.26% 价内", -1, 0},
    };
    for (const Case& c : cases) {
        VQWarrantInfo info("E13579");
        info.calcWarrantInfo(exampleWarrant(c.direction), kNow);
        const auto* r = info.getWarrantInfo();
        EXPECT_FLOAT_EQ(r->fHGBL, 10);
        EXPECT_NEAR(r->fYJ, c.premium, 1e-4);
        EXPECT_FLOAT_EQ(r->fDHJ, c.breakEven);
        // Gearing: the underlying over the cost of ten warrants, 380 / (0.5 * 10) = 76.
        EXPECT_FLOAT_EQ(r->fGGBL, 76);
        EXPECT_EQ(info.strHGBL(), "10");
        EXPECT_EQ(info.strYJ(false), c.premiumText);
        EXPECT_EQ(info.strYJ(true), std::string(c.premiumText) + "%");
        EXPECT_EQ(info.strGGBL(), "76.00");
        EXPECT_EQ(info.strMoneyness(), c.moneyness);
        EXPECT_EQ(info.sMoneynessColorValue(), c.moneynessColor);
        EXPECT_EQ(info.isGouOrBull(), c.gouOrBull);
        EXPECT_EQ(info.strJHLBFF(), "N/A");
    }
}

// At the money, half a year out, ten warrants a share: 30 % volatility prices it at about 0.8238.
VQWarrantInfo::Inputs atTheMoney(int32_t direction) {
    // Strike and underlying are both 100, while ratio and expiry stay those of the basic warrant.
    // The price of 0.8238 thus stands for an option worth 8.238 a share.
    VQWarrantInfo::Inputs in = exampleWarrant(direction);
    in.fund.m_fSubscripPrice = 100;
    in.warrantPrice = 0.8238f;
    in.corrStockPrice = 100;
    in.corrStockNominal = 100;
    return in;
}

// The model runs backwards here: it starts from the warrant price and must recover the 30 %
// volatility behind it, then derive the delta from that.
TEST_F(VQWarrantInfoTest, IndexUnderlyingIsPricedByBlack76) {
    VQWarrantInfo info("E13579");
    info.calcWarrantInfo(atTheMoney(1), kNow);
    const auto& model = info.getWarrantInfo()->bsminfo;
    EXPECT_NEAR(model.impliedVolitility, 0.30, 0.005);
    EXPECT_NEAR(model.delta, 0.54, 0.01);
    // The volatility is kept as a fraction and shown in percent, 0.30 as "30." and further digits.
    // Comparing the leading characters leaves room for small differences in the numeric solution.
    EXPECT_EQ(info.strImplieVolitility().substr(0, 3), "30.");
    EXPECT_EQ(info.strDelta().substr(0, 2), "54");
    EXPECT_NE(info.strVega(), "N/A");
    EXPECT_NE(info.strSJGG(), "--");
    EXPECT_EQ(info.strMoneyness(), "平价");
    EXPECT_EQ(info.sMoneynessColorValue(), 0);
}

// A model figure too small for its digits reads as nothing, without the sign of a fall.
TEST_F(VQWarrantInfoTest, AModelFigureThatRoundsToNothingHasNoSign) {
    VQWarrantInfo info("E13579");
    info.calcWarrantInfo(atTheMoney(1), kNow);
    // The reference is not const: the figures are overwritten by hand after the computation, and
    // the text methods pick up the new values without another calcWarrantInfo(). Plain formatting
    // to three digits would turn -0.0001 into "-0.000".
    auto& model = info.getWarrantInfo()->bsminfo;
    model.theta = -0.0001;
    EXPECT_EQ(info.strTheta(), "0.000");
    model.theta = -0.0126;
    EXPECT_EQ(info.strTheta(), "-0.013");
    // This figure is already in percent. Multiplied by 100 it would show as -0.10% and not vanish
    // in the rounding.
    model.TimeDecaysPerDay = -0.001;
    EXPECT_EQ(info.strSJSHZ(), "0.00%");
}

// Nothing has been computed on this object. The placeholder differs by method: "--" for prices,
// dates and some model figures, "0.00" for ratios, "-" for the type and "N/A" for vega.
TEST_F(VQWarrantInfoTest, FreshObjectShowsMissingTexts) {
    VQWarrantInfo info("E99999");
    EXPECT_EQ(info.strSubscripPrice(), "--");
    EXPECT_EQ(info.strDHJ(), "--");
    EXPECT_EQ(info.strExpiryDate(), "--");
    EXPECT_EQ(info.strGGBL(), "0.00");
    EXPECT_EQ(info.strYJ(false), "0.00");
    EXPECT_EQ(info.strOutofMarketPer(), "0.00");
    EXPECT_EQ(info.strType(false), "-");
    EXPECT_EQ(info.strDelta(), "--");
    EXPECT_EQ(info.strImplieVolitility(), "--");
    EXPECT_EQ(info.strVega(), "N/A");
    EXPECT_EQ(info.strMoneyness(), "--");
}

TEST_F(VQWarrantInfoTest, ContractsShowNoModelFigures) {
    VQWarrantInfo info("E61234");
    // The underlying of 105 is above the call price of 100 and so is the low of 104, so the
    // contract is still running and its own figures can be shown.
    info.calcWarrantInfo(bullContract(105, 104), kNow);
    for (const auto& text : {info.strDelta(), info.strImplieVolitility(), info.strSJGG()}) {
        EXPECT_EQ(text, "--");
    }
    for (const auto& text : {info.strVega(), info.strGamma(), info.strOmega(), info.strRho(), info.strTheta(),
                             info.strSJSHZ(), info.strYSBFMGD(), info.strQZLLJG()}) {
        EXPECT_EQ(text, "N/A");
    }
    const auto* r = info.getWarrantInfo();
    EXPECT_FLOAT_EQ(r->fSHJ, 100);
    EXPECT_FLOAT_EQ(r->fCWFY, 1.25f);
    // Distance to the call price is 105 - 100 = 5, and call price less strike is 100 - 90 = 10.
    EXPECT_FLOAT_EQ(r->fSHJC, 5);
    EXPECT_FLOAT_EQ(r->fSHJXSJC, 10);
    // Intrinsic value of one contract: 15 a share over ten contracts is 1.5. The figure of 3.0000
    // checked below equals 1.5 over the contract price of 0.5.
    EXPECT_FLOAT_EQ(r->fDTNZJZ, (105 - 90) / 10.0f);
    EXPECT_EQ(info.strSHJ(), "100.00");
    EXPECT_EQ(info.strSHJC(), "5.000");
    EXPECT_EQ(info.strDTNZJZ(), "1.500");
    EXPECT_EQ(info.strZBL(), "3.0000");
    EXPECT_EQ(info.strType(true), "牛证");
    EXPECT_EQ(info.strLastTradeDate(), "2026.06.29");
    EXPECT_EQ(info.isGouOrBull(), 1);
}

TEST_F(VQWarrantInfoTest, CallPriceDistanceColoursAndTermination) {
    struct Case {
        const char* what;
        float underlying;
        float low;
        bool greenUp;
        const char* color;
    };
    // With the call price at 100, the underlying reads directly as a percentage above it. The
    // colour passes through three bands as the distance grows, and the setting swaps red and green
    // but leaves the middle band alone. A called contract has the same colour as one 2 % away.
    const Case cases[] = {
        {"called: the day's low reached the call price", 101, 99, false, "g-red"},
        {"called, green rises", 101, 99, true, "g-green"},
        {"2 % above", 102, 101.5f, false, "g-red"},
        {"4 % above", 104, 103, false, "g-appColor"},
        {"6 % above", 106, 105, false, "g-green"},
        {"6 % above, green rises", 106, 105, true, "g-red"},
    };
    for (const Case& c : cases) {
        AppSetting::defaultSetting().setGreenUP(c.greenUp);
        VQWarrantInfo info("E61234");
        info.calcWarrantInfo(bullContract(c.underlying, c.low), kNow);
        EXPECT_EQ(info.SHJCColor(), c.color) << c.what;
        // In both called cases the low is 99, so the stored distance is 99 - 100 = -1 although the
        // underlying is back at 101. The text then reports the termination and not a number.
        if (c.low <= 100) {
            EXPECT_FLOAT_EQ(info.getWarrantInfo()->fSHJC, c.low - 100) << c.what;
            EXPECT_EQ(info.strSHJC(), "交易终止") << c.what;
            EXPECT_EQ(info.strZBL(), "--") << c.what;
        }
    }
    // A bear contract measures from above, against the day's high.
    VQWarrantInfo bear("E61235");
    // The call price of 100 is kept and the strike moves above it to 110. The distances become 100
    // - 95 = 5 and 110 - 100 = 10. The high of 96 stays under the call price, so the contract runs
    // on; the low of 94 must not count against a bear.
    VQWarrantInfo::Inputs in = bullContract(95, 94);
    in.bullBear = 2;
    in.direction = 2;
    in.fund.m_fSubscripPrice = 110;
    in.corrStockHigh = 96;
    bear.calcWarrantInfo(in, kNow);
    EXPECT_FLOAT_EQ(bear.getWarrantInfo()->fSHJC, 5);
    EXPECT_FLOAT_EQ(bear.getWarrantInfo()->fSHJXSJC, 10);
    EXPECT_FLOAT_EQ(bear.getWarrantInfo()->fDTNZJZ, (110 - 95) / 10.0f);
    EXPECT_EQ(bear.strType(false), "熊");
    EXPECT_EQ(bear.isGouOrBull(), 0);
}

// Direction 3 is neither call nor put. Premium and break-even stay 0 and the texts show
// placeholders, yet the model still runs and treats the warrant as a put, hence the negative delta
// at the end.
TEST_F(VQWarrantInfoTest, OtherSubTypeHasNoPremiumAndIsPricedAsAPut) {
    VQWarrantInfo info("E13580");
    VQWarrantInfo::Inputs in = atTheMoney(3);
    // One above the strike, so this input is no longer exactly at the money.
    in.corrStockNominal = 101;
    info.calcWarrantInfo(in, kNow);
    EXPECT_EQ(info.getWarrantInfo()->fYJ, 0);
    EXPECT_EQ(info.getWarrantInfo()->fDHJ, 0);
    EXPECT_EQ(info.strType(false), "-");
    EXPECT_EQ(info.strMoneyness(), "--");
    EXPECT_EQ(info.isGouOrBull(), -1);
    // Priced as a put, the out-of-the-money call price of 0.5 reads as an in-the-money put's.
    EXPECT_LT(info.getWarrantInfo()->bsminfo.delta, 0);
}

TEST_F(VQWarrantInfoTest, ExpiredOrUnreadableExpiryNeverRunsTheModel) {
    struct Case {
        const char* what;
        int32_t expiry;
    };
    const Case cases[] = {
        {"expired last year", 20250105},
        {"expires today", 20260105},
        {"a date that does not read", 20260231},
        {"negative", -20260706},
        {"zero", 0},
    };
    // The first call fills the model figures, and the assertion makes sure of it. The second must
    // wipe them: a warrant that has expired, or whose date cannot be read, may not go on showing
    // its last delta. An expiry on the day of kNow counts as expired.
    for (const Case& c : cases) {
        VQWarrantInfo info("E13579");
        VQWarrantInfo::Inputs in = atTheMoney(1);
        info.calcWarrantInfo(in, kNow);
        ASSERT_NE(info.strDelta(), "--");
        in.fund.m_lExpiryDate = c.expiry;
        info.calcWarrantInfo(in, kNow);
        EXPECT_EQ(info.strDelta(), "--") << c.what;
        EXPECT_EQ(info.strImplieVolitility(), "--") << c.what;
        EXPECT_EQ(info.strSJGG(), "--") << c.what;
        EXPECT_EQ(info.strTheta(), "N/A") << c.what;
        EXPECT_EQ(info.strQZLLJG(), "N/A") << c.what;
    }
}

TEST_F(VQWarrantInfoTest, HostileTermsGiveMissingTextsNeverNan) {
    // Each case starts from valid at-the-money terms and spoils one of them. The lambdas capture
    // nothing, which lets them convert to a plain function pointer.
    struct Case {
        const char* what;
        void (*change)(VQWarrantInfo::Inputs&);
    };
    const Case cases[] = {
        {"strike 0", [](VQWarrantInfo::Inputs& in) { in.fund.m_fSubscripPrice = 0; }},
        {"ratio 0", [](VQWarrantInfo::Inputs& in) { in.fund.m_lLotSize = 0; }},
        {"warrant price NaN",
         [](VQWarrantInfo::Inputs& in) { in.warrantPrice = std::numeric_limits<float>::quiet_NaN(); }},
        {"underlying NaN",
         [](VQWarrantInfo::Inputs& in) {
             in.corrStockPrice = std::numeric_limits<float>::quiet_NaN();
             // Price and nominal both feed the figures, so the NaN has to reach both.
             in.corrStockNominal = in.corrStockPrice;
         }},
    };
    for (const Case& c : cases) {
        VQWarrantInfo info("E13579");
        VQWarrantInfo::Inputs in = atTheMoney(1);
        c.change(in);
        info.calcWarrantInfo(in, kNow);
        // A zero or NaN term can spread through divisions into any figure, so premium, gearing,
        // break-even, ratio, model and strike texts are all searched for a printed "nan" or "inf".
        for (const auto& text : {info.strYJ(true), info.strGGBL(), info.strDHJ(), info.strHGBL(),
                                 info.strDelta(), info.strVega(), info.strImplieVolitility(), info.strSJGG(),
                                 info.strMoneyness(), info.strSubscripPrice()}) {
            EXPECT_EQ(text.find("nan"), std::string::npos) << c.what << ": " << text;
            EXPECT_EQ(text.find("inf"), std::string::npos) << c.what << ": " << text;
        }
        EXPECT_EQ(info.strDelta(), "--") << c.what;
    }
}

TEST_F(VQWarrantInfoTest, ShareUnderlyingsTakeTheirOwnModelAndBareOnesNone) {
    VQWarrantInfo info("E13579");
    VQWarrantInfo::Inputs in = atTheMoney(1);
    info.calcWarrantInfo(in, kNow);
    // Copied by value, so that it can be compared with the figures of later computations on the
    // same object.
    const double delta = info.getWarrantInfo()->bsminfo.delta;
    ASSERT_GT(delta, 0);
    // Without the underlying's base information the figures keep their values.
    in.corrStockSecurityType.reset();
    info.calcWarrantInfo(in, kNow);
    EXPECT_EQ(info.getWarrantInfo()->bsminfo.delta, delta);
    // A share, fund or trust underlying is priced with the risk-free drift: another volatility and delta.
    for (const char letter : {'A', 'J', 'R'}) {
        in.corrStockSecurityType = letter;
        info.calcWarrantInfo(in, kNow);
        const auto& bsm = info.getWarrantInfo()->bsminfo;
        // The limits are wide because the exact volatility is not the point: it has to be a usable
        // solution between 0 and 200 %, with a delta that differs from the index model's.
        EXPECT_GT(bsm.impliedVolitility, 0) << letter;
        EXPECT_LT(bsm.impliedVolitility, 2) << letter;
        EXPECT_GT(bsm.delta, 0) << letter;
        EXPECT_NE(bsm.delta, delta) << letter;
        EXPECT_NE(info.strDelta(), "--") << letter;
    }
}

TEST_F(VQWarrantInfoTest, ExpiryDaysCountOnWhenTheDayChanges) {
    VQWarrantInfo info("E13579");
    info.calcWarrantInfo(exampleWarrant(1), kNow);
    // 5 January 10:00 to 6 July: 181 days and 14 hours.
    EXPECT_EQ(info.strExpiryDays(kNow), "182");
    // Three hours later 181 days and 11 hours are left, and the answer is still 182: a started day
    // counts as a whole one. The next morning leaves 180 days and 15 hours, so 181. The time is an
    // argument, so no new calcWarrantInfo() is needed.
    EXPECT_EQ(info.strExpiryDays(kNow + std::chrono::hours(3)), "182");
    EXPECT_EQ(info.strExpiryDays(MarketClock::at(20260106, 90000)), "181");
    // A past expiry counts the days since; a date that does not read gives 0.
    VQWarrantInfo old("E13580");
    VQWarrantInfo::Inputs in = exampleWarrant(1);
    in.fund.m_lExpiryDate = 20251231;
    old.calcWarrantInfo(in, kNow);
    // From the start of 31 December to 5 January 10:00 is 5 days and 10 hours, again rounded up.
    EXPECT_EQ(old.strExpiryDays(kNow), "6");
    VQWarrantInfo bad("E13581");
    in.fund.m_lExpiryDate = 20251331;
    bad.calcWarrantInfo(in, kNow);
    EXPECT_EQ(bad.strExpiryDays(kNow), "0");
}

// A base-information record whose name field holds `name` (Big5-HKSCS bytes as the market sends them).
VQWarrantInfo::Inputs namedWarrant(const std::vector<uint8_t>& name) {
    VQWarrantInfo::Inputs in = exampleWarrant(1);
    tagQSO_BaseInfo_STRUCT record;
    // The copy is limited to the size of the field, so a longer name is cut and fills the field
    // without a terminating zero.
    std::copy_n(name.begin(), std::min(name.size(), record.StockName.size()), record.StockName.begin());
    in.warrant = record;
    return in;
}

TEST_F(VQWarrantInfoTest, StockNameIsBig5HkscsMadeSimplifiedInChinese) {
    // The table text is a run of pairs, the traditional character first and its simplified form
    // second. Characters without a pair, such as 瑞, pass through unchanged.
    const OBCConvertor convertor = OBCConvertor::fromTableText("騰腾訊讯滙汇豐丰購购銀银");
    // 恒指瑞銀一購A; and 騰 over the whole field, with no terminating zero.
    const std::vector<uint8_t> index = {0xf9, 0xda, 0xab, 0xfc, 0xb7, 0xe7, 0xbb,
                                        0xc8, 0xa4, 0x40, 0xc1, 0xca, 0x41};
    std::vector<uint8_t> full;
    std::string fifteen;
    // Sixteen characters of two bytes make 32 bytes, one more than the field holds, so the last
    // character loses its second byte. The expected text therefore stops at fifteen.
    for (int i = 0; i < 16; ++i) {
        full.insert(full.end(), {0xc4, 0xcb});
        fifteen += i < 15 ? "騰" : "";
    }
    struct Case {
        const char* what;
        std::vector<uint8_t> name;
        uint64_t lang;
        std::string shown;
    };
    const Case cases[] = {
        {"traditional", {0xc4, 0xcb, 0xb0, 0x54}, AppSetting::kLangTraditionalChinese, "騰訊"},
        {"simplified", {0xc4, 0xcb, 0xb0, 0x54}, AppSetting::kLangSimplifiedChinese, "腾讯"},
        {"following the system", {0xc4, 0xcb, 0xb0, 0x54}, AppSetting::kLangFollowSystem, "腾讯"},
        {"English keeps the characters", {0xc4, 0xcb, 0xb0, 0x54}, AppSetting::kLangEnglish, "騰訊"},
        {"a Hong Kong character", {0xfa, 0xc0, 0xc2, 0xd7}, AppSetting::kLangSimplifiedChinese, "汇丰"},
        {"letters and characters", index, AppSetting::kLangSimplifiedChinese, "恒指瑞银一购A"},
        // 15 whole characters fill 30 of the 31 bytes; the lone last byte is no character.
        {"a field without its zero", full, AppSetting::kLangTraditionalChinese, fifteen},
        {"not Big5-HKSCS", {0xff, 0xff, 0x41}, AppSetting::kLangSimplifiedChinese, ""},
        {"no name", {}, AppSetting::kLangSimplifiedChinese, ""},
    };
    for (const Case& c : cases) {
        // A new object for each case, because a name once found is kept and would be shown again
        // for the next one.
        VQWarrantInfo info("E15001");
        info.calcWarrantInfo(namedWarrant(c.name), kNow);
        EXPECT_EQ(info.strStockName(c.lang, convertor), c.shown) << c.what;
    }
}

TEST_F(VQWarrantInfoTest, StockNameIsKeptOnceFoundAndAskedAgainWhenCleared) {
    const OBCConvertor convertor = OBCConvertor::fromTableText("騰腾訊讯");
    VQWarrantInfo info("E15001");
    // Asked before any record: no name, and nothing kept.
    EXPECT_EQ(info.strStockName(AppSetting::kLangSimplifiedChinese, convertor), "");
    info.calcWarrantInfo(namedWarrant({0xc4, 0xcb, 0xb0, 0x54}), kNow);
    EXPECT_EQ(info.strStockName(AppSetting::kLangSimplifiedChinese, convertor), "腾讯");
    // Kept: another language or record changes nothing until the text is cleared.
    info.calcWarrantInfo(namedWarrant({0xb0, 0x54}), kNow);
    EXPECT_EQ(info.strStockName(AppSetting::kLangTraditionalChinese, convertor), "腾讯");
    // Clearing the text makes the next request decode the stored record again. The result is the
    // name of the second record, which shows that it was taken over even while the old text was
    // still being shown.
    info.setStrStockName(std::nullopt);
    EXPECT_EQ(info.strStockName(AppSetting::kLangTraditionalChinese, convertor), "訊");
    // A recomputation without base information keeps the record's name.
    info.setStrStockName(std::nullopt);
    // These inputs carry no base-information record. The one from the earlier call must survive,
    // or the name would come back empty here.
    info.calcWarrantInfo(exampleWarrant(1), kNow);
    EXPECT_EQ(info.strStockName(AppSetting::kLangTraditionalChinese, convertor), "訊");
}

}  // namespace
}  // namespace kq
