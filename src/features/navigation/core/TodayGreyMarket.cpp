/*
 * Releases the calendar's codes only when its date is set and equals the market's day.
 */
#include "features/navigation/core/TodayGreyMarket.h"

#include "marketdata/model/records/KQDarkPool.h"

namespace kq {

std::optional<std::vector<std::string>> TodayGreyMarket::codesOfToday(const KQDarkPool* calendar,
                                                                      int32_t marketDate, int32_t today) {
    const int32_t day = marketDate != 0 ? marketDate : today;
    if (!calendar || calendar->date() == 0 || calendar->date() != day) return std::nullopt;
    // A matching calendar without a list gives an empty vector, which callers can tell from
    // nullopt.
    return calendar->itemArray().value_or(std::vector<std::string>());
}

}  // namespace kq
