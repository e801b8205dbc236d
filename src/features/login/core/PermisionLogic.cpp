#include "features/login/core/PermisionLogic.h"

#include "features/login/core/RequestApplyPkg.h"
#include "foundation/SecurityUtil.h"
#include "http/RequestManager.h"
#include "http/Response.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <atomic>
#include <utility>

namespace kq {

namespace {

std::atomic<int64_t> g_refusalDelayMs{
    std::chrono::duration_cast<std::chrono::milliseconds>(PermisionLogic::kSimulatedRefusalDelay).count()};

std::string encrypted(const std::string& text) {
    return SecurityUtil::encryptAESData(text).value_or(std::string());
}

void post(std::shared_ptr<RequestApplyPkg> request, PermisionLogic::Handler success,
          PermisionLogic::Handler failed) {
    DispatchQueue::blocking()->async([request = std::move(request), success = std::move(success),
                                      failed = std::move(failed)] {
        const auto reply =
            RequestManager::postRequestWithURLString(request->postRequestURL(), request->requestParamsDic());
        std::shared_ptr<Response> record =
            Response::objectWithDic<Response>(reply ? *reply : nlohmann::json());
        const auto& handler = record->result() == Response::kResultSuccess ? success : failed;
        if (handler) {
            MainQueue::shared().async([handler, record = std::move(record)] { handler(record); });
        }
    });
}

}  // namespace

void PermisionLogic::requestRenewServiceWithPackageCode(const std::string& packageCode,
                                                        const std::string& number, Handler success,
                                                        Handler failed) {
    auto request = std::make_shared<RequestApplyPkg>();
    if (packageCode == kPlainPackageCode) {
        request->setM_packageCode(packageCode);
    } else {
        request->setM_packageCode(encrypted(packageCode));
        request->setM_days(encrypted(std::string(RequestApplyPkg::kDefaultDays)));
    }
    request->setM_number(number);
    post(std::move(request), std::move(success), std::move(failed));
}

void PermisionLogic::applyAmericaServiceWithPackageCode(const std::string& packageCode,
                                                        const std::string& days, Handler success,
                                                        Handler failed) {
    auto request = std::make_shared<RequestApplyPkg>();
    request->setM_packageCode(encrypted(packageCode));
    request->setM_days(encrypted(days));
    post(std::move(request), std::move(success), std::move(failed));
}

void PermisionLogic::testWithSuccessBlock(Handler, Handler failed) {
    DispatchQueue::global()->asyncAfter(
        std::chrono::milliseconds(g_refusalDelayMs.load()), [failed = std::move(failed)] {
            auto record = std::make_shared<Response>();
            record->setResult(kResultFreeApplicationsOver);
            if (failed) {
                MainQueue::shared().async([failed, record] { failed(record); });
            }
        });
}

void PermisionLogic::setSimulatedRefusalDelay(std::chrono::milliseconds delay) {
    g_refusalDelayMs = delay.count();
}

}  // namespace kq
