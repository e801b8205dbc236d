#pragma once

#include "features/marketlists/core/PagedListDataService.h"
#include "marketdata/service/KQSubscription.h"

#include <memory>
#include <string>

namespace kq {

class KQRDSDataManager;

// The paged lists' view of the running program's market-data manager. The market clock of a code is the
// cached security's, without tolerance, and a code the cache does not hold is never open. Main thread.
class KQRDSPagedListDataService : public PagedListDataService {
public:
    // `manager` null: the process-wide manager.
    explicit KQRDSPagedListDataService(std::shared_ptr<KQRDSDataManager> manager = nullptr);
    ~KQRDSPagedListDataService() override;

    [[nodiscard]] KQSubscription subscribeQuotes(std::vector<std::string> codes, std::vector<int16_t> kinds,
                                                 QuoteHandler handler) override;
    void sendRequest(std::shared_ptr<VEZBaseRequest> request, std::weak_ptr<void> sender) override;
    void sendRequest(std::shared_ptr<VEZBaseRequest> request, const std::string& stockCode,
                     std::weak_ptr<void> sender) override;
    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& stockCode) const override;
    bool isOpenMarketWithStockCode(const std::string& stockCode) const override;

private:
    std::shared_ptr<KQRDSDataManager> m_manager;
};

}  // namespace kq
