#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class DayBarDiao;
class VEZItemHisDataDayResponse;

// The local day-bar cache: one file per security (<root>/Data/History/Day/<market>/<market><code>.Day) of its
// day bars, oldest first, merged with every completed day-bar reply so that the next request asks the server
// only for what is missing. A file holds the bars as the reply's 36-byte records, back to back, and is
// written whole and atomically, so a reader sees the old list or the new one.
class KQHistoryBarCache {
public:
    using Days = std::vector<std::shared_ptr<DayBarDiao>>;

    // Nothing for an empty code.
    static std::optional<std::string> dayFilePath(const std::string& stockCode);
    // The stored list; none when the file is missing or cannot be read back.
    static std::optional<Days> readDays(const std::string& path);
    static bool writeDays(const std::string& path, const Days& days);

    // Merges the reply into its security's file; a reply that continues the file gets the whole series.
    static void onReceiveVEZItemHisDataDayResponse(VEZItemHisDataDayResponse& response);
};

}  // namespace kq
