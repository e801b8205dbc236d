/*
 * Runs each request on the blocking queue and delivers its result on the main queue, one method
 * posting a parameter body and the other using the query. Both follow the same path: a null
 * request ends the call without a completion, and a reply that is not a JSON object becomes none
 * before it crosses back.
 */
#include "features/ipo/core/KQIPOAnalysisLogic.h"

#include "http/RequestManager.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <utility>

namespace kq {

void KQIPOAnalysisLogic::GetDishRoadAnalysisData(std::shared_ptr<const Request> request,
                                                 Completion complection) {
    if (!request) return;
    // The shared pointer moves into the task, so the request outlives the caller.
    DispatchQueue::blocking()->async([request = std::move(request), complection = std::move(complection)] {
        auto reply =
            RequestManager::postRequestWithURLString(request->postRequestURL(), request->requestParamsDic());
        if (reply && !reply->is_object()) reply.reset();
        MainQueue::shared().async([reply = std::move(reply), complection] {
            if (complection) complection(reply);
        });
    });
}

void KQIPOAnalysisLogic::GetStockAnalysisData(std::shared_ptr<const Request> request,
                                              Completion complection) {
    if (!request) return;
    DispatchQueue::blocking()->async([request = std::move(request), complection = std::move(complection)] {
        auto reply = RequestManager::getRequestWithURLString(request->getRequestURL());
        if (reply && !reply->is_object()) reply.reset();
        MainQueue::shared().async([reply = std::move(reply), complection] {
            if (complection) complection(reply);
        });
    });
}

}  // namespace kq
