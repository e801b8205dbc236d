/*
 * Checks the texts and the outcome that QuoteSummaryValues makes from a report, a pushed update or
 * a snapshot for a given user. Each test sets codes, names and rights on m_user, builds a record
 * with quote() and passes a copy of it with m_user.rights() to loadReport or loadPush;
 * loadSnapshot takes the code and a filled struct instead. The outcome (Full, Reduced, Clean or
 * Unchanged) says how much of the panel the result replaces, and the text checks follow from it.
 * Rights are fetched for each call, after m_user has been changed.
 */
#include "DepthTestPort.h"
#include "DepthTestRights.h"
#include "features/trade/depth/core/QuoteSummaryValues.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/QuoteSnapshot.h"

#include <gtest/gtest.h>

#include <memory>

namespace kq::test {
namespace {

using Outcome = QuoteSummaryValues::Outcome;

// Takes the per cent separately from the two prices, so a test can let them disagree and see which
// one is used. The change is still derived: 350 and 352.4 give about -2.4. High and low lie 1
// either side of the last price, and the open equals the previous close.
std::shared_ptr<ItemReport> quote(const std::string& code, float nominal, float prevClose, float chgPer) {
    auto report = std::make_shared<ItemReport>();
    report->setStockCode(code);
    report->setNominal(nominal);
    report->setPrevclose(prevClose);
    report->setChg(nominal - prevClose);
    report->setChgPer(chgPer);
    report->setHigh(nominal + 1);
    report->setLow(nominal - 1);
    report->setOpen(prevClose);
    report->setShares(12345678);
    report->setTurnover(1234.0);
    return report;
}

class QuoteSummaryValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // E09999 is in neither map, which the last test relies on for its code without a name.
        m_user.types = {{"E00700", "A"}, {"NAAPL", "A"}, {"B000001", "I"}};
        m_user.names = {{"E00700", "腾讯控股"}, {"NAAPL", "Apple"}, {"B000001", "上证指数"}};
    }
    DepthTestUser m_user;
};

TEST_F(QuoteSummaryValuesTest, PushesComputeTheChangeInPerCentLoadsTakeTheRecords) {
    struct Case {
        float nominal;
        float prevClose;
        float recordPercent;
        std::string change;
        std::string pushPercent;
        std::string loadPercent;
    };
    // In the first row 350 - 352.4 = -2.4, and -2.4 / 352.4 is -0.68%; the record says -9, so a
    // push that copied it would fail. The last row has a previous close of 0: the change is the
    // full 350, and the per cent reads 0.00% instead of dividing by zero.
    const Case cases[] = {
        {350.0f, 352.4f, -9.0f, "-2.400", "-0.68%", "-9.00%"},
        // A last price of 0: the change and per cent read 0, the colour still follows 0 − previous close.
        {0.0f, 352.4f, 1.5f, "0.00", "0.00%", "1.50%"},
        {350.0f, 0.0f, -1.5f, ReportBase::formatPrice(std::string_view("E00700"), 350.0), "0.00%", "-1.50%"},
    };
    for (const Case& c : cases) {
        const auto report = quote("E00700", c.nominal, c.prevClose, c.recordPercent);
        const auto pushed = QuoteSummaryValues::loadPush(*copyOf(report), m_user.rights());
        EXPECT_EQ(pushed.outcome, Outcome::Full);
        // A push leaves name and code to an earlier load, so the caller must not overwrite them
        // from this result.
        EXPECT_FALSE(pushed.setsNameAndCode);
        EXPECT_EQ(pushed.change, c.change) << c.nominal << " " << c.prevClose;
        EXPECT_EQ(pushed.changePercent, c.pushPercent) << c.nominal << " " << c.prevClose;
        EXPECT_FALSE(pushed.neutralColor);
        const auto loaded = QuoteSummaryValues::loadReport(copyOf(report).get(), m_user.rights());
        EXPECT_EQ(loaded.changePercent, c.loadPercent);
        EXPECT_EQ(loaded.name, "腾讯控股");
        EXPECT_EQ(loaded.code, "00700.HK");
    }
    const auto pushed =
        QuoteSummaryValues::loadPush(*copyOf(quote("E00700", 350.0f, 352.4f, 0)), m_user.rights());
    EXPECT_EQ(pushed.nominal, "350.00");
    EXPECT_EQ(pushed.prevClose, "352.40");
    EXPECT_EQ(pushed.volume, ReportBase::ZXG_alloc_bigFloatPrecision_2(12345678.0));
}

