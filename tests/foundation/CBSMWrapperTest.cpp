#include "foundation/CBSMWrapper.h"

#include "foundation/OptionVolatilitySearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kq {
namespace {

tagWARRANTOPT bsmCall(double warrantPrice, double rate = 0) {
    tagWARRANTOPT opt;
    opt.isCall = 1;
    opt.warrantPrice = warrantPrice;
    opt.conversionRatio = 1;
    opt.currentAssetPrice = 100;
    opt.exercisePrice = 100;
    opt.T_t = 1;
    opt.riskFreeInterestRate = rate;
    opt.sd = 0.2;
    return opt;
}

bool bsmAllZero(const tagBSMCALINFO& info) {
    const double values[] = {info.modelledOptionPrice,
                             info.vega,
                             info.gamma,
                             info.rho,
                             info.theta,
                             info.TimeDecay,
                             info.impliedVolitility,
                             info.delta,
                             info.IV_Sensitivity,
                             info.TimeDecaysPerDay,
                             info.omega};
    for (const double v : values) {
        if (v != 0) return false;
    }
    return true;
}

bool bsmEvaluate(const tagWARRANTOPT& o, tagBSMCALINFO& info) {
    return CBSMWrapper::CalMOP_ByBSM(o.isCall, o.warrantPrice, o.conversionRatio, o.currentAssetPrice, o.R,
                                     o.exercisePrice, o.T_t, o.riskFreeInterestRate, o.sd, info) == 1;
}

int g_bsmRuns = 0;
bool countedBsm(const tagWARRANTOPT& opt, tagBSMCALINFO& info) {
    ++g_bsmRuns;
    return CBSMWrapper::model(opt, info);
}

TEST(CBSMWrapper, AtTheMoneyCallPricesAsPublished) {
    tagBSMCALINFO info;
    ASSERT_TRUE(bsmEvaluate(bsmCall(7.966), info));
    // d1 = 0.1, d2 = -0.1: V = S (N(0.1) - N(-0.1)).
    EXPECT_NEAR(info.modelledOptionPrice, 0.0797 * 100, 0.005);
    EXPECT_NEAR(info.modelledOptionPrice, 7.966, 0.0005);
    EXPECT_NEAR(info.delta, CBSMWrapper::normalCDF(0.1), 1e-12);
    EXPECT_NEAR(info.delta, 0.5398, 0.0001);
    EXPECT_NEAR(info.omega, info.delta * 100 / 7.966, 1e-9);
    EXPECT_GT(info.vega, 0);
    EXPECT_LT(info.theta, 0);
    EXPECT_EQ(info.TimeDecay, 0);
}

TEST(CBSMWrapper, BisectionFindsTheVolatilityInEighteenRuns) {
    tagWARRANTOPT opt = bsmCall(7.966);
    tagBSMCALINFO info;
    g_bsmRuns = 0;
    ASSERT_TRUE(OptionVolatilitySearch::bySection(opt, info, &countedBsm));
    EXPECT_NEAR(info.impliedVolitility, 0.2, 0.0001);
    EXPECT_EQ(opt.sd, info.impliedVolitility);
    // At most 18 halvings of the bracket, and one run five days nearer expiry.
    EXPECT_LE(g_bsmRuns, 19);
    EXPECT_NE(info.TimeDecay, 0);
    tagWARRANTOPT again = bsmCall(7.966);
    EXPECT_EQ(CBSMWrapper::CalIV_BySection(again, info), 1);
    EXPECT_NEAR(info.impliedVolitility, 0.2, 0.0001);
}

TEST(CBSMWrapper, InputsThatCannotBePricedAnswerNoWithAZeroRecord) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        void (*change)(tagWARRANTOPT&, double, double);
        bool searchToo;
    };
    const Case cases[] = {
        {"ratio 0", [](tagWARRANTOPT& o, double, double) { o.conversionRatio = 0; }, true},
        {"negative ratio", [](tagWARRANTOPT& o, double, double) { o.conversionRatio = -1; }, true},
        {"expired", [](tagWARRANTOPT& o, double, double) { o.T_t = 0; }, true},
        {"past expiry", [](tagWARRANTOPT& o, double, double) { o.T_t = -0.5; }, true},
        {"volatility 0", [](tagWARRANTOPT& o, double, double) { o.sd = 0; }, false},
        {"negative volatility", [](tagWARRANTOPT& o, double, double) { o.sd = -0.1; }, false},
        {"price not a number", [](tagWARRANTOPT& o, double n, double) { o.warrantPrice = n; }, true},
        {"underlying infinite", [](tagWARRANTOPT& o, double, double i) { o.currentAssetPrice = i; }, true},
        {"strike not a number", [](tagWARRANTOPT& o, double n, double) { o.exercisePrice = n; }, true},
        {"rate infinite", [](tagWARRANTOPT& o, double, double i) { o.riskFreeInterestRate = i; }, true},
    };
    for (const Case& c : cases) {
        tagWARRANTOPT opt = bsmCall(7.966);
        c.change(opt, nan, inf);
        tagBSMCALINFO info;
        info.delta = 1;
        EXPECT_FALSE(bsmEvaluate(opt, info)) << c.what;
        EXPECT_TRUE(bsmAllZero(info)) << c.what;
        if (c.searchToo) {
            info.delta = 1;
            EXPECT_EQ(CBSMWrapper::CalIV_BySection(opt, info), 0) << c.what;
            EXPECT_TRUE(bsmAllZero(info)) << c.what;
        }
    }
    // A price the model cannot reach below 200 % volatility: the first estimate is out of the bracket.
    tagWARRANTOPT dear = bsmCall(1000, 0.05);
    tagBSMCALINFO info;
    EXPECT_EQ(CBSMWrapper::CalIV_BySection(dear, info), 0);
    EXPECT_TRUE(bsmAllZero(info));
}

