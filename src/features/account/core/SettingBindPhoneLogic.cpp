/*
 * Turns each step of binding a phone into one request and hands it to the account exchange
 * together with the caller's two blocks. The short overloads fill in empty strings and forward to
 * the full ones, so the choice of request is made in one place. The captcha fetch runs its own
 * post on the blocking queue and comes back to the main queue, because its completion has a
 * different shape from the blocks. No state is kept between calls: phone, captcha text and the
 * other account's id must be passed again at each step.
 */
#include "features/account/core/SettingBindPhoneLogic.h"

#include "features/account/core/RequestBindMobile.h"
#include "features/account/core/RequestGetCaptcheCode.h"
#include "features/account/core/RequestPhoneMessage.h"
#include "features/account/core/ResponseBindMobile.h"
#include "features/account/core/ResponseGetCaptcheCode.h"

#include <memory>
#include <utility>

namespace kq {

void SettingBindPhoneLogic::setPhone(const std::string& phone, AccountBlock successBlock,
                                     AccountBlock failedBlock) {
    // The empty other account leads the full overload to the bind-phone request, not to the phone
    // message.
    setPhone(phone, std::string(), std::string(), std::move(successBlock), std::move(failedBlock));
}

void SettingBindPhoneLogic::setPhone(const std::string& phone, const std::optional<std::string>& captchecode,
                                     const std::optional<std::string>& outUid, AccountBlock successBlock,
                                     AccountBlock failedBlock) {
    // None and empty both mean that no other account is known. With an id such as "123" the
    // captcha text and the id itself are dropped, and only the phone and the default action go
    // out.
    if (outUid && !outUid->empty()) {
        getPhoneMessage(phone, std::string(), std::string(RequestPhoneMessage::kDefaultAction),
                        std::move(successBlock), std::move(failedBlock));
        // The blocks have been moved away by now, and going on would send a second request with
        // empty ones.
        return;
    }
    auto request = std::make_shared<RequestBindMobile>(std::string(RequestBindMobile::kMethodSendCode),
                                                       captchecode, phone, std::string(), outUid);
    // The reply type matters here: the failed block needs a ResponseBindMobile to read the other
    // account's id when the result is kResultAlreadyBound.
    runAccountExchange<ResponseBindMobile>(std::move(request), std::move(successBlock),
                                           std::move(failedBlock));
}

void SettingBindPhoneLogic::setPhoneVerifyCode(const std::string& phone, const std::string& verifyCode,
                                               bool isJustCheck, AccountBlock successBlock,
                                               AccountBlock failedBlock) {
    // The other account is passed as an empty string, so a real check sends it empty while a
    // just-check replaces it with none.
    setPhoneCaptchecodeVerifyCode(phone, std::string(), verifyCode, isJustCheck, std::string(),
                                  std::move(successBlock), std::move(failedBlock));
}

void SettingBindPhoneLogic::setPhoneCaptchecodeVerifyCode(const std::string& phone,
                                                          const std::optional<std::string>& captchecode,
                                                          const std::string& verifyCode, bool isJustCheck,
                                                          const std::optional<std::string>& outUid,
                                                          AccountBlock successBlock,
                                                          AccountBlock failedBlock) {
    // A just-check passes none for the other account even when the caller gave an id, so the id
    // has an effect only when `isJustCheck` is false.
    auto request = std::make_shared<RequestBindMobile>(std::string(RequestBindMobile::kMethodCheckCode),
                                                       captchecode, phone, verifyCode,
                                                       isJustCheck ? std::optional<std::string>() : outUid);
    // Set before the request is moved into the exchange; after that the pointer here is empty.
    request->setIsCheck(isJustCheck);
    runAccountExchange<Response>(std::move(request), std::move(successBlock), std::move(failedBlock));
}

void SettingBindPhoneLogic::setAlonePassword(const std::string& password,
                                             const std::optional<std::string>& captchecode,
                                             const std::string& phone, AccountBlock successBlock,
                                             AccountBlock failedBlock) {
    // The two empty strings are the SMS code and the other account, neither of which takes part in
    // this step.
    auto request = std::make_shared<RequestBindMobile>(std::string(RequestBindMobile::kMethodSetPwd),
                                                       captchecode, phone, std::string(), std::string());
    request->setNewPwd(password);
    // The check flag is fixed to true here, unlike in the code check, where the caller decides it.
    request->setIsCheck(true);
    runAccountExchange<Response>(std::move(request), std::move(successBlock), std::move(failedBlock));
}

void SettingBindPhoneLogic::getPhoneMessage(const std::string& phone,
                                            const std::optional<std::string>& vertifyCode,
                                            const std::optional<std::string>& action,
                                            AccountBlock successBlock, AccountBlock failedBlock) {
    // Code and action go on unchanged, none included. setPhone also ends here when another account
    // is known, so a change to this request affects both callers.
    runAccountExchange<Response>(std::make_shared<RequestPhoneMessage>(phone, vertifyCode, action),
                                 std::move(successBlock), std::move(failedBlock));
}

void SettingBindPhoneLogic::getCaptcheCodeWithType(int32_t type, CaptchaCompletion completion) {
    auto request = std::make_shared<RequestGetCaptcheCode>();
    request->setRequestType(type);
    // The post waits for its answer, so it runs on the blocking queue and not on the caller's
    // thread. The lambda holds the request until the post is done.
    DispatchQueue::blocking()->async([request = std::move(request), completion = std::move(completion)] {
        const auto dic =
            RequestManager::postRequestWithURLString(request->postRequestURL(), request->requestParamsDic());
        // A post that brought no JSON is parsed as a null value, so the completion still gets its
        // call instead of being dropped.
        auto reply = Response::objectWithDic<ResponseGetCaptcheCode>(dic.value_or(nlohmann::json()));
        // The reply travels with the lambda, which keeps the strings alive while the completion
        // reads them by reference.
        MainQueue::shared().async([reply = std::move(reply), completion] {
            if (completion) {
                // On success the address and the message are the same text, as
                // ResponseGetCaptcheCode writes both; on any other result the address is none.
                completion(reply->result() == Response::kResultSuccess, reply->imgUrl(), reply->msg());
            }
        });
    });
}

void SettingBindPhoneLogic::testWithState(int32_t state, AccountBlock successBlock,
                                          AccountBlock failedBlock) {
    // Both blocks are stored until the delay is over, so whatever they capture lives at least that
    // long.
    MainQueue::shared().asyncAfter(
        kTestDelay, [state, successBlock = std::move(successBlock), failedBlock = std::move(failedBlock)] {
            auto reply = std::make_shared<ResponseBindMobile>();
            reply->setResult(state);
            if (state == Response::kResultSuccess) {
                if (successBlock) successBlock(reply);
                return;
            }
            // A state of -491 arrives in the failed block with this message and no other account's
            // id, as only the result and the message are filled in.
            reply->setMsg(std::string(kMsgTestFailed));
            if (failedBlock) failedBlock(reply);
        });
}

}  // namespace kq