TEST_F(QuoteSummaryValuesTest, EntitlementAndReducedDisplay) {
    // A mainland index for a user abroad without time-sharing permission: name, code, previous close only,
    // and pushes leave it so.
    m_user.noTimeSharing = {"B000001"};
    const auto report = quote("B000001", 3200.0f, 3180.0f, 0.63f);
    const auto reduced = QuoteSummaryValues::loadReport(copyOf(report).get(), m_user.rights());
    EXPECT_EQ(reduced.outcome, Outcome::Reduced);
    EXPECT_EQ(reduced.name, "上证指数");
    EXPECT_EQ(reduced.code, "000001.SH");
    EXPECT_EQ(reduced.prevClose, ReportBase::formatPrice(std::string_view("B000001"), 3180.0));
    for (const auto* text : {&reduced.nominal, &reduced.change, &reduced.changePercent, &reduced.high,
                             &reduced.open, &reduced.low, &reduced.turnover, &reduced.volume}) {
        EXPECT_EQ(*text, "--");
    }
    EXPECT_TRUE(reduced.neutralColor);
    // For the same record a push gives Unchanged, not Reduced, so a streamed price cannot fill the
    // dashes that a load put there.
    EXPECT_EQ(QuoteSummaryValues::loadPush(*copyOf(report), m_user.rights()).outcome, Outcome::Unchanged);

    // A code whose pushes the user may not receive empties the panel.
    m_user.noChannel = {"NAAPL"};
    EXPECT_EQ(
        QuoteSummaryValues::loadReport(copyOf(quote("NAAPL", 180, 175, 1)).get(), m_user.rights()).outcome,
        Outcome::Clean);
    EXPECT_EQ(QuoteSummaryValues::loadPush(*copyOf(quote("NAAPL", 180, 175, 1)), m_user.rights()).outcome,
              Outcome::Clean);
    // A US stock at the basic-market-price level: the reduced display, also from a snapshot record.
    m_user.noChannel.clear();
    // noChannel is emptied above so that the package alone decides the outcome.
    m_user.usPackage = false;
    QuoteSummarySnapshot snapshot;
    snapshot.prvClose = 175;
    snapshot.nominal = 180;
    EXPECT_EQ(QuoteSummaryValues::loadSnapshot("NAAPL", snapshot, m_user.rights()).outcome, Outcome::Reduced);
    // A null record gives Unchanged, so the panel keeps what it shows. The cast gives the null the
    // record's pointer type.
    EXPECT_EQ(
        QuoteSummaryValues::loadReport(static_cast<const QuoteSnapshot*>(nullptr), m_user.rights()).outcome,
        Outcome::Unchanged);
}

TEST_F(QuoteSummaryValuesTest, RefreshButtonOnlyAtTheHongKongBasicPriceLevel) {
    for (const int64_t level : {TradingQuoteRights::kHkRealTime, TradingQuoteRights::kHkBasicPrice,
                                TradingQuoteRights::kHkDelayed}) {
        m_user.hkAuthority = level;
        const auto loaded =
            QuoteSummaryValues::loadReport(copyOf(quote("E00700", 350, 352, 0)).get(), m_user.rights());
        // showRefresh is dereferenced next, so it must hold a value at each level, also where that
        // value is false.
        ASSERT_TRUE(loaded.showRefresh);
        EXPECT_EQ(*loaded.showRefresh, level == TradingQuoteRights::kHkBasicPrice) << level;
    }
    // A code missing from the master: no name, and a whole load from a report empties the code too.
    const auto unknown =
        QuoteSummaryValues::loadReport(copyOf(quote("E09999", 1, 1, 0)).get(), m_user.rights());
    EXPECT_EQ(unknown.name, "");
    EXPECT_EQ(unknown.code, "");
    // A snapshot load still has a code to show: E09999 becomes 09999.HK without an entry in the
    // master.
    EXPECT_EQ(QuoteSummaryValues::loadSnapshot("E09999", {}, m_user.rights()).code, "09999.HK");
}

}  // namespace
}  // namespace kq::test
