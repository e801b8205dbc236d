#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

#include <nlohmann/json.hpp>

namespace kq::localmarket {

// The bar history of the local market: day bars (11002 → 11003, and the item-history request 10008 → 10009
// that the terminal sends for Taiwan codes) and minute bars of the last days (11000 → 11001, one-minute or
// fifteen-minute bars). The day bars are those of the data root's day files (DataRootWriter::dayBars), so
// a chart reads the same history whichever way it asks; the minute bars of a past day are a walk from that
// day's open to its close inside its high and low, seeded by the code and the date, across the exchange's
// sessions.
//
// A request that describes what the client holds gets only the days after it, when what it holds ends on a
// day this server has; otherwise it gets the whole history. Unknown codes get an empty history.
class HistoryDesk {
public:
    static constexpr int16_t kTypeDayRequest = 11002;
    static constexpr int16_t kTypeDayReply = 11003;
    static constexpr int16_t kTypeMinuteRequest = 11000;
    static constexpr int16_t kTypeMinuteReply = 11001;
    static constexpr int16_t kTypeItemHistoryRequest = 10008;
    static constexpr int16_t kTypeItemHistoryReply = 10009;
    // Days of minute history served: one-minute bars are many, fifteen-minute bars go further back.
    static constexpr int kOneMinuteDays = 10;
    static constexpr int kQuarterHourDays = 60;
    // The price type the minute replies carry.
    static constexpr int32_t kPriceType = 2;

    struct DayBar {
        int32_t date = 0;
        float open = 0;
        float high = 0;
        float low = 0;
        float close = 0;
        double share = 0;
        double turnover = 0;
    };
    struct MinuteBar {
        uint16_t time = 0;  // HHmm, the bar's last minute
        float open = 0;
        float high = 0;
        float low = 0;
        float close = 0;
        int32_t share = 0;
        float turnover = 0;
    };

    // `today` (yyyymmdd) of an exchange: the first day without history; unset: today in China.
    explicit HistoryDesk(const SecurityUniverse& universe,
                         std::function<int32_t(SecurityUniverse::Exchange)> today = {});

    // Changes the day bars of a code before they are served: the administration desk's deletions and
    // corrections. Set before the server starts; it is called from the server's thread.
    using DayBarEdit = std::function<void(const std::string& code, std::vector<DayBar>& bars)>;
    void setDayBarEdit(DayBarEdit edit) { m_dayBarEdit = std::move(edit); }

    static const std::vector<int16_t>& requestTypes();
    static bool handles(int16_t type);
    // The reply frames to one request frame (head included).
    std::vector<Bytes> answer(int16_t type, ByteView frame) const;

    std::vector<DayBar> dayBars(const SecurityUniverse::Security& security) const;
    // Every this many day bars the history carries a trading signal.
    static constexpr size_t kSignalSpacing = 20;
    // The trading signals of `code` between two dates (yyyymmdd, inclusive), as the API's list: one entry a
    // signal, [date, "B" or "S", entry price as text, days until the next]. A signal stands on every
    // kSignalSpacing-th day bar and turns to long when the close five bars on is higher, else to short.
    nlohmann::json tradingSignals(const std::string& code, int32_t begin, int32_t end) const;

    // The minute bars of one past day of `day`, `period` 1 or 15 minutes.
    static std::vector<MinuteBar> minuteBars(const SecurityUniverse::Security& security, const DayBar& day,
                                             int32_t period);

private:
    std::vector<Bytes> dayHistory(ByteView frame) const;
    std::vector<Bytes> minuteHistory(ByteView frame) const;
    std::vector<Bytes> itemHistory(ByteView frame) const;

    const SecurityUniverse& m_universe;
    std::function<int32_t(SecurityUniverse::Exchange)> m_today;
    DayBarEdit m_dayBarEdit;
};

}  // namespace kq::localmarket
