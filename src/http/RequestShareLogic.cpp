#include "http/RequestShareLogic.h"

#include "http/RequestManager.h"
#include "http/RequestShareService.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <utility>

namespace kq {

void RequestShareLogic::shareImg(Bytes image, const std::optional<std::string>& title,
                                 const std::optional<std::string>& type, ShareBlock success,
                                 ShareBlock failed) {
    // Made here, on the caller's thread, so it carries the session of the moment of the call.
    auto request = std::make_shared<RequestShareService>(std::move(image), title, type);
    DispatchQueue::blocking()->async([request = std::move(request), success = std::move(success),
                                      failed = std::move(failed)]() mutable {
        const auto dic =
            RequestManager::postUpLoadImgWithURLString(request->postRequestURL(), request->requestShareImg(),
                                                       request->requestParamsDic(), kShareDefinition);
        auto reply = Response::objectWithDic<ResponseShareService>(dic.value_or(nlohmann::json()));
        MainQueue::shared().async(
            [reply = std::move(reply), success = std::move(success), failed = std::move(failed)] {
                const auto& block = reply->result() == Response::kResultSuccess ? success : failed;
                if (block) block(reply);
            });
    });
}

}  // namespace kq
