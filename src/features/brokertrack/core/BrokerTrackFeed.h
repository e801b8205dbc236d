#pragma once

#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteSnapshot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class BrokerTrackContainerState;
class MarketDataPort;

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
    // The cached figures of a stock; nothing without a cached quote.
    std::optional<ReportFigures> reportOf(const std::string& code) const;
    // Asks for the stock's light report, a one-row page; `onReport` hears the figures of its reply while the
    // token lives. A page names no security, so the reply is matched by the request it echoes.
    [[nodiscard]] KQSubscription requestLightReport(const std::string& code,
                                                    const std::weak_ptr<void>& sender,
                                                    std::function<void(const ReportFigures&)> onReport) const;
    bool isAnpan(const std::string& code) const;

    // Whether the Hong Kong market is in a session now.
    bool hongKongTrading() const;

    const std::shared_ptr<MarketDataPort>& port() const { return m_port; }

private:
    std::shared_ptr<MarketDataPort> m_port;
};

}  // namespace kq
