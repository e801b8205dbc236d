#pragma once

#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kq::localmarket {

// What the charts need of the data root beyond the day files: the grey-market configuration
// ("bin\Darkpool.ini", naming today as the grey-market day of two securities on two further venues) and the
// trades of the last few days of every Hong Kong security ("Data\History\tradetick\hk\<date>\hk<code>.ht"),
// made to match each day's bar (open, high, low, close and volume), which the file transfer serves to the
// one-day viewer.
class ChartHistoryFiles {
public:
    static constexpr int kTickDays = 5;
    static constexpr int kTicksPerDay = 120;
    // On the demo watchlist, so that its grey-market sign is in sight.
    static constexpr std::string_view kGreyMarketCode = "E08017";

    static bool write(const SecurityUniverse& universe, const std::filesystem::path& root, int32_t today,
                      std::string* error);

    static std::string darkPoolIni(int32_t today);
    // A tick file: the head ("tradetick", a zero check, the count at byte 25) and 22-byte trade records.
    static Bytes tickFile(int32_t date, float open, float high, float low, float close, double shares);
    static std::filesystem::path tickFilePath(const SecurityUniverse::Security& security, int32_t date);
};

}  // namespace kq::localmarket
