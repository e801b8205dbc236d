#pragma once

#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/quotes/SecurityQuote.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq {

class KQRDSDataManagerProtocol;
class QuotesPort;
class VEZBaseRequest;

// The live quotes of the few securities a small screen shows (a price strip, an editor's header): while the
// screen is on it asks for the securities' snapshot page, keeps their push channel open and hands on the
// cached quote of a security whenever the answer to its own page request or a push for it came. Main
// thread only.
class SecurityQuoteFeed : public std::enable_shared_from_this<SecurityQuoteFeed> {
    struct Private {
        explicit Private() = default;
    };

public:
    using SecurityQuoteHandler = std::function<void(const std::string& code, const SecurityQuote& quote)>;

    // What the feed reaches market data by: the port's subscriptions, requests, channel holds and records.
    struct Road {
        std::function<KQSubscription(std::vector<std::string> codes, std::vector<int16_t> kinds,
                                     QuoteHandler handler)>
            subscribe;
        std::function<KQSubscription(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                                     std::weak_ptr<void> sender, QuoteHandler handler)>
            request;
        // Holds the feed's channel of one security open until the token ends.
        std::function<KQSubscription(const std::string& code)> holdChannel;
        std::function<std::optional<SecurityQuote>(const std::string& code)> cachedQuote;
    };

    // `channel`: one of QuoteChannel's. A missing port is the maker's fault (std::invalid_argument).
    static std::shared_ptr<SecurityQuoteFeed> create(std::shared_ptr<QuotesPort> port, int16_t channel);
    SecurityQuoteFeed(Private, Road road);
    ~SecurityQuoteFeed();

    void setQuoteHandler(SecurityQuoteHandler handler) { m_onQuote = std::move(handler); }
    // Asked before a channel opens (the user's push rights); every channel opens without it.
    void setChannelAllowed(std::function<bool(const std::string& code)> allowed) {
        m_channelAllowed = std::move(allowed);
    }

    // The securities; empty codes are left out. The channels of the previous ones close first.
    void setCodes(std::vector<std::string> codes);
    const std::vector<std::string>& codes() const { return m_codes; }
    // The quote cache's figures of a code; nothing while the cache holds no record of it.
    std::optional<SecurityQuote> cachedQuote(const std::string& code) const;

    // Subscribes; a second call does nothing.
    void appear();
    // Closes the channels and unsubscribes; a second call does nothing.
    void disappear();
    bool isAppeared() const { return m_appeared; }
    // Asks for the snapshot page of the securities and opens their channels, while on screen with codes.
    void update();
    void closeChannel();

private:
    void followQuotes();
    // The answer to the last page asked for.
    void onPage(const QuoteUpdate& update);
    void report(const std::string& code);

    const Road m_road;
    std::vector<std::string> m_codes;
    std::vector<std::pair<std::string, KQSubscription>> m_openChannels;  // in the order they opened
    bool m_appeared = false;
    KQSubscription m_page;
    KQSubscription m_quotes;
    SecurityQuoteHandler m_onQuote;
    std::function<bool(const std::string&)> m_channelAllowed;
};

}  // namespace kq
