#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class DayBarDiao;
class VEZItemHisDataDayResponse;
class VEZItemHisDataMinuteResponse;
class VEZItemHistoryDataResponse;

// The local bar caches: per security, its day bars (<root>/Data/History/Day/<market>/<market><code>.Day),
// one-minute bars (History/Minute/…/.Hmn) and fifteen-minute bars (History/15Minutes/…/.FIN), merged with
// every completed history reply so that the next request asks the server only for what is missing. A day
// file holds the bars as the reply's 36-byte records, back to back; a minute file is the keyed archive of the
// whole minute reply (its bars and its count of days). Every file is written whole and atomically, so a
// reader sees the old series or the new one.
class KQHistoryBarCache {
public:
    using Days = std::vector<std::shared_ptr<DayBarDiao>>;
    // The two minute periods that have a cache.
    static constexpr int32_t kOneMinute = 1;
    static constexpr int32_t kFifteenMinutes = 15;

    // Nothing for an empty code.
    static std::optional<std::string> dayFilePath(const std::string& stockCode);
    // The stored list; none when the file is missing or cannot be read back.
    static std::optional<Days> readDays(const std::string& path);
    static bool writeDays(const std::string& path, const Days& days);

    // Merges the reply into its security's file; a reply that continues the file gets the whole series.
    static void onReceiveVEZItemHisDataDayResponse(VEZItemHisDataDayResponse& response);
    // The same for the day bars of an item-history reply (10009), which become the whole series when they
    // continue the file. With no file yet a Taiwan security's file gets the reply's ex-rights-adjusted bars.
    static void onReceiveVEZItemHistoryDataDayResponse(VEZItemHistoryDataResponse& response);

    // Nothing for an empty code or a period without a cache.
    static std::optional<std::string> minuteFilePath(const std::string& stockCode, int32_t period);
    // The stored reply; null when the file is missing or cannot be read back.
    static std::shared_ptr<VEZItemHisDataMinuteResponse> readMinutes(const std::string& path);
    static bool writeMinutes(const std::string& path, const VEZItemHisDataMinuteResponse& minutes);
    // Merges the reply into the cache of its period (1 or 15; other periods are not cached). A reply that
    // continues the file gets the whole series and the whole count of days.
    static void onReceiveVEZItemHisDataMinuteResponse(VEZItemHisDataMinuteResponse& response);
    static void onReceive1VEZItemHisDataMinuteResponse(VEZItemHisDataMinuteResponse& response);
    static void onReceive15VEZItemHisDataMinuteResponse(VEZItemHisDataMinuteResponse& response);

private:
    // Merges `received` into the day file at `path`, storing `firstStore` when there is no file yet; the
    // joined series when `received` continues the file, else nothing.
    static std::optional<Days> mergeDays(const std::string& path, const Days& received,
                                         const Days& firstStore);
    // <folder>/<market>/<market><code><extension>; nothing for a code that could name another folder.
    static std::optional<std::string> filePath(const std::string& folder, const std::string& stockCode,
                                               const char* extension);
    static void mergeMinutes(VEZItemHisDataMinuteResponse& response, int32_t period);
};

}  // namespace kq
