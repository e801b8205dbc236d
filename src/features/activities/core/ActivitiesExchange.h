#pragma once

#include "http/Request.h"
#include "http/RequestManager.h"
#include "http/Response.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <functional>
#include <memory>
#include <utility>

namespace kq {

// One JSON exchange of an activities request: posted on the blocking pool, read into a reply of class
// `Reply` there, then exactly one of the two blocks on the main queue (success for result 1), always after
// the call has returned. The request is made by the caller, on its thread, so it carries the session of the
// moment of the call.
template <class Reply>
void postActivitiesRequest(std::shared_ptr<const Request> request,
                           std::function<void(std::shared_ptr<Reply>)> success,
                           std::function<void(std::shared_ptr<Reply>)> failed) {
    DispatchQueue::blocking()->async([request = std::move(request), success = std::move(success),
                                      failed = std::move(failed)]() mutable {
        const auto dic =
            RequestManager::postRequestWithURLString(request->postRequestURL(), request->requestParamsDic());
        auto reply = Response::objectWithDic<Reply>(dic.value_or(nlohmann::json()));
        MainQueue::shared().async(
            [reply = std::move(reply), success = std::move(success), failed = std::move(failed)] {
                const auto& block = reply->result() == Response::kResultSuccess ? success : failed;
                if (block) block(reply);
            });
    });
}

}  // namespace kq
