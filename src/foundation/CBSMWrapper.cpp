/*
 * Values a warrant by checking its inputs, computing d1 and d2 from the yield-adjusted price, and
 * deriving the price and sensitivities from them. The record form unpacks its fields into the
 * field-by-field form, and the bisection search calls the record form as its callback. All routes
 * therefore share one set of input checks and formulas.
 */
#include "foundation/CBSMWrapper.h"

#include "foundation/OptionVolatilitySearch.h"

#include <cmath>

namespace kq {

// The polynomial is evaluated on |x|, which keeps t between 0 and 1; negative arguments use the
// symmetry 1 - upper.
double CBSMWrapper::normalCDF(double x) {
    constexpr double p = 0.2316419;
    constexpr double b1 = 0.31938153;
    constexpr double b2 = -0.356569782;
    constexpr double b3 = 1.781477937;
    constexpr double b4 = -1.821255978;
    constexpr double b5 = 1.33027429;
    const double ax = std::fabs(x);
    const double t = 1.0 / (1.0 + p * ax);
    const double poly = t * (b1 + t * (b2 + t * (b3 + t * (b4 + t * b5))));
    const double upper = 1.0 - 0.3989423 * std::exp(-ax * ax / 2) * poly;
    return x > 0 ? upper : 1.0 - upper;
}

int CBSMWrapper::CalMOP_ByBSM(char callPut, double warrantPrice, double conversionRatio,
                              double currentAssetPrice, double R, double exercisePrice, double T_t,
                              double riskFreeInterestRate, double sd, tagBSMCALINFO& info) {
    // Clearing before any check means that each early return leaves zeros, never figures from a
    // previous evaluation.
    info = {};
    const double inputs[] = {
        warrantPrice, conversionRatio, currentAssetPrice, R, exercisePrice, T_t, riskFreeInterestRate, sd};
    for (const double v : inputs) {
        // The comparisons below would let positive infinity through, and the yield, rate and
        // warrant price have no range check of their own, so NaN and infinity are stopped here.
        if (!std::isfinite(v)) {
            return 0;
        }
    }
    // The formulas divide by the ratio, by σ√T and by the prices' logarithm.
    if (!(conversionRatio > 0) || !(T_t > 0) || !(sd > 0) || !(currentAssetPrice > 0) ||
        !(exercisePrice > 0)) {
        return 0;
    }
    const double c = conversionRatio;
    const double s = currentAssetPrice;
    const double k = exercisePrice;
    const double t = T_t;
    const double r = riskFreeInterestRate;
    const double sigma = sd;
    const double w = warrantPrice;
    const double adjusted = R != 0 ? s * std::exp(-R * t) : s;
    const double rootT = std::sqrt(t);
    // With an adjusted price and strike of 100, a rate of 0.05, one year and volatility 0.2, d1 is
    // 0.05 / 0.2 + 0.1 = 0.35 and d2 is 0.15. The call is then worth about 10.45 per share, or
    // 1.045 per warrant at a ratio of 10.
    const double d1 = (std::log(adjusted / k) + r * t) / (sigma * rootT) + sigma * rootT / 2;
    const double d2 = d1 - sigma * rootT;
    const double n1 = normalCDF(d1);
    const double n2 = normalCDF(d2);
    const double phi1 = std::exp(-d1 * d1 / 2) / std::sqrt(kTwoPi);
    const double discount = std::exp(-r * t);
    // Only the value 1 selects a call; any other value is priced as a put.
    const bool call = callPut == 1;

    const double price =
        call ? (adjusted * n1 - k * discount * n2) / c : (k * discount * (1 - n2) - adjusted * (1 - n1)) / c;
    // The factor 0.01 states vega per percentage point of volatility, whereas rho below is per
    // whole unit of rate.
    const double vega = adjusted * rootT * phi1 * 0.01 / c;
    const double decay = -adjusted * phi1 * sigma / (2 * rootT);
    const double theta = (call ? decay - r * k * discount * n2 : decay + r * k * discount * (1 - n2)) /
                         (kTradingDaysPerYear * c);
    // Moving from call to put subtracts 1, so a call delta of 0.637 corresponds to a put delta of
    // -0.363.
    const double delta = call ? n1 : n1 - 1;

    info.modelledOptionPrice = price;
    info.delta = delta;
    info.gamma = phi1 / (adjusted * sigma * rootT);
    info.vega = vega;
    info.theta = theta;
    info.rho = call ? k * t * discount * n2 / c : -k * t * discount * (1 - n2) / c;
    // One Newton step: the divisor is one share's vega for a whole unit of volatility.
    info.impliedVolitility =
        sigma - (price - w) / (adjusted * rootT * std::exp(-d1 * d1 / 2) * kInverseRootTwoPi);
    // With a zero market price the three relative figures keep the 0 from the reset above.
    if (w != 0) {
        info.IV_Sensitivity = (w + vega) / w * 100 - 100;
        info.TimeDecaysPerDay = (w - theta) / w * 100 - 100;
        // The elasticity follows the delta: a put's is negative.
        info.omega = delta * s / (w * c);
    }
    return 1;
}

// Gives the evaluation the signature the search expects and turns its 1 or 0 into a bool.
bool CBSMWrapper::model(const tagWARRANTOPT& opt, tagBSMCALINFO& info) {
    return CalMOP_ByBSM(opt.isCall, opt.warrantPrice, opt.conversionRatio, opt.currentAssetPrice, opt.R,
                        opt.exercisePrice, opt.T_t, opt.riskFreeInterestRate, opt.sd, info) == 1;
}

int CBSMWrapper::CalIV_BySection(tagWARRANTOPT& opt, tagBSMCALINFO& info) {
    return OptionVolatilitySearch::bySection(opt, info, &model) ? 1 : 0;
}

}  // namespace kq
