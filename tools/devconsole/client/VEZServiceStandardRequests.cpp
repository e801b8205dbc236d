/*
 * Binds the console's request methods to m_service by naming, for each one, the class its reply is
 * read as. The rows of the macro table go through standardCall, which takes that class as its
 * template argument. The broker list at the end goes through registeredCall instead and supplies
 * its own frame parser. No method here keeps state of its own: the request is passed on by
 * reference, the two blocks are moved into the call, and the outcome reaches the caller through
 * one of those blocks.
 */
#include "devconsole/client/VEZServiceRequests.h"
#include "marketdata/login/VEZPlaceholderMessages.h"
#include "marketdata/messages/history/HistoryPlaceholderMessages.h"
#include "marketdata/messages/history/VEZBrokersNameResponse.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/quote/QuotePlaceholderMessages.h"
#include "marketdata/messages/quote/VEZSearchItemResponse.h"

namespace kq::devconsole {

// Most of these messages have no layout: their requests pack to nothing and their replies read nothing,
// so the calls end by their time-out with an empty reply of the row's class.
#define KQ_STANDARD_OPERATION(Operation, Reply)                                               \
    void VEZServiceRequests::Operation(const Request& request, Block success, Block failed) { \
        m_service.standardCall<Reply>(*request, std::move(success), std::move(failed));       \
    }

// A row expands to a whole member function, so this one defines requestItemSnapshot(request,
// success, failed) around standardCall<VEZItemSnapshotResponse>. A new row therefore needs a
// matching declaration in the class and an include that defines its reply class. The request is
// dereferenced straight away and must not be null.
KQ_STANDARD_OPERATION(requestItemSnapshot, VEZItemSnapshotResponse)
KQ_STANDARD_OPERATION(requestNightTrade_Status, VEZNightTrade_StatusResponse)
KQ_STANDARD_OPERATION(requestUserAction, VEZUserActionResponse)
KQ_STANDARD_OPERATION(requestOddLotOrder, VEZOddLotOrderResponse)
// No security-status pair exists: the reply is read as item ticks.
KQ_STANDARD_OPERATION(requestSecurityStatus, VEZItemTicksResponse)
KQ_STANDARD_OPERATION(QueryXML, VEZQueryXMLResponse)
KQ_STANDARD_OPERATION(requestThirdPartyLogin, VEZThirdPartyLoginResponse)
KQ_STANDARD_OPERATION(requestTerminalRequestLogIn, VEZTerminalRequestLogInResponse)
KQ_STANDARD_OPERATION(requestTerminalRequestLogIn_Pass, VEZTerminalRequestLogIn_PassResponse)
KQ_STANDARD_OPERATION(requestTerminalRequestLogIn_UAP, VEZTerminalRequestLogIn_UAPResponse)
KQ_STANDARD_OPERATION(requestTerminalRequestLogIn_Trading, VEZTerminalRequestLogIn_TradingResponse)
KQ_STANDARD_OPERATION(requestTerminalRequestLogIn_BMP, VEZTerminalRequestLogIn_BMPResponse)
KQ_STANDARD_OPERATION(requestTerminalRequestLogInExt_Proxy, VEZTerminalRequestLogInExt_ProxyResponse)
KQ_STANDARD_OPERATION(requestRequestLogInExt_BUA, VEZRequestLogInExt_BUAResponse)
// Key 15069 only ever sees frames of type 15069, which the 15070 reply does not read.
KQ_STANDARD_OPERATION(requestSearchItem2, VEZSearchItemResponse)
KQ_STANDARD_OPERATION(requestSearchItemExt, VEZSearchItemExtResponse)
KQ_STANDARD_OPERATION(requestQueryItemData, VEZItemDataResponse)
KQ_STANDARD_OPERATION(requestBrokersName, VEZBrokersNameResponse)
KQ_STANDARD_OPERATION(requestItemTicks2, VEZItemTicksResponse)
KQ_STANDARD_OPERATION(requestItemHisData, VEZItemHisDataResponse)
KQ_STANDARD_OPERATION(requestSortingInfo, VEZSortingInfoResponse)
KQ_STANDARD_OPERATION(requestChgPassword, VEZChgPasswordResponse)
KQ_STANDARD_OPERATION(requestMultiItemsData, VEZMultiItemsDataResponse)
KQ_STANDARD_OPERATION(requestBasicData_ForTrading, VEZBasicData_ForTradingResponse)
KQ_STANDARD_OPERATION(requestItemsPrice_ForTrading, VEZItemsPrice_ForTradingResponse)
KQ_STANDARD_OPERATION(requestItemsBaseInfo, VEZItemsBaseInfoResponse)
KQ_STANDARD_OPERATION(requestItemsReport_Basic, VEZItemsReport_BasicResponse)

// --- news, notices, F10, versions and pages ---

KQ_STANDARD_OPERATION(requestClassifyNews_Page, VEZClassifyNews_PageResponse)
KQ_STANDARD_OPERATION(requestNews_Context, VEZNews_ContextResponse)
KQ_STANDARD_OPERATION(requestItemMines_page, VEZItemMines_pageResponse)
KQ_STANDARD_OPERATION(requestReportTerminalInfos, VEZReportTerminalInfosResponse)
KQ_STANDARD_OPERATION(requestAppLastVersionInfo, VEZAppLastVersionInfoResponse)
KQ_STANDARD_OPERATION(requestMobileF10_Context, VEZMobileF10_ContextResponse)
KQ_STANDARD_OPERATION(requestClassifyNews_PageExt, VEZClassifyNews_PageExtResponse)
KQ_STANDARD_OPERATION(requestItemMines_PageExt, VEZItemMines_PageExtResponse)
KQ_STANDARD_OPERATION(requestHKBlockIndustriesLeve, RDSHKBlockIndustriesLeveResponse)
KQ_STANDARD_OPERATION(requestPageSnapShot, VEZPageSnapShotResponse)

#undef KQ_STANDARD_OPERATION

void VEZServiceRequests::requestItemBrokersList(const Request& request, Block success, Block failed) {
    // registeredCall takes the parser as an argument instead of deriving it from a template class.
    // The null after it fills the place where requestUAP_VerifyAccount passes stateIsNotNegative,
    // so no such condition on the reply is supplied here.
    m_service.registeredCall(
        *request,
        [](ByteView frame) -> std::shared_ptr<VEZBaseResponse> {
            // The reply leaves the parser as a pointer to the base class, so code that receives it
            // that way has to cast it back to VEZItemBrokersListResponse before it can read that
            // class's own fields.
            return VEZItemBrokersListResponse::objectWithData(frame);
        },
        nullptr, std::move(success), std::move(failed));
}

}  // namespace kq::devconsole
