#include "features/brokertrack/core/BrokerTrackFeed.h"

#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerRequest.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayRequest.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchRequest.h"
#include "marketdata/service/KQCacheProtocol.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"

namespace kq {

KQSubscription BrokerTrackFeed::listen(std::vector<int16_t> kinds, QuoteHandler handler) const {
    return subscribeQuotes(m_manager, {std::string(QuoteRouter::kEveryCode)}, std::move(kinds),
                           std::move(handler));
}

void BrokerTrackFeed::requestHoldings(int64_t kind, const std::optional<std::string>& code,
                                      const std::optional<std::string>& broker,
                                      const std::weak_ptr<void>& sender) const {
    if (!m_manager) {
        return;
    }
    auto request = std::make_shared<RDSSD_QueryBrokerRequest>(kind);
    request->setItemCode(code.value_or(std::string()));
    request->setBrokerCode(broker.value_or(std::string()));
    // The service merges requests by kind and this key: the stock, or the broker where there is none.
    const std::string key = code && !code->empty() ? *code : broker.value_or(std::string());
    m_manager->sendRequest(std::move(request), key, sender);
}

void BrokerTrackFeed::requestTurnoverRanking(const std::weak_ptr<void>& sender) const {
    if (m_manager) {
        m_manager->sendRequest(std::make_shared<RDSSD_QueryBrokerAllItemsRequest>(), std::string(), sender);
    }
}

void BrokerTrackFeed::requestTradeToday(int16_t kind, const std::string& broker,
                                        const std::weak_ptr<void>& sender) const {
    if (m_manager) {
        m_manager->sendRequest(std::make_shared<VEZBrokerTradeTodayRequest>(kind, broker), broker, sender);
    }
}

void BrokerTrackFeed::requestSeatPositions(int16_t seat, const std::weak_ptr<void>& sender) const {
    if (m_manager) {
        m_manager->sendRequest(VEZQueryBrokerSearchRequest::objectWithBrokerNo(seat), std::string(), sender);
    }
}

bool BrokerTrackFeed::hongKongTrading() const {
    const auto cache = m_manager ? m_manager->cache() : nullptr;
    return cache && cache->isOpenMarketWithStockCode(kSessionIndexCode);
}

}  // namespace kq
