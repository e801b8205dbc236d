#pragma once

#include "http/RequestManager.h"
#include "http/Response.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <functional>
#include <memory>
#include <utility>

namespace kq {

// How the IPO view-models talk to the server: the request is built on the caller's thread, posted on the
// blocking pool, its reply built there and handed to exactly one completion on the main queue (the success
// one for result 1). Nothing is cancelled: a completion also comes after the caller has moved on, which is
// why the briefs carry the code they were asked for.
struct IpoExchange {
    template <class Reply>
    using Block = std::function<void(std::shared_ptr<Reply>)>;

    // The blocking exchange; never on the main thread.
    template <class Reply, class Req>
    static std::shared_ptr<Reply> fetch(const Req& request) {
        const auto dic =
            RequestManager::postRequestWithURLString(request.postRequestURL(), request.requestParamsDic());
        return Response::objectWithDic<Reply>(dic.value_or(nlohmann::json()));
    }

    template <class Reply>
    static void answer(std::shared_ptr<Reply> reply, Block<Reply> success, Block<Reply> failed) {
        MainQueue::shared().async(
            [reply = std::move(reply), success = std::move(success), failed = std::move(failed)] {
                const auto& block = reply->result() == Response::kResultSuccess ? success : failed;
                if (block) block(reply);
            });
    }

    // `fetcher` turns the request into the reply on the pool.
    template <class Reply, class Req, class Fetcher>
    static void run(std::shared_ptr<Req> request, Fetcher fetcher, Block<Reply> success,
                    Block<Reply> failed) {
        DispatchQueue::blocking()->async([request = std::move(request), fetcher = std::move(fetcher),
                                          success = std::move(success),
                                          failed = std::move(failed)]() mutable {
            answer<Reply>(fetcher(*request), std::move(success), std::move(failed));
        });
    }

    template <class Reply, class Req>
    static void run(std::shared_ptr<Req> request, Block<Reply> success, Block<Reply> failed) {
        run<Reply>(
            std::move(request), [](const Req& r) { return fetch<Reply>(r); }, std::move(success),
            std::move(failed));
    }
};

}  // namespace kq
