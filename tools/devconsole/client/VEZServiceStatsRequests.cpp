/*
 * Sends the statistics, custom-block, account and options requests through m_service, choosing for
 * each the kind of call its reply needs. Plain request and reply pairs use standardCall with the
 * reply class, two use registeredCall with an explicit parser, and the block download uses
 * multiPartCall with a reply object made beforehand. The block upload is the exception: it drives
 * the socket itself, writing several frames around the registration of its wait. Outcomes come
 * back through the success and failed blocks, and nothing is kept here between calls.
 */
#include "devconsole/client/VEZReplyChecks.h"
#include "devconsole/client/VEZServiceRequests.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOLResponse.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOL_EXTResponse.h"
#include "marketdata/messages/history/RDSMF_QueryMarketResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/RDSSD_QueryShareOwnerResponse.h"
#include "marketdata/messages/history/RDSSS_QueryShortSellingResponse.h"
#include "marketdata/messages/history/RDSUAP_DownloadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/VEZBrokersTradeStatResponse.h"
#include "marketdata/messages/history/VEZDownloadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZIndexContributionResponse.h"
#include "marketdata/messages/history/VEZIndexContribution_ExtResponse.h"
#include "marketdata/messages/history/VEZUploadCustomBlkRequest.h"
#include "marketdata/messages/history/VEZUploadCustomBlkResponse.h"
#include "marketdata/messages/quote/QuotePlaceholderMessages.h"
#include "marketdata/transport/RDSUAP_VerifyAccountResponse.h"

