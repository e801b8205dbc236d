#include "foundation/OptionVolatilitySearch.h"

#include <cmath>

namespace kq {

bool OptionVolatilitySearch::isPriceable(const tagWARRANTOPT& opt) {
    const double values[] = {
        opt.warrantPrice, opt.conversionRatio,     opt.currentAssetPrice, opt.R, opt.exercisePrice,
        opt.T_t,          opt.riskFreeInterestRate};
    for (const double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return opt.T_t > 0 && opt.currentAssetPrice > 0 && opt.exercisePrice > 0;
}

void OptionVolatilitySearch::timeDecay(const tagWARRANTOPT& opt, tagBSMCALINFO& info, Model model) {
    info.TimeDecay = 0;
    tagWARRANTOPT nearer = opt;
    nearer.T_t -= kTimeDecayYears;
    if (!(nearer.T_t > 0)) {
        return;
    }
    tagBSMCALINFO later;
    if (model(nearer, later) && info.theta != 0) {
        info.TimeDecay = later.theta / info.theta * 100 - 100;
    }
}

bool OptionVolatilitySearch::bySection(tagWARRANTOPT& opt, tagBSMCALINFO& info, Model model) {
    info = {};
    if (!isPriceable(opt)) {
        return false;
    }
    double lo = kLowestVolatility;
    double hi = kHighestVolatility;
    double mid = 0;
    for (int count = 0; count < kMaxSteps; ++count) {
        mid = (lo + hi) / 2;
        opt.sd = mid;
        if (!model(opt, info) || !(info.impliedVolitility > kLowestVolatility) ||
            !(info.impliedVolitility < kHighestVolatility)) {
            info = {};
            return false;
        }
        const double price = info.modelledOptionPrice;
        if (opt.warrantPrice > price) {
            lo = mid;
        } else {
            hi = mid;
        }
        if (std::fabs(price - opt.warrantPrice) <= kPriceTolerance || hi - lo <= kIntervalTolerance) {
            break;
        }
    }
    tagWARRANTOPT copy = opt;
    copy.sd = mid;
    timeDecay(copy, info, model);
    info.impliedVolitility = mid;
    return true;
}

bool OptionVolatilitySearch::byCalculous(tagWARRANTOPT& opt, tagBSMCALINFO& info, Model model) {
    info = {};
    if (!isPriceable(opt)) {
        return false;
    }
    for (int steps = 0; steps < kMaxNewtonSteps; ++steps) {
        if (!model(opt, info)) {
            info = {};
            return false;
        }
        if (std::fabs(opt.warrantPrice - info.modelledOptionPrice) <= kNewtonTolerance) {
            break;
        }
        opt.sd = info.impliedVolitility;
    }
    timeDecay(opt, info, model);
    return true;
}

}  // namespace kq
