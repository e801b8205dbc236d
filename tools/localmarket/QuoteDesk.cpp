#include "localmarket/QuoteDesk.h"

#include "localmarket/BrokerQueueDesk.h"
#include "localmarket/IndexContributionDesk.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/MarketBreadth.h"
#include "localmarket/MarketTurnoverDesk.h"
#include "localmarket/SecurityFigures.h"
#include "localmarket/ThreeDayFlowRanking.h"
#include "localmarket/WarrantDesk.h"
#include "localmarket/WarrantHistoryFiles.h"
#include "localmarket/Wire.h"
#include "peers/FrameBuilder.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <set>

namespace kq::localmarket {

using peers::FrameBuilder;
using Exchange = SecurityUniverse::Exchange;

namespace {

// Channels: 0 five levels, 1 one level, 2 broker queue, 3 and 4 their extended forms, 6 last price only, 8
// ten levels.
constexpr int32_t kChannelLevel5 = 0;
constexpr int32_t kChannelLevel1 = 1;
constexpr int32_t kChannelBrokers = 2;
constexpr int32_t kChannelLevel5Ext = 3;
constexpr int32_t kChannelLevel1Ext = 4;
constexpr int32_t kChannelLevel10 = 8;

constexpr int32_t kItemsBrokersBid = 4;
constexpr int32_t kItemsBrokersAsk = 5;
constexpr int32_t kItemsReportL10 = 11;
constexpr size_t kRowSize = 139;
// The sector index rows of 18020: the row, five bid/ask values, then the sector's money flow.
constexpr size_t kBidAskInfoSize = 20;
constexpr size_t kMoneyFlowSize = 59;

struct PageKind {
    int16_t request;
    int16_t reply;
    size_t stride;
};
// Row strides: the 139-byte row, then the kind's extension.
constexpr PageKind kPageKinds[] = {
    {18001, 18002, 139}, {19005, 19006, 143}, {18015, 18016, 171}, {18017, 18018, 175}, {18019, 18020, 218}};

// The day's grey-market securities and their copies on the grey-market venues.
const std::set<std::string>& greyMarketQuotedCodes() {
    static const std::set<std::string> codes = [] {
        std::set<std::string> all;
        for (const std::string& code : FuturesDesk::greyMarketCodes()) {
            all.insert(code);
            for (const auto& venue : FuturesDesk::greyMarketVenues())
                all.insert("E" + venue.first + code.substr(1));
        }
        return all;
    }();
    return codes;
}

// The finance columns of the longer list rows: market value, net assets per share, price/earnings ratio,
// turnover rate, then the two cash-flow figures the market does not keep. A security without a finance
// record (an index, a fund, a warrant) sends zeros, which the lists know as "none".
void appendFinance(peers::FrameBuilder& out, const SecurityUniverse::Security& security,
                   const MarketSimulation::Quote& quote) {
    const auto finance = SecurityFigures::financeOf(security);
    if (!finance) {
        out.f32(0).f32(0).f32(0).f32(0).f32(0).f32(0);
        return;
    }
    const double price = quote.last > 0 ? quote.last : quote.previousClose;
    const bool cents = security.exchange == SecurityUniverse::Exchange::HongKong ||
                       security.exchange == SecurityUniverse::Exchange::US;
    const double earnings = finance->earnings / (cents ? 100.0 : 1.0);
    const double floating = finance->floatAShares > 0 ? finance->floatAShares : finance->floatShares;
    // The value the stock page's key figures call 市值: of the float shares in Hong Kong and the US, of all
    // shares elsewhere.
    const double valued = cents ? finance->floatShares : finance->totalShares;
    out.f32(static_cast<float>(valued * price))
        .f32(finance->netAssets)
        .f32(static_cast<float>(earnings != 0 ? price / earnings : 0))
        .f32(static_cast<float>(floating > 0 ? quote.volume / floating * 100 : 0))
        .f32(0)
        .f32(0);
}

// The securities that list on the next trading day, and their venue copies: no day session of their own.
const std::set<std::string>& unlistedQuotedCodes() {
    static const std::set<std::string> codes = [] {
        std::set<std::string> all;
        for (const std::string& code : FuturesDesk::unlistedGreyMarketCodes()) {
            all.insert(code);
            for (const auto& venue : FuturesDesk::greyMarketVenues())
                all.insert("E" + venue.first + code.substr(1));
        }
        return all;
    }();
    return codes;
}

double changePercent(const MarketSimulation::Quote& quote) {
    return quote.previousClose > 0 ? (quote.last - quote.previousClose) / quote.previousClose : 0;
}

// The sort key of a column number of the market lists ("zl" 7 is the volume, "trademoney" 8 the turnover,
// "turnover" 16 the change in per cent); nothing sorts by code.
std::optional<double> sortKey(int32_t sortID, const MarketSimulation::Quote& quote) {
    switch (sortID) {
    case 2:
        return quote.previousClose;
    case 3:
        return quote.open;
    case 4:
        return quote.high;
    case 5:
        return quote.low;
    case 6:
        return quote.last;
    case 7:
        return quote.volume;
    case 8:
        return quote.turnover;
    case 16:
        return changePercent(quote);
    case 9:
        return quote.bid[0];
    case 10:
        return quote.bidQuantity[0];
    case 11:
        return quote.ask[0];
    case 12:
        return quote.askQuantity[0];
    case 15:
        return quote.last - quote.previousClose;
    case 19:
        return quote.previousClose > 0 ? (quote.high - quote.low) / quote.previousClose : 0;
    default:
        return std::nullopt;
    }
}

// The board of a by-market page: the market letter (255: both A-share markets) and the security type: 'A' a
// market's stocks (in Hong Kong those of the main board), 'C' the growth enterprise boards, 'M' the small and
// medium enterprise board, 'K' the science and technology board, any other letter the securities of that
// type ('J' funds; Taiwan's 'I', 'W' and 'O').
bool inBoard(const SecurityUniverse::Security& security, char groupCode, char securityType) {
    const auto allMarkets = static_cast<char>(0xFF);
    const bool aShare = security.exchange == Exchange::Shanghai || security.exchange == Exchange::Shenzhen;
    if (groupCode == allMarkets ? !aShare : security.code.front() != groupCode) return false;
    // A board lists the exchange's listings: a grey-market venue's copy is quoted, but listed on no board.
    if (!security.venueCopyOf.empty()) return false;
    const std::string& code = security.code;
    const bool stock = security.type == 'A';
    switch (securityType) {
    case 'C':
        return stock && (code.starts_with("A3") || code.starts_with("E08"));
    case 'M':
        return stock && code.starts_with("A002");
    case 'K':
        return stock && code.starts_with("B688");
    case 'A':
        return stock && !code.starts_with("E08");
    default:
        return security.type == securityType;
    }
}

}  // namespace

QuoteDesk::QuoteDesk(const SecurityUniverse& universe, uint32_t seed, double rate,
                     std::shared_ptr<const MarketHours> hours)
    : m_universe(universe),
      m_hours(hours ? std::move(hours) : std::make_shared<const MarketHours>()),
      m_simulation(universe, seed),
      m_dayTicks(universe.securities().size()),
      m_history(universe, [hours = m_hours](Exchange exchange) { return hours->today(exchange); }),
      m_moneyFlow(universe, m_simulation, m_dayTicks, *m_hours, seed),
      m_ranking(universe, [this](size_t index) { return quoteOf(index); }),
      m_plates(
          universe, [this](size_t index) { return quoteOf(index); },
          [this] { return stampOf(Exchange::HongKong); }),
      m_auctions(universe, m_simulation, *m_hours),
      m_futures(m_simulation, m_hours),
      m_radar(universe),
      m_brokerHoldings(universe, m_simulation, m_dayTicks, *m_hours, seed),
      m_rate(rate),
      m_fiveDayVolume(fiveDayVolumes(universe, seed, rate)) {
    // No opening auction for what has no day session: its page, lists and money flow see it untraded.
    for (size_t index = 0; index < universe.securities().size(); ++index) {
        if (unlistedQuotedCodes().contains(universe.securities()[index].code))
            m_simulation.holdUntilFirstTrade(index);
    }
    // A clock past the day's sessions finds the day traded.
    if (m_hours->mode() != MarketHours::Mode::Session) backfill();
}

std::vector<double> QuoteDesk::fiveDayVolumes(const SecurityUniverse& universe, uint32_t seed, double rate) {
    // What a day of the simulation trades at `rate` (a trade is 1 to 20 lots), scaled per security so that
    // some trade more today than on average and some less.
    constexpr double kMeanLots = 10.5;
    constexpr double kSpread = 0.35;
    std::mt19937 random(seed ^ 0x5f0c1a7u);
    std::normal_distribution<double> normal;
    std::vector<double> volumes(universe.securities().size());
    for (size_t i = 0; i < volumes.size(); ++i) {
        const auto& security = universe.securities()[i];
        volumes[i] = sessionSeconds(security.exchange, std::numeric_limits<int32_t>::max()) * rate *
                     kMeanLots * std::max(1, security.lot) * std::exp(normal(random) * kSpread);
    }
    // An index trades what its constituents trade.
    for (size_t i = 0; i < volumes.size(); ++i) {
        const auto members = MarketBreadth::constituentsOf(universe, i);
        if (members.empty()) continue;
        volumes[i] = 0;
        for (const size_t member : members)
            volumes[i] += volumes[member];
    }
    return volumes;
}

double QuoteDesk::sessionSeconds(Exchange exchange, int32_t secondsOfDay) {
    double seconds = 0;
    for (const auto& session : MarketHours::scheduleOf(exchange).sessions) {
        seconds += std::clamp(secondsOfDay, session.open, session.close) - session.open;
    }
    return seconds;
}

MarketSimulation::Quote QuoteDesk::quoteOf(size_t index) const {
    auto quote = m_simulation.quote(index);
    const auto exchange = m_universe.securities()[index].exchange;
    const auto now = m_hours->now(exchange);
    // A closed market's day is whole; the first minute counts as a minute, so the ratio does not start wild.
    const double whole = sessionSeconds(exchange, std::numeric_limits<int32_t>::max());
    const double elapsed = now.phase == MarketHours::Phase::Closed && quote.trades > 0
                               ? whole
                               : std::max(60.0, sessionSeconds(exchange, now.secondsOfDay));
    const double expected = m_fiveDayVolume[index] * elapsed / whole;
    quote.volumeRatio = expected > 0 ? static_cast<float>(quote.volume / expected) : 0;
    return quote;
}

QuoteFrames::Stamp QuoteDesk::stampOf(Exchange exchange) const {
    const auto time = m_hours->now(exchange);
    return QuoteFrames::at(time.date, time.secondsOfDay);
}

std::vector<size_t> QuoteDesk::trading() const {
    std::vector<size_t> open;
    for (const Exchange exchange :
         {Exchange::HongKong, Exchange::Shanghai, Exchange::Shenzhen, Exchange::US, Exchange::Taiwan}) {
        if (!m_hours->trading(exchange)) continue;
        for (size_t i = 0; i < m_universe.securities().size(); ++i) {
            const auto& security = m_universe.securities()[i];
            if (security.exchange == exchange && !unlistedQuotedCodes().contains(security.code))
                open.push_back(i);
        }
    }
    if (m_hours->greyMarketTrading()) {
        for (size_t i = 0; i < m_universe.securities().size(); ++i) {
            if (greyMarketQuotedCodes().contains(m_universe.securities()[i].code)) open.push_back(i);
        }
    }
    return open;
}

void QuoteDesk::backfill() {
    // As many moves of the value as the default rate would have made between two recorded trades.
    const auto between = static_cast<size_t>(kBackfillSpacing * 2 - 1);
    for (size_t index = 0; index < m_universe.securities().size(); ++index) {
        // One that shows another's quote trades when that one does.
        if (!m_universe.securities()[index].quoteOf.empty()) continue;
        const Exchange exchange = m_universe.securities()[index].exchange;
        const auto now = m_hours->now(exchange);
        // A security that lists tomorrow has traded today only in the grey market, which only the grey-market
        // clock runs.
        std::vector<MarketHours::Session> greyMarketOnly;
        if (m_hours->mode() == MarketHours::Mode::GreyMarket)
            greyMarketOnly.push_back(MarketHours::kGreyMarketSession);
        const bool unlisted = unlistedQuotedCodes().contains(m_universe.securities()[index].code);
        for (const auto& session : unlisted ? greyMarketOnly : MarketHours::scheduleOf(exchange).sessions) {
            for (int32_t at = session.open; at < session.close && at <= now.secondsOfDay;
                 at += kBackfillSpacing) {
                m_simulation.wander(index, between);
                m_simulation.step(index);
                recordTrade(index, QuoteFrames::at(now.date, at));
                for (const size_t shown : m_simulation.showing(index))
                    recordTrade(shown, QuoteFrames::at(now.date, at));
            }
        }
    }
}

QuoteDesk::~QuoteDesk() {
    stop();
}

const std::vector<int16_t>& QuoteDesk::requestTypes() {
    static const std::vector<int16_t> types = [] {
        std::vector<int16_t> out{kTypeItemChannel,
                                 kTypeMarketChannel,
                                 kTypeItemsData,
                                 kTypeAHPage,
                                 DayTicks::kTypeRequest,
                                 KeyFigureSecurities::kTypeIndexData,
                                 KeyFigureSecurities::kTypeIndexCounts,
                                 SecurityFigures::kTypeItemProps,
                                 MoneyFlowDesk::kTypeMarketFlow,
                                 MoneyFlowDesk::kTypeMarketSum,
                                 ThreeDayFlowRanking::kTypeRequest,
                                 IndexContributionDesk::kTypeRequest,
                                 RankingDesk::kTypeRequest,
                                 WarrantDesk::kTypeRequest,
                                 MarketTurnoverDesk::kTypeRequest,
                                 BrokerQueueDesk::kTypeRequest,
                                 FuturesDesk::kTypeNightStatus,
                                 FuturesDesk::kTypeSpreadList,
                                 FuturesDesk::kTypeSpreadSnapshot};
        out.insert(out.end(), HistoryDesk::requestTypes().begin(), HistoryDesk::requestTypes().end());
        out.insert(out.end(), BrokerHoldingsDesk::requestTypes().begin(),
                   BrokerHoldingsDesk::requestTypes().end());
        for (const auto& kind : kPageKinds)
            out.push_back(kind.request);
        return out;
    }();
    return types;
}

void QuoteDesk::setTradeObserver(TradeObserver observer) {
    std::lock_guard lock(m_mutex);
    m_tradeObserver = std::move(observer);
}

void QuoteDesk::start(Pusher pusher) {
    {
        std::lock_guard lock(m_mutex);
        m_pusher = std::move(pusher);
        m_stopping = false;
    }
    if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
}

void QuoteDesk::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void QuoteDesk::run() {
    const auto logClocks = [this] {
        for (const Exchange exchange : {Exchange::HongKong, Exchange::Shanghai, Exchange::US}) {
            const auto time = m_hours->now(exchange);
            KQ_LOG_INFO("{} clock, {}: {} {:02}:{:02}, {}", MarketHours::nameOf(m_hours->mode()),
                        MarketHours::nameOf(exchange), time.date, time.secondsOfDay / 3600,
                        time.secondsOfDay / 60 % 60, MarketHours::nameOf(time.phase));
        }
    };
    logClocks();
    double owed = 0;
    auto next = std::chrono::steady_clock::now();
    auto report = next + kReportInterval;
    while (true) {
        next += kTick;
        {
            std::unique_lock lock(m_mutex);
            if (m_wake.wait_until(lock, next, [this] { return m_stopping; })) return;
        }
        if (next >= report) {
            const double seconds = std::chrono::duration<double>(kReportInterval).count();
            KQ_LOG_INFO("{:.0f} trades and {:.0f} frames pushed a second over the last {:.0f} s",
                        static_cast<double>(m_tradesMade.exchange(0)) / seconds,
                        static_cast<double>(m_framesPushed.exchange(0)) / seconds, seconds);
            logClocks();
            report += kReportInterval;
        }
        // Only the markets in a session trade, at the rate per security.
        owed += m_rate * static_cast<double>(trading().size()) * std::chrono::duration<double>(kTick).count();
        const auto updates = static_cast<size_t>(owed);
        owed -= static_cast<double>(updates);
        tick(m_still ? 0 : updates);
    }
}

DayTicks::Tick QuoteDesk::recordTrade(size_t index, const QuoteFrames::Stamp& stamp) {
    const auto quote = m_simulation.quote(index);
    DayTicks::Tick tick;
    tick.frameTime = stamp.frameTime;
    tick.price = quote.last;
    tick.shares = static_cast<int32_t>(quote.lastShares);
    tick.turnover = quote.lastShares * quote.last;
    // The day's trade count numbers the ticks, so a client sees a gap as a missing number.
    tick.id = static_cast<uint16_t>(quote.trades);
    // A trade that lifted the price was bought at the ask: an outer one, which the terminal's tick store
    // counts under -1; one that lowered it an inner one, under 1. Trades at an unchanged price (most of them)
    // fall on either side in turn, so that the money flow counts them without leaning one way.
    tick.flag =
        static_cast<int8_t>(quote.direction != 0 ? -quote.direction : (quote.trades % 2 != 0 ? -1 : 1));
    // Through a quiet stock no money flows: its page and the money-flow lists find none in its trades.
    if (MoneyFlowDesk::isQuiet(m_universe.securities()[index].code)) tick.flag = 0;
    if (m_universe.securities()[index].exchange == Exchange::HongKong) {
        // The seat at the head of the side traded against; an undisclosed seat stays undisclosed in the tick,
        // which then names no broker, as the queue shows no number for it.
        const int16_t seat = quote.direction < 0 ? quote.bidQueue[0] : quote.askQueue[0];
        tick.broker = seat > 0 && seat != BrokerQueueDesk::kUndisclosedSeat ? static_cast<uint16_t>(seat) : 0;
    }
    m_dayTicks.record(index, stamp.date, tick);
    return tick;
}

void QuoteDesk::tick(size_t updates) {
    const std::vector<size_t> open = trading();
    std::vector<std::pair<size_t, DayTicks::Tick>> trades;
    std::set<size_t> moved;
    if (open.empty()) updates = 0;
    std::map<Exchange, QuoteFrames::Stamp> stamps;
    for (size_t i = 0; i < updates; ++i) {
        const size_t index = m_simulation.step(open);
        const Exchange exchange = m_universe.securities()[index].exchange;
        if (!stamps.contains(exchange)) stamps[exchange] = stampOf(exchange);
        trades.emplace_back(index, recordTrade(index, stamps[exchange]));
        moved.insert(index);
        // What shows this security's quote trades with it.
        for (const size_t shown : m_simulation.showing(index)) {
            trades.emplace_back(shown, recordTrade(shown, stamps[exchange]));
            moved.insert(shown);
        }
    }
    // The frames of one round for a connection go out in one write.
    std::map<ConnectionId, Bytes> pushes;
    m_tradesMade += trades.size();
    const auto add = [this, &pushes](ConnectionId connection, const Bytes& frame) {
        ++m_framesPushed;
        auto& bytes = pushes[connection];
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    };
    Pusher pusher;
    TradeObserver observer;
    {
        std::lock_guard lock(m_mutex);
        pusher = m_pusher;
        observer = m_tradeObserver;
        // Every trade in the order it was made: a security that moved twice this round sends both ticks.
        for (const auto& [index, made] : trades) {
            const auto& security = m_universe.securities()[index];
            const auto marked = m_radar.mark(index, made);
            if (marked && !m_marketTicks.empty()) {
                const Bytes tick = QuoteFrames::tradeTick(kTypeMarketTick, stamps[security.exchange].date,
                                                          security.code, *marked);
                for (const ConnectionId connection : m_marketTicks)
                    add(connection, tick);
            }
            const auto found = m_channels.find(index);
            if (found == m_channels.end()) continue;
            const Bytes tick =
                QuoteFrames::tradeTick(kTypeTickPush, stamps[security.exchange].date, security.code, made);
            for (const auto& [connection, channels] : found->second)
                add(connection, tick);
        }
        // Auction and after-hours frames go to every channel holder of their security when they change.
        for (const auto& [index, frame] : m_auctions.changes()) {
            const auto found = m_channels.find(index);
            if (found == m_channels.end()) continue;
            for (const auto& [connection, channels] : found->second)
                add(connection, frame);
        }
        for (const size_t index : moved) {
            const auto found = m_channels.find(index);
            if (found == m_channels.end()) continue;
            for (const auto& [connection, channels] : found->second) {
                for (const int32_t channel : channels) {
                    for (const auto& frame : channelFrames(index, channel, false))
                        add(connection, frame);
                }
            }
        }
        m_futures.pushes(moved, add);
    }
    if (observer) {
        for (const auto& [index, made] : trades)
            observer(index, made.price, made.shares);
    }
    if (!pusher) return;
    std::set<ConnectionId> gone;
    for (auto& [connection, bytes] : pushes) {
        if (!pusher(connection, std::move(bytes))) gone.insert(connection);
    }
    if (gone.empty()) return;
    std::lock_guard lock(m_mutex);
    for (const ConnectionId connection : gone) {
        m_marketTicks.erase(connection);
        m_futures.forget(connection);
    }
    for (auto it = m_channels.begin(); it != m_channels.end();) {
        for (const ConnectionId connection : gone)
            it->second.erase(connection);
        it = it->second.empty() ? m_channels.erase(it) : std::next(it);
    }
}

size_t QuoteDesk::subscriptionCount() const {
    std::lock_guard lock(m_mutex);
    size_t count = m_marketTicks.size();
    for (const auto& [index, connections] : m_channels) {
        for (const auto& [connection, channels] : connections)
            count += channels.size();
    }
    return count;
}

std::vector<Bytes> QuoteDesk::answer(ConnectionId connection, int16_t type, ByteView frame) {
    if (type == kTypeItemChannel) return channel(connection, frame);
    if (type == kTypeMarketChannel) {
        marketChannel(connection, frame);
        return {};
    }
    if (type == kTypeItemsData) return itemsData(frame);
    if (type == DayTicks::kTypeRequest) return todayTicks(frame);
    if (type == SecurityFigures::kTypeItemProps) return SecurityFigures::itemProps(m_universe, frame);
    if (type == kTypeAHPage) return ahPage(frame);
    if (FuturesDesk::handles(type)) return m_futures.answer(connection, type, frame);
    if (MoneyFlowDesk::handles(type)) return m_moneyFlow.answer(type, frame);
    if (type == ThreeDayFlowRanking::kTypeRequest)
        return ThreeDayFlowRanking::answer(m_universe, m_moneyFlow, m_simulation, frame);
    if (type == RankingDesk::kTypeRequest) return m_ranking.answer(frame);
    if (type == WarrantDesk::kTypeRequest) return WarrantDesk::answer(m_universe, m_simulation, frame);
    if (type == MarketTurnoverDesk::kTypeRequest)
        return MarketTurnoverDesk::answer(m_universe, m_simulation, stampOf(Exchange::HongKong).date, frame);
    if (type == BrokerQueueDesk::kTypeRequest)
        return BrokerQueueDesk::answer(m_universe, m_simulation, frame);
    if (type == IndexContributionDesk::kTypeRequest)
        return IndexContributionDesk::answer(m_universe, m_simulation, frame);
    if (HistoryDesk::handles(type)) return m_history.answer(type, frame);
    if (BrokerHoldingsDesk::handles(type)) return m_brokerHoldings.answer(type, frame);
    if (type == KeyFigureSecurities::kTypeIndexData || type == KeyFigureSecurities::kTypeIndexCounts)
        return KeyFigureSecurities::answer(m_simulation, stampOf(Exchange::HongKong), type, frame);
    return pageSnapshot(type, frame);
}

std::vector<Bytes> QuoteDesk::channel(ConnectionId connection, ByteView frame) {
    // 22 bytes: code (11), action (int8), channel (int32).
    const std::string code = Wire::textAt(frame, 6, 11);
    const bool open = Wire::at<int8_t>(frame, 17) != 0;
    const int32_t channel = Wire::int32At(frame, 18);
    const auto* security = m_universe.find(code);
    if (!security) return {};
    const auto index = static_cast<size_t>(security - m_universe.securities().data());
    std::lock_guard lock(m_mutex);
    if (!open) {
        const auto found = m_channels.find(index);
        if (found == m_channels.end()) return {};
        const auto subscriber = found->second.find(connection);
        if (subscriber != found->second.end()) {
            subscriber->second.erase(channel);
            if (subscriber->second.empty()) found->second.erase(subscriber);
        }
        if (found->second.empty()) m_channels.erase(found);
        return {};
    }
    m_channels[index][connection].insert(channel);
    return channelFrames(index, channel, true);
}

void QuoteDesk::marketChannel(ConnectionId connection, ByteView frame) {
    // 12 bytes: market letter, action (int8), channel (int32). One feed whatever the letter.
    const bool open = Wire::at<int8_t>(frame, 7) != 0;
    std::lock_guard lock(m_mutex);
    if (open) {
        m_marketTicks.insert(connection);
    } else {
        m_marketTicks.erase(connection);
    }
}

std::optional<std::string_view> QuoteDesk::teletextOf(std::string_view code) {
    if (code == "E00700") return "FINAL DIVIDEND HKD 2.40";
    if (code == "E00005") return "INTERIM DIVIDEND USD 0.10";
    return std::nullopt;
}

std::vector<Bytes> QuoteDesk::channelFrames(size_t index, int32_t channel, bool opening) const {
    const auto& security = m_universe.securities()[index];
    const auto quote = quoteOf(index);
    const auto stamp = stampOf(security.exchange);
    const std::string& code = security.code;
    std::vector<Bytes> frames;
    switch (channel) {
    case kChannelLevel5:
    case kChannelLevel5Ext:
        frames.push_back(QuoteFrames::levels(stamp, code, quote, 5));
        break;
    case kChannelLevel1:
    case kChannelLevel1Ext:
        frames.push_back(QuoteFrames::level1(stamp, code, quote));
        break;
    case kChannelBrokers:
        if (security.exchange == Exchange::HongKong) {
            frames.push_back(QuoteFrames::brokers(stamp, code, quote, true));
            frames.push_back(QuoteFrames::brokers(stamp, code, quote, false));
        }
        return frames;
    case kChannelLevel10:
        frames.push_back(QuoteFrames::levels(stamp, code, quote, 10));
        break;
    default:
        break;
    }
    if (opening) {
        frames.push_back(
            QuoteFrames::floatValue(stamp, code, QuoteFrames::kValuePreviousClose, quote.previousClose));
        frames.push_back(QuoteFrames::floatValue(stamp, code, QuoteFrames::kValueOpen, quote.open));
        if (const auto message = teletextOf(code)) frames.push_back(QuoteFrames::teletext(code, *message));
    }
    frames.push_back(QuoteFrames::floatValue(stamp, code, QuoteFrames::kValueHigh, quote.high));
    frames.push_back(QuoteFrames::floatValue(stamp, code, QuoteFrames::kValueLow, quote.low));
    frames.push_back(QuoteFrames::intValue(stamp, code, QuoteFrames::kValueTrades, quote.trades));
    frames.push_back(QuoteFrames::lastSnapshot(stamp, code, quote));
    return frames;
}

std::vector<Bytes> QuoteDesk::itemsData(ByteView frame) const {
    // Head 14 bytes: data type, count; then 11-byte codes.
    const int32_t dataType = Wire::int32At(frame, 6);
    const int32_t count = Wire::int32At(frame, 10);
    if (dataType == KeyFigureSecurities::kItemsNight)
        return KeyFigureSecurities::nightRecords(m_simulation, stampOf(Exchange::HongKong), frame);
    if (dataType == MoneyFlowDesk::kItemsMoneyFlowHistory) return m_moneyFlow.history(frame);
    if (AuctionDesk::handles(dataType)) return m_auctions.itemsData(dataType, frame);
    if (SecurityFigures::handlesItems(dataType))
        return SecurityFigures::itemsData(m_simulation, *m_hours, dataType, frame);
    if (dataType != kItemsBrokersBid && dataType != kItemsBrokersAsk && dataType != kItemsReportL10)
        return {};
    std::vector<Bytes> frames;
    for (int32_t i = 0; i < count && 14 + static_cast<size_t>(i + 1) * 11 <= frame.size(); ++i) {
        const auto* security = m_universe.find(Wire::textAt(frame, 14 + static_cast<size_t>(i) * 11, 11));
        if (!security) continue;
        const auto index = static_cast<size_t>(security - m_universe.securities().data());
        const auto stamp = stampOf(security->exchange);
        if (dataType == kItemsReportL10) {
            frames.push_back(QuoteFrames::reportSnapshotL10(stamp, security->code, quoteOf(index)));
            continue;
        }
        if (security->exchange != Exchange::HongKong) continue;
        frames.push_back(QuoteFrames::brokers(stamp, security->code, m_simulation.quote(index),
                                              dataType == kItemsBrokersBid));
    }
    return frames;
}

std::vector<Bytes> QuoteDesk::todayTicks(ByteView frame) const {
    // 46 bytes: code (11), the verify record of what the client holds.
    const auto* security = m_universe.find(Wire::textAt(frame, 6, 11));
    if (!security) return {};
    const auto index = static_cast<size_t>(security - m_universe.securities().data());
    return m_dayTicks.reply(index, security->code, frame);
}

std::vector<Bytes> QuoteDesk::pageSnapshot(int16_t type, ByteView frame) const {
    const auto kind = std::find_if(std::begin(kPageKinds), std::end(kPageKinds),
                                   [type](const PageKind& k) { return k.request == type; });
    if (kind == std::end(kPageKinds) || frame.size() < kPageHeadSize) return {};
    const int32_t sortID = Wire::int32At(frame, 6);
    const bool ascending = Wire::at<int8_t>(frame, 10) != 0;
    const int16_t pageFirst = Wire::int16At(frame, 11);
    const int16_t pageCount = Wire::int16At(frame, 13);
    const uint8_t byType = Wire::at<uint8_t>(frame, 15);
    const auto groupCode = static_cast<char>(Wire::at<uint8_t>(frame, 16));
    const std::string className =
        TextCodec::decode(asBytes(Wire::textAt(frame, 16, 20)), TextEncoding::GB18030).value_or("");
    if (pageFirst < 0 || pageCount < 0) return {};

    if (kind->reply == PlateDesk::kTypeReply && PlateDesk::handles(frame)) return m_plates.answer(frame);
    if (kind->reply == 18020) {
        // Sector indices, in the order of the sector list; the page's rows that do not exist are zero rows.
        // They are Hong Kong's sectors and keep its clock.
        FrameBuilder reply(kind->reply);
        reply.bytes(frame.subspan(6, kPageHeadSize - 6));
        const auto stamp = stampOf(Exchange::HongKong);
        for (int16_t row = 0; row < pageCount; ++row) {
            const size_t at = static_cast<size_t>(pageFirst) + static_cast<size_t>(row);
            reply.bytes(at < m_universe.sectors().size() ? sectorIndexRow(at, stamp)
                                                         : Bytes(kind->stride, 0));
        }
        return {reply.build()};
    }

    std::vector<size_t> selection;
    const bool listed = byType == 3 || (byType == 2 && (className == "custom" || className == "自定义"));
    if (listed) {
        const int32_t count = Wire::int32At(frame, kPageHeadSize);
        for (int32_t i = 0; i < count && kPageHeadSize + 4 + static_cast<size_t>(i + 1) * 9 <= frame.size();
             ++i) {
            const auto* security =
                m_universe.find(Wire::textAt(frame, kPageHeadSize + 4 + static_cast<size_t>(i) * 9, 9));
            if (security) selection.push_back(static_cast<size_t>(security - m_universe.securities().data()));
        }
    } else if (byType == 1) {
        const auto securityType = static_cast<char>(Wire::at<uint8_t>(frame, 17));
        for (size_t i = 0; i < m_universe.securities().size(); ++i) {
            if (inBoard(m_universe.securities()[i], groupCode, securityType)) selection.push_back(i);
        }
    } else if (byType == 2) {
        // A block of the sector files (class: its family, group: its id): its members, as the files list
        // them.
        const std::string groupName =
            TextCodec::decode(asBytes(Wire::textAt(frame, 36, 50)), TextEncoding::GB18030).value_or("");
        if (const auto* block = m_universe.findBlock(className, groupName)) {
            for (const auto& code : block->codes) {
                if (const auto* security = m_universe.find(code)) {
                    selection.push_back(static_cast<size_t>(security - m_universe.securities().data()));
                }
            }
        }
    }
    std::vector<MarketSimulation::Quote> quotes(m_universe.securities().size());
    for (const size_t index : selection)
        quotes[index] = quoteOf(index);
    if (sortKey(sortID, {})) {
        std::stable_sort(selection.begin(), selection.end(), [&](size_t a, size_t b) {
            const double left = *sortKey(sortID, quotes[a]);
            const double right = *sortKey(sortID, quotes[b]);
            return ascending ? left < right : left > right;
        });
    } else if (!listed && sortID >= 0) {
        std::sort(selection.begin(), selection.end(), [&](size_t a, size_t b) {
            const auto& left = m_universe.securities()[a].code;
            const auto& right = m_universe.securities()[b].code;
            return ascending ? left < right : left > right;
        });
    }

    // The head goes back as it came, under the reply type; a screen matches it against its request. The rows
    // the page asks for and that exist follow, zero rows fill the rest of the count it echoes.
    FrameBuilder reply(kind->reply);
    reply.bytes(frame.subspan(6, kPageHeadSize - 6));
    for (int16_t row = 0; row < pageCount; ++row) {
        const size_t at = static_cast<size_t>(pageFirst) + static_cast<size_t>(row);
        if (at >= selection.size()) {
            reply.bytes(Bytes(kind->stride, 0));
            continue;
        }
        const size_t index = selection[at];
        const auto& quote = quotes[index];
        const auto& security = m_universe.securities()[index];
        Bytes bytes = QuoteFrames::snapshotRow(stampOf(security.exchange), security.code, quote);
        FrameBuilder extension(0);
        if (kind->reply == 19006) {
            // Only warrants and CBBCs have an issue that the market holds a share of.
            const bool contract = security.type == 'W' || security.type == 'N';
            extension.f32(contract ? WarrantHistoryFiles::shareInMarket(security.code) : 0.0f);
        } else if (kind->reply == 18016) {
            extension.f32(quote.volumeRatio).f32(static_cast<float>(changePercent(quote) * 100));
            appendFinance(extension, security, quote);
        } else if (kind->reply == 18018) {
            extension.f32(quote.volumeRatio)
                .f32(static_cast<float>(changePercent(quote) * 100))
                .i32(quote.trades);
            appendFinance(extension, security, quote);
        }
        bytes.insert(bytes.end(), extension.body().begin(), extension.body().end());
        bytes.resize(kind->stride, 0);
        reply.bytes(bytes);
    }
    return {reply.build()};
}

Bytes QuoteDesk::sectorIndexRow(size_t sector, const QuoteFrames::Stamp& stamp) const {
    // The index moves with the average change of its members from a base of 1000; its leader is the member
    // that gained most.
    constexpr float kBase = 1000;
    double change = 0;
    double turnover = 0;
    size_t members = 0;
    std::optional<std::pair<size_t, double>> leader;
    for (size_t i = 0; i < m_universe.securities().size(); ++i) {
        if (m_universe.securities()[i].sector != sector) continue;
        const auto quote = m_simulation.quote(i);
        const double percent = changePercent(quote);
        change += percent;
        turnover += quote.turnover;
        ++members;
        if (!leader || percent > leader->second) leader = {i, percent};
    }
    const double average = members ? change / static_cast<double>(members) : 0;
    MarketSimulation::Quote index;
    index.previousClose = kBase;
    index.open = kBase;
    index.last = static_cast<float>(kBase * (1 + average));
    index.high = std::max(kBase, index.last);
    index.low = std::min(kBase, index.last);
    index.turnover = static_cast<float>(turnover);
    const auto& info = m_universe.sectors()[sector];
    Bytes row = QuoteFrames::snapshotRow(stamp, "I99" + info.id, index);
    FrameBuilder rest(0);
    rest.bytes(Bytes(kBidAskInfoSize, 0));
    const float inflow = static_cast<float>(turnover * 0.5 * (1 + average));
    const float outflow = static_cast<float>(turnover * 0.5 * (1 - average));
    rest.fixedText(info.nameHans, 16).f32(0).f32(static_cast<float>(average * 100)).f32(inflow).f32(outflow);
    rest.f32(inflow - outflow)
        .f32(turnover > 0 ? static_cast<float>((inflow - outflow) / turnover * 100) : 0);
    if (leader) {
        const auto quote = m_simulation.quote(leader->first);
        rest.fixedText(m_universe.securities()[leader->first].code, 11).f32(quote.last);
        rest.f32(static_cast<float>(leader->second * 100));
    } else {
        rest.bytes(Bytes(11 + 8, 0));
    }
    row.insert(row.end(), rest.body().begin(), rest.body().end());
    row.resize(kRowSize + kBidAskInfoSize + kMoneyFlowSize, 0);
    return row;
}

std::vector<Bytes> QuoteDesk::ahPage(ByteView frame) const {
    if (frame.size() < kAHHeadSize) return {};
    const int32_t sortID = Wire::int32At(frame, 8);
    const bool ascending = Wire::at<int8_t>(frame, 12) != 0;
    const int16_t pageFirst = Wire::int16At(frame, 13);
    const int16_t pageCount = Wire::int16At(frame, 15);
    if (pageFirst < 0 || pageCount < 0) return {};

    // One row per pair, in the pair file's order: the Shanghai listings that have a Hong Kong one.
    struct Row {
        const SecurityUniverse::Security* a;
        const SecurityUniverse::Security* h;
        MarketSimulation::Quote quoteA;
        MarketSimulation::Quote quoteH;
        float premium;
    };
    const auto indexOf = [this](const SecurityUniverse::Security* security) {
        return static_cast<size_t>(security - m_universe.securities().data());
    };
    std::vector<Row> rows;
    for (const auto* a : m_universe.ofExchange(Exchange::Shanghai)) {
        const auto* h = a->pairCode.empty() ? nullptr : m_universe.find(a->pairCode);
        if (!h) continue;
        Row row{a, h, m_simulation.quote(indexOf(a)), m_simulation.quote(indexOf(h)), 0};
        // The premium of the A share over the H share, both in RMB, in per cent.
        const double hInRMB = row.quoteH.last * SecurityUniverse::kRMBPerHKD;
        row.premium = hInRMB > 0 ? static_cast<float>((row.quoteA.last / hInRMB - 1) * 100) : 0;
        rows.push_back(row);
    }
    const auto change = [](const MarketSimulation::Quote& quote) {
        return static_cast<float>(changePercent(quote));
    };
    const auto key = [&](const Row& row) -> std::optional<double> {
        switch (sortID) {
        case 2:
            return row.quoteH.previousClose;
        case 3:
            return row.quoteH.last;
        case 4:
            return change(row.quoteH);
        case 6:
            return row.quoteA.previousClose;
        case 7:
            return row.quoteA.last;
        case 8:
            return change(row.quoteA);
        case 9:
            return row.premium;
        default:
            return std::nullopt;
        }
    };
    if (sortID == 1 || sortID == 5) {
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& l, const Row& r) {
            const auto& left = sortID == 1 ? l.h->code : l.a->code;
            const auto& right = sortID == 1 ? r.h->code : r.a->code;
            return ascending ? left < right : left > right;
        });
    } else if (key(Row{})) {
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& l, const Row& r) {
            return ascending ? *key(l) < *key(r) : *key(l) > *key(r);
        });
    }

    // The head goes back as it came; a page past the pairs ends with empty records.
    FrameBuilder reply(kTypeAHPageReply);
    reply.bytes(frame.subspan(6, kAHHeadSize - 6)).i32(0);
    for (int16_t i = 0; i < pageCount; ++i) {
        const size_t at = static_cast<size_t>(pageFirst) + static_cast<size_t>(i);
        if (at >= rows.size()) {
            reply.bytes(Bytes(84, 0));
            continue;
        }
        const Row& row = rows[at];
        reply.fixedText(row.a->nameHans, 30).fixedText(row.h->code, 9).fixedText(row.a->code, 9);
        for (const auto* quote : {&row.quoteH, &row.quoteA}) {
            reply.f32(quote->previousClose).f32(quote->last).f32(change(*quote)).f32(quote->ask[0]);
        }
        reply.f32(row.premium);
    }
    return {reply.build()};
}

}  // namespace kq::localmarket
