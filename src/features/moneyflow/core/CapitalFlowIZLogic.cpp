#include "features/moneyflow/core/CapitalFlowIZLogic.h"

#include "features/moneyflow/core/RequestIndustryMF.h"
#include "features/moneyflow/core/RequestStockMF.h"
#include "http/RequestManager.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <utility>

namespace kq {

namespace {

// Posts `request` on the blocking pool unless `job` was cancelled first, and hands the reply to the main
// queue, where it reaches its callback unless the job was cancelled meanwhile.
template <class Reply, class RequestType, class Job>
void runCapitalFlowJob(std::shared_ptr<Job> job, std::shared_ptr<RequestType> request,
                       CapitalFlowIZLogic::Block<Reply> success, CapitalFlowIZLogic::Block<Reply> failed) {
    DispatchQueue::blocking()->async([job = std::move(job), request = std::move(request),
                                      success = std::move(success), failed = std::move(failed)]() mutable {
        if (job->cancelled.load()) return;
        const auto dic =
            RequestManager::postRequestWithURLString(request->postRequestURL(), request->requestParamsDic());
        if (job->cancelled.load()) return;
        auto reply = Response::objectWithDic<Reply>(dic.value_or(nlohmann::json()));
        MainQueue::shared().async([job = std::move(job), reply = std::move(reply),
                                   success = std::move(success), failed = std::move(failed)] {
            // Cancelling happens on the main queue: checked here, a reply of a replaced job never lands.
            if (job->cancelled.load()) return;
            const auto& block = reply->result() == Response::kResultSuccess ? success : failed;
            if (block) block(reply);
        });
    });
}

}  // namespace

std::shared_ptr<CapitalFlowIZLogic::Job> CapitalFlowIZLogic::replaceJob() {
    cancel();
    bOperation = std::make_shared<Job>();
    return bOperation;
}

void CapitalFlowIZLogic::cancel() {
    if (bOperation) bOperation->cancelled = true;
}

void CapitalFlowIZLogic::acquireStockCapitalFlow(Text code, Text sortid, Text asc, Text start,
                                                 Block<ResponseStockMF> successBlock,
                                                 Block<ResponseStockMF> failBlock) {
    // Made here so that it carries the session of the moment of the call.
    auto request = std::make_shared<RequestStockMF>(std::move(code), std::move(sortid), std::move(asc),
                                                    std::move(start));
    runCapitalFlowJob<ResponseStockMF>(replaceJob(), std::move(request), std::move(successBlock),
                                       std::move(failBlock));
}

void CapitalFlowIZLogic::acquireIndustryCapitalFlow(Text code, Text sortid, Text asc, Text start,
                                                    Block<ResponseIndustryMF> successBlock,
                                                    Block<ResponseIndustryMF> failBlock) {
    auto request = std::make_shared<RequestIndustryMF>(std::move(code), std::move(sortid), std::move(asc),
                                                       std::move(start), std::string(kIndustryCount));
    runCapitalFlowJob<ResponseIndustryMF>(replaceJob(), std::move(request), std::move(successBlock),
                                          std::move(failBlock));
}

}  // namespace kq
