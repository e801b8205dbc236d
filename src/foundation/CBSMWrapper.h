#pragma once

#include "foundation/tagBSMCALINFO.h"
#include "foundation/tagWARRANTOPT.h"

namespace kq {

// Black-Scholes-Merton pricing of a warrant on a share or fund with a continuous yield, and its implied
// volatility from the market price: the twin of the Black-76 model for underlyings quoted as shares. Pure
// arithmetic, no state; safe on any thread.
class CBSMWrapper {
public:
    static constexpr double kTradingDaysPerYear = 252;
    // The density's 2π and its root's inverse, at the precision the published figures were computed with.
    static constexpr double kTwoPi = 6.28318;
    static constexpr double kInverseRootTwoPi = 0.3989424488876037;

    // Bisection on (0, 2): 1 with `info` at the volatility found, 0 with `info` zeroed. Writes `opt.sd`.
    static int CalIV_BySection(tagWARRANTOPT& opt, tagBSMCALINFO& info);
    // One evaluation of the fields one by one: 1 with `info` filled; 0 with `info` zeroed when the ratio,
    // the time to expiry or the volatility is not above 0, or an input is not a finite number.
    static int CalMOP_ByBSM(char callPut, double warrantPrice, double conversionRatio,
                            double currentAssetPrice, double R, double exercisePrice, double T_t,
                            double riskFreeInterestRate, double sd, tagBSMCALINFO& info);
    // The same on a record, as the volatility search runs it.
    static bool model(const tagWARRANTOPT& opt, tagBSMCALINFO& info);

    // Φ(x) by the polynomial of this model's published coefficients.
    static double normalCDF(double x);
};

}  // namespace kq
