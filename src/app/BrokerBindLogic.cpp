/*
 * Posts a broker binding request on a global queue and brings the parsed reply back to the main
 * queue, where the result picks the callback.
 */
#include "app/BrokerBindLogic.h"

#include "http/RequestManager.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

namespace kq {

std::shared_ptr<ResponseBindBroker> BrokerBindLogic::requestBindBroker(const RequestBindBroker& request) {
    const auto dic = RequestManager::postRequestWithURLString(request.postRequestURL(), request.requestParamsDic());
    // A missing reply is parsed as JSON null, so callers still receive an object and can read its
    // result without a null check.
    return Response::objectWithDic<ResponseBindBroker>(dic.value_or(nullptr));
}

void BrokerBindLogic::requestBindBrokerWithRequest(const RequestBindBroker& request, Block successBlock,
                                                   Block failedBlock) {
    DispatchQueue::global()->async([request, successBlock = std::move(successBlock),
                                    failedBlock = std::move(failedBlock)] {
        auto reply = requestBindBroker(request);
        MainQueue::shared().async([reply, successBlock, failedBlock] {
            const Block& block = reply->result() == Response::kResultSuccess ? successBlock : failedBlock;
            // Either callback may be empty, and calling an empty std::function would throw.
            if (block) {
                block(reply);
            }
        });
    });
}

}  // namespace kq
