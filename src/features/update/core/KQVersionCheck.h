#pragma once

#include "foundation/CvDataModel.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// When the served update record offers a newer release and whether the user is to be asked now: the rules of
// the version check, without its screens. The two process-wide flags live here. Main thread only.
class KQVersionCheck {
public:
    using Date = std::chrono::system_clock::time_point;

    static constexpr std::string_view kRemindLaterKey = "updateTimeIZKey";
    static constexpr std::string_view kForcedUpdateWord = "fu";
    static constexpr std::string_view kSevenDayLevel2Word = "7dayslv2";
    static constexpr std::string_view kForcedTradeCommand = "#fu";
    static constexpr std::chrono::seconds kRemindLaterQuiet{86400};

    // What a check decided.
    struct Decision {
        // The record is in force: the user's market-data package offers are switched on.
        bool openPurchase = false;
        bool show = false;
        bool forced = false;
        std::string version;
        std::string content;
        std::string url;
    };

    // Whether `offered` is a newer release than `running`. Versions compare component by component as
    // numbers (3.2.10 is newer than 3.2.9; 3.10 is newer than 3.1); a missing component counts as 0 and an
    // empty or unreadable version is never newer.
    static bool isNewer(std::string_view offered, std::string_view running);

    // The public edition's check of the application configuration's record.
    static Decision checkForKTH(const CvDataModel& record, std::string_view running,
                                std::optional<Date> remindLater, Date now);
    // A broker edition's check of the broker trade configuration's record.
    static Decision checkForTrade(const CvDataModel& record, std::string_view running,
                                  std::optional<Date> remindLater, Date now);

    // Set by a record that orders the update; read by the prompt's upgrade button.
    static bool forcedUpdate();
    static void setForcedUpdate(bool value);
    // Set once a public-edition command offers the seven-day level-2 package; never cleared.
    static bool sevenDayLevel2();
    static void resetForTesting();

    // Whether a remind-later choice still silences the prompt at `now` (less than a day away either way).
    static bool isQuiet(std::optional<Date> remindLater, Date now);
};

}  // namespace kq
