// The HTTP API's replies that no feature target reads: broker binding and the quotation treaty, the notice
// and advertisement lists, a stock's news and notice pages, the brokers' notifications, the check before an
// update, the configuration version and the account replies (mobile binding, captcha, head image). Each
// reply body is read by every one of them, fresh and over a held reply, as the request manager reuses a
// reply object.

#include "FuzzJson.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "app/core/ResponseCv.h"
#include "features/account/core/ResponseBindMobile.h"
#include "features/account/core/ResponseGetCaptcheCode.h"
#include "features/account/core/ResponseUploadUserHeadImg.h"
#include "features/news/core/ResponseStockNewsList.h"
#include "features/notices/core/ResponseBrokerNotifications.h"
#include "features/update/core/ResponseCheckBeforeUpdate.h"
#include "http/ResponseAdvertisementList.h"
#include "http/ResponseBindBroker.h"
#include "http/ResponseNewNoticeList.h"
#include "http/ResponseUQBind.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

using namespace kq;

namespace {

template <class Reply>
void readBy(const nlohmann::json& body) {
    const auto reply = Response::objectWithDic<Reply>(body);
    KQ_FUZZ_CHECK(reply != nullptr);
    reply->initWithDic(body);
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(ServerReplies) {
    const auto body = fuzz::jsonOf(data, size);
    if (!body) {
        return 0;
    }
    readBy<ResponseBindBroker>(*body);
    readBy<ResponseUQBind>(*body);
    readBy<ResponseNewNoticeList>(*body);
    readBy<ResponseAdvertisementList>(*body);
    readBy<ResponseStockNewsList>(*body);
    readBy<ResponseStockNoticeList>(*body);
    readBy<ResponseBrokerNotifications>(*body);
    readBy<ResponseCheckBeforeUpdate>(*body);
    readBy<ResponseCv>(*body);
    readBy<ResponseBindMobile>(*body);
    readBy<ResponseGetCaptcheCode>(*body);
    readBy<ResponseUploadUserHeadImg>(*body);
    const auto bound = Response::objectWithDic<ResponseBindBroker>(*body);
    bound->hasHKLimit();
    bound->hasUSLimit();
    bound->hasFGLimit();
    return 0;
}