namespace kq::devconsole {

// --- money flow, shareholders, short selling, brokers, index contribution ---

void VEZServiceRequests::requestMF_QueryMarket(const Request& request, Block success, Block failed) {
    m_service.standardCall<RDSMF_QueryMarketResponse>(*request, std::move(success), std::move(failed));
}
void VEZServiceRequests::requestMF_QueryMarketOL(const Request& request, Block success, Block failed) {
    m_service.standardCall<RDSMF_QueryMarketOLResponse>(*request, std::move(success), std::move(failed));
}
void VEZServiceRequests::requestMF_QueryMarketOL_EXT(const Request& request, Block success, Block failed) {
    // This overload takes by hand what the template form gets from the reply class. The first
    // function parses a received frame, and the second builds an empty reply without any frame.
    // Both must name the same class, or a caller could receive two different types for one
    // request.
    m_service.standardCall(
        *request,
        [](ByteView frame) -> std::shared_ptr<VEZBaseResponse> {
            return RDSMF_QueryMarketOL_EXTResponse::objectWithData(frame);
        },
        [] { return std::make_shared<RDSMF_QueryMarketOL_EXTResponse>(); }, std::move(success),
        std::move(failed));
}
void VEZServiceRequests::requestSD_QueryShareOwner(const Request& request, Block success, Block failed) {
    m_service.standardCall<RDSSD_QueryShareOwnerResponse>(*request, std::move(success), std::move(failed));
}
void VEZServiceRequests::requestSS_QueryShortSelling(const Request& request, Block success, Block failed) {
    m_service.standardCall<RDSSS_QueryShortSellingResponse>(*request, std::move(success), std::move(failed));
}
void VEZServiceRequests::requestSD_QueryBroker(const Request& request, Block success, Block failed) {
    m_service.standardCall<RDSSD_QueryBrokerResponse>(*request, std::move(success), std::move(failed));
}
void VEZServiceRequests::requestBrokerTradeToday(const Request& request, Block success, Block failed) {
    m_service.standardCall<VEZBrokerTradeTodayResponse>(*request, std::move(success), std::move(failed));
}
void VEZServiceRequests::requestBrokersTradeStat(const Request& request, Block success, Block failed) {
    m_service.standardCall<VEZBrokersTradeStatResponse>(*request, std::move(success), std::move(failed));
}
void VEZServiceRequests::requestIndexContribution(const Request& request, Block success, Block failed) {
    m_service.standardCall<VEZIndexContributionResponse>(*request, std::move(success), std::move(failed));
}
void VEZServiceRequests::requestIndexContribution_Ext(const Request& request, Block success, Block failed) {
    m_service.standardCall<VEZIndexContribution_ExtResponse>(*request, std::move(success), std::move(failed));
}

// --- custom blocks, account verification, options and combo series ---

void VEZServiceRequests::requestUAP_DownloadCustomBlk(const Request& request, Block success, Block failed) {
    m_service.standardCall<RDSUAP_DownloadCustomBlkResponse>(*request, std::move(success), std::move(failed));
}

void VEZServiceRequests::requestUploadCustomBlk_UAP(const Request& request, Block success, Block failed) {
    // Only the reply of this upload is handled here: the request goes out through registeredCall
    // as it is, without the separate begin, group and end frames that requestUploadCustomBlk
    // writes.
    m_service.registeredCall(*request, parserOf<VEZUploadCustomBlkResponse>(), nullptr, std::move(success),
                             std::move(failed));
}

void VEZServiceRequests::requestDownloadCustomBlk(const Request& request, Block success, Block failed) {
    // The reply object exists before any frame arrives and is handed to the call, where the other
    // methods hand over a parser. It is made anew for each call, so two downloads never share one
    // object.
    m_service.multiPartCall(*request, std::make_shared<VEZDownloadCustomBlkResponse>(), std::move(success),
                            std::move(failed));
}

void VEZServiceRequests::requestUploadCustomBlk(const Request& request, Block success, Block failed) {
    // The check comes before the first write, so with no usable socket no group is sent and no
    // wait is registered.
    if (!m_service.checkSocket(failed)) return;
    // The groups go out before the wait is registered, the end frame after: the server answers the end.
    if (const auto upload = std::dynamic_pointer_cast<VEZUploadFramesRequest>(request)) {
        // The begin frame must precede the groups. A request of another type fails the cast and
        // skips this block, so that only the closing steps below run for it.
        m_service.writeBytes(upload->uploadBegin(), VEZUploadCustomBlkRequest::uploadBeginTag());
        for (Bytes& group : upload->uploadData())
            m_service.writeBytes(std::move(group), VEZUploadCustomBlkRequest::uploadDataTag());
    }
    // The blocks are copied into the handler, not moved, because failed is needed again as the
    // last argument of this same call. Registering before the end frame is written means that a
    // quick answer already finds its handler.
    m_service.addActionWithRequest(
        *request,
        [success, failed](ByteView frame) {
            // A frame that does not parse gives a null reply and counts as a failure, so success
            // never receives null from here. Either block may be empty and is tested before it is
            // called.
            auto reply = VEZUploadCustomBlkResponse::objectWithData(frame);
            if (reply) {
                if (success) success(std::move(reply));
            } else if (failed) {
                failed(nullptr);
            }
        },
        failed);
    // Written under the end type, which differs in role from the type awaited next: the wait is
    // for kResponseType, the server's answer to the finished upload.
    m_service.writeData(*request, VEZUploadCustomBlkRequest::kEndType);
    m_service.readData(VEZUploadCustomBlkRequest::kResponseType);
}

void VEZServiceRequests::requestUAP_VerifyAccount(const Request& request, Block success, Block failed) {
    // A parsed reply is not enough for this call: stateIsNotNegative adds a condition on the
    // reply's state, so state 0 meets it and state -1 does not.
    m_service.registeredCall(*request, parserOf<RDSUAP_VerifyAccountResponse>(),
                             stateIsNotNegative<RDSUAP_VerifyAccountResponse>(), std::move(success),
                             std::move(failed));
}

void VEZServiceRequests::requestOptions_QueryItems(const Request& request, Block success, Block failed) {
    // Items, months and month data are independent calls. Nothing here carries a result from one
    // to the next, so a caller that needs them in order has to issue the next request from the
    // success block of the one before.
    m_service.standardCall<VEZOptions_QueryItemsResponse>(*request, std::move(success), std::move(failed));
}
void VEZServiceRequests::requestOptions_QueryItemMonths(const Request& request, Block success, Block failed) {
    m_service.standardCall<VEZOptions_QueryItemMonthsResponse>(*request, std::move(success),
                                                               std::move(failed));
}
void VEZServiceRequests::requestOptions_QueryItemMonthData(const Request& request, Block success,
                                                           Block failed) {
    m_service.standardCall<VEZOptions_QueryItemMonthDataResponse>(*request, std::move(success),
                                                                  std::move(failed));
}
void VEZServiceRequests::requestComboSeries_QueryItems(const Request& request, Block success, Block failed) {
    m_service.standardCall<VEZComboSeries_QueryItemsResponse>(*request, std::move(success),
                                                              std::move(failed));
}

}  // namespace kq::devconsole
