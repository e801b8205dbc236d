/*
 * Builds the stocks, bars, ticks and service answers that the history tests feed to the engine,
 * without files or a server. StockFixture sets up a stock in its own market, whose date and time
 * serve as the clock, while FixtureServices answers requests from maps the test fills beforehand.
 * Values are stored as passed, so a test chooses between HHmm, HHmmss and seconds and has to match
 * what the receiver expects. PrintTo must stay in the namespace of VQMinutesTime, where googletest
 * finds it by argument-dependent lookup.
 */
#pragma once

#include "foundation/Tools.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/DarkPoolCalendar.h"
#include "marketdata/model/HistoryServices.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/VQMinutesTime.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kq {

// Sessions print as "open-close" in failure messages.
inline void PrintTo(const VQMinutesTime& session, std::ostream* os) {
    *os << session.open() << "-" << session.close();
}

}  // namespace kq

namespace kq::test {

// HHmm or HHmmss → seconds of the day.
inline int32_t hm(int32_t hours, int32_t minutes, int32_t seconds = 0) {
    // The parts are separate arguments, not one packed number: hm(9, 30) is 34200. Nothing is
    // range-checked, so hm(9, 75) is simply 10:15.
    return hours * 3600 + minutes * 60 + seconds;
}

// A security in a market of its own, with the market day and clock the test sets.
struct StockFixture {
    // Declared before the stock, because the constructor creates the stock from it.
    std::shared_ptr<CMarket> market;
    std::shared_ptr<CStock> stock;

    StockFixture(char marketType, std::string code, std::string securityType = "A",
                 std::vector<VQMinutesTime> sessionsHHmmss = {}, int32_t date = 20240105,
                 int32_t time = 100000)
        : market(CMarket::initWithMarketType(marketType, "/nowhere", "XX")), stock(CStock::create(market)) {
        // The sessions go in as HHmmss numbers such as 93000, not as the seconds hm returns.
        const auto info = stock->baseInfo();
        info->setItemcode(std::move(code));
        info->setSzSecurityType(securityType);
        info->setMinuteTime(std::move(sessionsHHmmss));
        setClock(date, time);
    }

    // Can be called again in mid-test to move the market to another day or time; the stock and its
    // ticks stay.
    void setClock(int32_t date, int32_t time) {
        market->setDate(date);
        market->setTime(time);
    }

    // Report prices for today's bar: open, high, low, last, previous close, volume and turnover.
    void setQuote(float open, float high, float low, float last, float prevclose, double shares = 0,
                  double turnover = 0) {
        // Writes all seven fields, so a second call without volume and turnover sets both back to
        // 0. `last` goes into the nominal price.
        const auto report = stock->reportData();
        report->setOpen(open);
        report->setHigh(high);
        report->setLow(low);
        report->setNominal(last);
        report->setPrevclose(prevclose);
        report->setShares(shares);
        report->setTurnover(turnover);
    }

    // Turnover is not worked out from price and shares; the caller has to pass a matching figure.
    // `held` sends the tick to the temporary pool instead of the regular one.
    void addTick(int32_t hhmmss, float price, double shares, double turnover, int16_t inOutFlag = 0,
                 char type = ' ', bool held = false) {
        auto tick = std::make_shared<ItemTradeTick>();
        tick->setTime(hhmmss);
        tick->setPrice(price);
        tick->setShares(shares);
        tick->setTurnover(turnover);
        tick->setInOutFlag(inOutFlag);
        tick->setType(type);
        // The stock is its own mutex for the tick pools. The tick is complete before the lock is
        // taken, so a reader that locks too cannot see it half filled.
        const std::lock_guard lock(*stock);
        (held ? stock->tempTickPool() : stock->tickPool())->push_back(std::move(tick));
    }
};

// A day or minute bar.
inline DayBarDiao bar(int32_t date, float open, float high, float low, float close, double share = 0,
                      double turnover = 0, int32_t time = 0) {
    // A time of 0 is left for day bars. Minute bars may pass HHmm or HHmmss, and the number is
    // kept as given, which lets tests check how the engine normalizes it.
    DayBarDiao b;
    b.setDate(date);
    b.setTime(time);
    b.setOpen(open);
    b.setHigh(high);
    b.setLow(low);
    b.setClose(close);
    b.setShare(share);
    b.setTurnover(turnover);
    return b;
}

// A grey-market calendar with one trading day, a fixed list of codes and the same hours for all of
// them.
class FixedDarkPool : public DarkPoolCalendar {
public:
    FixedDarkPool(int32_t date, std::vector<std::string> codes, int32_t openHHmm, int32_t closeHHmm)
        : m_date(date), m_codes(std::move(codes)), m_open(openHHmm), m_close(closeHHmm) {}

