/*
 * Fetches the two directory addresses from the main server. The request runs on a background
 * queue, the response keeps only addresses that pass the host check, and one of two callbacks then
 * runs on the main queue.
 */
#include "http/RequestGetCerefList.h"

#include "http/RequestManager.h"
#include "http/ResponseServersDomain.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

namespace kq {

std::string RequestGetCerefList::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

void ResponseGetCerefList::reinit() {
    Response::reinit();
    versionUrl.clear();
    fileUrl.clear();
}

void ResponseGetCerefList::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    if (result() != kResultSuccess || !dic.is_object()) {
        return;
    }
    const auto data = dic.find(kKeyData);
    if (data == dic.end() || !data->is_object()) {
        return;
    }
    if (const auto it = data->find("versionUrl"); it != data->end()) {
        versionUrl = stringValue(*it);
    }
    if (const auto it = data->find("fileUrl"); it != data->end()) {
        fileUrl = stringValue(*it);
    }
    // The directory replaces the one the chooser shows: it comes only from the operator's own servers.
    for (std::string* address : {&versionUrl, &fileUrl}) {
        // Each address is checked on its own, so a refused one leaves the other in place. The
        // result code is not changed: the success callback can receive empty addresses and has to
        // test for them.
        if (!address->empty() && !ResponseServersDomain::isOnConfiguredHost(*address)) {
            KQ_LOG_WARN("CE directory: an address off the configured hosts was not used");
            address->clear();
        }
    }
}

void ResponseGetCerefList::requestCerefListWithSuccessBlock(Block success, Block failed) {
    DispatchQueue::blocking()->async([success = std::move(success), failed = std::move(failed)] {
        // Built inside the job, because the constructor captures the session: the request carries
        // the one current when the job runs, not when it was queued.
        const RequestGetCerefList request;
        const auto reply =
            RequestManager::postRequestWithURLString(request.postRequestURL(), request.requestParamsDic());
        auto response = Response::objectWithDic<ResponseGetCerefList>(reply.value_or(nullptr));
        MainQueue::shared().async([response, success, failed] {
            // Any result but success, a missing reply among them, goes to `failed`; either
            // callback may be empty.
            const auto& block = response->result() == kResultSuccess ? success : failed;
            if (block) {
                block(response);
            }
        });
    });
}

}  // namespace kq
