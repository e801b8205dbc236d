#pragma once

#include "foundation/tagBSMCALINFO.h"
#include "foundation/tagWARRANTOPT.h"

namespace kq {

// The implied-volatility searches shared by the option models: a model is one evaluation at the input's `sd`
// that fills the figures and answers false when it cannot price. Pure functions, safe on any thread.
class OptionVolatilitySearch {
public:
    using Model = bool (*)(const tagWARRANTOPT& opt, tagBSMCALINFO& info);

    static constexpr double kLowestVolatility = 0;
    static constexpr double kHighestVolatility = 2;
    static constexpr int kMaxSteps = 50;
    static constexpr double kPriceTolerance = 0.00005;
    static constexpr double kIntervalTolerance = 0.00001;
    static constexpr int kMaxNewtonSteps = 7;
    static constexpr double kNewtonTolerance = 0.0001;
    // Five calendar days, in years, for the time decay.
    static constexpr double kTimeDecayYears = 5.0 / 365.0;

    // Bisection on (0, 2). True with `info` filled at the volatility found; false with `info` zeroed when the
    // model cannot run or an estimate leaves (0, 2). An expiry not ahead (T <= 0), or inputs that are not
    // numbers, never reach the model: the formulas divide by the square root of T.
    static bool bySection(tagWARRANTOPT& opt, tagBSMCALINFO& info, Model model);
    // Newton steps from the caller's `sd`, with the same guard on the inputs.
    static bool byCalculous(tagWARRANTOPT& opt, tagBSMCALINFO& info, Model model);

    // Whether the inputs can be priced at all.
    static bool isPriceable(const tagWARRANTOPT& opt);
    // Sets `info.TimeDecay` from an evaluation five days nearer expiry.
    static void timeDecay(const tagWARRANTOPT& opt, tagBSMCALINFO& info, Model model);
};

}  // namespace kq