TEST(CBSMWrapper, YieldPutsAndFreeWarrantsFollowTheirRules) {
    // A yield of 0 leaves the price undiscounted; any other, negative included, discounts it by e^-qT.
    for (const double q : {0.03, -0.02}) {
        tagWARRANTOPT withYield = bsmCall(8, 0.05);
        withYield.R = q;
        tagWARRANTOPT discounted = bsmCall(8, 0.05);
        discounted.currentAssetPrice = 100 * std::exp(-q);
        tagBSMCALINFO a;
        tagBSMCALINFO b;
        ASSERT_TRUE(bsmEvaluate(withYield, a));
        ASSERT_TRUE(bsmEvaluate(discounted, b));
        EXPECT_NEAR(a.modelledOptionPrice, b.modelledOptionPrice, 1e-9) << q;
        EXPECT_NEAR(a.delta, b.delta, 1e-12) << q;
    }
    // Any flag but 1 prices a put; parity holds up to the polynomial's error, and a put's omega is negative.
    tagBSMCALINFO call;
    ASSERT_TRUE(bsmEvaluate(bsmCall(8, 0.05), call));
    for (const char flag : {char(0), char(2)}) {
        tagWARRANTOPT putOpt = bsmCall(8, 0.05);
        putOpt.isCall = flag;
        tagBSMCALINFO put;
        ASSERT_TRUE(bsmEvaluate(putOpt, put));
        EXPECT_NEAR(call.modelledOptionPrice - put.modelledOptionPrice, 100 - 100 * std::exp(-0.05), 1e-5);
        EXPECT_NEAR(put.delta, call.delta - 1, 1e-12);
        EXPECT_LT(put.omega, 0);
        EXPECT_NEAR(put.omega, (call.delta - 1) * 100 / 8, 1e-9);
        EXPECT_LT(put.rho, 0);
    }
    // A warrant priced 0 has no percentages.
    tagBSMCALINFO gift;
    ASSERT_TRUE(bsmEvaluate(bsmCall(0), gift));
    EXPECT_EQ(gift.IV_Sensitivity, 0);
    EXPECT_EQ(gift.TimeDecaysPerDay, 0);
    EXPECT_EQ(gift.omega, 0);
    EXPECT_GT(gift.modelledOptionPrice, 0);
}

TEST(CBSMWrapper, NoTimeDecayWithinFiveDaysOfExpiry) {
    tagWARRANTOPT opt = bsmCall(1);
    opt.T_t = 5.0 / 365.0;
    tagBSMCALINFO info;
    ASSERT_EQ(CBSMWrapper::CalIV_BySection(opt, info), 1);
    EXPECT_EQ(info.TimeDecay, 0);
    EXPECT_GT(info.impliedVolitility, 0);
}

}  // namespace
}  // namespace kq
