#pragma once

#include "http/RequestManager.h"
#include "http/Response.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <functional>
#include <memory>
#include <utility>

namespace kq {

using AccountBlock = std::function<void(std::shared_ptr<Response>)>;

// The reply of one account exchange that the blocking pool has finished: exactly one of the two blocks runs,
// on the main queue.
template <class Reply>
void settleAccountReply(std::shared_ptr<Reply> reply, AccountBlock success, AccountBlock failed) {
    MainQueue::shared().async(
        [reply = std::move(reply), success = std::move(success), failed = std::move(failed)] {
            const auto& block = reply->result() == Response::kResultSuccess ? success : failed;
            if (block) block(reply);
        });
}

// One JSON exchange of the account logic, posted on the blocking pool with its reply read there. The task
// holds the blocks, and what they hold, until one has run: a screen closed meanwhile still hears the end.
template <class Reply, class Req>
void runAccountExchange(std::shared_ptr<Req> request, AccountBlock success, AccountBlock failed) {
    DispatchQueue::blocking()->async([request = std::move(request), success = std::move(success),
                                      failed = std::move(failed)]() mutable {
        const auto dic =
            RequestManager::postRequestWithURLString(request->postRequestURL(), request->requestParamsDic());
        settleAccountReply(Response::objectWithDic<Reply>(dic.value_or(nlohmann::json())), std::move(success),
                           std::move(failed));
    });
}

}  // namespace kq
