#pragma once

#include "app/core/KQAnPanManager.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The rules of the grey-market notice of the day: which stocks go into the notice bar (all of the day's, at
// every run) and which of them also get a desktop notification (each stock once a day per user); when the
// grey-market file is asked for again after a re-login; how the notification writes the day. No screens.
class KQGreyMarketNotice {
public:
    // The notice runs this long after it is asked for, and the file request this long after a re-login.
    static constexpr double kDelaySeconds = 4.0;
    static constexpr double kReLoginDelaySeconds = 4.0;
    static constexpr double kFileRequestTimeOut = 3.0;
    // The morning hours in which a re-login asks for the file again, both included.
    static constexpr int kRefreshFirstHour = 8;
    static constexpr int kRefreshLastHour = 12;
    // The market whose grey-market record and quote date are read.
    static constexpr std::string_view kMarketCode = "EHSI";
    static constexpr std::string_view kTitleKey = "todayAnPan";
    static constexpr std::string_view kBarFormat = "%@%@(%@)";
    static constexpr std::string_view kTitleFormat = "%@    %@";
    static constexpr std::string_view kMessageFormat = "%@(%@)";

    struct Entry {
        std::string code;
        // A desktop notification is due as well as the bar's entry.
        bool deliver = false;
    };

    // The day's entries in the file's order, recording each delivered one in `seen`. Nothing when the record
    // has no date or is of another day than the market's (a market date of 0 means `today`).
    static std::vector<Entry> run(int32_t recordDate, const std::vector<std::string>& items, int32_t marketDate,
                                  int32_t today, KQAnPanManager& seen);
    // A re-login asks for the file again only after the day's reset is over, between 08:00 and 12:59.
    static bool shouldRequestFile(bool didResetSystem, int hour);
    // 01/31/2026 in English, 2026-01-31 otherwise.
    static std::string notificationDateText(int32_t date, bool english);
};

}  // namespace kq
