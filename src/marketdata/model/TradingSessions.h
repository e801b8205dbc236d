#pragma once

#include "marketdata/model/records/VQMinutesTime.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kq {

class CMarket;
class CStock;
class HistoryServices;

// The trading sessions of a security: today's, those of a past trading day, and whether its market is open
// now. They come from the session table of the security's base information when it has one, else from the
// defaults of its market. Hong Kong changed its hours on 7 March 2011, 5 March 2012, 8 April 2013 and
// 22 July 2016, which matters when a past day is drawn, and a new listing trades in the grey market before
// it lists, in hours of that market's calendar.
//
// Two time forms are used and every operation says which it answers: seconds of the day (09:30 is 34200)
// and HHmmss (09:30 is 93000). Every call builds a new list from what the stock and its market hold at that
// moment; nothing is stored.
class TradingSessions {
public:
    using SessionList = std::vector<VQMinutesTime>;

    // The Hong Kong hour changes, yyyymmdd.
    static constexpr int64_t kHKHoursChange2011 = 20110307;
    static constexpr int64_t kHKHoursChange2012 = 20120305;
    static constexpr int64_t kHKEveningChange2013 = 20130408;
    static constexpr int64_t kHKEveningChange2016 = 20160722;

    // `services` may be null: then there is no grey market and no group file.
    explicit TradingSessions(std::shared_ptr<HistoryServices> services = nullptr);

    // The market letter of the stock's market; 0 when the stock has no market.
    static char marketTypeOf(const CStock& stock);
    static std::shared_ptr<CMarket> marketOf(const CStock& stock);

    // Today's sessions, seconds of the day. `forPastDay` is set when they will serve a past day.
    SessionList getOpenTimeTotalMinutes(CStock& stock, bool forPastDay) const;
    // The same in HHmmss.
    SessionList getOpenTimeHHmmss(CStock& stock, bool forPastDay) const;

    // The sessions of the past `date`, derived from today's `nowOpenTime` (seconds); `anpan` asks for the
    // grey-market session before the security's listing date.
    SessionList GetStockHisOpenTimeTotalMinutes(CStock& stock, int64_t date, SessionList nowOpenTime,
                                                bool anpan) const;
    // The same with today's sessions and the answer in HHmmss.
    SessionList GetStockHisOpenTimeHHmmss(CStock& stock, int64_t date, SessionList nowOpenTimeHHmmss,
                                          bool anpan) const;
    // Today's sessions in seconds, the answer in HHmmss.
    SessionList GetStockHisOpenTimeHHmmssFromTotalMinutes(CStock& stock, int64_t date,
                                                          SessionList nowOpenTime, bool anpan) const;

    // The market clock, read under the stock lock, lies in a session and more than `tolerance` seconds
    // before its close.
    bool isOpenMarket(CStock& stock, float tolerance) const;
    // The market clock, read under the stock lock, lies between the day's first open and last close, the
    // midday break included.
    bool isInOpenMarket(CStock& stock) const;

    // --- The rules themselves, for callers that hold the inputs already.

    // The default sessions of a market letter, seconds of the day.
    static SessionList defaultSessions(char marketType, char securityType, int32_t marketDate,
                                       std::string_view code, bool forPastDay);
    // Today's Hong Kong sessions (seconds) turned into those of the past `date`.
    static SessionList adjustHongKongSessions(int64_t date, SessionList sessions);

    static SessionList toSeconds(SessionList hhmmss);
    static SessionList toHHmmss(SessionList seconds);

private:
    std::shared_ptr<HistoryServices> m_services;
};

}  // namespace kq
