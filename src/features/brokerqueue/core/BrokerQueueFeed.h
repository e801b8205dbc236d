#pragma once

#include "features/brokerqueue/core/EconomySeatsArrangement.h"
#include "marketdata/port/KQSubscription.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

class MarketDataPort;
struct QuoteSnapshot;
struct QuoteUpdate;

// The market data of one security's broker queue, on the service's routed road: the broker-queue and
// level-0 channels while open, the broker list asked for (15049, answered 15050) and pushed (11018), the
// full quote asked for and the quote pushes. Each answer reaches its handler with the code it names, in
// arrival order, on the main thread; the holder drops what is not its own. Closing ends every handler call.
class BrokerQueueFeed : public std::enable_shared_from_this<BrokerQueueFeed> {
    struct Private {
        explicit Private() = default;
    };

public:
    using ListsHandler =
        std::function<void(const std::string& code, const EconomySeatsArrangement::SideList& bid,
                           const EconomySeatsArrangement::SideList& ask)>;
    // `full`: the answer to the full-quote request, after which the grey-market flag may have changed.
    using QuoteHandler = std::function<void(const std::string& code, const QuoteSnapshot* quote, bool full)>;

    // Over the market-data port (required).
    static std::shared_ptr<BrokerQueueFeed> create(std::shared_ptr<MarketDataPort> port);
    BrokerQueueFeed(Private, std::shared_ptr<MarketDataPort> port);
    ~BrokerQueueFeed();

    void setListsHandler(ListsHandler handler) { m_onLists = std::move(handler); }
    void setQuoteHandler(QuoteHandler handler) { m_onQuote = std::move(handler); }

    // Opens the channels of `code` (closing those of another) and hears its pushes.
    void open(const std::string& code);
    // Asks for the broker list and the full quote; the cached quote is handed on at once.
    void request(const std::string& code);
    // Closes what `open` opened and stops every handler call.
    void close();
    const std::string& openCode() const { return m_openCode; }

    bool isAnpanForStockCode(const std::string& code) const;

private:
    void lists(const QuoteUpdate& update) const;
    void quote(const QuoteUpdate& update, bool full) const;
    std::shared_ptr<const QuoteSnapshot> cachedQuote(const std::string& code) const;

    const std::shared_ptr<MarketDataPort> m_port;
    // The sender of the channels and requests, alive until the last close has gone out (the service matches
    // closes to opens by it).
    const std::shared_ptr<int> m_sender = std::make_shared<int>(0);
    std::string m_openCode;
    ListsHandler m_onLists;
    QuoteHandler m_onQuote;
    KQSubscription m_channels;  // of m_openCode
    KQSubscription m_brokerPushes;
    KQSubscription m_quotePushes;
    KQSubscription m_brokerReply;
    KQSubscription m_snapshotReply;
};

}  // namespace kq
