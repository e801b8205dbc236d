/*
 * Stands in for the live market-data service, so that a test can feed it frames and cached values
 * and then look at what came out. A frame entering onReceiveData is parsed on the calling thread,
 * then posted to the main queue, where m_routes passes the parsed reply and the raw bytes on to
 * the quote handlers. Outgoing traffic takes two paths: sendRequest only appends to m_sent, while
 * sendRequestData writes through the current communicator. The look-ups read public maps that the
 * test fills, and m_mutex guards these maps, the communicator, the records and the channel counts.
 * The object has to be owned by a shared_ptr, because the delegate link, the queued deliveries and
 * the subscriptions all take a weak or shared pointer to it.
 */
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RecordingSmartDelegate.h"
#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Request.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/KQSmartCommunicationProtocol.h"
#include "platform/MainQueue.h"
#include "support/PortLookups.h"
#include "support/QuoteRoutes.h"

namespace kq::test {

// A small market-data service for the request proxy's and the screens' tests: it keeps the chain, parses
// every frame with the real parser on the reader thread and routes replies and raw frames to its subscribers
// on the main queue, as the real one does. Requests meant for the send queue are recorded, not sent; the
// cache is whatever the test puts in it. As a port it counts the channels its subscriptions hold.
class TestDataService : public KQRDSDataManagerProtocol,
                        public PortLookups,
                        public RecordingSmartDelegate,
                        public std::enable_shared_from_this<TestDataService> {
public:
    struct SentRequest {
        std::shared_ptr<VEZBaseRequest> request;
        std::string stockCode;
        // Weak, so a recorded request does not by itself keep the screen or object that asked for
        // it alive.
        std::weak_ptr<void> sender;
    };

    std::shared_ptr<KQSmartCommunicationProtocol> communicator() const override {
        std::lock_guard lock(m_mutex);
        return m_communicator;
    }
    // Swaps the pointer under the lock but calls stopWorking and setDelegate after releasing it.
    // m_mutex is not recursive, so a callback from the chain into a method that locks it would
    // otherwise block on the same thread. Passing null just stops and drops the current chain.
    void setCommunicator(std::shared_ptr<KQSmartCommunicationProtocol> communicator) override {
        std::shared_ptr<KQSmartCommunicationProtocol> previous;
        {
            std::lock_guard lock(m_mutex);
            previous = std::exchange(m_communicator, communicator);
            ++m_communicatorsSet;
        }
        if (previous) previous->stopWorking();
        // weak_from_this yields an empty pointer if no shared_ptr owns the service, and the chain
        // would then have no delegate to report to.
        if (communicator) communicator->setDelegate(weak_from_this());
    }
    void reopenChannels() override { ++m_reopens; }
    size_t reopens() const { return m_reopens; }

    size_t communicatorsSet() const {
        std::lock_guard lock(m_mutex);
        return m_communicatorsSet;
    }

    // m_subscriptions counts calls and never goes down, so a test can tell a renewed subscription
    // from one that was simply kept. The returned token is the one made by m_routes.
    KQSubscription subscribeQuotes(std::vector<std::string> codes, std::vector<int16_t> kinds,
                                   QuoteHandler handler) override {
        ++m_subscriptions;
        return m_routes.subscribe(std::move(codes), std::move(kinds), std::move(handler));
    }
    size_t subscriberCount() const { return m_routes.count(); }
    size_t subscriptions() const { return m_subscriptions; }

    // Takes its own reference to the communicator first, so the lock is not held during the write
    // and a concurrent setCommunicator cannot destroy the chain in the middle of it. Returns false
    // when no communicator is set.
    bool sendRequestData(const Bytes& data, int32_t type) override {
        const auto comm = communicator();
        return comm && comm->sendData(data, type);
    }
    // The request must not be null, since it is dereferenced at once; send() filters null before
    // coming here. The sender is copied into the request and then moved into the record, so both
    // name the same object.
    void sendRequest(std::shared_ptr<VEZBaseRequest> request, const std::string& stockCode,
                     std::weak_ptr<void> sender) override {
        request->setSender(sender);
        std::lock_guard lock(m_mutex);
        m_sent.push_back({std::move(request), stockCode, std::move(sender)});
    }
    // Returns a copy of the list, so the caller can walk it while more requests are recorded. The
    // request objects themselves are shared with the record.
    std::vector<SentRequest> sent() const {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }
    void clearSent() {
        std::lock_guard lock(m_mutex);
        m_sent.clear();
    }

    // Hands out the cached object itself and not a copy, so changes made to it later are seen by
    // whoever holds the pointer. An unknown code gives null.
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
        // The raw frame is recorded before parsing, so it is kept even when the parser makes no
        // reply of it.
        RecordingSmartDelegate::onReceiveData(frame);
        Bytes raw;
        auto reply = m_parser.parseData(frame, &raw);
        // The closure owns copies of the reply and the bytes, because the frame reference is only
        // good during this call. It holds the service weakly: a delivery still queued when the
        // test drops the service does nothing.
        MainQueue::shared().async([weak = weak_from_this(), reply, raw] {
            const auto self = weak.lock();
            if (!self) return;
            {
                std::lock_guard lock(self->m_mutex);
                // Counted before publishing, and also for a frame that yields neither reply nor
                // raw bytes. A thread other than the main one can therefore see the new count
                // while handlers are still running.
                ++self->m_delivered;
            }
            // Published without m_mutex, so a handler may call the look-ups or send again from
            // inside its call. When a frame gives both, the parsed reply goes out before the raw
            // bytes.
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
        // The hook runs after the base class has recorded the event, so it already finds the event
        // in the record. The two hooks below keep the same order, and an unset hook is skipped.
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

    // --- MarketDataPort (main thread).
    [[nodiscard]] KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) override {
        // Without codes there is nothing to hear or hold, so the caller gets an empty subscription
        // and no counter moves.
        if (interest.codes.empty()) {
            return {};
        }
        KQSubscription heard;
        // Quotes are subscribed only when there are both kinds and a handler. An interest with
        // channels alone still counts as a holder below, but does not raise subscriptions().
        if (!interest.kinds.empty() && handler) {
            // The codes are copied here and not moved, because the loop below still needs them.
            heard = subscribeQuotes(interest.codes, std::move(interest.kinds), std::move(handler));
        }
        // One key for each pair of code and channel: two codes with channels 2 and 8 give four
        // keys. A pair listed twice is kept twice, so it is counted twice and released twice.
        std::vector<std::pair<std::string, int16_t>> held;
        for (const auto& code : interest.codes) {
            for (const int16_t channel : interest.channels) {
                held.emplace_back(code, channel);
            }
        }
        {
            std::lock_guard lock(m_mutex);
            for (const auto& key : held) {
                ++m_channelHolders[key];
            }
        }
        // The closure's captures are const, so the token sits behind a shared pointer, through
        // which it can still be reset. This also lets the closure be copied without copying the
        // subscription.
        auto token = std::make_shared<KQSubscription>(std::move(heard));
        return KQSubscription([weak = weak_from_this(), token, held = std::move(held)] {
            // Ends the quote delivery first, and does so even if the service is already gone; only
            // the channel counts need the service.
            token->reset();
            if (const auto self = weak.lock()) {
                std::lock_guard lock(self->m_mutex);
                for (const auto& key : held) {
                    // The key is present because subscribe() raised it. Erasing at zero leaves
                    // only held channels in the map: with two holders the count goes 2, 1, and
                    // then the entry disappears.
                    if (--self->m_channelHolders[key] == 0) {
                        self->m_channelHolders.erase(key);
                    }
                }
            }
        });
    }
    // shared_from_this throws std::bad_weak_ptr if the service is not owned by a shared_ptr, so it
    // cannot be used on a service created on the stack.
    [[nodiscard]] KQSubscription request(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                                         std::weak_ptr<void> sender, QuoteHandler handler) override {
        return requestReplies(shared_from_this(), std::move(request), code, std::move(sender),
                              std::move(handler));
    }
    void send(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
              std::weak_ptr<void> sender) override {
        if (request) {
            sendRequest(std::move(request), code, std::move(sender));
        }
    }
    // Live subscriptions holding `channel` of `code`.
    size_t channelHolders(const std::string& code, int16_t channel) const {
        std::lock_guard lock(m_mutex);
        const auto it = m_channelHolders.find({code, channel});
        return it == m_channelHolders.end() ? 0 : it->second;
    }

    // Returns a copy made under the lock, so a later change to the test's entry does not reach the
    // caller. An entry in baseInfos must not hold null, as it is dereferenced here; a missing code
    // gives null.
    std::shared_ptr<const ItemBaseInfo> baseInfo(const std::string& code) const override {
        std::lock_guard lock(m_mutex);
        const auto it = baseInfos.find(code);
        return it == baseInfos.end() ? nullptr : std::make_shared<const ItemBaseInfo>(*it->second);
    }
    // Unlike baseInfo(), this shares the cached snapshot, which is const to the caller.
    std::shared_ptr<const QuoteSnapshot> quote(const std::string& code) const override {
        std::lock_guard lock(m_mutex);
        const auto it = quotes.find(code);
        return it == quotes.end() ? nullptr : it->second;
    }
    std::vector<VQMinutesTime> sessions(const std::string& code) const override {
        std::lock_guard lock(m_mutex);
        const auto it = sessionsOf.find(code);
        return it == sessionsOf.end() ? std::vector<VQMinutesTime>() : it->second;
    }
    WarrantCodes warrantLinks(const std::string& code) const override {
        std::lock_guard lock(m_mutex);
        const auto it = warrantLinksOf.find(code);
        return it == warrantLinksOf.end() ? WarrantCodes() : it->second;
    }
    // Bars are not served here: both bar look-ups answer nullopt whatever the arguments, and
    // searchSecurities() finds no rows.
    std::optional<std::vector<DayBarDiao>> minuteBars(const std::string&, int32_t, int16_t,
                                                      const void*) const override {
        return std::nullopt;
    }
    std::optional<BarSeries> dayBars(const std::string&, int64_t, int16_t, const void*) const override {
        return std::nullopt;
    }
    StockBaseInfroManager::Rows searchSecurities(std::string_view) const override { return {}; }
    std::unique_ptr<QuoteFreshness> freshness(std::function<void()> onLinkBack) const override {
        return std::make_unique<QuoteFreshness>(*m_center, std::move(onLinkBack));
    }
    // Where freshness() hears of the link's loss and return.
    NotificationCenter& center() const { return *m_center; }

    // Builds a separate report from the cached one, after itemReportOfStockCode has released the
    // lock. Taking m_mutex around that call would lock it twice on one thread.
    std::shared_ptr<const QuoteReport> quoteReport(const std::string& code) const override {
        const auto report = itemReportOfStockCode(code);
        return report ? std::make_shared<const QuoteReport>(report->report()) : nullptr;
    }
    // Sends what the real service sends, into sent().
    std::shared_ptr<const QuoteReport> requestQuoteReport(const std::string& code, std::weak_ptr<void> sender,
                                                          QuoteReportDepth depth) override {
        // Limit prices have a request of their own; the other depths go to the item report
        // request, with the enum's number as the depth argument. Passing *this makes the proxy use
        // this service's cache and its sendRequest. What comes back is the report at hand, or
        // null.
        const auto report =
            depth == QuoteReportDepth::kLimitPrices
                ? KQRDSRequestProxy::request_ZQXX_WithStockCode(*this, code, std::move(sender))
                : KQRDSRequestProxy::requestItemReportWithStockCode(*this, code, std::move(sender),
                                                                    static_cast<int>(depth));
        return report ? std::make_shared<const QuoteReport>(report->report()) : nullptr;
    }
    // The day and the flag are ignored, so a code has the same sessions on every date.
    std::vector<VQMinutesTime> sessionsOn(const std::string& code, int64_t, bool) const override {
        return sessions(code);
    }
    // Written as the real service writes them, past the send queue.
    void askComboSnapshot(const std::string& code) override {
        VEZ_ComboSeries_QueryItemSnapshot_Request request;
        request.setItemCode(code);
        sendRequestData(request.toData(), VEZ_ComboSeries_QueryItemSnapshot_Request::kType);
    }
    void askNightTrade(const std::string& code) override {
        RDSREQUESTITEMSDATAHEADRequest request(RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_NIGHTTRADEDATA);
        request.itemcodes().push_back(code);
        sendRequestData(request.toData(), RDSREQUESTITEMSDATAHEADRequest::kType);
    }
    // The time argument is ignored: a market is open exactly when the test has put the code into
    // openMarkets.
    bool isMarketOpen(const std::string& code, float) const override {
        std::lock_guard lock(m_mutex);
        return openMarkets.count(code) > 0;
    }
    // Answers with what copy() returns, so an entry in warrantTermsOf must not be null. A code
    // without an entry gives null.
    std::shared_ptr<const VQWarrantInfo> warrantTerms(const std::string& code) const override {
        std::lock_guard lock(m_mutex);
        const auto it = warrantTermsOf.find(code);
        return it == warrantTermsOf.end() ? nullptr : it->second->copy();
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
    // What the port's look-ups answer.
    std::map<std::string, std::shared_ptr<ItemBaseInfo>> baseInfos;
    std::map<std::string, std::shared_ptr<const QuoteSnapshot>> quotes;
    std::map<std::string, std::vector<VQMinutesTime>> sessionsOf;
    std::map<std::string, WarrantCodes> warrantLinksOf;
    std::set<std::string> openMarkets;
    std::map<std::string, std::shared_ptr<const VQWarrantInfo>> warrantTermsOf;

private:
    // Mutable because the const look-ups lock it too. It is not recursive, so no method here may
    // call another locking method while holding it.
    mutable std::mutex m_mutex;
    // Atomic, so it can be raised and read without m_mutex, as can m_subscriptions.
    std::atomic<size_t> m_reopens{0};
    std::shared_ptr<KQSmartCommunicationProtocol> m_communicator;  // guarded by m_mutex
    size_t m_communicatorsSet = 0;                                 // guarded by m_mutex
    std::atomic<size_t> m_subscriptions{0};
    std::vector<SentRequest> m_sent;  // guarded by m_mutex
    size_t m_delivered = 0;           // guarded by m_mutex
    // Used without a lock, since onReceiveData is its only user; frames must therefore arrive one
    // at a time.
    KQProtocolParser m_parser;
    QuoteRoutes m_routes;                                                // published on the main queue
    std::map<std::pair<std::string, int16_t>, size_t> m_channelHolders;  // guarded by m_mutex
    // Held by pointer, which lets the const center() hand out a reference that can be changed.
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
};

}  // namespace kq::test
