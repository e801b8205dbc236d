#include "http/BrokerBindLogic.h"

#include "http/RequestManager.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

namespace kq {

std::shared_ptr<ResponseBindBroker> BrokerBindLogic::requestBindBroker(const RequestBindBroker& request) {
    const auto dic =
        RequestManager::postRequestWithURLString(request.postRequestURL(), request.requestParamsDic());
    return Response::objectWithDic<ResponseBindBroker>(dic.value_or(nullptr));
}

void BrokerBindLogic::requestBindBrokerWithRequest(const RequestBindBroker& request, Block successBlock,
                                                   Block failedBlock) {
    DispatchQueue::blocking()->async(
        [request, successBlock = std::move(successBlock), failedBlock = std::move(failedBlock)] {
            auto reply = requestBindBroker(request);
            MainQueue::shared().async([reply, successBlock, failedBlock] {
                const Block& block = reply->result() == Response::kResultSuccess ? successBlock : failedBlock;
                if (block) {
                    block(reply);
                }
            });
        });
}

std::shared_ptr<ResponseUQBind> BrokerBindLogic::uq_quotationSignTreatyWithRequest(
    const RequestUQBind& request) {
    const auto dic =
        RequestManager::postRequestWithURLString(request.postRequestURL(), request.requestParamsDic());
    return Response::objectWithDic<ResponseUQBind>(dic.value_or(nullptr));
}

void BrokerBindLogic::requestQuotationSignTreatyWithRequest(const RequestUQBind& request,
                                                            TreatyBlock successBlock,
                                                            TreatyBlock failedBlock) {
    DispatchQueue::blocking()->async(
        [request, successBlock = std::move(successBlock), failedBlock = std::move(failedBlock)] {
            auto reply = uq_quotationSignTreatyWithRequest(request);
            MainQueue::shared().async([reply, successBlock, failedBlock] {
                const TreatyBlock& block =
                    reply->result() == Response::kResultSuccess ? successBlock : failedBlock;
                if (block) {
                    block(reply);
                }
            });
        });
}

}  // namespace kq
