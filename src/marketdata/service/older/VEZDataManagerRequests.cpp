// The older data manager's request families over the legacy session proxy.

#include "marketdata/login/VEZChangePasswordRequest.h"
#include "marketdata/login/VEZChangePasswordResponse.h"
#include "marketdata/login/VEZ_RelationSetting_Request.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "marketdata/transport/VEZ_RelationSetting_Response.h"

#include "marketdata/messages/history/RDSMONEYFLOW_ITEM_HISTORYResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/RDSUAP_DownloadCustomBlkRequest.h"
#include "marketdata/messages/history/RDSUAP_DownloadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayRequest.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/VEZDownloadCustomBlkRequest.h"
#include "marketdata/messages/history/VEZDownloadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/VEZItemHisDataDayRequest.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteRequest.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchRequest.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchResponse.h"
#include "marketdata/messages/history/VEZUploadCustomBlkRequest.h"
#include "marketdata/messages/history/VEZUploadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZ_MF_QueryMarketOL_Ext_Request.h"
#include "marketdata/messages/history/VEZ_MF_QueryMarketOL_Ext_Response.h"
#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Request.h"
#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Response.h"
#include "marketdata/messages/history/VEZ_QueryMarketMF_SUMRequest.h"
#include "marketdata/messages/history/VEZ_QueryMarketMF_SUMResponse.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/REQUESTIndexDataEx.h"
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateRequest.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZRequestItemsDataResponse.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Request.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Request.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Response.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Request.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Response.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Request.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Response.h"
#include "marketdata/model/CStockHandlers.h"
#include "marketdata/model/ItemReportUpdates.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/StockMarket.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/MainQueue.h"

