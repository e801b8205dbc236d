// The HTTP API's replies that no feature target reads: broker binding and the quotation treaty, the notice
// and advertisement lists, a stock's news and notice pages, the brokers' notifications, the check before an
// update, the configuration version and the account replies (mobile binding, captcha, head image). Each
// reply body is read by every one of them, fresh and over a held reply, as the request manager reuses a
// reply object. What the screens read of them next is read too: the notice list's rows as news and as
// notices, and the update record's command words and versions by both editions' checks.

#include "FuzzJson.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "app/core/ResponseCv.h"
#include "features/account/core/ResponseBindMobile.h"
#include "features/account/core/ResponseGetCaptcheCode.h"
#include "features/account/core/ResponseUploadUserHeadImg.h"
#include "features/news/core/ResponseStockNewsList.h"
#include "features/notices/core/ResponseBrokerNotifications.h"
#include "features/update/core/KQVersionCheck.h"
#include "features/update/core/ResponseCheckBeforeUpdate.h"
#include "http/ResponseAdvertisementList.h"
#include "http/ResponseBindBroker.h"
#include "http/ResponseNewNoticeList.h"
#include "http/ResponseUQBind.h"

#include <nlohmann/json.hpp>

#include <chrono>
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

// The rows of the news and notices list as the news tab and the IPO news tab take them.
void readNoticeRows(const nlohmann::json& body) {
    const auto reply = Response::objectWithDic<ResponseNewNoticeList>(body);
    if (!reply->data() || !reply->data()->list) return;
    for (const NewNoticeListModel& row : *reply->data()->list) {
        (void)row.isNews();
        (void)row.toNewsList();
        (void)row.toNoticeList();
    }
}

// The update record by the checks of both editions, asked by a running version below, at and above any it
// may offer, with and without a reminder put off a moment ago.
void readUpdateRecord(const nlohmann::json& body) {
    const auto reply = Response::objectWithDic<ResponseCv>(body);
    const auto now = KQVersionCheck::Date(std::chrono::hours(24 * 365 * 50));
    for (const char* running : {"0", "3.2.9", "99999.99999"}) {
        for (const auto remindLater : {std::optional<KQVersionCheck::Date>(), std::optional(now)}) {
            const auto kth = KQVersionCheck::checkForKTH(reply->data(), running, remindLater, now);
            // The public edition never forces an update through the prompt.
            KQ_FUZZ_CHECK(!kth.forced);
            KQ_FUZZ_CHECK(!kth.show || kth.openPurchase);
            const auto trade = KQVersionCheck::checkForTrade(reply->data(), running, remindLater, now);
            KQ_FUZZ_CHECK(!trade.show || trade.openPurchase);
        }
    }
    KQVersionCheck::resetForTesting();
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
    readNoticeRows(*body);
    readUpdateRecord(*body);
    return 0;
}
