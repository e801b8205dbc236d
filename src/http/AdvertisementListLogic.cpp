#include "http/AdvertisementListLogic.h"

#include "http/RequestManager.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <string>
#include <utility>

namespace kq {

std::shared_ptr<ResponseAdvertisementList> AdvertisementListLogic::queryAdvertisementList(
    const RequestAdvertisementList& request) {
    const auto dic = RequestManager::postRequestWithURLString(request.postRequestURL(),
                                                              request.requestParamsDic(), kTimeOut);
    return ResponseAdvertisementList::initWithDictionary(dic.value_or(nlohmann::json()));
}

void AdvertisementListLogic::refreshNewStockAds(AdsCompletion completion) {
    // Made here, on the caller's thread, so it carries the session of the moment of the call.
    auto request = std::make_shared<const RequestAdvertisementList>(
        std::string(RequestAdvertisementList::kNewStockDataType),
        std::string(RequestAdvertisementList::kNewStockResolution), std::string(), std::nullopt);
    DispatchQueue::blocking()->async([request = std::move(request), completion = std::move(completion)] {
        auto reply = queryAdvertisementList(*request);
        MainQueue::shared().async([reply = std::move(reply), completion] {
            if (reply->result() != Response::kResultSuccess) return;
            const auto kept = ResponseAdvertisementList::withoutSubscriptions(reply->m_adsDataList());
            if (completion) completion(kept);
        });
    });
}

}  // namespace kq
