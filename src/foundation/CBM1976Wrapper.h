#pragma once

#include "foundation/tagBSMCALINFO.h"
#include "foundation/tagWARRANTOPT.h"

namespace kq {

// Black-76 pricing of a warrant on the forward of its underlying, and its implied volatility from the market
// price. Pure arithmetic, no state; safe on any thread.
class CBM1976Wrapper {
public:
    static constexpr double kTradingDaysPerYear = 252;
    // The density's 2π, kept at the precision the published figures were computed with.
    static constexpr double kTwoPi = 6.28318;

    // Bisection: 1 with `info` at the volatility found, 0 with `info` zeroed. Writes `opt.sd`.
    static int CalIV_BySection(tagWARRANTOPT& opt, tagBSMCALINFO& info);
    // Newton steps from `opt.sd`; answers the same way.
    static int CalIV_ByCalculous(tagWARRANTOPT& opt, tagBSMCALINFO& info);
    // One evaluation at `opt.sd`; false, writing nothing, when the conversion ratio is not above 0.
    static bool CalMOP_ByB76(const tagWARRANTOPT& opt, tagBSMCALINFO& info);

    // Φ(x), Abramowitz and Stegun 26.2.17.
    static double normalCDF(double x);
    // Φ(d) as the model asks it: from the positive side.
    static double cumulative(double d);
    static double density(double x);
};

}  // namespace kq
