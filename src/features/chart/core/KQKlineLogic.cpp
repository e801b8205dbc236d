/*
 * Posts a trading-signal request on a worker queue and hands the parsed response to one of two
 * blocks on the main queue.
 */
#include "features/chart/core/KQKlineLogic.h"

#include "features/chart/core/RequestTradingSignal.h"
#include "http/RequestManager.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

namespace kq {

void KQKlineLogic::queryTradingSignalWithStockCode(std::string code, std::string begin, std::string end,
                                                   Block success, Block failed) {
    auto request = std::make_shared<RequestTradingSignal>(std::move(code), std::move(begin), std::move(end));
    // The closure owns the request and both blocks, since this function returns without waiting
    // for the post.
    DispatchQueue::blocking()->async([request, success = std::move(success), failed = std::move(failed)] {
        const auto reply =
            RequestManager::postRequestWithURLString(request->postRequestURL(), request->requestParamsDic());
        // A missing reply is parsed as a null JSON value, so the result test below still decides
        // which block runs.
        auto response = Response::objectWithDic<ResponseTradingSignal>(reply.value_or(nlohmann::json()));
        MainQueue::shared().async([response, success, failed] {
            if (response->result() == 1) {
                success(response);
            } else {
                failed(response);
            }
        });
    });
}

}  // namespace kq
