#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class KQDarkPool;

// The launcher's grey-market check: the grey-market securities of the Hong Kong market's current day, whose
// broker queues it opens one by one. Qt-free.
struct TodayGreyMarket {
    // The calendar's codes, in its order, when its date is the market's date (`marketDate`, or `today` while
    // the market has no date yet); none when the calendar is of another day or missing.
    static std::optional<std::vector<std::string>> codesOfToday(const KQDarkPool* calendar,
                                                                int32_t marketDate, int32_t today);
};

}  // namespace kq
