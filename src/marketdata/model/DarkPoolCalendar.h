#pragma once

#include "marketdata/model/records/VQMinutesTime.h"

#include <cstdint>
#include <string_view>

namespace kq {

// The grey-market calendar of a market, as the trading sessions and the history engine ask it: on which day
// which new listings trade before their listing date, and in which hours. Each market keeps its calendar (read
// from the grey-market file); the quote model only reads it.
class DarkPoolCalendar {
public:
    virtual ~DarkPoolCalendar() = default;

    // True when `code` (with its market letter) trades in the grey market on `today` (yyyymmdd).
    virtual bool isDarkPoolToday(std::string_view code, int32_t today) const = 0;
    // The grey-market session of `code` today, open and close in seconds of the day; a venue's own hours
    // where the code is one of a venue's.
    virtual VQMinutesTime getOpenTime(std::string_view code) const = 0;
    // The general grey-market hours, HHmm.
    virtual int32_t openTime() const = 0;
    virtual int32_t closeTime() const = 0;
};

}  // namespace kq
