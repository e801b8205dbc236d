#include "devconsole/client/VEZReplyChecks.h"
#include "devconsole/client/VEZServiceRequests.h"
#include "marketdata/messages/history/RDSMF_QueryItem_His3DayRequest.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemMinite1Reponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchResponse.h"
#include "marketdata/messages/history/VEZQueryItemTradeTicksResponse.h"
#include "marketdata/messages/history/VEZQueryItem_FJ_Response.h"
#include "marketdata/messages/history/VEZQueryMFBlockRequest.h"
#include "marketdata/messages/history/VEZQueryMFBlockResponse.h"
#include "marketdata/messages/quote/VEZItemBaseInfoResponse.h"
#include "marketdata/messages/quote/VEZQueryItemDataResponse.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZSearchItemBaseInfoResponse.h"
#include "marketdata/messages/quote/VEZSearchItemRequest.h"
#include "marketdata/messages/quote/VEZSearchItemResponse.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Response.h"

namespace kq::devconsole {

// --- multi-part history and ticks: a link that is down ends them unreported ---

void VEZServiceRequests::requestItemHisDataMinute(const Request& request, Block success, Block failed) {
    m_service.multiPartCall(*request, std::make_shared<VEZItemHisDataMinuteResponse>(), std::move(success),
                            std::move(failed), true);
}
void VEZServiceRequests::requestItemHisDataDay(const Request& request, Block success, Block failed) {
    m_service.multiPartCall(*request, std::make_shared<VEZItemHisDataDayResponse>(), std::move(success),
                            std::move(failed), true);
}
void VEZServiceRequests::requestItemTodayTradeTicks(const Request& request, Block success, Block failed) {
    m_service.multiPartCall(*request, std::make_shared<VEZItemTodayTradeTicksExtResponse>(),
                            std::move(success), std::move(failed), true);
}

// --- registered calls ---

void VEZServiceRequests::requestQueryPageSnapShot(const Request& request, Block success, Block failed) {
    m_service.registeredCall(*request, parserOf<VEZQueryPageSnapShotResponse>(), nullptr, std::move(success),
                             std::move(failed), true);
}
void VEZServiceRequests::requestItemTradeTicks(const Request& request, Block success, Block failed) {
    m_service.registeredCall(*request, parserOf<VEZQueryItemTradeTicksResponse>(), nullptr,
                             std::move(success), std::move(failed));
}
void VEZServiceRequests::requestItem_FJ(const Request& request, Block success, Block failed) {
    m_service.registeredCall(*request, parserOf<VEZQueryItem_FJ_Response>(),
                             stateIsAboveZero<VEZQueryItem_FJ_Response>(), std::move(success),
                             std::move(failed));
}
void VEZServiceRequests::requestItemMinute1(const Request& request, Block success, Block failed) {
    m_service.registeredCall(*request, parserOf<VEZItemMinite1Reponse>(),
                             stateIsAboveZero<VEZItemMinite1Reponse>(), std::move(success),
                             std::move(failed));
}
void VEZServiceRequests::requestItemProps(const Request& request, Block success, Block failed) {
    m_service.registeredCall(*request, parserOf<VEZ_ITEM_PROPS_Response>(),
                             stateIsZero<VEZ_ITEM_PROPS_Response>(), std::move(success), std::move(failed));
}
void VEZServiceRequests::requestItemBaseInfo(const Request& request, Block success, Block failed) {
    m_service.registeredCall(
        *request, parserOf<VEZItemBaseInfoResponse>(),
        [](const VEZBaseResponse& reply) { return reply.msg().empty(); }, std::move(success),
        std::move(failed));
}
void VEZServiceRequests::requestPageSnapShotAH(const Request& request, Block success, Block failed) {
    m_service.registeredCall(*request, parserOf<VEZQueryPageSnapShotAHNewResponse>(), nullptr,
                             std::move(success), std::move(failed));
}
void VEZServiceRequests::requestQueryPageMarketInfo(const Request& request, Block success, Block failed) {
    m_service.registeredCall(*request, parserOf<VEZQueryPageMarketStateResponse>(), nullptr,
                             std::move(success), std::move(failed));
}
void VEZServiceRequests::requestQueryBrokerSearch(const Request& request, Block success, Block failed) {
    m_service.registeredCall(*request, parserOf<VEZQueryBrokerSearchResponse>(), nullptr, std::move(success),
                             std::move(failed));
}

void VEZServiceRequests::requestQueryMFBlock(const Request& request, Block success, Block failed) {
    // Read now: a later change of the request does not change how its reply is read.
    const auto block = std::dynamic_pointer_cast<VEZQueryMFBlockRequest>(request);
    const int64_t requestType = block ? block->requestType() : 0;
    m_service.registeredCall(
        *request,
        [requestType](ByteView frame) -> std::shared_ptr<VEZBaseResponse> {
            return VEZQueryMFBlockResponse::objectWithData(frame, requestType);
        },
        nullptr, std::move(success), std::move(failed));
}

void VEZServiceRequests::requestMF_QueryItem_His3Day(const Request& request, Block success, Block failed) {
    // The kind whose message is the 3-day ranking's own (12012).
    constexpr int64_t kThreeDayKind = 4;
    auto block = std::make_shared<VEZQueryMFBlockRequest>();
    block->setRequestType(kThreeDayKind);
    if (const auto ranking = std::dynamic_pointer_cast<RDSMF_QueryItem_His3DayRequest>(request)) {
        block->setSortID(ranking->sortID());
        block->setIsAsc(ranking->cSort());
        block->setTotal(ranking->sTotal());
        block->setPageFirst(ranking->pageFirst());
        block->setPageCount(ranking->pageCount());
        block->setTimeOut(ranking->timeOut());
    }
    requestQueryMFBlock(block, std::move(success), std::move(failed));
}

void VEZServiceRequests::requestSearchItem(const Request& request, Block success, Block failed) {
    const bool isExt = request->type() == VEZSearchItemRequest::kTypeSearchBaseInfoExt;
    m_service.registeredCall(
        *request,
        [isExt](ByteView frame) -> std::shared_ptr<VEZBaseResponse> {
            return VEZSearchItemBaseInfoResponse::objectWithData(frame, isExt);
        },
        stateIsZero<VEZSearchItemBaseInfoResponse>(), std::move(success), std::move(failed));
}

void VEZServiceRequests::requestItemData(const Request& request, Block success, Block failed) {
    m_service.registeredCall(*request, parserOf<VEZQueryItemDataResponse>(),
                             stateIsZero<VEZQueryItemDataResponse>(), std::move(success), std::move(failed));
}

// --- keyed: the delegate keeps the service's time-out, whatever the request's ---

void VEZServiceRequests::requestItemTicks(const Request& request, Block success, Block failed) {
    m_service.keyedCall(*request, request->responseType(), parserOf<VEZSearchItemResponse>(),
                        stateIsZero<VEZSearchItemResponse>(), std::move(success), std::move(failed));
}

}  // namespace kq::devconsole
