/*
 * Adapts one shared market-data service to the port interface, so code under test can run against
 * a service the test controls. Subscriptions, requests and sends are handed on to the service,
 * while the look-ups answer at once from the reports or cache it holds at that moment and send
 * nothing. Some look-ups rest on others: a requested report is just the held report, and the
 * sessions of a given time are the plain sessions. The service pointer is shared with the channel
 * leases, which are kept for the life of the port.
 */
#pragma once

#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/service/KQCacheProtocol.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "marketdata/service/MarketChannelLeases.h"
#include "marketdata/service/QuoteChannelLease.h"
#include "marketdata/service/ReportQuote.h"
#include "support/PortLookups.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kq::test {

// The port of a recording market-data service of a test: subscriptions, requests and channel leases go
// through the service's own routes and send queue, so the test reads what was sent and delivers replies as
// it did before; the look-ups read the service's cached reports and its cache when it has one.
class ServicePort : public PortLookups {
public:
    explicit ServicePort(std::shared_ptr<KQRDSDataManagerProtocol> service) : m_service(std::move(service)) {
        // The other methods use m_service without checking it, so a null one is refused here.
        if (!m_service) throw std::invalid_argument("ServicePort needs a service");
    }

    KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) override {
        // With no codes this stays an empty subscription, and only the channels are leased.
        KQSubscription heard;
        if (!interest.codes.empty()) {
            // The codes are passed without a move because the channel lease below needs them too;
            // the kinds have their last use here.
            heard = subscribeQuotes(m_service, interest.codes, std::move(interest.kinds), std::move(handler));
        }
        // The caller gets one handle that stands for both the quote subscription and the channel
        // lease.
        return bothOf(std::move(heard), leaseChannels(m_service, *m_marketChannels, std::move(interest.codes),
                                                      std::move(interest.channels)));
    }
    KQSubscription request(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                           std::weak_ptr<void> sender, QuoteHandler handler) override {
        return requestReplies(m_service, std::move(request), code, std::move(sender), std::move(handler));
    }

    // Channel requests are refused, as the service refuses them: they are leased.
    void send(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
              std::weak_ptr<void> sender) override {
        // The null test comes first because type() is read through the pointer. A null or channel
        // request is dropped silently: the caller gets no error.
        if (request && !RDSREQUEST_ITEM_CHANNELRequest::isChannelType(request->type()))
            m_service->sendRequest(std::move(request), code, std::move(sender));
    }

    std::shared_ptr<const ItemBaseInfo> baseInfo(const std::string& code) const override {
        // The service may have no cache, so each look-up that needs one tests it on every call and
        // has its own answer for that case, here null.
        const auto cache = m_service->cache();
        const auto info = cache ? cache->basInfoOfStockCode(code) : nullptr;
        // The caller gets a new ItemBaseInfo, not the cache's own object.
        return info ? std::make_shared<const ItemBaseInfo>(*info) : nullptr;
    }
    std::shared_ptr<const QuoteSnapshot> quote(const std::string& code) const override {
        const auto report = m_service->itemReportOfStockCode(code);
        // A new snapshot is built on each call, so two pointers that differ do not mean that the
        // quote changed.
        return report ? std::make_shared<const QuoteSnapshot>(quoteSnapshotOfReport(code, *report)) : nullptr;
    }
    std::vector<VQMinutesTime> sessions(const std::string& code) const override {
        const auto cache = m_service->cache();
        // Without a cache the list is empty, so a caller cannot tell that from a code with no
        // sessions.
        return cache ? cache->getOpenTimeWithStockCode(code) : std::vector<VQMinutesTime>{};
    }
    std::optional<std::vector<DayBarDiao>> minuteBars(const std::string& code, int32_t period, int16_t flag,
                                                      const void* asker) const override {
        const auto cache = m_service->cache();
        // Here a missing cache gives nullopt, which differs from a present but empty list of bars.
        return cache ? cache->getItemChartingMinutesWithStockCode(code, period, flag, asker) : std::nullopt;
    }
    std::optional<BarSeries> dayBars(const std::string& code, int64_t chartingType, int16_t flag,
                                     const void* asker) const override {
        const auto cache = m_service->cache();
        return cache ? cache->getItemChartingWithStockCode(code, chartingType, flag, asker) : std::nullopt;
    }
    StockBaseInfroManager::Rows searchSecurities(std::string_view key) const override {
        return securities().searchStockByKey(key);
    }
    // The callback is dropped and never called, and callers must accept a null result.
    std::unique_ptr<QuoteFreshness> freshness(std::function<void()>) const override { return nullptr; }

    std::shared_ptr<const QuoteReport> quoteReport(const std::string& code) const override {
        const auto report = m_service->itemReportOfStockCode(code);
        return report ? std::make_shared<const QuoteReport>(report->report()) : nullptr;
    }
    std::shared_ptr<const QuoteReport> requestQuoteReport(const std::string& code, std::weak_ptr<void>,
                                                          QuoteReportDepth) override {
        // Sender and depth are ignored and no request goes out, so the answer is null until the
        // service holds a report for the code.
        return quoteReport(code);
    }
    std::vector<VQMinutesTime> sessionsOn(const std::string& code, int64_t, bool) const override {
        // The two unnamed arguments are ignored: whatever their values, the answer is that of
        // sessions(code).
        return sessions(code);
    }
    bool isMarketOpen(const std::string& code, float toleranceSeconds) const override {
        const auto cache = m_service->cache();
        // Without a cache the market counts as closed.
        return cache && cache->isOpenMarketWithStockCode(code, toleranceSeconds);
    }

    std::optional<CStock::TickList> heldTicks(const std::string& code) const override {
        const auto cache = m_service->cache();
        return cache ? cache->getRequestTickDataOfStockCode(code) : std::nullopt;
    }

    // Nothing is fetched; the test counts the names asked for.
    void fetchFile(const std::string& serverName, double) override { fetched.push_back(serverName); }
    // Names stay in call order with repeats kept: asking for one file twice leaves two entries.
    std::vector<std::string> fetched;

private:
    // Must stay declared above m_marketChannels, whose initializer reads it; members are
    // initialized in order of declaration.
    std::shared_ptr<KQRDSDataManagerProtocol> m_service;
    std::shared_ptr<MarketChannelLeases> m_marketChannels =
        std::make_shared<MarketChannelLeases>(sendMarketChannelsThrough(m_service));
};

}  // namespace kq::test
