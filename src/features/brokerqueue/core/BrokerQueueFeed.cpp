/*
 * Carries one security's broker lists and quotes from the market-data port to two handlers. open
 * holds the channels and hears pushes, request asks once for both kinds of data, and both roads
 * end in lists or quote. Handlers should be set before either call, since request hands on a quote
 * before it returns.
 */
#include "features/brokerqueue/core/BrokerQueueFeed.h"

#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteReportSnapshot.h"

namespace kq {
namespace {

// Keeps a side missing from the message apart from a side whose queue is empty.
EconomySeatsArrangement::SideList sideOfQueue(const std::optional<VEZItemBrokersListResponse::Queue>& queue) {
    if (!queue) return std::nullopt;
    return std::vector<int16_t>(queue->begin(), queue->end());
}

}  // namespace

// Private can't be named outside the class, so objects are made here, under the shared ownership
// that weak_from_this needs.
std::shared_ptr<BrokerQueueFeed> BrokerQueueFeed::create(std::shared_ptr<MarketDataPort> port) {
    return std::make_shared<BrokerQueueFeed>(Private(), std::move(port));
}

BrokerQueueFeed::BrokerQueueFeed(Private, std::shared_ptr<MarketDataPort> port)
    : m_port(requirePort(std::move(port), "BrokerQueueFeed")) {}

BrokerQueueFeed::~BrokerQueueFeed() {
    close();
}

void BrokerQueueFeed::open(const std::string& code) {
    if (code.empty()) return;
    // Opening the same code again keeps its channels and renews only the push subscriptions below.
    if (m_openCode != code) {
        close();
        m_channels =
            m_port->subscribe({{code}, {}, {QuoteChannel::kBrokersList, QuoteChannel::kLevel0}}, nullptr);
        m_openCode = code;
    }
    // A weak pointer keeps the callbacks from prolonging the feed's life; once it is gone they do
    // nothing.
    const std::weak_ptr<const BrokerQueueFeed> weak = weak_from_this();
    m_brokerPushes = m_port->subscribe({{code}, {VEZItemBrokersListResponse::kPushType}, {}},
                                       [weak](const QuoteUpdate& update) {
                                           if (const auto self = weak.lock()) self->lists(update);
                                       });
    m_quotePushes = m_port->subscribe({{code}, quotePushTypes(), {}}, [weak](const QuoteUpdate& update) {
        if (const auto self = weak.lock()) self->quote(update, false);
    });
}

void BrokerQueueFeed::request(const std::string& code) {
    if (code.empty()) return;
    const std::weak_ptr<const BrokerQueueFeed> weak = weak_from_this();
    auto request = std::make_shared<VEZItemBrokersListRequest>();
    request->setItemCode(code);
    m_brokerReply = m_port->request(request, code, m_sender, [weak](const QuoteUpdate& update) {
        if (const auto self = weak.lock()) self->lists(update);
    });
    m_snapshotReply = m_port->request(
        RDSREQUESTITEMSDATAHEADRequest::make(RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_REPORTSNAPSHOT_L10,
                                             code),
        code, m_sender, [weak](const QuoteUpdate& update) {
            if (const auto self = weak.lock()) {
                // Only the snapshot response itself counts as the full quote; another kind of
                // update arriving here is passed on as an ordinary one.
                self->quote(update, update.kind == RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType);
            }
        });
    if (m_onQuote) {
        const auto cached = cachedQuote(code);
        // The quote is null when nothing is cached, so the handler must accept a null pointer.
        m_onQuote(code, cached.get(), false);
    }
}

// The handlers stay set, so the feed can be opened again.
void BrokerQueueFeed::close() {
    m_brokerPushes.reset();
    m_quotePushes.reset();
    m_brokerReply.reset();
    m_snapshotReply.reset();
    m_channels.reset();
    m_openCode.clear();
}

bool BrokerQueueFeed::isAnpanForStockCode(const std::string& code) const {
    return !code.empty() && m_port->isGreyMarket(code);
}

void BrokerQueueFeed::lists(const QuoteUpdate& update) const {
    const auto* reply = update.as<VEZItemBrokersListResponse>();
    // A reply that names no code is dropped, as the holder could not tell whose it is.
    if (!reply || !reply->itemCode() || !m_onLists) return;
    m_onLists(*reply->itemCode(), sideOfQueue(reply->bid()), sideOfQueue(reply->ask()));
}

void BrokerQueueFeed::quote(const QuoteUpdate& update, bool full) const {
    if (!m_onQuote) return;
    // The service has merged the message into its record before it hands it on; the record's book holds the
    // best prices, whichever message last set them.
    const auto cached = cachedQuote(update.code);
    // Without a cached record the message's own snapshot is used. The pointer is good only during
    // the call, because cached is released on return.
    m_onQuote(update.code, cached ? cached.get() : update.snapshot.get(), full);
}

std::shared_ptr<const QuoteSnapshot> BrokerQueueFeed::cachedQuote(const std::string& code) const {
    const auto report = code.empty() ? nullptr : m_port->quoteReport(code);
    return report ? screenQuoteOfReport(*report) : nullptr;
}

}  // namespace kq
