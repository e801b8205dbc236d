/*
 * Works out when a security trades, today or on a past day, and tests the market clock against the
 * result. Today's sessions come from the first source that has them: the grey-market calendar, the
 * security's own table, then the defaults of its market. Past Hong Kong days start from today's
 * list and are rewritten by date. The rules compare seconds of the day, so the HHmmss variants
 * convert on the way in or out and share the same path.
 */
#include "marketdata/model/TradingSessions.h"

#include "foundation/Tools.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/DarkPoolCalendar.h"
#include "marketdata/model/HistoryServices.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ReportBase.h"

#include <mutex>
#include <string>
#include <utility>

namespace kq {

namespace {

constexpr int32_t secondsOf(int32_t hours, int32_t minutes) {
    return hours * 3600 + minutes * 60;
}

constexpr int32_t k0915 = secondsOf(9, 15);
constexpr int32_t k0930 = secondsOf(9, 30);
constexpr int32_t k0945 = secondsOf(9, 45);
constexpr int32_t k1000 = secondsOf(10, 0);
constexpr int32_t k1130 = secondsOf(11, 30);
constexpr int32_t k1200 = secondsOf(12, 0);
constexpr int32_t k1230 = secondsOf(12, 30);
constexpr int32_t k1300 = secondsOf(13, 0);
constexpr int32_t k1330 = secondsOf(13, 30);
constexpr int32_t k1430 = secondsOf(14, 30);
constexpr int32_t k1500 = secondsOf(15, 0);
constexpr int32_t k1530 = secondsOf(15, 30);
constexpr int32_t k1600 = secondsOf(16, 0);
constexpr int32_t k1615 = secondsOf(16, 15);
constexpr int32_t k1700 = secondsOf(17, 0);

// HHmm of the grey-market calendar → seconds of the day.
int32_t hhmmToSeconds(int32_t hhmm) {
    // For example, 930 splits into 9 and 30 and gives 34200.
    return secondsOf(hhmm / 100, hhmm % 100);
}

std::string codeOf(CStock& stock) {
    return stock.baseInfo()->itemcode().value_or(std::string());
}

}  // namespace

TradingSessions::TradingSessions(std::shared_ptr<HistoryServices> services)
    : m_services(std::move(services)) {}

// Null when the stock has no market or when its market is not a CMarket; callers test for both at
// once.
std::shared_ptr<CMarket> TradingSessions::marketOf(const CStock& stock) {
    return std::dynamic_pointer_cast<CMarket>(stock.market());
}

char TradingSessions::marketTypeOf(const CStock& stock) {
    const auto market = marketOf(stock);
    return market ? market->marketType() : 0;
}

TradingSessions::SessionList TradingSessions::getOpenTimeTotalMinutes(CStock& stock, bool forPastDay) const {
    // The base information is filled when the market loads and is only read afterwards.
    const auto info = stock.baseInfo();
    const std::string code = info->itemcode().value_or(std::string());
    const auto market = marketOf(stock);
    const char marketType = market ? market->marketType() : 0;
    const int32_t marketDate = stock.date();

    // The grey market comes first because it replaces the whole day with a single session,
    // whatever the security's own table says.
    if (marketType == 'E' && market && m_services) {
        const auto darkPool = m_services->darkPoolOfMarket(*market);
        if (darkPool && darkPool->isDarkPoolToday(code, marketDate)) {
            return {darkPool->getOpenTime(code)};
        }
    }
    // The table is kept in HHmmss, hence the conversion; the defaults below are in seconds
    // already.
    if (!info->minuteTime().empty()) {
        return toSeconds(info->minuteTime());
    }
    return defaultSessions(marketType, info->getSecurityType(), marketDate, code, forPastDay);
}

TradingSessions::SessionList TradingSessions::getOpenTimeHHmmss(CStock& stock, bool forPastDay) const {
    return toHHmmss(getOpenTimeTotalMinutes(stock, forPastDay));
}

TradingSessions::SessionList TradingSessions::defaultSessions(char marketType, char securityType,
                                                              int32_t marketDate, std::string_view code,
                                                              bool forPastDay) {
    if (marketType == 'E') {
        // In each of the three periods these two types open 15 minutes before the other securities
        // and close 15 minutes after them, for example 09:15 to 16:15 against 09:30 to 16:00.
        const bool futures = securityType == 'F' || securityType == 'O';
        // Each change date is the first day of the new hours, so the comparison is strict:
        // 20110304 still gets 10:00-12:30 and 14:30-16:00, while 20110307 gets 09:30-12:00 and
        // 13:30-16:00.
        if (marketDate < kHKHoursChange2011) {
            return futures ? SessionList{{k0945, k1230}, {k1430, k1615}}
                           : SessionList{{k1000, k1230}, {k1430, k1600}};
        }
        if (marketDate < kHKHoursChange2012) {
            return futures ? SessionList{{k0915, k1200}, {k1330, k1615}}
                           : SessionList{{k0930, k1200}, {k1330, k1600}};
        }
        return futures ? SessionList{{k0915, k1200}, {k1300, k1615}}
                       : SessionList{{k0930, k1200}, {k1300, k1600}};
    }
    if (marketType == 'N') {
        return {{k0930, k1600}};
    }
    // This one code keeps a 12:00 and 16:00 close although its market letter is neither E nor N,
    // so it is tested before the general hours.
    if (code == "BHKDQB") {
        return {{k0930, k1200}, {k1300, k1600}};
    }
    // The STAR market's after-hours fixed-price session runs to 15:30; a past day is drawn to the close.
    if (!forPastDay && ReportBase::isKeChuang(code)) {
        return {{k0930, k1130}, {k1300, k1530}};
    }
    return {{k0930, k1130}, {k1300, k1500}};
}

TradingSessions::SessionList TradingSessions::GetStockHisOpenTimeTotalMinutes(CStock& stock, int64_t date,
                                                                              SessionList nowOpenTime,
                                                                              bool anpan) const {
    const auto market = marketOf(stock);
    // Only market E has dated rules. Today, a later date and other markets get the given list back
    // unchanged.
    if (!market || market->marketType() != 'E' || date >= stock.date()) {
        return nowOpenTime;
    }
    if (anpan && m_services) {
        const std::string code = codeOf(stock);
        const auto listingDate = m_services->listingDateOfStockCode(code);
        const auto darkPool = m_services->darkPoolOfMarket(*market);
        // Strictly before the listing date: the listing day itself already has normal hours. If
        // the listing date or the calendar is unknown, the dated rules below apply instead.
        if (listingDate && darkPool && date < *listingDate) {
            return {{hhmmToSeconds(darkPool->openTime()), hhmmToSeconds(darkPool->closeTime())}};
        }
    }
    return adjustHongKongSessions(date, std::move(nowOpenTime));
}

// Recognises today's hours by their exact opens and closes, so a time that matches none of them is
// kept. For example, 09:30-12:00 and 13:00-16:00 become 10:00-12:30 and 14:30-16:00 for 20110301,
// but for 20120301 only the afternoon open changes, to 13:30. Lists of other than two or three
// sessions come back as they are.
TradingSessions::SessionList TradingSessions::adjustHongKongSessions(int64_t date, SessionList sessions) {
    if (sessions.size() == 2) {
        VQMinutesTime& morning = sessions[0];
        VQMinutesTime& afternoon = sessions[1];
        if (date < kHKHoursChange2011) {
            if (morning.open() == k0915) {
                morning.setOpen(k0945);
            } else if (morning.open() == k0930) {
                morning.setOpen(k1000);
            }
            if (morning.close() == k1200) {
                morning.setClose(k1230);
            }
        }
        if (afternoon.open() == k1330 || afternoon.open() == k1300) {
            if (date < kHKHoursChange2011) {
                afternoon.setOpen(k1430);
            } else if (date < kHKHoursChange2012) {
                afternoon.setOpen(k1330);
            }
        }
    } else if (sessions.size() == 3) {
        // A day session split at lunch plus the evening session of futures.
        if (sessions[0].open() == k0915 && date < kHKEveningChange2013) {
            sessions.pop_back();
        }
        // The size is tested again because the evening session may just have been removed, and
        // index 2 would then be out of range. For a day in 2014 the afternoon ends at 16:15 and
        // the evening starts at 17:00.
        if (sessions.size() == 3 && date < kHKEveningChange2016) {
            sessions[1].setClose(k1615);
            sessions[2].setOpen(k1700);
        }
    }
    return sessions;
}

TradingSessions::SessionList TradingSessions::GetStockHisOpenTimeHHmmss(CStock& stock, int64_t date,
                                                                        SessionList nowOpenTimeHHmmss,
                                                                        bool anpan) const {
    // The dated rules match seconds such as 34200 for 09:30, so an HHmmss list passed straight in
    // would match nothing.
    return toHHmmss(
        GetStockHisOpenTimeTotalMinutes(stock, date, toSeconds(std::move(nowOpenTimeHHmmss)), anpan));
}

TradingSessions::SessionList TradingSessions::GetStockHisOpenTimeHHmmssFromTotalMinutes(
    CStock& stock, int64_t date, SessionList nowOpenTime, bool anpan) const {
    return toHHmmss(GetStockHisOpenTimeTotalMinutes(stock, date, std::move(nowOpenTime), anpan));
}

bool TradingSessions::isOpenMarket(CStock& stock, float tolerance) const {
    // The sessions may ask the grey-market calendar, so they are made before the stock lock is taken.
    const SessionList sessions = getOpenTimeTotalMinutes(stock, false);
    const std::lock_guard lock(stock);
    const int32_t clock = Tools::HHmmss2TotalSections(stock.time());
    for (const VQMinutesTime& session : sessions) {
        // The open counts as inside and the shortened close does not: with a 12:00 close and a
        // tolerance of 60, 11:58:59 is open and 11:59:00 is not.
        if (session.open() <= clock &&
            static_cast<float>(session.close()) - tolerance > static_cast<float>(clock)) {
            return true;
        }
    }
    return false;
}

bool TradingSessions::isInOpenMarket(CStock& stock) const {
    const SessionList sessions = getOpenTimeHHmmss(stock, false);
    // HHmmss values sort in the same order as the times they stand for, so the clock is compared
    // without conversion. The list must hold something before front() and back() are used.
    if (sessions.empty()) {
        return false;
    }
    const std::lock_guard lock(stock);
    const int32_t clock = stock.time();
    return clock >= sessions.front().open() && clock <= sessions.back().close();
}

// Takes the list by value and rewrites that copy, so the caller's list stays as it was unless it
// is moved in; 93000 becomes 34200.
TradingSessions::SessionList TradingSessions::toSeconds(SessionList hhmmss) {
    for (VQMinutesTime& session : hhmmss) {
        session = {Tools::HHmmss2TotalSections(session.open()), Tools::HHmmss2TotalSections(session.close())};
    }
    return hhmmss;
}

TradingSessions::SessionList TradingSessions::toHHmmss(SessionList seconds) {
    for (VQMinutesTime& session : seconds) {
        session = {Tools::totalSeconds2HHmmss(session.open()), Tools::totalSeconds2HHmmss(session.close())};
    }
    return seconds;
}

}  // namespace kq
