#include "devconsole/client/VEZServiceRequests.h"

#include "devconsole/client/VEZReplyChecks.h"
#include "marketdata/login/VEZChangePasswordResponse.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/VEZItemHistoryDataResponse.h"
#include "marketdata/messages/history/VEZ_RequestRenewItemHistoryData_Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSrequestRSSRequest.h"
#include "marketdata/messages/quote/VEZGroupDataResponse.h"
#include "marketdata/messages/quote/VEZRequestItemsDataResponse.h"
#include "marketdata/transport/VEZAccountInfoResponse.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteWriter.h"

#include <chrono>

namespace kq::devconsole {

namespace {

// The five-level push, which no handler parses: five- and ten-level subscriptions are made with it.
constexpr int32_t kLevel5HandlerType = 11013;

std::string itemCodeOf(const VEZServiceRequests::Request& request) {
    const auto carrier = std::dynamic_pointer_cast<RDSrequestRSSRequest>(request);
    return carrier ? carrier->itemCode() : std::string();
}

}  // namespace

// --- log-in ---

void VEZServiceRequests::logout(const Request& request, Block, Block failed) {
    if (!m_service.checkSocket(failed)) return;
    m_service.writeBytes(request->toData(), VEZService::kTypeLogout);
}

void VEZServiceRequests::login(const Request& request, Block success, Block failed) {
    if (!m_service.hasSocket() || !m_service.isConnected()) {
        if (failed) failed(nullptr);
        return;
    }
    VEZService& service = m_service;
    m_service.addActionWithRequest(
        *request,
        [&service, success, failed](ByteView frame) {
            auto reply = VEZLoginResponse::objectWithData(frame);
            if (!reply) {
                if (failed) failed(nullptr);
            } else if (reply->responseState() == 0) {
                if (success) success(reply);
                service.startTimer();
            } else if (failed) {
                failed(reply);
            }
        },
        failed);
    m_service.writeData(*request);
    m_service.readData(request->responseType());
}

void VEZServiceRequests::testSpeed(Block success, Block failed) {
    if (!m_service.checkSocket(failed)) return;
    const auto start = std::chrono::steady_clock::now();
    VEZService& service = m_service;
    m_service.addActionWithDelegateType(
        kFrameTypeSpeedProbe,
        [&service, start, success, failed](ByteView frame) {
            const auto head = MarketDataFrame::readHead(frame);
            if (!head || head->type != kFrameTypeSpeedProbe) {
                if (failed) failed(nullptr);
                return;
            }
            service.addActionWithDelegateType(
                kFrameTypeSpeedReply,
                [success, failed](ByteView reply) {
                    auto parsed = VEZTestSpeed2Response::objectWithData(reply);
                    if (parsed) {
                        if (success) success(parsed);
                    } else if (failed) {
                        failed(nullptr);
                    }
                },
                failed);
            // Whole seconds: the console's test reports coarse figures, unlike the log-in's site choice.
            const auto seconds =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
            ByteWriter body;
            body.writeInt32(static_cast<int32_t>(seconds.count()));
            service.writeBytes(MarketDataFrame::make(kFrameTypeSpeedReport, body.data()),
                               kFrameTypeSpeedReply);
            service.readData(kFrameTypeSpeedReply);
        },
        failed);
    m_service.writeBytes(MarketDataFrame::make(kFrameTypeSpeedProbe), kFrameTypeSpeedProbe);
    m_service.readData(kFrameTypeSpeedProbe);
}

void VEZServiceRequests::changePassword(const Request& request, Block success, Block failed) {
    m_service.registeredCall(*request, parserOf<VEZChangePasswordResponse>(),
                             stateIsZero<VEZChangePasswordResponse>(), std::move(success), std::move(failed));
}

void VEZServiceRequests::requestAccountInfo(const Request& request, Block success, Block failed) {
    m_service.registeredCall(*request, parserOf<VEZAccountInfoResponse>(), nullptr, std::move(success),
                             std::move(failed));
}

// --- files, groups, history ---

void VEZServiceRequests::requestFileWithReq(const Request& request) {
    if (!m_service.checkSocket()) return;
    m_service.writeData(*request);
    m_service.readData(request->responseType());
}

void VEZServiceRequests::requestFileWithReq(const Request& request, Block success, Block failed) {
    m_service.multiPartCall(*request, std::make_shared<VEZFileWithTimeResponse>(), std::move(success),
                            std::move(failed));
}

void VEZServiceRequests::requestGroupData(const Request& request, Block success, Block failed) {
    m_service.registeredCall(
        *request,
        [](ByteView frame) -> std::shared_ptr<VEZBaseResponse> {
            return VEZGroupDataResponse::objectWithData(frame, false);
        },
        nullptr, std::move(success), std::move(failed));
}

void VEZServiceRequests::requestGroupChannel(const Request& request) {
    m_service.oneWayCommand(*request);
}

void VEZServiceRequests::requestItemHistoryData(const Request& request, Block success, Block failed) {
    m_service.multiPartCall(*request, std::make_shared<VEZItemHistoryDataResponse>(), std::move(success),
                            std::move(failed));
}

void VEZServiceRequests::requestRenewItemHistoryData(const Request& request, Block success, Block failed) {
    m_service.multiPartCall(*request, std::make_shared<VEZ_RequestRenewItemHistoryData_Response>(),
                            std::move(success), std::move(failed));
}

// --- administration ---

void VEZServiceRequests::requestMonitorChannel(const Request& request) {
    m_service.oneWayCommand(*request);
}
void VEZServiceRequests::requestDelHistoryDataInfo(const Request& request) {
    m_service.oneWayCommand(*request);
}
void VEZServiceRequests::requestFixHistoryDataDay(const Request& request) {
    m_service.oneWayCommand(*request);
}
void VEZServiceRequests::requestCMDRestart(const Request& request) {
    m_service.oneWayCommand(*request);
}
void VEZServiceRequests::requestExportDataPeriod(const Request& request) {
    m_service.oneWayCommand(*request);
}
void VEZServiceRequests::requestImportDataPeriod(const Request& request) {
    m_service.oneWayCommand(*request);
}
void VEZServiceRequests::requestImportItemData(const Request& request) {
    m_service.oneWayCommand(*request);
}
void VEZServiceRequests::requestEnableModule(const Request& request) {
    m_service.oneWayCommand(*request);
}
void VEZServiceRequests::requestExportTodayData(const Request& request) {
    m_service.oneWayCommand(*request);
}
void VEZServiceRequests::requestImportTodayData(const Request& request) {
    m_service.oneWayCommand(*request);
}

// --- items data and push subscriptions ---

void VEZServiceRequests::requestRequestItemsData(const Request& request, Block success, Block failed) {
    const auto items = std::dynamic_pointer_cast<RDSREQUESTITEMSDATAHEADRequest>(request);
    const int32_t dataType = items ? items->dataType() : 0;
    m_service.keyedCall(
        *request, request->responseType(),
        [dataType](ByteView frame) -> std::shared_ptr<VEZBaseResponse> {
            auto reply = VEZRequestItemsDataResponse::objectWithData(frame, dataType);
            // The holder reads no head of its own: it is named by the frame it holds.
            if (const auto head = MarketDataFrame::readHead(frame); reply && head) reply->setType(head->type);
            return reply;
        },
        nullptr, std::move(success), std::move(failed));
}

void VEZServiceRequests::requestREQUEST_ITEM_CHANNEL(const Request& request) {
    if (!m_service.checkSocket()) return;
    // No reply carries the channel's reply type: the entry ends by its time-out, unreported.
    m_service.addActionWithRequest(
        *request, [](ByteView) {}, [](std::shared_ptr<VEZBaseResponse>) {});
    m_service.writeData(*request);
    m_service.readData(request->responseType());
}

void VEZServiceRequests::subscribe(const Request& request, int32_t channel, int32_t handlerType,
                                   Block success, Block failed) {
    const std::string code = itemCodeOf(request);
    auto channelRequest = std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>();
    channelRequest->setItemcode(code);
    channelRequest->setActionType(RDSREQUEST_ITEM_CHANNELRequest::kActionOpen);
    channelRequest->setChannelType(channel);
    m_service.addPushHandler(
        std::make_shared<VEZPushDataHanler>(handlerType, code, std::move(success), std::move(failed)));
    requestREQUEST_ITEM_CHANNEL(channelRequest);
}

void VEZServiceRequests::cancel(const Request& request, int32_t channel) {
    auto channelRequest = std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>();
    channelRequest->setItemcode(itemCodeOf(request));
    channelRequest->setActionType(RDSREQUEST_ITEM_CHANNELRequest::kActionClose);
    channelRequest->setChannelType(channel);
    requestREQUEST_ITEM_CHANNEL(channelRequest);
}

void VEZServiceRequests::cancelAndRemove(const Request& request, int32_t channel) {
    RDSREQUEST_ITEM_CHANNELRequest channelRequest;
    channelRequest.setItemcode(itemCodeOf(request));
    channelRequest.setActionType(RDSREQUEST_ITEM_CHANNELRequest::kActionClose);
    channelRequest.setChannelType(channel);
    m_service.writeData(channelRequest, RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel);
    m_service.removePushHandleWithStockCode(itemCodeOf(request));
}

void VEZServiceRequests::requestRSSL1(const Request& request, Block success, Block failed) {
    subscribe(request, RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel1,
              RDSTTFRAME_DATA_BID_ASK_1Response::kTypeQuantities, std::move(success), std::move(failed));
}
void VEZServiceRequests::requestUNRSSL1(const Request& request, Block, Block) {
    cancel(request, RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel1);
}
void VEZServiceRequests::requestRSSL5(const Request& request, Block success, Block failed) {
    subscribe(request, RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel5, kLevel5HandlerType, std::move(success),
              std::move(failed));
}
void VEZServiceRequests::requestUNRSSL5(const Request& request, Block, Block) {
    cancel(request, RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel5);
}
void VEZServiceRequests::requestRSSL10(const Request& request, Block success, Block failed) {
    subscribe(request, RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel10, kLevel5HandlerType,
              std::move(success), std::move(failed));
}
void VEZServiceRequests::requestUNRSSL10(const Request& request) {
    cancelAndRemove(request, RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel10);
}
void VEZServiceRequests::requestRSSBROKERSLIST(const Request& request, Block success, Block failed) {
    subscribe(request, RDSREQUEST_ITEM_CHANNELRequest::kChannelBrokersList,
              VEZItemBrokersListResponse::kPushType, std::move(success), std::move(failed));
}
void VEZServiceRequests::requestUNRSSBROKERSLIST(const Request& request) {
    cancelAndRemove(request, RDSREQUEST_ITEM_CHANNELRequest::kChannelBrokersList);
}

void VEZServiceRequests::removePushHandleWithStockCode(const std::string& code) {
    m_service.removePushHandleWithStockCode(code);
}

}  // namespace kq::devconsole
