#pragma once

#include "marketdata/service/KQSubscription.h"
#include "marketdata/service/QuoteRouter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class ItemReport;
class VEZBaseRequest;

// What a paged quote list uses of the market-data manager (KQRDSDataManager): the routed replies and pushes,
// the send queue, the quote cache and the markets' trading hours. The lists stand above the service
// layer's manager only through this, so that they are tested with a recording one and real parsed frames.
class PagedListDataService {
public:
    virtual ~PagedListDataService() = default;

    // The pushes and replies of `kinds` for `codes`, one update each on the main queue while the token lives,
    // after the cache has applied them; a page reply, which names no security, under the empty code. The
    // token must not outlive this service.
    [[nodiscard]] virtual KQSubscription subscribeQuotes(std::vector<std::string> codes,
                                                         std::vector<int16_t> kinds,
                                                         QuoteHandler handler) = 0;
    // Queues a request; a queued, not yet sent one of the same sender and message type is replaced. Dropped
    // without notice while the link is down.
    virtual void sendRequest(std::shared_ptr<VEZBaseRequest> request, std::weak_ptr<void> sender) = 0;
    // The same with a merge key of message type and code. Channel opens and closes are counted per sender,
    // code and channel: only the first open and the last close of a code go to the server.
    virtual void sendRequest(std::shared_ptr<VEZBaseRequest> request, const std::string& stockCode,
                             std::weak_ptr<void> sender) = 0;
    // The cached quote report of a security, or null.
    virtual std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& stockCode) const = 0;
    // True while the market of the security is within its trading hours.
    virtual bool isOpenMarketWithStockCode(const std::string& stockCode) const = 0;
};

}  // namespace kq
