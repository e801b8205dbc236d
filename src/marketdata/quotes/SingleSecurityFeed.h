#pragma once

#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/port/QuotesPort.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class QuoteReport;
class VEZBaseRequest;

// What a panel showing one security's quote holds of market data: the code, whether it is on screen, the
// subscription to the code's messages and the code's ten-level channel. The panel's feed decides when to
// ask and what to hand on; this keeps the subscription and the channel in step with the code and the
// screen. Main thread only.
class SingleSecurityFeed : public std::enable_shared_from_this<SingleSecurityFeed> {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr int16_t kChannelLevel = QuoteChannel::kLevel10;

    struct Interest {
        // The message kinds heard of the code.
        std::vector<int16_t> kinds;
        // Also the messages of those kinds that name no security (an exchange-wide answer).
        bool unnamed = false;
    };

    // `who` names the feed to a missing port's fault (std::invalid_argument).
    static std::shared_ptr<SingleSecurityFeed> create(std::shared_ptr<QuotesPort> port, std::string_view who,
                                                      Interest interest);
    SingleSecurityFeed(Private, std::shared_ptr<QuotesPort> port, std::string_view who, Interest interest);

    // Hears the messages of the interest while on screen with a code.
    void setUpdateHandler(QuoteHandler handler) { m_onUpdate = std::move(handler); }
    // Asked before the channel opens (the user's push rights); it opens without it.
    void setChannelAllowed(std::function<bool(const std::string& code)> allowed) {
        m_channelAllowed = std::move(allowed);
    }

    QuotesPort& port() const { return *m_port; }
    const std::string& stockCode() const { return m_stockCode; }
    bool isAppeared() const { return m_appeared; }

    // False, and nothing done, for the non-empty code already held. Otherwise closes the channel, takes the
    // code and, while on screen, listens for it.
    bool takeCode(const std::string& code);
    // Subscribes; false, and nothing done, when already on screen.
    bool appear();
    // Closes the channel and unsubscribes; false, and nothing done, when already off screen.
    bool disappear();

    // Asks for what `depth` names of the code on this feed's behalf; the record held so far, or null.
    std::shared_ptr<const QuoteReport> requestReport(QuoteReportDepth depth);
    // Sends `request` on this feed's behalf under no security.
    void send(std::shared_ptr<VEZBaseRequest> request);
    // A copy of the code's record, or null.
    std::shared_ptr<const QuoteReport> report() const;

    // Opens the code's channel once, where allowed; it stays open until the code changes or the feed goes
    // off screen.
    void openChannel();
    void closeChannel() { m_channel.reset(); }
    bool holdsChannel() const { return static_cast<bool>(m_channel); }

private:
    void listen();

    const std::shared_ptr<QuotesPort> m_port;
    const Interest m_interest;
    std::string m_stockCode;
    bool m_appeared = false;
    KQSubscription m_subscription;
    KQSubscription m_channel;  // of m_stockCode
    QuoteHandler m_onUpdate;
    std::function<bool(const std::string&)> m_channelAllowed;
};

}  // namespace kq
