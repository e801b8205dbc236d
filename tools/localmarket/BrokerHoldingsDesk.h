#pragma once

#include "localmarket/DayTicks.h"
#include "localmarket/MarketHours.h"
#include "localmarket/MarketSimulation.h"
#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq::localmarket {

// The brokers' side of the Hong Kong market, all read from one book so that the screens agree: the
// published holdings of every broker in every Hong Kong stock (a walk seeded by the pair, published for the
// weekday before today), what each broker traded today (the day's ticks, by the seat each one carries) and
// where each seat stands now in the queues the broker-list reply and push carry.
//
// A broker is its short name in simplified characters, as the terminal names it: the broker-number file
// gives several firms one short name, and their seats trade as one broker here.
//
//   12102/12103 one broker's holdings, 12104/12105 the brokers holding a stock, 12106/12107 one broker in
//   one stock by publish date, 12118/12119 the holdings that moved beyond the thresholds;
//   12110/12111 the day's turnover of every broker;
//   12108/12109, 12112/12113, 12116/12117 one broker's trading today, gross, net, and net shares;
//   19011/19012 the queue positions of a seat, at most kMaxSeatRecords.
class BrokerHoldingsDesk {
public:
    static constexpr int16_t kTypeByBroker = 12102;
    static constexpr int16_t kTypeByStock = 12104;
    static constexpr int16_t kTypeBrokerInStock = 12106;
    static constexpr int16_t kTypeChanges = 12118;
    static constexpr int16_t kTypeTurnover = 12110;
    static constexpr int16_t kTypeTradeGross = 12108;
    static constexpr int16_t kTypeTradeNet = 12112;
    static constexpr int16_t kTypeTradeShares = 12116;
    static constexpr int16_t kTypeSeatSearch = 19011;
    static constexpr size_t kMaxSeatRecords = 200;
    // Publish dates the broker-in-one-stock reply goes back.
    static constexpr int kPublishedDays = 5;
    // Publish dates a week's and a month's change reach back.
    static constexpr int kWeekDays = 5;
    static constexpr int kMonthDays = 20;
    // The thresholds of the holding-change list, in percentage points of the issue.
    static constexpr float kDayChange = 2;
    static constexpr float kWeekChange = 4;
    static constexpr float kMonthChange = 10;

    struct Holding {
        int32_t publishDate = 0;
        float shares = 0;
        float percent = 0;
        float dayQty = 0, dayPer = 0;
        float weekQty = 0, weekPer = 0;
        float monthQty = 0, monthPer = 0;
    };
    // One broker's day in one security.
    struct Trading {
        double boughtShares = 0, boughtAmount = 0;
        double soldShares = 0, soldAmount = 0;
    };
    struct SeatPosition {
        std::string code;
        bool ask = false;
        int16_t grade = 0;
        float price = 0;
    };

    BrokerHoldingsDesk(const SecurityUniverse& universe, const MarketSimulation& simulation,
                       const DayTicks& ticks, const MarketHours& hours, uint32_t seed);

    static const std::vector<int16_t>& requestTypes();
    static bool handles(int16_t type);
    // The replies to one request frame (head included).
    std::vector<Bytes> answer(int16_t type, ByteView frame) const;

    // The brokers, in the order of the broker-number file's firms.
    static const std::vector<std::string>& brokers();
    // The broker owning a seat; nothing for a seat outside the published ranges.
    static std::optional<size_t> brokerOfSeat(int32_t seat);
    static std::optional<size_t> brokerOfName(std::string_view name);

    // The Hong Kong stocks the book covers (indexes into the universe).
    const std::vector<size_t>& stocks() const { return m_stocks; }
    // Nothing when the broker holds none of the stock. `daysBack` 0 is the last publish date.
    std::optional<Holding> holding(size_t security, size_t broker, int daysBack = 0) const;
    // Every broker's day in the security, by broker.
    std::vector<Trading> tradingOf(size_t security) const;
    // The seat's places in the queues now, in stock order; all of them, uncut.
    std::vector<SeatPosition> seatPositions(int32_t seat) const;

private:
    std::vector<Bytes> holdings(int16_t type, ByteView frame) const;
    Bytes turnover() const;
    std::vector<Bytes> tradeToday(int16_t type, ByteView frame) const;
    Bytes seatSearch(ByteView frame) const;
    int32_t publishDate(int daysBack) const;
    double issuedShares(size_t security) const;

    const SecurityUniverse& m_universe;
    const MarketSimulation& m_simulation;
    const DayTicks& m_ticks;
    const MarketHours& m_hours;
    const uint32_t m_seed;
    std::vector<size_t> m_stocks;
};

}  // namespace kq::localmarket
