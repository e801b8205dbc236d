#pragma once

#include "features/chart/core/ResponseTradingSignal.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kq {

// The trading signals of one security as the day chart marks them: one signal per date (a later one of the
// same date replaces an earlier one), and the latest signal of the answer, which gets the disc with its
// direction and price instead of a small icon.
struct KlineTrendDic {
    std::map<int32_t, TradingSignalInList> byDate;
    // The date under which the latest signal is kept; none for an empty answer.
    std::optional<int32_t> lastDate;

    static KlineTrendDic convertTrendSignalArrToDictionary(const std::vector<TradingSignalInList>& list);
    const TradingSignalInList* signalOfDate(int32_t date) const;
    bool isLast(int32_t date) const { return lastDate && *lastDate == date; }
};

}  // namespace kq
