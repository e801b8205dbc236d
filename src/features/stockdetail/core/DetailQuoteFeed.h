#pragma once

#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/SingleSecurityFeed.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kq {

struct DetailQuote;
class VEZBaseResponse;

// The live quote of the one security a detail panel shows: while the panel is on screen it hears the
// security's quote pushes, status pushes and the night-session answers from the market-data port, asks for
// the security's report once per update and keeps the security's ten-level channel (8) open; a change of
// security closes the old channel first. Every reply and push for the security hands on a copy of the cached
// report, which the service has already updated from the frame. Main thread only.
class DetailQuoteFeed : public std::enable_shared_from_this<DetailQuoteFeed> {
public:
    static constexpr int16_t kChannelLevel10 = SingleSecurityFeed::kChannelLevel;
    // The security type of a Hong Kong future, the only one with a night session.
    static constexpr int32_t kStockTypeHKFuture = 9;
    using ReportHandler = std::function<void(const std::shared_ptr<const DetailQuote>& quote)>;
    using StatusHandler = std::function<void(const std::string& status)>;
    using NightHandler = std::function<void(bool night)>;

    // `depth`: index data for the header, the full report for the ladder. Over the market-data port
    // (required).
    static std::shared_ptr<DetailQuoteFeed> create(QuoteReportDepth depth,
                                                   std::shared_ptr<MarketDataPort> port);

    void setReportHandler(ReportHandler handler) { m_onReport = std::move(handler); }
    // Called on the main thread only when the request may not open a channel (the user's push rights).
    void setChannelAllowed(std::function<bool(const std::string& code)> allowed) {
        m_security->setChannelAllowed(std::move(allowed));
    }

    // The trading-status text of each status push (11047) for the security; an unknown letter gives "".
    void setStatusHandler(StatusHandler handler) { m_onStatus = std::move(handler); }
    // Set: an update for a Hong Kong future first asks whether the night session is open (10048), and each
    // answer (10049) while the security is one is handed on, whoever asked.
    void setNightHandler(NightHandler handler) { m_onNight = std::move(handler); }

    MarketDataPort& port() const { return *m_port; }
    const std::string& stockCode() const { return m_security->stockCode(); }
    // The security-master type letter of the security's cached base information; "" without one.
    std::string securityType() const;
    // The current code's quote as the service holds it now, or null.
    std::shared_ptr<const DetailQuote> cachedQuote() const;
    bool isAppeared() const { return m_security->isAppeared(); }
    // False, and nothing done, for the code already held.
    bool changeStockCode(const std::string& code);
    // Subscribes and updates; a second call does nothing.
    void appear();
    // Closes the channel and unsubscribes; a second call does nothing.
    void disappear();
    // The one-off request and the channel opening, while on screen with a code.
    void update();
    void closeChannel() { m_security->closeChannel(); }

    // A message the subscription hands on; one for another security is ignored.
    void onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response);

private:
    DetailQuoteFeed(QuoteReportDepth depth, std::shared_ptr<MarketDataPort> port);
    void deliver();
    bool isHKFuture() const;

    const QuoteReportDepth m_depth;
    // The whole port: the feed reads the security master beside the quotes its security feed hears.
    const std::shared_ptr<MarketDataPort> m_port;
    const std::shared_ptr<SingleSecurityFeed> m_security;
    ReportHandler m_onReport;
    StatusHandler m_onStatus;
    NightHandler m_onNight;
};

}  // namespace kq
