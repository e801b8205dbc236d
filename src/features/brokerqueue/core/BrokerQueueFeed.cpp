#include "features/brokerqueue/core/BrokerQueueFeed.h"

#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/model/records/ItemReport.h"
#include "marketdata/service/KQCacheProtocol.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/QuoteChannelLease.h"
#include "marketdata/service/QuoteSnapshot.h"
#include "marketdata/service/ReportQuote.h"

namespace kq {
namespace {

EconomySeatsArrangement::SideList sideOfQueue(const std::optional<VEZItemBrokersListResponse::Queue>& queue) {
    if (!queue) return std::nullopt;
    return std::vector<int16_t>(queue->begin(), queue->end());
}

}  // namespace

std::shared_ptr<BrokerQueueFeed> BrokerQueueFeed::create(std::shared_ptr<KQRDSDataManager> manager) {
    return std::make_shared<BrokerQueueFeed>(Private(), std::move(manager));
}

BrokerQueueFeed::BrokerQueueFeed(Private, std::shared_ptr<KQRDSDataManager> manager)
    : m_manager(std::move(manager)) {}

BrokerQueueFeed::~BrokerQueueFeed() {
    close();
}

void BrokerQueueFeed::open(const std::string& code) {
    if (code.empty() || !m_manager) return;
    if (m_openCode != code) {
        close();
        m_channels =
            leaseQuoteChannels(m_manager, {code}, {QuoteChannel::kBrokersList, QuoteChannel::kLevel0});
        m_openCode = code;
    }
    const std::weak_ptr<const BrokerQueueFeed> weak = weak_from_this();
    m_brokerPushes = subscribeQuotes(m_manager, {code}, {VEZItemBrokersListResponse::kPushType},
                                     [weak](const QuoteUpdate& update) {
                                         if (const auto self = weak.lock()) self->lists(update);
                                     });
    m_quotePushes = subscribeQuotes(m_manager, {code}, quotePushTypes(), [weak](const QuoteUpdate& update) {
        if (const auto self = weak.lock()) self->quote(update, false);
    });
}

void BrokerQueueFeed::request(const std::string& code) {
    if (code.empty() || !m_manager) return;
    const std::weak_ptr<const BrokerQueueFeed> weak = weak_from_this();
    auto request = std::make_shared<VEZItemBrokersListRequest>();
    request->setItemCode(code);
    m_brokerReply = requestReplies(m_manager, request, code, m_sender, [weak](const QuoteUpdate& update) {
        if (const auto self = weak.lock()) self->lists(update);
    });
    m_snapshotReply = requestReplies(
        m_manager,
        RDSREQUESTITEMSDATAHEADRequest::make(RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_REPORTSNAPSHOT_L10,
                                             code),
        code, m_sender, [weak](const QuoteUpdate& update) {
            if (const auto self = weak.lock()) {
                self->quote(update, update.kind == RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType);
            }
        });
    if (m_onQuote) {
        const auto cached = cachedQuote(code);
        m_onQuote(code, cached.get(), false);
    }
}

void BrokerQueueFeed::close() {
    m_brokerPushes.reset();
    m_quotePushes.reset();
    m_brokerReply.reset();
    m_snapshotReply.reset();
    m_channels.reset();
    m_openCode.clear();
}

bool BrokerQueueFeed::isAnpanForStockCode(const std::string& code) const {
    if (!m_manager || code.empty()) return false;
    const auto cache = m_manager->cache();
    return cache && cache->isAnpanForStockCode(code);
}

void BrokerQueueFeed::lists(const QuoteUpdate& update) const {
    const auto* reply = update.as<VEZItemBrokersListResponse>();
    if (!reply || !reply->itemCode() || !m_onLists) return;
    m_onLists(*reply->itemCode(), sideOfQueue(reply->bid()), sideOfQueue(reply->ask()));
}

void BrokerQueueFeed::quote(const QuoteUpdate& update, bool full) const {
    if (!m_onQuote) return;
    // The service has merged the message into its record before it hands it on; the record's book holds the
    // best prices, whichever message last set them.
    const auto cached = cachedQuote(update.code);
    m_onQuote(update.code, cached ? cached.get() : update.snapshot.get(), full);
}

std::shared_ptr<const QuoteSnapshot> BrokerQueueFeed::cachedQuote(const std::string& code) const {
    const auto report = m_manager && !code.empty() ? m_manager->itemReportOfStockCode(code) : nullptr;
    return report ? screenQuoteOfReport(*report) : nullptr;
}

}  // namespace kq