namespace kq {

// Sends the manager's requests through m_proxy and, for some replies, writes the result into the
// stock model first. Many operations come in two forms: one takes a completion, the other returns
// the reply. Both stamp the sender on the request before it goes out. History bars with a
// completion pass through the dispatch registry, which decides whether a request is sent at all.
// The asynRequest methods for night trade and combination snapshots use no completion: they
// subscribe the sender, write the request and return what the model already holds.
template <class Request>
void VEZDataManager::stamp(Request& request, std::weak_ptr<void> sender) {
    // The request is handed a weak handle, so stamping does not by itself keep the sender alive
    // while a reply is pending.
    request.setSender(std::move(sender));
}

// --- Plain pairs: the sender goes on the request and the proxy does the rest, link down included.

void VEZDataManager::asynRequestItemBrokersList(std::shared_ptr<VEZItemBrokersListRequest> request,
                                                std::weak_ptr<void> sender,
                                                ReplyHandler<VEZItemBrokersListResponse> completion) {
    if (request) {
        // Stamping has to come before the call below, because that call moves the request away and
        // the local pointer must not be used afterwards. A null request is ignored without a word:
        // the completion is not called, so a caller must not wait for it.
        stamp(*request, std::move(sender));
        m_proxy->requestItemBrokersList<VEZItemBrokersListResponse>(std::move(request),
                                                                    std::move(completion));
    }
}

std::shared_ptr<VEZItemBrokersListResponse> VEZDataManager::synRequestItemBrokersList(
    std::shared_ptr<VEZItemBrokersListRequest> request, std::weak_ptr<void> sender) {
    // In this form null stands both for a missing request and for whatever the proxy reports as
    // null, so the caller cannot tell the two apart from the result alone.
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    // The proxy gets a reference here and not the pointer, so the caller's request object is still
    // usable after the call, now with the sender set on it.
    return m_proxy->requestItemBrokersList<VEZItemBrokersListResponse>(*request);
}

// Shares its name with the form below; the completion argument is what selects this one. The proxy
// takes over both the request and the completion, and this manager sees nothing of the reply.
void VEZDataManager::requestQueryPageMarketInfo(std::shared_ptr<VEZQueryPageMarketStateRequest> request,
                                                std::weak_ptr<void> sender,
                                                ReplyHandler<VEZQueryPageMarketStateResponse> completion) {
    if (request) {
        stamp(*request, std::move(sender));
        m_proxy->requestQueryPageMarketInfo<VEZQueryPageMarketStateResponse>(std::move(request),
                                                                             std::move(completion));
    }
}

std::shared_ptr<VEZQueryPageMarketStateResponse> VEZDataManager::requestQueryPageMarketInfo(
    std::shared_ptr<VEZQueryPageMarketStateRequest> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    // The response type is named explicitly because it does not appear among the arguments, so the
    // compiler could not deduce it. It has to match the declared return type.
    return m_proxy->requestQueryPageMarketInfo<VEZQueryPageMarketStateResponse>(*request);
}

void VEZDataManager::requestWarrantsSearch(std::shared_ptr<VEZ_WarrantSearch_Request> request,
                                           std::weak_ptr<void> sender,
                                           ReplyHandler<VEZ_WarrantSearch_Response> completion) {
    // The guard protects the dereference in stamp. As with the other forwarding methods, a null
    // request leaves the completion uncalled.
    if (request) {
        stamp(*request, std::move(sender));
        m_proxy->requestWarrantsSearch<VEZ_WarrantSearch_Response>(std::move(request), std::move(completion));
    }
}

std::shared_ptr<VEZ_WarrantSearch_Response> VEZDataManager::requestWarrantsSearch(
    std::shared_ptr<VEZ_WarrantSearch_Request> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    return m_proxy->requestWarrantsSearch<VEZ_WarrantSearch_Response>(*request);
}

void VEZDataManager::requestDownloadCustomBlk(std::shared_ptr<VEZDownloadCustomBlkRequest> request,
                                              std::weak_ptr<void> sender,
                                              ReplyHandler<VEZDownloadCustomBlkResponse> completion) {
    // The downloaded blocks go straight from the proxy to the completion; the stock model is not
    // touched by this request.
    if (request) {
        stamp(*request, std::move(sender));
        m_proxy->requestDownloadCustomBlk<VEZDownloadCustomBlkResponse>(std::move(request),
                                                                        std::move(completion));
    }
}

std::shared_ptr<VEZDownloadCustomBlkResponse> VEZDataManager::requestDownloadCustomBlk(
    std::shared_ptr<VEZDownloadCustomBlkRequest> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    return m_proxy->requestDownloadCustomBlk<VEZDownloadCustomBlkResponse>(*request);
}

void VEZDataManager::requestUploadCustomBlk(std::shared_ptr<VEZUploadCustomBlkRequest> request,
                                            std::weak_ptr<void> sender,
                                            ReplyHandler<VEZUploadCustomBlkResponse> completion) {
    // The request carries the content to upload, so it must be complete before this call: once it
    // is moved to the proxy, this method has no further hold on it.
    if (request) {
        stamp(*request, std::move(sender));
        m_proxy->requestUploadCustomBlk<VEZUploadCustomBlkResponse>(std::move(request),
                                                                    std::move(completion));
    }
}

std::shared_ptr<VEZUploadCustomBlkResponse> VEZDataManager::requestUploadCustomBlk(
    std::shared_ptr<VEZUploadCustomBlkRequest> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    return m_proxy->requestUploadCustomBlk<VEZUploadCustomBlkResponse>(*request);
}

// Takes a different request and response pair from requestDownloadCustomBlk, and the two cannot be
// exchanged. It hands the reply back as the return value and takes no completion.
std::shared_ptr<RDSUAP_DownloadCustomBlkResponse> VEZDataManager::requestUAP_DownloadCustomBlk(
    std::shared_ptr<RDSUAP_DownloadCustomBlkRequest> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    return m_proxy->requestUAP_DownloadCustomBlk<RDSUAP_DownloadCustomBlkResponse>(*request);
}

void VEZDataManager::requestQueryIndexContributionExt(
    std::shared_ptr<VEZ_QueryIndexContribution_Ext_Request> request, std::weak_ptr<void> sender,
    ReplyHandler<VEZ_QueryIndexContribution_Ext_Response> completion) {
    // No check is made that the item is an index, unlike the money-flow sums further down:
    // whatever code the request carries is sent.
    if (request) {
        stamp(*request, std::move(sender));
        m_proxy->requestQueryIndexContributionExt<VEZ_QueryIndexContribution_Ext_Response>(
            std::move(request), std::move(completion));
    }
}

std::shared_ptr<VEZ_QueryIndexContribution_Ext_Response> VEZDataManager::requestQueryIndexContributionExt(
    std::shared_ptr<VEZ_QueryIndexContribution_Ext_Request> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    return m_proxy->requestQueryIndexContributionExt<VEZ_QueryIndexContribution_Ext_Response>(*request);
}

void VEZDataManager::requestIndexDataEx(std::shared_ptr<REQUESTIndexDataEx> request,
                                        std::weak_ptr<void> sender,
                                        ReplyHandler<RESPONSEIndexDataExt> completion) {
    // The reply goes only to the completion. The report of the index is changed by the pushed form
    // of the same message, which applyIndexDataEx handles, and not by this call.
    if (request) {
        stamp(*request, std::move(sender));
        m_proxy->requestIndexDataEx<RESPONSEIndexDataExt>(std::move(request), std::move(completion));
    }
}

std::shared_ptr<RESPONSEIndexDataExt> VEZDataManager::requestIndexDataEx(
    std::shared_ptr<REQUESTIndexDataEx> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    return m_proxy->requestIndexDataEx<RESPONSEIndexDataExt>(*request);
}

void VEZDataManager::requestNightTradeStatus(std::shared_ptr<VEZ_NightTrade_Status_Request> request,
                                             std::weak_ptr<void> sender,
                                             ReplyHandler<VEZ_NightTrade_Status_Response> completion) {
    // A status reply that arrives while a completion is waiting is the proxy's business. One that
    // no request waited for comes in through onReceiveResponseData and is sent to the subscribers
    // instead.
    if (request) {
        stamp(*request, std::move(sender));
        m_proxy->requestNightTradeStatus<VEZ_NightTrade_Status_Response>(std::move(request),
                                                                         std::move(completion));
    }
}

std::shared_ptr<VEZ_NightTrade_Status_Response> VEZDataManager::requestNightTradeStatus(
    std::shared_ptr<VEZ_NightTrade_Status_Request> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    return m_proxy->requestNightTradeStatus<VEZ_NightTrade_Status_Response>(*request);
}

void VEZDataManager::requestComboSeries_QueryItems(
    std::shared_ptr<VEZ_ComboSeries_QueryItems_Request> request, std::weak_ptr<void> sender,
    ReplyHandler<VEZ_ComboSeries_QueryItems_Response> completion) {
    // This asks for the items of the combination series and leaves the model alone;
    // requestComboSeries_QueryItemSnapshot is the call that also updates a report.
    if (request) {
        stamp(*request, std::move(sender));
        m_proxy->requestComboSeries_QueryItems<VEZ_ComboSeries_QueryItems_Response>(std::move(request),
                                                                                    std::move(completion));
    }
}

std::shared_ptr<VEZ_ComboSeries_QueryItems_Response> VEZDataManager::requestComboSeries_QueryItems(
    std::shared_ptr<VEZ_ComboSeries_QueryItems_Request> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    return m_proxy->requestComboSeries_QueryItems<VEZ_ComboSeries_QueryItems_Response>(*request);
}

void VEZDataManager::requestQueryBroker(std::shared_ptr<RDSSD_QueryBrokerRequest> request,
                                        std::weak_ptr<void> sender,
                                        ReplyHandler<RDSSD_QueryBrokerResponse> completion) {
    // The broker queries from here on are plain forwards. They differ only in their message types,
    // so a new one can be modelled on this pair as long as both forms name the same response type.
    if (request) {
        stamp(*request, std::move(sender));
        m_proxy->requestQueryBroker<RDSSD_QueryBrokerResponse>(std::move(request), std::move(completion));
    }
}

std::shared_ptr<RDSSD_QueryBrokerResponse> VEZDataManager::requestQueryBroker(
    std::shared_ptr<RDSSD_QueryBrokerRequest> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    return m_proxy->requestQueryBroker<RDSSD_QueryBrokerResponse>(*request);
}

void VEZDataManager::requestQueryBrokerTradeToday(std::shared_ptr<VEZBrokerTradeTodayRequest> request,
                                                  std::weak_ptr<void> sender,
                                                  ReplyHandler<VEZBrokerTradeTodayResponse> completion) {
    if (request) {
        stamp(*request, std::move(sender));
        m_proxy->requestQueryBrokerTradeToday<VEZBrokerTradeTodayResponse>(std::move(request),
                                                                           std::move(completion));
    }
}

std::shared_ptr<VEZBrokerTradeTodayResponse> VEZDataManager::requestQueryBrokerTradeToday(
    std::shared_ptr<VEZBrokerTradeTodayRequest> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    return m_proxy->requestQueryBrokerTradeToday<VEZBrokerTradeTodayResponse>(*request);
}

void VEZDataManager::requestQueryBrokerAllItems(std::shared_ptr<RDSSD_QueryBrokerAllItemsRequest> request,
                                                std::weak_ptr<void> sender,
                                                ReplyHandler<RDSSD_QueryBrokerAllItemsResponse> completion) {
    if (request) {
        // Captures nothing of the manager, so the reply can be delivered to the completion without
        // the manager being asked again.
        stamp(*request, std::move(sender));
        m_proxy->requestQueryBrokerAllItems<RDSSD_QueryBrokerAllItemsResponse>(std::move(request),
                                                                               std::move(completion));
    }
}

std::shared_ptr<RDSSD_QueryBrokerAllItemsResponse> VEZDataManager::requestQueryBrokerAllItems(
    std::shared_ptr<RDSSD_QueryBrokerAllItemsRequest> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    return m_proxy->requestQueryBrokerAllItems<RDSSD_QueryBrokerAllItemsResponse>(*request);
}

void VEZDataManager::requestQueryBrokerSearch(std::shared_ptr<VEZQueryBrokerSearchRequest> request,
                                              std::weak_ptr<void> sender,
                                              ReplyHandler<VEZQueryBrokerSearchResponse> completion) {
    // Offered with a completion only, so a null request has no visible result at all: nothing is
    // returned and nothing is called.
    if (request) {
        stamp(*request, std::move(sender));
        m_proxy->requestQueryBrokerSearch<VEZQueryBrokerSearchResponse>(std::move(request),
                                                                        std::move(completion));
    }
}

void VEZDataManager::requestPageSnapShotAH(std::shared_ptr<VEZQueryPageSnapShotAHNewRequest> request,
                                           std::weak_ptr<void> sender,
                                           ReplyHandler<VEZQueryPageSnapShotAHNewResponse> completion) {
    // Unlike requestQueryPageSnapShot, this page is not merged into the stocks and its rows get no
    // names from the model; the completion sees the reply as the proxy delivers it.
    if (request) {
        stamp(*request, std::move(sender));
        m_proxy->requestPageSnapShotAH<VEZQueryPageSnapShotAHNewResponse>(std::move(request),
                                                                          std::move(completion));
    }
}

std::shared_ptr<VEZQueryPageSnapShotAHNewResponse> VEZDataManager::requestPageSnapShotAH(
    std::shared_ptr<VEZQueryPageSnapShotAHNewRequest> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    return m_proxy->requestPageSnapShotAH<VEZQueryPageSnapShotAHNewResponse>(*request);
}

// Goes straight to the proxy. It does not pass through the registry, so it is not merged with a
// request for the same bars, and it does not set the longer time-out field for a date range as
// offerHistoryBars does.
std::shared_ptr<VEZItemHisDataMinuteResponse> VEZDataManager::requestItemHisDataMinute(
    std::shared_ptr<VEZItemHisDataMinuteRequest> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    return m_proxy->requestItemHisDataMinute<VEZItemHisDataMinuteResponse>(*request);
}

// As with the minute bars, this form neither joins the registry nor changes the request's
// time-out; a caller that wants another one must set it beforehand.
std::shared_ptr<VEZItemHisDataDayResponse> VEZDataManager::requestItemHisDataDay(
    std::shared_ptr<VEZItemHisDataDayRequest> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    return m_proxy->requestItemHisDataDay<VEZItemHisDataDayResponse>(*request);
}

// --- History bars, merged through the registry

bool VEZDataManager::offerHistoryBars(VEZBaseRequest& request, Selector selector, const std::string& itemCode,
                                      bool ranged, std::shared_ptr<void> sender, Completion completion) {
    // The sender is copied here and not moved, since it is needed again for the stamp. The
    // completion is moved into the handle, so from now on it is reached only through the registry.
    HandleResult handle(sender, selector, itemCode, std::move(completion));
    // The handle must be registered before the request is sent, or a quick reply could find nobody
    // to deliver to. False tells the caller to send nothing; the request is then neither stamped
    // nor changed.
    if (!m_dispatchManager->addHandle(std::move(handle))) {
        return false;
    }
    stamp(request, sender);
    // Only a request with both dates set counts as ranged and gets its own time-out. With a begin
    // date but an end date of 0, the request keeps the time-out it already had.
    if (ranged) {
        request.setTimeOut(kRangedHistoryTimeOut);
    }
    return true;
}

void VEZDataManager::completeHistoryBars(Selector selector, const std::string& itemCode,
                                         HandleResult::Reply reply) {
    // A null reply must take the failure route, since the handles stored under this selector and
    // code have to be settled either way. The selector and code must be exactly those given to
    // offerHistoryBars.
    if (reply) {
        m_dispatchManager->onCommandWithSelector(selector, itemCode, reply);
    } else {
        m_dispatchManager->onCommandFailureWithSelector(selector, itemCode);
    }
}

// The completion does not travel with the request. It is wrapped and placed in the registry, and
// the proxy's reply only tells the registry which selector and code are done. That indirection
// lets one reply serve the handles kept for the same bars.
void VEZDataManager::requestItemHisDataMinute(std::shared_ptr<VEZItemHisDataMinuteRequest> request,
                                              std::shared_ptr<void> sender,
                                              ReplyHandler<VEZItemHisDataMinuteResponse> completion) {
    if (!request) {
        return;
    }
    // The code is copied now because the request is moved to the proxy below, while the reply
    // handler still needs it to find the handles.
    const std::string code = request->itemCode();
    const auto typed = [completion = std::move(completion)](HandleResult::Reply reply) {
        if (completion) {
            // The registry passes replies without their type. The static cast holds because this
            // wrapper is stored under the minute selector, and only minute replies are completed
            // under it. A null reply stays null after the cast.
            completion(std::static_pointer_cast<VEZItemHisDataMinuteResponse>(reply));
        }
    };
    if (!offerHistoryBars(*request, Selector::requestItemHisDataMinute, code,
                          request->beginDate() != 0 && request->endDate() != 0, std::move(sender), typed)) {
        // Nothing is sent and the completion is not called here; it was already given to addHandle
        // along with the sender.
        return;
    }
    const std::weak_ptr<VEZDataManager> weak = weak_from_this();
    m_proxy->requestItemHisDataMinute<VEZItemHisDataMinuteResponse>(
        std::move(request), [weak, code](std::shared_ptr<VEZItemHisDataMinuteResponse> reply) {
            // The manager is held weakly, so a late reply does not prolong its life. If the
            // manager has gone, the reply is dropped and the registry is not told through this
            // path.
            if (const auto self = weak.lock()) {
                self->completeHistoryBars(Selector::requestItemHisDataMinute, code, reply);
            }
        });
}

// Mirrors the minute version with its own selector. The selector must stay the same in the offer
// and in the reply handler, because the wrapper's cast to the day response depends on it.
void VEZDataManager::requestItemHisDataDay(std::shared_ptr<VEZItemHisDataDayRequest> request,
                                           std::shared_ptr<void> sender,
                                           ReplyHandler<VEZItemHisDataDayResponse> completion) {
    if (!request) {
        return;
    }
    const std::string code = request->itemCode();
    const auto typed = [completion = std::move(completion)](HandleResult::Reply reply) {
        if (completion) {
            completion(std::static_pointer_cast<VEZItemHisDataDayResponse>(reply));
        }
    };
    // The dates are read while the request pointer is still valid; it is moved away only after the
    // offer has been accepted.
    if (!offerHistoryBars(*request, Selector::requestItemHisDataDay, code,
                          request->beginDate() != 0 && request->endDate() != 0, std::move(sender), typed)) {
        return;
    }
    const std::weak_ptr<VEZDataManager> weak = weak_from_this();
    m_proxy->requestItemHisDataDay<VEZItemHisDataDayResponse>(
        std::move(request), [weak, code](std::shared_ptr<VEZItemHisDataDayResponse> reply) {
            if (const auto self = weak.lock()) {
                self->completeHistoryBars(Selector::requestItemHisDataDay, code, reply);
            }
        });
}

// --- Page snapshot

void VEZDataManager::requestQueryPageSnapShot(std::shared_ptr<VEZQueryPageSnapShotRequest> request,
                                              std::weak_ptr<void> sender,
                                              ReplyHandler<VEZQueryPageSnapShotResponse> completion) {
    if (!request) {
        return;
    }
    stamp(*request, std::move(sender));
    // The reply handler needs the manager to look up stocks, but holds it weakly so that a pending
    // page does not keep it alive.
    const std::weak_ptr<VEZDataManager> weak = weak_from_this();
    m_proxy->requestQueryPageSnapShot<VEZQueryPageSnapShotResponse>(
        std::move(request),
        [weak, completion = std::move(completion)](std::shared_ptr<VEZQueryPageSnapShotResponse> reply) {
            const auto self = weak.lock();
            // Updating the model and calling the completion are separate: without the manager, the
            // reply or its rows, only the loop is skipped.
            if (self && reply && reply->snapShots()) {
                for (const auto& row : *reply->snapShots()) {
                    if (!row) {
                        continue;
                    }
                    const auto stock = self->getStockWithStockCode(row->itemCode());
                    const auto info = stock ? stock->baseInfo() : nullptr;
                    // The name always comes from the model, replacing whatever the row held. A row
                    // for an unknown stock, or one without base info or a name, gets an empty name
                    // and still stays in the reply.
                    row->setStockName(info && info->name() ? *info->name() : std::string());
                    if (stock) {
                        stock->setReportDataWithSnapShotInternet(row.get());
                    }
                }
            }
            // The completion runs after the loop, so it sees rows with names and stocks that are
            // already updated. It is also called with a null reply, which it must check for.
            if (completion) {
                completion(reply);
            }
        });
}

// Updates the stocks like the form above, but leaves the names of the rows as they came. A caller
// that shows names has to look them up itself.
std::shared_ptr<VEZQueryPageSnapShotResponse> VEZDataManager::requestQueryPageSnapShot(
    std::shared_ptr<VEZQueryPageSnapShotRequest> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    const auto reply = m_proxy->requestQueryPageSnapShot<VEZQueryPageSnapShotResponse>(*request);
    if (reply && reply->snapShots()) {
        for (const auto& row : *reply->snapShots()) {
            if (!row) {
                continue;
            }
            // The lock is taken for one row at a time and not during the proxy call, so other
            // threads can use the model while the reply is awaited and between rows.
            std::lock_guard lock(m_lock);
            if (const auto stock = getStockWithStockCode(row->itemCode())) {
                stock->setReportDataWithSnapShotInternet(row.get());
            }
        }
    }
    return reply;
}

// --- Light item report

std::shared_ptr<ItemReport> VEZDataManager::requestLightItemReportWithStockCode(
    const std::string& code, std::weak_ptr<void> sender, ReplyHandler<ItemReport> completion) {
    // A report for one stock is fetched as a page snapshot with a single code and a single row, so
    // the merging done by requestQueryPageSnapShot is reused and not repeated here.
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    request->setItemCodes({code});
    request->setPageCount(1);
    const auto stock = getStockWithStockCode(code);
    // The completion given here runs after the page handler has written the row into the stock, so
    // the report read inside it is already refreshed. The captured pointer keeps the stock alive
    // until then.
    requestQueryPageSnapShot(
        request, std::move(sender),
        [stock, completion = std::move(completion)](std::shared_ptr<VEZQueryPageSnapShotResponse> reply) {
            // Without a reply the completion is not called, so a caller cannot rely on it to learn
            // of a failure. With a reply for a code the model did not know at the time of the
            // call, it receives null.
            if (reply && completion) {
                completion(stock ? stock->reportData() : nullptr);
            }
        });
    // The caller gets the report as it stands now, without waiting for the reply. It is null for
    // an unknown code, though the request has been sent all the same.
    return stock ? stock->reportData() : nullptr;
}

// --- Today's money flow

std::optional<CHistoryFile::MoneyFlowSeries> VEZDataManager::getItemMoneyFlowWithStockCode(
    const std::string& code, std::shared_ptr<void> sender,
    std::function<void(bool, std::optional<CHistoryFile::MoneyFlowSeries>)> completion) {
    const auto stock = getStockWithStockCode(code);
    // With ticks at hand the series is worked out at once and returned, and the completion is not
    // called. An unknown stock takes the same way, because asking for its ticks would have nowhere
    // to store them.
    if (!stock || !stock->getTickData().empty()) {
        return getItemMoneyFlowWithStockCode(code);
    }
    const std::weak_ptr<VEZDataManager> weak = weak_from_this();
    // No ticks yet, so they are requested first and the flow is computed from them when they
    // arrive. The caller gets nothing now and must wait for the completion.
    requestItemTodayTradeTicksWithStockCode(
        code, std::move(sender),
        [weak, code,
         completion = std::move(completion)](std::shared_ptr<VEZItemTodayTradeTicksExtResponse> reply) {
            const auto self = weak.lock();
            if (!completion) {
                return;
            }
            if (reply && self) {
                // True means that the ticks arrived, not that there is a series: the second value
                // can still be empty. False comes with an empty value, when there was no reply or
                // the manager is gone.
                completion(true, self->getItemMoneyFlowWithStockCode(code));
            } else {
                completion(false, std::nullopt);
            }
        });
    return std::nullopt;
}

// --- Market state

namespace {

// Writes the state into the report of a stock, and does nothing when the stock or its report is
// missing, so callers may pass the result of a lookup unchecked. It takes no lock itself; the form
// that returns its reply holds m_lock around it.
void applyMarketState(const std::shared_ptr<CStock>& stock, const RDSTTFRAME_DATA_ZQXXResponse& state) {
    const auto report = stock ? stock->reportData() : nullptr;
    const auto market = stock ? stock->market() : nullptr;
    if (!report) {
        return;
    }
    report->setCMarketStates(state.cStatus());
    // The text depends on the market's time as well as on the state. A stock without a market is
    // treated as being at time 0, so the text is still set.
    report->setMarketStates(state.stringOfStateWithTime(market ? market->time() : 0));
}

}  // namespace

// The state travels inside a general items reply, from which it is picked out. The report is
// updated before the completion runs, so both agree when the caller looks. The completion is
// called even without a state, and then receives null.
void VEZDataManager::requestMarketStateWithStockCode(const std::string& code, std::weak_ptr<void> sender,
                                                     ReplyHandler<RDSTTFRAME_DATA_ZQXXResponse> completion) {
    auto request = RDSREQUESTITEMSDATAHEADRequest::make(kDataTypeMarketState, code);
    stamp(*request, std::move(sender));
    const std::weak_ptr<VEZDataManager> weak = weak_from_this();
    m_proxy->requestRequestItemsData<VEZRequestItemsDataResponse>(
        request,
        [weak, code, completion = std::move(completion)](std::shared_ptr<VEZRequestItemsDataResponse> reply) {
            const auto state = reply ? reply->mRDSTTFRAME_DATA_ZQXXResponse() : nullptr;
            // Checks the manager and the state together; the model is left as it was if either is
            // missing, but the completion below is still reached.
            if (const auto self = weak.lock(); self && state) {
                applyMarketState(self->getStockWithStockCode(code), *state);
            }
            if (completion) {
                completion(state);
            }
        });
}

std::shared_ptr<RDSTTFRAME_DATA_ZQXXResponse> VEZDataManager::requestMarketStateWithStockCode(
    const std::string& code, std::weak_ptr<void> sender) {
    auto request = RDSREQUESTITEMSDATAHEADRequest::make(kDataTypeMarketState, code);
    stamp(*request, std::move(sender));
    const auto reply = m_proxy->requestRequestItemsData<VEZRequestItemsDataResponse>(*request);
    const auto state = reply ? reply->mRDSTTFRAME_DATA_ZQXXResponse() : nullptr;
    // The lock covers only the lookup and the write. Holding it during the request above would
    // keep the push handlers, which need the same lock, waiting for the network.
    if (state) {
        std::lock_guard lock(m_lock);
        applyMarketState(getStockWithStockCode(code), *state);
    }
    return state;
}

// --- Index money flow: only for an index of the model

void VEZDataManager::requestQueryMarketMF_SUM(std::shared_ptr<VEZ_QueryMarketMF_SUMRequest> request,
                                              std::weak_ptr<void> sender,
                                              ReplyHandler<VEZ_QueryMarketMF_SUMResponse> completion) {
    if (!request) {
        return;
    }
    stamp(*request, std::move(sender));
    // Only an index is asked for. For any other code the request ends here and the completion is
    // not called, so the caller should know the type beforehand. An unknown type is passed on as
    // an empty string. The code is read before the request is moved in the next call.
    if (ReportBase::isIndex(getStockTypeWithStockCode(request->itemCode()).value_or(std::string()))) {
        m_proxy->requestQueryMarketMF_SUM<VEZ_QueryMarketMF_SUMResponse>(std::move(request),
                                                                         std::move(completion));
    }
}

std::shared_ptr<VEZ_QueryMarketMF_SUMResponse> VEZDataManager::requestQueryMarketMF_SUM(
    std::shared_ptr<VEZ_QueryMarketMF_SUMRequest> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    // Null therefore has several meanings in this form: no request, a code that is not an index,
    // or no reply from the proxy.
    if (!ReportBase::isIndex(getStockTypeWithStockCode(request->itemCode()).value_or(std::string()))) {
        return nullptr;
    }
    return m_proxy->requestQueryMarketMF_SUM<VEZ_QueryMarketMF_SUMResponse>(*request);
}

void VEZDataManager::requestQueryMarketOL_Ext(std::shared_ptr<VEZ_MF_QueryMarketOL_Ext_Request> request,
                                              std::weak_ptr<void> sender,
                                              ReplyHandler<VEZ_MF_QueryMarketOL_Ext_Response> completion) {
    if (!request) {
        return;
    }
    stamp(*request, std::move(sender));
    // Same restriction as for the sums above: a code that is not an index sends nothing and leaves
    // the completion uncalled.
    if (ReportBase::isIndex(getStockTypeWithStockCode(request->itemCode()).value_or(std::string()))) {
        m_proxy->requestQueryMarketOL_Ext<VEZ_MF_QueryMarketOL_Ext_Response>(std::move(request),
                                                                             std::move(completion));
    }
}

std::shared_ptr<VEZ_MF_QueryMarketOL_Ext_Response> VEZDataManager::requestQueryMarketOL_Ext(
    std::shared_ptr<VEZ_MF_QueryMarketOL_Ext_Request> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    // The request is stamped before this test, so it carries the sender even when it is turned
    // down and null is returned.
    if (!ReportBase::isIndex(getStockTypeWithStockCode(request->itemCode()).value_or(std::string()))) {
        return nullptr;
    }
    return m_proxy->requestQueryMarketOL_Ext<VEZ_MF_QueryMarketOL_Ext_Response>(*request);
}

// --- History money flow, filled once

void VEZDataManager::getItemHistoryMoneyflowWithStockCode(
    const std::string& code, std::weak_ptr<void> sender,
    ReplyHandler<RDSMONEYFLOW_ITEM_HISTORYResponse> completion) {
    // An empty code is not looked up at all. Without a stock there is nowhere to keep the history,
    // so the method ends without a request and without calling the completion.
    const auto stock = code.empty() ? nullptr : getStockWithStockCode(code);
    if (!stock) {
        return;
    }
    // Once a history is stored, no further request is sent for this stock. The completion then
    // runs inside this call, before it returns, so the caller must be ready for it at once.
    if (const auto cached = stock->historyMoneyflow()) {
        if (completion) {
            completion(cached);
        }
        return;
    }
    auto request = RDSREQUESTITEMSDATAHEADRequest::make(kDataTypeMoneyFlowHistory, code);
    stamp(*request, std::move(sender));
    m_proxy->requestRequestItemsData<VEZRequestItemsDataResponse>(
        request,
        [stock, completion = std::move(completion)](std::shared_ptr<VEZRequestItemsDataResponse> reply) {
            // The dynamic cast gives null both for a missing reply and for an object of another
            // type, so what follows has only one failure case to deal with.
            const auto flow = std::dynamic_pointer_cast<RDSMONEYFLOW_ITEM_HISTORYResponse>(
                reply ? reply->mRDSMONEYFLOW_ITEM_HISTORYResponse() : nullptr);
            stock->setHistoryMoneyflow(flow);
            if (completion) {
                completion(flow);
            }
        });
}

std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> VEZDataManager::getItemHistoryMoneyflowWithStockCode(
    const std::string& code, std::weak_ptr<void> sender) {
    const auto stock = code.empty() ? nullptr : getStockWithStockCode(code);
    if (!stock) {
        return nullptr;
    }
    if (const auto cached = stock->historyMoneyflow()) {
        return cached;
    }
    auto request = RDSREQUESTITEMSDATAHEADRequest::make(kDataTypeMoneyFlowHistory, code);
    stamp(*request, std::move(sender));
    const auto reply = m_proxy->requestRequestItemsData<VEZRequestItemsDataResponse>(*request);
    const auto flow = std::dynamic_pointer_cast<RDSMONEYFLOW_ITEM_HISTORYResponse>(
        reply ? reply->mRDSMONEYFLOW_ITEM_HISTORYResponse() : nullptr);
    // Only a real history is stored. After a failed request the stock still has none, so the next
    // call asks the server again and does not return an empty cache.
    if (flow) {
        stock->setHistoryMoneyflow(flow);
    }
    return flow;
}

// --- Night trading

std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> VEZDataManager::requestNightTradeDataWithStockCode(
    const std::string& code, std::weak_ptr<void> sender,
    ReplyHandler<RDSTTFRAME_DATA_NIGHTTRADEResponse> completion) {
    // The stored data is only a first answer: unlike the money-flow history it does not replace
    // the request, which is sent on every call since night-trade data keeps changing.
    const auto stock = getStockWithStockCode(code);
    const auto cached = stock ? stock->nightTradeData() : nullptr;
    auto request = RDSREQUESTITEMSDATAHEADRequest::make(kDataTypeNightTrade, code);
    stamp(*request, std::move(sender));
    m_proxy->requestRequestItemsData<VEZRequestItemsDataResponse>(
        request, [completion = std::move(completion)](std::shared_ptr<VEZRequestItemsDataResponse> reply) {
            if (completion) {
                // The reply goes to the completion and is not stored in the stock here. A null
                // argument means that there was no reply or that it held no night-trade part.
                completion(reply ? reply->mRDSTTFRAME_DATA_NIGHTTRADEResponse() : nullptr);
            }
        });
    // Returned without waiting. It is null for an unknown stock or one that has not received
    // night-trade data yet, so the completion remains the place for the fresh value.
    return cached;
}

// Neither reads nor fills the stock's stored night-trade data, so the result is the server's
// answer or null, never an older value.
std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> VEZDataManager::requestNightTradeDataWithStockCode(
    const std::string& code, std::weak_ptr<void> sender) {
    auto request = RDSREQUESTITEMSDATAHEADRequest::make(kDataTypeNightTrade, code);
    stamp(*request, std::move(sender));
    const auto reply = m_proxy->requestRequestItemsData<VEZRequestItemsDataResponse>(*request);
    return reply ? reply->mRDSTTFRAME_DATA_NIGHTTRADEResponse() : nullptr;
}

std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> VEZDataManager::asynRequestNightTradeDataWithStockCode(
    const std::string& code, const Sender& sender) {
    const auto stock = getStockWithStockCode(code);
    const auto cached = stock ? stock->nightTradeData() : nullptr;
    auto request = RDSREQUESTITEMSDATAHEADRequest::make(kDataTypeNightTrade, code);
    // The sender is copied and not moved, because the subscription in the next step needs it as
    // well.
    stamp(*request, sender);
    // The subscription is made before the request is written, so the listener is in place when the
    // reply comes. When it returns false nothing is written. The reply is matched by response type
    // and code, not by a completion, and arrives through onReceiveResponseData.
    if (m_dispatchManager->subscribProtocolType(request->responseType(), code, sender)) {
        m_proxy->writeDataWithReq(*request);
    }
    return cached;
}

// --- Combination-series snapshot

void VEZDataManager::requestComboSeries_QueryItemSnapshot(
    std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Request> request, std::weak_ptr<void> sender,
    ReplyHandler<VEZ_ComboSeries_QueryItemSnapshot_Response> completion) {
    if (!request) {
        return;
    }
    stamp(*request, std::move(sender));
    const std::weak_ptr<VEZDataManager> weak = weak_from_this();
    m_proxy->requestComboSeries_QueryItemSnapshot<VEZ_ComboSeries_QueryItemSnapshot_Response>(
        std::move(request), [weak, completion = std::move(completion)](
                                std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Response> reply) {
            const auto self = weak.lock();
            // The code is taken from the reply and not from the request, so the report that is
            // updated belongs to the item the server answered for. A reply without a code changes
            // nothing.
            if (self && reply && reply->itemCode()) {
                const auto stock = self->getStockWithStockCode(*reply->itemCode());
                if (const auto report = stock ? stock->reportData() : nullptr) {
                    ItemReportUpdates::setReportDataWithVEZ_ComboSeries_QueryItemSnapshot_Response(
                        *report, reply.get());
                }
            }
            // Runs after the report has been updated, and also when the update was skipped or the
            // reply is null.
            if (completion) {
                completion(reply);
            }
        });
}

std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Response>
VEZDataManager::requestComboSeries_QueryItemSnapshot(
    std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Request> request, std::weak_ptr<void> sender) {
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    const auto reply =
        m_proxy->requestComboSeries_QueryItemSnapshot<VEZ_ComboSeries_QueryItemSnapshot_Response>(*request);
    if (reply && reply->itemCode()) {
        // Taken after the reply is in, so the model is locked only for the short time of the
        // lookup and the write.
        std::lock_guard lock(m_lock);
        const auto stock = getStockWithStockCode(*reply->itemCode());
        if (const auto report = stock ? stock->reportData() : nullptr) {
            ItemReportUpdates::setReportDataWithVEZ_ComboSeries_QueryItemSnapshot_Response(*report,
                                                                                           reply.get());
        }
    }
    return reply;
}

std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Response>
VEZDataManager::asynRequestComboSeries_QueryItemSnapshot(
    const std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Request>& request, const Sender& sender) {
    if (!request) {
        return nullptr;
    }
    const std::string code = request->itemCode();
    std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Response> cached;
    const auto stock = getStockWithStockCode(code);
    // The model keeps no earlier reply of this kind, so one is built from the current report to
    // give the caller something to show at once. Without a stock or a report the result stays
    // null, but the request still goes ahead.
    if (const auto report = stock ? stock->reportData() : nullptr) {
        cached = std::make_shared<VEZ_ComboSeries_QueryItemSnapshot_Response>();
        cached->setItemWithReportData(report->report());
    }
    stamp(*request, sender);
    // Works like the night-trade request: subscribe first, write only when the registry says yes,
    // and leave the answer to onReceiveVEZ_ComboSeries_QueryItemSnapshot_ResponseData.
    if (m_dispatchManager->subscribProtocolType(request->responseType(), code, sender)) {
        m_proxy->writeDataWithReq(*request);
    }
    return cached;
}

// Second half of asynRequestComboSeries_QueryItemSnapshot: it updates the report and then answers
// the listeners with the type and code they subscribed under. The type comes from the frame
// header, read by onReceiveResponseData.
void VEZDataManager::onReceiveVEZ_ComboSeries_QueryItemSnapshot_ResponseData(const Bytes& frame,
                                                                             int16_t type) {
    const auto message = VEZ_ComboSeries_QueryItemSnapshot_Response::objectWithData(frame);
    if (!message) {
        return;
    }
    // A reply without a code, or for an unknown stock, skips the update but is still announced, so
    // a listener is not left out because the model lacks the item.
    const std::string code = message->itemCode().value_or(std::string());
    {
        std::lock_guard lock(m_lock);
        const auto stock = getStockWithStockCode(code);
        if (const auto report = stock ? stock->reportData() : nullptr) {
            ItemReportUpdates::setReportDataWithVEZ_ComboSeries_QueryItemSnapshot_Response(*report,
                                                                                           message.get());
        }
    }
    // Queued after the lock is released. The message is shared with the block and so outlives this
    // method; the report was written before, so a listener that reads it finds the new values.
    notifyLater([message, type, code](DispatchManager& registry) {
        registry.onReceiveResponse(message, type, code);
    });
}

void VEZDataManager::requestChangePassword(std::shared_ptr<VEZChangePasswordRequest> request,
                                           ReplyHandler<VEZChangePasswordResponse> completion) {
    // No sender is stamped on this request, so the completion is the only way for the caller to
    // hear of the result, and with a null request it is not called.
    if (request) {
        m_proxy->requestChangePassword<VEZChangePasswordResponse>(std::move(request), std::move(completion));
    }
}

std::shared_ptr<VEZChangePasswordResponse> VEZDataManager::requestChangePassword(
    std::shared_ptr<VEZChangePasswordRequest> request) {
    // Null covers both a missing request and a null result from the proxy; a caller must not take
    // it as a refusal by the server.
    return request ? m_proxy->requestChangePassword<VEZChangePasswordResponse>(*request) : nullptr;
}

void VEZDataManager::request_RelationSetting(std::shared_ptr<VEZ_RelationSetting_Request> request,
                                             std::weak_ptr<void> sender,
                                             ReplyHandler<VEZ_RelationSetting_Response> completion) {
    // Back to the plain pattern: stamp, then move both the request and the completion to the
    // proxy. Nothing in the stock model depends on this setting here.
    if (request) {
        stamp(*request, std::move(sender));
        m_proxy->request_RelationSetting<VEZ_RelationSetting_Response>(std::move(request),
                                                                       std::move(completion));
    }
}

std::shared_ptr<VEZ_RelationSetting_Response> VEZDataManager::request_RelationSetting(
    std::shared_ptr<VEZ_RelationSetting_Request> request, std::weak_ptr<void> sender) {
    // The check comes before the stamp because both the stamp and the proxy call dereference the
    // request.
    if (!request) {
        return nullptr;
    }
    stamp(*request, std::move(sender));
    return m_proxy->request_RelationSetting<VEZ_RelationSetting_Response>(*request);
}

std::optional<CHistoryFile::Bars> VEZDataManager::getItemChartingWithStockCode(
    const std::string& code, int64_t /*chartingType*/, int16_t /*flag*/, std::weak_ptr<void> /*sender*/,
    ChartingCompletion /*completion*/) {
    (void)getStockWithStockCode(code);
    return std::nullopt;
}

std::optional<CHistoryFile::Bars> VEZDataManager::getItemChartingMinutesWithStockCode(
    const std::string& code, int32_t /*period*/, int16_t /*flag*/, std::weak_ptr<void> /*sender*/,
    ChartingCompletion /*completion*/) {
    (void)getStockWithStockCode(code);
    return std::nullopt;
}

std::optional<CHistoryFile::Bars> VEZDataManager::getMultipleFSDataWithStockCode(
    const std::string& code, int32_t /*period*/, std::weak_ptr<void> /*sender*/,
    ChartingCompletion /*completion*/) {
    (void)getStockWithStockCode(code);
    return std::nullopt;
}

std::optional<TradingSessions::SessionList> VEZDataManager::getHistoryOpenTimeWithStockCode(
    const std::string& code, int64_t /*date*/) const {
    (void)getStockWithStockCode(code);
    return std::nullopt;
}

}  // namespace kq
