#pragma once

#include "http/RequestManager.h"
#include "http/Response.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <functional>
#include <memory>
#include <utility>

namespace kq {

// One JSON exchange of the subject logic: posted on the blocking pool, its reply built there, then exactly
// one of the two completions on the main queue. The task holds the completions, and what they hold, until
// the completion has run, so a screen that closed in the meantime still hears the end.
template <class Reply, class Req>
void runSubjectExchange(std::shared_ptr<Req> request, std::function<void(std::shared_ptr<Reply>)> success,
                        std::function<void(std::shared_ptr<Reply>)> failed) {
    DispatchQueue::blocking()->async([request = std::move(request), success = std::move(success),
                                      failed = std::move(failed)] {
        const auto dic =
            RequestManager::postRequestWithURLString(request->postRequestURL(), request->requestParamsDic());
        auto reply = Response::objectWithDic<Reply>(dic.value_or(nlohmann::json()));
        MainQueue::shared().async([reply = std::move(reply), success, failed] {
            const auto& block = reply->result() == Response::kResultSuccess ? success : failed;
            if (block) block(reply);
        });
    });
}

}  // namespace kq
