#pragma once

#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteSnapshot.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class BrokerTrackContainerState;
class MarketDataPort;
struct BrokerTrackStep;

// The broker screens' road to the market-data port. Broker replies name no security, so a screen hears
// every reply of its kinds while it is shown and keeps those of its own search (the row models decide).
class BrokerTrackFeed {
public:
    // The Hong Kong index whose session gates the refreshes.
    static constexpr const char* kSessionIndexCode = "EHSI";
    // Refresh period of every broker screen while it is shown.
    static constexpr double kRefreshSeconds = 5.0;

    // Over the market-data port (required).
    explicit BrokerTrackFeed(std::shared_ptr<MarketDataPort> port);

    // The replies of `kinds` while the token lives.
    [[nodiscard]] KQSubscription listen(std::vector<int16_t> kinds, QuoteHandler handler) const;

    // Holdings of kind 0 (a broker's), 1 (a stock's), 2 (a broker in a stock) or 3 (the changes list).
    void requestHoldings(int64_t kind, const std::optional<std::string>& code,
                         const std::optional<std::string>& broker, const std::weak_ptr<void>& sender) const;
    void requestTurnoverRanking(const std::weak_ptr<void>& sender) const;
    // A broker's trading today: 0 gross, 1 net, 2 net shares.
    void requestTradeToday(int16_t kind, const std::string& broker, const std::weak_ptr<void>& sender) const;
    void requestSeatPositions(int16_t seat, const std::weak_ptr<void>& sender) const;

    // Today's ticks of a stock, the whole day.
    void requestTodayTicks(const std::string& code, const std::weak_ptr<void>& sender) const;

    // What the tracking container hears of its stock: the report pushes and ticks.
    static const std::vector<int16_t>& containerKinds();
    enum class ContainerUpdate { Ignored, Report, Ticks };
    // Of the current stock only.
    static ContainerUpdate classify(const QuoteUpdate& update, const BrokerTrackContainerState& state);

    // What the top ten reads of a stock's quote: the day's turnover and the previous close.
    struct ReportFigures {
        double turnover = 0;
        double previousClose = 0;
    };
    // The ten-level channel of `code`, held while the token lives.
    [[nodiscard]] KQSubscription holdTenLevels(const std::string& code) const;

    // The cached figures of a stock; nothing without a cached quote.
    std::optional<ReportFigures> reportOf(const std::string& code) const;
    // Asks for the stock's light report, a one-row page; `onReport` hears the figures of its reply while the
    // token lives. A page names no security, so the reply is matched by the request it echoes.
    [[nodiscard]] KQSubscription requestLightReport(const std::string& code,
                                                    const std::weak_ptr<void>& sender,
                                                    std::function<void(const ReportFigures&)> onReport) const;
    // While the token lives, the container hears of `state`'s current stock: `onReport` the cached figures
    // after each report push (the service merged it first), `onTicks` each trade tick. `state` and the
    // feed outlive the token.
    [[nodiscard]] KQSubscription followStock(
        const BrokerTrackContainerState& state,
        std::function<void(const std::optional<ReportFigures>&)> onReport,
        std::function<void()> onTicks) const;
    // While the token lives, `onTick` hears each trade tick of `code`.
    [[nodiscard]] KQSubscription followTicks(const std::string& code, std::function<void()> onTick) const;

    bool isAnpan(const std::string& code) const;

    // Whether the Hong Kong market is in a session now.
    bool hongKongTrading() const;

    const std::shared_ptr<MarketDataPort>& port() const { return m_port; }

private:
    std::shared_ptr<MarketDataPort> m_port;
};

// The ten-level channels a run of the tracking container's steps holds, one lease a code.
class BrokerTrackChannels {
public:
    explicit BrokerTrackChannels(const BrokerTrackFeed& feed) : m_feed(feed) {}

    // Before a run: a channel the run closes and opens again (a replay, the same search again) stays held,
    // so that the server hears neither.
    void beginRun(const std::vector<BrokerTrackStep>& steps);
    void close(const std::string& code);
    void open(const std::string& code);
    bool isHeld(const std::string& code) const { return m_channels.contains(code); }

private:
    const BrokerTrackFeed& m_feed;
    std::vector<std::string> m_reopened;
    std::map<std::string, KQSubscription> m_channels;
};

}  // namespace kq
