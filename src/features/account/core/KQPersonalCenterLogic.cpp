#include "features/account/core/KQPersonalCenterLogic.h"

#include "features/account/core/RequestSetUserNickname.h"
#include "features/account/core/RequestUploadUserHeadImg.h"
#include "features/account/core/ResponseUploadUserHeadImg.h"

#include <memory>
#include <utility>

namespace kq {

void KQPersonalCenterLogic::setNickWithOldName(const std::optional<std::string>& oldName,
                                               const std::optional<std::string>& newName,
                                               AccountBlock successBlock, AccountBlock failedBlock) {
    runAccountExchange<Response>(std::make_shared<RequestSetUserNickname>(oldName, newName),
                                 std::move(successBlock), std::move(failedBlock));
}

void KQPersonalCenterLogic::setPersonalHeadIcon(Bytes image, AccountBlock successBlock,
                                                AccountBlock failedBlock) {
    auto request = std::make_shared<RequestUploadUserHeadImg>(std::move(image));
    DispatchQueue::blocking()->async([request = std::move(request), successBlock = std::move(successBlock),
                                      failedBlock = std::move(failedBlock)]() mutable {
        const auto dic = RequestManager::postUpLoadImgWithURLString(
            request->postRequestURL(), request->upLoadImage(), nlohmann::json::object(),
            RequestUploadUserHeadImg::kDefinition);
        settleAccountReply(Response::objectWithDic<ResponseUploadUserHeadImg>(dic.value_or(nlohmann::json())),
                           std::move(successBlock), std::move(failedBlock));
    });
}

}  // namespace kq
