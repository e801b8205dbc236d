/*
 * Checks the price step for a given price: two step tables at their band edges, prices too large
 * for them, and the choice of step by security code. CalcNextSpread and p_hkexSpread are tested
 * directly first, then spreadForStockCode, which for Hong Kong codes needs a lookup from code to
 * table. That lookup is shared state, so the last test installs it and removes it again. Nothing
 * here depends on language, so plain TEST is enough.
 */
#include "marketdata/model/records/ReportBase.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

namespace kq {
namespace {

// A band includes its lower edge: 0.25 already takes 0.005. The price is first rounded to four
// decimals, so 0.24996 counts as 0.2500 and 9.99999 as 10, while 0.2499 stays below. A negative
// price takes the top step, 5.
TEST(ReportBasePriceStepTest, TableAAtItsBandEdges) {
    struct Case {
        float price;
        double step;
    };
    for (const auto& c : std::vector<Case>{{0.2499f, 0.001},
                                           {0.25f, 0.005},
                                           {0.24996f, 0.005},
                                           {9.99f, 0.01},
                                           {9.99999f, 0.02},
                                           {10.0f, 0.02},
                                           {4999.0f, 2},
                                           {5000.0f, 5},
                                           {-1.0f, 5},
                                           {0.0f, 0.001}}) {
        EXPECT_DOUBLE_EQ(ReportBase::CalcNextSpread(c.price), c.step) << c.price;
    }
}

// Here anything below 0.01, negatives included, has no step at all and gives 0. The last band is
// open: 50000 takes the same step as 2000.
TEST(ReportBasePriceStepTest, TableBAtItsBandEdges) {
    struct Case {
        float price;
        double step;
    };
    for (const auto& c : std::vector<Case>{{0.005f, 0},
                                           {0.0f, 0},
                                           {-3.0f, 0},
                                           {0.01f, 0.001},
                                           {0.99f, 0.001},
                                           {1.0f, 0.002},
                                           {1999.5f, 0.5},
                                           {2000.0f, 1},
                                           {50000.0f, 1}}) {
        EXPECT_DOUBLE_EQ(ReportBase::p_hkexSpread(c.price), c.step) << c.price;
    }
}

TEST(ReportBasePriceStepTest, PricesBeyondFourDecimalsTakeTheTopBand) {
    // 214748.3647 counted in ten-thousandths is 2147483647, the largest 32-bit integer, so these
    // prices sit at or beyond what such a count can hold. NaN is expected to land in the top band
    // too.
    for (const float price :
         {214748.3647f, 300000.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_DOUBLE_EQ(ReportBase::CalcNextSpread(price), 5) << price;
        EXPECT_DOUBLE_EQ(ReportBase::p_hkexSpread(price), 1) << price;
    }
    // Far below zero: table A's top step, table B's nothing.
    EXPECT_DOUBLE_EQ(ReportBase::CalcNextSpread(-300000.0f), 5);
    EXPECT_DOUBLE_EQ(ReportBase::p_hkexSpread(-std::numeric_limits<float>::max()), 0);
}

// "01" and "04" follow table A and "05" table B: 0.3 gives 0.005 under "04", where table B would
// give 0.001. "03" is a flat 0.05 at any price, even 0. "02" and unlisted codes take 0.01.
TEST(ReportBasePriceStepTest, TheStepOfASecurityFollowsItsMarketAndTable) {
    const std::map<std::string, std::string> tables = {{"E00700", "01"}, {"E00005", "04"}, {"E02800", "03"},
                                                       {"E08001", "05"}, {"E00001", "02"}, {"EQ0700", "01"}};
    // The lambda holds a reference to the local map, so it must be removed before this test
    // returns. EXPECT does not stop the test on a failure, so the reset below is still reached.
    ReportBase::setSpreadTableCodeLookup([&](std::string_view code) -> std::optional<std::string> {
        // This map finds keys only by std::string, hence the copy from the view.
        const auto found = tables.find(std::string(code));
        return found == tables.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
    struct Case {
        const char* code;
        float price;
        double step;
    };
    for (const auto& c : std::vector<Case>{{"E00700", 350.0f, 0.2},
                                           {"E00005", 0.3f, 0.005},
                                           {"EQ0700", 15.0f, 0.02},
                                           {"E02800", 0.0f, 0.05},
                                           {"E02800", 9000.0f, 0.05},
                                           {"E08001", 1.5f, 0.002},
                                           {"E00001", 350.0f, 0.01},
                                           {"E99999", 350.0f, 0.01},
                                           {"B900901", 0.5f, 0.001},
                                           {"B600000", 10.0f, 0.01},
                                           {"A000001", 10.0f, 0.01},
                                           {"A900001", 10.0f, 0.001},
                                           {"NAAPL", 0.9999f, 0.0001},
                                           {"NAAPL", 1.0f, 0.01},
                                           {"W2330", 0.5f, 0.01},
                                           {"FIF2501", 0.5f, 0.01},
                                           {"C430001", 0.5f, 0.01},
                                           {"", 1.0f, 0}}) {
        EXPECT_DOUBLE_EQ(ReportBase::spreadForStockCode(c.code, c.price), c.step) << c.code << " " << c.price;
    }
    // Without the security master every Hong Kong code takes the default.
    ReportBase::setSpreadTableCodeLookup({});
    // The same code and price gave 0.2 while the lookup was set.
    EXPECT_DOUBLE_EQ(ReportBase::spreadForStockCode("E00700", 350.0f), 0.01);
}

}  // namespace
}  // namespace kq
