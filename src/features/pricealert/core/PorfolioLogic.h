#pragma once

#include "features/pricealert/core/ResponseAlarmStocksList.h"
#include "features/pricealert/core/ResponseSetStockAlarmInfo.h"
#include "features/pricealert/core/ResponseStockAlarmInfo.h"
#include "features/pricealert/core/StockAlarmInfo.h"
#include "foundation/PriceNoticSeting.h"
#include "http/BaseLogic.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace kq {

// Mirrors the user's price alerts to the HTTP API: lists the server's alerts, asks for one security's, and
// writes one. Each call runs one blocking exchange off the main thread and hands its reply to exactly one of
// the two completions on the main queue. A call supersedes the previous call of the same service: the earlier
// exchange may still reach the server, but its reply is not delivered. Distinct from the watchlist's
// PortfolioLogic. Called on the main thread.
class PorfolioLogic : public BaseLogic {
public:
    template <class Reply>
    using Block = std::function<void(std::shared_ptr<Reply>)>;

    PorfolioLogic() = default;
    ~PorfolioLogic();
    PorfolioLogic(const PorfolioLogic&) = delete;
    PorfolioLogic& operator=(const PorfolioLogic&) = delete;

    void getAlarmStocksListWithChkCode(std::string chkCode, Block<ResponseAlarmStocksList> success,
                                       Block<ResponseAlarmStocksList> failed);
    void getStockAlarmInfoWithCode(std::string code, Block<ResponseStockAlarmInfo> success,
                                   Block<ResponseStockAlarmInfo> failed);
    void setAlarmStockInfoWithStockAlarmInfo(StockAlarmInfo info, Block<ResponseSetStockAlarmInfo> success,
                                             Block<ResponseSetStockAlarmInfo> failed);

    // Mirrors a newly stored alert with its three thresholds as stored, whatever their switches: one upload
    // whose outcome nobody waits for, which runs to its end on its own and cancels no other upload.
    static void updataTOserverWithSingle(const PriceNoticSeting& alert);

private:
    // Marks the current exchange superseded and starts a new one; the flag is read on the main queue, where
    // the next call is made, so a superseded reply can never slip through.
    std::shared_ptr<std::atomic<bool>> startOperation();

    std::shared_ptr<std::atomic<bool>> m_requestOperation;
};

}  // namespace kq
