#include "devconsole/ui/ReplyText.h"

#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BROKERSLISTResponse.h"
#include "marketdata/messages/quote/VEZRequestItemsDataResponse.h"
#include "marketdata/transport/VEZAccountInfoResponse.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"

#include <cstdio>

namespace kq::devconsole {

std::string replyText(const std::shared_ptr<VEZBaseResponse>& reply) {
    if (!reply) return "no reply";
    std::string text = "type " + std::to_string(reply->type()) + " result " + std::to_string(reply->result());
    if (const auto login = std::dynamic_pointer_cast<VEZLoginResponse>(reply)) {
        text += " state " + std::to_string(login->responseState());
    } else if (const auto quote = std::dynamic_pointer_cast<RDSTTFRAME_DATA_BID_ASK_1Response>(reply)) {
        char prices[96];
        std::snprintf(prices, sizeof prices, " bid %.3f × %.0f ask %.3f × %.0f", quote->bid(),
                      quote->bidQunlity(), quote->ask(), quote->askQunlity());
        text += " " + quote->itemCode().value_or("?") + prices;
    } else if (const auto speed = std::dynamic_pointer_cast<VEZTestSpeed2Response>(reply)) {
        text += " users " + std::to_string(speed->userCount()) + " total " + std::to_string(speed->total());
    } else if (const auto brokers = std::dynamic_pointer_cast<VEZItemBrokersListResponse>(reply)) {
        text += " " + brokers->itemCode().value_or("?");
    } else if (const auto items = std::dynamic_pointer_cast<VEZRequestItemsDataResponse>(reply)) {
        // The record the items data held, by its security.
        if (const auto snapshot = items->mRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response()) {
            char last[32];
            std::snprintf(last, sizeof last, " last %.3f", snapshot->nominal());
            text += " " + snapshot->itemCode().value_or("?") + last;
        } else if (const auto queue = items->mRDSTTFRAME_DATA_BROKERSLISTResponse()) {
            text += " " + queue->itemCode().value_or("?");
        }
    }
    if (!reply->msg().empty()) text += " msg " + reply->msg();
    return text;
}

}  // namespace kq::devconsole
