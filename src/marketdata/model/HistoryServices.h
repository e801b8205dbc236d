#pragma once

#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/VQMinutesTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class CMarket;
class DarkPoolCalendar;

// What the history engine and the trading sessions need of the market-data service layer, its request proxy
// and the grey-market calendars. The service layer implements it and hands it to the engine at start-up.
// Every answer defaults to "nothing", so without a service layer the model still works: market default
// sessions, no stored history, no grey market.
//
// Threads: the engine calls it on the caller's queue (chart requests on the main queue, the past-day
// time-sharing build on a background queue) and never while holding a lock of its own.
class HistoryServices {
public:
    virtual ~HistoryServices() = default;

    // --- Request proxy

    // The day bars stored for `code` (with its market letter), oldest first; empty when none are stored.
    // Unless the stored bars already end on the day before the market date, a day-history request goes out
    // and its reply reaches the engine later. `sender` tells the request layer which screen asked; it is
    // passed on and never dereferenced.
    virtual std::vector<DayBarDiao> requestItemHisDataDayWithStockCode(const std::string& /*code*/,
                                                                       const void* /*sender*/) {
        return {};
    }
    // The day bars stored for `code`, oldest first, asking the server for nothing.
    virtual std::vector<DayBarDiao> storedItemHisDataDayWithStockCode(const std::string& /*code*/) {
        return {};
    }
    // The same for the stored minute bars of `periodArg` minutes (1 or 15; nothing for any other period).
    virtual std::vector<DayBarDiao> requestItemHisDataMinuteWithStockCode(const std::string& /*code*/,
                                                                          const void* /*sender*/,
                                                                          int32_t /*periodArg*/) {
        return {};
    }

    // --- Service layer

    // The trading sessions valid for `code` on `date` (yyyymmdd), open and close in seconds of the day.
    virtual std::vector<VQMinutesTime> getStockHisOpenTime_TotalMinutes_WithStockCode(
        const std::string& /*code*/, int32_t /*date*/) {
        return {};
    }
    // The security type of the code's base information; nothing for an unknown code.
    virtual std::optional<std::string> securityTypeOfStockCode(const std::string& /*code*/) {
        return std::nullopt;
    }
    // The listing date (yyyymmdd) of the code's item in the group file; nothing when the file has no such
    // item.
    virtual std::optional<int32_t> listingDateOfStockCode(std::string_view /*code*/) { return std::nullopt; }
    // The grey-market calendar of `market`; null when it keeps none. By default the market's own.
    virtual std::shared_ptr<const DarkPoolCalendar> darkPoolOfMarket(const CMarket& market);
};

}  // namespace kq
