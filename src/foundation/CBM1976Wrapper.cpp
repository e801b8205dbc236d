/*
 * Prices a warrant from a record of market inputs and fills a result record with the price and its
 * sensitivities. One evaluation turns the forward into d1 and d2, takes their normal probabilities
 * and derives the figures from those shared terms. The implied-volatility entries pass that
 * evaluation to a common search as a callback, so a change to the formula moves their results too.
 */
#include "foundation/CBM1976Wrapper.h"

#include "foundation/OptionVolatilitySearch.h"

#include <cmath>

namespace kq {

double CBM1976Wrapper::normalCDF(double x) {
    constexpr double p = 0.2316419;
    constexpr double b1 = 0.319381530;
    constexpr double b2 = -0.356563782;
    constexpr double b3 = 1.781477937;
    constexpr double b4 = -1.821255978;
    constexpr double b5 = 1.330274429;
    const double ax = std::fabs(x);
    const double t = 1.0 / (1.0 + p * ax);
    const double poly = t * (b1 + t * (b2 + t * (b3 + t * (b4 + t * b5))));
    const double phi = 1.0 - density(ax) * poly;
    return x >= 0 ? phi : 1.0 - phi;
}

double CBM1976Wrapper::cumulative(double d) {
    return d > 0 ? normalCDF(d) : 1.0 - normalCDF(std::fabs(d));
}

double CBM1976Wrapper::density(double x) {
    return std::exp(-x * x / 2) / std::sqrt(kTwoPi);
}

bool CBM1976Wrapper::CalMOP_ByB76(const tagWARRANTOPT& opt, tagBSMCALINFO& info) {
    const double cr = opt.conversionRatio;
    // Written as a negation so that a NaN ratio is refused too. The caller must supply time,
    // volatility, price and strike above 0, since the formulas below divide by them or take their
    // logarithm.
    if (!(cr > 0)) {
        return false;
    }
    const double s = opt.currentAssetPrice;
    const double k = opt.exercisePrice;
    const double t = opt.T_t;
    const double r = opt.riskFreeInterestRate;
    const double sigma = opt.sd;
    const double w = opt.warrantPrice;
    const double f = opt.R != 0 ? s * std::exp(-opt.R * t) : s;
    const double rootT = std::sqrt(t);
    const double d1 = (std::log(f / k) + 0.5 * sigma * sigma * t) / (sigma * rootT);
    const double d2 = d1 - sigma * rootT;
    const double n1 = cumulative(d1);
    const double n2 = cumulative(d2);
    const double discount = std::exp(-r * t);
    const double nd1 = density(d1);
    const bool call = opt.isCall == 1;

    const double price =
        call ? discount * (f * n1 - k * n2) / cr : (k * discount * (1 - n2) - f * discount * (1 - n1)) / cr;
    const double vega = f * rootT * nd1 * 0.01 / cr;
    const double decay = -f * nd1 * sigma / (2 * rootT);
    // Dividing by the trading days turns a yearly decay into a daily one, and the ratio brings it
    // from one share to one warrant.
    const double theta = (call ? decay - r * k * discount * n2 : decay + r * k * discount * (1 - n2)) /
                         (kTradingDaysPerYear * cr);

    info.modelledOptionPrice = price;
    info.delta = call ? n1 : n1 - 1;
    info.gamma = nd1 / (f * sigma * rootT);
    info.vega = vega;
    info.theta = theta;
    info.rho = call ? k * t * discount * n2 : -k * t * discount * (1 - n2);
    info.impliedVolitility = sigma - (price - w) / (f * rootT * nd1);
    // This comes to vega as a percentage of the market price: w = 2 and vega = 0.05 give 2.05 / 2
    // * 100 - 100 = 2.5. A zero price answers 0 instead of dividing by it.
    info.IV_Sensitivity = w == 0 ? 0 : (w + vega) / w * 100 - 100;
    info.TimeDecaysPerDay = w == 0 ? 0 : (w - theta) / w * 100 - 100;
    info.omega = w == 0 ? 0 : s * n1 / (w * cr);
    return true;
}

int CBM1976Wrapper::CalIV_BySection(tagWARRANTOPT& opt, tagBSMCALINFO& info) {
    return OptionVolatilitySearch::bySection(opt, info, &CalMOP_ByB76) ? 1 : 0;
}

int CBM1976Wrapper::CalIV_ByCalculous(tagWARRANTOPT& opt, tagBSMCALINFO& info) {
    return OptionVolatilitySearch::byCalculous(opt, info, &CalMOP_ByB76) ? 1 : 0;
}

}  // namespace kq
