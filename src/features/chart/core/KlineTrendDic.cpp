#include "features/chart/core/KlineTrendDic.h"

namespace kq {

KlineTrendDic KlineTrendDic::convertTrendSignalArrToDictionary(const std::vector<TradingSignalInList>& list) {
    KlineTrendDic dic;
    for (const auto& signal : list) {
        dic.byDate[static_cast<int32_t>(signal.m_date)] = signal;
    }
    if (!list.empty()) {
        // The last entry is also the one its date keeps, so the latest signal is found by its date.
        dic.lastDate = static_cast<int32_t>(list.back().m_date);
    }
    return dic;
}

const TradingSignalInList* KlineTrendDic::signalOfDate(int32_t date) const {
    const auto found = byDate.find(date);
    return found == byDate.end() ? nullptr : &found->second;
}

}  // namespace kq
