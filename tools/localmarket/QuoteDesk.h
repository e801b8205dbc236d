#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "localmarket/AuctionDesk.h"
#include "localmarket/BrokerHoldingsDesk.h"
#include "localmarket/DayTicks.h"
#include "localmarket/FuturesDesk.h"
#include "localmarket/HistoryDesk.h"
#include "localmarket/MarketHours.h"
#include "localmarket/MarketSimulation.h"
#include "localmarket/MoneyFlowDesk.h"
#include "localmarket/PlateDesk.h"
#include "localmarket/QuoteFrames.h"
#include "localmarket/RadarDesk.h"
#include "localmarket/RankingDesk.h"
#include "platform/Bytes.h"

namespace kq::localmarket {

// The quote side of the local market over the simulation: channel subscriptions (11005 open and close, each
// open answered at once with the channel's current frames, then pushes as the security moves; 10005, the
// market-wide feed of the trades RadarDesk marks), today's trade ticks (11035: what the client lacks of the
// day's record, every move of a security being a numbered trade that its channels push as 11040), items data
// (10006: the broker queues and the ten-level report), the bar history (HistoryDesk) and page snapshots
// (18001, 19005, 18015, 18017, 18019: a sorted page of rows of a market, a code list or the sector indices).
// A thread of its own moves the market at the settable rate and pushes to the connections whose channels the
// moved securities are on. Only markets in a session trade (MarketHours), and every frame carries the time of
// its security's market.
class QuoteDesk {
public:
    using ConnectionId = uint64_t;
    using Exchange = SecurityUniverse::Exchange;
    // Writes frames to a connection; false when the connection is gone.
    using Pusher = std::function<bool(ConnectionId, Bytes)>;

    static constexpr std::chrono::milliseconds kTick{100};
    static constexpr std::chrono::seconds kReportInterval{60};
    static constexpr int16_t kTypeItemChannel = 11005;
    static constexpr int16_t kTypeMarketChannel = 10005;
    static constexpr int16_t kTypeItemsData = 10006;
    static constexpr int16_t kTypeTickPush = 11040;
    static constexpr int16_t kTypeMarketTick = 11015;
    static constexpr size_t kPageHeadSize = 86;
    // The A+H page: request 19035 (a 17-byte head), reply 19036 (the head, 4 bytes, 84-byte pair records).
    static constexpr int16_t kTypeAHPage = 19035;
    static constexpr int16_t kTypeAHPageReply = 19036;
    static constexpr size_t kAHHeadSize = 17;

    // Under the real clock, a market that has traded today (or, closed, its last session) gets that part of
    // the day's trades at start, one every kBackfillSpacing seconds of its sessions.
    static constexpr int32_t kBackfillSpacing = 20;

    // `rate`: updates per second and security in a session. `hours`: the markets' clocks (default: the
    // session clock, started now).
    QuoteDesk(const SecurityUniverse& universe, uint32_t seed, double rate,
              std::shared_ptr<const MarketHours> hours = nullptr);
    ~QuoteDesk();
    QuoteDesk(const QuoteDesk&) = delete;
    QuoteDesk& operator=(const QuoteDesk&) = delete;

    static const std::vector<int16_t>& requestTypes();
    // The teletext message (11024) an open channel of `code` sends with its first frames; a couple of
    // well-known securities have one, every other none.
    static std::optional<std::string_view> teletextOf(std::string_view code);
    // Replies to one request frame (head included) of a logged-in connection.
    std::vector<Bytes> answer(ConnectionId connection, int16_t type, ByteView frame);

    // Told of every simulated trade (security index, price, shares), on the thread that moves the market.
    using TradeObserver = std::function<void(size_t, double, int64_t)>;
    void setTradeObserver(TradeObserver observer);

    void start(Pusher pusher);
    void stop();
    // Still: the running market makes no trades, so no price moves. Set before start().
    void holdPricesStill(bool still) { m_still = still; }
    // Moves `updates` securities of the markets in a session and pushes what their channels carry, on the
    // calling thread.
    void tick(size_t updates);

    const MarketHours& hours() const { return *m_hours; }
    // The stamp a frame of `exchange` carries now.
    QuoteFrames::Stamp stampOf(Exchange exchange) const;

    MarketSimulation& simulation() { return m_simulation; }
    const DayTicks& dayTicks() const { return m_dayTicks; }
    const HistoryDesk& history() const { return m_history; }
    HistoryDesk& history() { return m_history; }
    const MoneyFlowDesk& moneyFlow() const { return m_moneyFlow; }
    const BrokerHoldingsDesk& brokerHoldings() const { return m_brokerHoldings; }
    AuctionDesk& auctions() { return m_auctions; }
    FuturesDesk& futures() { return m_futures; }
    size_t subscriptionCount() const;

private:
    std::vector<Bytes> channel(ConnectionId connection, ByteView frame);
    void marketChannel(ConnectionId connection, ByteView frame);
    Bytes sectorIndexRow(size_t sector, const QuoteFrames::Stamp& stamp) const;
    std::vector<Bytes> channelFrames(size_t index, int32_t channel, bool opening) const;
    std::vector<Bytes> itemsData(ByteView frame) const;
    std::vector<Bytes> todayTicks(ByteView frame) const;
    // Records the trade the security just made.
    DayTicks::Tick recordTrade(size_t index, const QuoteFrames::Stamp& stamp);
    // The securities of the markets in a session now.
    std::vector<size_t> trading() const;
    void backfill();
    std::vector<Bytes> pageSnapshot(int16_t type, ByteView frame) const;
    std::vector<Bytes> ahPage(ByteView frame) const;
    void run();
    // The quote with its volume ratio (量比): today's volume against the five-day average's share of the
    // day's sessions so far.
    MarketSimulation::Quote quoteOf(size_t index) const;
    static std::vector<double> fiveDayVolumes(const SecurityUniverse& universe, uint32_t seed, double rate);
    // Seconds of the market's sessions before `secondsOfDay`.
    static double sessionSeconds(Exchange exchange, int32_t secondsOfDay);

    const SecurityUniverse& m_universe;
    std::shared_ptr<const MarketHours> m_hours;
    MarketSimulation m_simulation;
    DayTicks m_dayTicks;
    HistoryDesk m_history;
    MoneyFlowDesk m_moneyFlow;
    RankingDesk m_ranking;
    PlateDesk m_plates;
    AuctionDesk m_auctions;
    FuturesDesk m_futures;
    RadarDesk m_radar;  // guarded by m_mutex
    BrokerHoldingsDesk m_brokerHoldings;
    const double m_rate;
    bool m_still = false;
    // Each security's average volume over the last five days, kept for the volume ratio.
    const std::vector<double> m_fiveDayVolume;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    Pusher m_pusher;                // guarded by m_mutex
    TradeObserver m_tradeObserver;  // guarded by m_mutex
    bool m_stopping = false;        // guarded by m_mutex
    // Counted for the log line run() writes every kReportInterval.
    std::atomic<uint64_t> m_tradesMade{0};
    std::atomic<uint64_t> m_framesPushed{0};
    // Security index → connection → open channels; guarded by m_mutex.
    std::map<size_t, std::map<ConnectionId, std::set<int32_t>>> m_channels;
    std::set<ConnectionId> m_marketTicks;  // guarded by m_mutex
};

}  // namespace kq::localmarket
