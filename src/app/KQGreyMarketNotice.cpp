#include "app/KQGreyMarketNotice.h"

#include "foundation/DateUtils.h"

namespace kq {

std::vector<KQGreyMarketNotice::Entry> KQGreyMarketNotice::run(int32_t recordDate,
                                                               const std::vector<std::string>& items,
                                                               int32_t marketDate, int32_t today,
                                                               KQAnPanManager& seen) {
    const int32_t day = marketDate == 0 ? today : marketDate;
    std::vector<Entry> entries;
    if (recordDate == 0 || recordDate != day) {
        return entries;
    }
    for (const std::string& code : items) {
        Entry entry{code, seen.shouldShowInfomation(code, recordDate)};
        if (entry.deliver) {
            seen.saveAnpanInfomation(code, recordDate);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool KQGreyMarketNotice::shouldRequestFile(bool didResetSystem, int hour) {
    return didResetSystem && hour >= kRefreshFirstHour && hour <= kRefreshLastHour;
}

std::string KQGreyMarketNotice::notificationDateText(int32_t date, bool english) {
    return DateUtils::convertDateToStringWithIntValue(date, "yyyyMMdd", english ? "MM/dd/yyyy" : "yyyy-MM-dd");
}

}  // namespace kq
