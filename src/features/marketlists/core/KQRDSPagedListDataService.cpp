/*
 * Forwards the paged lists' subscriptions, requests and cache lookups to a shared market-data
 * manager. Only the market-hours answer is worked out here, from the manager's cached security and
 * the trading sessions.
 */
#include "features/marketlists/core/KQRDSPagedListDataService.h"

#include "marketdata/model/TradingSessions.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// Shared ownership keeps the manager alive as long as this service. The null test reads the
// argument before it is moved from, and the default manager is fetched only when none was passed.
KQRDSPagedListDataService::KQRDSPagedListDataService(std::shared_ptr<KQRDSDataManager> manager)
    : m_manager(manager ? std::move(manager) : KQRDSDataManager::defaultManager()) {}

KQRDSPagedListDataService::~KQRDSPagedListDataService() = default;

KQSubscription KQRDSPagedListDataService::subscribeQuotes(std::vector<std::string> codes,
                                                          std::vector<int16_t> kinds, QuoteHandler handler) {
    return m_manager->subscribeQuotes(std::move(codes), std::move(kinds), std::move(handler));
}

void KQRDSPagedListDataService::sendRequest(std::shared_ptr<VEZBaseRequest> request,
                                            std::weak_ptr<void> sender) {
    m_manager->sendRequest(std::move(request), std::move(sender));
}

void KQRDSPagedListDataService::sendRequest(std::shared_ptr<VEZBaseRequest> request,
                                            const std::string& stockCode, std::weak_ptr<void> sender) {
    m_manager->sendRequest(std::move(request), stockCode, std::move(sender));
}

std::shared_ptr<ItemReport> KQRDSPagedListDataService::itemReportOfStockCode(
    const std::string& stockCode) const {
    return m_manager->itemReportOfStockCode(stockCode);
}

bool KQRDSPagedListDataService::isOpenMarketWithStockCode(const std::string& stockCode) const {
    // The null test has to stay ahead of the session check, which dereferences the stock.
    const auto stock = m_manager->cacheManager()->stockOfStockCode(stockCode);
    return stock && TradingSessions().isOpenMarket(*stock, 0);
}

}  // namespace kq