    // Date and code must both match; a listed code on another day is refused before the list is
    // searched.
    bool isDarkPoolToday(std::string_view code, int32_t today) const override {
        if (today != m_date) {
            return false;
        }
        for (const auto& listed : m_codes) {
            if (listed == code) {
                return true;
            }
        }
        return false;
    }
    VQMinutesTime getOpenTime(std::string_view) const override {
        // Splits HHmm into hours and minutes: 1615 gives 16 and 15, hence 58500 seconds. The plain
        // getters below return the HHmm numbers themselves.
        return {hm(m_open / 100, m_open % 100), hm(m_close / 100, m_close % 100)};
    }
    int32_t openTime() const override { return m_open; }
    int32_t closeTime() const override { return m_close; }

private:
    int32_t m_date;
    std::vector<std::string> m_codes;
    int32_t m_open;
    int32_t m_close;
};

// The service layer as the tests set it up: stored bars, per-date sessions, base information, group-file
// listing dates and one grey-market calendar for every market. Counts the stored-bar requests.
class FixtureServices : public HistoryServices {
public:
    std::map<std::string, std::vector<DayBarDiao>> storedDays;
    // Keyed by code and period, so bars stored for period 1 are not found by a request for 15.
    std::map<std::pair<std::string, int32_t>, std::vector<DayBarDiao>> storedMinutes;
    // Keyed by date alone: the sessions of a date apply to every code.
    std::map<int32_t, std::vector<VQMinutesTime>> sessionsByDate;
    std::map<std::string, std::string> securityTypes;
    std::map<std::string, int32_t> listingDates;
    // Null until a test sets it, and handed out as null until then.
    std::shared_ptr<const DarkPoolCalendar> darkPool;
    int dayRequests = 0;
    int minuteRequests = 0;

    std::vector<DayBarDiao> requestItemHisDataDayWithStockCode(const std::string& code,
                                                               const void*) override {
        // Counted before the lookup, so requests that find nothing are included.
        ++dayRequests;
        const auto found = storedDays.find(code);
        // Returns a copy, so whatever the engine does to the bars leaves the stored ones intact
        // for the next request.
        return found == storedDays.end() ? std::vector<DayBarDiao>{} : found->second;
    }
    std::vector<DayBarDiao> requestItemHisDataMinuteWithStockCode(const std::string& code, const void*,
                                                                  int32_t periodArg) override {
        ++minuteRequests;
        const auto found = storedMinutes.find({code, periodArg});
        return found == storedMinutes.end() ? std::vector<DayBarDiao>{} : found->second;
    }
    std::vector<VQMinutesTime> getStockHisOpenTime_TotalMinutes_WithStockCode(const std::string&,
                                                                              int32_t date) override {
        const auto found = sessionsByDate.find(date);
        return found == sessionsByDate.end() ? std::vector<VQMinutesTime>{} : found->second;
    }
    std::optional<std::string> securityTypeOfStockCode(const std::string& code) override {
        const auto found = securityTypes.find(code);
        // An unknown code gives no value, which is distinct from a code stored with an empty type.
        return found == securityTypes.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::optional<int32_t> listingDateOfStockCode(std::string_view code) override {
        // The map's keys are std::string and its find takes no string_view, hence the conversion.
        const auto found = listingDates.find(std::string(code));
        return found == listingDates.end() ? std::nullopt : std::optional<int32_t>(found->second);
    }
    std::shared_ptr<const DarkPoolCalendar> darkPoolOfMarket(const CMarket&) override { return darkPool; }
};

}  // namespace kq::test
