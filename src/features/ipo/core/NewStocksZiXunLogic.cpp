/*
 * Fetches a stock's notices on a blocking queue, then hops to the main queue to run one
 * completion. The asked code travels with the response inside Reply.
 */
#include "features/ipo/core/NewStocksZiXunLogic.h"

#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <utility>

namespace kq {

void NewStocksZiXunLogic::acquireNewStockZiXun(const std::string& code, Block successBlock, Block failBlock) {
    auto request = std::make_shared<RequestNewNoticeList>(code, std::string(kNum));
    // The lambda is mutable so that the completions can be moved on to the main queue instead of
    // copied.
    DispatchQueue::blocking()->async([request = std::move(request), successBlock = std::move(successBlock),
                                      failBlock = std::move(failBlock)]() mutable {
        auto reply = std::make_shared<Reply>(Reply{request->code, acquireNewNoticeList(*request)});
        MainQueue::shared().async([reply = std::move(reply), successBlock = std::move(successBlock),
                                   failBlock = std::move(failBlock)] {
            const auto& block =
                reply->response->result() == Response::kResultSuccess ? successBlock : failBlock;
            // An empty completion is skipped; calling an empty std::function would throw.
            if (block) block(reply);
        });
    });
}

std::shared_ptr<ResponseNewNoticeList> NewStocksZiXunLogic::acquireNewNoticeList(
    const RequestNewNoticeList& request) {
    return IpoExchange::fetch<ResponseNewNoticeList>(request);
}

}  // namespace kq
