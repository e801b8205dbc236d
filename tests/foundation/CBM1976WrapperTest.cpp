#include "foundation/CBM1976Wrapper.h"

#include "foundation/OptionVolatilitySearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kq {
namespace {

// At-the-money call, half a year out, ten warrants a share; its model price at 30 % is about 0.82385.
tagWARRANTOPT atTheMoneyCall(double warrantPrice) {
    tagWARRANTOPT opt;
    opt.isCall = 1;
    opt.warrantPrice = warrantPrice;
    opt.conversionRatio = 10;
    opt.currentAssetPrice = 100;
    opt.exercisePrice = 100;
    opt.T_t = 0.5;
    opt.riskFreeInterestRate = 0.05;
    opt.sd = 0.18;
    return opt;
}

bool allZero(const tagBSMCALINFO& info) {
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
        if (v != 0) {
            return false;
        }
    }
    return true;
}

TEST(CBM1976Wrapper, NormalDistributionIsSymmetricAndAccurate) {
    EXPECT_NEAR(CBM1976Wrapper::normalCDF(0), 0.5, 1e-6);
    EXPECT_NEAR(CBM1976Wrapper::normalCDF(1.96), 0.9750021, 1e-6);
    EXPECT_NEAR(CBM1976Wrapper::normalCDF(-1.96), 1 - 0.9750021, 1e-6);
    EXPECT_NEAR(CBM1976Wrapper::cumulative(-0.5) + CBM1976Wrapper::cumulative(0.5), 1.0, 1e-12);
}

TEST(CBM1976Wrapper, BisectionFindsTheVolatilityOfTheMarketPrice) {
    tagWARRANTOPT opt = atTheMoneyCall(0.8238);
    tagBSMCALINFO info;
    ASSERT_EQ(CBM1976Wrapper::CalIV_BySection(opt, info), 1);
    EXPECT_NEAR(info.impliedVolitility, 0.3000, 5e-4);
    EXPECT_NEAR(info.delta, 0.5422, 5e-4);
    EXPECT_NEAR(info.vega, 0.0281, 5e-4);
    EXPECT_NEAR(info.theta, -0.0042, 5e-5);
    EXPECT_NEAR(info.omega, 6.58, 0.01);
    EXPECT_NEAR(info.modelledOptionPrice, 0.8238, 1e-3);
    EXPECT_NE(info.TimeDecay, 0);
    // The search leaves the volatility it tried last in the input.
    EXPECT_NEAR(opt.sd, info.impliedVolitility, 1e-12);

    // A put of the same terms: delta is one lower.
    tagWARRANTOPT put = atTheMoneyCall(0.6);
    put.isCall = 0;
    ASSERT_EQ(CBM1976Wrapper::CalIV_BySection(put, info), 1);
    EXPECT_LT(info.delta, 0);
    EXPECT_GT(info.delta, -1);
}

TEST(CBM1976Wrapper, SearchesThatCannotPriceAnswerZeroWithAZeroRecord) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        void (*change)(tagWARRANTOPT&);
    };
    const Case cases[] = {
        {"a price above any volatility below 2", [](tagWARRANTOPT& o) { o.warrantPrice = 10; }},
        {"no conversion ratio", [](tagWARRANTOPT& o) { o.conversionRatio = 0; }},
        {"expired", [](tagWARRANTOPT& o) { o.T_t = 0; }},
        {"expired long ago", [](tagWARRANTOPT& o) { o.T_t = -0.2; }},
        {"no strike", [](tagWARRANTOPT& o) { o.exercisePrice = 0; }},
        {"no underlying price", [](tagWARRANTOPT& o) { o.currentAssetPrice = 0; }},
    };
    for (const Case& c : cases) {
        tagWARRANTOPT opt = atTheMoneyCall(0.8238);
        c.change(opt);
        tagBSMCALINFO info;
        info.delta = 7;
        EXPECT_EQ(CBM1976Wrapper::CalIV_BySection(opt, info), 0) << c.what;
        EXPECT_TRUE(allZero(info)) << c.what;
        tagWARRANTOPT newton = atTheMoneyCall(0.8238);
        c.change(newton);
        if (newton.warrantPrice == 10) {
            continue;  // Newton steps have no range check and may answer for such a price
        }
        EXPECT_EQ(CBM1976Wrapper::CalIV_ByCalculous(newton, info), 0) << c.what;
        EXPECT_TRUE(allZero(info)) << c.what;
    }
    tagWARRANTOPT opt = atTheMoneyCall(nan);
    tagBSMCALINFO info;
    EXPECT_EQ(CBM1976Wrapper::CalIV_BySection(opt, info), 0);
    EXPECT_TRUE(allZero(info));
}

TEST(CBM1976Wrapper, ShortExpiryHasNoTimeDecayAndRhoIgnoresTheRatio) {
    tagWARRANTOPT opt = atTheMoneyCall(0.05);
    opt.T_t = 4.0 / 365;
    tagBSMCALINFO info;
    ASSERT_EQ(CBM1976Wrapper::CalIV_BySection(opt, info), 1);
    EXPECT_EQ(info.TimeDecay, 0);

    for (const double ratio : {1.0, 10.0}) {
        tagWARRANTOPT one = atTheMoneyCall(0);
        one.conversionRatio = ratio;
        one.T_t = 1;
        one.riskFreeInterestRate = 0;
        one.sd = 0.3;
        ASSERT_TRUE(CBM1976Wrapper::CalMOP_ByB76(one, info));
        const double d2 = (0.5 * 0.09) / 0.3 - 0.3;
        EXPECT_NEAR(info.rho, 100 * CBM1976Wrapper::cumulative(d2), 1e-9);
        // Nothing is divided by a zero warrant price.
        EXPECT_EQ(info.omega, 0);
        EXPECT_EQ(info.IV_Sensitivity, 0);
    }
}

TEST(CBM1976Wrapper, NewtonStepsMoveTowardTheVolatility) {
    // The step's divisor is per share while the price is per warrant, so seven steps only close in.
    tagWARRANTOPT opt = atTheMoneyCall(0.8238);
    tagBSMCALINFO info;
    ASSERT_EQ(CBM1976Wrapper::CalIV_ByCalculous(opt, info), 1);
    EXPECT_GT(opt.sd, 0.18);
    EXPECT_LT(opt.sd, 0.3);
}

}  // namespace
}  // namespace kq
