#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "RecordingSmartDelegate.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/KQSmartCommunicationProtocol.h"
#include "marketdata/transport/VEZBaseRequest.h"
#include "platform/MainQueue.h"
#include "support/QuoteRoutes.h"

namespace kq::test {

// A small market-data service for the request proxy's tests: it keeps the chain, parses every frame with
// the real parser on the reader thread and routes replies and raw frames to its subscribers on the main
// queue, as the real one does. Requests meant for the send queue are recorded, not sent; the cache is
// whatever the test puts in it.
class TestDataService : public KQRDSDataManagerProtocol,
                        public RecordingSmartDelegate,
                        public std::enable_shared_from_this<TestDataService> {
public:
    struct SentRequest {
        std::shared_ptr<VEZBaseRequest> request;
        std::string stockCode;
        std::weak_ptr<void> sender;
    };

    std::shared_ptr<KQSmartCommunicationProtocol> communicator() const override {
        std::lock_guard lock(m_mutex);
        return m_communicator;
    }
    void setCommunicator(std::shared_ptr<KQSmartCommunicationProtocol> communicator) override {
        std::shared_ptr<KQSmartCommunicationProtocol> previous;
        {
            std::lock_guard lock(m_mutex);
            previous = std::exchange(m_communicator, communicator);
            ++m_communicatorsSet;
        }
        if (previous) previous->stopWorking();
        if (communicator) communicator->setDelegate(weak_from_this());
    }
    void reopenChannels() override { ++m_reopens; }
    size_t reopens() const { return m_reopens; }

    size_t communicatorsSet() const {
        std::lock_guard lock(m_mutex);
        return m_communicatorsSet;
    }

    KQSubscription subscribeQuotes(std::vector<std::string> codes, std::vector<int16_t> kinds,
                                   QuoteHandler handler) override {
        ++m_subscriptions;
        return m_routes.subscribe(std::move(codes), std::move(kinds), std::move(handler));
    }
    size_t subscriberCount() const { return m_routes.count(); }
    size_t subscriptions() const { return m_subscriptions; }

    bool sendRequestData(const Bytes& data, int32_t type) override {
        const auto comm = communicator();
        return comm && comm->sendData(data, type);
    }
    void sendRequest(std::shared_ptr<VEZBaseRequest> request, const std::string& stockCode,
                     std::weak_ptr<void> sender) override {
        request->setSender(sender);
        std::lock_guard lock(m_mutex);
        m_sent.push_back({std::move(request), stockCode, std::move(sender)});
    }
    std::vector<SentRequest> sent() const {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }
    void clearSent() {
        std::lock_guard lock(m_mutex);
        m_sent.clear();
    }

    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& stockCode) const override {
        std::lock_guard lock(m_mutex);
        const auto it = reports.find(stockCode);
        return it == reports.end() ? nullptr : it->second;
    }
    std::optional<std::string> securityTypeOfStockCode(const std::string& stockCode) const override {
        std::lock_guard lock(m_mutex);
        const auto it = securityTypes.find(stockCode);
        return it == securityTypes.end() ? std::nullopt : std::optional(it->second);
    }
    bool hasFinanceDYOfStockCode(const std::string& stockCode) const override {
        std::lock_guard lock(m_mutex);
        return finance.count(stockCode) > 0;
    }
    bool hasLimitPricesOfStockCode(const std::string& stockCode) const override {
        std::lock_guard lock(m_mutex);
        return limitPrices.count(stockCode) > 0;
    }

    // Reader thread: parse at once, deliver on the main queue.
    void onReceiveData(const Bytes& frame) override {
        RecordingSmartDelegate::onReceiveData(frame);
        Bytes raw;
        auto reply = m_parser.parseData(frame, &raw);
        MainQueue::shared().async([weak = weak_from_this(), reply, raw] {
            const auto self = weak.lock();
            if (!self) return;
            {
                std::lock_guard lock(self->m_mutex);
                ++self->m_delivered;
            }
            if (reply) self->m_routes.publish(reply);
            if (!raw.empty()) self->m_routes.publishFrame(raw);
        });
    }
    // What the real service's connection life does with the chain's events, for tests above the transport
    // (main queue; set before connecting): the re-login hook on a reconnect, the notices of a loss and of a
    // given-up cycle with no site left to fail over to.
    std::function<void()> onReconnected;
    std::function<void()> onLoss;
    std::function<void()> onGivenUp;
    void onDisconnect(const std::optional<Error>& error) override {
        RecordingSmartDelegate::onDisconnect(error);
        if (onLoss) onLoss();
    }
    void socketDidReconnectToHost() override {
        RecordingSmartDelegate::socketDidReconnectToHost();
        if (onReconnected) onReconnected();
    }
    void socketReConnectToHostFailure() override {
        RecordingSmartDelegate::socketReConnectToHostFailure();
        if (onGivenUp) onGivenUp();
    }

    // Frames handed to the subscribers so far.
    size_t delivered() const {
        std::lock_guard lock(m_mutex);
        return m_delivered;
    }

    // The cache; set before the shortcuts run (guarded by m_mutex once they do).
    std::map<std::string, std::shared_ptr<ItemReport>> reports;
    std::map<std::string, std::string> securityTypes;
    std::set<std::string> finance;
    std::set<std::string> limitPrices;

private:
    mutable std::mutex m_mutex;
    std::atomic<size_t> m_reopens{0};
    std::shared_ptr<KQSmartCommunicationProtocol> m_communicator;         // guarded by m_mutex
    size_t m_communicatorsSet = 0;                                        // guarded by m_mutex
    std::atomic<size_t> m_subscriptions{0};
    std::vector<SentRequest> m_sent;                                      // guarded by m_mutex
    size_t m_delivered = 0;                                               // guarded by m_mutex
    KQProtocolParser m_parser;
    QuoteRoutes m_routes;  // published on the main queue
};

}  // namespace kq::test
